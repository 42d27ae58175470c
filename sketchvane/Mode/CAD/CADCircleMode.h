#pragma once

#include "sketchvane/Mode/CAD/CADToolMode.h"
#include "sketchvane/model/RLine.h"

#include <QColor>
#include <QPointF>
#include <functional>
#include <memory>
#include <vector>

class DistanceObject;
class RCircle;
class RLineBemassung;
class RPoint;
class StrukturConnection;
class StrukturPoint;

namespace CADCircle {

// The points of the circle under construction, each with what was picked where it was stored.
class HelperCircle
{
public:
    enum PointRole { Start = 1, End = 2, Center = 3 };
    struct PickedElement
    {
        std::shared_ptr<DistanceObject> element;
        int role;
    };

    // Each stores its point with the element picked there; false, changing nothing, when that
    // point is stored already.
    bool setCenter(QPointF point, std::shared_ptr<DistanceObject> element);
    bool setStart(QPointF point, std::shared_ptr<DistanceObject> element);
    bool setEnd(QPointF point, std::shared_ptr<DistanceObject> element);
    // Forgets every point.
    void clear();
    int count() const { return int(centerSet) + int(startSet) + int(endSet); }
    // The element stored with the role among the first `within` points, or null.
    std::shared_ptr<DistanceObject> elementOf(int role, std::size_t within) const;

    QPointF center;
    QPointF start;
    QPointF end;
    bool centerSet = false;
    bool startSet = false;
    bool endSet = false;
    std::vector<PickedElement> picks;
};

} // namespace CADCircle

// The circle tool: black arcs and full circles in three presses. In contour mode (the default)
// the presses give the start, the end and a point the arc runs through. In centre mode (switched
// with Q) the first press gives the centre, the second the start and radius, and the arc then
// follows the cursor around the centre either way; back within 8 pixels of the start it closes
// to a full circle, shown green. The arc is joined to what its start and end were picked on, as
// the path tool joins its segments; in centre mode the end only to a node on the circle.
class CADCircleMode : public CADToolMode
{
    Q_OBJECT
public:
    CADCircleMode();
    ~CADCircleMode() override;

    // Binds a circle tool state (CADDrawCircleState): its gesture signals to the slots of the
    // same names, its entry to aktivate, its end and exit to deaktivate.
    void connectToState(QObject* state);

    // The preview arc with its radius lines and label, and the cursor marker.
    void render(QPainter* painter) override;

    bool isCenterMode() const { return centerMode; }
    double getSpanSum() const { return spanSum; }
    QColor getArcColor() const { return arcColor; }
    const RCircle* getPreviewArc() const { return previewArc.get(); }
    const CADCircle::HelperCircle& getHelperCircle() const { return helperCircle; }

public Q_SLOTS:
    void startCircle();
    void secondPoint();
    void thirdPoint();
    void curLocation(int x, int y);
    // Switches between contour and centre mode and shows the mode's hint.
    void changeMode();
    void cancleCurAction();
    void aktivate();
    void deaktivate();
    // The drawing was emptied or replaced: the circle under way ends and nothing picked is kept.
    void drawingReset();

private:
    void setPoint(QPointF point);
    void updatePreview();
    // The arc of the contour mode, joined at its start and end.
    void connectStartEndMode();
    // The arc or full circle of the centre mode.
    void connectCenterMode();
    // Whether the preview is an arc that can be made: a finite radius above 0.
    bool previewIsBuildable() const;
    // Makes a black arc between two nodes with the preview's geometry.
    std::function<std::shared_ptr<StrukturConnection>(StrukturPoint*, StrukturPoint*)> arcLikePreview() const;

    std::shared_ptr<DistanceObject> hoverPick;
    CADCircle::HelperCircle helperCircle;
    std::unique_ptr<RCircle> previewArc;
    std::unique_ptr<RPoint> contourMarker;
    std::unique_ptr<RPoint> centerMarker;
    RLine startRadiusLine;
    RLine endRadiusLine;
    std::unique_ptr<RLineBemassung> dimensionLabel;
    QPointF cursor;
    double zoom = 1.0;
    double spanSum = 0.0;
    QColor arcColor = Qt::black;
    // The next point stored is the centre.
    bool centerMode = false;
};
