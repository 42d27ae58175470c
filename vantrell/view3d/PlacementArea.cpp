/*
 * Works out which placements keep a job on a rectangle and moves others into that range. Both
 * freeArea and clamp take their bounds from limits, so they agree.
 */
#include "vantrell/view3d/PlacementArea.h"

#include <cfloat>
#include <cmath>

PlacementArea PlacementArea::ofSize(float x, float y)
{
    PlacementArea area;
    area.x0 = qMin(0.0f, x);
    area.x1 = qMax(0.0f, x);
    area.z0 = qMin(0.0f, -y);
    area.z1 = qMax(0.0f, -y);
    return area;
}

bool PlacementArea::tooSmallFor(const QVector4D& extents) const
{
    if (extents.x() == FLT_MAX)
        return false;
    return std::fabs(extents.x() - extents.z()) > std::fabs(x1 - x0)
           || std::fabs(extents.y() - extents.w()) > std::fabs(z1 - z0);
}

PlacementArea::Limits PlacementArea::limits(const QVector4D& extents, const QVector3D& origin) const
{
    // In the default area, extents (10, 5, 40, 25) without an origin give left -10, right 60, top
    // -75 and bottom 5. The top bound uses maxY because scene z runs against G-code Y.
    return {origin.x() + x0 - extents.x(), origin.x() + x1 - extents.z(), origin.z() + z0 + extents.w(),
            origin.z() + z1 + extents.y()};
}

QRectF PlacementArea::freeArea(const QVector4D& extents, const QVector3D& origin) const
{
    const Limits l = limits(extents, origin);
    return QRectF(QPointF(l.left, l.top), QPointF(l.right, l.bottom));
}

QVector3D PlacementArea::clamp(QVector3D placement, const QVector4D& extents, const QVector3D& origin) const
{
    // Extents of (FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX) give bounds so wide that ordinary
    // placements pass unchanged.
    const Limits l = limits(extents, origin);
    if (placement.x() < l.left)
        placement.setX(l.left);
    if (placement.z() > l.bottom)
        placement.setZ(l.bottom);
    if (placement.x() > l.right)
        placement.setX(l.right);
    if (placement.z() < l.top)
        placement.setZ(l.top);
    return placement;
}
