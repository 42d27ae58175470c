/*
 * Numbers drawing nodes and makes picking handles for them. The constructors and the static number
 * functions all work on one shared numbering object, so setting its counter or offset affects the
 * numbers handed out afterwards, for nodes as well as for plain values.
 */
#include "sketchvane/model/StrukturNode.h"

#include "sketchvane/model/Graph.h"
#include "sketchvane/model/ModelLog.h"

DrawingNumbering StrukturNode::numbering;

StrukturNode::StrukturNode(uint32_t nr, int subtype)
    : Node(numbering.loaded(nr)), Struktur(KindNode, subtype)
{
}

StrukturNode::StrukturNode(int subtype) : Node(numbering.next()), Struktur(KindNode, subtype)
{
}

StrukturNode::~StrukturNode()
{
    qCDebug(lcSketchvaneModel) << "StrukturNode::~StrukturNode" << "delete StrukturNode" << nr;
}

uint32_t StrukturNode::getMaxNodeNr()
{
    return numbering.counter();
}

uint32_t StrukturNode::newNr()
{
    return numbering.next();
}

uint32_t StrukturNode::newNrs(uint32_t count)
{
    return numbering.nextRow(count);
}

uint32_t StrukturNode::loadedNr(uint32_t saved)
{
    return numbering.loaded(saved);
}

void StrukturNode::setMaxNodeNr(uint32_t value)
{
    numbering.setCounter(value);
}

void StrukturNode::setNrOffset(uint32_t value)
{
    numbering.setOffset(value);
}

std::shared_ptr<DistanceObject> StrukturNode::pickHandle()
{
    if (!graph) {
        qCDebug(lcSketchvaneModel) << "StrukturNode::pickHandle" << "node" << nr << "is in no graph";
        return nullptr;
    }
    // The number alone does not prove membership: another node may be filed under it, so the
    // pointer is compared too.
    const auto held = graph->getNodes().find(nr);
    if (held == graph->getNodes().end() || held->second.get() != this) {
        qCDebug(lcSketchvaneModel) << "StrukturNode::pickHandle" << "node" << nr << "is not in its graph";
        return nullptr;
    }
    // Shares the graph entry's reference count but points at the picking base, so a kept handle
    // keeps the whole node alive.
    return std::shared_ptr<DistanceObject>(held->second, static_cast<DistanceObject*>(this));
}
