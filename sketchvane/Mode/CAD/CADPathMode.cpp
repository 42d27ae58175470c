#include "sketchvane/Mode/CAD/CADPathMode.h"

#include "sketchvane/editor/EditorLog.h"
#include "sketchvane/editor/states/CADDrawPathState.h"

// Drawn above the drawing.
CADPathMode::CADPathMode() : CADToolMode(6)
{
}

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

void CADPathMode::startPath(int x, int y)
{
    qCDebug(lcSketchvaneEditor) << "CADPathMode::startPath" << x << y;
}

void CADPathMode::addPoint(int x, int y)
{
    qCDebug(lcSketchvaneEditor) << "CADPathMode::addPoint" << x << y;
}

void CADPathMode::curLocation(int x, int y)
{
    qCDebug(lcSketchvaneEditor) << "CADPathMode::curLocation" << x << y;
}

void CADPathMode::lockX()
{
    qCDebug(lcSketchvaneEditor) << "CADPathMode::lockX";
}

void CADPathMode::lockY()
{
    qCDebug(lcSketchvaneEditor) << "CADPathMode::lockY";
}

void CADPathMode::unlockX()
{
    qCDebug(lcSketchvaneEditor) << "CADPathMode::unlockX";
}

void CADPathMode::unlockY()
{
    qCDebug(lcSketchvaneEditor) << "CADPathMode::unlockY";
}

void CADPathMode::cancleCurAction()
{
    qCDebug(lcSketchvaneEditor) << "CADPathMode::cancleCurAction" << "cancleCurAction";
}

void CADPathMode::aktivate()
{
    qCDebug(lcSketchvaneEditor) << "CADPathMode::aktivate" << "aktivate";
    appear(QStringLiteral("<p><strong>CAD:</strong> Pfad</p>"));
}

void CADPathMode::deaktivate()
{
    qCDebug(lcSketchvaneEditor) << "CADPathMode::deaktivate" << "deaktivate";
    disappear();
}
