#pragma once

#include "sketchvane/base/RenderObject.h"
#include "sketchvane/base/SaveableObject.h"
#include "sketchvane/model/DrawingNumbering.h"
#include "sketchvane/model/Extent.h"
#include "sketchvane/model/Graph.h"

#include <map>
#include <memory>
#include <vector>

class CADMode;
class Struktur;
class StrukturConnection;
class XmlReader;
class XmlTextWriter;

// One connected drawing: point nodes joined by lines and arcs, drawn and saved as a whole. The
// CAD container owns the drawing's graphs and the CAM cut operations their tab graphs, each in
// a StrukturGraphMap. Graphs are numbered from one process-wide graph numbering.
class StrukturGraph : public Graph, public RenderObject, public SaveableObject
{
public:
    // An empty graph numbered from the graph counter.
    StrukturGraph();
    // An empty graph for loading: the saved number plus the offset.
    explicit StrukturGraph(uint32_t nr);
    ~StrukturGraph() override;

    // The next number to give.
    static uint32_t getMaxGraphNr();
    static void setMaxGraphNr(uint32_t value);
    static void setNrOffset(uint32_t value);
    // The number a new graph gets; the counter moves on. For graphs kept as plain values.
    static uint32_t newNr();
    // The drawing area, in drawing units, that the painter's device (within its clip, when it
    // has one) shows; false when the painter's transform is no plain scale and shift, and
    // nothing may be passed over.
    static bool paintedArea(QPainter* painter, Extent& area);
    // Zeroes the counters and offsets of graphs, nodes and connections. For tests only: the CAD
    // container sets them through the setters.
    static void resetDrawingCountersForTest();

    // Recomputes isSimple() and isClosed().
    void calculateSimple();
    // No node has more than two connections: one path or one loop (as last computed).
    bool isSimple() const { return simple_; }
    // Every node has exactly two connections: a loop (as last computed).
    bool isClosed() const { return closed_; }
    // The nodes with exactly one connection, ascending, of a simple open graph; empty
    // otherwise. An open path has exactly two.
    std::vector<Node*> getEndNodes() const;

    // The nodes of a path with the fewest connections from the start object to the end object
    // (each a node or a connection of this graph), start side first; consecutive nodes are
    // joined by a connection. Ties go to the lower number: the start connection's node1 before
    // its node2, each node's connections in ascending order. A single node when start and end
    // share one; empty when there is no path, and for the same object twice.
    std::vector<Node*> findPath(Struktur* start, Struktur* end);

    // Splits the graph, which the CAD container holds already, into its connected pieces: this
    // graph keeps one piece and the others become new graphs, handed to the container; then the
    // container drops its empty graphs (this one too, when it had no nodes).
    void splitUnconnectedGraphsAndAddToCAD(CADMode* cad);
    // The pieces that the split hands to the container, in the order it hands them over; this
    // graph keeps the piece it would keep. The pieces and their numbers are those of splitting
    // off the smaller side again and again (Graph::splitUnconnected): the piece of the lowest
    // node moves out while it is less than half of what is left, else everything but it moves
    // into a new graph that is split next. Found in one walk over the graph instead of one walk
    // per split.
    std::vector<std::unique_ptr<StrukturGraph>> splitIntoConnectedGraphs();

    // Draws the nodes, then the connections, each in ascending number. The elements' own
    // visible flags and z levels play no part. Under a painter that only scales and moves,
    // elements that cannot reach the painted area are passed over: what is painted stays the
    // same to the pixel.
    void render(QPainter* painter) override;
    // The graph draws the same until its elements change: its revision.
    bool drawingStamp(uint64_t& stamp) const override;
    // The box of its elements, grown by the largest node dot and the stroke; false when an
    // element has no finite box or the transform is more than a scale and a shift.
    bool drawnBounds(const QTransform& transform, QRectF& bounds) const override;

    // The box of the elements' geometry; empty without elements.
    const Extent& extent() const
    {
        refreshExtent();
        return extent_;
    }

    // Element "StrukturGraph" ("nr") with "StrukturConnections", then "StrukturNodes".
    void writeElement(ElementOut& parent) override;
    // The same element onto a stream. A writer that takes the text down gets what the graph
    // took down last while its revision and number are the same, so that an autosave takes down
    // only the graphs changed since the last one.
    void writeXml(XmlTextWriter& writer) override;
    // Reads a "StrukturGraph" element into this empty graph: all nodes first, then the
    // connections, whatever their order in the file; without "StrukturNodes" nothing at all.
    // Unknown children are skipped; a connection whose end nodes are not in the graph is
    // skipped. False only for a null element.
    bool loadFromXML(QDomNode& node) override;
    // Reads the "StrukturGraph" element the reader is in, to its end, the same way.
    void readXml(XmlReader& reader);

protected:
    // While the elements wait (Graph::letElementsWait): draws them from the values they wait
    // as, as they would draw themselves, and gives their box and largest dot radius.
    virtual void renderWaiting(QPainter* painter);
    virtual void waitingExtent(Extent& extent, double& dotRadius) const;

private:
    // Files a connection just read; one without both end nodes is left out.
    void addLoadedConnection(const std::shared_ptr<StrukturConnection>& connection);
    // Walks back from `found` to a node of depth 0, each node stepping to the far end of its
    // lowest-numbered connection that lies one level up; returns the path start side first.
    std::vector<Node*> backtrack(Node* found) const;

    // Brings extent_ and dotRadius_ up to the graph's present elements.
    void refreshExtent() const;

    bool simple_ = false;
    bool closed_ = false;
    // The box of every element's geometry and the largest node dot radius in screen pixels, as of
    // the graph's revision extentRevision_.
    mutable Extent extent_;
    mutable double dotRadius_ = 0.0;
    mutable uint64_t extentRevision_ = UINT64_MAX;
    // The element as last taken down, at the revision and with the number of then.
    std::shared_ptr<const XmlTextWriter> takenDown_;
    uint64_t takenDownRevision_ = 0;
    uint32_t takenDownNr_ = 0;

    static DrawingNumbering numbering;
    // Marks the nodes that the running path search has reached (Node::searchMark).
    static uint32_t searchMark;
};

// The drawing's graphs (and a cut's tab graphs) by number, owned.
using StrukturGraphMap = std::map<uint32_t, std::unique_ptr<StrukturGraph>>;
