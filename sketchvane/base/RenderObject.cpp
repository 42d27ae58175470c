/*
 * The defaults describe a drawable without a stamp, drawn as one unbounded part. hasDrawingStamp
 * and drawnParts ask the virtual drawingStamp and drawnBounds, so overriding those two changes
 * their answers as well.
 */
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

bool RenderObject::hasDrawingStamp() const
{
    uint64_t stamp = 0;
    return drawingStamp(stamp);
}

bool RenderObject::drawnBounds(const QTransform&, QRectF&) const
{
    return false;
}

void RenderObject::drawnParts(const QTransform& transform, std::vector<DrawnPart>& parts)
{
    // Without overrides the stamp stays 0 and the bounds stay empty.
    DrawnPart whole{this, 0, QRectF(), false};
    drawingStamp(whole.stamp);
    whole.bounded = drawnBounds(transform, whole.bounds);
    parts.push_back(whole);
}

bool RenderObject::backdrop() const
{
    return false;
}
