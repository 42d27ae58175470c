#pragma once

#include "sketchvane/base/RenderObject.h"

#include <QColor>
#include <QPointF>

// A point marker: a filled dot whose radius is given in screen pixels, so that it looks the same
// at every zoom. Base of the drawing's point nodes.
class RPoint : public virtual RenderObject
{
public:
    // Position and dot radius; the pen takes the colour, with a solid brush of it.
    RPoint(double x, double y, double size, QColor color);
    // At (0, 0), size 0, default pen; the owner sets the position afterwards.
    RPoint();

    double x() const { return x_; }
    double y() const { return y_; }
    QPointF position() const { return QPointF(x_, y_); }
    double size() const { return size_; }
    void setPosition(QPointF position);
    void setSize(double size);

    // A disc of `size` pixels around the position, filled with the pen's brush, no outline.
    void render(QPainter* painter) override;

protected:
    double x_ = 0.0;
    double y_ = 0.0;
    double size_ = 0.0;
};
