// The CAM half of the UI state machine in the central widget, driven by real input to the view:
// the main and cut pies, the four tool states switching their CAM tool modes, the path
// selection gestures reaching the path selector, stepping back, and the drawing's graph flags
// recomputed on every entry.
#include "EditorFixture.h"
#include "LogCapture.h"
#include "sketchvane/editor/states/CAMCutState.h"
#include "sketchvane/editor/states/CAMEngraveState.h"
#include "sketchvane/editor/states/CAMPieCutState.h"
#include "sketchvane/editor/states/CAMPieMainState.h"
#include "sketchvane/editor/states/CAMPocketState.h"
#include "sketchvane/editor/states/CAMTabState.h"
#include "sketchvane/editor/states/TranslateState.h"
#include "sketchvane/editor/states/ViewRegion.h"
#include "tests/sketchvane/model/DrawingFixture.h"

#include <QtTest>
#include "tests/support/TestMain.h"

using EditorFixture::Editor;
using EditorFixture::SignalLog;

namespace {

// The middles of the CAM pies' items (four each, item i covers [(i + 1) x 90, (i + 2) x 90)).
const double MainCad = 135;
// With four items the step is 90. Export is item 1 and covers 180 to 270, so its middle is 225.
// Milling is item 3 and covers 360 to 450, which wraps to 0 to 90 and gives 45.
const double MainExport = 225;
const double MainLayer = 315;
const double MainMilling = 45;
// The cut pie has the same geometry, so the same four angles return in its own item order:
// Gravieren, Schneiden, Pocket, Tab.
const double CutEngrave = 135;
const double CutCut = 225;
const double CutPocket = 315;
const double CutTab = 45;

// Each hint names the current side first and then the side that Q switches to, so the two strings
// mirror each other.
const QString OutsideHint = QStringLiteral("<p><strong>Ausschneiden:</strong> außen   &nbsp;   Taste Q:innen</p>");
const QString InsideHint = QStringLiteral("<p><strong>Ausschneiden:</strong> innen   &nbsp;   Taste Q:außen</p>");

// An editor in CAM, at its main pie.
struct InCam : Editor
{
    // The Editor base is built first, so the machine already exists when the event is sent.
    // Settling here lets each test begin with CAM's main pie state active.
    InCam()
    {
        send({UserEventId::GoToCam});
        settle();
    }
    // The CAM pies are reached through their pie states, while the CAD pies belong to CADMode.
    UiPie* mainPie() { return camState()->getMainPieState()->getPie(); }
    UiPie* cutPie() { return camState()->getCutPieState()->getPie(); }
};

// A closed triangle, as a graph of the drawing.
StrukturGraph* addTriangle(CADMode* cad)
{
    auto graph = std::make_unique<StrukturGraph>();
    StrukturPoint* a = DrawingFixture::addPoint(*graph, 0, 0);
    StrukturPoint* b = DrawingFixture::addPoint(*graph, 10, 0);
    StrukturPoint* c = DrawingFixture::addPoint(*graph, 0, 10);
    DrawingFixture::addLine(*graph, a, b);
    DrawingFixture::addLine(*graph, b, c);
    // The third line returns to the first point and makes the outline closed. The graph's own flag
    // does not follow from this by itself; everyEntryRecomputesGraphFlags() relies on that.
    DrawingFixture::addLine(*graph, c, a);
    // The plain pointer has to be taken before release(), which leaves the unique_ptr empty. After
    // that the graph is handed to the drawing and nothing here deletes it.
    StrukturGraph* triangle = graph.get();
    cad->addGraph(graph.release());
    return triangle;
}

} // namespace

// Most tests start from InCam. The two that start from a plain Editor,
// everyEntryRecomputesGraphFlags() and cutButtonFromCad(), need to do something in CAD before CAM
// is entered.
class TestCAMStates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { EditorFixture::freshStart(); }
    void entersAtMainPieWithPiesInScene();
    void millingThenCutActivatesCutTool();
    void cutPieItemsStartTheirTools_data();
    void cutPieItemsStartTheirTools();
    void exportReentersMainPie();
    void layerAndCadItems();
    void rightPressesStepBack();
    void cutToolTogglesSideWithQ();
    void selectorHoldSelectsRectangle();
    void selectorClickWaitsForNextPress();
    void selectionDoneEndsGesture();
    void selectorResultsReachTheMode();
    void everyEntryRecomputesGraphFlags();
    void zoomAndPanWorkInCam();
    void cutButtonFromCad();
};

void TestCAMStates::entersAtMainPieWithPiesInScene()
{
    InCam editor;
    QVERIFY(editor.isActive(editor.camState()->getMainPieState()));
    QVERIFY(editor.scene()->contains(editor.mainPie()));
    QVERIFY(editor.scene()->contains(editor.cutPie()));
    // Entering the state does not show its pie: it is already in the scene, but a press has to
    // open it.
    QVERIFY(!editor.mainPie()->visible);
    QStringList labels;
    for (const UiPieItem& item : editor.mainPie()->getItems())
        labels << item.label;
    for (const UiPieItem& item : editor.cutPie()->getItems())
        labels << item.label;
    // The order of the labels ties the angles above to the items: the first four belong to the
    // main pie and the last four to the cut pie. A reordered pie fails here first.
    QCOMPARE(labels, QStringList({"CAD", "Export", "Layer", "Fräsen", "Gravieren", "Schneiden", "Pocket", "Tab"}));
}

void TestCAMStates::millingThenCutActivatesCutTool()
{
    InCam editor;
    // The gesture is spelled out instead of using chooseOnPie(), so that the pie can be checked
    // while it is open.
    editor.press(QPoint(400, 300));
    editor.settle();
    QVERIFY(editor.mainPie()->visible);
    editor.paint();
    const QPoint milling = Editor::onPie(editor.mainPie(), MainMilling);
    // The left button is given as held during the move, because this pie was opened by a press and
    // stays open until the release.
    editor.moveTo(milling, Qt::LeftButton);
    editor.release(milling);
    editor.settle();
    QVERIFY(!editor.mainPie()->visible);
    QVERIFY(editor.isActive(editor.camState()->getCutPieState()));
    // Choosing milling changes the state but does not open the second pie; that takes a press of
    // its own.
    QVERIFY(!editor.cutPie()->visible);

    editor.chooseOnPie(editor.cutPie(), CutCut);
    CAMCutState* cut = editor.camState()->getCutState();
    QVERIFY(editor.isActive(cut));
    QCOMPARE(editor.info(), OutsideHint);
    QVERIFY(cut->getMode()->visible);
    // A tool state switches on two modes together, its own and that of its path selector, and both
    // have to be visible for the tool to work.
    QVERIFY(cut->getSelectorState()->getMode()->visible);
}

void TestCAMStates::cutPieItemsStartTheirTools_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<QString>("hint");
    // Three rows for four items: the cut tool's item is covered by
    // millingThenCutActivatesCutTool().
    QTest::newRow("Gravieren") << CutEngrave << "<p><strong>Gravieren</strong> </p>";
    QTest::newRow("Pocket") << CutPocket << "<p><strong>Tasche</strong> </p>";
    QTest::newRow("Tab") << CutTab << "<p><strong>Tab</strong></p>";
}

void TestCAMStates::cutPieItemsStartTheirTools()
{
    QFETCH(double, angle);
    QFETCH(QString, hint);
    InCam editor;
    // Goes to the cut pie state by event, so that a failure here points to the cut pie and not to
    // the main pie's gesture.
    editor.send({UserEventId::OpenCutPie});
    editor.settle();
    editor.chooseOnPie(editor.cutPie(), angle);
    QCOMPARE(editor.info(), hint);
    CAMState* cam = editor.camState();
    const QList<CAMToolState*> tools{cam->getEngraveState(), cam->getPocketState(), cam->getTabState()};
    int active = 0;
    // isActive() gives a bool, which adds 0 or 1 to the count.
    for (CAMToolState* tool : tools)
        active += editor.isActive(tool);
    // The hint above tells which tool was started; the count adds that exactly one of these three
    // is active.
    QCOMPARE(active, 1);
}

void TestCAMStates::exportReentersMainPie()
{
    InCam editor;
    LogCapture capture;
    SignalLog log;
    // InCam has already entered the main pie state, so the log holds only entries that the export
    // causes.
    log.watch(editor.camState()->getMainPieState(), &QState::entered, QStringLiteral("main pie entered"));
    editor.chooseOnPie(editor.mainPie(), MainExport);
    QCOMPARE(capture.take(QStringLiteral("CAMMode::showExportDialog")), QStringList({""}));
    // Export leads back to the state it came from. The state is active before and after, so only
    // the entered signal shows that the transition took place.
    QCOMPARE(log.take(), QStringList({"main pie entered"}));
    QVERIFY(editor.isActive(editor.camState()->getMainPieState()));
    QVERIFY(!editor.mainPie()->visible);
}

void TestCAMStates::layerAndCadItems()
{
    InCam editor;
    SignalLog log;
    log.watch(editor.camState()->getMainPieState(), &QState::exited, QStringLiteral("main pie left"));
    editor.chooseOnPie(editor.mainPie(), MainLayer);
    QVERIFY(editor.isActive(editor.camState()->getMainPieState()));
    // Unlike Export, Layer causes no transition at all: the main pie state is not even left for a
    // moment.
    QCOMPARE(log.take(), QStringList());
    editor.chooseOnPie(editor.mainPie(), MainCad);
    QVERIFY(editor.isActive(editor.normalState()));
    QCOMPARE(log.take(), QStringList({"main pie left"}));
}

void TestCAMStates::rightPressesStepBack()
{
    InCam editor;
    // OpenCutPie comes first because the tool is started from the cut pie state.
    editor.send({UserEventId::OpenCutPie, UserEventId::CutTool});
    editor.settle();
    CAMState* cam = editor.camState();
    QVERIFY(editor.isActive(cam->getCutState()));
    SignalLog log;
    log.watch(cam->getMainPieState(), &QState::entered, QStringLiteral("main pie"));
    log.watch(cam->getCutPieState(), &QState::entered, QStringLiteral("cut pie"));
    const auto rightClick = [&editor] {
        editor.click(QPoint(5, 5), Qt::RightButton);
        editor.settle();
    };
    rightClick();
    // Each right press goes back one level: from the tool to the cut pie, then to the main pie.
    // Both entries are watched, so a press that skipped a level would show up in the log.
    QCOMPARE(log.take(), QStringList({"cut pie"}));
    QCOMPARE(editor.info(), QString());
    QVERIFY(!cam->getCutState()->getMode()->visible);
    rightClick();
    QCOMPARE(log.take(), QStringList({"main pie"}));
    rightClick();
    // At the main pie there is nothing left to step back to, and the state is not entered again.
    // The normal state in CAD differs here: it starts over on a right press.
    QCOMPARE(log.take(), QStringList());
    QVERIFY(editor.isActive(cam->getMainPieState()));
}

void TestCAMStates::cutToolTogglesSideWithQ()
{
    InCam editor;
    editor.send({UserEventId::OpenCutPie, UserEventId::CutTool});
    editor.settle();
    // The tool starts on the outside, so the first toggle must show the inside hint.
    for (const QString& hint : {InsideHint, OutsideHint, InsideHint}) {
        editor.keyPress(Qt::Key_Q);
        editor.keyRelease(Qt::Key_Q);
        editor.settle();
        QCOMPARE(editor.info(), hint);
    }
    // Checks the mode itself and not only its text; after an odd number of toggles it is no longer
    // outside.
    QVERIFY(!editor.camState()->getCutState()->getMode()->isOutside());
}

void TestCAMStates::selectorHoldSelectsRectangle()
{
    InCam editor;
    editor.send({UserEventId::OpenCutPie, UserEventId::EngraveTool});
    editor.settle();
    // From here on: the platform's words on showing the layer-and-cutter dialog are not the selector's.
    LogCapture capture;
    CamSelectorMode* selector = editor.camState()->getEngraveState()->getSelectorState()->getMode();
    // Throws away what the selector logged while the tool was being entered, so that the list
    // below begins with the press.
    capture.take(QStringLiteral("CamSelectorMode::"));
    editor.moveTo(QPoint(100, 50));
    editor.press(QPoint(100, 50));
    editor.settle();
    // The view is neither zoomed nor moved, so the press at (100, 50) is the same point in the
    // drawing.
    QCOMPARE(selector->getStartPoint(), QPointF(100, 50));
    // The button stays down until the hold time has passed and the selector changes to its
    // rectangle. Releasing earlier would make this an ordinary click.
    QTRY_VERIFY(selector->isRectMode());
    editor.moveTo(QPoint(200, 120), Qt::LeftButton);
    editor.release(QPoint(200, 120));
    editor.settle();
    // The rectangle follows the cursor from the hold on; over an empty drawing it takes nothing.
    const QString emptyRect = QStringLiteral("curPositionRect graphs: 0 path size: 0");
    QCOMPARE(capture.take(QStringLiteral("CamSelectorMode::")),
             QStringList({"startSelect", "selectRect", emptyRect, emptyRect, emptyRect, "select", "reset"}));
    // The reset at the end clears the gesture: rectangle mode is off, and the start point reads
    // (-10000, -10000) instead of the position of the press.
    QVERIFY(!selector->isRectMode());
    QCOMPARE(selector->getStartPoint(), QPointF(-10000, -10000));
    QCOMPARE(capture.warnings, QStringList());
}

void TestCAMStates::selectorClickWaitsForNextPress()
{
    InCam editor;
    LogCapture capture;
    // The click ends well within the hold time, however slow the machine.
    TimerScale::setForTest(200);
    editor.send({UserEventId::OpenCutPie, UserEventId::PocketTool});
    editor.settle();
    capture.take(QStringLiteral("CamSelectorMode::"));
    editor.click(QPoint(30, 40));
    editor.settle();
    // There is no reset after the short click, so the gesture is still open and the next press
    // continues it.
    QCOMPARE(capture.take(QStringLiteral("CamSelectorMode::")), QStringList({"startSelect", "checkStart"}));
    // Two more clicks are needed to see the end. The second click's select finds nothing and asks
    // for the end, but the third press still logs its own select before the reset arrives.
    editor.click(QPoint(60, 40));
    editor.click(QPoint(90, 40));
    editor.settle();
    // A click on nothing ends the selection; the end reaches the machine after the next press.
    QCOMPARE(capture.take(QStringLiteral("CamSelectorMode::")), QStringList({"select", "select", "reset"}));
}

void TestCAMStates::selectionDoneEndsGesture()
{
    InCam editor;
    LogCapture capture;
    TimerScale::setForTest(200);
    editor.send({UserEventId::OpenCutPie, UserEventId::CutTool});
    editor.settle();
    capture.take(QStringLiteral("CamSelectorMode::"));
    // One short click leaves the selector waiting for the next press, so the event below meets an
    // unfinished gesture.
    editor.click(QPoint(30, 40));
    // What the selector sends once it has delivered a closed path.
    editor.send({UserEventId::SelectionDone});
    editor.settle();
    QCOMPARE(capture.take(QStringLiteral("CamSelectorMode::")), QStringList({"startSelect", "checkStart", "reset"}));
    // In idle it is dropped.
    editor.send({UserEventId::SelectionDone});
    editor.settle();
    // No second reset: the event causes nothing once the gesture is over.
    QCOMPARE(capture.take(QStringLiteral("CamSelectorMode::")), QStringList());
}

void TestCAMStates::selectorResultsReachTheMode()
{
    InCam editor;
    LogCapture capture;
    CAMState* cam = editor.camState();
    GcodePolygon square;
    // Three different corners and the first one repeated give a closed polygon of 4 points, which
    // is the 4 in the lines expected below.
    square << QPointF(0, 0) << QPointF(1, 0) << QPointF(1, 1) << QPointF(0, 0);
    const QList<CAMToolState*> polygonTools{cam->getCutState(), cam->getEngraveState(), cam->getPocketState()};
    // None of these tools has been entered, so the connections from selector to mode must already
    // exist before a tool is first used.
    for (CAMToolState* tool : polygonTools) {
        CamSelectorMode* selector = tool->getSelectorState()->getMode();
        QVERIFY(selector->acceptClosed && selector->acceptOpen);
        // The signals are emitted directly in place of a mouse gesture, so only the connection to
        // the mode is tested here.
        Q_EMIT selector->emitPolygon(square);
        Q_EMIT selector->emitPolygons({square, square});
    }
    // The first number counts the points of one polygon, the second the polygons in the list.
    QCOMPARE(capture.take(QStringLiteral("CAMCutMode::")), QStringList({"addPolygon 4", "addPolygons 2"}));
    QCOMPARE(capture.take(QStringLiteral("CAMEngraveMode::")), QStringList({"addPolygon 4", "addPolygons 2"}));
    QCOMPARE(capture.take(QStringLiteral("CAMPocketMode::")), QStringList({"addPolygon 4", "addPolygons 2"}));
    // The tab tool picks single paths on the cuts' tab graphs.
    CamSelectorMode* tabSelector = cam->getTabState()->getSelectorState()->getMode();
    QVERIFY(!tabSelector->acceptClosed && !tabSelector->acceptOpen);
    // The selectors differ by what they search: the tab tool uses the CAM mode's, while the cut
    // tool uses the drawing's.
    QCOMPARE(tabSelector->getSelector(), ModuleRegistry::instance()->getCamMode()->getSelector());
    QCOMPARE(cam->getCutState()->getSelectorState()->getMode()->getSelector(), editor.cad()->getSelector());
    // Null pointers and an empty path are passed on purpose. The mode must report them as false,
    // false and 0 and take its nullptr branch instead of dereferencing them.
    Q_EMIT tabSelector->emitNodePath(nullptr, QPointF(), nullptr, QPointF(), {});
    QCOMPARE(capture.take(QStringLiteral("CAMTabMode::")), QStringList({"getNodePath false false 0", "getNodePath nullptr"}));
}

void TestCAMStates::everyEntryRecomputesGraphFlags()
{
    // A plain Editor is used because the first triangle has to be in the drawing before CAM is
    // entered.
    Editor editor;
    StrukturGraph* first = addTriangle(editor.cad());
    // The outline is closed, yet the flag is still false: it is a stored result that has to be
    // computed, and entering CAM does that.
    QVERIFY(!first->isClosed());
    editor.send({UserEventId::GoToCam});
    editor.settle();
    QVERIFY(first->isSimple() && first->isClosed());
    StrukturGraph* second = addTriangle(editor.cad());
    // CAM is already active here. GoToCam has to enter it afresh for the second triangle, added in
    // the meantime, to get its flags.
    editor.send({UserEventId::OpenCutPie, UserEventId::GoToCam});
    editor.settle();
    QVERIFY(second->isSimple() && second->isClosed());
    // Entering again also returns to the main pie, although the cut pie had just been opened.
    QVERIFY(editor.isActive(editor.camState()->getMainPieState()));
}

void TestCAMStates::zoomAndPanWorkInCam()
{
    InCam editor;
    // A tool is started first, so that the view is zoomed and panned while the cut tool is active.
    editor.send({UserEventId::OpenCutPie, UserEventId::CutTool});
    editor.wheel(QPoint(100, 100), 120);
    editor.settle();
    QCOMPARE(editor.camera()->getZoom(), double(1.3f));
    TranslateState* translate = editor.camState()->getViewRegion()->getTranslateState();
    editor.keyPress(Qt::Key_Up);
    editor.settle();
    QSignalSpy ticks(translate->getTimer(), &QTimer::timeout);
    QTRY_VERIFY(ticks.count() >= 2);
    editor.keyRelease(Qt::Key_Up);
    editor.settle();
    QVERIFY(!translate->getTimer()->isActive());
    QVERIFY(editor.camera()->getTranslation().y() < 0);
    // Zooming and panning run beside the tools, so neither of them may end the active tool.
    QVERIFY(editor.isActive(editor.camState()->getCutState()));
}

void TestCAMStates::cutButtonFromCad()
{
    Editor editor;
    // Opening and closing the drawing pie leaves CAD in its drawing state with no tool chosen. The
    // events on the next line then have to lead from there into CAM and on to the cut tool without
    // settling in between.
    editor.send({UserEventId::OpenDrawPie, UserEventId::CloseDrawPie});
    editor.send({UserEventId::GoToCam, UserEventId::OpenCutPie, UserEventId::CutTool});
    editor.settle();
    QVERIFY(editor.isActive(editor.camState()->getCutState()));
    QCOMPARE(editor.info(), OutsideHint);
}

TEST_MAIN(TestCAMStates)
#include "tst_CAMStates.moc"
