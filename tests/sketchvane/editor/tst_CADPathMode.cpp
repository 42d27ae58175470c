// The path tool in the central widget, driven by mouse and key events on the view: new paths,
// joins onto nodes and lines (splits and merges), axis locks against snaps, cancelling, refused
// zero-length segments, the rubber band and snap disc on screen, and a new project while a path
// is under way.
#include "ToolFixture.h"

#include <QtTest>
#include "tests/support/TestMain.h"

using ToolFixture::ToolEditor;

// The tests press at drawing positions and compare the text of drawing(), one entry per graph. The
// expected entries list points by ascending x and then y, not in the order they were pressed, and
// end with the number of lines.
class TestCADPathMode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test and each data row, so that no row sees the drawing or numbering of the
    // one before.
    void init() { EditorFixture::freshStart(); }
    void freePressesBuildOnePath();
    void joins_data();
    void joins();
    void xLockKeepsXButANodeWins();
    void yLockKeepsY();
    void cancelKeepsWhatWasMade();
    void rawPressPositionWithNothingInReach();
    void zeroLengthSegmentRefused_data();
    void zeroLengthSegmentRefused();
    void previewAndSnapDiscKeepPixelSize_data();
    void previewAndSnapDiscKeepPixelSize();
    void newProjectWhileDrawing();
    void reachable_data();
    void reachable();
};

void TestCADPathMode::freePressesBuildOnePath()
{
    ToolEditor editor(UserEventId::PathTool);
    editor.clickAt({125, 125});
    // The first press only sets the start of the path. A graph appears with the second press, when
    // there is a segment to hold.
    QCOMPARE(editor.drawing(), QStringList());
    editor.clickAt({225, 125});
    QCOMPARE(editor.drawing(), QStringList({"(125,125) (225,125) lines 1"}));
    const uint32_t graphNr = editor.cad()->getGraphs().begin()->first;
    editor.clickAt({225, 225});
    QCOMPARE(editor.drawing(), QStringList({"(125,125) (225,125) (225,225) lines 2"}));
    // The second segment must extend the graph that exists; a new graph merged with the old one
    // could show the same drawing under another number.
    QCOMPARE(editor.cad()->getGraphs().begin()->first, graphNr);
    // Two connections at the corner mean that both segments share one node, not two nodes at the
    // same place.
    QCOMPARE(ToolFixture::connectionsAt(editor.cad(), {225, 125}), 2);
}

void TestCADPathMode::joins_data()
{
    QTest::addColumn<QList<QList<QPointF>>>("existing");
    QTest::addColumn<QList<QPointF>>("presses");
    QTest::addColumn<QStringList>("drawing");
    QTest::addColumn<QPointF>("node");
    // The position in "node" is where the new segment meets the old drawing, and this is the
    // number of connections expected there.
    QTest::addColumn<int>("connectionsThere");
    // A press 2 pixels beside the line snaps onto it.
    QTest::newRow("start on a line's middle splits it")
        << QList<QList<QPointF>>{{{125, 175}, {325, 175}}} << QList<QPointF>{{225, 177}, {225, 275}}
        << QStringList{"(125,175) (225,175) (225,275) (325,175) lines 3"} << QPointF(225, 175) << 3;
    // Two halves of the old line and the new segment make three lines, and all three meet at the
    // split point.
    QTest::newRow("end on a line's middle splits it")
        << QList<QList<QPointF>>{{{125, 175}, {325, 175}}} << QList<QPointF>{{225, 275}, {223, 175}}
        << QStringList{"(125,175) (223,175) (225,275) (325,175) lines 3"} << QPointF(223, 175) << 3;
    // The press is 2 and 3 pixels off the node, about 3.6 in all, and takes the node itself.
    // Nothing is split: one old line plus one new one.
    QTest::newRow("start on a node, end free")
        << QList<QList<QPointF>>{{{125, 175}, {325, 175}}} << QList<QPointF>{{327, 178}, {375, 275}}
        << QStringList{"(125,175) (325,175) (375,275) lines 2"} << QPointF(325, 175) << 2;
    // Neither old line is split, so the total is 1 + 1 + 1 = 3. The single entry shows that both
    // graphs have become one.
    QTest::newRow("end on a node of another graph merges the graphs")
        << QList<QList<QPointF>>{{{125, 125}, {225, 125}}, {{125, 275}, {225, 275}}}
        << QList<QPointF>{{225, 125}, {226, 273}}
        << QStringList{"(125,125) (125,275) (225,125) (225,275) lines 3"} << QPointF(225, 275) << 2;
    // Two cuts turn the line into three parts, and the new segment makes four. At (375,175) the
    // parts on both sides meet the new segment, which gives 3.
    QTest::newRow("both ends on one line: two splits and a line along it")
        << QList<QList<QPointF>>{{{125, 175}, {425, 175}}} << QList<QPointF>{{175, 175}, {375, 176}}
        << QStringList{"(125,175) (175,175) (375,175) (425,175) lines 4"} << QPointF(375, 175) << 3;
    // Both splits and the merge happen together: two lines become four halves, and the joining
    // segment is the fifth.
    QTest::newRow("start on a line, end on a line of another graph")
        << QList<QList<QPointF>>{{{125, 125}, {325, 125}}, {{125, 275}, {325, 275}}}
        << QList<QPointF>{{225, 125}, {225, 275}}
        << QStringList{"(125,125) (125,275) (225,125) (225,275) (325,125) (325,275) lines 5"} << QPointF(225, 275) << 3;
}

void TestCADPathMode::joins()
{
    QFETCH(QList<QList<QPointF>>, existing);
    QFETCH(QList<QPointF>, presses);
    QFETCH(QStringList, drawing);
    QFETCH(QPointF, node);
    QFETCH(int, connectionsThere);
    ToolEditor editor(UserEventId::PathTool);
    // The old lines are put straight into the container, one graph per line, so only the presses
    // below exercise the tool.
    for (const QList<QPointF>& line : existing)
        ToolFixture::addPolyline(editor.cad(), {line[0], line[1]});
    for (QPointF p : presses)
        editor.clickAt(p);
    QCOMPARE(editor.drawing(), drawing);
    // The drawing text shows positions and a total only. Counting at the node proves that the
    // halves and the new segment really hang together there.
    QCOMPARE(ToolFixture::connectionsAt(editor.cad(), node), connectionsThere);
    // The emptied graph of a merge is gone: every graph holds nodes.
    for (const auto& graph : editor.cad()->getGraphs())
        QVERIFY(!graph.second->getNodes().empty());
}

void TestCADPathMode::xLockKeepsXButANodeWins()
{
    ToolEditor editor(UserEventId::PathTool);
    ToolFixture::addPolyline(editor.cad(), {{275, 375}, {375, 375}});
    editor.clickAt({125, 125});
    editor.keyPress(Qt::Key_X);
    editor.settle();
    editor.moveAt({275, 325});
    // Held by reference, so the check after the later move reads the updated rubber band without
    // fetching it again.
    const RLine& preview = editor.cad()->getPathMode()->getPreviewLine();
    // The lock keeps x at 125 from the start and takes only y = 325 from the pointer.
    QCOMPARE(preview.line(), QLineF(125, 125, 125, 325));
    editor.clickAt({275, 325});
    QCOMPARE(editor.drawing(), QStringList({"(125,125) (125,325) lines 1", "(275,375) (375,375) lines 1"}));
    // Within 8 pixels of a node the end jumps onto it, lock or not.
    editor.moveAt({279, 370});
    // The pointer is 4 and 5 pixels from the node at (275,375), about 6.4 in all, so the end
    // leaves the locked x. The start is now (125,325), the end of the previous segment.
    QCOMPARE(preview.line(), QLineF(125, 325, 275, 375));
    editor.clickAt({279, 370});
    editor.keyRelease(Qt::Key_X);
    editor.settle();
    // Reaching the node of the other graph merges both: the two segments drawn here and the old
    // line make three.
    QCOMPARE(editor.drawing(), QStringList({"(125,125) (125,325) (275,375) (375,375) lines 3"}));
}

void TestCADPathMode::yLockKeepsY()
{
    ToolEditor editor(UserEventId::PathTool);
    editor.clickAt({125, 125});
    editor.keyPress(Qt::Key_Y);
    editor.settle();
    // With y locked to 125 this press ends at (325,125), not at the pointer.
    editor.clickAt({325, 175});
    editor.keyRelease(Qt::Key_Y);
    editor.settle();
    // The same position again, now without the lock. It gives (325,175), 50 away from the last
    // node, so the segment is not refused as zero-length.
    editor.clickAt({325, 175});
    QCOMPARE(editor.drawing(), QStringList({"(125,125) (325,125) (325,175) lines 2"}));
}

void TestCADPathMode::cancelKeepsWhatWasMade()
{
    ToolEditor editor(UserEventId::PathTool);
    CADPathMode* path = editor.cad()->getPathMode();
    for (QPointF p : {QPointF(125, 125), QPointF(225, 125), QPointF(225, 225)})
        editor.clickAt(p);
    QVERIFY(!path->isIdle());
    // The right press ends the path without adding a point at its own position.
    editor.click(editor.at({275, 275}), Qt::RightButton);
    editor.settle();
    QVERIFY(path->isIdle());
    QVERIFY(!path->getStartElement());
    QCOMPARE(editor.drawing(), QStringList({"(125,125) (225,125) (225,225) lines 2"}));
    // The next press starts a new path.
    editor.clickAt({375, 125});
    editor.clickAt({375, 225});
    QCOMPARE(editor.drawing(),
             QStringList({"(125,125) (225,125) (225,225) lines 2", "(375,125) (375,225) lines 1"}));
}

void TestCADPathMode::rawPressPositionWithNothingInReach()
{
    ToolEditor editor(UserEventId::PathTool);
    editor.clickAt({123, 131});
    editor.clickAt({221, 117});
    // Odd positions come out unrounded: (123,131) is not pulled to (125,125), although that is
    // only about 6.3 pixels away.
    QCOMPARE(editor.drawing(), QStringList({"(123,131) (221,117) lines 1"}));
    // Next to a grid dot the press snaps onto it.
    editor.clickAt({203, 52});
    QCOMPARE(editor.drawing(), QStringList({"(123,131) (200,50) (221,117) lines 2"}));
}

void TestCADPathMode::zeroLengthSegmentRefused_data()
{
    QTest::addColumn<QList<QPointF>>("presses");
    QTest::addColumn<QStringList>("drawing");
    // The start exists only inside the tool until a segment is made, so a refused first segment
    // leaves no lone point behind.
    QTest::newRow("two presses on one free point") << QList<QPointF>{{125, 125}, {125, 125}} << QStringList();
    QTest::newRow("a press on the node that ended the segment")
        << QList<QPointF>{{125, 125}, {225, 125}, {225, 125}} << QStringList{"(125,125) (225,125) lines 1"};
    // The press at (226,126) snaps onto the node at (225,125) and would join it to itself. The
    // refusal keeps the path open, and the last press still draws from that node.
    QTest::newRow("refused, then the path goes on from the same node")
        << QList<QPointF>{{125, 125}, {225, 125}, {226, 126}, {225, 225}}
        << QStringList{"(125,125) (225,125) (225,225) lines 2"};
}

void TestCADPathMode::zeroLengthSegmentRefused()
{
    QFETCH(QList<QPointF>, presses);
    QFETCH(QStringList, drawing);
    ToolEditor editor(UserEventId::PathTool);
    for (QPointF p : presses)
        editor.clickAt(p);
    QCOMPARE(editor.drawing(), drawing);
    // No node is joined to itself.
    for (const auto& graph : editor.cad()->getGraphs())
        for (const auto& connection : graph.second->getConnections())
            QVERIFY(connection.second->node1 != connection.second->node2);
}

void TestCADPathMode::previewAndSnapDiscKeepPixelSize_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 1") << 1.0;
    QTest::newRow("zoom 50") << 50.0;
}

void TestCADPathMode::previewAndSnapDiscKeepPixelSize()
{
    QFETCH(double, zoom);
    ToolEditor editor(UserEventId::PathTool);
    editor.setZoom(zoom);
    // A node 100 pixels right of the start, 100 pixels down from the widget's corner.
    const double unit = 100.0 / zoom;
    // At zoom 50 the upper node has x = 3.15 * 2 = 6.3, which is pixel 315. The path starts at
    // pixel 115, so the rubber band is 200 pixels long.
    ToolFixture::addPolyline(editor.cad(), {{3.15 * unit, 1.15 * unit}, {3.15 * unit, 3.15 * unit}});
    editor.clickAt({1.15 * unit, 1.15 * unit});
    // Three pixels beside the node, converted to drawing units: 0.06 at zoom 50. That is near
    // enough to snap and bring up the disc.
    editor.moveAt({3.15 * unit + 3.0 / zoom, 1.15 * unit});
    const QImage image = editor.paint();
    image.save(QDir::temp().filePath(QStringLiteral("sketchvane-path-zoom%1.png").arg(zoom)));
    const QColor disc(QStringLiteral("#cd84f1"));
    const QPoint node(315, 115);
    // The snap disc: 6 pixels around the node, not 9.
    QCOMPARE(ToolFixture::pixel(image, node + QPoint(0, -5)), disc);
    // Together with the check above, this puts the edge of the disc between 5 and 9 pixels at
    // either zoom. A size kept in drawing units would change by a factor of 50 and fail one of
    // them.
    QVERIFY(ToolFixture::pixel(image, node + QPoint(0, -9)) != disc);
    // The rubber band: black, three pixels wide, halfway between start and node.
    QCOMPARE(ToolFixture::pixel(image, QPoint(215, 115)), QColor(Qt::black));
    // Five pixels below the centre lies outside the half width of 1.5 pixels, so a band that grew
    // with the zoom would be caught here.
    QVERIFY(ToolFixture::pixel(image, QPoint(215, 120)) != QColor(Qt::black));
    // Its length label above it: some black text in the band 10 to 30 pixels above.
    bool text = false;
    // The rows stay at least 11 pixels above the band at y = 115, so its own black cannot pass for
    // text. The columns lie between the start and the node.
    for (int y = 85; y < 105 && !text; ++y)
        for (int x = 120; x < 310 && !text; ++x)
            text = ToolFixture::pixel(image, QPoint(x, y)) == QColor(Qt::black);
    QVERIFY(text);
}

void TestCADPathMode::newProjectWhileDrawing()
{
    // Declared before the editor and therefore destroyed after it, so the folder exists for as
    // long as the editor does.
    ProjectFixture::WorkingFolder folder;
    ToolEditor editor(UserEventId::PathTool);
    editor.clickAt({125, 125});
    editor.clickAt({225, 125});
    // About 2.8 pixels from the last node, so the tool now holds a pick on an element of the
    // drawing that is about to go.
    editor.moveAt({227, 127});
    QVERIFY(editor.cad()->getPathMode()->getHoverPick());
    editor.newProject(folder);
    QCOMPARE(editor.drawing(), QStringList());
    CADPathMode* path = editor.cad()->getPathMode();
    QVERIFY(path->isIdle());
    // The pick and the start element refer to the old drawing. If either stayed set, the next
    // press could join onto an element that no longer exists.
    QVERIFY(!path->getHoverPick());
    QVERIFY(!path->getStartElement());
    // The state still counts the path as under way: the next press starts a new path, joined
    // to nothing of the old drawing.
    editor.clickAt({325, 325});
    editor.clickAt({425, 325});
    // One line after two presses: the first only set a start, so no segment runs from the old end
    // at (225,125).
    QCOMPARE(editor.drawing(), QStringList({"(325,325) (425,325) lines 1"}));
}

void TestCADPathMode::reachable_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("key A") << QStringLiteral("key");
    QTest::newRow("drawing pie: Pfad") << QStringLiteral("pie");
    QTest::newRow("button Pfad") << QStringLiteral("button");
}

void TestCADPathMode::reachable()
{
    QFETCH(QString, how);
    // No tool is given here, unlike in the other tests, so the path tool has to be started by the
    // route named in the row.
    ToolEditor editor;
    editor.startBy(how, Qt::Key_A, 45, QStringLiteral("button_cad_pfad"));
    // The info text shows that the tool was chosen, and the two presses after it show that it also
    // receives the mouse.
    QCOMPARE(editor.info(), QStringLiteral("<p><strong>CAD:</strong> Pfad</p>"));
    editor.clickAt({125, 125});
    editor.clickAt({225, 125});
    QCOMPARE(editor.drawing(), QStringList({"(125,125) (225,125) lines 1"}));
}

// The moc output follows here because the Q_OBJECT class is defined in this source file and not in
// a header.
TEST_MAIN(TestCADPathMode)
#include "tst_CADPathMode.moc"
