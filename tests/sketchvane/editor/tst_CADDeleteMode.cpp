// The delete tool in the central widget, driven by mouse events on the view: a click removes a
// line or a node with its lines, a held press drags a rectangle whose release removes the nodes
// inside; the graphs then fall apart into their connected pieces. The red highlights are checked
// in painted images at zoom 1 and 50.
#include "ToolFixture.h"

#include <QtTest>
#include "tests/support/TestMain.h"

using ToolFixture::ToolEditor;

namespace {

const QColor Red(QStringLiteral("#ff3838"));

// Three lines in a row: nodes at x = 125, 225, 325 and 425 on y = 125.
void addThreeLines(CADMode* cad, double scale = 1.0)
{
    ToolFixture::addPolyline(cad, {QPointF(125, 125) / scale, QPointF(225, 125) / scale, QPointF(325, 125) / scale,
                                   QPointF(425, 125) / scale});
}

// Holds the left button at `from` until the rectangle starts, then drags to `to`.
void dragFrom(ToolEditor& editor, QPointF from, QPointF to)
{
    editor.moveAt(from);
    editor.pressAt(from);
    QTRY_VERIFY(editor.cad()->getDeleteMode()->isAreaMode());
    editor.moveTo(editor.at(to), Qt::LeftButton);
    editor.settle();
}

} // namespace

class TestCADDeleteMode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { EditorFixture::freshStart(); }
    void clickRemoves_data();
    void clickRemoves();
    void rectangleRemovesNodesInside_data();
    void rectangleRemovesNodesInside();
    void rightPressWhileDraggingRemovesNothing();
    void zeroSizeRectangleRemovesNothing();
    void hoverNeverSnapsToGrid();
    void highlightsKeepPixelSize_data();
    void highlightsKeepPixelSize();
    void rectangleAndItsHighlight();
    void newProjectWhileHovering();
    void reachable_data();
    void reachable();
};

void TestCADDeleteMode::clickRemoves_data()
{
    QTest::addColumn<QPointF>("click");
    QTest::addColumn<bool>("onlyLine");
    QTest::addColumn<QStringList>("drawing");
    QTest::newRow("the middle line of three") << QPointF(275, 127) << false
                                              << QStringList{"(125,125) (225,125) lines 1", "(325,125) (425,125) lines 1"};
    QTest::newRow("a middle node with its lines")
        << QPointF(227, 123) << false << QStringList{"(125,125) lines 0", "(325,125) (425,125) lines 1"};
    QTest::newRow("the only line of a graph") << QPointF(175, 125) << true
                                              << QStringList{"(125,125) lines 0", "(225,125) lines 0"};
    QTest::newRow("nothing in reach") << QPointF(275, 175) << false
                                      << QStringList{"(125,125) (225,125) (325,125) (425,125) lines 3"};
}

void TestCADDeleteMode::clickRemoves()
{
    QFETCH(QPointF, click);
    QFETCH(bool, onlyLine);
    QFETCH(QStringList, drawing);
    ToolEditor editor(UserEventId::DeleteTool);
    if (onlyLine)
        ToolFixture::addPolyline(editor.cad(), {{125, 125}, {225, 125}});
    else
        addThreeLines(editor.cad());
    editor.moveAt(click);
    editor.clickAt(click);
    QCOMPARE(editor.drawing(), drawing);
    QVERIFY(!editor.cad()->getDeleteMode()->getHoverPick());
}

void TestCADDeleteMode::rectangleRemovesNodesInside_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::newRow("upper left to lower right") << QPointF(175, 100) << QPointF(375, 150);
    QTest::newRow("lower right to upper left") << QPointF(375, 150) << QPointF(175, 100);
    QTest::newRow("lower left to upper right") << QPointF(175, 150) << QPointF(375, 100);
}

void TestCADDeleteMode::rectangleRemovesNodesInside()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    ToolEditor editor(UserEventId::DeleteTool);
    addThreeLines(editor.cad());
    // A line crossing the rectangle with both ends outside stays.
    ToolFixture::addPolyline(editor.cad(), {{275, 75}, {275, 175}});
    dragFrom(editor, from, to);
    editor.releaseAt(to);
    QCOMPARE(editor.drawing(),
             QStringList({"(125,125) lines 0", "(275,175) (275,75) lines 1", "(425,125) lines 0"}));
    QVERIFY(!editor.cad()->getDeleteMode()->isAreaMode());
}

void TestCADDeleteMode::rightPressWhileDraggingRemovesNothing()
{
    ToolEditor editor(UserEventId::DeleteTool);
    addThreeLines(editor.cad());
    dragFrom(editor, {175, 100}, {375, 150});
    editor.press(editor.at({375, 150}), Qt::RightButton);
    editor.settle();
    QVERIFY(!editor.cad()->getDeleteMode()->isAreaMode());
    editor.releaseAt({375, 150});
    editor.release(editor.at({375, 150}), Qt::RightButton);
    editor.settle();
    QCOMPARE(editor.drawing(), QStringList({"(125,125) (225,125) (325,125) (425,125) lines 3"}));
}

void TestCADDeleteMode::zeroSizeRectangleRemovesNothing()
{
    ToolEditor editor(UserEventId::DeleteTool);
    addThreeLines(editor.cad());
    // Held on a node without moving.
    dragFrom(editor, {225, 125}, {225, 125});
    editor.releaseAt({225, 125});
    QCOMPARE(editor.drawing(), QStringList({"(125,125) (225,125) (325,125) (425,125) lines 3"}));
}

void TestCADDeleteMode::hoverNeverSnapsToGrid()
{
    ToolEditor editor(UserEventId::DeleteTool);
    addThreeLines(editor.cad());
    // On a grid dot, far from the drawing.
    editor.moveAt({200, 300});
    QVERIFY(!editor.cad()->getDeleteMode()->getHoverPick());
    editor.clickAt({200, 300});
    QCOMPARE(editor.drawing(), QStringList({"(125,125) (225,125) (325,125) (425,125) lines 3"}));
    editor.moveAt({200, 130});
    QVERIFY(editor.cad()->getDeleteMode()->getHoverPick());
}

void TestCADDeleteMode::highlightsKeepPixelSize_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 1") << 1.0;
    QTest::newRow("zoom 50") << 50.0;
}

void TestCADDeleteMode::highlightsKeepPixelSize()
{
    QFETCH(double, zoom);
    ToolEditor editor(UserEventId::DeleteTool);
    editor.setZoom(zoom);
    addThreeLines(editor.cad(), zoom);
    // A line: only it turns red, three pixels wide.
    editor.moveAt(QPointF(275, 126) / zoom);
    QImage image = editor.paint();
    QCOMPARE(ToolFixture::pixel(image, QPoint(275, 125)), Red);
    QVERIFY(ToolFixture::pixel(image, QPoint(275, 129)) != Red);
    QCOMPARE(ToolFixture::pixel(image, QPoint(175, 125)), QColor(Qt::black));
    // A node: it and both its lines, its dot 5 pixels wide.
    editor.moveAt(QPointF(226, 124) / zoom);
    image = editor.paint();
    image.save(QDir::temp().filePath(QStringLiteral("sketchvane-delete-hover-zoom%1.png").arg(zoom)));
    QCOMPARE(ToolFixture::pixel(image, QPoint(225, 121)), Red);
    QVERIFY(ToolFixture::pixel(image, QPoint(225, 118)) != Red);
    QCOMPARE(ToolFixture::pixel(image, QPoint(175, 125)), Red);
    QCOMPARE(ToolFixture::pixel(image, QPoint(275, 125)), Red);
    QCOMPARE(ToolFixture::pixel(image, QPoint(375, 125)), QColor(Qt::black));
    // The drawing keeps its own colours.
    const QPen& pen = StrukturPoint::of(ToolFixture::nodeAt(editor.cad(), QPointF(225, 125) / zoom))->pen;
    QCOMPARE(pen.color(), QColor(Qt::black));
}

void TestCADDeleteMode::rectangleAndItsHighlight()
{
    ToolEditor editor(UserEventId::DeleteTool);
    addThreeLines(editor.cad());
    dragFrom(editor, {175, 100}, {375, 150});
    const QImage image = editor.paint();
    image.save(QDir::temp().filePath(QStringLiteral("sketchvane-delete-rectangle.png")));
    // The frame's corner, and the nodes inside with every line that ends in them.
    QCOMPARE(ToolFixture::pixel(image, QPoint(175, 100)), Red);
    QCOMPARE(ToolFixture::pixel(image, QPoint(225, 125)), Red);
    QCOMPARE(ToolFixture::pixel(image, QPoint(150, 125)), Red);
    QCOMPARE(ToolFixture::pixel(image, QPoint(400, 125)), Red);
    QCOMPARE(ToolFixture::pixel(image, QPoint(125, 121)), QColor(Qt::black));
    // Dash-dot: the top edge has gaps.
    int gaps = 0;
    for (int x = 180; x < 370; ++x)
        gaps += ToolFixture::pixel(image, QPoint(x, 100)) != Red;
    QVERIFY(gaps > 20);
    editor.releaseAt({375, 150});
}

void TestCADDeleteMode::newProjectWhileHovering()
{
    ProjectFixture::WorkingFolder folder;
    ToolEditor editor(UserEventId::DeleteTool);
    addThreeLines(editor.cad());
    editor.moveAt({227, 123});
    QVERIFY(editor.cad()->getDeleteMode()->getHoverPick());
    editor.newProject(folder);
    QVERIFY(!editor.cad()->getDeleteMode()->getHoverPick());
    editor.paint();
    // A rectangle under way when the drawing goes removes nothing of the next one.
    dragFrom(editor, {175, 100}, {375, 150});
    editor.newProject(folder);
    addThreeLines(editor.cad());
    editor.releaseAt({375, 150});
    QCOMPARE(editor.drawing(), QStringList({"(125,125) (225,125) (325,125) (425,125) lines 3"}));
}

void TestCADDeleteMode::reachable_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("drawing pie: Löschen") << QStringLiteral("pie");
    QTest::newRow("button Löschen") << QStringLiteral("button");
}

void TestCADDeleteMode::reachable()
{
    QFETCH(QString, how);
    ToolEditor editor;
    addThreeLines(editor.cad());
    editor.startBy(how, Qt::Key_unknown, 135, QStringLiteral("button_cad_delete"));
    QCOMPARE(editor.info(), QStringLiteral("<p><strong>CAD löschen</strong>  </p>"));
    editor.moveAt({275, 125});
    editor.clickAt({275, 125});
    QCOMPARE(editor.drawing(), QStringList({"(125,125) (225,125) lines 1", "(325,125) (425,125) lines 1"}));
}

TEST_MAIN(TestCADDeleteMode)
#include "tst_CADDeleteMode.moc"
