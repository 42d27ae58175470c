#include "sketchvane/cam/PathStroke.h"

#include "sketchvane/model/StrukturGraph.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// Antialiasing and the stroker's rounding reach this far beyond a stroke's edge, in pixels.
const double EdgePixels = 2.0;

} // namespace

PathStroke::PathStroke(QPainter* painter)
{
    const QPen pen = painter->pen();
    const QTransform transform = painter->transform();
    const double scale = std::fabs(transform.m22());
    // Only a solid pen wider than a pixel is outlined by the stroker, stretch by stretch alike;
    // dashes follow the path from its start.
    if (pen.isCosmetic() || pen.style() != Qt::SolidLine || transform.type() > QTransform::TxScale
        || std::fabs(transform.m11()) != scale || !(pen.widthF() * scale > 1.0))
        return;
    Extent shown;
    if (!StrukturGraph::paintedArea(painter, shown))
        return;
    reached = shown.grown(reach(pen, pen.widthF()) + EdgePixels / scale);
    stretches = reached.isFinite();
}

double PathStroke::reach(const QPen& pen, double width)
{
    // Round caps and joins reach half the width; a square cap's corners further, and a miter's
    // tip up to the miter limit, which counts in pen widths.
    double distance = width / 2.0;
    if (pen.capStyle() == Qt::SquareCap)
        distance = width * M_SQRT1_2;
    if (pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin)
        distance = std::max(distance, width * pen.miterLimit());
    return distance;
}

void PathStroke::draw(QPainter* painter, const QPolygonF& path) const
{
    if (!stretches || path.size() < 2) {
        painter->drawPolyline(path);
        return;
    }
    QPainterPath near;
    bool inStretch = false;
    bool everyLine = true;
    for (int i = 1; i < path.size(); ++i) {
        const QPointF& from = path[i - 1];
        const QPointF& to = path[i];
        if (!std::isfinite(to.x()) || !std::isfinite(to.y()) || !std::isfinite(from.x()) || !std::isfinite(from.y())) {
            painter->drawPolyline(path);
            return;
        }
        if (!Extent(from, to).touches(reached)) {
            inStretch = false;
            everyLine = false;
            continue;
        }
        if (!inStretch)
            near.moveTo(from);
        near.lineTo(to);
        inStretch = true;
    }
    if (everyLine)
        painter->drawPolyline(path);
    else if (!near.isEmpty())
        // Stroked only, as a polyline is, whatever brush the painter holds.
        painter->strokePath(near, painter->pen());
}
