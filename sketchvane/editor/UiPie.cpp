#include "sketchvane/editor/UiPie.h"

#include "sketchvane/editor/EditorLog.h"
#include "sketchvane/editor/StateMaschine.h"
#include "sketchvane/editor/states/PieState.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/Sketchvane.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerEditorResources()
{
    Q_INIT_RESOURCE(editor);
}

namespace {

// Over everything else in the view.
const int PieLevel = 10;
// The pie's side as a share of the view's shorter side; the segments' square as a share of the
// pie's; the centre disc's radius, and the selecting ring's inner and outer radius, as shares of
// the pie's side.
const double PieShare = 0.97;
const double SegmentShare = 0.93;
const double CentreShare = 0.08;
const double OuterShare = 0.5;
// How far each segment sits out from the centre along its middle, in pixels.
const double SegmentOffset = 5.0;
const int LabelPixelSize = 24;

QRectF squareAbout(const QPointF& centre, double side)
{
    return QRectF(centre.x() - side * 0.5, centre.y() - side * 0.5, side, side);
}

const QString& baseArtwork()
{
    static const QString path = (registerEditorResources(), QStringLiteral("://Resourcen/pie_base3.svg"));
    return path;
}

} // namespace

UiPie::UiPie() : baseRenderer(baseArtwork())
{
    zLevel = PieLevel;
    visible = false;
}

UiPie::~UiPie() = default;

void UiPie::addItem(const UiPieItem& item)
{
    items.push_back(item);
}

void UiPie::connectToState(QObject* state)
{
    auto* pieState = qobject_cast<PieState*>(state);
    if (!pieState) {
        qCDebug(lcSketchvaneEditor) << "UiPie::connectToState" << "not a pie state" << state;
        return;
    }
    connect(pieState, &PieState::sendScreenPosition, this, &UiPie::selectItem);
    connect(pieState, &QState::entered, this, &UiPie::show);
    connect(pieState, &QState::exited, this, &UiPie::hide);
}

void UiPie::show()
{
    qCDebug(lcSketchvaneEditor) << "UiPie::show" << "SHOW PIE";
    visible = true;
    ModuleRegistry::instance()->updateView();
}

void UiPie::hide()
{
    qCDebug(lcSketchvaneEditor) << "UiPie::hide" << "HIDE PIE";
    visible = false;
    ModuleRegistry::instance()->updateView();
    if (const UiPieItem* item = getSelected()) {
        Sketchvane* mainWidget = ModuleRegistry::instance()->getMainWidget();
        sendUserEvent(mainWidget ? mainWidget->getStateMaschine() : nullptr, item->createEvent());
    }
}

void UiPie::selectItem(int x, int y)
{
    if (items.empty())
        return;
    const int previous = selected;
    const QLineF toCursor(QPointF(0, 0), QPointF(x - centre.x(), y - centre.y()));
    const double step = 360.0 / double(items.size());
    // The last item covers [0, step), the first [step, 2 step), and so on counter-clockwise.
    double angle = toCursor.angle() - step;
    if (angle < 0)
        angle += 360.0;
    const size_t index = size_t(std::abs(int(angle / step)));
    if (index < items.size())
        selected = int(index);
    const double length = toCursor.length();
    if (length > pieRect.width() * OuterShare || length < pieRect.width() * CentreShare)
        selected = -1;
    if (selected != previous)
        ModuleRegistry::instance()->updateView();
}

void UiPie::render(QPainter* painter)
{
    painter->save();
    painter->resetTransform();
    const double width = painter->device()->width();
    const double height = painter->device()->height();
    centre = QPointF(width * 0.5, height * 0.5);
    const double side = std::min(width, height) * PieShare;
    pieRect = squareAbout(centre, side);
    baseRenderer.render(painter, pieRect);

    const QRectF inner = squareAbout(centre, side * SegmentShare);
    const double step = items.empty() ? 0.0 : 360.0 / double(items.size());
    double startAngle = step;
    for (size_t i = 0; i < items.size(); ++i) {
        drawItem(painter, items[i], int(i) == selected, startAngle, step, inner, centre);
        startAngle += step;
    }

    const double discRadius = side * CentreShare;
    QRadialGradient disc(centre, discRadius);
    disc.setColorAt(0, QColor::fromRgbF(0.98, 0.98, 0.98));
    disc.setColorAt(0.8, QColor::fromRgbF(0.9, 0.9, 0.9));
    disc.setColorAt(1, QColor::fromRgbF(0.5, 0.5, 0.5));
    painter->setBrush(disc);
    painter->drawEllipse(centre, discRadius, discRadius);
    painter->restore();
}

void UiPie::drawItem(QPainter* painter, const UiPieItem& item, bool isSelected, double startAngle, double span,
                     const QRectF& inner, const QPointF& centre) const
{
    const double middle = startAngle + span * 0.5;
    const QPointF offset = QTransform().rotate(middle).map(QPointF(SegmentOffset, 0));
    QPainterPath segment;
    segment.moveTo(centre);
    segment.arcTo(inner, startAngle, span);
    // Out along the segment's middle, which points up the screen for positive angles.
    segment.translate(offset.x(), -offset.y());
    // An invisible outline: the segments keep their gaps.
    painter->setPen(QPen(QColor(200, 200, 200, 0), 8.0));
    painter->setBrush(QBrush(isSelected ? item.hoverColor : item.color, Qt::SolidPattern));
    painter->drawPath(segment);

    painter->save();
    painter->translate(centre);
    painter->setPen(Qt::black);
    QFont font = painter->font();
    font.setPixelSize(LabelPixelSize);
    painter->setFont(font);
    const double radius = inner.width() * 0.5;
    // Along the segment's middle, so labels in the left half read upside down.
    painter->rotate(-middle);
    painter->drawText(QRectF(QPointF(radius * CentreShare * 2.5, -radius / 10), QPointF(radius * 0.9, radius / 10)),
                      Qt::AlignHCenter | Qt::AlignVCenter, item.label);
    painter->restore();
}
