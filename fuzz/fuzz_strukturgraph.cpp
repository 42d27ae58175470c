// Feeds arbitrary project-file text through the drawing-graph reader, then through everything
// that walks a loaded graph: writing it back, its flags, connectivity and its split, the path
// search, picking, point lists, splitting a connection and removing a node, splitting the graph
// into its connected pieces.
#include "sketchvane/model/StrukturCircle.h"
#include "sketchvane/model/StrukturGraph.h"
#include "sketchvane/model/StrukturNode.h"

#include <QDomDocument>
#include <QRectF>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Longer arcs are walked in 1 mm steps: a drawing on a desktop machine has none this large,
// and a file may claim any radius.
constexpr double walkedRadiusLimit = 1e4;

void exercise(StrukturGraph& graph)
{
    QDomDocument written;
    QDomElement root = written.createElement(QStringLiteral("CAD"));
    written.appendChild(root);
    graph.getXML(root, written);
    written.toString();

    graph.calculateSimple();
    graph.getEndNodes();
    const auto& nodes = graph.getNodes();
    const auto& connections = graph.getConnections();
    if (!nodes.empty()) {
        Struktur* first = StrukturNode::of(nodes.begin()->second.get());
        Struktur* last = StrukturNode::of(nodes.rbegin()->second.get());
        graph.findPath(first, last);
        if (!connections.empty())
            graph.findPath(StrukturConnection::of(connections.begin()->second.get()), last);
    }
    for (const auto& entry : connections) {
        StrukturConnection* connection = StrukturConnection::of(entry.second.get());
        std::shared_ptr<DistanceObject> nearest;
        connection->getDistance(QPointF(3, -4), nearest);
        connection->inRect(QRectF(-10, -10, 20, 20));
        const auto* arc = dynamic_cast<StrukturCircle*>(connection);
        if (arc && !(std::abs(arc->radius()) <= walkedRadiusLimit))
            continue;
        connection->asPointPath(connection->node1);
        connection->asPointPath(connection->node2);
        connection->asSplitPointPath(QPointF(1, 1), connection->node2, false);
        connection->asPartPointPath(QPointF(1, 1), QPointF(-1, 2));
    }
    if (!connections.empty()) {
        // Once with the counters where the last input left them, which may give numbers the
        // graph holds, then numbered past everything loaded, as after loading a drawing.
        graph.splitConnectionAt(connections.begin()->second, QPointF(0.5, 0.5));
        if (!nodes.empty())
            StrukturNode::setMaxNodeNr(nodes.rbegin()->first + 1);
        StrukturConnection::setMaxConnectionNr(connections.rbegin()->first + 1);
        graph.splitConnectionAt(connections.rbegin()->second, QPointF(-2, 7));
    }
    if (!nodes.empty()) {
        graph.removeNode(nodes.begin()->first);
        if (!nodes.empty() && !graph.testAllConnected(nodes.begin()->second.get()))
            graph.addAllFrom(graph.splitUnconnected().get());
    }
    // The split of the rest into its connected pieces, as after a deletion.
    const std::vector<std::unique_ptr<StrukturGraph>> pieces = graph.splitIntoConnectedGraphs();
    for (const auto& piece : pieces)
        piece->calculateSimple();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QDomDocument document;
    if (!document.setContent(QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size))))
        return 0;
    QDomElement root = document.documentElement();
    QDomElement element = root.tagName() == QLatin1String("StrukturGraph")
                              ? root
                              : root.firstChildElement(QStringLiteral("StrukturGraph"));
    for (; !element.isNull(); element = element.nextSiblingElement(QStringLiteral("StrukturGraph"))) {
        StrukturGraph graph(element.attribute(QStringLiteral("nr")).toUInt());
        graph.loadFromXML(element);
        exercise(graph);
    }
    return 0;
}
