// Turning placed glyphs into drawing graphs: apart from the reader, which the file fuzzer builds
// without the CAD container.
#include "sketchvane/Utilities/Font/GlyphCXF.h"

#include "sketchvane/editor/CADMode.h"
#include "sketchvane/model/StrukturCircle.h"
#include "sketchvane/model/StrukturGraph.h"
#include "sketchvane/model/StrukturLine.h"
#include "sketchvane/model/StrukturPoint.h"

namespace {

// Cache key of a full circle's opposite point, which no index of the glyph names.
constexpr int OppositePointKey = -1;

// Joins two nodes by an arc. The nodes must already be placed and the sign of the span already
// adjusted for a mirroring chain, as nothing is mapped here.
void connectArc(StrukturGraph* graph, const std::shared_ptr<StrukturPoint>& from,
                const std::shared_ptr<StrukturPoint>& to, double span)
{
    auto arc = std::make_shared<StrukturCircle>(from.get(), to.get(), Qt::black);
    arc->setFromStartEnd(from->position(), to->position(), span);
    graph->addNode(from);
    graph->addNode(to);
    graph->addConnection(arc);
}

}

// Each element gets a graph and a node cache of its own. Strokes of different elements are
// therefore not joined even where they touch, while the segments of one polyline share the node at
// a common vertex. Without a CAD container nothing happens either.
void GlyphCXF::saveToCad(const TransformChain* chain, CADMode* cad)
{
    if (!chain || !cad)
        return;
    const double sense = spanSense(chain);
    for (const auto& element : elements_) {
        auto* graph = new StrukturGraph();
        std::map<int, std::shared_ptr<StrukturPoint>> cache;
        elementToGraph(chain, element.get(), graph, cache, sense);
        cad->addGraph(graph);
    }
}

std::shared_ptr<StrukturPoint>
GlyphCXF::getNode(const TransformChain* chain, int index,
                  std::map<int, std::shared_ptr<StrukturPoint>>& cache)
{
    // A new index gets an empty pointer here, which marks the node as still to be made; the
    // reference then fills that entry in place. The index must be one of points_, so
    // OppositePointKey is never asked for through this method.
    auto& node = cache[index];
    if (!node) {
        const QPointF p = mapThrough(chain, points_[static_cast<std::size_t>(index)]);
        node = std::make_shared<StrukturPoint>(p.x(), p.y(), 3.0, Qt::black);
    }
    return node;
}

// Handles the same cases as transformElement, but puts the result into the graph and leaves the
// strokes of the glyph as they are.
void GlyphCXF::elementToGraph(const TransformChain* chain, GlyphCXFBase* element,
                              StrukturGraph* graph,
                              std::map<int, std::shared_ptr<StrukturPoint>>& cache, double sense)
{
    switch (element->type_) {
    case GlyphCXFBase::Line: {
        const auto start = getNode(chain, element->startIndex_, cache);
        const auto end = getNode(chain, element->endIndex_, cache);
        auto line = std::make_shared<StrukturLine>(start.get(), end.get(), Qt::black);
        line->setLine(start->position().x(), start->position().y(), end->position().x(),
                      end->position().y());
        graph->addNode(start);
        graph->addNode(end);
        graph->addConnection(line);
        break;
    }
    case GlyphCXFBase::LineArc: {
        const auto* lineArc = static_cast<GlyphCXFLineArc*>(element);
        connectArc(graph, getNode(chain, element->startIndex_, cache),
                   getNode(chain, element->endIndex_, cache), lineArc->bulge_ * 180.0 * sense);
        break;
    }
    case GlyphCXFBase::Arc: {
        const auto* arc = static_cast<GlyphCXFArc*>(element);
        const std::vector<ArcPiece> pieces = placedArc(chain, *arc);
        const auto start = getNode(chain, element->startIndex_, cache);
        if (pieces.size() == 1) {
            connectArc(graph, start, getNode(chain, element->endIndex_, cache), pieces[0].span);
        } else {
            // One key per cache is enough: addPolyLine makes only lines and bulged arcs, so an Arc
            // is an element by itself and meets a fresh cache.
            auto& opposite = cache[OppositePointKey];
            opposite = std::make_shared<StrukturPoint>(pieces[0].end.x(), pieces[0].end.y(), 3.0,
                                                       Qt::black);
            // The halves run from start to opposite and on to start again, a ring of two nodes and
            // two arcs.
            connectArc(graph, start, opposite, pieces[0].span);
            connectArc(graph, opposite, start, pieces[1].span);
        }
        break;
    }
    case GlyphCXFBase::PolyLine:
        // The shared cache closes a "PLC": its last segment ends at the index of the first vertex
        // and finds that node already made.
        for (const auto& segment : static_cast<GlyphCXFPolyLine*>(element)->segments_)
            elementToGraph(chain, segment.get(), graph, cache, sense);
        break;
    default:
        break;
    }
}
