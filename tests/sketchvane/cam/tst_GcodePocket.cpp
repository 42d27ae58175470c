// The pocket: its containment tree in every order of selection, the rings of each region, the
// chains and passes of its G-code, its element, and what it does with data that make no rings.
#include "sketchvane/cam/GcodeFormat.h"
#include "sketchvane/cam/GcodePocket.h"
#include "tests/sketchvane/cam/OperationFixture.h"

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include "tests/support/TestMain.h"
#include <cmath>

using namespace OperationFixture;

namespace {

// The tree as text: every node as its contour's box "x,y wxh", children in brackets in order.
QString describe(const PocketNode& node)
{
    // QString::arg prints doubles with six significant digits by default, so the root square's
    // million appears as 1e+06. The recursion keeps the order of node.children; the compared text
    // therefore fixes the order of siblings as well as the nesting.
    const QRectF box = node.polygon->boundingRect();
    QString text = QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
    if (!node.children.empty()) {
        QStringList children;
        for (const auto& child : node.children)
            children << describe(*child);
        text += QLatin1Char('[') + children.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    return text;
}

// The root square's description, with what lies below it.
QString underRoot(const QString& children)
{
    // The brackets are added even around an empty argument, while describe() writes none for a
    // node without children, so the text of a bare root has to be spelled out by the caller.
    return QStringLiteral("-1e+06,-1e+06 2e+06x2e+06[%1]").arg(children);
}

// The boxes of a region's rings, "x,y wxh" rounded to thousandths.
QStringList boxes(const std::vector<GcodePolygon>& rings)
{
    QStringList list;
    for (const GcodePolygon& ring : rings) {
        const QRectF box = ring.boundingRect();
        list << QStringLiteral("%1,%2 %3x%4")
                    .arg(std::round(box.x() * 1000) / 1000)
                    .arg(std::round(box.y() * 1000) / 1000)
                    .arg(std::round(box.width() * 1000) / 1000)
                    .arg(std::round(box.height() * 1000) / 1000);
    }
    return list;
}

// How many clearance lifts open the text before the first move.
int leadingLifts(const QString& text)
{
    int count = 0;
    for (const QString& line : text.split('\n')) {
        if (line != QLatin1String("G0 Z3"))
            break;
        ++count;
    }
    return count;
}

// The Z values of the rapid moves down and the plunges, in order, without the lifts.
QStringList passHeights(const QString& text)
{
    QStringList heights;
    for (const QString& line : text.split('\n')) {
        if ((line.startsWith(QLatin1String("G0 Z")) && line != QLatin1String("G0 Z3")) || line.startsWith(QLatin1String("G1 Z")))
            heights << line;
    }
    return heights;
}

// Two 10 x 10 squares joined by a waist 1 mm wide: with a 2 mm cutter its rings fall apart into
// one series per square.
GcodePolygon dumbbell()
{
    // The waist lies between y 4.5 and 5.5. A 2 mm cutter must stay 1 mm from each side, which
    // would put the lower limit at 5.5 and the upper at 4.5, so already the first offset splits in
    // two.
    return closed({{0, 0}, {10, 0}, {10, 4.5}, {14, 4.5}, {14, 0}, {24, 0}, {24, 10}, {14, 10}, {14, 5.5}, {10, 5.5},
                   {10, 10}, {0, 10}});
}

} // namespace

class TestGcodePocket : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void squareRings();
    void holeRings();
    void treeInEveryOrder_data();
    void treeInEveryOrder();
    void refusedContours();
    void passes();
    void negativeDepthRapidsAboveThePass();
    void chainsOpenWithTheirLifts();
    void regionTooSmall();
    void isNeighbor_data();
    void isNeighbor();
    void elementRoundTrip();
    void noRings_data();
    void noRings();
    void contourThatIsNoNumber();
    void unusableDepth();
    void drawing();
};

void TestGcodePocket::init()
{
    // Qt Test calls init() before each test function and before each data row. The messages
    // expected below name the pocket as "Tasche 0", which must not depend on how many pockets
    // earlier tests made.
    CamFixture::resetCounters();
}

void TestGcodePocket::squareRings()
{
    // The four numbers are the top at Z 0, the bottom at Z -1, the cutter diameter of 4 mm and the
    // depth of 1 mm per pass.
    Machining machining(0, -1, 4, 1);
    GcodePocket pocket;
    machining.stamp(pocket);
    QVERIFY(pocket.addPolygon(rectangle(0, 0, 20, 20)));
    pocket.calculate();
    QCOMPARE(pocket.getRingSequences().size(), size_t(1));
    // Half the cutter gives the first inset of 2 mm, and each further ring lies one 2 mm stepover
    // deeper: 20 - 2*2 = 16, then 12, 8 and 4. A fifth ring, 10 mm in, would have width 0, so the
    // list ends there.
    QCOMPARE(boxes(pocket.getRingSequences().front()), (QStringList{"2,2 16x16", "4,4 12x12", "6,6 8x8", "8,8 4x4"}));
    for (const GcodePolygon& ring : pocket.getRingSequences().front())
        QCOMPARE(ring.first(), ring.last());
    // The export begins at the innermost ring.
    const QString text = pocket.exportToString();
    QVERIFY(passesChecker(text, machining.heights()));
    const QString start = pocket.startMove();
    QCOMPARE(start, "G0 " + GcodeFormat::xy(pocket.getRingSequences().front().back().first()) + "\n");
    // The order matters to the tool: lift, travel over the start, set the plunge feed of 80, rapid
    // to the top of the pass, plunge to its floor, and then set the cutting feed of 800. A plunge
    // after the second feed line would run ten times as fast.
    QVERIFY(text.contains("G0 Z3\n" + start + "F 80\nG0 Z0.000\nG1 Z-1.000\nF 800\n"));
    QCOMPARE(pocket.exportProblem(), QString());
}

void TestGcodePocket::holeRings()
{
    Machining machining(0, -1, 4, 1);
    GcodePocket pocket;
    machining.calculate(pocket, {rectangle(0, 0, 20, 20), rectangle(7, 7, 6, 6)});
    QCOMPARE(pocket.getRingSequences().size(), size_t(1));
    const std::vector<GcodePolygon>& rings = pocket.getRingSequences().front();
    // The first offset: 2 mm inside the outer edge, and 2 mm around the hole with round corners.
    QCOMPARE(boxes({rings[0], rings[1]}), (QStringList{"2,2 16x16", "5,5 10x10"}));
    const QRectF hole(7, 7, 6, 6);
    // dx and dy are 0 while the point lies within the hole's span on that axis, so hypot gives the
    // distance to the rectangle, corners included. Near the corner (7,7) a point at (5.586, 5.586)
    // yields 1.414 twice, together 2.0; a sharp corner at (5,5) would yield 2.83 and fail.
    for (const QPointF& point : rings[1]) {
        const double dx = std::max({hole.left() - point.x(), 0.0, point.x() - hole.right()});
        const double dy = std::max({hole.top() - point.y(), 0.0, point.y() - hole.bottom()});
        QVERIFY(std::fabs(std::hypot(dx, dy) - 2.0) < 0.001);
    }
    // The loop above measures the ring's points alone and would accept arcs made of a few long
    // chords, which come nearer to the hole between their ends. Hence the check on the number of
    // points.
    QVERIFY(rings[1].size() > 100);
    // No ring comes nearer than half the cutter to the outer edge or to the hole.
    for (const GcodePolygon& ring : rings) {
        for (const QPointF& point : ring) {
            const double dx = std::max({hole.left() - point.x(), 0.0, point.x() - hole.right()});
            const double dy = std::max({hole.top() - point.y(), 0.0, point.y() - hole.bottom()});
            const double toOuter = std::min({point.x(), 20 - point.x(), point.y(), 20 - point.y()});
            QVERIFY2(std::hypot(dx, dy) > 2 - 0.001 && toOuter > 2 - 0.001,
                     qPrintable(QStringLiteral("%1 %2").arg(point.x()).arg(point.y())));
        }
    }
    QVERIFY(passesChecker(pocket.exportToString(), machining.heights()));
}

void TestGcodePocket::treeInEveryOrder_data()
{
    QTest::addColumn<QList<GcodePolygon>>("contours");
    QTest::addColumn<QString>("tree");
    const GcodePolygon outer = rectangle(0, 0, 100, 100);
    const GcodePolygon hole1 = rectangle(10, 10, 30, 30);
    const GcodePolygon island1 = rectangle(20, 20, 10, 10);
    const GcodePolygon hole2 = rectangle(60, 60, 30, 30);
    const GcodePolygon island2 = rectangle(70, 70, 10, 10);
    // Both rows expect the same text. When the hole comes first it hangs directly under the root,
    // and adding the outer contour has to move it down one level.
    const QString withHole = underRoot("0,0 100x100[10,10 30x30]");
    QTest::newRow("outer first") << QList<GcodePolygon>{outer, hole1} << withHole;
    QTest::newRow("hole first") << QList<GcodePolygon>{hole1, outer} << withHole;
    const QString both = underRoot("0,0 100x100[10,10 30x30[20,20 10x10], 60,60 30x30[70,70 10x10]]");
    QTest::newRow("holes with islands before the outer") << QList<GcodePolygon>{hole1, island1, hole2, island2, outer} << both;
    // Here each contour arrives after what it encloses: hole1 has to take over island1 but leave
    // island2, and the outer contour then takes over both holes.
    QTest::newRow("islands first") << QList<GcodePolygon>{island1, island2, hole1, hole2, outer} << both;
    QTest::newRow("outer first, then down") << QList<GcodePolygon>{outer, hole1, hole2, island1, island2} << both;
    // Overlapping, with its first point outside the first contour: not inside it.
    const GcodePolygon overlapping = closed({{150, 50}, {150, 150}, {50, 150}, {50, 50}});
    QTest::newRow("overlapping") << QList<GcodePolygon>{outer, overlapping} << underRoot("0,0 100x100, 50,50 100x100");
}

void TestGcodePocket::treeInEveryOrder()
{
    QFETCH(QList<GcodePolygon>, contours);
    QFETCH(QString, tree);
    GcodePocket oneByOne;
    for (const GcodePolygon& contour : contours)
        QVERIFY(oneByOne.addPolygon(contour));
    QCOMPARE(describe(oneByOne.getRoot()), tree);
    GcodePocket asList;
    asList.addPolygons(std::vector<GcodePolygon>(contours.begin(), contours.end()));
    QCOMPARE(describe(asList.getRoot()), tree);
    QVERIFY(asList.getInputPolygons().empty());
}

void TestGcodePocket::refusedContours()
{
    GcodePocket pocket;
    QVERIFY(!pocket.addPolygon(GcodePolygon()));
    GcodePolygon open = rectangle(0, 0, 5, 5);
    open.removeLast();
    QVERIFY(!pocket.addPolygon(open));
    // Outside the root square: kept and saved, but in no region.
    QVERIFY(!pocket.addPolygon(rectangle(2e6, 0, 5, 5)));
    QCOMPARE(describe(pocket.getRoot()), QStringLiteral("-1e+06,-1e+06 2e+06x2e+06"));
    QDomDocument document;
    const QDomElement element = CamFixture::written(pocket, document, QStringLiteral("CAM"));
    QCOMPARE(element.firstChildElement(QStringLiteral("InputPoly")).childNodes().size(), 1);
}

void TestGcodePocket::passes()
{
    Machining machining(0, -2, 4, 1);
    GcodePocket pocket;
    machining.calculate(pocket, {rectangle(0, 0, 20, 20)});
    const QString text = pocket.exportToString();
    QVERIFY(passesChecker(text, machining.heights()));
    // From 0 down to -2 in steps of 1 there are two passes, with floors at -1 and -2. The first is
    // entered by a rapid to the top at 0, the second by a rapid to the floor already cut at -1;
    // each then plunges one step.
    QCOMPARE(passHeights(text), (QStringList{"G0 Z0.000", "G1 Z-1.000", "G0 Z-1.000", "G1 Z-2.000"}));
}

void TestGcodePocket::negativeDepthRapidsAboveThePass()
{
    Machining positive(0, -2, 4, 1);
    Machining negative(0, -2, 4, -1);
    GcodePocket pocket;
    positive.stamp(pocket);
    pocket.addPolygon(rectangle(0, 0, 20, 20));
    pocket.calculate();
    const QString text = pocket.exportToString();
    // The rings stay as calculated, and the second export works with the new stamp. Equal texts
    // show that the sign of the depth does not count. Taken literally, -1 would put the rapid for
    // the pass at Z -1 down at Z -2 instead of up at Z 0.
    negative.stamp(pocket);
    QCOMPARE(pocket.exportToString(), text);
    QVERIFY(passesChecker(text, negative.heights()));
}

void TestGcodePocket::chainsOpenWithTheirLifts()
{
    // One chain through the rings of a square: one lift before it, one inside it.
    Machining square(0, -1, 4, 1);
    GcodePocket one;
    square.stamp(one);
    one.addPolygon(rectangle(0, 0, 20, 20));
    one.calculate();
    QCOMPARE(leadingLifts(one.exportToString()), 2);
    // The rings of the two halves of a dumbbell form two chains: two lifts before the first pass.
    Machining machining(0, -1, 2, 1);
    GcodePocket two;
    machining.calculate(two, {dumbbell()});
    const QString text = two.exportToString();
    QVERIFY(passesChecker(text, machining.heights()));
    // Two chains give two lifts up front, and the one inside the first chain follows directly: 2 +
    // 1 = 3. The lift inside the second chain comes after the first chain's cuts, which makes 4 in
    // the whole text.
    QCOMPARE(leadingLifts(text), 3);
    QCOMPARE(text.count(QStringLiteral("G0 Z3\n")), 4);
    QCOMPARE(passHeights(text), (QStringList{"G0 Z0.000", "G1 Z-1.000", "G0 Z0.000", "G1 Z-1.000"}));
}

void TestGcodePocket::regionTooSmall()
{
    Machining machining(0, -1, 4, 1);
    GcodePocket pocket;
    machining.calculate(pocket, {rectangle(0, 0, 3, 3)});
    // A 4 mm cutter needs 2 mm on every side, and 3 - 2*2 is negative, so no ring fits. The region
    // still keeps its sequence, an empty one, so code that takes the innermost ring must first ask
    // whether there is one.
    QCOMPARE(pocket.getRingSequences().size(), size_t(1));
    QVERIFY(pocket.getRingSequences().front().empty());
    QCOMPARE(pocket.exportToString(), QString());
    QCOMPARE(pocket.startMove(), QString());
    // A region too small for the cutter is not reported, unlike the unusable cutters in noRings(),
    // where the list of sequences itself is empty.
    QCOMPARE(pocket.exportProblem(), QString());
}

void TestGcodePocket::isNeighbor_data()
{
    QTest::addColumn<GcodePolygon>("b");
    QTest::addColumn<bool>("neighbour");
    // a is the square (0,0)-(10,10) from its first corner; the stepover is 2 mm.
    QTest::newRow("one stepover inside") << rectangle(2, 2, 6, 6) << true;
    // The tolerance lies between this row and the next: 0.005 mm off on each axis is still a
    // neighbour, 0.015 mm off is not.
    QTest::newRow("1.995 inside") << rectangle(1.995, 1.995, 6, 6) << true;
    QTest::newRow("1.985 inside") << rectangle(1.985, 1.985, 6, 6) << false;
    QTest::newRow("two stepovers inside") << rectangle(4, 4, 2, 2) << false;
    QTest::newRow("other direction") << closed({{2, 2}, {2, 8}, {8, 8}, {8, 2}}) << false;
    // Start and box are those of the first row, but the last corner before closing is (3, 2.5)
    // instead of (2, 8). A test of the first point alone would accept it.
    QTest::newRow("start fits, end does not") << closed({{2, 2}, {8, 2}, {8, 8}, {3, 8}, {3, 2.5}}) << false;
    GcodePolygon point;
    point << QPointF(2, 2);
    QTest::newRow("a single point") << point << false;
}

void TestGcodePocket::isNeighbor()
{
    QFETCH(GcodePolygon, b);
    QFETCH(bool, neighbour);
    Machining machining(0, -1, 4, 1);
    GcodePocket pocket;
    machining.stamp(pocket);
    QCOMPARE(pocket.isNeighbor(rectangle(0, 0, 10, 10), b), neighbour);
}

void TestGcodePocket::elementRoundTrip()
{
    Machining machining(0, -2, 4, 1);
    GcodePocket pocket;
    // Three nested squares make two regions: the band between the 60 and 40 mm squares, and the 20
    // mm island inside the hole. Hence three input contours but two sequences, in the getter and
    // in the element.
    machining.calculate(pocket, {rectangle(0, 0, 60, 60), rectangle(10, 10, 40, 40), rectangle(20, 20, 20, 20)});
    QCOMPARE(pocket.getRingSequences().size(), size_t(2));
    QDomDocument document;
    const QDomElement element = CamFixture::written(pocket, document, QStringLiteral("CAM"));
    QCOMPARE(element.tagName(), QStringLiteral("PocketGcode"));
    QCOMPARE(element.firstChildElement(QStringLiteral("InputPoly")).childNodes().size(), 3);
    QCOMPARE(element.firstChildElement(QStringLiteral("SplitPoly")).childNodes().size(), 2);
    GcodePocket loaded;
    QDomNode node = element;
    QVERIFY(loaded.loadFromXML(node));
    QCOMPARE(describe(loaded.getRoot()), describe(pocket.getRoot()));
    QCOMPARE(loaded.getNr(), pocket.getNr());
    QCOMPARE(loaded.getRingSequences().size(), size_t(2));
    for (size_t s = 0; s < 2; ++s) {
        QCOMPARE(loaded.getRingSequences()[s].size(), pocket.getRingSequences()[s].size());
        for (size_t r = 0; r < pocket.getRingSequences()[s].size(); ++r)
            QCOMPARE(QPolygonF(loaded.getRingSequences()[s][r]), QPolygonF(pocket.getRingSequences()[s][r]));
    }
    // No calculate() ran on loaded; its rings come from the element. It is stamped before the
    // export so that both pockets work with the same heights and cutter.
    machining.stamp(loaded);
    QCOMPARE(loaded.exportToString(), pocket.exportToString());
    // Without "InputPoly" nothing is read.
    QDomElement bare = CamFixture::parse(document, QStringLiteral("<PocketGcode><SplitPoly/></PocketGcode>"));
    GcodePocket empty;
    QVERIFY(!empty.loadFromXML(bare));
}

void TestGcodePocket::noRings_data()
{
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("cutWidth");
    // The stepover is the diameter times the cut width in percent: 4 * 50 / 100 = 2 mm. In each
    // row one factor or the product is unusable; the last has 0.01 * 5 / 100 = 0.0005 mm. The row
    // with NaN needs a check of its own kind, since NaN <= 0 is false.
    QTest::newRow("diameter 0") << 0.0 << 50.0;
    QTest::newRow("negative diameter") << -4.0 << 50.0;
    QTest::newRow("cut width 0") << 4.0 << 0.0;
    QTest::newRow("negative cut width") << 4.0 << -10.0;
    QTest::newRow("cut width not a number") << 4.0 << std::nan("");
    QTest::newRow("infinite diameter") << std::numeric_limits<double>::infinity() << 50.0;
    QTest::newRow("stepover below a thousandth") << 0.01 << 5.0;
}

void TestGcodePocket::noRings()
{
    QFETCH(double, diameter);
    QFETCH(double, cutWidth);
    Machining machining(0, -1, diameter, 1);
    machining.cutter.cut_width = cutWidth;
    GcodePocket pocket;
    machining.calculate(pocket, {rectangle(0, 0, 20, 20)});
    QVERIFY(pocket.getRingSequences().empty());
    QCOMPARE(pocket.exportToString(), QString());
    QCOMPARE(pocket.startMove(), QString());
    QCOMPARE(pocket.exportProblem(), QStringLiteral("Tasche 0: Durchmesser und Bahnabstand des Fräsers ergeben keine Bahnen"));
}

void TestGcodePocket::contourThatIsNoNumber()
{
    Machining machining(0, -1, 4, 1);
    GcodePocket pocket;
    // The contour with the NaN comes first, so the square after it gets its rings only if a failed
    // region does not stop the others. The one sequence below is the square's, and the message
    // counts the one region that is missing.
    machining.calculate(pocket, {closed({{100, 0}, {120, 0}, {120, std::nan("")}, {100, 20}}), rectangle(0, 0, 20, 20)});
    QCOMPARE(pocket.getRingSequences().size(), size_t(1));
    QVERIFY(passesChecker(pocket.exportToString(), machining.heights()));
    QCOMPARE(pocket.exportProblem(), QStringLiteral("Tasche 0: 1 Bereich(e) ließen sich nicht versetzen und fehlen"));
}

void TestGcodePocket::unusableDepth()
{
    Machining machining(0, -1, 4, 0.0);
    GcodePocket pocket;
    machining.calculate(pocket, {rectangle(0, 0, 20, 20)});
    // Rings depend on the diameter and the stepover and are made as usual. The depth is needed for
    // the passes, and steps of 0 would never reach the bottom, so the export stays empty.
    QCOMPARE(pocket.getRingSequences().size(), size_t(1));
    QCOMPARE(pocket.exportToString(), QString());
    QCOMPARE(pocket.startMove(), QString());
    QCOMPARE(pocket.exportProblem(), QStringLiteral("Tasche 0: die Zustellung des Fräsers ist 0 oder keine Zahl"));
}

void TestGcodePocket::drawing()
{
    Machining machining(0, -1, 4, 1);
    GcodePocket pocket;
    QCOMPARE(pocket.pen.color().alpha(), 50);
    machining.calculate(pocket, {rectangle(0, 0, 20, 20)});
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Ten pixels per millimetre: the 20 mm square fills the image, and pixel (100, 5) lies 10 mm
    // across and 0.5 mm down.
    painter.scale(10, 10);
    pocket.render(&painter);
    painter.end();
    // Rings at 2, 4, 6 and 8 mm in, 4 mm wide: everything from 0 to 10 mm in is covered.
    QVERIFY(image.pixelColor(100, 5) != QColor(Qt::white));
    QVERIFY(image.pixelColor(100, 95) != QColor(Qt::white));
    // This is the centre. The innermost ring, 8 mm in, reaches 2 mm further, just to 10 mm;
    // without it a white spot would remain here.
    QVERIFY(image.pixelColor(100, 100) != QColor(Qt::white));
}

// Q_OBJECT is used in a source file here, so the moc output has to be included after the class;
// without it the meta-object would be missing when linking.
TEST_MAIN(TestGcodePocket)
#include "tst_GcodePocket.moc"
