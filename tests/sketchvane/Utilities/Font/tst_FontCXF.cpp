// The CXF reader: header values, glyph blocks, element lines, the loader's file rules, and the
// conversion of placed glyphs into drawing graphs.
#include "sketchvane/Utilities/Font/FontCXF.h"
#include "sketchvane/Utilities/Font/FontLoader.h"
#include "sketchvane/Utilities/Font/GlyphCXF.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/model/RCircle.h"
#include "sketchvane/model/StrukturCircle.h"
#include "sketchvane/model/StrukturGraph.h"

#include <QTemporaryDir>
#include <QTest>
#include "tests/support/TestMain.h"
#include <QTextStream>

namespace {

// Feeds short font texts to the reader and checks the glyphs that come out against values that can
// be worked out by hand. The tests parse through readFont and pick glyphs with glyphOf, except the
// loader test, which writes real files to a temporary directory. The last two tests go one step
// further and place parsed glyphs in a drawing through a chain of transforms. Font texts count y
// upwards while glyph points count it downwards, so expected y values carry the opposite sign. No
// font is shared between tests, so they do not depend on their order.
std::unique_ptr<FontCXF> readFont(const QString& text)
{
    auto font = std::make_unique<FontCXF>();
    QString copy = text;
    QTextStream stream(&copy);
    font->read(&stream);
    return font;
}

// The cast is unchecked and relies on a CXF font holding only CXF glyphs. A missing glyph stays
// null through it, so callers can test the result before using it.
GlyphCXF* glyphOf(FontCXF& font, QChar c)
{
    return static_cast<GlyphCXF*>(font.getGlyph(c));
}

// An absolute tolerance, because points worked out with sines and cosines can miss zero by a tiny
// amount, where a relative comparison would be too strict.
bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

}

// Qt Test calls the private slots by itself and runs a test once for every row its _data partner
// adds. Names and types in addColumn must match those in QFETCH.
class TestFontCXF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void elementLines_data();
    void elementLines();
    void arcs_data();
    void arcs();
    void polylines();
    void closedPolylineOfOneVertexDropped();
    void headers_data();
    void headers();
    void blocks();
    void loaderFileRules();
    void saveToCadOneGraphPerElement();
    void placedArcsFollowTheChain();
};

// Points and element count of a glyph with one element line.
void TestFontCXF::elementLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("elements");
    QTest::addColumn<QList<QPointF>>("points");
    QTest::newRow("line") << "L 0,0,10,20" << 1 << QList<QPointF>{{0, 0}, {10, -20}};
    // A blank inside the number list makes the whole line no element, rather than giving the
    // numbers before it.
    QTest::newRow("blanks after commas") << "L 1, 2, 3, 4" << 0 << QList<QPointF>{};
    QTest::newRow("trailing comma") << "L 1,2,3,4," << 0 << QList<QPointF>{};
    // Polyline vertices are triples of x, y and bulge. Five numbers make one full vertex, and the
    // incomplete second one is left out, so the element exists with one point and no segment.
    QTest::newRow("five numbers") << "PL 0,0,0,10,0" << 1 << QList<QPointF>{{0, 0}};
    QTest::newRow("unknown type") << "X 0,0,1,1" << 0 << QList<QPointF>{};
    // A number that cannot be read counts as 0 and the line is kept: 0,0,1e,2 ends at (0, -2).
    QTest::newRow("unreadable number") << "L 0,0,1e,2" << 1 << QList<QPointF>{{0, 0}, {0, -2}};
}

void TestFontCXF::elementLines()
{
    QFETCH(QString, line);
    QFETCH(int, elements);
    QFETCH(QList<QPointF>, points);
    // A second stroke keeps the glyph alive when the line under test gives no point.
    auto font = readFont("[0041] A\n" + line + "\nL 100,0,100,1\n");
    GlyphCXF* glyph = glyphOf(*font, 'A');
    QVERIFY(glyph);
    QCOMPARE(int(glyph->elements().size()), elements + 1);
    // The two extra points are those of the second stroke. They come last, so the points under
    // test start at index 0.
    QCOMPARE(int(glyph->points().size()), points.size() + 2);
    for (int i = 0; i < points.size(); ++i)
        QVERIFY2(near(glyph->points()[std::size_t(i)], points[i]), qPrintable(QString::number(i)));
    if (line.startsWith("PL"))
        QVERIFY(static_cast<GlyphCXFPolyLine*>(glyph->elements().front().get())->segments_.empty());
}

void TestFontCXF::arcs_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("span");
    QTest::addColumn<int>("points");
    // The end angle is moved by a full turn so that end minus start is the signed span: 350 to 10
    // counterclockwise becomes 350 to 370, span 20.
    QTest::newRow("ccw over zero") << "A 0,0,5,350,10" << 350.0 << 370.0 << 20.0 << 2;
    // Clockwise the end is moved down instead: 10 to 350 becomes 10 to -10, span -20.
    QTest::newRow("clockwise") << "AR 0,0,5,10,350" << 10.0 << -10.0 << -20.0 << 2;
    // The end stays 360 and is not folded to 0, which would give an empty span. Start and end fall
    // on the same place, so one point is stored.
    QTest::newRow("full circle") << "A 0,0,5,0,360" << 0.0 << 360.0 << 360.0 << 1;
}

void TestFontCXF::arcs()
{
    QFETCH(QString, line);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, span);
    QFETCH(int, points);
    auto font = readFont("[004f] O\n" + line + "\n");
    GlyphCXF* glyph = glyphOf(*font, 'O');
    QVERIFY(glyph);
    QCOMPARE(int(glyph->points().size()), points);
    const auto* arc = static_cast<GlyphCXFArc*>(glyph->elements().front().get());
    QCOMPARE(arc->type_, int(GlyphCXFBase::Arc));
    QCOMPARE(arc->startAngle_, start);
    QCOMPARE(arc->endAngle_, end);
    QCOMPARE(arc->span_, span);
    QCOMPARE(arc->startIndex_, 0);
    // For the full circle this is 0, the same index as the start; for the other arcs it is 1.
    QCOMPARE(arc->endIndex_, points - 1);
    if (points == 1)
        QVERIFY(near(glyph->points()[0], QPointF(5, 0)));
}

void TestFontCXF::polylines()
{
    auto font = readFont("[0041]\nPL 0,0,0,10,0,0\n\n[0042]\nPLC 0,0,0,10,0,0,10,10,0\n\n"
                         "[0043]\nPL 0,0,1,10,0,0\n");
    const auto* open = static_cast<GlyphCXFPolyLine*>(glyphOf(*font, 'A')->elements()[0].get());
    QCOMPARE(int(open->segments_.size()), 1);
    QCOMPARE(open->segments_[0]->type_, int(GlyphCXFBase::Line));

    GlyphCXF* b = glyphOf(*font, 'B');
    const auto* closed = static_cast<GlyphCXFPolyLine*>(b->elements()[0].get());
    // Three vertices give three segments when closed: two between neighbours and one from index 2
    // back to index 0, without a repeated first point.
    QCOMPARE(int(closed->segments_.size()), 3);
    const auto* last = static_cast<GlyphCXFLine*>(closed->segments_[2].get());
    QCOMPARE(last->startIndex_, 2);
    QCOMPARE(last->endIndex_, 0);
    QCOMPARE(last->rline_.line(), QLineF(10, -10, 0, 0));

    const auto* bulged = static_cast<GlyphCXFPolyLine*>(glyphOf(*font, 'C')->elements()[0].get());
    QCOMPARE(int(bulged->segments_.size()), 1);
    const auto* half = static_cast<GlyphCXFLineArc*>(bulged->segments_[0].get());
    QCOMPARE(half->type_, int(GlyphCXFBase::LineArc));
    // Bulge 1 means a half circle, so the centre is the middle of the chord from (0, 0) to (10, 0)
    // and the radius is half its length.
    QVERIFY(near(half->arc_.center(), QPointF(5, 0)));
    QCOMPARE(half->arc_.radius(), 5.0);
    // The middle of the half circle lies at (5, 5), below the baseline on the screen.
    QCOMPARE(glyphOf(*font, 'C')->bounds().bottom(), 5.0);
}

// A closed polyline of one vertex has no first segment to close onto: it is dropped.
void TestFontCXF::closedPolylineOfOneVertexDropped()
{
    auto font = readFont("[0041]\nPLC 3,4,0\nL 0,0,1,1\n");
    GlyphCXF* glyph = glyphOf(*font, 'A');
    QVERIFY(glyph);
    QCOMPARE(int(glyph->elements().size()), 1);
    QCOMPARE(glyph->elements()[0]->type_, int(GlyphCXFBase::Line));
}

void TestFontCXF::headers_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<double>("letter");
    QTest::addColumn<double>("word");
    QTest::addColumn<double>("lineFactor");
    QTest::newRow("all given") << "# LetterSpacing: 2.5\n# WordSpacing: 5\n# LineSpacingFactor: 1.2\n"
                               << 2.5 << 5.0 << 1.2;
    QTest::newRow("none given") << "" << 3.0 << 6.75 << 1.0;
    // A value that is given but unreadable becomes 0, not the default of 3 used when the header is
    // absent.
    QTest::newRow("decimal comma") << "# LetterSpacing: 3,5\n" << 0.0 << 6.75 << 1.0;
}

void TestFontCXF::headers()
{
    QFETCH(QString, header);
    QFETCH(double, letter);
    QFETCH(double, word);
    QFETCH(double, lineFactor);
    // The blanks after the name are there on purpose: the reader must trim them.
    auto font = readFont("# Name: Demo  \n# Encoding: ISO8859-1\n" + header + "\n[0041]\nL 0,0,1,1\n");
    QCOMPARE(font->getName(), QString("Demo"));
    QCOMPARE(font->getEncoding(), QString("ISO8859-1"));
    QCOMPARE(font->getLetterSpacing(), letter);
    QCOMPARE(font->getWordSpacing(), word);
    QCOMPARE(font->getLineSpacingFactor(), lineFactor);
}

void TestFontCXF::blocks()
{
    // Two-digit header: lost, its element line ignored; bare four-digit header accepted; a
    // character defined twice keeps its first glyph; no empty line merges two blocks; the last
    // block ends with the file.
    auto font = readFont("[41] A\nL 0,0,1,1\n\n[0042]\nL 0,0,2,2\n\n[0042] again\nL 0,0,9,9\n\n"
                         "[0043] C\nL 0,0,3,3\n[0044] D\nL 0,0,4,4\n\n[0045] E\nL 0,0,5,5");
    QVERIFY(!font->getGlyph('A'));
    QCOMPARE(glyphOf(*font, 'B')->points()[1], QPointF(2, -2));
    // One stroke is its own, the other comes from the D block. Without an empty line before it,
    // the [0044] header does not start a new glyph.
    QCOMPARE(int(glyphOf(*font, 'C')->elements().size()), 2);
    QVERIFY(!font->getGlyph('D'));
    QCOMPARE(glyphOf(*font, 'E')->points()[1], QPointF(5, -5));
    // The three are B, C and E.
    QCOMPARE(int(font->glyphCount()), 3);
    // A block without points is lost.
    QVERIFY(!readFont("[0046]\nL 1,2\n")->getGlyph('F'));
}

void TestFontCXF::loaderFileRules()
{
    QTemporaryDir dir;
    // QVERIFY leaves the enclosing function with a plain return, so the lambda must return
    // nothing. The file is closed when the lambda ends, which puts the content on disk before the
    // loader reads it.
    const auto write = [&](const QString& name, const QByteArray& content) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    write("a.cxf", "[0041]\nL 0,0,1,1\n");
    write("b.CXF", "[0041]\nL 0,0,1,1\n");
    write("c.lff", "[0041] A\nL 0,0,1,1\n");
    QVERIFY(!FontLoader::loadFont(dir.filePath("missing.cxf")));
    QVERIFY(!FontLoader::loadFont(dir.path()));
    // The content is the same as in a.cxf, so only the upper-case suffix can be the reason for
    // refusal.
    QVERIFY(!FontLoader::loadFont(dir.filePath("b.CXF")));
    QVERIFY(!FontLoader::loadFont(dir.filePath("c.lff")));
    const auto font = FontLoader::loadFont(dir.filePath("a.cxf"));
    QVERIFY(font);
    QVERIFY(font->getGlyph('A'));
}

// One graph per element; the segments of a polyline share their nodes, and a closed polyline
// is a closed loop.
void TestFontCXF::saveToCadOneGraphPerElement()
{
    auto font = readFont("[0041]\nL 0,0,10,0\nPLC 0,0,0,10,0,0,10,10,0\nPL 0,0,1,10,0,0\n");
    GlyphCXF* glyph = glyphOf(*font, 'A');
    CADMode cad;
    // Without a chain nothing is added to the drawing.
    glyph->saveToCad(nullptr, &cad);
    QVERIFY(cad.getGraphs().empty());
    const TransformChain chain{QTransform::fromTranslate(100, 50)};
    glyph->saveToCad(&chain, &cad);
    QCOMPARE(int(cad.getGraphs().size()), 3);
    // The checks below walk the graphs in the order of the element lines: line, closed polyline,
    // bulged polyline.
    auto graph = cad.getGraphs().begin();
    QCOMPARE(int(graph->second->getNodes().size()), 2);
    QCOMPARE(int(graph->second->getConnections().size()), 1);
    ++graph;
    QCOMPARE(int(graph->second->getNodes().size()), 3);
    QCOMPARE(int(graph->second->getConnections().size()), 3);
    for (const auto& node : graph->second->getNodes())
        QCOMPARE(int(node.second->connections.size()), 2);
    ++graph;
    QCOMPARE(int(graph->second->getConnections().size()), 1);
    const auto* arc = dynamic_cast<StrukturCircle*>(graph->second->getConnections().begin()->second.get());
    QVERIFY(arc);
    // The centre (5, 0) of the half circle moved by (100, 50).
    QVERIFY(near(arc->center(), QPointF(105, 50)));
}

// A placed full circle is two half arcs through the mapped start and its opposite point: a
// closed loop; a mirroring chain turns every arc's sense over.
void TestFontCXF::placedArcsFollowTheChain()
{
    auto font = readFont("[004f]\nA 0,0,5,0,360\n\n[0050]\nA 0,0,5,0,90\n");
    CADMode cad;
    // The order matters: scaling comes first, so the centre lands at (10, 0) and the radius grows
    // from 5 to 10. The other way round the centre would land at (20, 0).
    const TransformChain chain{QTransform::fromScale(2, 2), QTransform::fromTranslate(10, 0)};
    glyphOf(*font, 'O')->saveToCad(&chain, &cad);
    QCOMPARE(int(cad.getGraphs().size()), 1);
    const auto& circle = *cad.getGraphs().begin()->second;
    QCOMPARE(int(circle.getNodes().size()), 2);
    QCOMPARE(int(circle.getConnections().size()), 2);
    for (const auto& connection : circle.getConnections()) {
        const auto* half = dynamic_cast<StrukturCircle*>(connection.second.get());
        QVERIFY(near(half->center(), QPointF(10, 0)));
        QCOMPARE(half->radius(), 10.0);
        QCOMPARE(half->span(), 180.0);
    }

    GlyphCXF* quarter = glyphOf(*font, 'P');
    const TransformChain mirror{QTransform::fromScale(-1, 1)};
    const auto pieces = quarter->placedArc(&mirror, *static_cast<GlyphCXFArc*>(quarter->elements()[0].get()));
    QCOMPARE(int(pieces.size()), 1);
    // The quarter runs from (5, 0) to (0, -5) before mirroring. Negating x moves the start and
    // leaves the end where it is, and the span changes from 90 to -90.
    QVERIFY(near(pieces[0].start, QPointF(-5, 0)));
    QVERIFY(near(pieces[0].end, QPointF(0, -5)));
    QCOMPARE(pieces[0].span, -90.0);
    RCircle placed;
    // Rebuilding the circle proves that the sign of the span fits the two points: with +90 the
    // centre would fall on the other side of the chord, at (-5, -5).
    placed.setFromStartEnd(pieces[0].start, pieces[0].end, pieces[0].span);
    QVERIFY(near(placed.center(), QPointF(0, 0)));
}

TEST_MAIN(TestFontCXF)
#include "tst_FontCXF.moc"
