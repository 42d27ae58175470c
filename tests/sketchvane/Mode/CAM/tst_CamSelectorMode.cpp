// The path selector of the CAM tools, driven through the engrave tool's state with real mouse
// events on the view: click selections along a graph, closing at the first press, ending in
// empty space, rectangles over whole simple graphs, the marker, the straight line to another
// graph, and a drawing that changes under a selection.
#include "CamToolFixture.h"

#include <QtTest>
#include "tests/support/TestMain.h"

using CamToolFixture::CamEditor;
using CamToolFixture::SelectionLog;

namespace {

const QString Orange = QStringLiteral("#ffaf40");
const QString Green = QStringLiteral("#32ff7e");

// The drawing of every test: a closed six-sided loop, an open path of two lines and a graph
// whose middle node has three lines. Graph numbers ascend in that order.
struct Drawing
{
    explicit Drawing(CADMode* cad)
    {
        loop = CamToolFixture::addLoop(cad, {{100, 100}, {250, 100}, {400, 100}, {400, 200}, {250, 200}, {100, 200}});
        open = ToolFixture::addPolyline(cad, {{100, 300}, {200, 300}, {200, 400}});
        auto graph = std::make_unique<StrukturGraph>();
        StrukturPoint* middle = DrawingFixture::addPoint(*graph, 650, 300);
        for (QPointF arm : {QPointF(600, 300), QPointF(700, 300), QPointF(650, 400)})
            DrawingFixture::addLine(*graph, middle, DrawingFixture::addPoint(*graph, arm.x(), arm.y()));
        threeWay = graph.get();
        cad->addGraph(graph.release());
    }
    StrukturGraph* loop;
    StrukturGraph* open;
    StrukturGraph* threeWay;
};

const QString LoopPath = QStringLiteral("(100,100) (250,100) (400,100) (400,200) (250,200) (100,200) (100,100)");
const QString OpenPath = QStringLiteral("(100,300) (200,300) (200,400)");

// The engrave tool active on the drawing, with its selector's output written down.
struct Engraving : CamEditor
{
    Engraving() : drawing(cad()), log((enterTool(UserEventId::EngraveTool), selector()))
    {
    }
    CamSelectorMode* selector() { return engraveState()->getSelectorState()->getMode(); }
    bool selectionEnded() { return selector()->getStartPoint() == QPointF(-10000, -10000); }

    Drawing drawing;
    SelectionLog log;
};

} // namespace

class TestCamSelectorMode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { EditorFixture::freshStart(); }
    void twoClicksAtOnePlaceTakeTheWholeGraph_data();
    void twoClicksAtOnePlaceTakeTheWholeGraph();
    void clicksFollowTheGraphAndCloseAtTheFirstPress();
    void clickOnNothingEndsTheOpenPath();
    void clickOnNothingFirstEndsWithoutResult();
    void rectangleTakesWholeSimpleGraphs_data();
    void rectangleTakesWholeSimpleGraphs();
    void rectangleTakesOnlyAcceptedKinds_data();
    void rectangleTakesOnlyAcceptedKinds();
    void markerTurnsGreenOnlyAtTheFirstPress();
    void anotherGraphGetsStraightLine();
    void previewFollowsTheCursor_data();
    void previewFollowsTheCursor();
    void drawingChangedUnderSelection();
};

void TestCamSelectorMode::twoClicksAtOnePlaceTakeTheWholeGraph_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("path");
    QTest::newRow("closed, on a line") << QPointF(175, 100) << LoopPath;
    QTest::newRow("closed, on a node") << QPointF(400, 200) << LoopPath;
    QTest::newRow("open, on a line") << QPointF(200, 350) << OpenPath;
    QTest::newRow("open, on an end node") << QPointF(200, 400) << OpenPath;
}

void TestCamSelectorMode::twoClicksAtOnePlaceTakeTheWholeGraph()
{
    QFETCH(QPointF, at);
    QFETCH(QString, path);
    Engraving editor;
    editor.clickAt(at);
    QVERIFY(editor.selector()->isClosing());
    QCOMPARE(editor.log.take(), QStringList());
    editor.clickAt(at);
    QCOMPARE(editor.log.take(), QStringList({"polygon " + path}));
    QVERIFY(editor.selectionEnded());
}

void TestCamSelectorMode::clicksFollowTheGraphAndCloseAtTheFirstPress()
{
    Engraving editor;
    editor.clickAt({175, 100});
    editor.clickAt({400, 150});
    QCOMPARE(CamToolFixture::describe(editor.selector()->getAccumulatedPath()),
             QStringLiteral("(175,100) (250,100) (400,100) (400,150)"));
    editor.clickAt({175, 200});
    // Back along the loop's left side and top towards the first press.
    editor.moveAt({100, 150});
    editor.moveAt({130, 100});
    QCOMPARE(CamToolFixture::describe(editor.selector()->getPreviewPath()),
             QStringLiteral("(175,200) (100,200) (100,100) (130,100)"));
    QCOMPARE(editor.log.take(), QStringList());
    editor.clickAt({175, 100});
    QCOMPARE(editor.log.take(), QStringList({"polygon (175,100) (250,100) (400,100) (400,150) (400,200) (250,200) "
                                             "(175,200) (100,200) (100,100) (175,100)"}));
    QVERIFY(editor.selectionEnded());
}

void TestCamSelectorMode::clickOnNothingEndsTheOpenPath()
{
    Engraving editor;
    editor.clickAt({175, 100});
    editor.clickAt({400, 150});
    editor.clickAt({500, 500});
    QCOMPARE(editor.log.take(), QStringList({"polygon (175,100) (250,100) (400,100) (400,150)"}));
    QVERIFY(editor.selectionEnded());
    // A new selection starts from scratch.
    editor.clickAt({200, 350});
    editor.clickAt({200, 350});
    QCOMPARE(editor.log.take(), QStringList({"polygon " + OpenPath}));
}

void TestCamSelectorMode::clickOnNothingFirstEndsWithoutResult()
{
    Engraving editor;
    editor.clickAt({500, 500});
    editor.clickAt({520, 500});
    QCOMPARE(editor.log.take(), QStringList());
    QVERIFY(editor.selectionEnded());
}

void TestCamSelectorMode::rectangleTakesWholeSimpleGraphs_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    // Over the loop's lower nodes, the open path's first two nodes and two nodes of the
    // three-way graph.
    QTest::newRow("down and right") << QPointF(80, 180) << QPointF(660, 320);
    QTest::newRow("up and left") << QPointF(660, 320) << QPointF(80, 180);
    QTest::newRow("up and right") << QPointF(80, 320) << QPointF(660, 180);
}

void TestCamSelectorMode::rectangleTakesWholeSimpleGraphs()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    Engraving editor;
    QVERIFY(editor.dragRectangle(editor.selector(), from, to));
    QCOMPARE(editor.log.take(), QStringList({"polygons " + LoopPath + " | " + OpenPath}));
    QVERIFY(editor.selectionEnded());
    QVERIFY(!editor.selector()->isRectMode());
}

void TestCamSelectorMode::rectangleTakesOnlyAcceptedKinds_data()
{
    QTest::addColumn<bool>("acceptClosed");
    QTest::addColumn<bool>("acceptOpen");
    QTest::addColumn<QStringList>("result");
    QTest::newRow("closed only") << true << false << QStringList({"polygons " + LoopPath});
    QTest::newRow("open only") << false << true << QStringList({"polygons " + OpenPath});
    QTest::newRow("neither") << false << false << QStringList();
}

void TestCamSelectorMode::rectangleTakesOnlyAcceptedKinds()
{
    QFETCH(bool, acceptClosed);
    QFETCH(bool, acceptOpen);
    QFETCH(QStringList, result);
    Engraving editor;
    editor.selector()->acceptClosed = acceptClosed;
    editor.selector()->acceptOpen = acceptOpen;
    QVERIFY(editor.dragRectangle(editor.selector(), {80, 180}, {660, 320}));
    QCOMPARE(editor.log.take(), result);
    QVERIFY(editor.selectionEnded());
}

void TestCamSelectorMode::markerTurnsGreenOnlyAtTheFirstPress()
{
    Engraving editor;
    // Inside the marker's dot, off the line it sits on.
    const QPointF inMarker(175, 104);
    editor.moveAt({175, 100});
    QVERIFY(editor.selector()->isHovering());
    QVERIFY(!editor.selector()->isClosing());
    QCOMPARE(editor.colourAt(inMarker), Orange);
    editor.clickAt({175, 100});
    QVERIFY(editor.selector()->isClosing());
    QCOMPARE(editor.colourAt(inMarker), Green);
    editor.moveAt({250, 150});
    QVERIFY(!editor.selector()->isClosing());
    QCOMPARE(editor.colourAt(inMarker).toUpper(), QStringLiteral("#FFFFFF"));
}

void TestCamSelectorMode::anotherGraphGetsStraightLine()
{
    Engraving editor;
    editor.clickAt({175, 100});
    editor.moveAt({400, 150});
    QCOMPARE(editor.selector()->getNodePath().size(), size_t(2));
    // Inside node (250,100)'s dot, off the preview line through it: highlighted.
    QCOMPARE(editor.colourAt({250, 103}), Orange);
    const QPointF onStraightLine(170, 140);
    QCOMPARE(editor.colourAt(onStraightLine).toUpper(), QStringLiteral("#FFFFFF"));

    editor.moveAt({150, 300});
    QVERIFY(editor.selector()->isLineShown());
    QVERIFY(editor.selector()->getNodePath().empty());
    QCOMPARE(editor.colourAt(onStraightLine), Orange);
    QCOMPARE(editor.colourAt({250, 103}), QStringLiteral("#000000"));
    // The last path built on the first graph stays as the preview.
    QCOMPARE(CamToolFixture::describe(editor.selector()->getPreviewPath()),
             QStringLiteral("(175,100) (250,100) (400,100) (400,150)"));
    QCOMPARE(editor.log.take(), QStringList());

    // Back on the same element of the first graph: its path is searched again.
    editor.moveAt({400, 150});
    QVERIFY(!editor.selector()->isLineShown());
    QCOMPARE(editor.selector()->getNodePath().size(), size_t(2));
    QCOMPARE(CamToolFixture::describe(editor.selector()->getPreviewPath()),
             QStringLiteral("(175,100) (250,100) (400,100) (400,150)"));
    QCOMPARE(editor.colourAt({250, 103}), Orange);
}

void TestCamSelectorMode::previewFollowsTheCursor_data()
{
    QTest::addColumn<QList<QPointF>>("moves");
    QTest::addColumn<QString>("preview");
    QTest::newRow("further, then nearer") << QList<QPointF>{{400, 150}, {250, 100}}
                                          << QStringLiteral("(175,100) (250,100)");
    QTest::newRow("nearer, then further") << QList<QPointF>{{250, 100}, {400, 150}}
                                          << QStringLiteral("(175,100) (250,100) (400,100) (400,150)");
    QTest::newRow("round the other way") << QList<QPointF>{{400, 150}, {175, 200}}
                                         << QStringLiteral("(175,100) (100,100) (100,200) (175,200)");
    QTest::newRow("the other way, then back") << QList<QPointF>{{175, 200}, {400, 150}}
                                              << QStringLiteral("(175,100) (250,100) (400,100) (400,150)");
    QTest::newRow("down the left side, then further") << QList<QPointF>{{100, 150}, {175, 200}}
                                                      << QStringLiteral("(175,100) (100,100) (100,200) (175,200)");
}

// The preview the cursor leaves behind on the loop from a click on its top left line is the
// path to where the cursor stopped, however the cursor came there.
void TestCamSelectorMode::previewFollowsTheCursor()
{
    QFETCH(QList<QPointF>, moves);
    QFETCH(QString, preview);
    Engraving editor;
    editor.clickAt({175, 100});
    for (QPointF at : moves)
        editor.moveAt(at);
    QCOMPARE(CamToolFixture::describe(editor.selector()->getPreviewPath()), preview);
    // A click appends exactly that.
    editor.clickAt(moves.last());
    QCOMPARE(CamToolFixture::describe(editor.selector()->getAccumulatedPath()), preview);
}

void TestCamSelectorMode::drawingChangedUnderSelection()
{
    Engraving editor;
    editor.clickAt({175, 100});
    editor.moveAt({400, 150});
    QVERIFY(!editor.selector()->getNodePath().empty());
    editor.cad()->removeGraph(editor.drawing.loop);
    // The nodes and the graph are gone: nothing of them is drawn or searched any more.
    editor.paint();
    QVERIFY(editor.selector()->getNodePath().empty());
    QVERIFY(!editor.selector()->isHovering());
    // The click into empty space ends the selection without a path to hand on.
    editor.clickAt({500, 500});
    QCOMPARE(editor.log.take(), QStringList());
    QVERIFY(editor.selectionEnded());
    editor.clickAt({200, 350});
    editor.clickAt({200, 350});
    QCOMPARE(editor.log.take(), QStringList({"polygon " + OpenPath}));
}

TEST_MAIN(TestCamSelectorMode)
#include "tst_CamSelectorMode.moc"
