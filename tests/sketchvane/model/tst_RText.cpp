// The text drawable: letters placed along a line or around a circle, converted into drawing
// graphs exactly where the preview draws them.
#include "FontFixture.h"
#include "ModelChecks.h"

#include "sketchvane/editor/CADMode.h"
#include "sketchvane/model/RCircle.h"
#include "sketchvane/model/RLine.h"
#include "sketchvane/model/RText.h"
#include "sketchvane/model/StrukturGraph.h"
#include "sketchvane/model/StrukturPoint.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include "tests/support/TestMain.h"

using ModelChecks::near;

namespace {

// The node positions of every graph, graph by graph, in node order.
QList<QList<QPointF>> nodePositions(const CADMode& cad)
{
    QList<QList<QPointF>> result;
    for (const auto& graph : cad.getGraphs()) {
        QList<QPointF> positions;
        for (const auto& node : graph.second->getNodes())
            positions << dynamic_cast<StrukturPoint*>(StrukturNode::of(node.second.get()))->position();
        result << positions;
    }
    return result;
}

}

class TestRText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void lineLayout_data();
    void lineLayout();
    void circleStartsAtStartAngleRunningClockwise_data();
    void circleStartsAtStartAngleRunningClockwise();
    void circleScaleDoublesOnlyTheLetters();
    void missingFontDrawsNothingAndKeepsSpacing();
    void saveFollowsTheModeSet();

private:
    QTemporaryDir dir;
    QString fontPath;
};

void TestRText::initTestCase()
{
    fontPath = FontFixture::writeFont(dir.path(), "small.cxf", FontFixture::smallFont());
}

// The first node of the first and of the last letter's stroke (its foot, font point (0, 0)).
void TestRText::lineLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<double>("scaleX");
    QTest::addColumn<bool>("centered");
    QTest::addColumn<QPointF>("firstFoot");
    QTest::addColumn<QPointF>("lastFoot");
    // B after A's width 4, the letter spacing 3 and the word spacing 6.75 (no glyph for " ").
    QTest::newRow("A B") << "A B" << QLineF(0, 0, 100, 0) << 1.0 << false << QPointF(0, -1)
                         << QPointF(13.75, -1);
    // The whole advance scales along a line, spacings included.
    QTest::newRow("scale x 2") << "A B" << QLineF(0, 0, 100, 0) << 2.0 << false << QPointF(0, -1)
                               << QPointF(27.5, -1);
    // Right to left: the letters stand upside down from the line's start point.
    QTest::newRow("right to left") << "AB" << QLineF(100, 0, 0, 0) << 1.0 << false
                                   << QPointF(100, 1) << QPointF(93, 1);
    // A box from y -10 to 0 centred on the line: moved down by 5.
    QTest::newRow("centred") << "I" << QLineF(0, 0, 100, 0) << 1.0 << true << QPointF(0, 4)
                             << QPointF(0, 4);
}

void TestRText::lineLayout()
{
    QFETCH(QString, text);
    QFETCH(QLineF, line);
    QFETCH(double, scaleX);
    QFETCH(bool, centered);
    QFETCH(QPointF, firstFoot);
    QFETCH(QPointF, lastFoot);
    RText rtext;
    rtext.setFont(fontPath);
    // The font's line spacing factor 1 lifts the letters by 1 across the line.
    QCOMPARE(rtext.getLineDistance(), -1.0);
    rtext.setText(text);
    rtext.setScaleX(scaleX);
    rtext.setCentered(centered);
    RLine base(line.x1(), line.y1(), line.x2(), line.y2(), Qt::black);
    rtext.setLine(&base);
    CADMode cad;
    rtext.save(&cad);
    const auto nodes = nodePositions(cad);
    QCOMPARE(nodes.size(), text.count(' ') ? text.size() - 1 : text.size());
    QVERIFY2(near(nodes.front().front(), firstFoot, 1e-6),
             qPrintable(QString("%1,%2").arg(nodes.front().front().x()).arg(nodes.front().front().y())));
    QVERIFY2(near(nodes.back().front(), lastFoot, 1e-6),
             qPrintable(QString("%1,%2").arg(nodes.back().front().x()).arg(nodes.back().front().y())));
}

// Around a circle of radius 50 at (0, 0): the letter's foot 51 from the centre (line distance
// -1), the first letter at the start angle, the next one further clockwise on the screen.
// Angles run counter-clockwise on the screen (y down), the letters clockwise: only a start at the
// top (90) reads the same when the start angle is taken the wrong way round, so the other rows
// start elsewhere.
void TestRText::circleStartsAtStartAngleRunningClockwise_data()
{
    QTest::addColumn<double>("startAngle");
    QTest::addColumn<QPointF>("firstFoot");
    QTest::addColumn<QPointF>("secondFoot");
    // At the top. Foot of the first A: (-2, -51) turned by 360 / (2 pi 50) * 2 degrees =
    // 2.2918 degrees. The second A starts 4 + 3 further on: turned by 360 / (2 pi 50) * 9 =
    // 10.3132 degrees.
    QTest::newRow("90: at the top") << 90.0 << QPointF(0.041056, -51.039184) << QPointF(7.162821, -50.534087);
    // The same feet turned a quarter clockwise: (x, y) becomes (-y, x).
    QTest::newRow("0: on the right") << 0.0 << QPointF(51.039184, 0.041056) << QPointF(50.534087, 7.162821);
    // Turned a quarter counter-clockwise from the top: (x, y) becomes (y, -x).
    QTest::newRow("180: on the left") << 180.0 << QPointF(-51.039184, -0.041056) << QPointF(-50.534087, -7.162821);
}

void TestRText::circleStartsAtStartAngleRunningClockwise()
{
    QFETCH(double, startAngle);
    QFETCH(QPointF, firstFoot);
    QFETCH(QPointF, secondFoot);
    RText rtext;
    rtext.setFont(fontPath);
    rtext.setText("AA");
    RCircle circle;
    circle.setFromAngles(QPointF(0, 0), 50, startAngle, startAngle + 90);
    rtext.setCircle(&circle);
    CADMode cad;
    rtext.save(&cad);
    const auto nodes = nodePositions(cad);
    QCOMPARE(nodes.size(), 2);
    QVERIFY2(near(nodes[0][0], firstFoot, 1e-3), qPrintable(QString("%1,%2").arg(nodes[0][0].x()).arg(nodes[0][0].y())));
    QVERIFY2(near(nodes[1][0], secondFoot, 1e-3), qPrintable(QString("%1,%2").arg(nodes[1][0].x()).arg(nodes[1][0].y())));
}

// On a circle the letters' share of the advance scales, the spacing does not.
void TestRText::circleScaleDoublesOnlyTheLetters()
{
    RText rtext;
    rtext.setFont(fontPath);
    rtext.setScaleX(2);
    RCircle circle;
    circle.setFromAngles(QPointF(0, 0), 50, 90, 180);
    rtext.setCircle(&circle);
    double advance = 0.0;
    Glyph* a = rtext.getFont()->getGlyph('A');
    rtext.getModForGlyphCircle(a, &advance);
    QCOMPARE(advance, 8.0);
    RLine base(0, 0, 100, 0, Qt::black);
    rtext.setLine(&base);
    advance = 0.0;
    rtext.getModForGlyphLine(a, &advance);
    // Along a line the advance is unscaled; the whole chain scales it.
    QCOMPARE(advance, 4.0);
}

void TestRText::missingFontDrawsNothingAndKeepsSpacing()
{
    RText rtext;
    rtext.setFont(fontPath);
    rtext.setWordSpacing(9);
    rtext.setFont(dir.filePath("missing.cxf"));
    QVERIFY(!rtext.getFont());
    QCOMPARE(rtext.getWordSpacing(), 9.0);
    QCOMPARE(rtext.getLetterSpacing(), 3.0);
    RLine base(0, 0, 100, 0, Qt::black);
    rtext.setLine(&base);
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        rtext.render(&painter);
    }
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(image.pixel(x, y) == qRgb(255, 255, 255));
    CADMode cad;
    rtext.save(&cad);
    QVERIFY(cad.getGraphs().empty());
}

// After setLine only the line is used, after setCircle only the circle; an empty text adds
// nothing.
void TestRText::saveFollowsTheModeSet()
{
    RText rtext;
    rtext.setFont(fontPath);
    rtext.setText("A");
    RLine base(0, 0, 100, 0, Qt::black);
    RCircle circle;
    circle.setFromAngles(QPointF(0, 0), 50, 90, 180);
    rtext.setLine(&base);
    rtext.setCircle(&circle);
    QVERIFY(!rtext.getLine());
    CADMode cad;
    rtext.save(&cad);
    QCOMPARE(int(cad.getGraphs().size()), 1);
    QVERIFY(nodePositions(cad)[0][0].y() < -50);
    rtext.setLine(&base);
    QVERIFY(!rtext.getCircle());
    rtext.setText(QString());
    rtext.save(&cad);
    QCOMPARE(int(cad.getGraphs().size()), 1);
    rtext.setLine(nullptr);
    QVERIFY(!rtext.getLine() && !rtext.getCircle());
}

TEST_MAIN(TestRText)
#include "tst_RText.moc"
