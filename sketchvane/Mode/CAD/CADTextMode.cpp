/*
 * Lays a dialog's text along a picked line or arc and saves it into the drawing. Cursor moves pick
 * connections, a press attaches the text to the current pick and opens the dialog, and the
 * dialog's save signal writes the text out. Cancelling, leaving the tool or resetting the drawing
 * detaches it again. The text is given the shape as a plain pointer, so the tool holds a shared
 * reference beside it for as long as the two belong together.
 */
#include "sketchvane/Mode/CAD/CADTextMode.h"

#include "sketchvane/base/DistanceObject.h"

#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/EditorLog.h"
#include "sketchvane/editor/Selector.h"
#include "sketchvane/editor/states/CADDrawTextState.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/RCircle.h"
#include "sketchvane/model/RLine.h"

#include <QPainter>

#include <cmath>

// Drawn on the drawing's level.
CADTextMode::CADTextMode() : CADToolMode(5)
{
    const QColor highlight(QStringLiteral("#cd84f1"));
    // The width given here is replaced in render by one that follows the zoom.
    pen = QPen(QBrush(highlight), 40.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    textDialog.setModal(true);
    textDialog.setWindowModality(Qt::ApplicationModal);
    connect(&textDialog, &DialogDrawText::save, this, &CADTextMode::save);
}

CADTextMode::~CADTextMode() = default;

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
    // The press brings no position; it acts on the last hovered connection, and without one the
    // dialog stays closed.
    if (!hoverPick)
        return;
    RText* text = textDialog.getText();
    if (auto* line = dynamic_cast<RLine*>(hoverPick.get()))
        text->setLine(line);
    else if (auto* circle = dynamic_cast<RCircle*>(hoverPick.get()))
        text->setCircle(circle);
    else
        return;
    // The hover pick changes with the next cursor move, so the placed shape needs a reference of
    // its own. An earlier shape is let go only now, after the text points to the new one.
    placedOn = hoverPick;
    // open returns at once instead of waiting for the dialog to close, so the tool can go on
    // drawing the preview.
    textDialog.open();
    ModuleRegistry::instance()->updateView();
}

void CADTextMode::nextPoint()
{
    qCDebug(lcSketchvaneEditor) << "CADTextMode::nextPoint";
}

void CADTextMode::curLocation(int x, int y)
{
    if (!selector)
        return;
    const QPointF p = ModuleRegistry::instance()->mapToScene(x, y);
    hoverPick = selector->pick(p, PickRadius / zoom, Selector::PickConnections);
    if (hoverPick)
        ModuleRegistry::instance()->updateView();
}

void CADTextMode::cancleCurAction()
{
    // The text must let go of the shape first, as placedOn may be its last owner.
    textDialog.getText()->setLine(nullptr);
    placedOn.reset();
    textDialog.hide();
    ModuleRegistry::instance()->updateView();
}

void CADTextMode::aktivate()
{
    qCDebug(lcSketchvaneEditor) << "CADTextMode::aktivate";
    // Emptying or loading the drawing frees the connection the text may lie along.
    if (cadMode) {
        // aktivate runs on every entry into the state; without the unique flag each entry would
        // add another call of drawingReset per reset.
        connect(cadMode, &CADMode::resetSignal, this, &CADTextMode::drawingReset,
                Qt::UniqueConnection);
    }
    appear(tr("<p><strong>Text</strong> &nbsp;  Linie/Kreis auswählen</p>"));
}

void CADTextMode::deaktivate()
{
    qCDebug(lcSketchvaneEditor) << "CADTextMode::deaktivate";
    // Cleared before cancleCurAction, which requests the redraw but does not touch the hover pick.
    hoverPick.reset();
    cancleCurAction();
    disappear();
}

void CADTextMode::drawingReset()
{
    hoverPick.reset();
    cancleCurAction();
}

void CADTextMode::save()
{
    // Nothing is detached here; that is left to cancleCurAction.
    if (cadMode)
        textDialog.getText()->save(cadMode);
}

void CADTextMode::render(QPainter* painter)
{
    // A view with a flipped y axis has a negative scale, which would make the pick radius and the
    // pen width negative.
    zoom = std::abs(painter->transform().m22());
    textDialog.getText()->render(painter);
    if (!hoverPick)
        return;
    QPen highlight = pen;
    highlight.setWidthF(HighlightWidth / zoom);
    painter->setPen(highlight);
    painter->setBrush(highlight.brush());
    if (auto* line = dynamic_cast<RLine*>(hoverPick.get())) {
        painter->drawLine(line->line());
    } else if (auto* circle = dynamic_cast<RCircle*>(hoverPick.get())) {
        painter->setBrush(Qt::NoBrush);
        // Qt takes arc angles in sixteenths of a degree, so 90 degrees are passed as 1440.
        painter->drawArc(circle->rect(), static_cast<int>(circle->getStartAngle() * 16),
                         static_cast<int>(circle->getSpanAngle() * 16));
    }
}
