#pragma once

#include "sketchvane/base/RenderObject.h"

#include <QColor>
#include <QRectF>
#include <QString>

class RLine;
class QTransform;

// The length label of a line, drawn in screen pixels beside it while a tool edits the line. It
// reads the line at every paint and stays upright: a line pointing into the left half of the
// screen gets its text turned over.
class RLineBemassung : public RenderObject
{
public:
    // `line` is not owned and must outlive the label. The pen: the colour with a solid brush,
    // solid, cosmetic (one pixel), round cap and join.
    RLineBemassung(RLine* line, float offset, float fontPixelSize, QColor color);

    // Where and how the label is drawn under a view transform, in screen pixels.
    struct Layout
    {
        QPointF origin; // the line's start point
        double rotation; // degrees, about the origin
        Qt::Alignment alignment; // horizontal alignment in the text rectangle
        QRectF textRect; // in the rotated frame; the label lies on its negative-y side
        QString text; // the length with three decimals
    };
    Layout layout(const QTransform& transform) const;

    void render(QPainter* painter) override;

    float offset() const { return offset_; }

private:
    RLine* line_;
    // Kept with the label; the drawing does not depend on it.
    float offset_;
    float fontPixelSize_;
};
