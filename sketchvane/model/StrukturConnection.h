#pragma once

#include "sketchvane/base/DistanceObject.h"
#include "sketchvane/base/RenderObject.h"
#include "sketchvane/base/SaveableObject.h"
#include "sketchvane/base/Struktur.h"
#include "sketchvane/model/Connection.h"
#include "sketchvane/model/DrawingNumbering.h"
#include "sketchvane/model/Extent.h"

#include <QVector>

class ElementIn;

// A line or arc of a drawing between two point nodes: a graph connection that is also saved,
// picked and drawn, and that turns itself, or a piece of itself, into points for the CAM path
// selection. Every point list runs from its first point (included) to its last (excluded): the
// caller appends the final point. Numbered from one process-wide connection numbering. Never
// made on its own: see StrukturLine and StrukturCircle.
class StrukturConnection : public Connection,
                           public SaveableObject,
                           public DistanceObject,
                           public virtual RenderObject,
                           public Struktur
{
public:
    // The points of the piece between two points of the connection, from `from` towards `to`.
    virtual QVector<QPointF> asPartPointPath(QPointF from, QPointF to);
    // The points of the piece between the end node `node` and the point `at` of the connection:
    // from the node's end to `at` when `towards`, else from `at` to the node's end.
    virtual QVector<QPointF> asSplitPointPath(QPointF at, Node* node, bool towards);
    // The points of the whole connection walked from its end node `node`; empty for a node that
    // is no end of it.
    virtual QVector<QPointF> asPointPath(Node* node);

    // A box that holds every point of the connection, the point a pick snaps to and every pixel
    // its render covers apart from the stroke's width.
    virtual Extent extent() const = 0;

    // The next number to give.
    static uint32_t getMaxConnectionNr();
    static void setMaxConnectionNr(uint32_t value);
    static void setNrOffset(uint32_t value);
    // The number a new connection gets (the counter moves on), and the one a connection loaded
    // with a saved number gets: for elements kept as plain values outside any graph.
    static uint32_t newNr();
    // The first of `count` numbers in a row for new elements, as `count` calls of newNr() give them.
    static uint32_t newNrs(uint32_t count);
    static uint32_t loadedNr(uint32_t saved);

    // Every connection of a drawing graph is a drawing connection.
    static StrukturConnection* of(Connection* connection)
    {
        return static_cast<StrukturConnection*>(connection);
    }

    // The attributes of the connection's element but its ends, from a document or a stream.
    virtual void readAttributes(const ElementIn& element) = 0;
    // Sets the ends to the nodes of the graph with these numbers; an end that names no node of it
    // stays unset. Whether both were found.
    bool attachEnds(uint32_t node1Nr, uint32_t node2Nr);

protected:
    // For loading: the saved number plus the offset; the ends are set while reading.
    StrukturConnection(uint32_t nr, int subtype);
    // For drawing: the counter's number plus the offset; the counter moves on.
    StrukturConnection(Node* node1, Node* node2, int subtype);

    // This connection's picking interface, sharing ownership with its graph's entry; empty when
    // its graph does not hold it.
    std::shared_ptr<DistanceObject> pickHandle();
    // "node1_nr" and "node2_nr".
    void writeEndNodes(ElementOut& element) const;
    // Looks the end nodes named by "node1_nr" and "node2_nr" (default 0) up in the graph; an end
    // that names no node of it stays unset. Whether both were found.
    bool readEndNodes(const ElementIn& element);

private:
    static DrawingNumbering numbering;
};
