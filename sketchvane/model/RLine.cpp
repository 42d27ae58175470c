/*
 * Holds a line's end points and draws them with a pen whose width is set anew at every paint.
 */
#include "sketchvane/model/RLine.h"

#include <QPainter>

RLine::RLine(double x1, double y1, double x2, double y2, QColor color)
    : x1_(x1), y1_(y1), x2_(x2), y2_(y2)
{
    pen = strokePen(color);
}

RLine::RLine() = default;

QPen RLine::strokePen(QColor color)
{
    return QPen(QBrush(color, Qt::SolidPattern), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void RLine::setLine(double x1, double y1, double x2, double y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
}

void RLine::render(QPainter* painter)
{
    // The painter works in drawing units, so at a scale of 4 the width is 0.75.
    pen.setWidthF(3.0 / painter->transform().m22());
    painter->setPen(pen);
    painter->setBrush(pen.brush());
    const QLineF stroke = line();
    painter->drawLines(&stroke, 1);
}
