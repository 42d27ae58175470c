// The operation base: numbering, type names, layer and cutter numbers before and after stamping,
// the polygon lists and the "BasicGcode" element; the pen of a path, a hairline when the path is
// thinner than a pixel, with about the ink of the path itself.
#include "tests/sketchvane/cam/CamFixture.h"

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include "tests/support/TestMain.h"

using CamFixture::TextOperation;
using CamFixture::parse;

namespace {

using Points = QVector<QPointF>;

// The points are taken as given and nothing closes the outline, so a caller that wants a closed
// polygon repeats the first point. The clockwise flag is set from the argument, not worked out
// from the points: {5, 6}, {7, 8}, {5, 6} encloses no area and can still be marked clockwise.
GcodePolygon polygonOf(std::initializer_list<QPointF> points, bool clockwise = false)
{
    GcodePolygon polygon;
    polygon << Points(points);
    polygon.clockwise = clockwise;
    return polygon;
}

// The ink of a slanted path drawn `width` drawing units wide at zoom 10 on white, antialiased:
// the sum over all pixels of how far each is from white, in pixels of full ink.
double inkOfPath(double width, bool withPathPen)
{
    // At zoom 10 the image covers 20 by 20 drawing units, so the line from (2, 3) to (17, 12) lies
    // wholly inside and no ink is lost at an edge.
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(10, 10);
    QPen pen(QColor(0, 0, 0));
    // The painter is already scaled here, which matters because pathPen() judges the width in
    // pixels by the painter's zoom. The other branch gives the outlined path to compare with.
    if (withPathPen) {
        pen = BasicGcode::pathPen(pen, width, &painter);
    } else {
        pen.setWidthF(width);
    }
    painter.setPen(pen);
    painter.drawLine(QPointF(2, 3), QPointF(17, 12));
    // Ending the painter before the pixels are read makes sure the drawing is complete in the
    // image.
    painter.end();
    double ink = 0;
    // White adds 0 and black adds 1. The line is about 17.5 units long, 175 pixels, so a path half
    // a pixel wide should sum to roughly 87.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += (255 - qGray(image.pixel(x, y))) / 255.0;
    return ink;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// test of the same name.
class TestBasicGcode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pathPen_data();
    void pathPen();
    void hairlineHasThePathsInk_data();
    void hairlineHasThePathsInk();
    // Runs before each test and again before each data row. The numbers expected below, such as 0
    // for the first operation of a test, depend on it because the counter is shared by all
    // operations.
    void init() { CamFixture::resetCounters(); }
    void numberedFromZero();
    void newOperation();
    void typeNames_data();
    void typeNames();
    void polygonsAppendedInOrder();
    void loadedNumbersCountUntilStamped();
    void roundTrip();
    void writtenElement();
    void colourReadsBackHalfTransparent_data();
    void colourReadsBackHalfTransparent();
    void readingDefaultsAndOddPolygons();
    void numbersThatAreNotFiniteReadAsZero();
};

// A new operation takes the counter's value as its number and moves the counter on by one. Cut and
// engrave draw from the same counter, hence 0 and 1 here.
void TestBasicGcode::numberedFromZero()
{
    BasicGcode first(BasicGcode::Cut);
    BasicGcode second(BasicGcode::Engrave);
    QCOMPARE(first.getNr(), 0);
    QCOMPARE(second.getNr(), 1);
    QCOMPARE(BasicGcode::getMaxGcodeNr(), 2);
    // As after a cleared project.
    BasicGcode::setMaxGcodeNr(0);
    QCOMPARE(BasicGcode(BasicGcode::Pocket).getNr(), 0);
    BasicGcode::setMaxGcodeNr(12);
    QCOMPARE(BasicGcode(BasicGcode::Pocket).getNr(), 12);
    // The temporary operation numbered 12 is gone by now, yet the counter stays at 13: destroying
    // an operation does not give its number back.
    QCOMPARE(BasicGcode::getMaxGcodeNr(), 13);
}

void TestBasicGcode::newOperation()
{
    BasicGcode operation(BasicGcode::Pocket);
    QCOMPARE(operation.getType(), 1);
    QVERIFY(!operation.getLayer());
    QVERIFY(!operation.getCutter());
    // With neither layer nor cutter stamped, the getters fall back to the stored numbers, which
    // are 0 until something is loaded.
    QCOMPARE(operation.getLayerNr(), 0);
    QCOMPARE(operation.getCutterNr(), 0);
    QCOMPARE(operation.getSafeHeight(), 0.0);
    QVERIFY(operation.getInputPolygons().empty());
    QVERIFY(operation.getOutputPolygons().empty());
    // Above the grid (2), below the path selector (6).
    QCOMPARE(operation.zLevel, 3);
    QVERIFY(operation.visible);
    QCOMPARE(operation.pen.color(), QColor(0, 0, 255, 128));
    QCOMPARE(operation.pen.capStyle(), Qt::RoundCap);
    QCOMPARE(operation.pen.joinStyle(), Qt::RoundJoin);
    // The base computes and exports nothing.
    operation.addPolygon(polygonOf({{0, 0}, {1, 1}}));
    operation.calculate();
    // The operation has an input polygon at this point, so the empty output shows that calculate()
    // made nothing of it, not that there was nothing to work on.
    QVERIFY(operation.getOutputPolygons().empty());
    QCOMPARE(operation.exportToString(), QString());
    QCOMPARE(operation.startMove(), QString());
}

// The rows 3 and -1 lie just outside the known types 0 to 2 and expect an empty name.
void TestBasicGcode::typeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("cut") << 0 << "Ausschneiden";
    QTest::newRow("pocket") << 1 << "Tasche";
    QTest::newRow("engrave") << 2 << "Gravieren";
    QTest::newRow("3") << 3 << "";
    QTest::newRow("-1") << -1 << "";
}

void TestBasicGcode::typeNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(BasicGcode(type).typeName(), name);
}

void TestBasicGcode::polygonsAppendedInOrder()
{
    BasicGcode operation(BasicGcode::Engrave);
    const GcodePolygon a = polygonOf({{1, 2}, {3, 4}});
    const GcodePolygon b = polygonOf({{5, 6}, {7, 8}, {5, 6}}, true);
    const GcodePolygon c = polygonOf({});
    QVERIFY(operation.addPolygon(a));
    // Added after the single polygon, so that one must keep index 0. The empty polygon c is kept
    // as an entry too, which makes the count 3.
    operation.addPolygons({b, c});
    QCOMPARE(operation.getInputPolygons().size(), size_t(3));
    // The cast to Points compares the coordinates alone, so the clockwise flag needs its own
    // check.
    QCOMPARE(Points(operation.getInputPolygons().at(0)), Points(a));
    QCOMPARE(Points(operation.getInputPolygons().at(1)), Points(b));
    QVERIFY(operation.getInputPolygons().at(1).clockwise);
    QVERIFY(operation.getInputPolygons().at(2).isEmpty());
}

void TestBasicGcode::loadedNumbersCountUntilStamped()
{
    QDomDocument document;
    QDomElement element = parse(document, QStringLiteral(R"(<BasicGcode nr="7" layer_nr="3" cutter_nr="5" type="2"/>)"));
    BasicGcode operation(BasicGcode::Cut);
    QVERIFY(operation.loadFromXML(element));
    QCOMPARE(operation.getNr(), 7);
    QCOMPARE(operation.getType(), 2);
    QCOMPARE(operation.getLayerNr(), 3);
    QCOMPARE(operation.getCutterNr(), 5);
    // Loading leaves the counter to the container.
    QCOMPARE(BasicGcode::getMaxGcodeNr(), 1);

    CAMLayer layer;
    DMFraeser cutter;
    // The cutter's 9 and the new layer's 1 differ from the loaded 5 and 3, so the checks below can
    // tell a stamped number from a loaded one. Once stamped, the objects' numbers win.
    cutter.nr = 9;
    operation.setLayer(&layer);
    operation.setCutter(&cutter);
    QCOMPARE(operation.getLayer(), &layer);
    QCOMPARE(operation.getCutter(), &cutter);
    QCOMPARE(operation.getLayerNr(), 1);
    QCOMPARE(operation.getCutterNr(), 9);
}

void TestBasicGcode::roundTrip()
{
    CAMLayer layer;
    layer.setNr(4);
    DMFraeser cutter;
    cutter.nr = 2;
    TextOperation written;
    written.setLayer(&layer);
    written.setCutter(&cutter);
    // Values such as 1/3 and 1e-7 need more than a few digits in the file: 1/3 written as 0.333333
    // would no longer match when read back.
    written.addPolygons({polygonOf({{1.5, -2.25}, {10, 0}, {0.1, 1e-7}, {1.5, -2.25}}, true),
                         polygonOf({{1.0 / 3.0, 2.0 / 3.0}, {-1000.125, 3}})});
    written.calculate();
    // Added after calculate(), so the operation holds three input polygons but two output
    // polygons. Mixing up the two lists on writing or reading would then show in the sizes.
    written.addPolygon(polygonOf({{4, 4}, {5, 5}}));
    written.pen.setColor(QColor(0x12, 0x34, 0x56, 128));

    QDomDocument document;
    CamFixture::written(written, document, QStringLiteral("CutGcode"));
    // Going through the text and a second document makes sure that the reading sees just what a
    // saved file would hold.
    QDomDocument reparsed;
    QVERIFY(reparsed.setContent(document.toString()));
    QDomElement element = reparsed.documentElement().firstChildElement(QStringLiteral("BasicGcode"));

    // Built as a pocket and numbered 1, so the type 0 and the number 0 expected below can come
    // only from the file.
    BasicGcode read(BasicGcode::Pocket);
    QVERIFY(read.loadFromXML(element));
    QCOMPARE(read.getNr(), written.getNr());
    QCOMPARE(read.getType(), 0);
    QCOMPARE(read.getLayerNr(), 4);
    QCOMPARE(read.getCutterNr(), 2);
    QCOMPARE(read.pen.color(), QColor(0x12, 0x34, 0x56, 128));
    // Compares points and clockwise flags pairwise. The sizes are checked first because the loop
    // runs to the length of a and indexes b with it.
    const auto same = [](const std::vector<GcodePolygon>& a, const std::vector<GcodePolygon>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (Points(a[i]) != Points(b[i]) || a[i].clockwise != b[i].clockwise)
                return false;
        }
        return true;
    };
    QCOMPARE(read.getInputPolygons().size(), size_t(3));
    QVERIFY(same(read.getInputPolygons(), written.getInputPolygons()));
    QCOMPARE(read.getOutputPolygons().size(), size_t(2));
    QVERIFY(same(read.getOutputPolygons(), written.getOutputPolygons()));
}

void TestBasicGcode::writtenElement()
{
    CAMLayer layer;
    DMFraeser cutter;
    cutter.nr = 6;
    BasicGcode operation(BasicGcode::Pocket);
    operation.setLayer(&layer);
    operation.setCutter(&cutter);
    // No calculate() follows, so the output list is empty. Its GcodePoly element must be written
    // all the same, after BasicPoly and as the last child.
    operation.addPolygon(polygonOf({{1, 2}}));
    QDomDocument document;
    const QDomElement element = CamFixture::written(operation, document, QStringLiteral("PocketGcode"));
    QCOMPARE(element.tagName(), QStringLiteral("BasicGcode"));
    QCOMPARE(element.attribute(QStringLiteral("nr")), QStringLiteral("0"));
    QCOMPARE(element.attribute(QStringLiteral("layer_nr")), QStringLiteral("1"));
    QCOMPARE(element.attribute(QStringLiteral("cutter_nr")), QStringLiteral("6"));
    QCOMPARE(element.attribute(QStringLiteral("type")), QStringLiteral("1"));
    // The colour without its alpha.
    QCOMPARE(element.attribute(QStringLiteral("color_")), QStringLiteral("#0000ff"));
    const QDomElement input = element.firstChildElement();
    QCOMPARE(input.tagName(), QStringLiteral("BasicPoly"));
    QCOMPARE(input.firstChildElement().tagName(), QStringLiteral("GcodePolygon"));
    const QDomElement output = input.nextSiblingElement();
    QCOMPARE(output.tagName(), QStringLiteral("GcodePoly"));
    QVERIFY(!output.hasChildNodes());
    QVERIFY(output.nextSibling().isNull());
}

void TestBasicGcode::colourReadsBackHalfTransparent_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("pure red") << R"(color_="#ff0000")" << QColor(255, 0, 0, 128);
    // A new operation's pen is blue, so black here means that a missing attribute replaces the
    // colour instead of leaving it alone.
    QTest::newRow("missing") << "" << QColor(0, 0, 0, 128);
}

void TestBasicGcode::colourReadsBackHalfTransparent()
{
    QFETCH(QString, attribute);
    QFETCH(QColor, colour);
    QDomDocument document;
    QDomElement element = parse(document, QStringLiteral("<BasicGcode %1/>").arg(attribute));
    BasicGcode operation(BasicGcode::Cut);
    QVERIFY(operation.loadFromXML(element));
    QCOMPARE(operation.pen.color(), colour);
    QCOMPARE(operation.pen.color().alpha(), 128);
}

void TestBasicGcode::readingDefaultsAndOddPolygons()
{
    // Numbers that are none read as 0; every element under the lists is a polygon, one without
    // points included; text between them is no polygon.
    QDomDocument document;
    // The type "1.5" is not a whole number and reads as 0, not 1. The output list stands before
    // the input list here, so the reader must find them by name, not by position.
    QDomElement element = parse(document, QStringLiteral(
        R"(<BasicGcode nr="x" type="1.5"><GcodePoly><GcodePolygon clockwise="1"/>text)"
        R"(<Other><Point x="1" y="2"/></Other></GcodePoly>)"
        R"(<BasicPoly><GcodePolygon><Point x="3" y="4"/></GcodePolygon></BasicPoly></BasicGcode>)"));
    BasicGcode operation(BasicGcode::Engrave);
    QVERIFY(operation.loadFromXML(element));
    QCOMPARE(operation.getNr(), 0);
    QCOMPARE(operation.getType(), 0);
    QCOMPARE(operation.getLayerNr(), 0);
    QCOMPARE(operation.getCutterNr(), 0);
    QCOMPARE(operation.getInputPolygons().size(), size_t(1));
    QCOMPARE(Points(operation.getInputPolygons().front()), Points({{3, 4}}));
    QCOMPARE(operation.getOutputPolygons().size(), size_t(2));
    QVERIFY(operation.getOutputPolygons().at(0).isEmpty());
    QVERIFY(operation.getOutputPolygons().at(0).clockwise);
    QCOMPARE(Points(operation.getOutputPolygons().at(1)), Points({{1, 2}}));

    // A null element is refused and leaves the operation as constructed: number 1, since the one
    // above took 0, and type 2 for engrave.
    QDomElement null;
    BasicGcode untouched(BasicGcode::Engrave);
    QVERIFY(!untouched.loadFromXML(null));
    QCOMPARE(untouched.getNr(), 1);
    QCOMPARE(untouched.getType(), 2);
}

void TestBasicGcode::numbersThatAreNotFiniteReadAsZero()
{
    // A damaged or hostile file: its points must neither become undefined integer coordinates
    // of the offsetter nor "nan" in the G-code.
    QDomDocument document;
    QDomElement element = parse(document, QStringLiteral(
        R"(<BasicGcode><BasicPoly><GcodePolygon><Point x="nan" y="1"/><Point x="2" y="-inf"/></GcodePolygon>)"
        R"(</BasicPoly><GcodePoly><GcodePolygon><Point x="1e999" y="inf"/></GcodePolygon></GcodePoly></BasicGcode>)"));
    BasicGcode operation(BasicGcode::Cut);
    QVERIFY(operation.loadFromXML(element));
    // Each coordinate is replaced on its own and its partner kept: "nan" with 1 gives (0, 1), and
    // 2 with "-inf" gives (2, 0). The "1e999" below is too large for a double and becomes 0 as
    // well.
    QCOMPARE(Points(operation.getInputPolygons().front()), Points({{0, 1}, {2, 0}}));
    QCOMPARE(Points(operation.getOutputPolygons().front()), Points({{0, 0}}));
}

// Below one pixel the pen turns into a hairline whose alpha is the width in pixels: 0.02 units
// times 10 is 0.2. From exactly one pixel on, the width is kept and the colour stays opaque. Width
// 0 is the exception, because the same rule would give alpha 0 and an invisible path.
void TestBasicGcode::pathPen_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("penWidth");
    QTest::addColumn<double>("alpha");
    // At zoom 10: 0.05 drawing units are half a pixel.
    QTest::newRow("half a pixel: hairline at half") << 0.05 << 0.0 << 0.5;
    QTest::newRow("a fifth of a pixel") << 0.02 << 0.0 << 0.2;
    QTest::newRow("one pixel: the path's own width") << 0.1 << 0.1 << 1.0;
    QTest::newRow("three millimetres") << 3.0 << 3.0 << 1.0;
    QTest::newRow("no cutter: hairline as before") << 0.0 << 0.0 << 1.0;
}

void TestBasicGcode::pathPen()
{
    QFETCH(double, width);
    QFETCH(double, penWidth);
    QFETCH(double, alpha);
    QImage image(10, 10, QImage::Format_RGB32);
    // Nothing is drawn with this painter; it is there to carry the zoom to pathPen().
    QPainter painter(&image);
    painter.scale(10, 10);
    const QPen pen = BasicGcode::pathPen(QPen(QColor(200, 20, 20)), width, &painter);
    QCOMPARE(pen.widthF(), penWidth);
    QCOMPARE(pen.color().rgb(), QColor(200, 20, 20).rgb());
    // The tolerance allows for the rounding of a stored alpha: a half kept as 128 of 255 reads
    // back as 0.502.
    QVERIFY2(qAbs(pen.color().alphaF() - alpha) < 0.01, qPrintable(QString::number(pen.color().alphaF())));
}

// All widths stay below one pixel at zoom 10, where the hairline takes the place of the path's own
// width.
void TestBasicGcode::hairlineHasThePathsInk_data()
{
    QTest::addColumn<double>("width");
    QTest::newRow("0.8 pixels") << 0.08;
    QTest::newRow("0.5 pixels") << 0.05;
    QTest::newRow("0.25 pixels") << 0.025;
}

void TestBasicGcode::hairlineHasThePathsInk()
{
    QFETCH(double, width);
    const double outlined = inkOfPath(width, false);
    const double hairline = inkOfPath(width, true);
    QVERIFY(outlined > 0);
    // The tolerance is 15 percent of the outlined path's ink, so about 13 where that ink is 87. It
    // is relative because thinner paths leave less ink.
    QVERIFY2(qAbs(hairline - outlined) < 0.15 * outlined,
             qPrintable(QStringLiteral("hairline %1, outlined %2").arg(hairline).arg(outlined)));
}

TEST_MAIN(TestBasicGcode)
#include "tst_BasicGcode.moc"
