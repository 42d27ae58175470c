#include "sketchvane/Mode/CAD/CADCircleMode.h"

#include "sketchvane/editor/EditorLog.h"
#include "sketchvane/editor/states/CADDrawCircleState.h"

namespace {

QString contourHint()
{
    return QStringLiteral("<p><strong>Kreis:</strong> Kontur    &nbsp;   Taste Q:Mittelpunkt</p>");
}

} // namespace

// Drawn above the drawing.
CADCircleMode::CADCircleMode() : CADToolMode(6)
{
}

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
    connect(circle, &QState::entered, this, &CADCircleMode::aktivate);
    connect(circle, &QState::finished, this, &CADCircleMode::deaktivate);
    connect(circle, &QState::exited, this, &CADCircleMode::deaktivate);
}

void CADCircleMode::startCircle()
{
    qCDebug(lcSketchvaneEditor) << "CADCircleMode::startCircle";
}

void CADCircleMode::secondPoint()
{
    qCDebug(lcSketchvaneEditor) << "CADCircleMode::secondPoint";
}

void CADCircleMode::thirdPoint()
{
    qCDebug(lcSketchvaneEditor) << "CADCircleMode::thirdPoint";
}

void CADCircleMode::curLocation(int x, int y)
{
    qCDebug(lcSketchvaneEditor) << "CADCircleMode::curLocation" << x << y;
}

void CADCircleMode::changeMode()
{
    qCDebug(lcSketchvaneEditor) << "CADCircleMode::changeMode";
    centerMode = !centerMode;
    showHint(centerMode ? QStringLiteral("<p><strong>Kreis:</strong> Mittelpunkt   &nbsp;   Taste Q:Kontur</p>")
                        : contourHint());
}

void CADCircleMode::cancleCurAction()
{
    qCDebug(lcSketchvaneEditor) << "CADCircleMode::cancleCurAction";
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
