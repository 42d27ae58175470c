#pragma once

#include "sketchvane/model/RCircle.h"
#include "sketchvane/model/RLine.h"

#include <QPointF>

#include <memory>
#include <vector>

class QPainter;

// A stroke of a CXF glyph. Its end points are indices into the glyph's points; the stroke
// itself (line or arc) is recomputed whenever the glyph is drawn placed.
struct GlyphCXFBase
{
    enum Type { Line = 1, LineArc = 2, Arc = 3, PolyLine = 4 };

    explicit GlyphCXFBase(int type) : type_(type) {}
    virtual ~GlyphCXFBase();
    virtual void render(QPainter* painter);

    int type_;
    int startIndex_ = -1;
    int endIndex_ = -1;
};

// "L": a straight stroke.
struct GlyphCXFLine : GlyphCXFBase
{
    GlyphCXFLine() : GlyphCXFBase(Line) {}
    void render(QPainter* painter) override;

    RLine rline_;
};

// A polyline segment with a bulge: the signed span in half turns.
struct GlyphCXFLineArc : GlyphCXFBase
{
    GlyphCXFLineArc() : GlyphCXFBase(LineArc) {}
    void render(QPainter* painter) override;

    double bulge_ = 0.0;
    RCircle arc_;
};

// "A" (counter-clockwise) or "AR" (clockwise): an arc by centre, radius and angles. A full
// circle has one point only (start index = end index). When drawn placed, a full circle is two
// half arcs; `second_` holds the other half.
struct GlyphCXFArc : GlyphCXFBase
{
    GlyphCXFArc() : GlyphCXFBase(Arc) {}
    void render(QPainter* painter) override;
    bool isFullCircle() const;
    // The point of the circle opposite the start point, in font units.
    QPointF oppositePoint() const;

    QPointF center_;
    double span_ = 0.0;
    double startAngle_ = 0.0;
    double endAngle_ = 0.0;
    double radius_ = 0.0;
    RCircle arc_;
    std::unique_ptr<RCircle> second_;
};

// "PL" or "PLC": segments of lines and bulged arcs sharing their end points.
struct GlyphCXFPolyLine : GlyphCXFBase
{
    GlyphCXFPolyLine() : GlyphCXFBase(PolyLine) {}
    void render(QPainter* painter) override;

    std::vector<std::unique_ptr<GlyphCXFBase>> segments_;
};
