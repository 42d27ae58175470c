/*
 * Pins down how GcodePolygon, a list of points with a clockwise flag, works out its direction and
 * how it goes to XML and back. The direction rows give isClockwise points and a stored flag; it
 * returns the answer and leaves it in the flag as well. Writing goes through getXML into a parent
 * element that the test makes, and reading through loadFromXML, which appends points and tells
 * whether it found any. The reading tests use hand-written XML, so they hold whatever the writer
 * produces.
 */
#include "sketchvane/base/GcodePolygon.h"

#include <QDomDocument>
#include <QTest>
#include "tests/support/TestMain.h"

namespace {

using Points = QVector<QPointF>;

Points polygonOf(std::initializer_list<QPointF> points)
{
    return Points(points);
}

// The document is the caller's, so the tree is still there after the call. The result of
// setContent is not looked at, so the text has to be well-formed.
QDomElement parseElement(QDomDocument& document, const QString& xml)
{
    document.setContent(xml);
    return document.documentElement();
}

} // namespace

class TestGcodePolygon : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void orientation_data();
    void orientation();
    void roundTripKeepsPointsOrderAndFlag_data();
    void roundTripKeepsPointsOrderAndFlag();
    void writtenElement();
    void readingFlag_data();
    void readingFlag();
    void readingWithoutPoints();
    void readingTakesEveryElementFromTheFirstPoint();
    void numbersThatAreNotFiniteReadAsZero();
    void copiesTakePointsAndFlag();
};

void TestGcodePolygon::orientation_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<bool>("storedFlag");
    QTest::addColumn<bool>("clockwise");
    // Drawing coordinates: y points down the screen. The sum of (x2 - x1) * (y1 + y2) is
    // negative for the first square (+x along the top edge y = 0, then down to y = 10, ...).
    const Points square = polygonOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    // In the reversed square only the edge from (0, 10) to (10, 10) adds to the sum: 10 * (10 +
    // 10) = 200.
    Points reversed = square;
    std::reverse(reversed.begin(), reversed.end());
    QTest::newRow("closed square, sum -200") << square << false << true;
    QTest::newRow("reversed square, sum +200") << reversed << true << false;
    // Without the closing point the missing edge is not added.
    QTest::newRow("open three points") << polygonOf({{0, 0}, {10, 0}, {10, 10}}) << false << false;
    // With two points the stored flag stays. The sum here is 10 * (0 + 5) = 50, which would give
    // false, yet true is kept; in the next row it is -50, which would give true, yet false is
    // kept.
    QTest::newRow("two points keep true") << polygonOf({{0, 0}, {10, 5}}) << true << true;
    QTest::newRow("two points keep false") << polygonOf({{10, 5}, {0, 0}}) << false << false;
    QTest::newRow("empty keeps true") << Points() << true << true;
}

void TestGcodePolygon::orientation()
{
    QFETCH(Points, points);
    QFETCH(bool, storedFlag);
    QFETCH(bool, clockwise);
    GcodePolygon polygon;
    polygon << points;
    polygon.clockwise = storedFlag;
    QCOMPARE(polygon.isClockwise(), clockwise);
    // The call also writes its answer to the field. In the two rows of squares the stored flag is
    // the opposite of the result, so a call that only returned the answer would fail here.
    QCOMPARE(polygon.clockwise, clockwise);
}

void TestGcodePolygon::roundTripKeepsPointsOrderAndFlag_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<bool>("clockwise");
    QTest::newRow("closed contour") << polygonOf({{1.5, -2.25}, {10, 0}, {0.1, 1e-7}, {1.5, -2.25}})
                                    << true;
    QTest::newRow("open path") << polygonOf({{-1000.125, 3}, {4, 5}}) << false;
    // Neither fraction has a finite decimal form, so the written text needs enough digits to bring
    // the numbers back.
    QTest::newRow("one point") << polygonOf({{1.0 / 3.0, 2.0 / 3.0}}) << true;
}

void TestGcodePolygon::roundTripKeepsPointsOrderAndFlag()
{
    QFETCH(Points, points);
    QFETCH(bool, clockwise);
    GcodePolygon written;
    written << points;
    written.clockwise = clockwise;
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("BasicPoly"));
    document.appendChild(root);
    written.getXML(root, document);

    // Reading from the text instead of the tree just built also covers how the numbers are written
    // out and parsed.
    QDomDocument reparsed;
    QVERIFY(reparsed.setContent(document.toString()));
    QDomElement element = reparsed.documentElement().firstChildElement();
    GcodePolygon read;
    QVERIFY(read.loadFromXML(element));
    QCOMPARE(read.clockwise, clockwise);
    // QCOMPARE wants one type on both sides, so the polygon is turned into its points; the flag
    // was compared above.
    QCOMPARE(Points(read), points);
}

void TestGcodePolygon::writtenElement()
{
    GcodePolygon polygon;
    polygon << QPointF(1, 2) << QPointF(3.5, -4);
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("GcodePoly"));
    document.appendChild(root);
    polygon.getXML(root, document);
    const QDomElement element = root.firstChildElement();
    QCOMPARE(element.tagName(), QStringLiteral("GcodePolygon"));
    // The flag was not set in this test, so "0" also shows what a new polygon starts with.
    QCOMPARE(element.attribute(QStringLiteral("clockwise")), QStringLiteral("0"));
    const QDomElement first = element.firstChildElement();
    QCOMPARE(first.tagName(), QStringLiteral("Point"));
    QCOMPARE(first.attribute(QStringLiteral("x")), QStringLiteral("1"));
    QCOMPARE(first.attribute(QStringLiteral("y")), QStringLiteral("2"));
    const QDomElement second = first.nextSiblingElement();
    QCOMPARE(second.attribute(QStringLiteral("x")), QStringLiteral("3.5"));
    QCOMPARE(second.attribute(QStringLiteral("y")), QStringLiteral("-4"));
    QVERIFY(second.nextSibling().isNull());
}

void TestGcodePolygon::readingFlag_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<bool>("clockwise");
    QTest::newRow("one") << R"(clockwise="1")" << true;
    QTest::newRow("any non-zero integer") << R"(clockwise="7")" << true;
    QTest::newRow("zero") << R"(clockwise="0")" << false;
    QTest::newRow("missing") << "" << false;
    QTest::newRow("no number") << R"(clockwise="yes")" << false;
}

void TestGcodePolygon::readingFlag()
{
    QFETCH(QString, attribute);
    QFETCH(bool, clockwise);
    QDomDocument document;
    QDomElement element = parseElement(
        document, QStringLiteral(R"(<GcodePolygon %1><Point x="1" y="2"/></GcodePolygon>)").arg(attribute));
    GcodePolygon polygon;
    // Starts as the opposite of the expected value, so loadFromXML has to write the flag in each
    // row, also where the attribute is missing or holds no number.
    polygon.clockwise = !clockwise;
    QVERIFY(polygon.loadFromXML(element));
    QCOMPARE(polygon.clockwise, clockwise);
}

void TestGcodePolygon::readingWithoutPoints()
{
    QDomDocument document;
    QDomElement element = parseElement(document, QStringLiteral(R"(<GcodePolygon clockwise="1"/>)"));
    GcodePolygon polygon;
    // The flag attribute alone does not make a polygon: without a point the result is false. A
    // null element gives the same answer.
    QVERIFY(!polygon.loadFromXML(element));
    QVERIFY(polygon.isEmpty());
    QDomElement null;
    QVERIFY(!polygon.loadFromXML(null));
}

void TestGcodePolygon::readingTakesEveryElementFromTheFirstPoint()
{
    // Elements before the first "Point" are passed over; from it on every element counts, its
    // missing coordinates as 0, and the points go after those already held.
    QDomDocument document;
    QDomElement element = parseElement(document, QStringLiteral(
        R"(<GcodePolygon><Note x="9" y="9"/><Point x="1" y="2"/>text<Other x="3"/>)"
        R"(<Point y="-4"/></GcodePolygon>)"));
    GcodePolygon polygon;
    polygon << QPointF(-1, -1);
    QVERIFY(polygon.loadFromXML(element));
    // The held point (-1, -1) stays first, Note is passed over, the text between the elements adds
    // nothing, Other gives (3, 0) for its missing y, and the last Point gives (0, -4) for its
    // missing x.
    QCOMPARE(Points(polygon), (polygonOf({{-1, -1}, {1, 2}, {3, 0}, {0, -4}})));
}

void TestGcodePolygon::numbersThatAreNotFiniteReadAsZero()
{
    // Such points would become undefined integer coordinates of the offsetter and "nan" words
    // in the G-code.
    QDomDocument document;
    QDomElement element = parseElement(document, QStringLiteral(
        R"(<GcodePolygon><Point x="nan" y="inf"/><Point x="-inf" y="1e999"/><Point x="NaN" y="2.5"/>)"
        R"(</GcodePolygon>)"));
    GcodePolygon polygon;
    QVERIFY(polygon.loadFromXML(element));
    // Each coordinate is judged by itself: 1e999 is beyond a double and becomes 0, while the 2.5
    // beside a NaN is kept.
    QCOMPARE(Points(polygon), (polygonOf({{0, 0}, {0, 0}, {0, 2.5}})));
}

void TestGcodePolygon::copiesTakePointsAndFlag()
{
    GcodePolygon polygon;
    polygon << QPointF(1, 1) << QPointF(2, 3);
    polygon.clockwise = true;
    // The braces copy the polygon into the vector, so the flag has to be carried by the copy along
    // with the points.
    const std::vector<GcodePolygon> list{polygon};
    QCOMPARE(Points(list.front()), Points(polygon));
    QVERIFY(list.front().clockwise);
}

TEST_GUILESS_MAIN(TestGcodePolygon)
#include "tst_GcodePolygon.moc"
