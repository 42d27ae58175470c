/*
 * Sets up a connection's number and ends; splitting is left to subclasses.
 */
#include "sketchvane/model/Connection.h"

#include "sketchvane/model/ModelLog.h"

uint32_t Connection::genericConnectionCounter = 0;

Connection::Connection(uint32_t nr) : nr(nr)
{
}

Connection::Connection(Node* node1, Node* node2, uint32_t nr) : nr(nr), node1(node1), node2(node2)
{
}

// Takes the counter's current value, then advances it; the other constructors leave the counter
// alone.
Connection::Connection() : nr(genericConnectionCounter++)
{
}

Connection::~Connection()
{
    qCDebug(lcSketchvaneModel) << "Connection::~Connection" << "delete connection" << nr;
}

bool Connection::splitAt(QPointF, std::shared_ptr<Node>&, std::shared_ptr<Connection>&,
                         std::shared_ptr<Connection>&)
{
    // The out parameters stay untouched.
    return false;
}
