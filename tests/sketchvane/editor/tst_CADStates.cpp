// The CAD half of the UI state machine in the central widget, driven by real input to the view:
// zoom and pan, the CAD main pie and the drawing pie, and the four tool states with their
// signals, reaching the tools (their hints, visibility and debug lines).
#include "EditorFixture.h"
#include "LogCapture.h"
#include "sketchvane/editor/states/CADDeleteState.h"
#include "sketchvane/editor/states/CADDrawCircleState.h"
#include "sketchvane/editor/states/CADDrawPathState.h"
#include "sketchvane/editor/states/CADDrawTextState.h"
#include "sketchvane/editor/states/PieState.h"
#include "sketchvane/editor/states/TranslateState.h"
#include "sketchvane/editor/states/ViewRegion.h"

#include <QtTest>
#include "tests/support/TestMain.h"

using EditorFixture::CentreHint;
using EditorFixture::ContourHint;
using EditorFixture::Editor;
using EditorFixture::SignalLog;

namespace {

// The angles of the middles of the pies' items: three items in the main pie, four in the
// drawing pie (item i covers [(i + 1) x step, (i + 2) x step)).
const double MainCam = 180;
// Three items give a step of 120. Item 0 covers 120 to 240 with its middle at 180, and item 1
// covers 240 to 360 with its middle at 300. Item 2 covers 360 to 480, which wraps round to 0 to
// 120 with its middle at 60. If the main pie gains an item, all three angles have to be worked out
// again.
const double MainUtilities = 300;
const double MainDrawing = 60;
// Four items give a step of 90, so the middles are 135, 225 and 315. The fourth item covers 360 to
// 450, which wraps to 0 to 90 and puts its middle at 45.
const double DrawDelete = 135;
const double DrawText = 225;
const double DrawCircle = 315;
const double DrawPath = 45;

// The hints are compared as whole rich-text strings, so markup and spacing count too: the delete
// hint has two spaces before its closing tag.
const QString PathHint = QStringLiteral("<p><strong>CAD:</strong> Pfad</p>");
const QString DeleteHint = QStringLiteral("<p><strong>CAD löschen</strong>  </p>");
const QString TextHint = QStringLiteral("<p><strong>Text</strong> &nbsp;  Linie/Kreis auswählen</p>");

// Starts a tool as its button does.
void startTool(Editor& editor, int toolId)
{
    // The three events are one route that works from CAD, CAM or another active tool: to CAD, into
    // drawing, then into the tool. The order matters because the tool states belong to the drawing
    // state.
    editor.send({UserEventId::GoToCad, UserEventId::Drawing, toolId});
    editor.settle();
}

// The view's translation now and after each of the next `ticks` pan ticks (recorded after the
// state's own handler of the tick), however long a slow machine takes for them.
QVector<QPointF> translationsOverTicks(Editor& editor, TranslateState* translate, int ticks)
{
    // The starting position is entry 0, so n ticks need n + 1 entries.
    QVector<QPointF> translations{editor.camera()->getTranslation()};
    // The context ties the connection to this call. It is declared after the list, so it is
    // destroyed first, and the lambda cannot write to a list that is already gone when the timer
    // keeps ticking after the return.
    QObject context;
    QObject::connect(translate->getTimer(), &QTimer::timeout, &context,
                     [&] { translations << editor.camera()->getTranslation(); });
    // For 5 ticks the wait ends at six entries. A timeout only warns here; the list is then too
    // short, and the caller's comparison fails on its length.
    if (!QTest::qWaitFor([&] { return translations.size() > ticks; }))
        qWarning("only %d pan ticks arrived", int(translations.size()) - 1);
    // Cuts off ticks beyond the requested number; a list that came out short is returned as it is.
    return translations.mid(0, ticks + 1);
}

// Each tick's move: the difference of successive translations.
QVector<QPointF> stepsOf(const QVector<QPointF>& translations)
{
    // Translations (0, 0), (-3, 0), (-6, 0) give the steps (-3, 0), (-3, 0). A list with one entry
    // or none gives no steps.
    QVector<QPointF> steps;
    for (int i = 1; i < translations.size(); ++i)
        steps << translations.at(i) - translations.at(i - 1);
    return steps;
}

} // namespace

// Each test builds an Editor of its own, so no state machine or view is carried from one test to
// the next.
class TestCADStates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() before each test function and also before each row of a data-driven
    // one.
    void init() { EditorFixture::freshStart(); }
    void startsInNormalStateWithEverythingIdle();
    void wheelZoomsAboutCursor();
    void heldArrowKeysPan_data();
    void heldArrowKeysPan();
    void pieOpeningStopsPanning();
    void changingToCamStopsPanning();
    void drawingPieOpensWithWAndStartsTool();
    void mainPieItems_data();
    void mainPieItems();
    void pieItemHandledAfterPieClosed();
    void pieClosedInCentreCancels();
    void deleteClickAndHold();
    void circleThreePressesThenReady();
    void circleModeToggles();
    void textThirdPressDoesNothing();
    void pathGestureReachesTool();
    void rightPressesStepBack();
    void pathButtonFromCam();
    void otherEventTypesRefused();
};

void TestCADStates::startsInNormalStateWithEverythingIdle()
{
    Editor editor;
    // There is no settle() before this check: the machine has to be running by the time the
    // Editor's constructor returns.
    QVERIFY(editor.machine()->isRunning());
    QVERIFY(editor.isActive(editor.cadState()));
    // The tools' idle state and the view region's idle state are active at the same time. The
    // normal state runs the two side by side, which lets the view zoom or pan without a tool
    // change.
    QVERIFY(editor.isActive(editor.normalState()->getToolsIdle()));
    QVERIFY(editor.isActive(editor.normalState()->getViewRegion()->getIdle()));
    QVERIFY(!editor.isActive(editor.drawState()));
    QVERIFY(!editor.isActive(editor.camState()));
    // The registry bound the CAD pies: both in the scene, hidden.
    CADMode* cad = editor.cad();
    QVERIFY(editor.scene()->contains(cad->getMainPie()));
    QVERIFY(editor.scene()->contains(cad->getDrawPie()));
    QVERIFY(!cad->getMainPie()->visible && !cad->getDrawPie()->visible);
    // A null QString compares equal to an empty one, so this checks that no hint is shown.
    QCOMPARE(editor.info(), QString());
}

void TestCADStates::wheelZoomsAboutCursor()
{
    Editor editor;
    // 120 is the angle delta of one notch on an ordinary mouse wheel.
    editor.wheel(QPoint(200, 100), 120);
    editor.settle();
    // The expected value goes through float on purpose. 1.3f widened to double differs from 1.3 by
    // about 5e-8, which is more than QCOMPARE's tolerance for doubles, so a plain 1.3 would fail.
    QCOMPARE(editor.camera()->getZoom(), double(1.3f));
    // The drawing point under the cursor stays there.
    QCOMPARE(editor.camera()->mapToWorld(200, 100), QPointF(200, 100));
    editor.wheel(QPoint(200, 100), -120);
    // A delta of 0 must count as neither direction. Taken as a step, it would leave the zoom at
    // 1.3 or at about 0.77 instead of 1.0.
    editor.wheel(QPoint(200, 100), 0);
    editor.settle();
    QCOMPARE(editor.camera()->getZoom(), 1.0);
    // Wheel steps leave the view region in idle; only held arrow keys are expected to bring it
    // into its translate state.
    QVERIFY(editor.isActive(editor.normalState()->getViewRegion()->getIdle()));
}

void TestCADStates::heldArrowKeysPan_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QPoint>("perTick");
    // The sign belongs to the camera's translation: Left lowers x and Down raises y, by 3 per
    // tick.
    QTest::newRow("left") << QList<int>{Qt::Key_Left} << QPoint(-3, 0);
    QTest::newRow("down") << QList<int>{Qt::Key_Down} << QPoint(0, 3);
    // The axes are added without normalising, so a diagonal step is 3 on each axis, about 4.24 in
    // length, and not 3 in total.
    QTest::newRow("left and up: diagonal") << QList<int>{Qt::Key_Left, Qt::Key_Up} << QPoint(-3, -3);
    QTest::newRow("right and down: diagonal") << QList<int>{Qt::Key_Right, Qt::Key_Down} << QPoint(3, 3);
    // Opposite keys cancel out, but the translate state stays active and its timer goes on
    // ticking. The test still waits for five ticks and expects five zero steps.
    QTest::newRow("left and right: still") << QList<int>{Qt::Key_Left, Qt::Key_Right} << QPoint(0, 0);
}

void TestCADStates::heldArrowKeysPan()
{
    QFETCH(QList<int>, keys);
    QFETCH(QPoint, perTick);
    Editor editor;
    TranslateState* translate = editor.normalState()->getViewRegion()->getTranslateState();
    // The keys are pressed without a release between them, so all of them are held together when
    // the first step is measured.
    for (int key : keys)
        editor.keyPress(Qt::Key(key));
    editor.settle();
    QVERIFY(editor.isActive(translate));
    // The interval is in milliseconds, so the view moves at most about 62 times a second.
    QCOMPARE(translate->getTimer()->interval(), 16);
    // Every tick moves the view by the same step.
    const QVector<QPointF> translations = translationsOverTicks(editor, translate, 5);
    // The expected list holds five copies of the step. The comparison therefore catches a missing
    // tick as well as a wrong move, and an uneven first step would show up too.
    QCOMPARE(stepsOf(translations), QVector<QPointF>(5, QPointF(perTick)));
    // No events are processed between the end of the wait and this read, so the camera must stand
    // where the last tick put it. The value is also the reference for the check after the keys are
    // released.
    const QPointF moved = editor.camera()->getTranslation();
    QCOMPARE(moved, translations.last());

    for (int key : keys)
        editor.keyRelease(Qt::Key(key));
    editor.settle();
    // The timer has to be stopped as well as the state left; a timer still running could move the
    // view after the release.
    QVERIFY(!translate->getTimer()->isActive());
    QVERIFY(editor.isActive(editor.normalState()->getViewRegion()->getIdle()));
    // The release itself must not add a last step or snap the view back.
    QCOMPARE(editor.camera()->getTranslation(), moved);
}

void TestCADStates::pieOpeningStopsPanning()
{
    Editor editor;
    TranslateState* translate = editor.normalState()->getViewRegion()->getTranslateState();
    editor.keyPress(Qt::Key_Left);
    editor.settle();
    // The spy starts counting here. Waiting for two ticks makes sure that the view is really
    // panning when the pie opens, otherwise the test could pass without anything to stop.
    QSignalSpy ticks(translate->getTimer(), &QTimer::timeout);
    QTRY_VERIFY(ticks.count() >= 2);
    // A left press opens the main pie while Left is held: the panning stops at once.
    editor.press(QPoint(400, 300));
    editor.settle();
    QVERIFY(editor.isActive(editor.normalState()->getPieState()));
    QVERIFY(!translate->getTimer()->isActive());
    // Read while Left is still held, so that a tick slipping through while the pie is open would
    // show in the comparison below.
    const QPointF stopped = editor.camera()->getTranslation();
    // Left released while the pie is open: the release goes nowhere.
    editor.keyRelease(Qt::Key_Left);
    // The release is at the place of the press, so the pie closes without a choice and the normal
    // state goes on with its view region idle.
    editor.release(QPoint(400, 300));
    editor.settle();
    QVERIFY(editor.isActive(editor.normalState()->getViewRegion()->getIdle()));
    QCOMPARE(editor.camera()->getTranslation(), stopped);
    // The held Left was forgotten: Up alone pans straight up.
    editor.keyPress(Qt::Key_Up);
    editor.settle();
    // With Left still remembered, each step would be (-3, -3) instead of (0, -3).
    QCOMPARE(stepsOf(translationsOverTicks(editor, translate, 2)), QVector<QPointF>(2, QPointF(0, -3)));
    editor.keyRelease(Qt::Key_Up);
}

void TestCADStates::changingToCamStopsPanning()
{
    Editor editor;
    TranslateState* translate = editor.normalState()->getViewRegion()->getTranslateState();
    editor.keyPress(Qt::Key_Right);
    editor.settle();
    // Makes sure that panning is under way before the switch, so that the later check of a stopped
    // timer means something.
    QVERIFY(translate->getTimer()->isActive());
    editor.send({UserEventId::GoToCam});
    editor.settle();
    QVERIFY(editor.isActive(editor.camState()));
    QVERIFY(!translate->getTimer()->isActive());
    // The release reaches CAM's view region, which does not start panning for it.
    editor.keyRelease(Qt::Key_Right);
    editor.settle();
    QVERIFY(editor.isActive(editor.camState()->getViewRegion()->getIdle()));
    // CAD and CAM each have a view region with its own translate state and timer, so the check of
    // CAD's timer above says nothing about this one.
    QVERIFY(!editor.camState()->getViewRegion()->getTranslateState()->getTimer()->isActive());
}

void TestCADStates::drawingPieOpensWithWAndStartsTool()
{
    Editor editor;
    UiPie* drawPie = editor.cad()->getDrawPie();
    // The pie stays open as long as W is held, so the key is pressed here without a release.
    editor.keyPress(Qt::Key_W);
    editor.settle();
    QVERIFY(editor.isActive(editor.drawState()->getPieState()));
    QVERIFY(drawPie->visible);
    editor.paint();
    editor.moveTo(Editor::onPie(drawPie, DrawCircle));
    // Releasing W makes the choice: it closes the pie and starts the tool whose item lies under
    // the cursor.
    editor.keyRelease(Qt::Key_W);
    editor.settle();
    QVERIFY(!drawPie->visible);
    QVERIFY(editor.isActive(editor.drawState()->getCircleState()));
    QCOMPARE(editor.info(), ContourHint);
    QVERIFY(editor.cad()->getCircleMode()->visible);

    // W again leaves the tool and opens the pie; without moving, releasing W closes it on the
    // item chosen last time.
    editor.keyPress(Qt::Key_W);
    editor.settle();
    // Leaving the tool has to undo both things that entering it did, showing its mode and setting
    // its hint.
    QVERIFY(!editor.cad()->getCircleMode()->visible);
    QCOMPARE(editor.info(), QString());
    editor.keyRelease(Qt::Key_W);
    editor.settle();
    QVERIFY(editor.isActive(editor.drawState()->getCircleState()));
}

void TestCADStates::mainPieItems_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<QString>("reached");
    QTest::newRow("zeichnen") << MainDrawing << "drawing";
    QTest::newRow("CAM") << MainCam << "CAM";
    // The utilities item closes the pie but leads to no other state.
    QTest::newRow("utilities: nothing") << MainUtilities << "normal";
}

void TestCADStates::mainPieItems()
{
    QFETCH(double, angle);
    QFETCH(QString, reached);
    Editor editor;
    SignalLog log;
    // Both signals are watched so that leaving the normal state and coming back to it cannot pass
    // for staying in it.
    log.watch(editor.normalState(), &QState::entered, QStringLiteral("normal entered"));
    log.watch(editor.normalState(), &QState::exited, QStringLiteral("normal left"));
    editor.chooseOnPie(editor.cad()->getMainPie(), angle);
    QVERIFY(!editor.cad()->getMainPie()->visible);
    if (reached == QLatin1String("drawing")) {
        QVERIFY(editor.isActive(editor.drawState()->getToolsIdle()));
        // One exit and no entry: the normal state is left once and not passed through again on the
        // way.
        QCOMPARE(log.take(), QStringList({"normal left"}));
    } else if (reached == QLatin1String("CAM")) {
        QVERIFY(editor.isActive(editor.camState()));
        QCOMPARE(log.take(), QStringList({"normal left"}));
    } else {
        QVERIFY(editor.isActive(editor.normalState()->getToolsIdle()));
        QVERIFY(editor.isActive(editor.normalState()->getViewRegion()->getIdle()));
        // The empty log is the real check for utilities. The active states alone would look the
        // same after an exit and a new entry.
        QCOMPARE(log.take(), QStringList());
    }
}

void TestCADStates::pieItemHandledAfterPieClosed()
{
    Editor editor;
    SignalLog log;
    CADDrawState* draw = editor.drawState();
    // All four signals go into one log, which keeps their order across different states; separate
    // spies would only give counts.
    log.watch(draw->getPieState(), &QState::exited, QStringLiteral("pie left"));
    log.watch(draw->getToolsIdle(), &QState::entered, QStringLiteral("tools idle"));
    log.watch(draw->getToolsIdle(), &QState::exited, QStringLiteral("tools idle left"));
    log.watch(draw->getPathState(), &QState::entered, QStringLiteral("path tool"));
    editor.keyPress(Qt::Key_W);
    editor.settle();
    editor.paint();
    editor.moveTo(Editor::onPie(editor.cad()->getDrawPie(), DrawPath));
    editor.keyRelease(Qt::Key_W);
    editor.settle();
    // Closing the pie first brings the tools back to idle, and only then does the chosen item's
    // event start the path tool from there. If the item's event were handled first, it would meet
    // the machine still in its pie state.
    QCOMPARE(log.take(), QStringList({"pie left", "tools idle", "tools idle left", "path tool"}));
}

void TestCADStates::pieClosedInCentreCancels()
{
    Editor editor;
    // The main pie is used only to get into the drawing state, where W opens the drawing pie.
    editor.chooseOnPie(editor.cad()->getMainPie(), MainDrawing);
    QVERIFY(editor.isActive(editor.drawState()));
    // The drawing pie, closed on its centre disc: no tool.
    editor.keyPress(Qt::Key_W);
    editor.settle();
    editor.paint();
    editor.moveTo(QPoint(400, 300));
    editor.keyRelease(Qt::Key_W);
    editor.settle();
    QVERIFY(editor.isActive(editor.drawState()->getToolsIdle()));
    // No selection may remain either: a pie that is reopened and closed without moving falls back
    // on its last item, as drawingPieOpensWithWAndStartsTool() shows.
    QVERIFY(!editor.cad()->getDrawPie()->getSelected());
}

void TestCADStates::deleteClickAndHold()
{
    Editor editor;
    // The capture begins before the tool starts, so its first two lines come from the entry:
    // aktivate and cancleCurAction. The click adds three more and the held press four, which makes
    // the nine expected at the end.
    LogCapture capture;
    startTool(editor, UserEventId::DeleteTool);
    CADDeleteState* deleting = editor.drawState()->getDeleteState();
    QVERIFY(editor.isActive(deleting));
    QCOMPARE(editor.info(), DeleteHint);
    // This log begins after the entry, so the cancleCurAction sent on entering is not in it.
    SignalLog log;
    log.watch(deleting, &CADDeleteState::startDelete, QStringLiteral("startDelete"));
    log.watch(deleting, &CADDeleteState::deleteOne, QStringLiteral("deleteOne"));
    log.watch(deleting, &CADDeleteState::startDeleteArea, QStringLiteral("startDeleteArea"));
    log.watch(deleting, &CADDeleteState::deleteArea, QStringLiteral("deleteArea"));
    log.watch(deleting, &CADDeleteState::cancleCurAction, QStringLiteral("cancleCurAction"));

    // A click, well within the hold time however slow the machine.
    TimerScale::setForTest(200);
    editor.click(QPoint(100, 100));
    editor.settle();
    // cancleCurAction also follows a completed delete. It resets the tool for the next press, so
    // in this list it does not mean that the delete was called off.
    QCOMPARE(log.take(), QStringList({"startDelete", "deleteOne", "cancleCurAction"}));

    // Held: the rectangle starts at the hold time, the release deletes it.
    TimerScale::setForTest(1);
    editor.press(QPoint(100, 100));
    editor.settle();
    // The polling needs seen(), which leaves the log as it is. take() would empty it at each
    // attempt, and the two entries might never be found together.
    QTRY_COMPARE(log.seen(), QStringList({"startDelete", "startDeleteArea"}));
    // Drops the two entries already checked, so that the next comparison holds only what the
    // release causes.
    log.take();
    editor.release(QPoint(150, 120));
    editor.settle();
    QCOMPARE(log.take(), QStringList({"deleteArea", "cancleCurAction"}));
    // The tool followed every step.
    QCOMPARE(capture.take(QStringLiteral("CADDeleteMode::")).filter(QRegularExpression("^[a-zA-Z]+$")),
             QStringList({"aktivate", "cancleCurAction", "startDelete", "deleteOne", "cancleCurAction", "startDelete",
                          "startDeleteArea", "deleteArea", "cancleCurAction"}));
    QCOMPARE(capture.warnings, QStringList());
}

void TestCADStates::circleThreePressesThenReady()
{
    Editor editor;
    startTool(editor, UserEventId::CircleTool);
    // The signals of one circle are its three points followed by cancleCurAction, which brings the
    // state back to idle without a further press.
    CADDrawCircleState* circle = editor.drawState()->getCircleState();
    SignalLog log;
    log.watch(circle, &CADDrawCircleState::startCircle, QStringLiteral("startCircle"));
    log.watch(circle, &CADDrawCircleState::secondPoint, QStringLiteral("secondPoint"));
    log.watch(circle, &CADDrawCircleState::thirdPoint, QStringLiteral("thirdPoint"));
    log.watch(circle, &CADDrawCircleState::cancleCurAction, QStringLiteral("cancleCurAction"));
    // The fourth click, at x = 130, shows that the tool is ready again: it begins a second circle
    // instead of being ignored.
    for (int i = 0; i < 4; ++i)
        editor.click(QPoint(100 + 10 * i, 100));
    editor.settle();
    QCOMPARE(log.take(),
             QStringList({"startCircle", "secondPoint", "thirdPoint", "cancleCurAction", "startCircle"}));
    // A right press after the first point cancels; the next one ends the tool.
    editor.click(QPoint(0, 0), Qt::RightButton);
    editor.settle();
    // What is cancelled here is the second circle, which has only its first point so far.
    QCOMPARE(log.take(), QStringList({"cancleCurAction"}));
    // The circle state's own idle is active, so the tool is still chosen and only the begun circle
    // is gone.
    QVERIFY(editor.isActive(circle->getIdleState()));
}

void TestCADStates::circleModeToggles()
{
    Editor editor;
    startTool(editor, UserEventId::CircleTool);
    CADDrawCircleState* circle = editor.drawState()->getCircleState();
    QSignalSpy changes(circle, &CADDrawCircleState::changeMode);
    QCOMPARE(editor.info(), ContourHint);
    // The tool starts in contour mode, so three toggles give centre, contour, centre. The odd
    // number leaves it in centre mode, which the rest of the test needs.
    const QString expected[] = {CentreHint, ContourHint, CentreHint};
    for (const QString& hint : expected) {
        editor.keyPress(Qt::Key_Q);
        editor.keyRelease(Qt::Key_Q);
        editor.settle();
        QCOMPARE(editor.info(), hint);
    }
    // One signal per press and release of Q; a toggle on both press and release would give six.
    QCOMPARE(changes.count(), 3);
    QVERIFY(editor.cad()->getCircleMode()->isCenterMode());
    // Entering again shows the centre mode's own hint.
    editor.send({UserEventId::OpenDrawPie, UserEventId::CloseDrawPie, UserEventId::CircleTool});
    editor.settle();
    QCOMPARE(editor.info(), QStringLiteral("<span><strong>Kreis:</strong> Mittelpunkt   &nbsp;   Taste Q:Kontur</span>"));
}

void TestCADStates::textThirdPressDoesNothing()
{
    Editor editor;
    LogCapture capture;
    startTool(editor, UserEventId::TextTool);
    QCOMPARE(editor.info(), TextHint);
    CADDrawTextState* text = editor.drawState()->getTextState();
    SignalLog log;
    log.watch(text, &CADDrawTextState::startText, QStringLiteral("startText"));
    log.watch(text, &CADDrawTextState::nextPoint, QStringLiteral("nextPoint"));
    log.watch(text, &CADDrawTextState::cancleCurAction, QStringLiteral("cancleCurAction"));
    // The button is never released in this loop, so the steps have to be driven by the presses
    // alone.
    for (int i = 0; i < 3; ++i)
        editor.press(QPoint(50, 50));
    editor.settle();
    // The third press adds no entry, so after the second point the state waits without a signal.
    QCOMPARE(log.take(), QStringList({"startText", "nextPoint"}));
    editor.press(QPoint(50, 50), Qt::RightButton);
    editor.settle();
    // The right press still works from this waiting state, and it cancels on the press, with no
    // release needed.
    QCOMPARE(log.take(), QStringList({"cancleCurAction"}));
    // startText reaches the tool's startPath.
    QCOMPARE(capture.take(QStringLiteral("CADTextMode::")).filter(QRegularExpression("^(startPath|nextPoint)$")),
             QStringList({"startPath", "nextPoint"}));
}

void TestCADStates::pathGestureReachesTool()
{
    Editor editor;
    // Started before the tool, so that the lines logged on entry, aktivate and a first
    // cancleCurAction, are captured as well.
    LogCapture capture;
    startTool(editor, UserEventId::PathTool);
    QCOMPARE(editor.info(), PathHint);
    QVERIFY(editor.cad()->getPathMode()->visible);
    editor.click(QPoint(10, 20));
    editor.moveTo(QPoint(30, 40));
    // X is held over one click and Y over the next. Neither key may break the gesture or swallow
    // the point: both clicks must still reach addPoint.
    editor.keyPress(Qt::Key_X);
    editor.click(QPoint(50, 60));
    editor.keyRelease(Qt::Key_X);
    editor.keyPress(Qt::Key_Y);
    editor.click(QPoint(70, 80));
    // The path is ended while Y is still held, so the key's release arrives when the tool is
    // already idle again and must not disturb it.
    editor.click(QPoint(0, 0), Qt::RightButton);
    editor.keyRelease(Qt::Key_Y);
    editor.settle();
    QCOMPARE(capture.take(QStringLiteral("CADPathMode::")).filter(QRegularExpression("^(aktivate|cancle|startPath|addPoint)")),
             QStringList({"aktivate aktivate", "cancleCurAction cancleCurAction", "startPath 10 20", "addPoint addPoint",
                          "addPoint addPoint", "cancleCurAction cancleCurAction"}));
    // Two segments of one path.
    QCOMPARE(editor.cad()->getGraphs().size(), std::size_t(1));
    // Three clicked points make two connections. The size check above has to come first: QCOMPARE
    // leaves the test when it fails, so begin() is not dereferenced on an empty container.
    QCOMPARE(editor.cad()->getGraphs().begin()->second->getConnections().size(), std::size_t(2));
    QVERIFY(editor.cad()->getPathMode()->isIdle());
    QCOMPARE(capture.warnings, QStringList());
}

void TestCADStates::rightPressesStepBack()
{
    Editor editor;
    startTool(editor, UserEventId::PathTool);
    CADDrawPathState* path = editor.drawState()->getPathState();
    editor.click(QPoint(10, 10));
    editor.settle();
    // Confirms that a path has begun; otherwise the first right press would already end the tool,
    // and the steps below would be off by one.
    QVERIFY(!editor.isActive(path->getIdleState()));
    SignalLog log;
    log.watch(editor.normalState(), &QState::entered, QStringLiteral("normal entered"));
    // Settling after each click lets the machine finish one step back before the next press, so
    // the levels can be checked one at a time.
    const auto rightClick = [&editor] {
        editor.click(QPoint(5, 5), Qt::RightButton);
        editor.settle();
    };
    rightClick(); // the path is cancelled
    QVERIFY(editor.isActive(path->getIdleState()));
    QCOMPARE(editor.info(), PathHint);
    rightClick(); // the tool ends
    QVERIFY(editor.isActive(editor.drawState()->getToolsIdle()));
    QCOMPARE(editor.info(), QString());
    QVERIFY(!editor.cad()->getPathMode()->visible);
    rightClick(); // drawing ends
    QVERIFY(editor.isActive(editor.normalState()->getToolsIdle()));
    // The first two right presses are covered by this as well: had either of them reached the
    // normal state, the list would have more than one entry.
    QCOMPARE(log.take(), QStringList({"normal entered"}));
    rightClick(); // the normal state starts over
    QVERIFY(editor.isActive(editor.normalState()->getToolsIdle()));
    // The normal state is active before and after this press, so only the entered signal shows
    // that it was left and entered again.
    QCOMPARE(log.take(), QStringList({"normal entered"}));
}

void TestCADStates::pathButtonFromCam()
{
    Editor editor;
    editor.send({UserEventId::GoToCam});
    editor.settle();
    QVERIFY(editor.isActive(editor.camState()));
    // startTool() begins with GoToCad, which is what takes the machine out of CAM before the
    // drawing and tool events arrive.
    startTool(editor, UserEventId::PathTool);
    QVERIFY(!editor.isActive(editor.camState()));
    QVERIFY(editor.isActive(editor.drawState()->getPathState()));
    QCOMPARE(editor.info(), PathHint);
    // The circle button while the path tool is active: the path tool is left first.
    startTool(editor, UserEventId::CircleTool);
    // Only one tool's mode may be visible, so changing tools directly must hide the old one just
    // as a right press does.
    QVERIFY(!editor.cad()->getPathMode()->visible);
    QVERIFY(editor.isActive(editor.drawState()->getCircleState()));
    QCOMPARE(editor.info(), ContourHint);
}

void TestCADStates::otherEventTypesRefused()
{
    Editor editor;
    // sendEvent() does not take ownership of the event, so this one can live on the stack. Its
    // result is what the host's event handling returned, which must be false for a type it does
    // not know.
    QEvent other(QEvent::User);
    QVERIFY(!QCoreApplication::sendEvent(editor.host(), &other));
    UserBaseEvent* user = new UserBaseEvent(UserEventId::GoToCam);
    QVERIFY(QCoreApplication::sendEvent(editor.host(), user));
    // The true result says only that the host accepted the event. The change of state is checked
    // after the machine has settled.
    editor.settle();
    QVERIFY(editor.isActive(editor.camState()));
}

// The class with Q_OBJECT is defined in a .cpp file, so moc's output has to be included below it,
// where the full class is visible.
TEST_MAIN(TestCADStates)
#include "tst_CADStates.moc"
