// The engraving: passes from the layer's start height in alternating direction, one series per
// path, its element, and what it does with data that make no G-code.
#include "sketchvane/cam/GcodeEngrave.h"
#include "tests/sketchvane/cam/OperationFixture.h"

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include "tests/support/TestMain.h"
#include <cmath>

using namespace OperationFixture;

namespace {

// The points keep their order and the first is not repeated at the end, so the path runs from its
// first point to its last without closing.
GcodePolygon open(std::initializer_list<QPointF> points)
{
    GcodePolygon polygon;
    for (const QPointF& point : points)
        polygon << point;
    return polygon;
}

// The height and direction of every pass: "-0.300 >" forward, "-0.600 <" backward, judged by
// the move that follows each plunge.
QStringList passesOf(const QString& text)
{
    QStringList passes;
    const QStringList lines = text.split('\n');
    // The feed line stands between the plunge and the cut, so the deciding move is two lines on;
    // the bound keeps that access inside the list.
    for (int i = 0; i + 2 < lines.size(); ++i) {
        // mid(4) strips "G1 Z" and leaves the height. A forward move has a blank before Y, as "G1
        // X11.000 Y-2.000", a backward one has none, as "G1 X1.000Y-2.000". That blank alone
        // decides between > and <, so a change to the spacing of either move breaks this reading.
        if (lines.at(i).startsWith(QLatin1String("G1 Z")))
            passes << lines.at(i).mid(4) + (lines.at(i + 2).contains(QLatin1String(" Y")) ? " >" : " <");
    }
    return passes;
}

} // namespace

// Qt Test runs the slots in the order declared here, with passes() once per row of passes_data().
// Each test builds its own Machining and hands it the paths through calculate(), then judges the
// exported text, so no engraving is shared between tests.
class TestGcodeEngrave : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void goldenText();
    void passes_data();
    void passes();
    void secondPathStartsAfresh();
    void outputCopiesInput();
    void elementRoundTrip();
    void unusableData();
    void drawing();
};

void TestGcodeEngrave::init()
{
    // Qt Test calls init() before every test function and every data row. unusableData() expects
    // the literal number 0 in its messages, so numbering must not carry over from engravings of
    // earlier tests.
    CamFixture::resetCounters();
}

void TestGcodeEngrave::goldenText()
{
    Machining machining(0, -1, 2, 0.5, 100);
    GcodeEngrave engraving;
    machining.calculate(engraving, {open({{1, 2}, {11, 2}})});
    const QString text = engraving.exportToString();
    // Two passes of 0.5 reach -1. The plunge feed is a tenth of the feed, 100 / 10 = 10, and
    // drawing y 2 becomes Y-2. The second pass plunges where the first ended, at X11, and cuts
    // back to X1 without a lift in between. The doubled feed line and the doubled end point of the
    // forward pass belong to the expected text.
    QCOMPARE(text, QStringLiteral("G0 Z3\n"
                                  "G0 X1.000 Y-2.000\n"
                                  "F 10\n"
                                  "F 10\n"
                                  "G1 Z-0.500\n"
                                  "F 100\n"
                                  "G1 X11.000 Y-2.000\n"
                                  "G1 X11.000 Y-2.000\n"
                                  "F 10\n"
                                  "G1 Z-1.000\n"
                                  "F 100\n"
                                  "G1 X1.000Y-2.000\n"));
    QVERIFY(passesChecker(text, machining.heights()));
    QCOMPARE(engraving.startMove(), QStringLiteral("G0 X1.000 Y-2.000\n"));
    QCOMPARE(engraving.exportProblem(), QString());
}

void TestGcodeEngrave::passes_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("depth");
    QTest::addColumn<QStringList>("passes");
    const QStringList fourPasses{"-0.300 >", "-0.600 <", "-0.900 >", "-1.000 <"};
    // The last step is cut short at the end height: after -0.9 a full step would give -1.2, so the
    // fourth pass runs at -1.0.
    QTest::newRow("end -1 by 0.3") << 0.0 << -1.0 << 0.3 << fourPasses;
    // From the layer's start height, as cut-outs and pockets: never more than one depth per
    // pass below the material's top.
    QTest::newRow("raised layer from +5 to +3 by 0.5") << 5.0 << 3.0 << 0.5 << QStringList{"4.500 >", "4.000 <", "3.500 >", "3.000 <"};
    // The sign of the depth does not matter: -0.8 less 0.3 would be -1.1, which is limited to the
    // end height -1.0 and leaves a single pass.
    QTest::newRow("start below the surface") << -0.8 << -1.0 << -0.3 << QStringList{"-1.000 >"};
    // Start and end at the same height still give one pass, at that height.
    QTest::newRow("end 0") << 0.0 << 0.0 << 0.3 << QStringList{"0.000 >"};
    QTest::newRow("end above 0") << 2.0 << 0.5 << 0.5 << QStringList{"1.500 >", "1.000 <", "0.500 >"};
    // With the start already below the end there is nothing to step down through, yet one pass at
    // the end height is expected.
    QTest::newRow("start below the end") << -2.0 << -1.0 << 0.3 << QStringList{"-1.000 >"};
    QTest::newRow("odd count ends forward") << 0.0 << -0.75 << 0.25 << QStringList{"-0.250 >", "-0.500 <", "-0.750 >"};
}

void TestGcodeEngrave::passes()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, depth);
    QFETCH(QStringList, passes);
    Machining machining(start, end, 1, depth);
    GcodeEngrave engraving;
    machining.calculate(engraving, {open({{0, 0}, {4, 0}, {4, 3}})});
    // The export's safe height: the start height, never below 0.
    CamGcodeCheck::Heights heights = machining.heights();
    // For the row starting at 5 the safe height is 5, for the one starting at -0.8 it is 0. The
    // checker and the engraving must get the same value, or the lifts in the text would be judged
    // against another height.
    heights.safe = std::max(start, 0.0);
    engraving.setSafeHeight(heights.safe);
    const QString text = engraving.exportToString();
    QVERIFY(passesChecker(text, heights));
    QCOMPARE(passesOf(text), passes);
    // An odd number of passes ends at the path's last point, an even one at its first.
    const QString lastLine = text.section('\n', -2, -2);
    // The text ends with a line break, so the last section is empty and section -2 is the last
    // real line. Three passes end at (4, 3), written with Y negated as Y-3.000; four end back at
    // (0, 0), in the backward spelling without a blank.
    QCOMPARE(lastLine, passes.size() % 2 ? QStringLiteral("G1 X4.000 Y-3.000") : QStringLiteral("G1 X0.000Y0.000"));
}

void TestGcodeEngrave::secondPathStartsAfresh()
{
    Machining machining(0, -0.6, 1, 0.3);
    GcodeEngrave engraving;
    machining.calculate(engraving, {open({{0, 0}, {4, 0}}), open({{10, 10}, {12, 10}, {12, 12}})});
    const QString text = engraving.exportToString();
    QVERIFY(passesChecker(text, machining.heights()));
    // One lift per path, although each path has two passes: the cutter stays down between the
    // passes of one path.
    QCOMPARE(text.count(QStringLiteral("G0 Z3\n")), 2);
    // With a single lift per path, the last lift marks the start of the second path's text.
    const QString second = text.mid(text.lastIndexOf(QStringLiteral("G0 Z3\n")));
    QVERIFY(second.startsWith(QStringLiteral("G0 Z3\nG0 X10.000 Y-10.000\nF 80\nF 80\nG1 Z-0.300\nF 800\n")));
    // The direction starts forward again for the second path instead of continuing the alternation
    // of the first.
    QCOMPARE(passesOf(text), (QStringList{"-0.300 >", "-0.600 <", "-0.300 >", "-0.600 <"}));
}

void TestGcodeEngrave::outputCopiesInput()
{
    Machining machining(0, -1, 1, 0.5);
    GcodeEngrave engraving;
    machining.calculate(engraving, {open({{0, 0}, {4, 0}}), GcodePolygon()});
    // The empty path keeps its place in both lists and is passed over only when the text is
    // written.
    QCOMPARE(engraving.getOutputPolygons().size(), size_t(2));
    QCOMPARE(engraving.getInputPolygons().size(), size_t(2));
    // The layer's colour becomes the pen's.
    QCOMPARE(engraving.pen.color(), machining.layer.getColor());
    // The empty path writes nothing.
    QCOMPARE(engraving.exportToString().count(QStringLiteral("G0 Z3")), 1);
}

void TestGcodeEngrave::elementRoundTrip()
{
    Machining machining(0, -1, 1, 0.5);
    GcodeEngrave engraving;
    machining.calculate(engraving, {open({{0, 0}, {4, 0}}), closed({{1, 1}, {2, 1}, {2, 2}})});
    QDomDocument document;
    const QDomElement element = CamFixture::written(engraving, document, QStringLiteral("CAM"));
    QCOMPARE(element.tagName(), QStringLiteral("EngraveGcode"));
    QCOMPARE(element.firstChildElement().tagName(), QStringLiteral("BasicGcode"));
    GcodeEngrave loaded;
    QDomNode node = element;
    QVERIFY(loaded.loadFromXML(node));
    QCOMPARE(loaded.getNr(), engraving.getNr());
    QCOMPARE(loaded.getInputPolygons().size(), size_t(2));
    QCOMPARE(loaded.getOutputPolygons().size(), size_t(2));
    // The conversion to QPolygonF limits the comparison to the points. Index 1 is the closed path,
    // so both kinds of path go through the element.
    QCOMPARE(QPolygonF(loaded.getOutputPolygons()[1]), QPolygonF(engraving.getOutputPolygons()[1]));
    // The loaded engraving gets the same machining as the first one before the texts are compared,
    // since heights, depth and feeds shape the text as much as the paths do.
    machining.stamp(loaded);
    QCOMPARE(loaded.exportToString(), engraving.exportToString());
    // An element without its "BasicGcode" part still counts as read.
    QDomElement empty = CamFixture::parse(document, QStringLiteral("<EngraveGcode/>"));
    GcodeEngrave bare;
    QVERIFY(bare.loadFromXML(empty));
}

void TestGcodeEngrave::unusableData()
{
    Machining machining(0, -1, 1, 0.0);
    GcodeEngrave engraving;
    machining.calculate(engraving, {open({{std::nan(""), 0}, {4, 0}}), open({{0, 0}, {4, 0}})});
    // A depth of 0 would never reach the end height, so nothing is written, not even for the
    // second path, whose points are fine. The message names the depth and does not mention the
    // unusable path.
    QCOMPARE(engraving.exportToString(), QString());
    QCOMPARE(engraving.startMove(), QString());
    QCOMPARE(engraving.exportProblem(), QStringLiteral("Gravieren 0: die Zustellung des Fräsers ist 0 oder keine Zahl"));
    // With a depth the path that is no number is left out and reported.
    machining.cutter.depth = 0.5;
    // calculate() is not called again: the engraving sees the new depth because it reads the
    // machining's cutter at export, not a copy taken earlier.
    const QString text = engraving.exportToString();
    QVERIFY(passesChecker(text, machining.heights()));
    QCOMPARE(text.count(QStringLiteral("G0 Z3")), 1);
    // The start move comes from the first path that can be written, here the second one given.
    QCOMPARE(engraving.startMove(), QStringLiteral("G0 X0.000 Y0.000\n"));
    QCOMPARE(engraving.exportProblem(), QStringLiteral("Gravieren 0: 1 Pfad(e) mit Punkten, die keine Zahlen sind, fehlen"));
}

void TestGcodeEngrave::drawing()
{
    Machining machining(0, -1, 1, 0.5);
    GcodeEngrave engraving;
    machining.calculate(engraving, {open({{1, 5}, {9, 5}})});
    QImage image(100, 100, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so without the fill the comparisons with white would mean
    // nothing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(10, 10);
    engraving.render(&painter);
    painter.end();
    // A stroke as wide as the cutter (1 mm: 10 pixels) along the path.
    QVERIFY(image.pixelColor(50, 50) != QColor(Qt::white));
    // The path at y 5 lies on pixel row 50, and a stroke 10 pixels wide covers about rows 45 to
    // 55: row 53 is inside it, row 57 outside.
    QVERIFY(image.pixelColor(50, 53) != QColor(Qt::white));
    QCOMPARE(image.pixelColor(50, 57), QColor(Qt::white));
}

TEST_MAIN(TestGcodeEngrave)
#include "tst_GcodeEngrave.moc"
