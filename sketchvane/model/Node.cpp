/*
 * Numbers nodes from the caller or from a shared counter that explicit numbers do not advance.
 */
#include "sketchvane/model/Node.h"

#include "sketchvane/model/ModelLog.h"

uint32_t Node::genericNodeCounter = 0;

Node::Node(uint32_t nr) : nr(nr)
{
}

Node::Node() : nr(genericNodeCounter++)
{
}

Node::~Node()
{
    qCDebug(lcSketchvaneModel) << "Node::~Node" << "delete node" << nr;
}
