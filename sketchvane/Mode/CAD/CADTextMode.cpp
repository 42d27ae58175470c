#include "sketchvane/Mode/CAD/CADTextMode.h"

#include "sketchvane/editor/EditorLog.h"
#include "sketchvane/editor/states/CADDrawTextState.h"

// Drawn on the drawing's level.
CADTextMode::CADTextMode() : CADToolMode(5)
{
}

void CADTextMode::connectToState(QObject* state)
{
    auto* text = qobject_cast<CADDrawTextState*>(state);
    if (!text) {
        qCDebug(lcSketchvaneEditor) << "CADTextMode::connectToState" << "not a text state" << state;
        return;
    }
    connect(text, &CADDrawTextState::startText, this, &CADTextMode::startPath);
    connect(text, &CADDrawTextState::nextPoint, this, &CADTextMode::nextPoint);
    connect(text, &CADDrawTextState::curLocation, this, &CADTextMode::curLocation);
    connect(text, &CADDrawTextState::cancleCurAction, this, &CADTextMode::cancleCurAction);
    connect(text, &QState::entered, this, &CADTextMode::aktivate);
    connect(text, &QState::finished, this, &CADTextMode::deaktivate);
    connect(text, &QState::exited, this, &CADTextMode::deaktivate);
}

void CADTextMode::startPath()
{
    qCDebug(lcSketchvaneEditor) << "CADTextMode::startPath";
}

void CADTextMode::nextPoint()
{
    qCDebug(lcSketchvaneEditor) << "CADTextMode::nextPoint";
}

void CADTextMode::curLocation(int x, int y)
{
    qCDebug(lcSketchvaneEditor) << "CADTextMode::curLocation" << x << y;
}

void CADTextMode::cancleCurAction()
{
    qCDebug(lcSketchvaneEditor) << "CADTextMode::cancleCurAction";
}

void CADTextMode::aktivate()
{
    qCDebug(lcSketchvaneEditor) << "CADTextMode::aktivate";
    appear(tr("<p><strong>Text</strong> &nbsp;  Linie/Kreis auswählen</p>"));
}

void CADTextMode::deaktivate()
{
    qCDebug(lcSketchvaneEditor) << "CADTextMode::deaktivate";
    disappear();
}
