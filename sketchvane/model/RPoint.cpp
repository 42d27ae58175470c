#include "sketchvane/model/RPoint.h"

#include <QPainter>
#include <cmath>

namespace {

// Half a pixel: the radius of the smallest disc drawn.
const double MinimumShownRadius = 0.5;

} // namespace

RPoint::RPoint(double x, double y, double size, QColor color) : x_(x), y_(y), size_(size)
{
    pen.setColor(color); // a pen's colour is a solid brush of it
}

RPoint::RPoint() = default;

void RPoint::setPosition(QPointF position)
{
    x_ = position.x();
    y_ = position.y();
}

void RPoint::setSize(double size)
{
    size_ = size;
}

void RPoint::render(QPainter* painter)
{
    // A disc less than a pixel across shows as no more than a faint speck, and a zoomed-out
    // drawing has many: it is left out.
    if (!(std::fabs(size_) >= MinimumShownRadius))
        return;
    const double scale = painter->transform().m22();
    painter->setPen(Qt::NoPen);
    painter->setBrush(pen.brush());
    painter->drawEllipse(QPointF(x_, y_), size_ / scale, size_ / scale);
}
