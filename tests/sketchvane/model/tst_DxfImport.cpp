// The DXF import's reading side: the ";" line parser, the preview's transforms, and the graph
// builder with its end matching (checked against comparing every end with every candidate).
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/model/DXFPreview.h"
#include "sketchvane/model/DialogDXF.h"
#include "sketchvane/model/GraphBuilder.h"
#include "sketchvane/model/LineImporter.h"
#include "sketchvane/model/StrukturGraph.h"
#include "sketchvane/model/StrukturPoint.h"
#include "tests/sketchvane/editor/LogCapture.h"
#include "tests/sketchvane/editor/ViewFixture.h"

#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include "tests/support/TestMain.h"

using Polylines = QVector<QPolygonF>;
// Lets a list of polylines be stored in a QVariant, which the "lines" column of builderJoinsEnds
// needs.
Q_DECLARE_METATYPE(Polylines)

namespace {

QPolygonF P(std::initializer_list<QPointF> points)
{
    return QPolygonF(QVector<QPointF>(points));
}

// An empty inner brace pair gives an empty polygon, which is how the "empty dropped" row feeds the
// builder a line without points.
Polylines L(std::initializer_list<std::initializer_list<QPointF>> lines)
{
    Polylines result;
    for (const auto& line : lines)
        result.append(P(line));
    return result;
}

// The name is fixed, so a second call with the same directory overwrites the first file. If the
// file can't be opened the result is an empty path. The local QFile closes on return, so the bytes
// are on disk before a reader opens the path.
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("paths.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // Opened without the Text flag, so the bytes go out as given and "\r\n" reaches the importer
    // unchanged on any platform.
    file.write(bytes);
    return path;
}

// The end matching as the import defines it: each end without a point anchors one and takes
// every later candidate within the tolerance of it, compared one by one.
std::vector<int> plainAnchors(const std::vector<QPointF>& ends)
{
    // One entry per end, where -1 means not yet matched. For x values 0, 0.0008 and 0.0016 with
    // equal y the result is 0, 0, 2: the third is compared with the anchor at 0, not with its
    // neighbour.
    std::vector<int> anchor(ends.size(), -1);
    for (size_t e = 0; e < ends.size(); ++e) {
        if (anchor[e] >= 0)
            continue;
        anchor[e] = int(e);
        // Starting at 0 gives the same result as starting at e, because the ends before e already
        // have an anchor. The limit is strict and applies to x and y separately, so the area taken
        // is a square, not a circle.
        for (size_t c = 0; c < ends.size(); ++c)
            if (anchor[c] < 0 && std::abs(ends[e].x() - ends[c].x()) < 0.001 && std::abs(ends[e].y() - ends[c].y()) < 0.001)
                anchor[c] = int(e);
    }
    return anchor;
}

size_t countNodes(const StrukturGraphMap& graphs)
{
    size_t n = 0;
    for (const auto& entry : graphs)
        n += entry.second->getNodes().size();
    return n;
}

size_t countConnections(const StrukturGraphMap& graphs)
{
    size_t n = 0;
    for (const auto& entry : graphs)
        n += entry.second->getConnections().size();
    return n;
}

} // namespace

// QtTest runs the private slots as tests and feeds each one from the slot of the same name ending
// in _data, if there is one. A renamed test must therefore take its data slot along.
class TestDxfImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before each data row as well as before each test function, so rows don't
    // inherit state from one another.
    void init() { ViewFixture::freshStart(); }

    void parsesLines_data();
    void parsesLines();
    void readsFileWithCrLfAndLogsOddLines();
    void previewCentreAndTransforms_data();
    void previewCentreAndTransforms();
    void dialogFieldsMoveThePreview();
    void builderJoinsEnds_data();
    void builderJoinsEnds();
    void sharedPointSitsOnTheAnchor();
    void gridMatchesThePlainLoop();
    void importLandsWherePreviewShowed();
};

void TestDxfImport::parsesLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QPolygonF>("points");
    QTest::newRow("odd") << "1;2;3\n" << false << QPolygonF();
    QTest::newRow("odd with trailing ;") << "1;2;3;\n" << false << QPolygonF();
    QTest::newRow("even") << "1;2;3;4\n" << true << P({{1, 2}, {3, 4}});
    QTest::newRow("trailing ;") << "1;2;3;4;\n" << true << P({{1, 2}, {3, 4}});
    QTest::newRow("no line end") << "1;2;3;4;" << true << P({{1, 2}, {3, 4}});
    // Empty fields are skipped, not read as 0, so four numbers remain and make two points.
    QTest::newRow("doubled ;") << "1;;2;3;;4;\n" << true << P({{1, 2}, {3, 4}});
    // Zero numbers count as even, so a blank line is kept as an empty polygon. Dropping it is left
    // to the graph builder.
    QTest::newRow("empty") << "\n" << true << QPolygonF();
    QTest::newRow("one point") << "5;5;\n" << true << P({{5, 5}});
    // A field that is no number reads as 0 and still takes its place in the pair. Signs, exponents
    // and surrounding blanks are accepted.
    QTest::newRow("no number") << "abc;-2.5;1e3; 7 ;\n" << true << P({{0, -2.5}, {1000, 7}});
}

void TestDxfImport::parsesLines()
{
    QFETCH(QString, line);
    QFETCH(bool, kept);
    QFETCH(QPolygonF, points);
    LineImporter importer;
    importer.processLine(line);
    QCOMPARE(importer.getLines().size(), kept ? 1 : 0);
    if (kept)
        QCOMPARE(importer.getLines().first(), points);
}

void TestDxfImport::readsFileWithCrLfAndLogsOddLines()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "0;0;10;0;\r\n1;2;3\r\n\r\n5;5;\r\n");
    // Must exist before the load, since the messages are written while the lines are parsed.
    LogCapture log;
    LineImporter importer;
    QVERIFY(importer.load(path));
    QCOMPARE(importer.getLines(), Polylines() << P({{0, 0}, {10, 0}}) << QPolygonF() << P({{5, 5}}));
    const QStringList odd = log.take(QStringLiteral("LineImporter::processLine "));
    // The file has one line with an odd count of numbers, yet two entries are expected under this
    // prefix.
    QCOMPARE(odd.size(), 2);
    QCOMPARE(odd.first(), QStringLiteral(" Ungerade anzahl an Punken!    3"));

    LineImporter missing;
    QVERIFY(!missing.load(dir.filePath(QStringLiteral("none.txt"))));
    QVERIFY(missing.getLines().isEmpty());
}

void TestDxfImport::previewCentreAndTransforms_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QPointF>("scale");
    QTest::addColumn<QPointF>("shift");
    QTest::addColumn<QLineF>("first");
    QTest::addColumn<QLineF>("second");
    // File lines "0;0;10;0;" and "0;0;0;10;": preview points (x, -y), centre (5, -5).
    QTest::newRow("identity") << 0.0 << QPointF(1, 1) << QPointF(0, 0) << QLineF(0, 0, 10, 0) << QLineF(0, 0, 0, -10);
    // 90 degrees: clockwise on the screen (y down) about the centre.
    QTest::newRow("rotate 90") << 90.0 << QPointF(1, 1) << QPointF(0, 0) << QLineF(0, -10, 0, 0) << QLineF(0, -10, 10, -10);
    // Scaling is about the centre x = 5, so x becomes 10 - x and the bounds stay where they were.
    QTest::newRow("mirror") << 0.0 << QPointF(-1, 1) << QPointF(0, 0) << QLineF(10, 0, 0, 0) << QLineF(10, 0, 10, -10);
    // About (5, -5), x becomes 5 + 2 * (x - 5) and y becomes -5 + 2 * (y + 5), so (0, 0) lands on
    // (-5, 5).
    QTest::newRow("scale 2") << 0.0 << QPointF(2, 2) << QPointF(0, 0) << QLineF(-5, 5, 15, 5) << QLineF(-5, 5, -5, -15);
    // The shift is in scene coordinates with y down, so -2 moves up. The negation of the user's y
    // value belongs to the dialog, not to translate.
    QTest::newRow("shift") << 0.0 << QPointF(1, 1) << QPointF(5, -2) << QLineF(5, -2, 15, -2) << QLineF(5, -2, 5, -12);
    // Everything collapses onto x = 5. The first segment then has no length but must still be
    // listed.
    QTest::newRow("x scale 0") << 0.0 << QPointF(0, 1) << QPointF(0, 0) << QLineF(5, 0, 5, 0) << QLineF(5, 0, 5, -10);
}

void TestDxfImport::previewCentreAndTransforms()
{
    QFETCH(double, rotation);
    QFETCH(QPointF, scale);
    QFETCH(QPointF, shift);
    QFETCH(QLineF, first);
    QFETCH(QLineF, second);
    // Declared before the preview so that it outlives it: load puts the preview into this
    // program's scene.
    ViewFixture::Program program;
    QTemporaryDir dir;
    DXFPreview preview;
    QVERIFY(preview.load(writeFile(dir, "0;0;10;0;\n0;0;0;10;\n")));
    QVERIFY(program.scene()->contains(&preview));
    QCOMPARE(preview.bounds(), QRectF(QPointF(0, -10), QPointF(10, 0)));
    QCOMPARE(preview.bounds().center(), QPointF(5, -5));
    preview.rotate(rotation);
    preview.scale(scale.x(), scale.y());
    preview.translate(shift.x(), shift.y());
    const QVector<QLineF> shown = preview.shownSegments();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0), first);
    QCOMPARE(shown.at(1), second);
    // After a reset the preview has left the scene and has no segments.
    preview.reset();
    QVERIFY(!program.scene()->contains(&preview));
    QVERIFY(preview.shownSegments().isEmpty());
}

void TestDxfImport::dialogFieldsMoveThePreview()
{
    ViewFixture::Program program;
    QTemporaryDir dir;
    DialogDXF dialog;
    DXFPreview* preview = dialog.getPreview();
    QVERIFY(preview->load(writeFile(dir, "0;0;10;0;\n5;5;\n")));
    // A one-point polyline counts for the bounds: centre (5, -2.5).
    QCOMPARE(preview->bounds().center(), QPointF(5, -2.5));
    auto* x = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_x_verschiebung"));
    auto* y = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_y_verschiebung"));
    auto* rotation = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_rotation"));
    // findChild returns null when an object name in the form changes; this stops the test before
    // the pointers are used.
    QVERIFY(x && y && rotation);
    y->setText(QStringLiteral("2"));   // set by the program: no edit signal
    QCOMPARE(preview->shownSegments().first(), QLineF(0, 0, 10, 0));
    // Clearing from code is no user edit either. It removes the initial text, so the keys typed
    // next are the whole value.
    x->clear();
    // Typing in one field applies the others too: the 2 set in the y field earlier takes effect
    // now, as -2 on the screen.
    QTest::keyClicks(x, QStringLiteral("5"));
    QCOMPARE(preview->shownSegments().first(), QLineF(5, -2, 15, -2));   // 5 right, 2 up
    rotation->clear();
    QTest::keyClicks(rotation, QStringLiteral("abc"));   // no number: 0 degrees
    QCOMPARE(preview->shownSegments().first(), QLineF(5, -2, 15, -2));
}

void TestDxfImport::builderJoinsEnds_data()
{
    QTest::addColumn<Polylines>("lines");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("connections");
    QTest::addColumn<int>("graphs");
    QTest::newRow("10 and 10.0005 share") << L({{{0, 0}, {10, 0}}, {{10.0005, 0}, {10, 10}}}) << 3 << 2 << 1;
    // The limit is strict: a gap of exactly 0.001 doesn't join.
    QTest::newRow("0 and 0.001 apart") << L({{{-5, 0}, {0, 0}}, {{0.001, 0}, {5, 0}}}) << 4 << 2 << 2;
    QTest::newRow("0 and 0.000999 share") << L({{{-5, 0}, {0, 0}}, {{0.000999, 0}, {5, 0}}}) << 3 << 2 << 1;
    QTest::newRow("y apart by 0.001") << L({{{-5, 0}, {0, 0}}, {{0, 0.001}, {5, 0}}}) << 4 << 2 << 2;
    // Ends at 0, 0.0008, 0.0016: the second joins the first, the third is 0.0016 from the anchor.
    QTest::newRow("no chaining") << L({{{0, 0}, {100, 100}}, {{0.0008, 0}, {200, 200}}, {{0.0016, 0}, {300, 300}}})
<< 5 << 3 << 2;
    // Four vertices give three points, because the two ends share one and the two interior
    // vertices get their own.
    QTest::newRow("closed ring") << L({{{0, 0}, {10, 0}, {10, 10}, {0, 0}}}) << 3 << 3 << 1;
    QTest::newRow("one point dropped") << L({{{5, 5}}}) << 0 << 0 << 0;
    QTest::newRow("empty dropped") << L({{}, {{0, 0}, {1, 0}}}) << 2 << 1 << 1;
    // Both ends fall on the same point, and the connection is kept, running from that point to
    // itself.
    QTest::newRow("shorter than 0.001") << L({{{0, 0}, {0.0005, 0.0005}}}) << 1 << 1 << 1;
    // Interior vertices take no part in the matching. (10, 0) therefore exists twice, giving 3 + 2
    // points in two separate graphs.
    QTest::newRow("touch at interior vertex") << L({{{0, 0}, {10, 0}, {20, 0}}, {{10, 0}, {10, 10}}}) << 5 << 3 << 2;
    // The points are shared, but the second connection between the same pair is not removed.
    QTest::newRow("duplicates stay") << L({{{0, 0}, {10, 0}}, {{0, 0}, {10, 0}}}) << 2 << 2 << 1;
}

void TestDxfImport::builderJoinsEnds()
{
    QFETCH(Polylines, lines);
    QFETCH(int, points);
    QFETCH(int, connections);
    QFETCH(int, graphs);
    ViewFixture::Program program;
    LogCapture log;
    GraphBuilder builder;
    builder.build(lines);
    const StrukturGraphMap& made = program.cad()->getGraphs();
    QCOMPARE(int(made.size()), graphs);
    QCOMPARE(int(countNodes(made)), points);
    QCOMPARE(int(countConnections(made)), connections);
    // Each line with fewer than two points must leave exactly one message.
    const int dropped = int(std::count_if(lines.begin(), lines.end(), [](const QPolygonF& l) { return l.size() < 2; }));
    QCOMPARE(log.take(QStringLiteral("GraphBuilder::fillMap Line error  < 2")).size(), dropped);
}

void TestDxfImport::sharedPointSitsOnTheAnchor()
{
    ViewFixture::Program program;
    GraphBuilder builder;
    builder.build(L({{{0, 0}, {10, 0}}, {{10.0005, 0}, {10, 10}}}));
    // Ends are numbered two per line, first then last. End 2, at 10.0005, refers to end 1; the
    // others are their own anchors.
    QCOMPARE(builder.anchors(), std::vector<int>({0, 1, 1, 3}));
    const StrukturGraphMap& made = program.cad()->getGraphs();
    QCOMPARE(made.size(), size_t(1));
    std::vector<QPointF> positions;
    for (const auto& node : made.begin()->second->getNodes())
        positions.push_back(StrukturPoint::of(node.second.get())->position());
    // Node numbers follow the ends: (0, 0), the shared (10, 0), then (10, 10); y negated.
    QCOMPARE(positions, std::vector<QPointF>({{0, 0}, {10, 0}, {10, -10}}));
}

void TestDxfImport::gridMatchesThePlainLoop()
{
    // The fixed seed makes each run test the same data, so a failure can be repeated.
    QRandomGenerator random(32);
    for (int round = 0; round < 40; ++round) {
        // Ends on a 0.0005 lattice with a little noise, many of them near the tolerance apart.
        Polylines lines;
        std::vector<QPointF> ends;
        const int count = 50 + int(random.bounded(400));
        // With 0.003 the ends crowd onto about 7 lattice values per axis, with 0.01 onto about 21.
        const double spread = round % 2 ? 0.01 : 0.003;
        for (int i = 0; i < count; ++i) {
            auto coordinate = [&] {
                // Two lattice steps are 0.001, right at the limit, and the noise of up to 1e-6
                // tips pairs to either side. Rounds 2 and 3 of each four move the ends to about
                // -1e6, where doubles are coarser, so both spreads are tried near zero and far
                // out.
                return std::round(random.bounded(spread) / 0.0005) * 0.0005 + (random.bounded(2) ? random.bounded(2e-6) - 1e-6 : 0.0)
                       - (round % 4 < 2 ? 0 : 1e6);
            };
            const QPointF a(coordinate(), coordinate());
            const QPointF b(coordinate(), coordinate());
            const QPolygonF line = P({a, b});
            lines.append(line);
            // Same order as the builder's numbering: line i has ends 2i and 2i + 1. Otherwise the
            // anchor indices could not be compared.
            ends.push_back(line.first());
            ends.push_back(line.last());
        }
        GraphBuilder builder;
        // fillMap has to come first, as it supplies the ends that createNodes matches.
        builder.fillMap(lines);
        builder.createNodes();
        QCOMPARE(builder.anchors(), plainAnchors(ends));
    }
}

void TestDxfImport::importLandsWherePreviewShowed()
{
    ViewFixture::Program program;
    QTemporaryDir dir;
    const QString path = writeFile(dir, "0;0;10;0;20;5;\n20;5;3;-7;\n");
    DXFPreview preview;
    QVERIFY(preview.load(path));
    preview.rotate(90);
    preview.scale(2, 2);
    preview.translate(4, -3);
    // The second line starts where the first stops, so the segment starts plus the last end give
    // the four vertices in drawing order: (0, 0), (10, 0), (20, 5), (3, -7).
    std::vector<QPointF> shown;
    for (const QLineF& segment : preview.shownSegments())
        shown.push_back(segment.p1());
    shown.push_back(preview.shownSegments().last().p2());

    LineImporter importer;
    QVERIFY(importer.load(path));
    GraphBuilder builder;
    // Handed over before build, which gets the plain file points and places them with the
    // preview's matrices.
    builder.setMatrices(preview.getMatrices());
    builder.build(importer.getLines());
    const StrukturGraphMap& made = program.cad()->getGraphs();
    QCOMPARE(made.size(), size_t(1));
    std::vector<QPointF> imported;
    for (const auto& node : made.begin()->second->getNodes())
        imported.push_back(StrukturPoint::of(node.second.get())->position());
    // Node order: the three distinct ends (0,0), (20,5), (3,-7); then the interior (10, 0).
    QCOMPARE(imported.size(), size_t(4));
    QCOMPARE(imported[0], shown[0]);
    QCOMPARE(imported[1], shown[2]);
    QCOMPARE(imported[2], shown[3]);
    QCOMPARE(imported[3], shown[1]);
    // (0, 0): about the centre (10, 1) of the preview points turned to (1, -10), doubled, moved
    // back to (12, -19), then shifted by (4, -3).
    QCOMPARE(imported[0], QPointF(16, -22));
}

TEST_MAIN(TestDxfImport)
#include "tst_DxfImport.moc"
