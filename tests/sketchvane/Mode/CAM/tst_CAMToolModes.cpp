// The cut, engrave and pocket tools in the running central widget: paths chosen with the mouse
// through the real path selector become operations stamped with the current layer and cutter and
// filed with the CAM container; cut per contour at once, engrave and pocket per activation when
// the tool is left; Q switching the cut's side; nothing without a layer and a cutter.
#include "CamToolFixture.h"
#include "tests/sketchvane/editor/LogCapture.h"

#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/editor/states/CAMPieCutState.h"

#include <QtTest>
#include "tests/support/TestMain.h"

using CamToolFixture::CamEditor;

namespace {

// Closed contours repeat their first point at the end, while PathB stops at a different point. The
// tests compare these strings exactly, so the order of the points counts as well as their values.
const QString SquareA = QStringLiteral("(100,100) (200,100) (200,200) (100,200) (100,100)");
const QString PathB = QStringLiteral("(300,100) (400,100) (400,200)");
const QString SquareC = QStringLiteral("(500,100) (600,100) (600,200) (500,200) (500,100)");
// Compared word for word with the editor's info text, so it has to stay identical to what the
// program shows, spelling included.
const QString AskForBoth = QStringLiteral("Wähle zuerste einen Fräser und einen Layer.");
// Around all three drawings.
const QPointF AllFrom(50, 50);
// The drawings span x 100 to 600 and y 100 to 200, so the rectangle clears them by 50 on each
// side.
const QPointF AllTo(650, 250);

StrukturGraph* addSquareA(CADMode* cad)
{
    // Only the four corners are passed; the fifth point in SquareA is the first one again, reached
    // by the loop's closing line.
    return CamToolFixture::addLoop(cad, {{100, 100}, {200, 100}, {200, 200}, {100, 200}});
}
StrukturGraph* addPathB(CADMode* cad)
{
    return ToolFixture::addPolyline(cad, {{300, 100}, {400, 100}, {400, 200}});
}
StrukturGraph* addSquareC(CADMode* cad)
{
    return CamToolFixture::addLoop(cad, {{500, 100}, {600, 100}, {600, 200}, {500, 200}});
}

// A line from (100,300) to (200,300) and another one back: a closed graph of two nodes.
void addThereAndBack(CADMode* cad)
{
    // Both nodes end up with two lines, as in a larger loop, although the shape encloses no area.
    // The unique_ptr owns the graph while it is built, and release() gives up that ownership when
    // the graph is passed to the CAD mode.
    auto graph = std::make_unique<StrukturGraph>();
    StrukturPoint* a = DrawingFixture::addPoint(*graph, 100, 300);
    StrukturPoint* b = DrawingFixture::addPoint(*graph, 200, 300);
    DrawingFixture::addLine(*graph, a, b);
    DrawingFixture::addLine(*graph, b, a);
    cad->addGraph(graph.release());
}

CamSelectorMode* selectorOf(CAMToolState* state)
{
    return state->getSelectorState()->getMode();
}

} // namespace

class TestCAMToolModes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // QtTest runs init() before each test function and each data row. The counter reset is
        // what lets tests read getMaxGcodeNr() == 0 as proof that no operation was created.
        EditorFixture::freshStart();
        CamFixture::resetCounters();
    }
    void cutTakesEachContourUpToFirstOpenPath();
    void qSwitchesTheSideOfTheNextCut();
    void pocketGathersClosedContoursCalculatedOnce();
    void pocketWithoutClosedContourMakesNothing();
    void engraveTakesOpenTwoPointPath();
    void engraveEnteredAndLeftFilesNothing();
    void thereAndBackIsAContour_data();
    void thereAndBackIsAContour();
    void pocketEnteredTwiceMakesTwoPockets();
    void nothingWithoutLayerAndCutter_data();
    void nothingWithoutLayerAndCutter();
    void newDrawingDropsWhatIsGathered_data();
    void newDrawingDropsWhatIsGathered();
};

void TestCAMToolModes::cutTakesEachContourUpToFirstOpenPath()
{
    CamEditor editor;
    addSquareA(editor.cad());
    addPathB(editor.cad());
    // The order of adding matters: square C comes after the open path B, so it must be missing
    // from the filed operations although the rectangle covers it.
    addSquareC(editor.cad());
    CAMLayer* layer = editor.chooseLayerAndCutter(QStringLiteral("Kontur"), -3, 3);
    editor.enterTool(UserEventId::CutTool);
    QVERIFY(editor.dragRectangle(selectorOf(editor.cutState()), AllFrom, AllTo));
    // Filed at once, without leaving the tool.
    QCOMPARE(CamEditor::operationsOf(layer), QStringList({"0: " + SquareA}));
    // QCOMPARE returns from the test on failure, so front() is reached only when exactly one
    // operation is filed. Its leading "0" marks it as a cut, which the unchecked static_cast
    // depends on.
    auto* cut = static_cast<GcodeCut*>(layer->getGcodes().front());
    QVERIFY(cut->outside);
    QCOMPARE(cut->getLayer(), layer);
    QCOMPARE(cut->getCutter()->diameter, 3.0);
    // Outside by half the diameter.
    QCOMPARE(cut->getOutputPolygons().size(), size_t(1));
    // The 3 mm cutter has a radius of 1.5, so the left edge moves from 100 to 98.5 and the width
    // grows from 100 to 100 + 2 * 1.5 = 103.
    QCOMPARE(cut->getOutputPolygons().front().boundingRect(), QRectF(98.5, 98.5, 103, 103));
    // One tab path; its tab graph comes only with the tab tool.
    QCOMPARE(cut->tabPaths().size(), size_t(1));
    QVERIFY(editor.cam()->getCutsByGraph().empty());
}

void TestCAMToolModes::qSwitchesTheSideOfTheNextCut()
{
    CamEditor editor;
    addSquareA(editor.cad());
    CAMLayer* layer = editor.chooseLayerAndCutter(QStringLiteral("Kontur"), -3, 3);
    editor.enterTool(UserEventId::CutTool);
    // The tool starts on the outside, so the first press selects the inside. The text names the
    // current side first and then the side that the next press would select.
    editor.key(Qt::Key_Q);
    QCOMPARE(editor.info(), QStringLiteral("<p><strong>Ausschneiden:</strong> innen   &nbsp;   Taste Q:außen</p>"));
    editor.takeWholeAt({150, 100});
    editor.key(Qt::Key_Q);
    QCOMPARE(editor.info(), QStringLiteral("<p><strong>Ausschneiden:</strong> außen   &nbsp;   Taste Q:innen</p>"));
    // The same contour is taken a second time on purpose: a contour that has already been cut is
    // not refused, and the two cuts differ only in their side.
    editor.takeWholeAt({150, 100});
    const std::vector<BasicGcode*> cuts = layer->getGcodes();
    QCOMPARE(cuts.size(), size_t(2));
    QVERIFY(!static_cast<GcodeCut*>(cuts[0])->outside);
    // On the inside the radius is taken off: 100 + 1.5 = 101.5 for the edge and 100 - 2 * 1.5 = 97
    // for the width. The first cut keeps these values after the side has been switched back.
    QCOMPARE(cuts[0]->getOutputPolygons().front().boundingRect(), QRectF(101.5, 101.5, 97, 97));
    QVERIFY(static_cast<GcodeCut*>(cuts[1])->outside);
}

void TestCAMToolModes::pocketGathersClosedContoursCalculatedOnce()
{
    CamEditor editor;
    // The open path is added first here. It would end a cut's run at once, but the pocket tool
    // passes over it and still gathers both squares.
    addPathB(editor.cad());
    addSquareA(editor.cad());
    addSquareC(editor.cad());
    CAMLayer* layer = editor.chooseLayerAndCutter(QStringLiteral("Tasche"), -2, 3);
    editor.enterTool(UserEventId::PocketTool);
    LogCapture capture;
    QVERIFY(editor.dragRectangle(selectorOf(editor.pocketState()), AllFrom, AllTo));
    // The 3 counts the paths handed over, including the open one that is dropped later. A single
    // "calculate" shows that the squares are worked out together and not one by one.
    QCOMPARE(capture.take(QStringLiteral("CAMPocketMode::")), QStringList({"addPolygons 3", "calculate"}));
    // Gathered until the tool is left.
    QCOMPARE(CamEditor::operationsOf(layer), QStringList());
    editor.leaveTool();
    QCOMPARE(CamEditor::operationsOf(layer), QStringList({"1: " + SquareA + " | " + SquareC}));
    QVERIFY(!static_cast<GcodePocket*>(layer->getGcodes().front())->getRingSequences().empty());
}

void TestCAMToolModes::pocketWithoutClosedContourMakesNothing()
{
    CamEditor editor;
    addPathB(editor.cad());
    CAMLayer* layer = editor.chooseLayerAndCutter(QStringLiteral("Tasche"), -2, 3);
    editor.enterTool(UserEventId::PocketTool);
    LogCapture capture;
    QVERIFY(editor.dragRectangle(selectorOf(editor.pocketState()), AllFrom, AllTo));
    // The open path arrives, but no "calculate" follows because no closed contour is left to work
    // on.
    QCOMPARE(capture.take(QStringLiteral("CAMPocketMode::")), QStringList({"addPolygons 1"}));
    editor.leaveTool();
    QCOMPARE(CamEditor::operationsOf(layer), QStringList());
    // The empty layer alone would not rule out an operation that was created and then discarded;
    // the unused number does.
    QCOMPARE(BasicGcode::getMaxGcodeNr(), 0);
}

void TestCAMToolModes::engraveTakesOpenTwoPointPath()
{
    CamEditor editor;
    ToolFixture::addPolyline(editor.cad(), {{300, 300}, {400, 300}});
    CAMLayer* layer = editor.chooseLayerAndCutter(QStringLiteral("Schrift"), -0.5, 1);
    editor.enterTool(UserEventId::EngraveTool);
    editor.takeWholeAt({350, 300});
    QCOMPARE(CamEditor::operationsOf(layer), QStringList());
    editor.leaveTool();
    QCOMPARE(CamEditor::operationsOf(layer), QStringList({"2: (300,300) (400,300)"}));
    // The output equals the input: engraving follows the line itself, without the shift by half
    // the cutter's diameter that a cut gets.
    QCOMPARE(CamToolFixture::describe(layer->getGcodes().front()->getOutputPolygons().front()),
             QStringLiteral("(300,300) (400,300)"));
}

void TestCAMToolModes::engraveEnteredAndLeftFilesNothing()
{
    CamEditor editor;
    addSquareA(editor.cad());
    CAMLayer* layer = editor.chooseLayerAndCutter(QStringLiteral("Schrift"), -0.5, 1);
    editor.enterTool(UserEventId::EngraveTool);
    // The pointer only hovers over the square's top edge. A path that is merely under the mouse
    // must not count as chosen when the tool is left.
    editor.moveAt({150, 100});
    editor.leaveTool();
    QVERIFY(editor.isActive(editor.camState()->getCutPieState()));
    QCOMPARE(CamEditor::operationsOf(layer), QStringList());
    QCOMPARE(BasicGcode::getMaxGcodeNr(), 0);
    QVERIFY(editor.cam()->getDeleteDialog().groups().empty());
}

void TestCAMToolModes::thereAndBackIsAContour_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("filed");
    // The number before the colon is the operation's type: 0 for a cut, 1 for a pocket and 2 for
    // an engraving.
    QTest::newRow("cut") << int(UserEventId::CutTool) << "0: (100,300) (200,300) (100,300)";
    QTest::newRow("pocket") << int(UserEventId::PocketTool) << "1: (100,300) (200,300) (100,300)";
}

void TestCAMToolModes::thereAndBackIsAContour()
{
    QFETCH(int, tool);
    QFETCH(QString, filed);
    CamEditor editor;
    addThereAndBack(editor.cad());
    CAMLayer* layer = editor.chooseLayerAndCutter(QStringLiteral("Schlitz"), -1, 2);
    editor.enterTool(tool);
    editor.takeWholeAt({150, 300});
    // The cut is already filed by now, but the pocket is filed only on leaving, so both rows can
    // share this check.
    editor.leaveTool();
    QCOMPARE(CamEditor::operationsOf(layer), QStringList({filed}));
}

void TestCAMToolModes::pocketEnteredTwiceMakesTwoPockets()
{
    CamEditor editor;
    addSquareA(editor.cad());
    addSquareC(editor.cad());
    CAMLayer* layer = editor.chooseLayerAndCutter(QStringLiteral("Tasche"), -2, 3);
    editor.enterTool(UserEventId::PocketTool);
    editor.takeWholeAt({150, 100});
    // Switching to the tool that is already active ends its first activation, which files square
    // A. Without this step both squares would land in one pocket, "1: A | C", as in the rectangle
    // test.
    editor.switchTool(UserEventId::PocketTool);
    editor.takeWholeAt({550, 100});
    editor.leaveTool();
    QCOMPARE(CamEditor::operationsOf(layer), QStringList({"1: " + SquareA, "1: " + SquareC}));
}

void TestCAMToolModes::nothingWithoutLayerAndCutter_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("withLayer");
    QTest::newRow("cut, nothing chosen") << int(UserEventId::CutTool) << false;
    QTest::newRow("engrave, nothing chosen") << int(UserEventId::EngraveTool) << false;
    QTest::newRow("pocket, nothing chosen") << int(UserEventId::PocketTool) << false;
    QTest::newRow("cut, a layer but no cutter") << int(UserEventId::CutTool) << true;
    QTest::newRow("pocket, a layer but no cutter") << int(UserEventId::PocketTool) << true;
}

void TestCAMToolModes::nothingWithoutLayerAndCutter()
{
    QFETCH(int, tool);
    QFETCH(bool, withLayer);
    CamEditor editor;
    addSquareA(editor.cad());
    DialogSelectLayerAndCutter& dialog = editor.cam()->getSelectDialog();
    if (withLayer) {
        auto* tile = new DMLayerasButton(QStringLiteral("Kontur"), 0.0, -3, QColor(40, 120, 200));
        dialog.newLayer(tile);
        // The layer is selected by its own number, while -1 stands for no cutter, so just one half
        // of the required pair is present.
        dialog.externSelectLayerAndCutter(tile->layer.getNr(), -1);
    }
    editor.enterTool(tool);
    QVERIFY(dialog.isVisible());
    // Entering the tool has already opened the dialog. Hiding it here makes the later isVisible()
    // check prove that trying to take a path opens it again.
    dialog.hide();
    editor.takeWholeAt({150, 100});
    QCOMPARE(editor.info(), AskForBoth);
    QVERIFY(dialog.isVisible());
    editor.leaveTool();
    QCOMPARE(BasicGcode::getMaxGcodeNr(), 0);
    QVERIFY(editor.cam()->getDeleteDialog().groups().empty());
}

void TestCAMToolModes::newDrawingDropsWhatIsGathered_data()
{
    QTest::addColumn<int>("tool");
    QTest::newRow("engrave") << int(UserEventId::EngraveTool);
    QTest::newRow("pocket") << int(UserEventId::PocketTool);
}

void TestCAMToolModes::newDrawingDropsWhatIsGathered()
{
    QFETCH(int, tool);
    // Declared before the editor so that it is destroyed after it, and the folder outlasts the
    // program parts that use it.
    ProjectFixture::WorkingFolder folder;
    CamEditor editor;
    addSquareA(editor.cad());
    // The returned layer is not kept, because the new project removes it and the pointer must not
    // be used afterwards.
    editor.chooseLayerAndCutter(QStringLiteral("Kontur"), -3, 3);
    editor.enterTool(tool);
    editor.takeWholeAt({150, 100});
    // NEW while the tool gathers: the layer and the cutter of what it gathered are gone.
    editor.newProject(folder);
    QVERIFY(editor.cam()->getLayers().empty());
    // Leaving is the moment when gathered paths are normally filed, so this step would bring back
    // the old square if the tool still held it.
    editor.leaveTool();
    QVERIFY(editor.cam()->getLayers().empty());
    QVERIFY(editor.cam()->getDeleteDialog().groups().empty());
    // The tool works on in the new drawing, drawn in CAD.
    addSquareA(editor.cad());
    CAMLayer* layer = editor.chooseLayerAndCutter(QStringLiteral("Neu"), -1, 2);
    // The editor goes back to CAD first, so the tool is entered again from there and not continued
    // from its earlier activation.
    editor.send({UserEventId::GoToCad});
    editor.enterTool(tool);
    editor.takeWholeAt({150, 100});
    editor.leaveTool();
    QCOMPARE(layer->getGcodes().size(), size_t(1));
}

// The moc include after this line is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the class's meta-object code would be missing at link time.
TEST_MAIN(TestCAMToolModes)
#include "tst_CAMToolModes.moc"
