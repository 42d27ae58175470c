#pragma once

#include "sketchvane/base/RenderObject.h"

#include <QColor>
#include <QLineF>

// A straight line, drawn three screen pixels wide at every zoom. Base of the drawing's lines;
// strokes of glyphs and previews.
class RLine : public virtual RenderObject
{
public:
    // The pen takes the colour with a solid brush, solid line, width 2, round cap and join.
    RLine(double x1, double y1, double x2, double y2, QColor color);
    // All coordinates 0, default pen; the owner sets the line afterwards.
    RLine();

    void setLine(double x1, double y1, double x2, double y2);
    double x1() const { return x1_; }
    double y1() const { return y1_; }
    double x2() const { return x2_; }
    double y2() const { return y2_; }
    QLineF line() const { return QLineF(x1_, y1_, x2_, y2_); }

    // The line with the pen at three pixels' width and the pen's brush.
    void render(QPainter* painter) override;

    // The pen of the coloured constructors of lines and arcs.
    static QPen strokePen(QColor color);

protected:
    double x1_ = 0.0;
    double y1_ = 0.0;
    double x2_ = 0.0;
    double y2_ = 0.0;
};
