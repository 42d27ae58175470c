/*
 * Draws the stroke kinds of a glyph by passing the painter on to their line and arc shapes, a
 * polyline to its segments in order.
 */
#include "sketchvane/Utilities/Font/GlyphCXFBase.h"

#include <cmath>

GlyphCXFBase::~GlyphCXFBase() = default;

void GlyphCXFBase::render(QPainter*)
{
}

void GlyphCXFLine::render(QPainter* painter)
{
    rline_.render(painter);
}

void GlyphCXFLineArc::render(QPainter* painter)
{
    arc_.render(painter);
}

bool GlyphCXFArc::isFullCircle() const
{
    // Written as a negation so that a span that is not a number also counts as full.
    return !(std::abs(span_) < 360.0);
}

QPointF GlyphCXFArc::oppositePoint() const
{
    return 2.0 * center_ - arc_.startPoint();
}

void GlyphCXFArc::render(QPainter* painter)
{
    arc_.render(painter);
    if (second_)
        second_->render(painter);
}

void GlyphCXFPolyLine::render(QPainter* painter)
{
    for (const auto& segment : segments_)
        segment->render(painter);
}
