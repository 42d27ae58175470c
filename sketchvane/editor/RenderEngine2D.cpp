#include "sketchvane/editor/RenderEngine2D.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/GuiBreath.h"
#include "sketchvane/editor/EditorLog.h"

#include <QDomDocument>
#include <QDomElement>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <cmath>

namespace {

// Half the length of each axis line, in drawing units.
const double AxisReach = 5000.0;
// How many samples the view's surface takes per pixel.
const int ViewSamples = 4;

const QColor AxisColor(QStringLiteral("#fffa65"));

} // namespace

RenderEngine2D::RenderEngine2D(QWidget* parent)
    : QOpenGLWidget(parent),
      xAxis(-AxisReach, 0, AxisReach, 0, AxisColor),
      yAxis(0, -AxisReach, 0, AxisReach, AxisColor)
{
    surfaceFormat.setSamples(ViewSamples);
    setFormat(surfaceFormat);
    camera.setTranslation(0, 0);
    camera.setZoom(1.0);
    setFocusPolicy(Qt::StrongFocus);
    xAxis.zLevel = 0;
    yAxis.zLevel = 0;
    scene.addObject(&xAxis);
    scene.addObject(&yAxis);
}

RenderEngine2D::~RenderEngine2D() = default;

void RenderEngine2D::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(QRect(0, 0, width(), height()), QColor(255, 255, 255, 255));
    camera.apply(painter);
    scene.render(painter);
    // The sharp picture after a zoom, or a large change, is drawn over the next frames, each
    // asked for once this one is shown, so that input between them is served; not in a turn of
    // long work (reading a project), which goes on first and asks for a frame when it is done.
    if (scene.refining() && !GuiBreath::inTurn())
        QTimer::singleShot(0, this, [this] { update(); });
    if (scene.incomplete() != incomplete) {
        incomplete = !incomplete;
        Q_EMIT drawingIncompleteChanged(incomplete);
    }
}

void RenderEngine2D::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(&painter);
    // The first frame of the run: what the time of a start-up is measured to (bench_startup).
    if (!painted) {
        // The first picture drawn makes the OpenGL program that draws pictures, which a software
        // renderer takes a tenth of a second or more to build: made with the window's first frame,
        // not when a picture is first shown.
        QImage clear(2, 2, QImage::Format_ARGB32_Premultiplied);
        clear.fill(Qt::transparent);
        painter.drawImage(QRectF(0, 0, 1, 1), clear);
        painted = true;
        qCDebug(lcSketchvaneEditor) << "RenderEngine2D::paintEvent" << "first frame";
    }
}

void RenderEngine2D::forwardInput(QEvent* event)
{
    inputHandler.handleEvent(event);
    // Taken here, whatever the handler made of it: the window system's wheel events arrive
    // ignored, and one left so goes on to the widgets around the view as input of their own.
    event->accept();
}

void RenderEngine2D::mousePressEvent(QMouseEvent* event)
{
    forwardInput(event);
}

void RenderEngine2D::mouseReleaseEvent(QMouseEvent* event)
{
    forwardInput(event);
}

void RenderEngine2D::mouseMoveEvent(QMouseEvent* event)
{
    forwardInput(event);
}

void RenderEngine2D::wheelEvent(QWheelEvent* event)
{
    forwardInput(event);
}

void RenderEngine2D::keyPressEvent(QKeyEvent* event)
{
    forwardInput(event);
}

void RenderEngine2D::keyReleaseEvent(QKeyEvent* event)
{
    forwardInput(event);
}

void RenderEngine2D::writeElement(ElementOut& parent)
{
    ElementOut view(parent, "VIEW");
    view.attribute("zoom", camera.getZoom());
    view.attribute("x_transform", camera.getTranslation().x());
    view.attribute("y_transform", camera.getTranslation().y());
}

bool RenderEngine2D::loadFromXML(QDomNode& node)
{
    const QDomElement view = node.firstChildElement(QStringLiteral("VIEW"));
    if (view.isNull())
        return false;
    readView(ElementIn(view));
    return true;
}

void RenderEngine2D::readView(const ElementIn& view)
{
    double zoom = view.text("zoom", QStringLiteral("1")).toDouble();
    if (std::isnan(zoom))
        zoom = Camera::MinZoom;
    camera.setZoom(qBound(Camera::MinZoom, zoom, Camera::MaxZoom));
    const auto finiteOrZero = [](double value) { return std::isfinite(value) ? value : 0.0; };
    const double y = view.text("y_transform", QStringLiteral("0")).toDouble();
    const double x = view.text("x_transform", QStringLiteral("0")).toDouble();
    camera.setTranslation(finiteOrZero(x), finiteOrZero(y));
}
