#include "sketchvane/model/StrukturNode.h"

#include "sketchvane/model/Graph.h"
#include "sketchvane/model/ModelLog.h"

uint32_t StrukturNode::nodeCounter = 0;
uint32_t StrukturNode::nrOffset = 0;

StrukturNode::StrukturNode(uint32_t nr, int subtype)
    : Node(nr + nrOffset), Struktur(KindNode, subtype)
{
}

StrukturNode::StrukturNode(int subtype) : Node(nodeCounter++ + nrOffset), Struktur(KindNode, subtype)
{
}

StrukturNode::~StrukturNode()
{
    qCDebug(lcSketchvaneModel) << "StrukturNode::~StrukturNode" << "delete StrukturNode" << nr;
}

uint32_t StrukturNode::getMaxNodeNr()
{
    return nodeCounter;
}

void StrukturNode::setMaxNodeNr(uint32_t value)
{
    nodeCounter = value;
}

void StrukturNode::setNrOffset(uint32_t value)
{
    nrOffset = value;
}

std::shared_ptr<DistanceObject> StrukturNode::pickHandle()
{
    if (!graph)
        return nullptr;
    const auto held = graph->getNodes().find(nr);
    if (held == graph->getNodes().end() || held->second.get() != this)
        return nullptr;
    return std::shared_ptr<DistanceObject>(held->second, static_cast<DistanceObject*>(this));
}
