/*
 * Builds black arcs and full circles from three presses and previews them under the cursor.
 * Signals of the tool state drive the slots: each move snaps the shared cursor and remembers what
 * lies under it, and each press stores that cursor and pick in the helper. Every move and press
 * recomputes the preview arc, from which the third press makes the final geometry, so the preview
 * must be current before anything is connected. Whether a centre is stored decides which of the
 * two connect methods acts. Painting supplies the zoom that turns pixel distances into drawing
 * units.
 */
#include "sketchvane/Mode/CAD/CADCircleMode.h"

#include "sketchvane/Mode/CAD/CADEdit.h"
#include "sketchvane/editor/EditorLog.h"
#include "sketchvane/editor/Selector.h"
#include "sketchvane/editor/states/CADDrawCircleState.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/RCircle.h"
#include "sketchvane/model/RLineBemassung.h"
#include "sketchvane/model/RPoint.h"
#include "sketchvane/model/StrukturCircle.h"
#include "sketchvane/model/StrukturGraph.h"
#include "sketchvane/model/StrukturPoint.h"

#include <QLineF>
#include <QPainter>
#include <QtMath>
#include <cfloat>
#include <cmath>

namespace {

// Pick radius and the distance to the start that closes a centre-mode circle, in screen pixels.
const double CirclePickPixels = 8.0;
// Divided by the zoom before use, so the reach looks the same on screen at any scale: at zoom 4
// the 8 pixels are 2 drawing units.
const double CircleClosePixels = 8.0;
// How far from the circle an existing node may lie to take the end of a centre-mode arc.
const double OnCircleTolerance = 0.01;

QString contourHint()
{
    return QStringLiteral("<p><strong>Kreis:</strong> Kontur    &nbsp;   Taste Q:Mittelpunkt</p>");
}

} // namespace

namespace CADCircle {

namespace {

// Common part of the three setters. The caller passes its own flag and point by reference, so one
// function fills whichever pair belongs to the role.
bool storePoint(QPointF point, std::shared_ptr<DistanceObject> element, int role, bool& set, QPointF& stored,
                std::vector<HelperCircle::PickedElement>& picks)
{
    // Refusing a second store keeps at most one pick per role, and so at most three in the list.
    if (set)
        return false;
    // Picks stand in the order of the presses, which elementOf relies on. A press on nothing still
    // adds an entry with a null element, so the positions stay in step with the points.
    picks.push_back({std::move(element), role});
    stored = point;
    set = true;
    return true;
}

} // namespace

bool HelperCircle::setCenter(QPointF point, std::shared_ptr<DistanceObject> element)
{
    qCDebug(lcSketchvaneEditor) << "CADCircle::HelperCircle::setCenter";
    return storePoint(point, std::move(element), Center, centerSet, center, picks);
}

bool HelperCircle::setStart(QPointF point, std::shared_ptr<DistanceObject> element)
{
    qCDebug(lcSketchvaneEditor) << "CADCircle::HelperCircle::setStart";
    return storePoint(point, std::move(element), Start, startSet, start, picks);
}

bool HelperCircle::setEnd(QPointF point, std::shared_ptr<DistanceObject> element)
{
    qCDebug(lcSketchvaneEditor) << "CADCircle::HelperCircle::setEnd" << element.get();
    return storePoint(point, std::move(element), End, endSet, end, picks);
}

void HelperCircle::clear()
{
    // The coordinates keep their old values; only the flags tell whether a point counts.
    centerSet = startSet = endSet = false;
    picks.clear();
}

// Null means either that the role is not among the first points or that nothing was picked there.
// With picks in the order centre, start, end, asking for the end within 2 gives null and within 3
// gives its element.
std::shared_ptr<DistanceObject> HelperCircle::elementOf(int role, std::size_t within) const
{
    for (std::size_t i = 0; i < picks.size() && i < within; ++i)
        if (picks[i].role == role)
            return picks[i].element;
    return nullptr;
}

} // namespace CADCircle

// Drawn above the drawing.
CADCircleMode::CADCircleMode()
    : CADToolMode(6),
      previewArc(std::make_unique<RCircle>(QColor(Qt::blue))),
      contourMarker(std::make_unique<RPoint>(0.0, 0.0, 5.0, QColor(QStringLiteral("#cd84f1")))),
      centerMarker(std::make_unique<RPoint>(0.0, 0.0, 5.0, QColor(Qt::blue))),
      dimensionLabel(std::make_unique<RLineBemassung>(&endRadiusLine, 10.0f, 20.0f, Qt::black))
{
    startRadiusLine.pen.setStyle(Qt::DashDotLine);
    endRadiusLine.pen.setStyle(Qt::DashDotLine);
}

// Defined here because the unique_ptr members need the complete types to delete them, and the
// header only declares those types.
CADCircleMode::~CADCircleMode() = default;

void CADCircleMode::connectToState(QObject* state)
{
    auto* circle = qobject_cast<CADDrawCircleState*>(state);
    if (!circle) {
        qCDebug(lcSketchvaneEditor) << "CADCircleMode::connectToState" << "not a circle state" << state;
        return;
    }
    connect(circle, &CADDrawCircleState::curLocation, this, &CADCircleMode::curLocation);
    connect(circle, &CADDrawCircleState::startCircle, this, &CADCircleMode::startCircle);
    connect(circle, &CADDrawCircleState::secondPoint, this, &CADCircleMode::secondPoint);
    connect(circle, &CADDrawCircleState::thirdPoint, this, &CADCircleMode::thirdPoint);
    connect(circle, &CADDrawCircleState::changeMode, this, &CADCircleMode::changeMode);
    connect(circle, &CADDrawCircleState::cancleCurAction, this, &CADCircleMode::cancleCurAction);
    // A state that finishes and is then left runs deaktivate twice, so that slot has to bear being
    // repeated.
    connect(circle, &QState::entered, this, &CADCircleMode::aktivate);
    connect(circle, &QState::finished, this, &CADCircleMode::deaktivate);
    connect(circle, &QState::exited, this, &CADCircleMode::deaktivate);
}

// The signal carries no position: the point stored is the cursor as the last move left it,
// snapping included.
void CADCircleMode::startCircle()
{
    qCDebug(lcSketchvaneEditor) << "CADCircleMode::startCircle" << cursor;
    setPoint(cursor);
    ModuleRegistry::instance()->updateView();
}

void CADCircleMode::secondPoint()
{
    qCDebug(lcSketchvaneEditor) << "CADCircleMode::secondPoint" << cursor;
    setPoint(cursor);
    ModuleRegistry::instance()->updateView();
}

// setPoint comes first because it refreshes the preview both connect methods read. Both are
// called, but one demands a stored centre and the other its absence, so at most one of them
// builds. The points stay stored until cancleCurAction clears them.
void CADCircleMode::thirdPoint()
{
    qCDebug(lcSketchvaneEditor) << "CADCircleMode::thirdPoint";
    setPoint(cursor);
    connectStartEndMode();
    connectCenterMode();
    ModuleRegistry::instance()->updateView();
}

void CADCircleMode::curLocation(int x, int y)
{
    cursor = ModuleRegistry::instance()->mapToScene(x, y);
    if (selector) {
        // The reach is given in drawing units. The result is kept even when null, so a press away
        // from everything does not store the element of an earlier move.
        hoverPick = selector->pick(cursor, CirclePickPixels / zoom,
                                   Selector::PickGrid | Selector::PickNodes | Selector::PickConnections);
        if (hoverPick)
            cursor = hoverPick->snapPoint;
    }
    contourMarker->setPosition(cursor);
    centerMarker->setPosition(cursor);
    // Has to follow the snap, so that the preview ends at the point a press would store.
    updatePreview();
    ModuleRegistry::instance()->updateView();
}

void CADCircleMode::changeMode()
{
    qCDebug(lcSketchvaneEditor) << "CADCircleMode::changeMode";
    // Centre mode can be entered with nothing stored or with only the start stored; in the second
    // case the centre becomes the second point. The two checks below undo the switch where a
    // centre no longer fits.
    centerMode = !centerMode;
    if (helperCircle.centerSet)
        centerMode = false;
    // With start and end known, the next press gives the point the arc runs through.
    if (helperCircle.startSet && helperCircle.endSet)
        centerMode = false;
    showHint(centerMode ? QStringLiteral("<p><strong>Kreis:</strong> Mittelpunkt   &nbsp;   Taste Q:Kontur</p>")
                        : contourHint());
}

void CADCircleMode::cancleCurAction()
{
    qCDebug(lcSketchvaneEditor) << "CADCircleMode::cancleCurAction";
    helperCircle.clear();
    // The next circle must measure its sweep from 0; a leftover span would pull its first reading
    // towards the old direction. The mode is left alone, so cancelling before a centre is stored
    // keeps centre mode on.
    spanSum = 0.0;
    arcColor = Qt::black;
    hoverPick = nullptr;
    ModuleRegistry::instance()->updateView();
}

void CADCircleMode::aktivate()
{
    qCDebug(lcSketchvaneEditor) << "CADCircleMode::aktivate";
    appear(centerMode ? QStringLiteral("<span><strong>Kreis:</strong> Mittelpunkt   &nbsp;   Taste Q:Kontur</span>")
                      : contourHint());
}

void CADCircleMode::deaktivate()
{
    qCDebug(lcSketchvaneEditor) << "CADCircleMode::deaktivate";
    disappear();
}

void CADCircleMode::drawingReset()
{
    qCDebug(lcSketchvaneEditor) << "CADCircleMode::drawingReset";
    cancleCurAction();
}

// In contour mode the third press stores nothing: both flags are set, and the point counts only as
// the cursor that updatePreview runs the arc through.
void CADCircleMode::setPoint(QPointF point)
{
    if (centerMode)
        helperCircle.setCenter(point, hoverPick);
    else if (!helperCircle.startSet)
        helperCircle.setStart(point, hoverPick);
    else if (!helperCircle.endSet)
        helperCircle.setEnd(point, hoverPick);
    updatePreview();
}

void CADCircleMode::updatePreview()
{
    if (helperCircle.count() >= 2) {
        if (helperCircle.centerSet) {
            const QPointF c = helperCircle.center;
            const QPointF s = helperCircle.start;
            // Both angles lie between 0 and 360, so the difference has two readings, one for each
            // direction. Start at 350 and cursor at 10 give delta -340, hence 20 counter-clockwise
            // or -340 clockwise; with a span so far of 15, the 20 is nearer and is taken.
            const double delta = QLineF(c, cursor).angle() - QLineF(c, s).angle();
            const double counterClockwise = delta < 0.0 ? delta + 360.0 : delta;
            const double clockwise = delta > 0.0 ? delta - 360.0 : delta;
            double span;
            // Near the start the span restarts at 0, so the user can leave it in either direction:
            // a delta of 350 is then read as -10. Just after the start is stored the cursor lies
            // on it, so the preview opens as a full circle.
            if (QLineF(cursor, s).length() < CircleClosePixels / zoom) {
                arcColor = Qt::green;
                spanSum = 0.0;
                span = 360.0;
            } else {
                arcColor = Qt::black;
                // The reading nearer to the span so far, so that the span follows the sweep.
                spanSum = std::abs(counterClockwise - spanSum) < std::abs(clockwise - spanSum) ? counterClockwise
                                                                                               : clockwise;
                span = spanSum;
            }
            previewArc->set(c, s, span);
            previewArc->pen.setColor(arcColor);
        } else {
            previewArc->setFromPoints(helperCircle.start, helperCircle.end, cursor);
            previewArc->pen.setColor(Qt::black);
        }
    }
    // A centre-mode circle lasts one circle: the next point stored is the start, then the end.
    if (helperCircle.centerSet)
        centerMode = false;
}

// Guards both building and drawing. The finite test catches NaN and infinity; a radius of exactly
// DBL_MAX is finite but is refused as well.
bool CADCircleMode::previewIsBuildable() const
{
    const double radius = previewArc->radius();
    const QPointF centre = previewArc->center();
    return std::isfinite(radius) && radius > 0.0 && radius < DBL_MAX && std::isfinite(centre.x())
           && std::isfinite(centre.y());
}

std::function<std::shared_ptr<StrukturConnection>(StrukturPoint*, StrukturPoint*)> CADCircleMode::arcLikePreview() const
{
    const RCircle* arc = previewArc.get();
    // Holds a plain pointer and copies the geometry only when called, so it must be used while
    // this mode lives and before the preview changes. Both callers hand it straight to join.
    return [arc](StrukturPoint* a, StrukturPoint* b) {
        auto made = std::make_shared<StrukturCircle>(a, b, Qt::black);
        made->copyGeometry(*arc);
        return made;
    };
}

void CADCircleMode::connectStartEndMode()
{
    qCDebug(lcSketchvaneEditor) << "CADCircleMode::connectStartEndMode" << "pre test";
    if (!cadMode || !helperCircle.startSet || !helperCircle.endSet || helperCircle.centerSet
        || helperCircle.elementOf(CADCircle::HelperCircle::Center, 2))
        return;
    if (!previewIsBuildable()) {
        qCDebug(lcSketchvaneEditor) << "CADCircleMode::connectStartEndMode" << "no circle through the points";
        return;
    }
    CADEdit edit(cadMode);
    Struktur* start = edit.element(helperCircle.elementOf(CADCircle::HelperCircle::Start, 2));
    Struktur* end = edit.element(helperCircle.elementOf(CADCircle::HelperCircle::End, 2));
    qCDebug(lcSketchvaneEditor) << "CADCircleMode::connectStartEndMode" << "start:" << start << " end:" << end;
    const RCircle& arc = *previewArc;
    // The end points come from the arc and not from the stored presses, so the joined ends match
    // the geometry copied into the connection.
    edit.join(start, arc.startPoint(), end, arc.endPoint(), arcLikePreview());
}

void CADCircleMode::connectCenterMode()
{
    qCDebug(lcSketchvaneEditor) << "CADCircleMode::connectCenterMode" << "pre test";
    if (!cadMode || !helperCircle.startSet || !helperCircle.centerSet || !helperCircle.endSet)
        return;
    // The radius is 0 when the start was pressed exactly on the centre.
    if (!previewIsBuildable()) {
        qCDebug(lcSketchvaneEditor) << "CADCircleMode::connectCenterMode" << "radius 0, no arc";
        return;
    }
    const QPointF c = previewArc->center();
    const double r = previewArc->radius();
    // A close onto the start, exact or within reach (shown green), gives a full circle of two half
    // arcs in a graph of its own: a closed loop for the CAM side.
    if (helperCircle.end == helperCircle.start || arcColor == QColor(Qt::green)) {
        auto graph = std::make_unique<StrukturGraph>();
        // The halves meet left and right of the centre, wherever the start was pressed: centre
        // (10, 5) with radius 4 gives nodes at (6, 5) and (14, 5). Each half spans 180 from its
        // own first node, so the second begins where the first ends. This path returns before any
        // edit, so the picks are not joined.
        auto a = CADEdit::newPoint(c + QPointF(-r, 0.0));
        auto b = CADEdit::newPoint(c + QPointF(r, 0.0));
        auto first = std::make_shared<StrukturCircle>(a.get(), b.get(), Qt::black);
        first->set(c, a->position(), 180.0);
        auto second = std::make_shared<StrukturCircle>(b.get(), a.get(), Qt::black);
        second->set(c, b->position(), 180.0);
        graph->addNode(a);
        graph->addNode(b);
        graph->addConnection(first);
        graph->addConnection(second);
        cadMode->addGraph(graph.release());
        return;
    }
    CADEdit edit(cadMode);
    // The limit is 3 here because the centre takes one of the first two places in the list.
    Struktur* start = edit.element(helperCircle.elementOf(CADCircle::HelperCircle::Start, 3));
    Struktur* end = edit.element(helperCircle.elementOf(CADCircle::HelperCircle::End, 3));
    qCDebug(lcSketchvaneEditor) << "CADCircleMode::connectCenterMode" << start << end << "only first";
    const RCircle& arc = *previewArc;
    // The end joins only a node on the circle, and only when the start joins too.
    Struktur* joinedEnd = nullptr;
    // The kind and subtype tests must come before the cast below, which checks nothing itself.
    if (start && end && end->kind == Struktur::KindNode && end->subtype == Struktur::SubtypePoint) {
        const double d = QLineF(c, StrukturPoint::of(static_cast<StrukturNode*>(end))->position()).length();
        const double radius = QLineF(c, arc.startPoint()).length();
        qCDebug(lcSketchvaneEditor) << "CADCircleMode::connectCenterMode" << "Center circle Point <-> Point  dis2 " << d
                                    << " dis1 " << radius;
        // The arc ends on the circle, so a node off it would not meet the arc. With radius 20, a
        // node 20.005 from the centre joins and one at 20.02 does not.
        if (std::abs(radius - d) <= OnCircleTolerance)
            joinedEnd = end;
    }
    edit.join(start, arc.startPoint(), joinedEnd, arc.endPoint(), arcLikePreview());
}

void CADCircleMode::render(QPainter* painter)
{
    // Taken from the painter at each paint and used by later moves for the pick and closing reach;
    // before the first paint it is 1.
    zoom = painter->transform().m22();
    if (helperCircle.count() >= 2) {
        // No circle fits collinear contour points: nothing to preview but the marker.
        if (previewIsBuildable()) {
            previewArc->render(painter);
            const QPointF c = previewArc->center();
            startRadiusLine.setLine(c.x(), c.y(), previewArc->startPoint().x(), previewArc->startPoint().y());
            // The label was built on this line, so its ends are set before the label is drawn.
            endRadiusLine.setLine(c.x(), c.y(), previewArc->endPoint().x(), previewArc->endPoint().y());
            startRadiusLine.render(painter);
            endRadiusLine.render(painter);
            dimensionLabel->render(painter);
        }
    } else if (helperCircle.centerSet || helperCircle.startSet) {
        // With a single point stored there is no arc yet. The end radius line is reused to run
        // from that point to the cursor, so the label goes with it.
        const QPointF from = helperCircle.centerSet ? helperCircle.center : helperCircle.start;
        endRadiusLine.setLine(from.x(), from.y(), cursor.x(), cursor.y());
        endRadiusLine.render(painter);
        dimensionLabel->render(painter);
    }
    if (centerMode)
        centerMarker->render(painter);
    else
        contourMarker->render(painter);
}
