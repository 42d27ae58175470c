#pragma once

#include "sketchvane/base/GcodePolygon.h"
#include "sketchvane/base/RenderObject.h"

#include <QPointF>
#include <memory>
#include <vector>

class CADMode;
class CAMMode;
class Node;
class Selector;
class Struktur;

// The path picker of the CAM tools, drawn above the drawing and hidden until its state is
// active. It picks on the drawing through the CAD container's selector, or, once switched with
// useCamSelector (the holding-tab tool), on the cut operations' tab graphs through the CAM
// container's. Made after the main widget registered: it puts itself into the scene and
// registers, and the registry attaches the CAM container, then the CAD container.
// Its state drives the gesture: a press starts it (startSelect); held 250 ms it becomes a
// rectangle (selectRect) that the release ends (select); a short click waits (checkStart) for
// the next press (select). So far it keeps the gesture's points and kind; it delivers no
// selection yet.
class CamSelectorMode : public RenderObject
{
    Q_OBJECT
public:
    CamSelectorMode();

    // Stores the container; takes its selector when switched to the tab graphs.
    void setCamMode(CAMMode* camMode);
    // Takes the CAD container's selector unless switched to the tab graphs.
    void setCadMode(CADMode* cadMode);
    // Picks on the tab graphs from now on, whichever container comes first.
    void useCamSelector();

    std::shared_ptr<Selector> getSelector() const { return selector; }
    CAMMode* getCamMode() const { return camModePtr; }

    // Whether a rectangle selection takes closed, and open, simple graphs; the owning state
    // sets them.
    bool acceptClosed = true;
    bool acceptOpen = true;

    // The press that began the gesture; (-10000, -10000) for none.
    QPointF getStartPoint() const { return startPoint; }
    // The cursor in drawing coordinates.
    QPointF getCursor() const { return cursor; }
    // Whether a rectangle selection is under way.
    bool isRectMode() const { return rectMode; }

public Q_SLOTS:
    void activate();
    void deactivate();
    void reset();
    void curPosition(int x, int y);
    void startSelect();
    void checkStart();
    void selectRect();
    void select();

Q_SIGNALS:
    void emitPolygon(GcodePolygon polygon);
    void emitPolygons(std::vector<GcodePolygon> polygons);
    void emitNodePath(Struktur* start, QPointF startPoint, Struktur* end, QPointF endPoint, std::vector<Node*> path);

private:
    std::shared_ptr<Selector> selector;
    CAMMode* camModePtr = nullptr;
    bool camSelectorFlag = false;
    bool rectMode = false;
    QPointF cursor;
    QPointF startPoint;
};
