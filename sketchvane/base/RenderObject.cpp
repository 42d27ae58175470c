#include "sketchvane/base/RenderObject.h"

#include <QPainter>

RenderObject::RenderObject() = default;

void RenderObject::render(QPainter* painter)
{
    painter->setPen(pen);
}

bool RenderObject::drawingStamp(uint64_t&) const
{
    return false;
}

bool RenderObject::drawnBounds(const QTransform&, QRectF&) const
{
    return false;
}

bool RenderObject::backdrop() const
{
    return false;
}
