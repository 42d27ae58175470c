#include "vantrell/workflows/TurnOutline.h"

#include "vantrell/app/InfoDialog.h"
#include "vantrell/workflows/WorkflowsLog.h"

#include <cmath>
#include <limits>

namespace {

// The grown rectangle is at least this long each way.
const float kOutlineMinimumSide = 20.0f;
const float kOutlineStartHeight = 30.0f;

QString outlineNumber(float value)
{
    return QString::number(value, 'f', 6);
}

} // namespace

TurnOutline::TurnOutline(const QVector4D& bounds, float cutterDiameter, QObject* parent)
    : QObject(parent), bounds(bounds)
{
    const float g = cutterDiameter + 0.2f;
    grow = QVector4D(-g, -g, g, g);
    offset = cutterDiameter + 1.0f;
    halfStep = (cutterDiameter - 0.015f) * 0.5f;
    buildPath();
}

void TurnOutline::buildPath()
{
    QVector4D r = bounds + grow;
    // x, y: lower-left corner; z, w: upper-right corner.
    if (r.z() - r.x() < kOutlineMinimumSide) {
        const float e = (kOutlineMinimumSide - (r.z() - r.x())) * 0.5f;
        r.setX(r.x() - e);
        r.setZ(r.z() + e);
    }
    if (r.w() - r.y() < kOutlineMinimumSide) {
        const float e = (kOutlineMinimumSide - (r.w() - r.y())) * 0.5f;
        r.setY(r.y() - e);
        r.setW(r.w() + e);
    }
    addVerticalSide(r.y(), r.w(), r.x(), 1);
    addHorizontalSide(r.x(), r.z(), r.w(), 1);
    addVerticalSide(r.w(), r.y(), r.z(), -1);
    addHorizontalSide(r.x(), r.z(), r.y(), -1);
    path.append(QVector2D(r.x(), r.y()));
}

// From the corner at `from` up (dir 1) or down (dir -1) to `to`, the lines at x - dir·O (outer)
// and x - dir·I (inner): outer, inner, outer, inner by quarters.
void TurnOutline::addVerticalSide(float from, float to, float x, float dir)
{
    const float quarter = (to - from) * 0.25f;
    const float outer = x - dir * (offset + halfStep);
    const float inner = x - dir * (offset - halfStep);
    const float at1 = from + quarter;
    const float at2 = at1 + quarter;
    const float at3 = at2 + quarter;
    const float at4 = at3 + quarter;
    path << QVector2D(x, from) << QVector2D(outer, from) << QVector2D(outer, at1) << QVector2D(inner, at1)
         << QVector2D(inner, at2) << QVector2D(outer, at2) << QVector2D(outer, at3) << QVector2D(inner, at3)
         << QVector2D(inner, at4);
}

// The side from `from` to `to` along X at y, the lines at y + dir·O and y + dir·I: seen from
// `from`, outer, inner, outer, inner by quarters. The top (dir 1) is run from `from`, the bottom
// (dir -1) from its corner at `to` back towards `from`.
void TurnOutline::addHorizontalSide(float from, float to, float y, float dir)
{
    const float quarter = (to - from) * 0.25f;
    const float outer = y + dir * (offset + halfStep);
    const float inner = y + dir * (offset - halfStep);
    const float at1 = from + quarter;
    const float at2 = at1 + quarter;
    const float at3 = at2 + quarter;
    const float at4 = at3 + quarter;
    const QVector2D side[] = {{from, y},    {from, outer}, {at1, outer}, {at1, inner}, {at2, inner},
                              {at2, outer}, {at3, outer},  {at3, inner}, {at4, inner}};
    if (dir > 0) {
        for (const QVector2D& point : side)
            path.append(point);
        return;
    }
    path.append(QVector2D(to, y));
    for (int i = 8; i >= 1; --i)
        path.append(side[i]);
}

int TurnOutline::passCount(float depth, float step)
{
    const float n = std::trunc(std::fabs(depth / step)) + 1.0f;
    if (!std::isfinite(n) || n > float(std::numeric_limits<int>::max()))
        return 0;
    return int(n);
}

QList<GRBL::Message::GrblMessagePtr> TurnOutline::getGcode(float depth, float feed, float step)
{
    qCDebug(lcWorkflows) << "Turn Outline";
    const QVector2D start = path.first();
    addLine(QStringLiteral("G0 X") + outlineNumber(start.x()) + QStringLiteral(" Y") + outlineNumber(start.y())
            + QStringLiteral(" Z") + outlineNumber(kOutlineStartHeight));
    addLine(QStringLiteral("F") + QString::number(feed, 'g', 6));
    addLine(QStringLiteral("M8"));
    addLine(QStringLiteral("M3 S12000"));

    int passes = passCount(depth, step);
    if (passes > MaxPasses) {
        InfoDialog::instance()->showPageInfo(
            InfoDialog::Page::Pcb,
            tr("The outline around the second side would take %1 passes, more than %2: it is not cut. Raise the "
               "outline bit's mill stepover in the PCB settings.")
                .arg(passes)
                .arg(MaxPasses));
        passes = 0;
    }
    const float increment = passes > 0 ? depth / float(passes) : 0.0f;
    float z = increment;
    for (int pass = 0; pass < passes; ++pass) {
        for (const QVector2D& point : path)
            addLine(QStringLiteral("G1 X") + outlineNumber(point.x()) + QStringLiteral(" Y")
                    + outlineNumber(point.y()) + QStringLiteral(" Z") + outlineNumber(z));
        z += increment;
    }
    qCDebug(lcWorkflows) << "Turn Outline end";
    return messages;
}

void TurnOutline::addLine(const QString& line)
{
    qCDebug(lcWorkflows) << line;
    auto message = GRBL::Message::makeMessage<GRBL::Message::GrblMessage>(int(GRBL::Message::GrblMessage::Queued));
    message->setData(line.toUtf8());
    messages.append(message);
}
