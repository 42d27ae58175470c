#pragma once

#include "sketchvane/Mode/CAD/CADToolMode.h"

#include <QPointF>
#include <QRectF>
#include <memory>

class DistanceObject;

// The delete tool. A click removes the element under the cursor: a connection alone, or a node
// with every connection that meets in it. A press held for 250 ms starts a dash-dot red
// rectangle from the press position; the release removes every node inside it with all its
// connections. The touched graphs then fall apart into their connected pieces and empty graphs
// go. What a click or the rectangle would remove is drawn red.
class CADDeleteMode : public CADToolMode
{
    Q_OBJECT
public:
    CADDeleteMode();

    // Binds a delete tool state (CADDeleteState): its gesture signals to the slots of the same
    // names, its entry to aktivate, its end and exit to deaktivate.
    void connectToState(QObject* state);

    // The rectangle and what it would remove, or what a click would remove.
    void render(QPainter* painter) override;

    const std::shared_ptr<DistanceObject>& getHoverPick() const { return hoverPick; }
    bool isAreaMode() const { return areaMode; }

public Q_SLOTS:
    void startDelete();
    void deleteOne();
    void startDeleteArea();
    void deleteArea();
    void curLocation(int x, int y);
    void cancleCurAction();
    void aktivate();
    void deaktivate();
    // The drawing was emptied or replaced: the rectangle ends and nothing picked is kept.
    void drawingReset();

private:
    // The rectangle from the press position to the cursor, either way.
    QRectF currentArea() const;
    // Draws the element through its own render in the tool's red, its own pen restored after.
    void renderHighlighted(QPainter* painter, DistanceObject* element);

    QPointF cursor;
    double zoom = 1.0;
    std::shared_ptr<DistanceObject> hoverPick;
    QRectF areaRect;
    QPointF anchor;
    bool areaMode = false;
};
