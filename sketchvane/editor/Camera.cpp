/*
 * Holds the view's zoom and its translation in widget pixels, converts pixels to drawing points
 * with them, and repaints after zoom steps and pans.
 */
#include "sketchvane/editor/Camera.h"

#include "sketchvane/model/ModuleRegistry.h"

#include <QPainter>

void Camera::setTranslation(double x, double y)
{
    translationX = x;
    translationY = y;
}

QPointF Camera::topLeftWorld() const
{
    return QPointF(-(translationX / zoom), -(translationY / zoom));
}

QPointF Camera::mapToWorld(double x, double y) const
{
    return QPointF(x / zoom - translationX / zoom, y / zoom - translationY / zoom);
}

void Camera::apply(QPainter* painter) const
{
    // Translating first keeps the translation in widget pixels; after the scale it would be
    // multiplied by the zoom.
    painter->translate(QPointF(translationX, translationY));
    painter->scale(zoom, zoom);
}

void Camera::zoomPosition(QPoint p, int value)
{
    const double old = zoom;
    zoom = value > 0 ? old * StepFactor : old / StepFactor;
    if (zoom > MaxZoom)
        zoom = MaxZoom;
    // Written as a negation so that a NaN zoom also ends at MinZoom.
    if (!(zoom > MinZoom))
        zoom = MinZoom;
    // The drawing point under p, kept in single precision as the zoom has always done it.
    const auto keep = [this, old](double pixel, double& translation) {
        // From zoom 1 and translation 0, zooming in at pixel 100 gives world 100 and translation
        // 100 - 130 = -30, up to rounding.
        const double world = double(float((pixel - translation) / old));
        translation = pixel - world * zoom;
    };
    keep(double(p.x()), translationX);
    keep(double(p.y()), translationY);
    ModuleRegistry::instance()->updateView();
}

void Camera::transform(int deltaX, int deltaY)
{
    translationX += double(deltaX);
    translationY += double(deltaY);
    ModuleRegistry::instance()->updateView();
}
