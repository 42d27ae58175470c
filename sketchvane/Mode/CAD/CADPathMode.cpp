/*
 * Draws polylines segment by segment from the gestures of a path tool state. The preview line
 * carries the path between gestures: its first point is the fixed start, its second follows the
 * cursor through locks and snapping. A further press turns that line into drawing geometry through
 * CADEdit and begins the next segment where it ended. The start element and the hovered pick name
 * what the two ends would join, while the preview line supplies the coordinates.
 */
#include "sketchvane/Mode/CAD/CADPathMode.h"

#include "sketchvane/Mode/CAD/CADEdit.h"
#include "sketchvane/editor/EditorLog.h"
#include "sketchvane/editor/Selector.h"
#include "sketchvane/editor/states/CADDrawPathState.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/RLineBemassung.h"
#include "sketchvane/model/StrukturLine.h"
#include "sketchvane/model/StrukturPoint.h"

#include <QPainter>

namespace {

// Pick radius and snap disc radius, in screen pixels.
const double PathPickPixels = 8.0;
const double PathSnapDiscPixels = 6.0;

} // namespace

// Drawn above the drawing.
CADPathMode::CADPathMode()
    : CADToolMode(6), dimensionLabel(std::make_unique<RLineBemassung>(&previewLine, 10.0f, 20.0f, Qt::black))
{
}

// Defined here, where RLineBemassung is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
CADPathMode::~CADPathMode() = default;

void CADPathMode::connectToState(QObject* state)
{
    auto* path = qobject_cast<CADDrawPathState*>(state);
    if (!path) {
        qCDebug(lcSketchvaneEditor) << "CADPathMode::connectToState" << "not a path state" << state;
        return;
    }
    connect(path, &CADDrawPathState::startPath, this, &CADPathMode::startPath);
    connect(path, &CADDrawPathState::addPoint, this, &CADPathMode::addPoint);
    connect(path, &CADDrawPathState::curLocation, this, &CADPathMode::curLocation);
    connect(path, &CADDrawPathState::lockX, this, &CADPathMode::lockX);
    connect(path, &CADDrawPathState::lockY, this, &CADPathMode::lockY);
    connect(path, &CADDrawPathState::unlockX, this, &CADPathMode::unlockX);
    connect(path, &CADDrawPathState::unlockY, this, &CADPathMode::unlockY);
    connect(path, &CADDrawPathState::cancleCurAction, this, &CADPathMode::cancleCurAction);
    connect(path, &QState::entered, this, &CADPathMode::aktivate);
    connect(path, &QState::finished, this, &CADPathMode::deaktivate);
    connect(path, &QState::exited, this, &CADPathMode::deaktivate);
}

std::shared_ptr<DistanceObject> CADPathMode::pickAt(QPointF p) const
{
    // Grid dots count as well, so a free end can snap to the grid. The selector is used unchecked,
    // so callers test it first. At zoom 4 the radius is 2 scene units.
    return selector->pick(p, PathPickPixels / zoom, Selector::PickGrid | Selector::PickNodes | Selector::PickConnections);
}

void CADPathMode::startPath(int x, int y)
{
    qCDebug(lcSketchvaneEditor) << "CADPathMode::startPath" << x << y;
    beginAt(ModuleRegistry::instance()->mapToScene(x, y));
}

void CADPathMode::beginAt(QPointF p)
{
    if (selector) {
        hoverPick = pickAt(p);
        // This may be a grid dot. CADEdit::element gives null for one, so the segment then starts
        // with a new node at the dot's position.
        startElement = hoverPick;
        const QPointF start = hoverPick ? hoverPick->snapPoint : p;
        // Only the start moves; the end keeps its old place until the next updateEndPoint.
        previewLine.setLine(start.x(), start.y(), previewLine.x2(), previewLine.y2());
    }
    idle = false;
}

void CADPathMode::addPoint(int, int)
{
    qCDebug(lcSketchvaneEditor) << "CADPathMode::addPoint" << "addPoint";
    // The path was ended under the state's feet (the drawing was replaced): this press starts
    // a new one instead of joining a point of the old drawing.
    if (idle) {
        // The press coordinates are ignored, so the point comes from the last curLocation.
        beginAt(cursor);
        return;
    }
    // The end and its pick are computed afresh before the segment is made, because
    // createConnection reads both.
    updateEndPoint(cursor);
    createConnection();
    // The old end becomes the new start and the preview shrinks to a point: (0,0)-(30,0) turns
    // into (30,0)-(30,0). A second press on the same spot is then a zero-length segment, which
    // join refuses.
    previewLine.setLine(previewLine.x2(), previewLine.y2(), previewLine.x2(), previewLine.y2());
}

void CADPathMode::curLocation(int x, int y)
{
    cursor = ModuleRegistry::instance()->mapToScene(x, y);
    updateEndPoint(cursor);
    ModuleRegistry::instance()->updateView();
}

void CADPathMode::lockX()
{
    xLocked = true;
    // The end is recomputed from the stored cursor, so the preview takes up the lock without
    // waiting for a mouse move.
    updateEndPoint(cursor);
    ModuleRegistry::instance()->updateView();
}

void CADPathMode::lockY()
{
    yLocked = true;
    updateEndPoint(cursor);
    ModuleRegistry::instance()->updateView();
}

void CADPathMode::unlockX()
{
    xLocked = false;
    updateEndPoint(cursor);
    ModuleRegistry::instance()->updateView();
}

void CADPathMode::unlockY()
{
    yLocked = false;
    updateEndPoint(cursor);
    ModuleRegistry::instance()->updateView();
}

void CADPathMode::cancleCurAction()
{
    qCDebug(lcSketchvaneEditor) << "CADPathMode::cancleCurAction" << "cancleCurAction";
    hoverPick = nullptr;
    startElement = nullptr;
    // The preview line keeps its old points and is merely hidden while idle; beginAt sets a new
    // start.
    idle = true;
    ModuleRegistry::instance()->updateView();
}

void CADPathMode::aktivate()
{
    qCDebug(lcSketchvaneEditor) << "CADPathMode::aktivate" << "aktivate";
    appear(QStringLiteral("<p><strong>CAD:</strong> Pfad</p>"));
}

void CADPathMode::deaktivate()
{
    qCDebug(lcSketchvaneEditor) << "CADPathMode::deaktivate" << "deaktivate";
    // Both picks share ownership of drawing elements, so they are released when the tool is left.
    hoverPick = nullptr;
    startElement = nullptr;
    disappear();
}

void CADPathMode::drawingReset()
{
    qCDebug(lcSketchvaneEditor) << "CADPathMode::drawingReset";
    // Cancelling is enough here: it drops both picks and goes idle, so the next addPoint begins a
    // new path.
    cancleCurAction();
}

void CADPathMode::updateEndPoint(QPointF c)
{
    const QPointF s(previewLine.x1(), previewLine.y1());
    QPointF end = c;
    // From start (10,20) with the cursor at (50,80), the X lock gives (10,80) and the Y lock
    // (50,20). With both set, the X lock decides.
    if (xLocked)
        end = QPointF(s.x(), c.y());
    else if (yLocked)
        end = QPointF(c.x(), s.y());
    if (selector) {
        // Picked at the raw cursor, so a snap wins over the locks.
        hoverPick = pickAt(c);
        if (hoverPick)
            end = hoverPick->snapPoint;
    }
    previewLine.setLine(s.x(), s.y(), end.x(), end.y());
}

void CADPathMode::createConnection()
{
    if (!cadMode)
        return;
    CADEdit edit(cadMode);
    const QPointF p1(previewLine.x1(), previewLine.y1());
    const QPointF p2(previewLine.x2(), previewLine.y2());
    // Both picks are checked again just before the join. An element that has left the drawing
    // since it was picked counts as a free end, and a new node is placed at its coordinates. The
    // returned pick is the end node, so the next segment joins that node instead of adding a
    // second one on top of it.
    std::shared_ptr<DistanceObject> end =
        edit.join(edit.element(startElement), p1, edit.element(hoverPick), p2, [](StrukturPoint* a, StrukturPoint* b) {
            return std::make_shared<StrukturLine>(a, b, Qt::black);
        });
    qCDebug(lcSketchvaneEditor) << "CADPathMode::createConnection" << (end ? "made" : "refused");
    // A refused segment leaves the path joined to its old start element.
    if (end)
        startElement = end;
    ModuleRegistry::instance()->updateView();
}

void CADPathMode::render(QPainter* painter)
{
    zoom = painter->transform().m22();
    if (!idle) {
        previewLine.render(painter);
        dimensionLabel->render(painter);
    }
    // Drawn while idle too, so the user sees where a first press would start the path.
    if (hoverPick) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(QStringLiteral("#cd84f1")));
        painter->drawEllipse(hoverPick->snapPoint, PathSnapDiscPixels / zoom, PathSnapDiscPixels / zoom);
    }
}
