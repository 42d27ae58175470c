#pragma once

#include "sketchvane/base/DistanceObject.h"
#include "sketchvane/base/RenderObject.h"
#include "sketchvane/base/SaveableObject.h"
#include "sketchvane/base/Struktur.h"
#include "sketchvane/model/DrawingNumbering.h"
#include "sketchvane/model/Node.h"

// A node of a drawing: a graph node that is also saved, picked and drawn, numbered from one
// process-wide node numbering. Never made on its own: see StrukturPoint.
class StrukturNode : public Node,
                     public SaveableObject,
                     public DistanceObject,
                     public virtual RenderObject,
                     public Struktur
{
public:
    ~StrukturNode();

    // The next number to give.
    static uint32_t getMaxNodeNr();
    static void setMaxNodeNr(uint32_t value);
    static void setNrOffset(uint32_t value);
    // The number a new node gets (the counter moves on), and the one a node loaded with a saved
    // number gets: for elements kept as plain values outside any graph.
    static uint32_t newNr();
    // The first of `count` numbers in a row for new elements, as `count` calls of newNr() give them.
    static uint32_t newNrs(uint32_t count);
    static uint32_t loadedNr(uint32_t saved);

    // Every node of a drawing graph is a drawing node.
    static StrukturNode* of(Node* node) { return static_cast<StrukturNode*>(node); }

protected:
    // For loading: the saved number plus the offset; the counter stays.
    StrukturNode(uint32_t nr, int subtype);
    // For drawing: the counter's number plus the offset; the counter moves on.
    explicit StrukturNode(int subtype);

    // This node's picking interface, sharing ownership with its graph's entry; empty when its
    // graph does not hold it.
    std::shared_ptr<DistanceObject> pickHandle();

private:
    static DrawingNumbering numbering;
};
