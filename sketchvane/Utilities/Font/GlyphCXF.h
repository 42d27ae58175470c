#pragma once

#include "sketchvane/Utilities/Font/Glyph.h"
#include "sketchvane/Utilities/Font/GlyphCXFBase.h"

#include <QPointF>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class CADMode;
class StrukturGraph;
class StrukturPoint;

// A glyph read from a CXF block: its points in file order (y negated) and its strokes, which
// refer to the points by index.
class GlyphCXF : public Glyph
{
public:
    // One arc of a placed stroke: from `start` to `end` over the signed `span`.
    struct ArcPiece
    {
        QPointF start;
        QPointF end;
        double span;
    };

    void render(QPainter* painter, const TransformChain* chain) override;
    // Reads the block headed by `line`; true when the glyph has points.
    bool load(QString line, QTextStream* stream) override;
    void calculateBounds() override;
    ~GlyphCXF() override;

    // Turns the glyph, placed by the chain, into drawing graphs, one per stroke element, and
    // hands each to the CAD container. Nothing happens without a chain.
    void saveToCad(const TransformChain* chain, CADMode* cad);

    const std::vector<QPointF>& points() const { return points_; }
    const std::vector<std::unique_ptr<GlyphCXFBase>>& elements() const { return elements_; }

    // The arcs that a type 3 element becomes when placed by the chain: its start and end point
    // mapped and the arc rebuilt through them with its span, negated when the chain mirrors; a
    // full circle becomes two half arcs through the mapped start and the opposite point.
    std::vector<ArcPiece> placedArc(const TransformChain* chain, const GlyphCXFArc& arc) const;
    // -1 when the chain mirrors (its determinant is negative), else 1: the sense of every
    // placed arc's span.
    static double spanSense(const TransformChain* chain);

private:
    bool loadMeta(const QString& line);
    void loadElement(const QString& line);
    void addLine(const std::vector<double>& v);
    void addArc(const std::vector<double>& v, bool clockwise);
    void addPolyLine(const std::vector<double>& v, bool closed);
    void finishSegment(GlyphCXFPolyLine* polyLine, std::unique_ptr<GlyphCXFBase> segment);
    // Recomputes the element's strokes for the chain.
    void transformElement(const TransformChain* chain, GlyphCXFBase* element, double sense);
    void elementToGraph(const TransformChain* chain, GlyphCXFBase* element, StrukturGraph* graph,
                        std::map<int, std::shared_ptr<StrukturPoint>>& cache, double sense);
    std::shared_ptr<StrukturPoint> getNode(const TransformChain* chain, int index,
                                           std::map<int, std::shared_ptr<StrukturPoint>>& cache);
    int appendPoint(QPointF p);

    std::vector<QPointF> points_;
    std::vector<std::unique_ptr<GlyphCXFBase>> elements_;
};
