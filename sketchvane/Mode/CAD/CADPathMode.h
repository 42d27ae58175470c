#pragma once

#include "sketchvane/Mode/CAD/CADToolMode.h"
#include "sketchvane/model/RLine.h"

#include <QPointF>
#include <memory>

class DistanceObject;
class RLineBemassung;

// The path tool: polylines of black lines. The first press starts the path, every further press
// ends the segment at the cursor and starts the next one there. Every segment becomes drawing
// geometry at once, joined to the node or connection it starts or ends on (a connection is split
// there), merging the graphs it joins; a path in empty space starts a new graph. While a path is
// under way a rubber band with its length follows the cursor. X and Y lock the segment's end to
// the start's x or y; a node or connection within reach wins over a lock.
class CADPathMode : public CADToolMode
{
    Q_OBJECT
public:
    CADPathMode();
    ~CADPathMode() override;

    // Binds a path tool state (CADDrawPathState): its gesture signals to the slots of the same
    // names, its entry to aktivate, its end and exit to deaktivate.
    void connectToState(QObject* state);

    // The rubber band and its length label while a path is under way; the snap disc on what the
    // cursor would join.
    void render(QPainter* painter) override;

    bool isIdle() const { return idle; }
    const RLine& getPreviewLine() const { return previewLine; }
    const std::shared_ptr<DistanceObject>& getHoverPick() const { return hoverPick; }
    const std::shared_ptr<DistanceObject>& getStartElement() const { return startElement; }

public Q_SLOTS:
    void startPath(int x, int y);
    void addPoint(int x, int y);
    void curLocation(int x, int y);
    void lockX();
    void lockY();
    void unlockX();
    void unlockY();
    // Ends the path under way; what was made stays.
    void cancleCurAction();
    void aktivate();
    void deaktivate();
    // The drawing was emptied or replaced: the path under way ends and nothing picked is kept.
    void drawingReset();

private:
    // Starts a path at p, or at what lies within reach of it.
    void beginAt(QPointF p);
    // previewLine's end for the cursor c: locked, then snapped onto what lies within reach.
    void updateEndPoint(QPointF c);
    // The segment of previewLine as drawing geometry, joined to what it starts and ends on.
    void createConnection();
    std::shared_ptr<DistanceObject> pickAt(QPointF p) const;

    std::shared_ptr<DistanceObject> hoverPick;
    std::shared_ptr<DistanceObject> startElement;
    RLine previewLine;
    std::unique_ptr<RLineBemassung> dimensionLabel;
    QPointF cursor;
    double zoom = 1.0;
    bool xLocked = false;
    bool yLocked = false;
    bool idle = true;
};
