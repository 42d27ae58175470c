#pragma once

#include <QRectF>
#include <QVector3D>
#include <QVector4D>

// The rectangle of the table or of the PCB blank on which a previewed job must stay, in scene x
// and z (scene z = minus G-code Y), and the placements that keep a job of given extents on it.
// Extents are (minX, minY, maxX, maxY) in the job's G-code X and Y; a placement is the
// translation of the job's entity.
class PlacementArea
{
public:
    // 100 × 100 from the origin, the area before the settings arrive.
    PlacementArea() = default;
    // x from min(0, x) to max(0, x), z from min(0, -y) to max(0, -y).
    static PlacementArea ofSize(float x, float y);

    // Whether a job is wider or deeper than the area. A job without feed moves (minX the largest
    // float) has no size and always fits.
    bool tooSmallFor(const QVector4D& extents) const;
    // The placements that keep the job on the area when the area is shifted by origin: left and
    // right in scene x, top and bottom in scene z (top the lower z).
    QRectF freeArea(const QVector4D& extents, const QVector3D& origin = QVector3D()) const;
    // The placement moved onto the free area, x to the left edge, z to the bottom, x to the
    // right edge, z to the top, in this order: a job larger than the area ends with its maximum
    // X and Y edges on the area's edges. The height is left as it is.
    QVector3D clamp(QVector3D placement, const QVector4D& extents, const QVector3D& origin = QVector3D()) const;

private:
    struct Limits
    {
        float left, right, top, bottom;
    };
    Limits limits(const QVector4D& extents, const QVector3D& origin) const;

    float x0 = 0;
    float x1 = 100;
    float z0 = -100;
    float z1 = 0;
};
