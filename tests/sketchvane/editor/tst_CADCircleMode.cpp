// The circle tool in the central widget, driven by mouse and key events on the view: contour arcs
// through three points, centre-mode arcs that follow the sweep, full circles, joins onto nodes
// and lines, refused degenerate arcs, the markers on screen, and a new project mid-circle.
#include "ToolFixture.h"

#include <QtMath>
#include <QtTest>
#include "tests/support/TestMain.h"

using EditorFixture::CentreHint;
using EditorFixture::ContourHint;
using ToolFixture::ToolEditor;

namespace {

// The point of the circle around (325, 325) with radius 100 at the angle (degrees, counter-
// clockwise on the screen).
QPointF onCircle(double angle)
{
    // The sine is subtracted because y grows downward in the view: 90 degrees gives (325, 225),
    // above the centre, and 180 degrees gives (225, 325).
    return QPointF(325 + 100 * qCos(qDegreesToRadians(angle)), 325 - 100 * qSin(qDegreesToRadians(angle)));
}

// Centre mode: centre (325, 325), start at 0 degrees (425, 325), the cursor swept through the
// angles.
void centreAndStart(ToolEditor& editor, QPointF start = QPointF(425, 325))
{
    // Q toggles between the two modes and the tool starts in contour mode, so this helper needs an
    // editor whose mode has not been switched yet. The key must come before the clicks, or the
    // first would set a contour start instead of the centre.
    editor.key(Qt::Key_Q);
    editor.clickAt({325, 325});
    editor.clickAt(start);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name, which then runs once for each row, with init() before
// every run.
class TestCADCircleMode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { EditorFixture::freshStart(); }
    void contourArcThroughThirdPoint();
    void contourJoins_data();
    void contourJoins();
    void degenerateArcRefused_data();
    void degenerateArcRefused();
    void centreMarkerTurnsPink_data();
    void centreMarkerTurnsPink();
    void centreSpanFollowsSweep_data();
    void centreSpanFollowsSweep();
    void centreFullCircle_data();
    void centreFullCircle();
    void centreEndJoinsNodeOnCircle_data();
    void centreEndJoinsNodeOnCircle();
    void qAfterCentreShowsContour();
    void newProjectMidCircle();
    void reachable_data();
    void reachable();
};

void TestCADCircleMode::contourArcThroughThirdPoint()
{
    ToolEditor editor(UserEventId::CircleTool);
    editor.clickAt({125, 125});
    editor.clickAt({325, 125});
    // The half chord is 100 and the cursor stands 50 above it, so the radius is (100² + 50²) / (2
    // · 50) = 125 and the centre lies at y = 75 + 125 = 200.
    editor.moveAt({225, 75});
    // The preview runs through the cursor.
    QCOMPARE(editor.cad()->getCircleMode()->getPreviewArc()->center(), QPointF(225, 200));
    editor.clickAt({225, 75});
    QCOMPARE(editor.drawing(), QStringList({"(125,125) (325,125) lines 1"}));
    const auto made = ToolFixture::arcs(editor.cad());
    QCOMPARE(made.size(), std::size_t(1));
    QCOMPARE(made[0]->center(), QPointF(225, 200));
    QCOMPARE(made[0]->radius(), 125.0);
    // Through the top: from the start at 143.13 degrees clockwise to 36.87 degrees.
    QVERIFY(qAbs(made[0]->span() - -106.26) < 0.01);
    // The first press becomes node1 and the second node2, whichever way the arc bends; the sign of
    // the span is read from node1 to node2.
    QCOMPARE(made[0]->node1, ToolFixture::nodeAt(editor.cad(), {125, 125}));
    QCOMPARE(made[0]->node2, ToolFixture::nodeAt(editor.cad(), {325, 125}));
}

void TestCADCircleMode::contourJoins_data()
{
    QTest::addColumn<QList<QPointF>>("line");
    QTest::addColumn<QList<QPointF>>("presses");
    QTest::addColumn<QStringList>("drawing");
    // The press at (225, 177) is 2 units off the line and lands on it at (225, 175). The count of
    // lines includes arcs: two halves of the split line and the arc make 3. The third press only
    // bends the arc and leaves no node.
    QTest::newRow("start on a line's middle splits it")
        << QList<QPointF>{{125, 175}, {325, 175}} << QList<QPointF>{{225, 177}, {225, 375}, {300, 275}}
        << QStringList{"(125,175) (225,175) (225,375) (325,175) lines 3"};
    QTest::newRow("end on a line's middle splits it")
        << QList<QPointF>{{125, 175}, {325, 175}} << QList<QPointF>{{225, 375}, {225, 173}, {300, 275}}
        << QStringList{"(125,175) (225,175) (225,375) (325,175) lines 3"};
    // Two splits turn the line into three pieces, and the arc between the new nodes is the fourth
    // connection.
    QTest::newRow("start and end on one line: two splits joined by the arc")
        << QList<QPointF>{{125, 175}, {425, 175}} << QList<QPointF>{{175, 175}, {375, 175}, {275, 125}}
        << QStringList{"(125,175) (175,175) (375,175) (425,175) lines 4"};
    // The presses miss the nodes by one or two units and still take them, so no node is added and
    // only the arc joins the one line.
    QTest::newRow("start and end on the line's nodes")
        << QList<QPointF>{{125, 175}, {425, 175}} << QList<QPointF>{{127, 176}, {424, 174}, {275, 125}}
        << QStringList{"(125,175) (425,175) lines 2"};
}

void TestCADCircleMode::contourJoins()
{
    QFETCH(QList<QPointF>, line);
    QFETCH(QList<QPointF>, presses);
    QFETCH(QStringList, drawing);
    ToolEditor editor(UserEventId::CircleTool);
    // The polyline is added after the tool was chosen but before the first press, so the presses
    // can find it.
    ToolFixture::addPolyline(editor.cad(), {line[0], line[1]});
    for (QPointF p : presses)
        editor.clickAt(p);
    QCOMPARE(editor.drawing(), drawing);
    QCOMPARE(ToolFixture::arcs(editor.cad()).size(), std::size_t(1));
}

void TestCADCircleMode::degenerateArcRefused_data()
{
    QTest::addColumn<bool>("centreMode");
    QTest::addColumn<QList<QPointF>>("presses");
    // No circle passes through three points on one line. The next row has a chord of length zero,
    // and the centre rows have a radius of zero.
    QTest::newRow("contour: three points on one line") << false << QList<QPointF>{{125, 175}, {225, 175}, {325, 175}};
    QTest::newRow("contour: start on the end") << false << QList<QPointF>{{125, 175}, {125, 175}, {325, 275}};
    QTest::newRow("centre: start on the centre") << true << QList<QPointF>{{225, 225}, {225, 225}, {325, 275}};
    QTest::newRow("centre: start on the centre, closed") << true << QList<QPointF>{{225, 225}, {225, 225}, {225, 225}};
}

void TestCADCircleMode::degenerateArcRefused()
{
    QFETCH(bool, centreMode);
    QFETCH(QList<QPointF>, presses);
    ToolEditor editor(UserEventId::CircleTool);
    // A line through the points: a refused arc splits nothing.
    ToolFixture::addPolyline(editor.cad(), {{75, 175}, {375, 175}});
    if (centreMode)
        editor.key(Qt::Key_Q);
    for (QPointF p : presses)
        editor.clickAt(p);
    // An end node made before the refusal would show here as a split, such as an extra (125,175)
    // and a second line. The nodes are listed in text order, which puts (375,175) before (75,175).
    QCOMPARE(editor.drawing(), QStringList({"(375,175) (75,175) lines 1"}));
    // The preview painted nothing it cannot draw; the tool is ready for the next circle.
    editor.paint();
    QCOMPARE(editor.cad()->getCircleMode()->getHelperCircle().count(), 0);
}

void TestCADCircleMode::centreMarkerTurnsPink_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 1") << 1.0;
    QTest::newRow("zoom 50") << 50.0;
}

void TestCADCircleMode::centreMarkerTurnsPink()
{
    QFETCH(double, zoom);
    ToolEditor editor(UserEventId::CircleTool);
    // This also sets the translation to zero, so a drawing point p shows at pixel p times zoom.
    editor.setZoom(zoom);
    editor.key(Qt::Key_Q);
    // Dividing by the zoom keeps the pixel the same in both rows: at zoom 50 the point is (4.5,
    // 4.5) and shows at (225, 225). The pixel checks below therefore hold unchanged only if the
    // markers do not grow with the zoom.
    const QPointF centre(225 / zoom, 225 / zoom);
    editor.moveAt(centre);
    QImage image = editor.paint();
    // A dot of 5 pixels at the cursor.
    QCOMPARE(ToolFixture::pixel(image, QPoint(225, 225)), QColor(Qt::blue));
    QCOMPARE(ToolFixture::pixel(image, QPoint(228, 225)), QColor(Qt::blue));
    QCOMPARE(ToolFixture::pixel(image, QPoint(232, 225)), QColor(Qt::white));
    editor.clickAt(centre);
    editor.moveAt(centre + QPointF(100 / zoom, 0));
    image = editor.paint();
    const QColor pink(QStringLiteral("#cd84f1"));
    QCOMPARE(ToolFixture::pixel(image, QPoint(325, 225)), pink);
    // Sampled above the cursor, because the radius line runs along y = 225 and would hide a
    // missing dot there.
    QCOMPARE(ToolFixture::pixel(image, QPoint(325, 222)), pink);
    QVERIFY(ToolFixture::pixel(image, QPoint(325, 218)) != pink);
    // The radius line runs from the centre to the cursor.
    QVERIFY(ToolFixture::pixel(image, QPoint(250, 225)) != QColor(Qt::white));
}

void TestCADCircleMode::centreSpanFollowsSweep_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("counter-clockwise") << 30;
    QTest::newRow("clockwise") << -30;
}

void TestCADCircleMode::centreSpanFollowsSweep()
{
    QFETCH(int, step);
    ToolEditor editor(UserEventId::CircleTool);
    centreAndStart(editor);
    CADCircleMode* circle = editor.cad()->getCircleMode();
    // Past the point opposite the start the span keeps its sign; snapping onto grid dots near
    // the circle moves the cursor by a few degrees at most.
    for (int angle = step; qAbs(angle) <= 300; angle += step) {
        editor.moveAt(onCircle(angle));
        QVERIFY2(qAbs(circle->getSpanSum() - angle) < 5.0,
                 qPrintable(QStringLiteral("span %1 at %2").arg(circle->getSpanSum()).arg(angle)));
        QCOMPARE(circle->getArcColor(), QColor(Qt::black));
    }
    // Ends at 300 or -300 degrees, so the finished arc must keep the long way round and not become
    // the 60 degree arc between the same points.
    editor.clickAt(onCircle(10 * step));
    QCOMPARE(ToolFixture::arcs(editor.cad()).size(), std::size_t(1));
    QVERIFY(qAbs(ToolFixture::arcs(editor.cad())[0]->span() - 10 * step) < 5.0);
}

void TestCADCircleMode::centreFullCircle_data()
{
    QTest::addColumn<QPointF>("close");
    QTest::addColumn<bool>("startOnNode");
    QTest::newRow("exact close") << QPointF(425, 325) << false;
    // This point is 5 units from the start (4 across, 3 down) and at about 358 degrees, so it
    // tests that closing needs no exact hit.
    QTest::newRow("near close, shown green") << QPointF(429, 328) << false;
    QTest::newRow("exact close on an existing node") << QPointF(425, 325) << true;
}

void TestCADCircleMode::centreFullCircle()
{
    QFETCH(QPointF, close);
    QFETCH(bool, startOnNode);
    ToolEditor editor(UserEventId::CircleTool);
    if (startOnNode)
        ToolFixture::addPolyline(editor.cad(), {{425, 325}, {525, 325}});
    centreAndStart(editor);
    // The span grows with the cursor's moves, so the sweep has to pass round the circle before it
    // returns to the start.
    for (int angle : {90, 180, 270})
        editor.moveAt(onCircle(angle));
    editor.moveAt(close);
    CADCircleMode* circle = editor.cad()->getCircleMode();
    QCOMPARE(circle->getArcColor(), QColor(Qt::green));
    // Exactly 360 also for the near close, whose own angle would give about 358.
    QCOMPARE(circle->getPreviewArc()->span(), 360.0);
    editor.clickAt(close);
    // A full circle is stored as two half arcs between the start and the point opposite it, (225,
    // 325).
    QStringList expected{"(225,325) (425,325) lines 2"};
    // The circle stays a graph of its own even when it starts on an existing node, so two nodes
    // then lie at (425, 325).
    if (startOnNode)
        expected << "(425,325) (525,325) lines 1";
    QCOMPARE(editor.drawing(), expected);
    for (StrukturCircle* half : ToolFixture::arcs(editor.cad())) {
        QCOMPARE(half->center(), QPointF(325, 325));
        QCOMPARE(half->radius(), 100.0);
        QCOMPARE(half->span(), 180.0);
    }
    // A closed loop: both nodes have two connections.
    QCOMPARE(ToolFixture::arcs(editor.cad()).size(), std::size_t(2));
    // Asked at the opposite node because nodeAt() returns the first match, and (425, 325) can
    // belong to either of two graphs.
    QCOMPARE(ToolFixture::connectionsAt(editor.cad(), {225, 325}), 2);
}

void TestCADCircleMode::centreEndJoinsNodeOnCircle_data()
{
    QTest::addColumn<QPointF>("otherNode");
    QTest::addColumn<QStringList>("drawing");
    QTest::newRow("node on the circle: joined and merged")
        << QPointF(325, 225) << QStringList{"(325,125) (325,225) (425,325) (525,325) lines 3"};
    // The node is 90 units from the centre, 10 inside the circle. It still gives the direction:
    // the end is made straight above the centre at (325, 225), and the other polyline stays
    // separate.
    QTest::newRow("node off the circle: a new end node")
        << QPointF(325, 235) << QStringList{"(325,125) (325,235) lines 1", "(325,225) (425,325) (525,325) lines 2"};
}

void TestCADCircleMode::centreEndJoinsNodeOnCircle()
{
    QFETCH(QPointF, otherNode);
    QFETCH(QStringList, drawing);
    ToolEditor editor(UserEventId::CircleTool);
    ToolFixture::addPolyline(editor.cad(), {{425, 325}, {525, 325}});
    ToolFixture::addPolyline(editor.cad(), {otherNode, {325, 125}});
    // The start is pressed about 2 units beside the node at (425, 325) and joins it, which gives
    // the exact radius of 100.
    centreAndStart(editor, {424, 327});
    editor.moveAt(onCircle(30));
    editor.moveAt(onCircle(60));
    editor.clickAt(otherNode + QPointF(2, 1));
    QCOMPARE(editor.drawing(), drawing);
    QCOMPARE(ToolFixture::arcs(editor.cad()).size(), std::size_t(1));
    // Exactly 90 in both rows, since the end takes the angle of the picked node; the cursor
    // itself, at (327, 226) or (327, 236), is a little short of it.
    QCOMPARE(ToolFixture::arcs(editor.cad())[0]->span(), 90.0);
}

void TestCADCircleMode::qAfterCentreShowsContour()
{
    ToolEditor editor(UserEventId::CircleTool);
    CADCircleMode* circle = editor.cad()->getCircleMode();
    editor.key(Qt::Key_Q);
    QCOMPARE(editor.info(), CentreHint);
    editor.clickAt({325, 325});
    editor.key(Qt::Key_Q);
    QCOMPARE(editor.info(), ContourHint);
    QVERIFY(!circle->isCenterMode());
    // The next presses are the start and the end around the stored centre.
    editor.clickAt({425, 325});
    // An ordinary contour circle would have taken (325, 325) and (425, 325) as its end nodes and
    // waited for a bend. Here this press completes the arc, and the first press leaves no node.
    editor.clickAt({325, 225});
    QCOMPARE(editor.drawing(), QStringList({"(325,225) (425,325) lines 1"}));
}

void TestCADCircleMode::newProjectMidCircle()
{
    ProjectFixture::WorkingFolder folder;
    ToolEditor editor(UserEventId::CircleTool);
    ToolFixture::addPolyline(editor.cad(), {{125, 175}, {425, 175}});
    // Two presses on the line leave the circle waiting for its third, with both ends picked on
    // elements that the new project removes.
    editor.clickAt({175, 175});
    editor.clickAt({375, 175});
    editor.newProject(folder);
    QCOMPARE(editor.cad()->getCircleMode()->getHelperCircle().count(), 0);
    // The third press of the old circle makes nothing of the old drawing's elements.
    editor.clickAt({275, 125});
    QCOMPARE(editor.drawing(), QStringList());
    // The next circle is whole.
    for (QPointF p : {QPointF(125, 125), QPointF(325, 125), QPointF(225, 75)})
        editor.clickAt(p);
    // Had the press at (275, 125) counted as a start, the end nodes would be (275, 125) and (125,
    // 125) instead.
    QCOMPARE(editor.drawing(), QStringList({"(125,125) (325,125) lines 1"}));
}

void TestCADCircleMode::reachable_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("key S") << QStringLiteral("key");
    QTest::newRow("drawing pie: Kreis") << QStringLiteral("pie");
    QTest::newRow("button Kreis") << QStringLiteral("button");
}

void TestCADCircleMode::reachable()
{
    QFETCH(QString, how);
    ToolEditor editor;
    // Each way uses only its own argument: the key for "key", the angle for "pie", the object name
    // for "button". The editor is built without a tool, so nothing else can have started it.
    editor.startBy(how, Qt::Key_S, 315, QStringLiteral("button_cad_kreis"));
    QCOMPARE(editor.info(), ContourHint);
    for (QPointF p : {QPointF(125, 125), QPointF(325, 125), QPointF(225, 75)})
        editor.clickAt(p);
    QCOMPARE(editor.drawing(), QStringList({"(125,125) (325,125) lines 1"}));
}

TEST_MAIN(TestCADCircleMode)
#include "tst_CADCircleMode.moc"
