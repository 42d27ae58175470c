// The holding-tab tool: splitting tab lines once and twice, marking the lines between the nodes
// of a path, the height dialog, and in the running central widget tabs clicked onto a cut's tab
// graph through the tab tool's own path selector, the export rising over them, only the cuts
// shown meanwhile, picks on two tab graphs inserting nothing, only the tab graph under the cursor
// making its points and lines, and tabs added, removed, moved and added again after the tool was
// left, exported through the export dialog's button to the same file while the tool is open and
// after it has closed.
#include "CamToolFixture.h"
#include "tests/sketchvane/cam/OperationFixture.h"
#include "tests/support/CamGcodeChecker.h"

#include "sketchvane/Mode/CAM/CAMTabMode.h"
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/cam/TabPath.h"
#include "sketchvane/editor/Selector.h"
#include "sketchvane/model/StrukturTabLine.h"
#include "sketchvane/model/StrukturTabPoint.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include "tests/support/TestMain.h"

using CamToolFixture::CamEditor;

namespace {

using TabPoint = StrukturTabPoint;
using TabLine = StrukturTabLine;

TabPoint* addTabPoint(StrukturGraph& graph, double x, double y)
{
    return DrawingFixture::addPoint<TabPoint>(graph, x, y);
}
TabLine* addTabLine(StrukturGraph& graph, StrukturPoint* from, StrukturPoint* to)
{
    return DrawingFixture::addLine<TabLine>(graph, from, to);
}

QString number(double value)
{
    return QString::number(value, 'g', 6);
}

// Every line in connection-number order as "(x1,y1)-(x2,y2):height", from its first node to its
// second.
QString linesOf(const StrukturGraph& graph)
{
    QStringList lines;
    for (const auto& entry : graph.getConnections()) {
        auto* line = static_cast<TabLine*>(StrukturConnection::of(entry.second.get()));
        const QPointF a = StrukturPoint::of(line->node1)->position();
        const QPointF b = StrukturPoint::of(line->node2)->position();
        lines << QStringLiteral("(%1,%2)-(%3,%4):%5").arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y()).arg(number(line->tabHeight));
    }
    return lines.join(QLatin1Char(' '));
}

// Every node with a tab, in node-number order, as "(x,y):height".
QString raisedNodesOf(const StrukturGraph& graph)
{
    QStringList nodes;
    for (const auto& entry : graph.getNodes()) {
        auto* point = static_cast<TabPoint*>(StrukturPoint::of(entry.second.get()));
        if (point->tabHeight != 0.0)
            nodes << QStringLiteral("(%1,%2):%3").arg(point->x()).arg(point->y()).arg(number(point->tabHeight));
    }
    return nodes.join(QLatin1Char(' '));
}

// The square tab loop (0,0), (100,0), (100,100), (0,100), lines in that order around.
struct TabLoop
{
    TabLoop()
    {
        corners = {addTabPoint(graph, 0, 0), addTabPoint(graph, 100, 0), addTabPoint(graph, 100, 100),
                   addTabPoint(graph, 0, 100)};
        for (size_t i = 0; i < 4; ++i)
            sides.push_back(addTabLine(graph, corners[i], corners[(i + 1) % 4]));
    }
    StrukturGraph graph;
    std::vector<TabPoint*> corners;
    std::vector<TabLine*> sides;
};

// A square drawing of side 100 from (left, 100).
void addSquare(CADMode* cad, double left)
{
    CamToolFixture::addLoop(cad, {{left, 100}, {left + 100, 100}, {left + 100, 200}, {left, 200}});
}

// A cut inside the square of side 100 from (100, 100) on a new layer down to `end`, with a 2 mm
// cutter; the cut tool is still active.
CAMLayer* cutInsideSquare(CamEditor& editor, double end)
{
    addSquare(editor.cad(), 100);
    CAMLayer* layer = editor.chooseLayerAndCutter(QStringLiteral("Teil"), end, 2);
    editor.enterTool(UserEventId::CutTool);
    editor.key(Qt::Key_Q);
    editor.takeWholeAt({150, 100});
    return layer;
}

// Squares of side 100 from (100, 100) and (300, 100), a cut inside each on one layer down to -3
// with a 2 mm cutter, and the tab tool active.
void tabToolOverTwoCuts(CamEditor& editor)
{
    addSquare(editor.cad(), 100);
    addSquare(editor.cad(), 300);
    editor.chooseLayerAndCutter(QStringLiteral("Teil"), -3, 2);
    editor.enterTool(UserEventId::CutTool);
    editor.key(Qt::Key_Q);
    editor.takeWholeAt({150, 100});
    editor.takeWholeAt({350, 100});
    editor.switchTool(UserEventId::TabTool);
}

// Types the tab height into the tool's dialog, over what it shows.
void typeHeight(CAMTabMode* tool, const QString& text)
{
    auto* edit = tool->getDialog().findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The non-white pixels of the layer's drawing inside the rectangle of the drawing.
int drawnPixels(CAMLayer* layer, const QRect& area)
{
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    layer->render(&painter);
    painter.end();
    int drawn = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            drawn += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    return drawn;
}

// The lines and points of a cut's tab paths with a tab, in number order, as "(x1,y1)-(x2,y2):height"
// and "(x,y):height".
QStringList raisedOf(const GcodeCut& cut)
{
    QStringList raised;
    for (const TabPath& path : cut.tabPaths()) {
        for (const TabPath::Line& line : path.lines)
            if (line.tabHeight != 0.0)
                raised << QStringLiteral("(%1,%2)-(%3,%4):%5")
                              .arg(line.line.x1())
                              .arg(line.line.y1())
                              .arg(line.line.x2())
                              .arg(line.line.y2())
                              .arg(number(line.tabHeight));
        for (const TabPath::Point& point : path.points)
            if (point.tabHeight != 0.0)
                raised << QStringLiteral("(%1,%2):%3").arg(point.position.x()).arg(point.position.y()).arg(number(point.tabHeight));
    }
    return raised;
}

// The "tab_heigth" values other than 0 of the saved elements of the name under `element`.
QStringList savedTabs(const QDomElement& element, const QString& name)
{
    QStringList heights;
    const QDomNodeList found = element.elementsByTagName(name);
    for (int i = 0; i < found.size(); ++i) {
        const QString height = found.at(i).toElement().attribute(QStringLiteral("tab_heigth"));
        if (height != QLatin1String("0"))
            heights << height;
    }
    return heights;
}

// The largest difference of two images of one size in any channel of any pixel.
int largestChannelDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// The file the export dialog's button writes, shown as the export pie shows it, with the file
// dialog answered by a path in a folder of its own.
QString exportedFile(CamEditor& editor)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tabs.gcode"));
    SketchvanePrompt::setAnswerer([&path](const SketchvanePrompt::Request& request, QString* answer) {
        if (request.kind != SketchvanePrompt::Kind::SaveFile)
            return true;
        *answer = path;
        return true;
    });
    editor.cam()->showExportDialog();
    DialogExportGcode& dialog = editor.cam()->getExportDialog();
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("exportButton"));
    if (!button || !button->isVisible())
        return QStringLiteral("no visible export button");
    QTest::mouseClick(button, Qt::LeftButton);
    SketchvanePrompt::setAnswerer([](const SketchvanePrompt::Request&, QString*) { return false; });
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no file written");
    return QString::fromUtf8(file.readAll());
}

// The tab graph of the container whose nodes lie in the rectangle, when open.
StrukturGraph* tabGraphIn(CAMMode* cam, const QRectF& area)
{
    for (const auto& entry : cam->getTabGraphs())
        if (area.contains(StrukturPoint::of(entry.second->getNodes().begin()->second.get())->position()))
            return entry.second.get();
    return nullptr;
}

} // namespace

class TestCAMTabMode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        EditorFixture::freshStart();
        CamFixture::resetCounters();
    }
    void splitInsideOneLine_data();
    void splitInsideOneLine();
    void tabOverTwoLinesOfALoop();
    void pickOnTabPointSetsOnlyItsHeight();
    void markLineNeedsTwoConnectionsEach_data();
    void markLineNeedsTwoConnectionsEach();
    void heightDialog_data();
    void heightDialog();
    void tabsClickedOntoACutRaiseItsExport();
    void picksOnTwoTabGraphsInsertNothing();
    void splitOfTheFirstLineMayReverseTheWalk();
    void tabsStayInTheToolPathOnceTheToolCloses_data();
    void tabsStayInTheToolPathOnceTheToolCloses();
    void aStartStaysUntilItsOwnGraphChanges_data();
    void aStartStaysUntilItsOwnGraphChanges();
    void cutsLookTheSameOpenedOrNot();
    void onlyTheGraphUnderTheCursorMakesItsElements();
    void tabEditsExportTheirFile_data();
    void tabEditsExportTheirFile();
};

void TestCAMTabMode::splitInsideOneLine_data()
{
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QString>("lines");
    QTest::newRow("start nearer the first node") << false << QPointF(20, 0) << QPointF(60, 0)
                                                 << "(0,0)-(20,0):0 (20,0)-(60,0):2 (60,0)-(100,0):0";
    QTest::newRow("end nearer the first node") << false << QPointF(60, 0) << QPointF(20, 0)
                                               << "(0,0)-(20,0):0 (60,0)-(20,0):2 (60,0)-(100,0):0";
    QTest::newRow("line drawn the other way") << true << QPointF(20, 0) << QPointF(60, 0)
                                              << "(100,0)-(60,0):0 (20,0)-(60,0):2 (20,0)-(0,0):0";
}

void TestCAMTabMode::splitInsideOneLine()
{
    QFETCH(bool, reversed);
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(QString, lines);
    StrukturGraph graph;
    TabPoint* a = addTabPoint(graph, 0, 0);
    TabPoint* b = addTabPoint(graph, 100, 0);
    TabLine* line = reversed ? addTabLine(graph, b, a) : addTabLine(graph, a, b);
    CAMTabMode tool;
    tool.getNodePath(line, start, line, end, {});
    QCOMPARE(linesOf(graph), lines);
    // The new points keep no height of their own.
    QCOMPARE(raisedNodesOf(graph), QString());
    QCOMPARE(graph.getNodes().size(), size_t(4));
    QCOMPARE(tool.getTabHeight(), 2.0);
}

void TestCAMTabMode::tabOverTwoLinesOfALoop()
{
    TabLoop loop;
    CAMTabMode tool;
    // From the bottom side to the top side: the search goes round by (0,0) and (0,100).
    const std::vector<Node*> path = loop.graph.findPath(loop.sides[0], loop.sides[2]);
    QCOMPARE(path.size(), size_t(2));
    tool.getNodePath(loop.sides[0], QPointF(50, 0), loop.sides[2], QPointF(50, 100), path);
    QCOMPARE(linesOf(loop.graph), QStringLiteral("(100,0)-(100,100):0 (0,100)-(0,0):2 (0,0)-(50,0):2 (50,0)-(100,0):0 "
                                                 "(100,100)-(50,100):0 (50,100)-(0,100):2"));
    QCOMPARE(raisedNodesOf(loop.graph), QStringLiteral("(0,0):2 (0,100):2 (50,0):2 (50,100):2"));
}

void TestCAMTabMode::pickOnTabPointSetsOnlyItsHeight()
{
    TabLoop loop;
    CAMTabMode tool;
    const QString before = linesOf(loop.graph);
    const uint64_t revision = loop.graph.revision();
    tool.getNodePath(loop.corners[1], QPointF(100, 0), loop.corners[1], QPointF(100, 0),
                     loop.graph.findPath(loop.corners[1], loop.corners[1]));
    QCOMPARE(linesOf(loop.graph), before);
    QCOMPARE(raisedNodesOf(loop.graph), QStringLiteral("(100,0):2"));
    // No element came or went, but the graph draws differently: the view's kept picture of it
    // follows its revision.
    QVERIFY(loop.graph.revision() != revision);
}

void TestCAMTabMode::markLineNeedsTwoConnectionsEach_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("lines");
    QTest::newRow("two neighbours of a loop") << "loop" << 0 << 1
                                              << "(0,0)-(100,0):2 (100,0)-(100,100):0 (100,100)-(0,100):0";
    QTest::newRow("no shared line") << "loop" << 0 << 2 << "(0,0)-(100,0):0 (100,0)-(100,100):0 (100,100)-(0,100):0";
    QTest::newRow("an end node") << "open" << 0 << 1 << "(0,0)-(100,0):0 (100,0)-(100,100):0 (100,100)-(0,100):0";
    QTest::newRow("a node of three lines") << "three" << 1 << 0
                                           << "(0,0)-(100,0):0 (100,0)-(100,100):0 (100,100)-(0,100):0 "
                                              "(100,0)-(200,0):0";
}

void TestCAMTabMode::markLineNeedsTwoConnectionsEach()
{
    QFETCH(QString, shape);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, lines);
    StrukturGraph graph;
    std::vector<TabPoint*> nodes{addTabPoint(graph, 0, 0), addTabPoint(graph, 100, 0), addTabPoint(graph, 100, 100),
                                 addTabPoint(graph, 0, 100)};
    for (size_t i = 0; i < 3; ++i)
        addTabLine(graph, nodes[i], nodes[i + 1]);
    if (shape == QLatin1String("loop"))
        addTabLine(graph, nodes[3], nodes[0]);
    if (shape == QLatin1String("three"))
        addTabLine(graph, nodes[1], addTabPoint(graph, 200, 0));
    CAMTabMode tool;
    tool.markLine(nodes[size_t(from)], nodes[size_t(to)]);
    QString expected = lines;
    if (shape == QLatin1String("loop"))
        expected += QStringLiteral(" (0,100)-(0,0):0");
    QCOMPARE(linesOf(graph), expected);
}

void TestCAMTabMode::heightDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("hint");
    QTest::newRow("decimal comma") << "2,5" << 2.5 << "<p><strong>Tab</strong> 2.5mm</p>";
    QTest::newRow("decimal point") << "1.25" << 1.25 << "<p><strong>Tab</strong> 1.25mm</p>";
    QTest::newRow("negative") << "-3" << 3.0 << "<p><strong>Tab</strong> 3mm</p>";
    QTest::newRow("a letter") << "x" << 0.0 << "<p><strong>Tab</strong> 0mm</p>";
    QTest::newRow("not a number") << "nan" << 0.0 << "<p><strong>Tab</strong> 0mm</p>";
    QTest::newRow("infinite") << "1e999" << 0.0 << "<p><strong>Tab</strong> 0mm</p>";
}

void TestCAMTabMode::heightDialog()
{
    QFETCH(QString, typed);
    QFETCH(double, height);
    QFETCH(QString, hint);
    CamEditor editor;
    editor.enterTool(UserEventId::TabTool);
    CAMTabMode* tool = editor.tabState()->getMode();
    DialogTabHeigth& dialog = tool->getDialog();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit"))->text(), QStringLiteral("2"));
    QCOMPARE(dialog.getTabHeight(), 2.0);
    typeHeight(tool, typed);
    QCOMPARE(dialog.getTabHeight(), height);
    QCOMPARE(editor.info(), hint);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(editor.info(), hint);
}

void TestCAMTabMode::tabsClickedOntoACutRaiseItsExport()
{
    CamEditor editor;
    addSquare(editor.cad(), 100);
    CamToolFixture::addLoop(editor.cad(), {{500, 100}, {600, 100}, {600, 200}, {500, 200}});
    CAMLayer* layer = editor.chooseLayerAndCutter(QStringLiteral("Teil"), -3, 2);
    editor.enterTool(UserEventId::CutTool);
    editor.key(Qt::Key_Q);
    editor.takeWholeAt({150, 100});
    editor.switchTool(UserEventId::PocketTool);
    editor.takeWholeAt({550, 100});
    editor.leaveTool();
    const QRect pocketArea(500, 100, 101, 101);
    QVERIFY(drawnPixels(layer, pocketArea) > 0);

    editor.send({UserEventId::TabTool});
    editor.settle();
    CAMTabMode* tool = editor.tabState()->getMode();
    QCOMPARE(editor.info(), QStringLiteral("<p><strong>Tab</strong></p>"));
    QVERIFY(tool->getDialog().isVisible());
    // Only the cuts are shown while tabs are placed.
    QCOMPARE(drawnPixels(layer, pocketArea), 0);
    typeHeight(tool, QStringLiteral("2,5"));
    // The cursor over the cut's tool path opens its tab graph.
    QVERIFY(!tabGraphIn(editor.cam(), QRectF(100, 100, 100, 100)));
    editor.moveAt({130, 101});
    StrukturGraph* tabs = tabGraphIn(editor.cam(), QRectF(100, 100, 100, 100));
    QVERIFY(tabs);
    const size_t lines = tabs->getConnections().size();
    // Two clicks on the inside path's top side, 1 mm inside the contour.
    editor.clickAt({130, 101});
    editor.clickAt({170, 101});
    QCOMPARE(tabs->getConnections().size(), lines + 2);
    QStringList raised;
    for (const auto& entry : tabs->getConnections()) {
        auto* line = static_cast<TabLine*>(StrukturConnection::of(entry.second.get()));
        if (line->tabHeight != 0.0)
            raised << QStringLiteral("(%1,%2)-(%3,%4):%5").arg(line->x1()).arg(line->y1()).arg(line->x2()).arg(line->y2()).arg(line->tabHeight);
    }
    QCOMPARE(raised, QStringList({"(130,101)-(170,101):2.5"}));
    QVERIFY(editor.cad()->getGraphs().size() == 2);
    GcodeCut* cut = editor.cam()->getCutsByGraph().at(tabs->nr);

    editor.leaveTool();
    QVERIFY(drawnPixels(layer, pocketArea) > 0);
    // The cut rises to 2.5 mm above its end height over the tab on every pass below it.
    layer->setSafeHeight(0.0);
    const QString text = cut->exportToString();
    CamGcodeCheck::Heights heights;
    heights.start = 0;
    heights.end = -3;
    heights.depth = 1;
    heights.tabTops = {-0.5};
    QVERIFY(OperationFixture::passesChecker(text, heights));
    // Passes at -1, -2 and -3 each rise onto the tab.
    QCOMPARE(OperationFixture::zWords(text, QStringLiteral("G1 Z")).count(QStringLiteral("-0.500")), 3);
    QVERIFY(text.contains(QStringLiteral("X130.000 Y-101.000\n")));
    QVERIFY(text.contains(QStringLiteral("X170.000 Y-101.000\n")));
}

void TestCAMTabMode::picksOnTwoTabGraphsInsertNothing()
{
    CamEditor editor;
    tabToolOverTwoCuts(editor);
    editor.moveAt({130, 101});
    editor.moveAt({330, 101});
    StrukturGraph* first = tabGraphIn(editor.cam(), QRectF(100, 100, 100, 100));
    StrukturGraph* second = tabGraphIn(editor.cam(), QRectF(300, 100, 100, 100));
    QVERIFY(first && second);
    const QString firstBefore = linesOf(*first);
    const QString secondBefore = linesOf(*second);
    CamSelectorMode* selector = editor.tabState()->getSelectorState()->getMode();
    int emitted = 0;
    QObject::connect(selector, &CamSelectorMode::emitNodePath, selector, [&emitted] { ++emitted; });
    editor.clickAt({130, 101});
    editor.clickAt({330, 101});
    QCOMPARE(emitted, 0);
    QCOMPARE(linesOf(*first), firstBefore);
    QCOMPARE(linesOf(*second), secondBefore);
    // The selection goes on from the pick on the second graph.
    QVERIFY(selector->getStartPoint() != QPointF(-10000, -10000));
    editor.clickAt({370, 101});
    QCOMPARE(emitted, 1);
    QCOMPARE(linesOf(*first), firstBefore);
    QVERIFY(linesOf(*second).contains(QStringLiteral("(330,101)-(370,101):2")));
}

void TestCAMTabMode::splitOfTheFirstLineMayReverseTheWalk()
{
    CamEditor editor;
    CAMLayer* layer = cutInsideSquare(editor, -1);
    editor.switchTool(UserEventId::TabTool);
    editor.moveAt({150, 101});
    StrukturGraph* tabs = tabGraphIn(editor.cam(), QRectF(100, 100, 100, 100));
    QVERIFY(tabs);
    GcodeCut* cut = editor.cam()->getCutsByGraph().at(tabs->nr);
    layer->setSafeHeight(0.0);
    const auto cornersOf = [](const QString& text) {
        QStringList corners;
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1Char('X')) && !corners.contains(line))
                corners << line;
        return corners.join(QLatin1Char(' '));
    };
    QCOMPARE(cornersOf(cut->exportToString()),
             QStringLiteral("X101.000 Y-199.000 X101.000 Y-101.000 X199.000 Y-101.000 X199.000 Y-199.000"));
    // The tab on the lowest-numbered line of the lowest-numbered point, the bottom side.
    Node* start = tabs->getNodes().begin()->second.get();
    auto* firstLine = static_cast<TabLine*>(StrukturConnection::of(start->connections.begin()->second));
    const QLineF along = firstLine->line();
    editor.clickAt(along.pointAt(0.4));
    editor.clickAt(along.pointAt(0.6));
    // Its new lines take higher numbers: the walk now runs the other way round, ending over the
    // tab on the bottom side. Kept as the cut's walk defines it.
    QCOMPARE(cornersOf(cut->exportToString()), QStringLiteral("X199.000 Y-199.000 X199.000 Y-101.000 X101.000 Y-101.000 "
                                                              "X101.000 Y-199.000 X140.000 Y-199.000 X160.000 Y-199.000"));
}

void TestCAMTabMode::tabsStayInTheToolPathOnceTheToolCloses_data()
{
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");
    QTest::addColumn<QStringList>("raised");
    QTest::addColumn<int>("savedLines");
    QTest::addColumn<int>("savedPoints");
    QTest::addColumn<int>("rises");
    // The inside path of the square from (100,100) to (200,200) with a 2 mm cutter runs 1 mm
    // inside it; 3 passes (to -1, -2 and -3) each rise onto every tab.
    // Split points of one line keep no height; a path through nodes raises them and the points
    // it splits in.
    QTest::newRow("inside one line") << QPointF(130, 101) << QPointF(170, 101)
                                     << QStringList({"(130,101)-(170,101):2.5"}) << 1 << 0 << 3;
    QTest::newRow("over a corner") << QPointF(170, 101) << QPointF(199, 130)
                                   << QStringList({"(170,101)-(199,101):2.5", "(199,101)-(199,130):2.5", "(199,101):2.5",
                                                   "(170,101):2.5", "(199,130):2.5"})
                                   << 2 << 3 << 3;
    // From the top side to the bottom side the search goes round the left side.
    QTest::newRow("across the part") << QPointF(150, 101) << QPointF(150, 199)
                                     << QStringList({"(101,199)-(101,101):2.5", "(101,101)-(150,101):2.5",
                                                     "(150,199)-(101,199):2.5", "(101,199):2.5", "(101,101):2.5",
                                                     "(150,101):2.5", "(150,199):2.5"})
                                     << 3 << 4 << 3;
}

void TestCAMTabMode::tabsStayInTheToolPathOnceTheToolCloses()
{
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    QFETCH(QStringList, raised);
    QFETCH(int, savedLines);
    QFETCH(int, savedPoints);
    QFETCH(int, rises);
    CamEditor editor;
    CAMLayer* layer = cutInsideSquare(editor, -3);
    editor.leaveTool();
    GcodeCut* cut = editor.cam()->cuts().front();
    // Outside the tab tool the cut holds its tool path as plain values only.
    QVERIFY(editor.cam()->getTabGraphs().empty());
    QVERIFY(cut->builtTabGraphs().empty());
    const size_t lines = cut->tabPaths().front().lines.size();

    editor.send({UserEventId::TabTool});
    editor.settle();
    // Activated, the tool opens no graph until its cursor comes near a cut.
    QVERIFY(editor.cam()->getTabGraphs().empty());
    editor.moveAt({150, 101});
    StrukturGraph* tabs = tabGraphIn(editor.cam(), QRectF(100, 100, 100, 100));
    QVERIFY(tabs);
    QCOMPARE(tabs->getConnections().size(), lines);
    typeHeight(editor.tabState()->getMode(), QStringLiteral("2,5"));
    editor.clickAt(first);
    editor.clickAt(second);
    const QString edited = linesOf(*tabs);
    editor.leaveTool();

    // The tool's graphs are gone; what was done with them is in the tool path.
    QVERIFY(editor.cam()->getTabGraphs().empty());
    QVERIFY(cut->builtTabGraphs().empty());
    QCOMPARE(raisedOf(*cut), raised);
    // Saved from the tool path.
    QDomDocument document;
    const QDomElement saved = CamFixture::written(*cut, document, QStringLiteral("CAM"));
    QCOMPARE(savedTabs(saved, QStringLiteral("StrukturTabLine")), QVector<QString>(savedLines, QStringLiteral("2.5")).toList());
    QCOMPARE(savedTabs(saved, QStringLiteral("StrukturTabPoint")), QVector<QString>(savedPoints, QStringLiteral("2.5")).toList());
    // Exported from it: every pass rises 2.5 mm above the end height over every tab line.
    layer->setSafeHeight(0.0);
    const QString text = cut->exportToString();
    QCOMPARE(OperationFixture::zWords(text, QStringLiteral("G1 Z")).count(QStringLiteral("-0.500")), rises);
    // Opened again, the tool shows the graph as it was left.
    editor.send({UserEventId::TabTool});
    editor.settle();
    editor.moveAt({150, 101});
    StrukturGraph* again = tabGraphIn(editor.cam(), QRectF(100, 100, 100, 100));
    QVERIFY(again);
    QCOMPARE(linesOf(*again), edited);
    editor.leaveTool();
    QCOMPARE(raisedOf(*cut), raised);
}

void TestCAMTabMode::aStartStaysUntilItsOwnGraphChanges_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<bool>("tabMade");
    // On its way the cursor passes over the other cut, whose tab graph it opens.
    QTest::newRow("the other cut's graph opened") << "open the other" << true;
    QTest::newRow("its own graph changed") << "change" << false;
    QTest::newRow("its cut removed") << "remove" << false;
}

void TestCAMTabMode::aStartStaysUntilItsOwnGraphChanges()
{
    QFETCH(QString, between);
    QFETCH(bool, tabMade);
    CamEditor editor;
    tabToolOverTwoCuts(editor);
    CamSelectorMode* selector = editor.tabState()->getSelectorState()->getMode();
    int emitted = 0;
    QObject::connect(selector, &CamSelectorMode::emitNodePath, selector, [&emitted] { ++emitted; });
    // The start of a tab on the first cut's top side, which opens that cut's graph alone.
    editor.clickAt({130, 101});
    QCOMPARE(editor.cam()->getTabGraphs().size(), size_t(1));
    StrukturGraph* tabs = tabGraphIn(editor.cam(), QRectF(100, 100, 100, 100));
    QVERIFY(tabs);
    const QPointer<GcodeCut> cut = editor.cam()->getCutsByGraph().at(tabs->nr);
    const uint64_t generation = Graph::drawingGeneration();
    if (between == QLatin1String("open the other")) {
        editor.moveAt({330, 101});
        QCOMPARE(editor.cam()->getTabGraphs().size(), size_t(2));
    } else if (between == QLatin1String("change")) {
        // A point put into the bottom side; the top side, where the start lies, stays.
        const std::shared_ptr<DistanceObject> bottom =
            editor.cam()->getSelector()->pick(QPointF(150, 199), 1.0, Selector::PickConnections);
        QVERIFY(tabs->splitConnectionAt(dynamic_cast<StrukturConnection*>(bottom.get()), QPointF(150, 199)));
    } else {
        // As the delete dialog removes it: the graph the start lies on is deleted.
        editor.cam()->removeGcode(cut);
        QVERIFY(cut.isNull());
    }
    QVERIFY(Graph::drawingGeneration() != generation);
    editor.clickAt({170, 101});
    QCOMPARE(emitted, tabMade ? 1 : 0);
    if (cut)
        QCOMPARE(linesOf(*tabs).contains(QStringLiteral("(130,101)-(170,101):2")), tabMade);
    // A start dropped with its graph: the click on the same graph was a new start.
    if (between == QLatin1String("change")) {
        editor.clickAt({190, 101});
        QCOMPARE(emitted, 1);
        QVERIFY(linesOf(*tabs).contains(QStringLiteral("(170,101)-(190,101):2")));
    }
}

void TestCAMTabMode::cutsLookTheSameOpenedOrNot()
{
    // The tool opens the tab graphs of the cuts its cursor comes near; the others are drawn from
    // their plain tool paths, and must look as opened ones do, tabs and all.
    CamEditor editor;
    tabToolOverTwoCuts(editor);
    editor.clickAt({130, 101});
    editor.clickAt({170, 101});
    editor.clickAt({399, 130});
    editor.clickAt({370, 101});
    editor.leaveTool();
    for (const GcodeCut* cut : editor.cam()->cuts())
        QVERIFY(!raisedOf(*cut).isEmpty());
    editor.send({UserEventId::TabTool});
    editor.settle();
    // Away from both cuts: nothing hovered, nothing opened.
    editor.moveAt({250, 300});
    QVERIFY(editor.cam()->getTabGraphs().empty());
    // The scene draws the drawables of one level in no fixed order: the drawing, whose lines
    // lie at the tool paths' level and beside them, is left out.
    for (const auto& entry : editor.cad()->getGraphs())
        entry.second->visible = false;
    const QImage plain = editor.paint();
    CamFixture::openAllTabGraphs(*editor.cam());
    QCOMPARE(editor.cam()->getTabGraphs().size(), size_t(2));
    // Alike but for the rounding at the edges of strokes of one colour blended in another order:
    // the view keeps the layers as a picture of their own, and opened graphs are drawn beside
    // their layer in no fixed order.
    QVERIFY(largestChannelDifference(editor.paint(), plain) <= 2);
}

void TestCAMTabMode::onlyTheGraphUnderTheCursorMakesItsElements()
{
    CamEditor editor;
    tabToolOverTwoCuts(editor);
    // Every tab graph opened, as a cursor passing over both cuts opens them: none has made its
    // points and lines.
    CamFixture::openAllTabGraphs(*editor.cam());
    QCOMPARE(editor.cam()->getTabGraphs().size(), size_t(2));
    // The pick indexes made on the pool pass over graphs whose elements wait.
    editor.cam()->getSelector()->prepare();
    QTRY_VERIFY(!editor.cam()->getSelector()->preparing());
    for (const auto& entry : editor.cam()->getTabGraphs())
        QVERIFY(entry.second->elementsWaiting());
    // The cursor over the first cut's tool path: its graph makes them for the pick, the other
    // graph still waits.
    editor.moveAt({130, 101});
    QVERIFY(editor.tabState()->getSelectorState()->getMode()->isHovering());
    std::vector<bool> waiting;
    for (const auto& entry : editor.cam()->getTabGraphs())
        waiting.push_back(entry.second->elementsWaiting());
    QCOMPARE(waiting, std::vector<bool>({false, true}));
}

void TestCAMTabMode::tabEditsExportTheirFile_data()
{
    // Steps: "height <text>" types the tab height, "click x,y" clicks in the tab tool, "leave"
    // leaves the tool, "enter" opens it again with the cursor over the cut. The file is exported
    // once while the tool is still open and once after it has closed.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("a tab added") << QStringList({"height 2,5", "click 130,101", "click 170,101"})
        << QStringList({"M5", "G21", "G90", "G53 G0 Z0", "M5", "T 1", "M6;  Holz 2.000000", "S 12000", "G0 G53 Z0",
                        "M3", "G0 X199.000 Y-199.000", "G0 Z3", "G0 X199.000 Y-199.000", "G0 Z0.5", "F80",
                        "G1 X199.000 Y-199.000", "F80", "G1 Z-1.000", "F800", "X101.000 Y-199.000",
                        "X101.000 Y-101.000", "X130.000 Y-101.000", "F80", "G1 Z0.500", "F800", "X170.000 Y-101.000",
                        "F80", "G1 Z-1.000", "F800", "X199.000 Y-101.000", "X199.000 Y-199.000",
                        "X199.000 Y-199.000", "G1 X199.000 Y-199.000", "F80", "G1 Z-2.000", "F800",
                        "X101.000 Y-199.000", "X101.000 Y-101.000", "X130.000 Y-101.000", "F80", "G1 Z0.500", "F800",
                        "X170.000 Y-101.000", "F80", "G1 Z-2.000", "F800", "X199.000 Y-101.000",
                        "X199.000 Y-199.000", "X199.000 Y-199.000", "G53 G0 Z0", "M5"});
    QTest::newRow("a tab removed") << QStringList({"height 2,5", "click 130,101", "click 170,101", "height 0",
                                                   "click 130,101", "click 170,101"})
        << QStringList({"M5", "G21", "G90", "G53 G0 Z0", "M5", "T 1", "M6;  Holz 2.000000", "S 12000", "G0 G53 Z0",
                        "M3", "G0 X199.000 Y-199.000", "G0 Z3", "G0 X199.000 Y-199.000", "G0 Z0.5", "F80",
                        "G1 X199.000 Y-199.000", "F80", "G1 Z-1.000", "F800", "X101.000 Y-199.000",
                        "X101.000 Y-101.000", "X130.000 Y-101.000", "X170.000 Y-101.000", "X199.000 Y-101.000",
                        "X199.000 Y-199.000", "X199.000 Y-199.000", "G1 X199.000 Y-199.000", "F80", "G1 Z-2.000",
                        "F800", "X101.000 Y-199.000", "X101.000 Y-101.000", "X130.000 Y-101.000",
                        "X170.000 Y-101.000", "X199.000 Y-101.000", "X199.000 Y-199.000", "X199.000 Y-199.000",
                        "G53 G0 Z0", "M5"});
    QTest::newRow("a tab moved") << QStringList({"height 2,5", "click 130,101", "click 170,101", "height 0",
                                                 "click 130,101", "click 170,101", "height 1", "click 199,130",
                                                 "click 199,170"})
        << QStringList({"M5", "G21", "G90", "G53 G0 Z0", "M5", "T 1", "M6;  Holz 2.000000", "S 12000", "G0 G53 Z0",
                        "M3", "G0 X199.000 Y-199.000", "G0 Z3", "G0 X199.000 Y-199.000", "G0 Z0.5", "F80",
                        "G1 X199.000 Y-199.000", "F80", "G1 Z-1.000", "F800", "X101.000 Y-199.000",
                        "X101.000 Y-101.000", "X130.000 Y-101.000", "X170.000 Y-101.000", "X199.000 Y-101.000",
                        "X199.000 Y-130.000", "X199.000 Y-170.000", "X199.000 Y-199.000", "X199.000 Y-199.000",
                        "G1 X199.000 Y-199.000", "F80", "G1 Z-2.000", "F800", "X101.000 Y-199.000",
                        "X101.000 Y-101.000", "X130.000 Y-101.000", "X170.000 Y-101.000", "X199.000 Y-101.000",
                        "X199.000 Y-130.000", "F80", "G1 Z-1.000", "F800", "X199.000 Y-170.000", "F80", "G1 Z-2.000",
                        "F800", "X199.000 Y-199.000", "X199.000 Y-199.000", "G53 G0 Z0", "M5"});
    QTest::newRow("tool closed and opened again")
        << QStringList({"height 2,5", "click 130,101", "click 170,101", "leave", "enter", "height 1",
                        "click 170,199", "click 130,199"})
        << QStringList({"M5", "G21", "G90", "G53 G0 Z0", "M5", "T 1", "M6;  Holz 2.000000", "S 12000", "G0 G53 Z0",
                        "M3", "G0 X199.000 Y-199.000", "G0 Z3", "G0 X199.000 Y-199.000", "G0 Z0.5", "F80",
                        "G1 X199.000 Y-199.000", "F80", "G1 Z-1.000", "F800", "X199.000 Y-199.000",
                        "X199.000 Y-101.000", "X170.000 Y-101.000", "F80", "G1 Z0.500", "F800", "X130.000 Y-101.000",
                        "F80", "G1 Z-1.000", "F800", "X101.000 Y-101.000", "X101.000 Y-199.000",
                        "X130.000 Y-199.000", "X170.000 Y-199.000", "X199.000 Y-199.000", "G1 X199.000 Y-199.000",
                        "F80", "G1 Z-2.000", "F800", "X199.000 Y-199.000", "X199.000 Y-101.000",
                        "X170.000 Y-101.000", "F80", "G1 Z0.500", "F800", "X130.000 Y-101.000", "F80", "G1 Z-2.000",
                        "F800", "X101.000 Y-101.000", "X101.000 Y-199.000", "X130.000 Y-199.000", "F80",
                        "G1 Z-1.000", "F800", "X170.000 Y-199.000", "F80", "G1 Z-2.000", "F800",
                        "X199.000 Y-199.000", "G53 G0 Z0", "M5"});
}

void TestCAMTabMode::tabEditsExportTheirFile()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, lines);
    CamEditor editor;
    cutInsideSquare(editor, -2);
    editor.switchTool(UserEventId::TabTool);
    editor.moveAt({150, 101});
    for (const QString& step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("height")) {
            typeHeight(editor.tabState()->getMode(), words[1]);
        } else if (words[0] == QLatin1String("click")) {
            const QStringList at = words[1].split(QLatin1Char(','));
            editor.clickAt({at[0].toDouble(), at[1].toDouble()});
        } else if (words[0] == QLatin1String("leave")) {
            editor.leaveTool();
        } else {
            editor.send({UserEventId::TabTool});
            editor.settle();
            editor.moveAt({150, 101});
        }
    }
    QVERIFY(!editor.cam()->getTabGraphs().empty());
    const QString expected = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    QCOMPARE(exportedFile(editor), expected);
    editor.leaveTool();
    QVERIFY(editor.cam()->getTabGraphs().empty());
    QCOMPARE(exportedFile(editor), expected);
}

TEST_MAIN(TestCAMTabMode)
#include "tst_CAMTabMode.moc"
