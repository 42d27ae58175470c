#include "sketchvane/Mode/CAD/CADDeleteMode.h"

#include "sketchvane/editor/EditorLog.h"
#include "sketchvane/editor/states/CADDeleteState.h"

// Drawn above the drawing.
CADDeleteMode::CADDeleteMode() : CADToolMode(6)
{
}

void CADDeleteMode::connectToState(QObject* state)
{
    auto* deleting = qobject_cast<CADDeleteState*>(state);
    if (!deleting) {
        qCDebug(lcSketchvaneEditor) << "CADDeleteMode::connectToState" << "not a delete state" << state;
        return;
    }
    connect(deleting, &CADDeleteState::startDelete, this, &CADDeleteMode::startDelete);
    connect(deleting, &CADDeleteState::deleteOne, this, &CADDeleteMode::deleteOne);
    connect(deleting, &CADDeleteState::startDeleteArea, this, &CADDeleteMode::startDeleteArea);
    connect(deleting, &CADDeleteState::deleteArea, this, &CADDeleteMode::deleteArea);
    connect(deleting, &CADDeleteState::curLocation, this, &CADDeleteMode::curLocation);
    connect(deleting, &CADDeleteState::cancleCurAction, this, &CADDeleteMode::cancleCurAction);
    connect(deleting, &QState::entered, this, &CADDeleteMode::aktivate);
    connect(deleting, &QState::finished, this, &CADDeleteMode::deaktivate);
    connect(deleting, &QState::exited, this, &CADDeleteMode::deaktivate);
}

void CADDeleteMode::startDelete()
{
    qCDebug(lcSketchvaneEditor) << "CADDeleteMode::startDelete";
}

void CADDeleteMode::deleteOne()
{
    qCDebug(lcSketchvaneEditor) << "CADDeleteMode::deleteOne";
}

void CADDeleteMode::startDeleteArea()
{
    qCDebug(lcSketchvaneEditor) << "CADDeleteMode::startDeleteArea";
}

void CADDeleteMode::deleteArea()
{
    qCDebug(lcSketchvaneEditor) << "CADDeleteMode::deleteArea";
}

void CADDeleteMode::curLocation(int x, int y)
{
    qCDebug(lcSketchvaneEditor) << "CADDeleteMode::curLocation" << x << y;
}

void CADDeleteMode::cancleCurAction()
{
    qCDebug(lcSketchvaneEditor) << "CADDeleteMode::cancleCurAction";
}

void CADDeleteMode::aktivate()
{
    qCDebug(lcSketchvaneEditor) << "CADDeleteMode::aktivate";
    appear(QStringLiteral("<p><strong>CAD löschen</strong>  </p>"));
}

void CADDeleteMode::deaktivate()
{
    qCDebug(lcSketchvaneEditor) << "CADDeleteMode::deaktivate";
    disappear();
}
