/*
 * Gives drawing connections their numbers, their picking handle and their link to the nodes of a
 * graph. All numbers come from one static numbering that the static functions forward to. Ends are
 * saved as node numbers and turned back into pointers through the graph, so the graph must be set
 * and hold its nodes before ends are attached. The path methods here give no points; a kind of
 * connection that can be walked overrides them.
 */
#include "sketchvane/model/StrukturConnection.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/model/Graph.h"
#include "sketchvane/model/ModelLog.h"

#include <QDomElement>

DrawingNumbering StrukturConnection::numbering;

StrukturConnection::StrukturConnection(uint32_t nr, int subtype)
    : Connection(numbering.loaded(nr)), Struktur(KindConnection, subtype)
{
}

StrukturConnection::StrukturConnection(Node* node1, Node* node2, int subtype)
    : Connection(node1, node2, numbering.next()), Struktur(KindConnection, subtype)
{
}

uint32_t StrukturConnection::getMaxConnectionNr()
{
    return numbering.counter();
}

uint32_t StrukturConnection::newNr()
{
    return numbering.next();
}

uint32_t StrukturConnection::newNrs(uint32_t count)
{
    return numbering.nextRow(count);
}

uint32_t StrukturConnection::loadedNr(uint32_t saved)
{
    return numbering.loaded(saved);
}

void StrukturConnection::setMaxConnectionNr(uint32_t value)
{
    numbering.setCounter(value);
}

void StrukturConnection::setNrOffset(uint32_t value)
{
    numbering.setOffset(value);
}

QVector<QPointF> StrukturConnection::asPartPointPath(QPointF, QPointF)
{
    return {};
}

QVector<QPointF> StrukturConnection::asSplitPointPath(QPointF, Node*, bool)
{
    return {};
}

QVector<QPointF> StrukturConnection::asPointPath(Node*)
{
    return {};
}

std::shared_ptr<DistanceObject> StrukturConnection::pickHandle()
{
    if (!graph) {
        qCDebug(lcSketchvaneModel) << "StrukturConnection::pickHandle" << "connection" << nr << "is in no graph";
        return nullptr;
    }
    const auto held = graph->getConnections().find(nr);
    // Finding the number is not enough: the entry under it may be a different connection, so the
    // pointer is compared too.
    if (held == graph->getConnections().end() || held->second.get() != this) {
        qCDebug(lcSketchvaneModel) << "StrukturConnection::pickHandle" << "connection" << nr << "is not in its graph";
        return nullptr;
    }
    // Shares ownership with the graph's entry while pointing at the DistanceObject part, so a
    // picked connection stays alive even if the graph drops it.
    return std::shared_ptr<DistanceObject>(held->second, static_cast<DistanceObject*>(this));
}

void StrukturConnection::writeEndNodes(ElementOut& element) const
{
    // An unset end is written as 0, the number a missing attribute is read as.
    element.attribute("node1_nr", node1 ? node1->nr : 0u);
    element.attribute("node2_nr", node2 ? node2->nr : 0u);
}

bool StrukturConnection::readEndNodes(const ElementIn& element)
{
    return attachEnds(element.unsignedNumber("node1_nr"), element.unsignedNumber("node2_nr"));
}

bool StrukturConnection::attachEnds(uint32_t node1Nr, uint32_t node2Nr)
{
    const Graph::NodeMap& nodes = graph->getNodes();
    const auto lookUp = [&](uint32_t number) -> Node* {
        const auto held = nodes.find(number);
        return held == nodes.end() ? nullptr : held->second.get();
    };
    // Both ends are looked up even if the first is missing, and an unknown number overwrites an
    // earlier end with null.
    node1 = lookUp(node1Nr);
    node2 = lookUp(node2Nr);
    if (!node1 || !node2)
        qCDebug(lcSketchvaneModel) << "StrukturConnection::readEndNodes" << "connection" << nr
                                   << "names a node that is not in its graph";
    return node1 && node2;
}
