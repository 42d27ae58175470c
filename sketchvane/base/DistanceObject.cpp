/*
 * Default answers for picking: distance 0 with no object reported, and outside a selection
 * rectangle.
 */
#include "sketchvane/base/DistanceObject.h"

#include <QRectF>

double DistanceObject::getDistance(QPointF, std::shared_ptr<DistanceObject>& nearest)
{
    nearest.reset();
    return 0.0;
}

bool DistanceObject::inRect(const QRectF&)
{
    return false;
}
