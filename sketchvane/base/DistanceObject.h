#pragma once

#include <QPointF>
#include <memory>

class QRectF;

// The picking interface of everything the selector can hit. Objects that can be picked are
// always held by shared pointers (graph elements by their graph, the grid by the CAD
// container), so a pick can hand out shared ownership of what it hit. Objects are never deleted
// through this interface.
class DistanceObject
{
public:
    DistanceObject() = default;

    // The distance from p (zero or more) when the object can be picked at p, with `nearest` set
    // to the object to report and snapPoint to the point to snap to; a negative value when it
    // cannot be picked there. The default clears `nearest` and returns 0.
    virtual double getDistance(QPointF p, std::shared_ptr<DistanceObject>& nearest);
    // Whether the object counts as inside a selection rectangle. The default says no.
    virtual bool inRect(const QRectF& rect);

    // The point on the object that the last pick snaps to.
    QPointF snapPoint;

protected:
    ~DistanceObject() = default;
    DistanceObject(const DistanceObject&) = default;
    DistanceObject& operator=(const DistanceObject&) = default;
};
