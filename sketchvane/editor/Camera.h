#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>

class QPainter;

// The 2D view's transform: a drawing point w shows at the widget pixel w * zoom + translation.
// Both systems have y pointing down. Zooming keeps the zoom within [minZoom, maxZoom]; only
// setZoom can leave it.
class Camera : public QObject
{
    Q_OBJECT
public:
    // One zoom step: the single-precision number nearest to 1.3, widened to double.
    static constexpr double StepFactor = double(1.3f);
    static constexpr double MinZoom = 1.0;
    static constexpr double MaxZoom = 10000.0;

    double getZoom() const { return zoom; }
    // Without clamping and without repaint.
    void setZoom(double value) { zoom = value; }
    QPointF getTranslation() const { return QPointF(translationX, translationY); }
    // Without repaint.
    void setTranslation(double x, double y);

    // The drawing point under the widget's top-left corner.
    QPointF topLeftWorld() const;
    // The drawing point under the widget pixel (x, y).
    QPointF mapToWorld(double x, double y) const;
    // Moves the painter by the translation, then scales it by the zoom.
    void apply(QPainter* painter) const;

public Q_SLOTS:
    // One zoom step in (value > 0) or out (otherwise) about the widget pixel p, which keeps
    // showing the same drawing point up to single-precision rounding; then repaints the view.
    void zoomPosition(QPoint p, int value);
    // Moves the drawing by (deltaX, deltaY) widget pixels and repaints the view.
    void transform(int deltaX, int deltaY);

private:
    double zoom = 1.0;
    double translationX = 0.0;
    double translationY = 0.0;
};
