/*
 * Default glyph behaviour, and the mapping of points and boxes through a transform chain.
 */
#include "sketchvane/Utilities/Font/Glyph.h"

#include <QPolygonF>

Glyph::~Glyph() = default;

void Glyph::render(QPainter*, const TransformChain*)
{
}

bool Glyph::load(QString, QTextStream*)
{
    return false;
}

GlyphMetrics Glyph::getTransformedBounds(const TransformChain* chain) const
{
    // The corners are boxed only after the last transform; boxing after each one would enlarge the
    // result, for instance with two rotations by 45 degrees.
    QPolygonF polygon(bounds_);
    if (chain) {
        for (const QTransform& transform : *chain)
            polygon = transform.map(polygon);
    }
    return GlyphMetrics{polygon.boundingRect(), QRectF(), upperCenter_};
}

void Glyph::calculateBounds()
{
}

QPointF Glyph::mapThrough(const TransformChain* chain, QPointF p)
{
    if (chain) {
        for (const QTransform& transform : *chain)
            p = transform.map(p);
    }
    return p;
}
