// The CAM container's "CAM" element with the three counters, clearing, the element read from the
// project's stream as from a document; and the CAM tool modes' hints, visibility and levels.
#include "sketchvane/Mode/CAM/CAMCutMode.h"
#include "sketchvane/Mode/CAM/CAMEngraveMode.h"
#include "sketchvane/Mode/CAM/CAMPocketMode.h"
#include "sketchvane/Mode/CAM/CAMTabMode.h"
#include "sketchvane/base/XmlReader.h"
#include "sketchvane/base/XmlTextWriter.h"
#include "sketchvane/model/StrukturGraph.h"
#include "tests/sketchvane/cam/CamFixture.h"
#include "tests/sketchvane/editor/ViewFixture.h"

#include <QDomDocument>
#include <QLabel>
#include <QtTest>
#include "tests/support/TestMain.h"

using ViewFixture::Program;

namespace {

// The three counters differ (12, 3 and 5), so a mix-up between them shows. Beside known elements
// the text holds an unknown one, a comment and loose text.
const QString LoadedCam = QStringLiteral(
    "<CAM max_gcode_nr=\"12\" max_layer_nr=\"3\" max_cutter_nr=\"5\">"
    "<Fraeser_Layer><DMFraeser nr=\"4\" durchmesser=\"3.175\"/>"
    "<DMLayerasButton nr=\"2\" name=\"Außen\"><CutGcode nr=\"11\"><GcodePolygon clockwise=\"1\">"
    "<Point x=\"0\" y=\"0\"/><Point x=\"10\" y=\"0\"/></GcodePolygon></CutGcode>"
    "<!-- kept as well -->text between</DMLayerasButton></Fraeser_Layer>"
    "<Unknown a=\"b\"/></CAM>");

// Lets the container read a project whose root holds LoadedCam after `before`.
bool load(CAMMode& cam, const QString& before = QString())
{
    // Gives false when the text does not parse, so callers wrap it in QVERIFY. The two-argument
    // arg() fills both places in one pass: a percent sign inside `before` would not be taken for a
    // further marker.
    QDomDocument file;
    if (!file.setContent(QStringLiteral("<VantrellDrawFile>%1%2</VantrellDrawFile>").arg(before, LoadedCam)))
        return false;
    QDomElement root = file.documentElement();
    return cam.loadFromXML(root);
}

// Writes the container below a fresh root and returns its "CAM" element, or a null element if none
// was written. The caller supplies the document because the returned element is only a handle into
// that tree and is read after this function ends.
QDomElement saved(CAMMode& cam, QDomDocument& document)
{
    // A new document on each call, so that a variable used twice does not keep the earlier tree.
    document = QDomDocument();
    QDomElement root = document.createElement(QStringLiteral("VantrellDrawFile"));
    document.appendChild(root);
    cam.getXML(root, document);
    return root.firstChildElement(QStringLiteral("CAM"));
}

// A node and everything below it as text, attributes sorted by name, so that two trees compare
// whatever order the DOM keeps their attributes in.
QString describe(const QDomNode& node)
{
    QString text;
    if (node.isElement()) {
        // An element without attributes still gets the space after its name: an empty
        // Fraeser_Layer becomes "<Fraeser_Layer >/", the text the tests below compare with.
        const QDomNamedNodeMap attributes = node.attributes();
        QStringList pairs;
        for (int i = 0; i < attributes.count(); ++i)
            pairs << attributes.item(i).nodeName() + QLatin1Char('=') + attributes.item(i).nodeValue();
        pairs.sort();
        text = QLatin1Char('<') + node.nodeName() + QLatin1Char(' ') + pairs.join(QLatin1Char(' ')) + QLatin1Char('>');
    } else {
        // Other nodes are told apart by their type number, as text (3) and a comment (8) may hold
        // the same value.
        text = QString::number(node.nodeType()) + QLatin1Char(':') + node.nodeValue();
    }
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        text += describe(child);
    // The closing slash keeps nesting visible: b inside a gives "<a ><b >//", b after a gives "<a
    // >/<b >/".
    return text + QLatin1Char('/');
}

QString infoLine(const Program& program)
{
    // Found by object name at any depth below the widget, so renaming that label breaks the hint
    // checks.
    return program.widget->findChild<QLabel*>(QStringLiteral("label"))->text();
}

} // namespace

class TestCAMMode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row. The number counters
    // are static and outlive a container, so without the reset the expected numbers would depend
    // on which tests ran before.
    void init()
    {
        ViewFixture::freshStart();
        CamFixture::resetCounters();
    }
    void newContainerWritesZeroCounters();
    void countersAreTheOperationsLayersAndCutters();
    void missingElementChangesNothing();
    void clearEmptiesTheElement();
    void streamReadAsDocument_data();
    void streamReadAsDocument();
    void toolModeHints_data();
    void toolModeHints();
    void cutModeSwitchesSide();
};

void TestCAMMode::newContainerWritesZeroCounters()
{
    CAMMode cam;
    QDomDocument document;
    const QDomElement element = saved(cam, document);
    QCOMPARE(element.attribute(QStringLiteral("max_gcode_nr")), QStringLiteral("0"));
    QCOMPARE(element.attribute(QStringLiteral("max_layer_nr")), QStringLiteral("0"));
    QCOMPARE(element.attribute(QStringLiteral("max_cutter_nr")), QStringLiteral("0"));
    // Comparing the whole description proves that the element has neither attributes nor children;
    // the next check proves that it stands alone in "CAM".
    QCOMPARE(describe(element.firstChild()), QStringLiteral("<Fraeser_Layer >/"));
    QVERIFY(element.firstChild().nextSibling().isNull());
    QVERIFY(cam.getSelector());
}

void TestCAMMode::countersAreTheOperationsLayersAndCutters()
{
    CAMMode cam;
    QVERIFY(load(cam));
    // Loading must put the file's values into the static counters, which objects built later draw
    // on without knowing the container.
    QCOMPARE(BasicGcode::getMaxGcodeNr(), 12);
    QCOMPARE(CAMLayer::getMaxLayerNr(), 3);
    QCOMPARE(DMFraeser::getMaxCutterNr(), 5);
    // New operations, layers and cutters go on from there and are saved so.
    BasicGcode operation(BasicGcode::Cut);
    CAMLayer layer;
    DMFraeser cutter;
    // The cutter takes its number here and not on construction: the counter goes from 5 to 6 only
    // once in this test.
    cutter.assignNr();
    // Operations and cutters take the counter's value and then raise it: 12 is given and 13 stays,
    // 5 is given and 6 stays. Layers raise it first: from 3 the new layer gets 4, and 4 stays. The
    // saved layer counter is thus the last number given, the other two are the next free ones.
    QCOMPARE(operation.getNr(), 12);
    QCOMPARE(layer.getNr(), 4);
    QCOMPARE(cutter.nr, 5);
    QDomDocument document;
    const QDomElement written = saved(cam, document);
    QCOMPARE(written.attribute(QStringLiteral("max_gcode_nr")), QStringLiteral("13"));
    QCOMPARE(written.attribute(QStringLiteral("max_layer_nr")), QStringLiteral("4"));
    QCOMPARE(written.attribute(QStringLiteral("max_cutter_nr")), QStringLiteral("6"));
    // Clearing sets the counters to 0 although the three objects above still live and keep their
    // numbers 12, 4 and 5.
    cam.clear();
    QCOMPARE(BasicGcode::getMaxGcodeNr(), 0);
    QCOMPARE(CAMLayer::getMaxLayerNr(), 0);
    QCOMPARE(DMFraeser::getMaxCutterNr(), 0);
}

void TestCAMMode::missingElementChangesNothing()
{
    CAMMode cam;
    QVERIFY(load(cam));
    // A valid project without a "CAM" element: loading must report false and leave what was loaded
    // before, instead of treating it as an empty container.
    QDomDocument empty;
    QVERIFY(empty.setContent(QStringLiteral("<VantrellDrawFile><CAD/></VantrellDrawFile>")));
    QDomElement emptyRoot = empty.documentElement();
    QVERIFY(!cam.loadFromXML(emptyRoot));
    QDomDocument document;
    const QDomElement written = saved(cam, document);
    // The counter 12 comes from the first load; a failed load that cleared first would save 0
    // here.
    QCOMPARE(written.attribute(QStringLiteral("max_gcode_nr")), QStringLiteral("12"));
    QCOMPARE(written.firstChildElement().tagName(), QStringLiteral("Fraeser_Layer"));
}

void TestCAMMode::clearEmptiesTheElement()
{
    CAMMode cam;
    QVERIFY(load(cam));
    cam.clear();
    QDomDocument document;
    const QDomElement written = saved(cam, document);
    QCOMPARE(written.attribute(QStringLiteral("max_layer_nr")), QStringLiteral("0"));
    // No tile of the loaded text may be left: only the bare element is written, as by a new
    // container.
    QCOMPARE(describe(written.firstChild()), QStringLiteral("<Fraeser_Layer >/"));
}

void TestCAMMode::streamReadAsDocument_data()
{
    // A row holds just the content of Fraeser_Layer; the test puts the elements around it. Rows
    // carry no expected result, since the two ways of reading are compared with each other.
    QTest::addColumn<QString>("tiles");
    // In these templates each arg() call fills the lowest marker left, so the order of the calls
    // matters: arg(1).arg(3) gives cutter number 1 with diameter 3.
    const QString cutter = QStringLiteral("<Fraeser nr=\"%1\" diameter=\"%2\" depth=\"1\" feedrate=\"800\" type=\"Fräser\"/>");
    // %1 stands twice and is filled in both places by one call; %3 takes the operations and may be
    // empty.
    const QString layer = QStringLiteral("<DMLayerasButton name=\"%1\" tiefe_=\"-2\" color_=\"#00ff00\">"
                                         "<CAMLayer nr=\"%2\" name=\"Layer: %1\" start_h_=\"0\" end_h_=\"-2\" color_=\"#00ff00\"/>%3"
                                         "</DMLayerasButton>");
    // The markers are operation, layer, cutter and type, in this order. The rows use type 0 in a
    // cut, 1 in a pocket and 2 in an engraving.
    const QString basic = QStringLiteral("<BasicGcode nr=\"%1\" layer_nr=\"%2\" cutter_nr=\"%3\" type=\"%4\" color_=\"#ff0000\">"
                                         "<BasicPoly><GcodePolygon clockwise=\"1\"><Point x=\"0\" y=\"0\"/><Point x=\"10.5\" y=\"0\"/>"
                                         "<Point x=\"10.5\" y=\"4\"/><Point x=\"0\" y=\"0\"/></GcodePolygon></BasicPoly>"
                                         "<GcodePoly><GcodePolygon><Point x=\"1\" y=\"1\"/><Point x=\"2\" y=\"1\"/></GcodePolygon>"
                                         "</GcodePoly></BasicGcode>");
    // The connections stand before the nodes, so the lines name points 3 and 9 before either has
    // been read. One line and one point have a tab height, the others leave it out.
    const QString tabGraph = QStringLiteral(
        "<StrukturGraph nr=\"4\"><StrukturConnections>"
        "<StrukturTabLine tab_heigth=\"1.5\" nr=\"7\"><StrukturLine nr=\"7\" x1=\"0\" y1=\"0\" x2=\"5\" y2=\"0\" "
        "node1_nr=\"3\" node2_nr=\"9\" color=\"#ff0000\"/></StrukturTabLine>"
        "<StrukturTabLine nr=\"8\"><StrukturLine nr=\"8\" x1=\"5\" y1=\"0\" x2=\"0\" y2=\"0\" node1_nr=\"9\" node2_nr=\"3\"/>"
        "</StrukturTabLine></StrukturConnections><StrukturNodes>"
        "<StrukturTabPoint tab_heigth=\"2\" nr=\"3\"><StrukturPoint nr=\"3\" x=\"0\" y=\"0\" radius=\"3\"/></StrukturTabPoint>"
        "<StrukturTabPoint nr=\"9\"><StrukturPoint nr=\"9\" x=\"5\" y=\"0\"/></StrukturTabPoint></StrukturNodes></StrukturGraph>");
    // The operation names layer 2 and cutter 1. In the first row it lies inside layer 1, so the
    // layer it names is not the one around it and comes only later in the text.
    const QString cut = QStringLiteral("<CutGcode outside=\"0\">") + tabGraph + basic.arg(5).arg(2).arg(1).arg(0) + QStringLiteral("</CutGcode>");
    // SplitPoly mixes its Vector and Sequence groups with elements of other names, even one with a
    // point of its own, so that both ways must pick out the same polygons.
    const QString pocket = QStringLiteral("<PocketGcode><InputPoly><GcodePolygon clockwise=\"0\"><Point x=\"0\" y=\"0\"/>"
                                          "<Point x=\"9\" y=\"0\"/><Point x=\"9\" y=\"9\"/><Point x=\"0\" y=\"0\"/></GcodePolygon>"
                                          "</InputPoly><SplitPoly><Other/><Vector><Note/><GcodePolygon><Point x=\"1\" y=\"1\"/>"
                                          "</GcodePolygon><Ring><Point x=\"2\" y=\"2\"/></Ring></Vector><Sequence><GcodePolygon>"
                                          "<Point x=\"3\" y=\"3\"/></GcodePolygon></Sequence></SplitPoly>")
        + basic.arg(2).arg(1).arg(2).arg(1) + QStringLiteral("</PocketGcode>");
    // An unknown element stands before the operation and a second, bare BasicGcode after it; both
    // ways must treat the surplus alike.
    const QString engraving = QStringLiteral("<EngraveGcode><Unknown/>") + basic.arg(7).arg(2).arg(2).arg(2)
        + QStringLiteral("<BasicGcode nr=\"99\"/></EngraveGcode>");
    // An operation of the first layer element names the layer and the cutter that follow it.
    QTest::newRow("layer and cutter named before they stand")
        << layer.arg(QStringLiteral("A")).arg(1).arg(pocket + cut) + cutter.arg(1).arg(3)
            + layer.arg(QStringLiteral("B")).arg(2).arg(engraving) + cutter.arg(2).arg(6);
    // Filed cuts first, then engravings, then pockets, whatever their order in the layer.
    QTest::newRow("kinds mixed in one layer")
        << cutter.arg(1).arg(3) + cutter.arg(2).arg(6)
            + layer.arg(QStringLiteral("A")).arg(1).arg(engraving + pocket + cut + QStringLiteral("<Junk><CutGcode/></Junk>"))
            + layer.arg(QStringLiteral("B")).arg(2).arg(QString());
    // The document way reads the tab graph through a drawing graph: a plain line and point are
    // kept as such, a tab line without its line and a line to a missing point are left out, of
    // two elements of one number the later stays, an arc is left out.
    const QString oddGraph = QStringLiteral(
        "<StrukturGraph nr=\"4\"><StrukturConnections>"
        "<StrukturTabLine tab_heigth=\"1.5\" nr=\"7\"><StrukturLine nr=\"7\" x1=\"0\" y1=\"0\" x2=\"5\" y2=\"0\" "
        "node1_nr=\"3\" node2_nr=\"9\"/></StrukturTabLine>"
        "<StrukturLine nr=\"10\" x1=\"5\" y1=\"0\" x2=\"1\" y2=\"1\" node1_nr=\"9\" node2_nr=\"20\" z_lvl=\"3\" visible=\"0\"/>"
        "<StrukturTabLine tab_heigth=\"4\" nr=\"11\"/>"
        "<StrukturTabLine nr=\"12\"><StrukturLine nr=\"12\" node1_nr=\"3\" node2_nr=\"50\"/></StrukturTabLine>"
        "<StrukturCircle nr=\"13\" node1_nr=\"3\" node2_nr=\"9\"/>"
        "<StrukturTabLine tab_heigth=\"0.5\" nr=\"7\"><StrukturLine nr=\"7\" x1=\"1\" y1=\"1\" x2=\"0\" y2=\"0\" "
        "node1_nr=\"20\" node2_nr=\"3\" color=\"#0000ff\"/></StrukturTabLine>"
        "</StrukturConnections><StrukturNodes>"
        "<StrukturTabPoint tab_heigth=\"2\" nr=\"3\"><StrukturPoint nr=\"3\" x=\"0\" y=\"0\" radius=\"3\"/></StrukturTabPoint>"
        "<StrukturTabPoint nr=\"9\"><StrukturPoint nr=\"9\" x=\"5\" y=\"0\"/></StrukturTabPoint>"
        "<StrukturPoint nr=\"20\" x=\"1\" y=\"1\" color=\"#00ff00\"/>"
        "<StrukturTabPoint tab_heigth=\"1\" nr=\"9\"><StrukturPoint nr=\"9\" x=\"6\" y=\"0\"/></StrukturTabPoint>"
        "<StrukturTabPoint nr=\"21\"/></StrukturNodes></StrukturGraph>"
        "<StrukturGraph nr=\"5\"><StrukturConnections/></StrukturGraph>");
    QTest::newRow("tab graph of odd elements")
        << cutter.arg(1).arg(3)
            + layer.arg(QStringLiteral("A")).arg(2).arg(QStringLiteral("<CutGcode outside=\"1\">") + oddGraph
                                                        + basic.arg(5).arg(2).arg(1).arg(0) + QStringLiteral("</CutGcode>"));
    // The paths of a cut are made apart from each other: they stay in the file's order.
    QTest::newRow("several tab graphs in one cut")
        << cutter.arg(1).arg(3)
            + layer.arg(QStringLiteral("A")).arg(2).arg(QStringLiteral("<CutGcode outside=\"1\">") + oddGraph + tabGraph
                                                        + oddGraph + tabGraph + basic.arg(5).arg(2).arg(1).arg(0)
                                                        + QStringLiteral("</CutGcode>"));
    // The first polygon has its point between elements of other names that also carry coordinates,
    // the second has no points, and a second BasicPoly follows the first.
    QTest::newRow("points after other elements, no points")
        << cutter.arg(2).arg(3)
            + layer.arg(QStringLiteral("B")).arg(2).arg(QStringLiteral(
                "<EngraveGcode><BasicGcode nr=\"1\" layer_nr=\"2\" cutter_nr=\"2\" type=\"2\"><BasicPoly>"
                "<GcodePolygon><Start x=\"8\"/><Point x=\"1\" y=\"2\"/><Any x=\"3\" y=\"4\"/></GcodePolygon>"
                "<GcodePolygon clockwise=\"1\"/></BasicPoly><BasicPoly><GcodePolygon><Point x=\"5\" y=\"5\"/>"
                "</GcodePolygon></BasicPoly></BasicGcode></EngraveGcode>"));
}

// Reads the same text once through the DOM and once from the stream, then writes both containers
// with the same writer, so a difference in the output comes from the reading.
void TestCAMMode::streamReadAsDocument()
{
    QFETCH(QString, tiles);
    // The counters are lower than numbers used in the rows, such as operation 7 or layer 2, so
    // neither way may count on them being the highest.
    const QString text = QStringLiteral("<VantrellDrawFile><CAM max_gcode_nr=\"3\" max_layer_nr=\"1\" max_cutter_nr=\"1\">"
                                        "<Fraeser_Layer>%1</Fraeser_Layer></CAM></VantrellDrawFile>")
                             .arg(tiles);
    // The element as read each way, written out again on the project's stream.
    const auto readAndWritten = [&text](bool fromStream) {
        // Both runs must start from the same counters, those of the drawing graphs included;
        // numbers given out in the first run would otherwise shift those of the second.
        CamFixture::resetCounters();
        StrukturGraph::resetDrawingCountersForTest();
        CAMMode cam;
        if (fromStream) {
            const QByteArray bytes = text.toUtf8();
            XmlReader reader(bytes);
            // One step to the root and one to "CAM": readXml starts on the element itself, while
            // loadFromXML gets the root and looks for the element.
            reader.nextChild();
            reader.nextChild();
            cam.readXml(reader);
        } else {
            QDomDocument document;
            document.setContent(text);
            QDomElement root = document.documentElement();
            cam.loadFromXML(root);
        }
        // The braces matter: with round ones this line would declare a function instead of a
        // writer.
        XmlTextWriter writer{QByteArray()};
        cam.writeXml(writer);
        writer.endDocument();
        // The blocks are joined before decoding, since a block may end inside a character of
        // several bytes, such as the "ä" in a cutter's type.
        QByteArray written;
        for (const QByteArray& block : writer.takeBlocks())
            written += block;
        return QString::fromUtf8(written);
    };
    const QString fromDocument = readAndWritten(false);
    // Without this check two ways that both read nothing would compare equal and pass.
    QVERIFY(fromDocument.contains(QStringLiteral("<BasicGcode ")));
    QCOMPARE(readAndWritten(true), fromDocument);
}

void TestCAMMode::toolModeHints_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("hint");
    // Hints are compared character by character, spaces and markup included. A new cut mode starts
    // outside, so the key is offered for the inside.
    QTest::newRow("cut") << "cut" << "<p><strong>Ausschneiden:</strong> außen   &nbsp;   Taste Q:innen</p>";
    QTest::newRow("engrave") << "engrave" << "<p><strong>Gravieren</strong> </p>";
    QTest::newRow("pocket") << "pocket" << "<p><strong>Tasche</strong> </p>";
    QTest::newRow("tab") << "tab" << "<p><strong>Tab</strong></p>";
}

void TestCAMMode::toolModeHints()
{
    QFETCH(QString, mode);
    QFETCH(QString, hint);
    Program program;
    // The modes are built after the program because they enter its scene without a further call
    // here, and as later locals they are destroyed before it.
    CAMCutMode cut;
    CAMEngraveMode engrave;
    CAMPocketMode pocket;
    CAMTabMode tab;
    QCOMPARE(tab.getTabHeight(), 2.0);
    // Same order as the names in the list below. A new mode needs its place in both, as a name
    // missing there gives the index -1.
    CAMBasicMode* modes[] = {&cut, &engrave, &pocket, &tab};
    const int index = QStringList{"cut", "engrave", "pocket", "tab"}.indexOf(mode);
    CAMBasicMode* active = modes[index];
    QVERIFY(!active->visible);
    QCOMPARE(active->zLevel, 5);
    QVERIFY(program.scene()->contains(active));
    // Called by name through the meta-object, which reports false if the mode has no such
    // invokable method. In the same thread the call is direct, so the label is already set on the
    // next line.
    QVERIFY(QMetaObject::invokeMethod(active, "active"));
    QCOMPARE(infoLine(program), hint);
    QVERIFY(active->visible);
    QVERIFY(QMetaObject::invokeMethod(active, "deactivate"));
    // Leaving a mode must also empty the line, or its hint would stay under the next tool; an
    // empty text equals the null string here.
    QCOMPARE(infoLine(program), QString());
    QVERIFY(!active->visible);
}

void TestCAMMode::cutModeSwitchesSide()
{
    Program program;
    CAMCutMode cut;
    cut.active();
    // Switching while the mode is active must renew the hint at once: the two sides change places
    // in the text.
    cut.changeMode();
    QVERIFY(!cut.isOutside());
    QCOMPARE(infoLine(program), QStringLiteral("<p><strong>Ausschneiden:</strong> innen   &nbsp;   Taste Q:außen</p>"));
    cut.deactivate();
    // The side stays for the next activation.
    cut.active();
    QCOMPARE(infoLine(program), QStringLiteral("<p><strong>Ausschneiden:</strong> innen   &nbsp;   Taste Q:außen</p>"));
    // A second switch leads back to the outside, so there are just the two sides.
    cut.changeMode();
    QVERIFY(cut.isOutside());
}


TEST_MAIN(TestCAMMode)
#include "tst_CAMMode.moc"
