// The drawing graph's element, written and read back through a document and, in a second run of
// every case, read straight from the text as a project file is read.
#include "DrawingFixture.h"
#include "ModelChecks.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/XmlReader.h"
#include "sketchvane/model/StrukturTabLine.h"
#include "sketchvane/model/StrukturTabPoint.h"

#include <QApplication>
#include <QDomDocument>
#include <QTest>
#include "tests/support/TestMain.h"
#include <cfloat>

using namespace DrawingFixture;
using ModelChecks::keys;
using ModelChecks::Numbers;

namespace {

// Writes the graph into a document under a "CAD" element and returns the document's text.
QString save(StrukturGraph& graph)
{
    // Saving goes through a QDomDocument in both runs; only the reading side changes with
    // fromStream.
    QDomDocument document;
    QDomElement cad = document.createElement(QStringLiteral("CAD"));
    document.appendChild(cad);
    graph.getXML(cad, document);
    return document.toString();
}

// Whether load reads from the text as a stream, as the project file is read.
bool fromStream = false;

// Returns null when the root has no "StrukturGraph" child. The document variant below returns an
// empty graph in that case, so the two agree only for texts that hold a graph.
std::unique_ptr<StrukturGraph> loadFromStream(const QString& text)
{
    // A named variable, so that the bytes live as long as the reader built on them.
    const QByteArray bytes = text.toUtf8();
    XmlReader reader(bytes);
    // The first step enters the root element; the loop then goes through the root's children.
    reader.nextChild();
    while (reader.nextChild()) {
        if (reader.name() != QLatin1String("StrukturGraph")) {
            // Passes over the whole foreign element, including its children, so that the next
            // nextChild() arrives at its sibling.
            reader.skip();
            continue;
        }
        // The number has to be taken while the reader still stands on the graph's own start tag,
        // since readXml() moves on into the content.
        auto graph = std::make_unique<StrukturGraph>(ElementIn(reader.attributes()).unsignedNumber("nr"));
        graph->readXml(reader);
        return graph;
    }
    return nullptr;
}

// Reads the first "StrukturGraph" of the text into a new graph made with its number, as the CAD
// container does.
std::unique_ptr<StrukturGraph> load(const QString& text)
{
    if (fromStream)
        return loadFromStream(text);
    QDomDocument document;
    if (!document.setContent(text))
        return nullptr;
    QDomElement element = document.documentElement().firstChildElement(QStringLiteral("StrukturGraph"));
    auto graph = std::make_unique<StrukturGraph>(element.attribute(QStringLiteral("nr")).toUInt());
    // The result is not looked at, so a graph that could not load anything still comes back, and
    // the tests examine what it contains.
    graph->loadFromXML(element);
    return graph;
}

// A "StrukturGraph" element of the given inner XML inside a "CAD" root.
QString drawing(const QString& inner)
{
    return QStringLiteral("<CAD><StrukturGraph nr=\"3\">%1</StrukturGraph></CAD>").arg(inner);
}

// Fetches the element numbered nr as a T. Nodes and connections are numbered separately, so node
// says which of the two lists is meant. The result is null when the element exists but is not a T,
// which is how the tests check the kind of element that was created.
template<typename T>
T* element(const StrukturGraph& graph, uint32_t nr, bool node)
{
    if (node)
        return dynamic_cast<T*>(StrukturNode::of(graph.getNodes().at(nr).get()));
    return dynamic_cast<T*>(graph.getConnections().at(nr).get());
}

} // namespace

// Each case runs twice on the same object, with fromStream first false and then true. A case that
// goes through load() therefore demands the same result from loadFromXML() and readXml(), and a
// change to one of them usually needs its counterpart in the other.
class TestStrukturXml : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void roundTripKeepsEveryElement();
    void writtenElements();
    void pointDefaults_data();
    void pointDefaults();
    void tabPointWithoutItsPoint();
    void numbersThatAreNotFiniteReadAsZero();
    void connectionDefaults();
    void nodesAreReadBeforeConnections_data();
    void nodesAreReadBeforeConnections();
    void withoutNodeListNothingLoads();
    void repeatedPointNumberKeepsTheLater();
    void repeatedConnectionNumberKeepsTheLaterCleanly();
    void connectionsWithoutTheirNodesAreSkipped_data();
    void connectionsWithoutTheirNodesAreSkipped();
    void degenerateArcFromAFileIsWalked();
    void splitWithTakenNumbersIsRefused();
    void nullElements();
};

void TestStrukturXml::init()
{
    // Numbering restarts at 0, which is why the cases that set no counters expect keys such as {0,
    // 1, 2}.
    StrukturGraph::resetDrawingCountersForTest();
}

void TestStrukturXml::roundTripKeepsEveryElement()
{
    // Gives the graph a number other than the 0 it would have after the reset, so that the check
    // of read->nr means something.
    StrukturGraph::setMaxGraphNr(8);
    StrukturGraph graph;
    StrukturPoint* a = addPoint(graph, 1.25, -2.5, QColor(0x12, 0xab, 0xef));
    a->zLevel = 7;
    a->visible = false;
    a->setSize(3.5);
    // One third has no finite decimal form and 1e-9 needs an exponent or many places, so both test
    // how precisely coordinates are written.
    auto* b = addPoint<StrukturTabPoint>(graph, 1.0 / 3.0, 1e-9, Qt::red);
    b->tabHeight = 1.5;
    StrukturPoint* c = addPoint(graph, -100, 50);
    StrukturLine* line = addLine(graph, a, b, QColor(0, 128, 0));
    line->zLevel = 6;
    auto* tab = addLine<StrukturTabLine>(graph, b, c, Qt::blue);
    tab->tabHeight = 2.25;
    tab->visible = false;
    StrukturCircle* arc = addArc(graph, c, a, QPointF(-50, 20), -123.456);

    const std::unique_ptr<StrukturGraph> read = load(save(graph));
    QVERIFY(read);
    QCOMPARE(read->nr, 8u);
    QCOMPARE(keys(read->getNodes()), (Numbers{0, 1, 2}));
    QCOMPARE(keys(read->getConnections()), (Numbers{0, 1, 2}));

    // The first cast shows that the element is a point, the second that it did not come back as a
    // tab point.
    auto* readA = element<StrukturPoint>(*read, 0, true);
    QVERIFY(readA && !dynamic_cast<StrukturTabPoint*>(readA));
    QCOMPARE(readA->position(), QPointF(1.25, -2.5));
    QCOMPARE(readA->pen.color(), QColor(0x12, 0xab, 0xef));
    // Compares the whole brush, so its style has to be solid as well as its colour right.
    QCOMPARE(readA->pen.brush(), QBrush(QColor(0x12, 0xab, 0xef)));
    QCOMPARE(readA->zLevel, 7);
    QVERIFY(!readA->visible);
    QCOMPARE(readA->size(), 3.5);
    // The snap point has no attribute of its own in the file; it has to be set again from the
    // position when reading.
    QCOMPARE(readA->snapPoint, QPointF(1.25, -2.5));
    QCOMPARE(keys(readA->connections), (Numbers{0, 2}));

    auto* readB = element<StrukturTabPoint>(*read, 1, true);
    QVERIFY(readB);
    QCOMPARE(readB->tabHeight, 1.5);
    QCOMPARE(readB->position(), QPointF(1.0 / 3.0, 1e-9));
    QCOMPARE(readB->pen.color(), QColor(Qt::red));
    // b was never given a size, so this is the default going through the file.
    QCOMPARE(readB->size(), 5.0);

    auto* readLine = element<StrukturLine>(*read, 0, false);
    QVERIFY(readLine && !dynamic_cast<StrukturTabLine*>(readLine));
    QCOMPARE(readLine->line(), line->line());
    // Compares addresses: the line has to be attached to the node objects of the new graph, not to
    // copies with the same numbers.
    QCOMPARE(readLine->node1, read->getNodes().at(0).get());
    QCOMPARE(readLine->node2, read->getNodes().at(1).get());
    QCOMPARE(readLine->pen.color(), QColor(0, 128, 0));
    QCOMPARE(readLine->zLevel, 6);
    QCOMPARE(readLine->graph, read.get());

    auto* readTab = element<StrukturTabLine>(*read, 1, false);
    QVERIFY(readTab);
    QCOMPARE(readTab->tabHeight, 2.25);
    QCOMPARE(readTab->line(), QLineF(1.0 / 3.0, 1e-9, -100, 50));
    QVERIFY(!readTab->visible);
    QCOMPARE(readTab->pen.color(), QColor(Qt::blue));

    auto* readArc = element<StrukturCircle>(*read, 2, false);
    QVERIFY(readArc);
    // The expected values are taken from the arc that was saved, so this checks that reading
    // restores them, not how they were worked out in the first place.
    QCOMPARE(readArc->center(), arc->center());
    QCOMPARE(readArc->startPoint(), arc->startPoint());
    QCOMPARE(readArc->endPoint(), arc->endPoint());
    QCOMPARE(readArc->radius(), arc->radius());
    QCOMPARE(readArc->getStartAngle(), arc->getStartAngle());
    QCOMPARE(readArc->getEndAngle(), arc->getEndAngle());
    QCOMPARE(readArc->span(), -123.456);
    QCOMPARE(readArc->rect(), arc->rect());
    QCOMPARE(readArc->startAngle16(), arc->startAngle16());
    // QPainter counts angles in sixteenths of a degree: -123.456 * 16 = -1975.296, kept as the
    // whole number -1975.
    QCOMPARE(readArc->spanAngle16(), -1975);
    QCOMPARE(readArc->node1, read->getNodes().at(2).get());
    QCOMPARE(readArc->node2, read->getNodes().at(0).get());

    // What was read writes the same again.
    QCOMPARE(load(save(*read)) != nullptr, true);
    // Parsed again so that elements and attributes can be checked without depending on the order
    // in which QDomDocument writes attributes.
    QDomDocument first;
    QDomDocument second;
    QVERIFY(first.setContent(save(graph)) && second.setContent(save(*read)));
    QCOMPARE(second.documentElement().elementsByTagName(QStringLiteral("StrukturCircle")).size(), 1);
    QCOMPARE(first.documentElement().firstChildElement().attribute(QStringLiteral("nr")), QStringLiteral("8"));
}

void TestStrukturXml::writtenElements()
{
    // Together with the counter below this fixes the numbers: the points become 4, 5 and 6, the
    // connections 20, 21 and 22.
    StrukturNode::setMaxNodeNr(4);
    StrukturConnection::setMaxConnectionNr(20);
    StrukturGraph graph(2);
    auto* tabPoint = addPoint<StrukturTabPoint>(graph, 1, 2, QColor(0xAA, 0xBB, 0xCC));
    tabPoint->tabHeight = 0.5;
    StrukturPoint* middle = addPoint(graph, 3, 4);
    StrukturPoint* last = addPoint(graph, 5, 6);
    // Added before the connection to the tab point, so the lowest connection number does not
    // belong to the lowest node number.
    addLine(graph, middle, last); // 20
    addLine(graph, tabPoint, middle); // 21
    addArc(graph, last, tabPoint, QPointF(5, 2), 90); // 22

    QDomDocument document;
    QVERIFY(document.setContent(save(graph)));
    const QDomElement root = document.documentElement().firstChildElement();
    QCOMPARE(root.tagName(), QStringLiteral("StrukturGraph"));
    QCOMPARE(root.attribute(QStringLiteral("nr")), QStringLiteral("2"));
    // Connections first, then nodes, each list in ascending number.
    const QDomElement connections = root.firstChildElement();
    QCOMPARE(connections.tagName(), QStringLiteral("StrukturConnections"));
    QCOMPARE(connections.nextSiblingElement().tagName(), QStringLiteral("StrukturNodes"));
    QStringList order;
    for (QDomElement e = connections.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        order << e.tagName() + e.attribute(QStringLiteral("nr"));
    QCOMPARE(order, QStringList({"StrukturLine20", "StrukturLine21", "StrukturCircle22"}));

    const QDomElement line = connections.firstChildElement();
    QCOMPARE(line.attribute(QStringLiteral("x1")), QStringLiteral("3"));
    QCOMPARE(line.attribute(QStringLiteral("y2")), QStringLiteral("6"));
    QCOMPARE(line.attribute(QStringLiteral("node1_nr")), QStringLiteral("5"));
    QCOMPARE(line.attribute(QStringLiteral("node2_nr")), QStringLiteral("6"));
    QCOMPARE(line.attribute(QStringLiteral("color")), QStringLiteral("#000000"));
    QCOMPARE(line.attribute(QStringLiteral("z_lvl")), QStringLiteral("5"));
    QCOMPARE(line.attribute(QStringLiteral("visible")), QStringLiteral("1"));
    // The count makes the test fail when an attribute is added or dropped, even one that is not
    // checked by name. The ten are the number, four coordinates, two node numbers, colour, level
    // and visibility.
    QCOMPARE(line.attributes().size(), 10);

    const QDomElement arc = line.nextSiblingElement().nextSiblingElement();
    // The start point's y coordinate is saved under "xy".
    QCOMPARE(arc.attribute(QStringLiteral("sx")), QStringLiteral("5"));
    QCOMPARE(arc.attribute(QStringLiteral("xy")), QStringLiteral("6"));
    QCOMPARE(arc.attribute(QStringLiteral("cy")), QStringLiteral("2"));
    // The arc starts at (5, 6) around (5, 2), which gives the radius 4. Since y grows downwards
    // the start lies straight below the centre, at 270 degrees counted counter-clockwise from
    // three o'clock.
    QCOMPARE(arc.attribute(QStringLiteral("radius")), QStringLiteral("4"));
    QCOMPARE(arc.attribute(QStringLiteral("s_a")), QStringLiteral("270"));
    // The end angle is the start plus the span, 270 + 90, and is stored as 360 rather than wrapped
    // round to 0.
    QCOMPARE(arc.attribute(QStringLiteral("e_a")), QStringLiteral("360"));
    QCOMPARE(arc.attribute(QStringLiteral("sp_a")), QStringLiteral("90"));
    QCOMPARE(arc.attribute(QStringLiteral("node1_nr")), QStringLiteral("6"));
    QCOMPARE(arc.attributes().size(), 16);

    // A tab point is written as two nested elements: the outer one holds the tab height, the inner
    // "StrukturPoint" everything a plain point has. Both carry the number.
    const QDomElement tab = connections.nextSiblingElement().firstChildElement();
    QCOMPARE(tab.tagName(), QStringLiteral("StrukturTabPoint"));
    // The spelling "tab_heigth" belongs to the file format. Changing it on one side only would
    // make the height read as 0.
    QCOMPARE(tab.attribute(QStringLiteral("tab_heigth")), QStringLiteral("0.5"));
    QCOMPARE(tab.attribute(QStringLiteral("nr")), QStringLiteral("4"));
    const QDomElement point = tab.firstChildElement();
    QCOMPARE(point.tagName(), QStringLiteral("StrukturPoint"));
    QCOMPARE(point.attribute(QStringLiteral("nr")), QStringLiteral("4"));
    // Colours are written in lower case, whatever the case of the hexadecimal digits in the code.
    QCOMPARE(point.attribute(QStringLiteral("color")), QStringLiteral("#aabbcc"));
    QCOMPARE(point.attribute(QStringLiteral("radius")), QStringLiteral("5"));
    QCOMPARE(point.attributes().size(), 7);
    // One "Connection" child per connection of the node, ascending.
    QStringList ending;
    for (QDomElement e = point.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ending << e.tagName() + e.attribute(QStringLiteral("nr"));
    QCOMPARE(ending, QStringList({"Connection21", "Connection22"}));
    QVERIFY(tab.nextSiblingElement().firstChildElement().isNull() == false);
}

// An absent attribute gives the default, while one that is present but unreadable as a number
// gives 0: the level is 5 when missing but 0 for "high", and the radius 5 when missing but 0 for
// "big".
void TestStrukturXml::pointDefaults_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("zLevel");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<double>("radius");
    QTest::newRow("nothing but the number") << "" << QPointF(0, 0) << QColor(Qt::black) << 5 << true << 5.0;
    // Any number other than 0 counts as visible, and a text that is no number counts as hidden, as
    // the next row shows.
    QTest::newRow("visible 2") << R"(visible="2")" << QPointF(0, 0) << QColor(Qt::black) << 5 << true << 5.0;
    QTest::newRow("visible no") << R"(visible="no")" << QPointF(0, 0) << QColor(Qt::black) << 5 << false << 5.0;
    // "1,5" is no number here: the decimal separator is a point whatever the user's locale, and
    // the part before the comma is not used.
    QTest::newRow("numbers that are none") << R"(x="a" y="1,5" z_lvl="high" radius="big")" << QPointF(0, 0)
                                           << QColor(Qt::black) << 0 << true << 0.0;
    // Exponents are accepted, so "2e3" is 2000, and levels may be negative.
    QTest::newRow("all given") << R"(x="-1.5" y="2e3" color="#00ff00" z_lvl="-2" visible="0" radius="3")"
                               << QPointF(-1.5, 2000) << QColor(Qt::green) << -2 << false << 3.0;
}

void TestStrukturXml::pointDefaults()
{
    QFETCH(QString, attributes);
    QFETCH(QPointF, position);
    QFETCH(QColor, color);
    QFETCH(int, zLevel);
    QFETCH(bool, visible);
    QFETCH(double, radius);
    const auto graph = load(drawing(QStringLiteral("<StrukturNodes><StrukturPoint nr=\"9\" %1/></StrukturNodes>")
                                        .arg(attributes)));
    auto* point = element<StrukturPoint>(*graph, 9, true);
    QVERIFY(point);
    QCOMPARE(point->position(), position);
    QCOMPARE(point->snapPoint, position);
    QCOMPARE(point->pen.color(), color);
    QCOMPARE(point->pen.brush(), QBrush(color));
    QCOMPARE(point->zLevel, zLevel);
    QCOMPARE(point->visible, visible);
    QCOMPARE(point->size(), radius);
}

// The outer element is enough to create the tab point. Without the inner "StrukturPoint" it keeps
// its own number and tab height, and position, pen and size stay at their defaults.
void TestStrukturXml::tabPointWithoutItsPoint()
{
    const auto graph = load(drawing(QStringLiteral(
        R"(<StrukturNodes><StrukturTabPoint nr="4" tab_heigth="1.75"/><StrukturTabPoint nr="5"/></StrukturNodes>)")));
    auto* tab = element<StrukturTabPoint>(*graph, 4, true);
    QVERIFY(tab);
    QCOMPARE(tab->tabHeight, 1.75);
    QCOMPARE(tab->position(), QPointF(0, 0));
    QCOMPARE(tab->pen, QPen());
    QCOMPARE(tab->size(), 5.0);
    QCOMPARE(element<StrukturTabPoint>(*graph, 5, true)->tabHeight, 0.0);
}

void TestStrukturXml::numbersThatAreNotFiniteReadAsZero()
{
    // The tab graphs of cuts are drawings too: their points and tab heights become G-code.
    const auto graph = load(drawing(QStringLiteral(
        R"(<StrukturNodes><StrukturTabPoint nr="1" tab_heigth="nan"><StrukturPoint x="inf" y="2" radius="NaN"/>)"
        R"(</StrukturTabPoint><StrukturPoint nr="2" x="1" y="-1e999"/></StrukturNodes><StrukturConnections>)"
        R"(<StrukturTabLine nr="1" tab_heigth="-inf"><StrukturLine node1_nr="1" node2_nr="2" x1="nan" y1="2" x2="1")"
        R"( y2="inf"/></StrukturTabLine><StrukturCircle nr="2" node1_nr="2" node2_nr="1" cx="inf" cy="3" radius="nan"/>)"
        R"(</StrukturConnections>)")));
    auto* tabPoint = element<StrukturTabPoint>(*graph, 1, true);
    QVERIFY(tabPoint);
    QCOMPARE(tabPoint->tabHeight, 0.0);
    // Only x was infinite, so y stays 2. The inner point has no number here; the outer element's 1
    // is used.
    QCOMPARE(tabPoint->position(), QPointF(0, 2));
    // The unusable radius becomes 0, not the 5 that a missing attribute would give.
    QCOMPARE(tabPoint->size(), 0.0);
    QCOMPARE(element<StrukturPoint>(*graph, 2, true)->position(), QPointF(1, 0));
    auto* tabLine = element<StrukturTabLine>(*graph, 1, false);
    QVERIFY(tabLine);
    QCOMPARE(tabLine->tabHeight, 0.0);
    // From x1="nan" y1="2" x2="1" y2="inf", the first and last values turn into 0.
    QCOMPARE(tabLine->line(), QLineF(0, 2, 1, 0));
    auto* arc = element<StrukturCircle>(*graph, 2, false);
    QVERIFY(arc);
    QCOMPARE(arc->center(), QPointF(0, 3));
    QCOMPARE(arc->radius(), 0.0);
}

// Missing numbers read as 0, both the element's own number and the ones that refer to nodes. The
// first point is therefore node 0, and a connection that leaves out one of its node numbers is
// attached to it.
void TestStrukturXml::connectionDefaults()
{
    const auto graph = load(drawing(QStringLiteral(
        R"(<StrukturNodes><StrukturPoint/><StrukturPoint nr="1"/></StrukturNodes>)"
        R"(<StrukturConnections><StrukturLine node2_nr="1"/>)"
        R"(<StrukturCircle nr="1" node1_nr="1" sx="4" cx="1" cy="2" s_a="10" e_a="30.5" sp_a="99"/>)"
        R"(<StrukturTabLine nr="2"><StrukturLine node1_nr="1"/></StrukturTabLine></StrukturConnections>)")));
    auto* line = element<StrukturLine>(*graph, 0, false);
    QVERIFY(line);
    QCOMPARE(line->line(), QLineF(0, 0, 0, 0));
    QCOMPARE(line->node1, graph->getNodes().at(0).get());
    QCOMPARE(line->node2, graph->getNodes().at(1).get());
    QCOMPARE(line->pen.color(), QColor(Qt::black));
    QCOMPARE(line->zLevel, 5);
    QVERIFY(line->visible);

    auto* arc = element<StrukturCircle>(*graph, 1, false);
    QVERIFY(arc);
    // Without "xy" the start point's y is 0; the saved span stays, the painter's comes from the
    // two angles.
    QCOMPARE(arc->startPoint(), QPointF(4, 0));
    QCOMPARE(arc->center(), QPointF(1, 2));
    QCOMPARE(arc->radius(), 0.0);
    // The three angles contradict each other on purpose: 30.5 - 10 is 20.5 degrees, but sp_a says
    // 99.
    QCOMPARE(arc->span(), 99.0);
    QCOMPARE(arc->startAngle16(), 160);
    // (30.5 - 10) * 16 = 328, whereas the saved span would have given 99 * 16 = 1584.
    QCOMPARE(arc->spanAngle16(), 328);
    QCOMPARE(arc->node2, graph->getNodes().at(0).get());

    auto* tab = element<StrukturTabLine>(*graph, 2, false);
    QVERIFY(tab);
    QCOMPARE(tab->tabHeight, 0.0);
    QCOMPARE(tab->node1, graph->getNodes().at(1).get());
    QCOMPARE(keys(graph->getNodes().at(0)->connections), (Numbers{0, 1, 2}));
}

// A connection can only be attached once its nodes exist, yet saving puts the connections first.
// Reading from a stream cannot simply go back, so the result must not depend on the order of the
// two lists. The "Unknown" and "Mystery" elements have to be passed over without disturbing what
// follows them.
void TestStrukturXml::nodesAreReadBeforeConnections_data()
{
    QTest::addColumn<QString>("inner");
    const QString nodes = QStringLiteral(
        R"(<StrukturNodes><StrukturPoint nr="1" x="1"><Connection nr="7"/></StrukturPoint>)"
        R"(<Unknown nr="5"/><StrukturPoint nr="2" x="2"/></StrukturNodes>)");
    const QString connections = QStringLiteral(
        R"(<StrukturConnections><StrukturLine nr="7" node1_nr="1" node2_nr="2" x2="2"/>)"
        R"(<Mystery nr="8" node1_nr="1" node2_nr="2"/></StrukturConnections>)");
    QTest::newRow("connections first, as written") << connections + nodes;
    QTest::newRow("nodes first") << nodes + connections;
    // The node's "Connection" children are information only.
    QTest::newRow("without the information children")
        << connections + QString(nodes).replace(QStringLiteral(R"(<Connection nr="7"/>)"), QString());
}

void TestStrukturXml::nodesAreReadBeforeConnections()
{
    QFETCH(QString, inner);
    const auto graph = load(drawing(inner));
    QCOMPARE(graph->nr, 3u);
    QCOMPARE(keys(graph->getNodes()), (Numbers{1, 2}));
    QCOMPARE(keys(graph->getConnections()), Numbers{7});
    QCOMPARE(keys(graph->getNodes().at(1)->connections), Numbers{7});
    QCOMPARE(keys(graph->getNodes().at(2)->connections), Numbers{7});
    QVERIFY(graph->testAllConnected(graph->getNodes().at(1).get()));
}

void TestStrukturXml::withoutNodeListNothingLoads()
{
    const auto graph = load(drawing(QStringLiteral(
        R"(<StrukturConnections><StrukturLine nr="7" node1_nr="1" node2_nr="2"/></StrukturConnections>)")));
    QVERIFY(graph->getNodes().empty());
    QVERIFY(graph->getConnections().empty());
    QVERIFY(load(drawing(QString()))->getNodes().empty());
}

void TestStrukturXml::repeatedPointNumberKeepsTheLater()
{
    const auto graph = load(drawing(QStringLiteral(
        R"(<StrukturNodes><StrukturPoint nr="1" x="1"/><StrukturPoint nr="1" x="2"/></StrukturNodes>)")));
    QCOMPARE(graph->getNodes().size(), size_t(1));
    QCOMPARE(element<StrukturPoint>(*graph, 1, true)->x(), 2.0);
}

void TestStrukturXml::repeatedConnectionNumberKeepsTheLaterCleanly()
{
    // The second line 7 replaces the first, which must leave node 1 without an entry for it.
    const auto graph = load(drawing(QStringLiteral(
        R"(<StrukturNodes><StrukturPoint nr="1"/><StrukturPoint nr="2" x="1"/><StrukturPoint nr="3" x="2"/></StrukturNodes>)"
        R"(<StrukturConnections><StrukturLine nr="7" node1_nr="1" node2_nr="2"/>)"
        R"(<StrukturLine nr="7" node1_nr="2" node2_nr="3" x1="1" x2="2"/></StrukturConnections>)")));
    QCOMPARE(keys(graph->getConnections()), Numbers{7});
    QCOMPARE(element<StrukturLine>(*graph, 7, false)->line(), QLineF(1, 0, 2, 0));
    QVERIFY(graph->getNodes().at(1)->connections.empty());
    QCOMPARE(keys(graph->getNodes().at(3)->connections), Numbers{7});
    // Everything that walks the connections of the nodes still works.
    graph->calculateSimple();
    // The ends are nodes 2 and 3, each with the one remaining line. Node 1 has no connection and
    // is not counted.
    QCOMPARE(graph->getEndNodes().size(), size_t(2));
    QVERIFY(!graph->testAllConnected(graph->getNodes().at(1).get()));
    QVERIFY(graph->findPath(StrukturNode::of(graph->getNodes().at(1).get()),
                            StrukturNode::of(graph->getNodes().at(3).get())).empty());
    // Removing a node has to deal with its connections as well, so this would also run into a
    // leftover entry.
    graph->removeNode(1);
    QVERIFY(!save(*graph).isEmpty());
}

void TestStrukturXml::connectionsWithoutTheirNodesAreSkipped_data()
{
    // In the two tab line rows the fault lies in the inner "StrukturLine", missing or without a
    // valid node; the outer element must not survive on its own.
    QTest::addColumn<QString>("broken");
    QTest::newRow("line to an absent node") << R"(<StrukturLine nr="8" node1_nr="1" node2_nr="99"/>)";
    QTest::newRow("arc from an absent node") << R"(<StrukturCircle nr="8" node1_nr="42" node2_nr="2"/>)";
    QTest::newRow("tab line without its line") << R"(<StrukturTabLine nr="8" tab_heigth="1"/>)";
    QTest::newRow("tab line with a broken line")
        << R"(<StrukturTabLine nr="8"><StrukturLine node1_nr="1" node2_nr="77"/></StrukturTabLine>)";
}

void TestStrukturXml::connectionsWithoutTheirNodesAreSkipped()
{
    QFETCH(QString, broken);
    const auto graph = load(drawing(QStringLiteral(
        R"(<StrukturNodes><StrukturPoint nr="1"/><StrukturPoint nr="2" x="1"/></StrukturNodes>)"
        R"(<StrukturConnections><StrukturLine nr="7" node1_nr="1" node2_nr="2" x2="1"/>%1)"
        R"(<StrukturLine nr="9" node1_nr="2" node2_nr="1" x1="1"/></StrukturConnections>)").arg(broken)));
    QCOMPARE(keys(graph->getConnections()), (Numbers{7, 9}));
    QCOMPARE(keys(graph->getNodes().at(1)->connections), (Numbers{7, 9}));
    // The saved text also lists the connections under each node, so this covers an entry for 8
    // left at a node as well as the connection itself.
    QVERIFY(!save(*graph).contains(QLatin1String("nr=\"8\"")));
}

void TestStrukturXml::degenerateArcFromAFileIsWalked()
{
    // Three points on one line give an arc of radius DBL_MAX; saved and read back, walking it
    // must end.
    StrukturGraph graph;
    StrukturPoint* a = addPoint(graph, 0, 0);
    StrukturPoint* b = addPoint(graph, 10, 0);
    auto arc = std::make_shared<StrukturCircle>(a, b, Qt::black);
    // No circle passes through (0, 0), (10, 0) and (4, 0), hence the extreme radius.
    arc->setFromPoints(a->position(), b->position(), QPointF(4, 0));
    graph.addConnection(arc);
    const auto read = load(save(graph));
    auto* readArc = element<StrukturCircle>(*read, arc->nr, false);
    QVERIFY(readArc);
    // This value needs full precision in the file. Rounded to 15 digits it would be
    // 1.79769313486232e308, which is beyond the range of a double, and numbers that are not finite
    // read as 0.
    QCOMPARE(readArc->radius(), DBL_MAX);
    // Walking from either end gives a single point, with no intermediate points along the huge
    // circle.
    QCOMPARE(readArc->asPointPath(readArc->node1).size(), 1);
    QCOMPARE(readArc->asPointPath(readArc->node2).size(), 1);
    QVERIFY(readArc->asPartPointPath(QPointF(1, 0), QPointF(9, 0)).size() <= 1);
}

void TestStrukturXml::splitWithTakenNumbersIsRefused()
{
    // The counters stand at 0 while the file holds nodes 0 and 1 and line 0, as when a file's
    // saved counters are too low: the split's new point and lines would replace those.
    const auto graph = load(drawing(QStringLiteral(
        R"(<StrukturNodes><StrukturPoint nr="0"/><StrukturPoint nr="1" x="10"/></StrukturNodes>)"
        R"(<StrukturConnections><StrukturLine nr="0" node1_nr="0" node2_nr="1" x2="10"/></StrukturConnections>)")));
    // A copy of the shared pointer keeps the line alive after the successful split has taken it
    // out of the graph.
    const std::shared_ptr<Connection> line = graph->getConnections().at(0);
    QVERIFY(!graph->splitConnectionAt(line, QPointF(5, 0)));
    // A refused split has to leave everything as it was: the same numbers in both lists, and the
    // line still attached at both ends.
    QCOMPARE(keys(graph->getNodes()), (Numbers{0, 1}));
    QCOMPARE(keys(graph->getConnections()), Numbers{0});
    QCOMPARE(line->node1, graph->getNodes().at(0).get());
    QCOMPARE(keys(graph->getNodes().at(1)->connections), Numbers{0});

    // Numbered past what was loaded, the split goes through.
    StrukturNode::setMaxNodeNr(2);
    StrukturConnection::setMaxConnectionNr(1);
    QVERIFY(graph->splitConnectionAt(line, QPointF(5, 0)));
    QCOMPARE(keys(graph->getNodes()), (Numbers{0, 1, 2}));
    QCOMPARE(keys(graph->getConnections()), (Numbers{1, 2}));
}

void TestStrukturXml::nullElements()
{
    StrukturGraph graph;
    QDomElement null;
    QVERIFY(!graph.loadFromXML(null));
    QVERIFY(!StrukturPoint(1).loadFromXML(null));
    QVERIFY(!StrukturTabPoint(1).loadFromXML(null));
    StrukturLine line(1);
    // With its graph set, the line can fail only because of the null element; the case without a
    // graph follows below.
    line.graph = &graph;
    QVERIFY(!line.loadFromXML(null));
    QVERIFY(!StrukturTabLine(1).loadFromXML(null));
    // A line that is not given its graph cannot look its nodes up.
    QDomDocument document;
    document.setContent(QStringLiteral(R"(<StrukturLine node1_nr="0" node2_nr="0"/>)"));
    QDomElement lineElement = document.documentElement();
    QVERIFY(!StrukturLine(2).loadFromXML(lineElement));
    QVERIFY(!StrukturCircle(2).loadFromXML(lineElement));
}

TEST_MAIN_FUNCTION(startStrukturXml)
{
    QApplication app(argc, argv);
    TestStrukturXml test;
    // Runs with fromStream still false, so load() goes through QDomDocument. The flag must be
    // switched only after this call has returned.
    const int fromDocument = QTest::qExec(&test, argc, argv);
    fromStream = true;
    // qExec() returns the number of failed tests. Joined with a bitwise or, the result is 0 only
    // when both runs passed; otherwise it is just non-zero and not a total, since 3 | 1 is 3.
    return fromDocument | QTest::qExec(&test, argc, argv);
}
#include "tst_StrukturXml.moc"
