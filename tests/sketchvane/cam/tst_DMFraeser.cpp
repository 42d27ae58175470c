// The cutter record: its "Fraeser" element, reading damaged and foreign elements, the type names
// and the project numbering.
#include "tests/sketchvane/cam/CamFixture.h"

#include <QDomDocument>
#include <QTest>
#include "tests/support/TestMain.h"

using CamFixture::describe;
using CamFixture::parse;
using CamFixture::written;

// Checks how a cutter record is built, written to XML, read back and numbered. Most tests turn the
// whole record into one line of text with describe, so a wrong value in any printed field shows
// up, not just in the field a test is about. Elements come either from written, which stores a
// record, or from parse, which takes literal XML to imitate files that are incomplete or damaged.
// The numbering rests on a static counter shared by all records.
class TestDMFraeser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The counter would otherwise carry over between tests: the round trip expects it at 0, and
    // numbering expects the first number to be 0.
    void init() { CamFixture::resetCounters(); }
    void newRecords();
    void roundTripTakesTheCutterOutOfTheLibrary();
    void writtenAttributes();
    void typeNames_data();
    void typeNames();
    void typeRead_data();
    void typeRead();
    void missingAttributes_data();
    void missingAttributes();
    void otherElementsAreNotRead();
    void numbering();
};

void TestDMFraeser::newRecords()
{
    // A fresh record has -1 for both id and nr, since 0 is already a valid project number.
    QCOMPARE(describe(DMFraeser()), QStringLiteral("id=-1 nr=-1 tool_nr=0 diameter=0 angle=0 depth=0 feedrate=0 speed=0 "
                                                   "cut_width=0 type=0 material="));
    // The library's order: id, type, angle, diameter, cut width, speed, feed, depth, material,
    // tool number.
    QCOMPARE(describe(DMFraeser(12, DMFraeser::VBit, 30, 3.175, 40, 18000, 800, 0.5, QStringLiteral("Alu"), 4)),
             QStringLiteral("id=12 nr=-1 tool_nr=4 diameter=3.175 angle=30 depth=0.5 feedrate=800 speed=18000 "
                            "cut_width=40 type=1 material=Alu"));
}

void TestDMFraeser::roundTripTakesTheCutterOutOfTheLibrary()
{
    // One third needs 16 digits to survive as text, so writing fewer would fail here. The comma
    // and space in the material and the negative depth must come through unchanged too.
    DMFraeser saved(7, DMFraeser::Drill, 118, 1.0 / 3.0, 12.5, 24000, 333.3, -0.25, QStringLiteral("Hartholz, Eiche"), 3);
    saved.nr = 11;
    QDomDocument document;
    written(saved, document);
    QDomDocument reparsed;
    // Going through text rather than reusing the element in memory tests what a saved file would
    // hold.
    QVERIFY(reparsed.setContent(document.toString()));
    QDomElement element = reparsed.documentElement().firstChildElement();
    DMFraeser read;
    QVERIFY(read.loadFromXML(element));
    // The id 7 is dropped and reads as -1, while the project number 11 is kept.
    QCOMPARE(describe(read), QStringLiteral("id=-1 nr=11 tool_nr=3 diameter=0.3333333333333333 angle=118 depth=-0.25 "
                                            "feedrate=333.3 speed=24000 cut_width=12.5 type=2 material=Hartholz, Eiche"));
    // Reading leaves the counter alone.
    QCOMPARE(DMFraeser::getMaxCutterNr(), 0);
}

void TestDMFraeser::writtenAttributes()
{
    DMFraeser cutter(7, DMFraeser::EndMill, 0, 6, 40, 18000.5, 1200, 1.5, QStringLiteral("Alu"), 2);
    cutter.nr = 4;
    QDomDocument document;
    const QDomElement element = written(cutter, document);
    QCOMPARE(element.tagName(), QStringLiteral("Fraeser"));
    // Two stored names differ from the field names: the cut width is "schnittbreite" and the tool
    // number is "tool_nr_" with a trailing underscore. Existing files depend on these spellings.
    // As the full list is compared, an extra attribute fails as well as a missing one.
    const QStringList expected{"angle=0", "depth=1.5", "diameter=6", "feedrate=1200", "id=7",
                               "material=Alu", "nr=4", "schnittbreite=40", "speed=18000.5",
                               "tool_nr_=2", QStringLiteral("type=Fräser")};
    QStringList attributes;
    for (int i = 0; i < element.attributes().count(); ++i)
        attributes << element.attributes().item(i).nodeName() + QLatin1Char('=') + element.attributes().item(i).nodeValue();
    // The attribute map promises no order, so the list is sorted to match the alphabetical one
    // above.
    attributes.sort();
    QCOMPARE(attributes, expected);
}

void TestDMFraeser::typeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("end mill") << 0 << QStringLiteral("Fräser");
    QTest::newRow("V-bit") << 1 << "Gravierstichel";
    QTest::newRow("drill") << 2 << "Bohrer";
    QTest::newRow("other") << 3 << "Sonstiges";
    QTest::newRow("7") << 7 << "";
    QTest::newRow("-1") << -1 << "";
}

void TestDMFraeser::typeNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(DMFraeser::typeName(type), name);
    // The element stores the name; an unknown code as an empty text.
    DMFraeser cutter;
    cutter.type = type;
    QDomDocument document;
    // The fallback "missing" separates an absent attribute from an empty one: type 7 must give an
    // empty text, not "missing".
    QCOMPARE(written(cutter, document).attribute(QStringLiteral("type"), QStringLiteral("missing")), name);
}

void TestDMFraeser::typeRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("type");
    // Where a name is recognised, the type before differs from the expected one, so a read that
    // changed nothing would fail.
    QTest::newRow("end mill") << QStringLiteral("Fräser") << 3 << 0;
    QTest::newRow("V-bit") << "Gravierstichel" << 0 << 1;
    QTest::newRow("drill") << "Bohrer" << 0 << 2;
    QTest::newRow("other") << "Sonstiges" << 0 << 3;
    QTest::newRow("end mill named first") << QStringLiteral("Fräser Bohrer") << 3 << 0;
    // Names are looked for anywhere in the text, so their order of precedence matters: with both
    // present, the drill wins over the V-bit and gives 2, just as the end mill wins over the drill
    // in the row above.
    QTest::newRow("drill before V-bit") << "Gravierstichel Bohrer" << 0 << 2;
    QTest::newRow("contained") << "Langer Bohrer 5" << 0 << 2;
    QTest::newRow("case counts") << "bohrer" << 1 << 1;
    // A type naming no kind keeps the record's type: a fresh record stays an end mill.
    QTest::newRow("unknown keeps V-bit") << "V_Bit" << 1 << 1;
    // Spelled with "ae" this is not the stored name "Fräser", so the drill's 2 stays.
    QTest::newRow("unknown keeps drill") << "Fraeser" << 2 << 2;
    QTest::newRow("empty keeps fresh") << "" << 0 << 0;
}

void TestDMFraeser::typeRead()
{
    QFETCH(QString, text);
    QFETCH(int, before);
    QFETCH(int, type);
    QDomDocument document;
    QDomElement element = parse(document, QStringLiteral("<Fraeser/>"));
    element.setAttribute(QStringLiteral("type"), text);
    DMFraeser cutter;
    cutter.type = before;
    QVERIFY(cutter.loadFromXML(element));
    QCOMPARE(cutter.type, type);
}

void TestDMFraeser::missingAttributes_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("read");
    // Missing attributes read as "0", numbers that are none as 0; "0" names no kind.
    QTest::newRow("missing or no number")
        << R"(<Fraeser id="3" diameter="zwei" tool_nr_="1.5"/>)"
        << "id=-1 nr=0 tool_nr=0 diameter=0 angle=0 depth=0 feedrate=0 speed=0 cut_width=0 type=3 material=0";
    // They would reach the tool change and the operations' G-code as "nan" or "inf".
    QTest::newRow("not finite")
        << R"(<Fraeser nr="2" diameter="nan" angle="inf" depth="-inf" feedrate="NaN" speed="1e999" schnittbreite="+Inf"/>)"
        << "id=-1 nr=2 tool_nr=0 diameter=0 angle=0 depth=0 feedrate=0 speed=0 cut_width=0 type=3 material=0";
}

void TestDMFraeser::missingAttributes()
{
    QFETCH(QString, xml);
    QFETCH(QString, read);
    QDomDocument document;
    QDomElement element = parse(document, xml);
    // No field starts at the value expected for a missing attribute, except the type, so any field
    // the reader skipped would stand out. The type stays at 3 because nothing in the element names
    // a kind, and id="3" in the first row still ends as -1.
    DMFraeser cutter(5, DMFraeser::Other, 1, 2, 3, 4, 5, 6, QStringLiteral("Holz"), 7);
    cutter.nr = 8;
    QVERIFY(cutter.loadFromXML(element));
    QCOMPARE(describe(cutter), read);
}

void TestDMFraeser::otherElementsAreNotRead()
{
    QDomDocument document;
    // The element carries nr and diameter, which a cutter also has, so it is the tag name that
    // must make the read refuse it. A refused read returns false and leaves every described field
    // as it was.
    QDomElement layer = parse(document, QStringLiteral(R"(<DMLayerasButton nr="4" diameter="3"/>)"));
    DMFraeser cutter(5, DMFraeser::VBit, 1, 2, 3, 4, 5, 6, QStringLiteral("Holz"), 7);
    const QString before = describe(cutter);
    QVERIFY(!cutter.loadFromXML(layer));
    QDomElement null;
    QVERIFY(!cutter.loadFromXML(null));
    QCOMPARE(describe(cutter), before);
}

void TestDMFraeser::numbering()
{
    DMFraeser first;
    // The counter holds the next free number: the record takes 0 and the counter moves on to 1.
    first.assignNr();
    QCOMPARE(first.nr, 0);
    QCOMPARE(DMFraeser::getMaxCutterNr(), 1);
    // A numbered cutter keeps its number and leaves the counter.
    DMFraeser numbered;
    numbered.nr = 3;
    numbered.assignNr();
    QCOMPARE(numbered.nr, 3);
    QCOMPARE(DMFraeser::getMaxCutterNr(), 1);
    // Calling it again changes nothing, as 0 counts as a number already given.
    first.assignNr();
    QCOMPARE(first.nr, 0);
    // As after loading a project whose CAM element says "max_cutter_nr" 5.
    DMFraeser::setMaxCutterNr(5);
    // The stored maximum is itself the next number to hand out, not the last one used: this cutter
    // gets 5 and the counter becomes 6.
    DMFraeser next;
    next.assignNr();
    QCOMPARE(next.nr, 5);
    QCOMPARE(DMFraeser::getMaxCutterNr(), 6);
}

TEST_GUILESS_MAIN(TestDMFraeser)
#include "tst_DMFraeser.moc"
