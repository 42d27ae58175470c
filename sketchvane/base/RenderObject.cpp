#include "sketchvane/base/RenderObject.h"

#include <QPainter>

RenderObject::RenderObject() = default;

void RenderObject::render(QPainter* painter)
{
    painter->setPen(pen);
}
