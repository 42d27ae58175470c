// The PCB settings page on a real SQLite database seeded by the shell: the values of a first
// start, every keystroke written to the row "current", the signals each edit raises, the cut
// width of the engraving bit and the four layer records built from what the edits show.
#include "PcbFixture.h"
#include "vantrell/Messages/Server.pb.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/workflows/Pcb_Settings.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTest>
#include "tests/support/TestMain.h"
#include <Qt3DCore/QEntity>
#include <Qt3DCore/QTransform>

#include <cmath>

using namespace PcbFixture;

namespace {

// Looks the edit up by its object name anywhere below the page. A missing name ends the whole test
// program through qFatal, so callers use the result without a null check and a renamed edit can't
// pass unnoticed.
QLineEdit* edit(Pcb_Settings& page, const QString& name)
{
    auto* found = page.findChild<QLineEdit*>(name);
    if (!found)
        qFatal("no edit %s", qPrintable(name));
    return found;
}

// Replaces the edit's text by typing, one keystroke at a time, as the user does.
void retype(QLineEdit* field, const QString& text)
{
    // With all text selected, the first key replaces the old value in one change. Typing "250"
    // then takes the page through "2", "25" and "250", and it reacts to each of them.
    field->selectAll();
    // keyClicks with an empty string sends no key at all and would leave the old text in place, so
    // clearing needs a real Delete on the selection.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

// The page's three signals in the order they came, each as "name(x, y, z)".
class SignalLog : public QObject
{
public:
    // Connects to a finished page, so what the page emits while it is being built is not in the
    // log. In the tests the log is declared after the page and therefore destroyed before it.
    explicit SignalLog(Pcb_Settings& page)
    {
        connect(&page, &Pcb_Settings::pcbSizeChanged, this, [this](float x, float y, float z) { add("size", x, y, z); });
        connect(&page, &Pcb_Settings::pcbPositionChanged, this,
                [this](float x, float y, float z) { add("position", x, y, z); });
        connect(&page, &Pcb_Settings::pcbProbePositionChanged, this,
                [this](float x, float y, float z) { add("probe", x, y, z); });
    }
    // Tests compare the whole list, so a missing, additional or reordered signal fails them just
    // as a wrong value does.
    QStringList entries;

private:
    void add(const char* name, float x, float y, float z)
    {
        // The default number format keeps six significant digits, so the float 1.6f appears as
        // "1.6" and not with its binary rounding error.
        entries << QStringLiteral("%1(%2, %3, %4)").arg(QLatin1String(name)).arg(x).arg(y).arg(z);
    }
};

// The transform of a part of the 3D view's table scene.
Qt3DCore::QTransform* partTransform(GcodeRender& render, const char* name)
{
    auto* part = render.getRootEntity()->findChild<Qt3DCore::QEntity*>(QLatin1String(name));
    // An entity without a transform is as fatal as a missing entity, because first() must not be
    // called on an empty list.
    if (!part || part->componentsOfType<Qt3DCore::QTransform>().isEmpty())
        qFatal("no part %s", name);
    return part->componentsOfType<Qt3DCore::QTransform>().first();
}

} // namespace

// Qt Test runs init() before every test and before every row of a data-driven test, so an edit
// written by one row can't reach the next. The tests may therefore type anything without restoring
// it.
class TestPcbSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanupTestCase();

    void showsFirstStartValues_data();
    void showsFirstStartValues();
    void recordsFromFirstStartValues();
    void constructionPlacesBlankAndProbe();
    void cutWidth_data();
    void cutWidth();
    void typingWritesEveryKeystroke();
    void storedValues_data();
    void storedValues();
    void signalsOfEachEdit_data();
    void signalsOfEachEdit();
    void columnOnlyFromOwnEdits();
    void negativeDepthAndFractions();
    void emptyEditsGiveDefaultsOnly();
    void withoutDatabaseEverythingIsZero();
    void newPageShowsWhatTheLastWrote();
};

// If this check fails, Qt Test doesn't run the test function that follows. It also gives a working
// database again to whatever runs after the test that closes it.
void TestPcbSettings::init()
{
    QVERIFY(freshDatabase());
}

// Runs once after the last test, not after each, so Maschine stays up from one test to the next
// while only the database is renewed.
void TestPcbSettings::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestPcbSettings::showsFirstStartValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // Seventeen of these values come from the database row. The cut width alone is calculated,
    // from tip 0.1, angle 30 and depth 0.1.
    const QList<QPair<const char*, const char*>> rows = {
        {"pcb_size_x", "150"},
        {"pcb_size_y", "100"},
        {"pcb_size_z", "1.6"},
        {"pcb_position_x", "0"},
        {"pcb_position_y", "0"},
        {"probe_position_x", "0"},
        {"probe_position_y", "0"},
        {"bridges", "3"},
        {"passes", "1"},
        {"engraving_bit_tip_dia", "0.1"},
        {"engraving_bit_angle", "30"},
        {"engraving_bit_feedrate", "300"},
        {"engraving_bit_mill_depth", "0.1"},
        {"engraving_bit_cut_width", "0.154"},
        {"outline_bit_diameter", "2"},
        {"outline_bit_mill_depth", "0.5"},
        {"outline_bit_feedrate", "300"},
        {"drill_bit_feedrate", "300"},
    };
    // The edit's name doubles as the row name, so a failure names the edit concerned.
    for (const auto& row : rows)
        QTest::newRow(row.first) << QString::fromLatin1(row.first) << QString::fromLatin1(row.second);
}

void TestPcbSettings::showsFirstStartValues()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    Pcb_Settings page;
    QCOMPARE(edit(page, name)->text(), shown);
    // Ties the page to the table above: an edit added to the page fails here until the table and
    // this count are extended.
    QCOMPARE(page.findChildren<QLineEdit*>().size(), 18);
    QVERIFY(!edit(page, QStringLiteral("engraving_bit_cut_width"))->isEnabled());
}

void TestPcbSettings::recordsFromFirstStartValues()
{
    Pcb_Settings page;
    // The list has one element, so the loop merely gives "top" a scope of its own; the name is
    // declared again below. Binding by reference is required because a unique_ptr can't be copied
    // out of an initializer list.
    for (const std::unique_ptr<PCB_Top_File>& top : {page.getPcbTopFile()}) {
        QCOMPARE(top->compressed(), QTZLIB);
        QCOMPARE(top->z_safe(), 5.0f);
        // The record takes the width as rounded for display. The unrounded 0.15359 would fail this
        // comparison.
        QCOMPARE(top->cutter().diameter(), 0.154f);
        QCOMPARE(top->cutter().feedrate(), 300.0f);
        QCOMPARE(top->cutter().spindel_speed(), 12000.0f);
        QCOMPARE(top->cutter().schrupp_heigth(), 0.1f);
        QCOMPARE(top->cutter().schlicht_height(), 0.1f);
        QCOMPARE(top->isolate_passes(), 1);
        // The depth is entered as a positive 0.1 but becomes a height below zero here, while both
        // cutter heights keep the positive value.
        QCOMPARE(top->engrave_heigth(), -0.1f);
        QVERIFY(top->data().empty());
        QCOMPARE(top->message_id(), 0);
    }
    // The second side's record holds the same values.
    const std::unique_ptr<PCB_Bot_File> bot = page.getPcbBotFile();
    const std::unique_ptr<PCB_Top_File> top = page.getPcbTopFile();
    // Comparing the serialized bytes covers every field that is set, without listing them again.
    // It relies on both message types using the same field numbers.
    QCOMPARE(QByteArray::fromStdString(bot->SerializeAsString()), QByteArray::fromStdString(top->SerializeAsString()));

    const std::unique_ptr<PCB_Drill_File> drill = page.getPcbDrillFile();
    QCOMPARE(drill->compressed(), QTZLIB);
    QCOMPARE(drill->z_safe(), 5.0f);
    // The board thickness plus 0.5: 1.6 + 0.5 = 2.1.
    QCOMPARE(drill->drill_heigth(), 2.1f);
    QCOMPARE(drill->feed(), 300.0f);
    QCOMPARE(drill->spindle_speed(), 12000.0f);
    QCOMPARE(drill->max_drillbit_diameter(), 0.0f);

    const std::unique_ptr<PCB_Outline_File> outline = page.getPcbOutlineFile();
    QCOMPARE(outline->compressed(), QTZLIB);
    QCOMPARE(outline->z_safe(), 5.0f);
    QCOMPARE(outline->bridges_num(), 3);
    // The cut height is the full board thickness, 1.6. The outline bit's mill depth of 0.5 goes
    // into the two cutter heights instead.
    QCOMPARE(outline->cut_heigth(), 1.6f);
    QCOMPARE(outline->cutter().diameter(), 2.0f);
    QCOMPARE(outline->cutter().feedrate(), 300.0f);
    QCOMPARE(outline->cutter().spindel_speed(), 12000.0f);
    QCOMPARE(outline->cutter().schrupp_heigth(), 0.5f);
    QCOMPARE(outline->cutter().schlicht_height(), 0.5f);

    QCOMPARE(page.getDrillBitFeedrate(), 300.0f);
    QCOMPARE(page.getOutlineBitMillDepth(), 0.5f);
    QCOMPARE(page.getOutlineBitDiameter(), 2.0f);
    QCOMPARE(page.getOutlineBitFeedrate(), 300.0f);
    QCOMPARE(page.getPcbSizeZ(), 1.6f);
    QCOMPARE(page.getProbePosition(), QVector3D(0, 0, 0));
}

void TestPcbSettings::constructionPlacesBlankAndProbe()
{
    // The page tells the 3D view (150, 100, 1.6), (0, 0, 0) and (0, 0, 1.6) while it is built:
    // the hub has wired it to the table before it loads.
    GcodeRender render;
    Pcb_Settings page;
    Qt3DCore::QTransform* blank = partTransform(render, "workpiece");
    // The scene's vertical axis is y, so the page's (x, y, thickness) arrives as (x, thickness,
    // y).
    QCOMPARE(blank->scale3D(), QVector3D(150, 1.6f, 100));
    // Half the size on each axis puts a corner of the blank at the origin. The page's y runs along
    // the scene's negative z, hence -50.
    QCOMPARE(blank->translation(), QVector3D(75, 0.8f, -50));
    Qt3DCore::QTransform* probe = partTransform(render, "probe");
    // The height is the board thickness plus 2, here 1.6 + 2 = 3.6, and the translation of 1.8 is
    // half of that. With a thickness of 2 it becomes 4.
    QCOMPARE(probe->scale3D(), QVector3D(3, 3.6f, 3));
    QCOMPARE(probe->translation(), QVector3D(0, 1.8f, 0));

    // A keystroke moves them again.
    QLineEdit* thickness = edit(page, QStringLiteral("pcb_size_z"));
    thickness->selectAll();
    QTest::keyClicks(thickness, QStringLiteral("2"));
    // The pointer fetched before the keystroke is read again, so the page has to update the
    // existing transform and not put a new one in its place.
    QCOMPARE(blank->scale3D(), QVector3D(150, 2, 100));
    QCOMPARE(blank->translation(), QVector3D(75, 1, -50));
    QCOMPARE(probe->scale3D(), QVector3D(3, 4, 3));
}

// The expected width is tip + 2 * depth * tan(angle / 2), shown with three significant digits. For
// 60 degrees: 0.2 + 2 * 0.1 * 0.57735 = 0.31547, shown as 0.315.
void TestPcbSettings::cutWidth_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("angle");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<float>("diameter"); // of the engraving records
    QTest::newRow("30 degrees") << "0.1" << "30" << "0.1" << "0.154" << 0.154f;
    QTest::newRow("60 degrees") << "0.2" << "60" << "0.1" << "0.315" << 0.315f;
    QTest::newRow("90 degrees") << "0.1" << "90" << "0.2" << "0.5" << 0.5f;
    QTest::newRow("flat tip, no depth") << "0.3" << "30" << "0" << "0.3" << 0.3f;
    // Half of 180 degrees is where the tangent has its pole. Rounding of the angle leaves a huge
    // finite number, which the page shows and passes on as it is.
    QTest::newRow("180 degrees: no range check") << "0.1" << "180" << "1" << "2.23e+09" << 2.23e9f;
    // "1,5" reads as 0, so only the part from depth and angle remains: 2 * 0.1 * 0.26795 = 0.0536.
    QTest::newRow("comma is no number") << "1,5" << "30" << "0.1" << "0.0536" << 0.0536f;
}

void TestPcbSettings::cutWidth()
{
    QFETCH(QString, tip);
    QFETCH(QString, angle);
    QFETCH(QString, depth);
    QFETCH(QString, shown);
    QFETCH(float, diameter);
    Pcb_Settings page;
    retype(edit(page, QStringLiteral("engraving_bit_tip_dia")), tip);
    retype(edit(page, QStringLiteral("engraving_bit_angle")), angle);
    retype(edit(page, QStringLiteral("engraving_bit_mill_depth")), depth);
    QCOMPARE(edit(page, QStringLiteral("engraving_bit_cut_width"))->text(), shown);
    // Both records must carry the rounded number from the edit: 0.315 in the 60-degree row, not
    // 0.31547.
    QCOMPARE(page.getPcbTopFile()->cutter().diameter(), diameter);
    QCOMPARE(page.getPcbBotFile()->cutter().diameter(), diameter);
    // The width is shown, never stored.
    QCOMPARE(storedValue(QStringLiteral("engraving_bit_tip_dia")).toDouble(), tip.toDouble());
}

void TestPcbSettings::typingWritesEveryKeystroke()
{
    Pcb_Settings page;
    SignalLog log(page);
    QLineEdit* field = edit(page, QStringLiteral("pcb_size_x"));
    field->selectAll();
    QTest::keyClick(field, Qt::Key_1);
    // Checked between two keys, with the edit still in focus: the value is written on the text
    // change, not on Return or on leaving the edit.
    QCOMPARE(storedValue(QStringLiteral("pcb_size_x")).toDouble(), 1.0);
    QTest::keyClick(field, Qt::Key_2);
    QCOMPARE(storedValue(QStringLiteral("pcb_size_x")).toDouble(), 12.0);
    // One keystroke raises size first and then position, although the position itself has not
    // changed.
    QCOMPARE(log.entries, QStringList({"size(1, 100, 1.6)", "position(0, 0, 0)", "size(12, 100, 1.6)",
                                       "position(0, 0, 0)"}));
    // The other machine rows are not touched.
    QSqlQuery other;
    QVERIFY(other.exec(QStringLiteral("SELECT pcb_size_x FROM maschine_settings WHERE machine_name = 'vantrell'")));
    QVERIFY(other.next());
    QCOMPARE(other.value(0).toDouble(), 150.0);
}

void TestPcbSettings::storedValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::newRow("comma as separator") << "pcb_size_y" << "1,5" << 0.0;
    QTest::newRow("cleared") << "pcb_size_y" << "" << 0.0;
    // Six digits are kept on the way into the database, so 1.23456789 is stored as 1.23457.
    QTest::newRow("six significant digits") << "pcb_position_x" << "1.23456789" << 1.23457;
    QTest::newRow("blanks around") << "probe_position_y" << " 2.5 " << 2.5;
    QTest::newRow("no number") << "outline_bit_feedrate" << "fast" << 0.0;
    QTest::newRow("not finite") << "outline_bit_feedrate" << "inf" << 0.0;
    // An integer column in SQLite keeps a number that can't be converted without loss, so 1.5 is
    // not cut to 1.
    QTest::newRow("fraction in an integer column") << "passes" << "1.5" << 1.5;
    QTest::newRow("negative") << "engraving_bit_mill_depth" << "-0.2" << -0.2;
}

void TestPcbSettings::storedValues()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    Pcb_Settings page;
    retype(edit(page, name), typed);
    QCOMPARE(storedValue(name).toDouble(), stored);
    // The edit keeps what was typed until the next page loads.
    QCOMPARE(edit(page, name)->text(), typed);
    Pcb_Settings next;
    // A new page shows the stored number, not the typed text: a cleared edit comes back as "0",
    // and "1.23456789" as "1.23457".
    QCOMPARE(edit(next, name)->text(), QString::number(stored, 'g', 6));
}

void TestPcbSettings::signalsOfEachEdit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("position x") << "pcb_position_x" << QStringList{"position(7, 0, 0)"};
    QTest::newRow("position y") << "pcb_position_y" << QStringList{"position(0, 7, 0)"};
    QTest::newRow("size x") << "pcb_size_x" << QStringList{"size(7, 100, 1.6)", "position(0, 0, 0)"};
    QTest::newRow("size y") << "pcb_size_y" << QStringList{"size(150, 7, 1.6)", "position(0, 0, 0)"};
    // The thickness is also the z of the probe position, so this edit raises all three signals.
    QTest::newRow("thickness") << "pcb_size_z"
                               << QStringList{"size(150, 100, 7)", "position(0, 0, 0)", "probe(0, 0, 7)"};
    QTest::newRow("probe x") << "probe_position_x" << QStringList{"probe(7, 0, 1.6)"};
    QTest::newRow("probe y") << "probe_position_y" << QStringList{"probe(0, 7, 1.6)"};
    for (const char* quiet : {"bridges", "passes", "engraving_bit_tip_dia", "engraving_bit_angle",
                              "engraving_bit_feedrate", "engraving_bit_mill_depth", "outline_bit_diameter",
                              "outline_bit_mill_depth", "outline_bit_feedrate", "drill_bit_feedrate"})
        QTest::newRow(quiet) << QString::fromLatin1(quiet) << QStringList();
}

void TestPcbSettings::signalsOfEachEdit()
{
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    Pcb_Settings page;
    SignalLog log(page);
    // A single character makes exactly one text change. A longer value would log a set of signals
    // for each key.
    retype(edit(page, name), QStringLiteral("7"));
    QCOMPARE(log.entries, expected);
    QCOMPARE(storedValue(name).toDouble(), 7.0);
}

void TestPcbSettings::columnOnlyFromOwnEdits()
{
    // An edit whose name is no column of the page writes nothing, whatever its name says.
    Pcb_Settings page;
    QLineEdit* field = edit(page, QStringLiteral("engraving_bit_feedrate"));
    // The name has the form of two SQL assignments. Were it pasted into an UPDATE, the drill
    // feedrate would become 999 and the width 5, which is why both columns are compared below. The
    // pointer was fetched earlier, since the edit can no longer be found by its former name.
    field->setObjectName(QStringLiteral("drill_bit_feedrate = 999, pcb_size_x"));
    retype(field, QStringLiteral("5"));
    QCOMPARE(storedValue(QStringLiteral("drill_bit_feedrate")).toDouble(), 300.0);
    QCOMPARE(storedValue(QStringLiteral("pcb_size_x")).toDouble(), 150.0);
    // The edit's former column stays at 300 too, so the column is chosen by the name the edit has
    // at the time of typing.
    QCOMPARE(storedValue(QStringLiteral("engraving_bit_feedrate")).toDouble(), 300.0);
    // The disabled cut-width edit has no column either.
    QVERIFY(!storedValue(QStringLiteral("engraving_bit_cut_width")).isValid());
}

void TestPcbSettings::negativeDepthAndFractions()
{
    Pcb_Settings page;
    retype(edit(page, QStringLiteral("engraving_bit_mill_depth")), QStringLiteral("-0.2"));
    retype(edit(page, QStringLiteral("passes")), QStringLiteral("1.5"));
    retype(edit(page, QStringLiteral("bridges")), QStringLiteral("2.5"));
    const std::unique_ptr<PCB_Top_File> top = page.getPcbTopFile();
    // A depth entered as negative is not turned positive: -0.2 stays -0.2, while 0.1 gives -0.1.
    QCOMPARE(top->engrave_heigth(), -0.2f);
    QCOMPARE(top->cutter().schrupp_heigth(), -0.2f);
    QCOMPARE(top->cutter().schlicht_height(), -0.2f);
    // The text must be a whole number for the record. "1.5" gives 0 and is neither cut to 1 nor
    // rounded to 2, although the database accepts the fraction.
    QCOMPARE(top->isolate_passes(), 0);
    QCOMPARE(page.getPcbOutlineFile()->bridges_num(), 0);
}

// In the expected bytes each field starts with a tag, field number * 8 + wire type: 18 is field 3
// as a varint, while 2d, 35 and 45 are fields 5, 6 and 8 as four-byte floats. The drill height is
// 0 + 0.5, or 3f000000, written as 0000003f. The feed is 0, its default, and so takes no bytes.
void TestPcbSettings::emptyEditsGiveDefaultsOnly()
{
    Pcb_Settings page;
    for (QLineEdit* field : page.findChildren<QLineEdit*>())
        field->clear();
    // Only the fields that differ from their defaults are written: compressed 1, drill_heigth 0.5,
    // z_safe 5 and spindle_speed 12000, the floats little-endian.
    QCOMPARE(QByteArray::fromStdString(page.getPcbDrillFile()->SerializeAsString()).toHex(),
             QByteArray("1801" "2d0000003f" "350000a040" "4500803b46"));
}

void TestPcbSettings::withoutDatabaseEverythingIsZero()
{
    // Closed before the page is built, so its loading already finds no database.
    closeDatabase();
    Pcb_Settings page;
    for (QLineEdit* field : page.findChildren<QLineEdit*>()) {
        // The cut width is calculated and not loaded, so it shows "0" from empty inputs where the
        // other edits stay empty.
        if (field->objectName() != QLatin1String("engraving_bit_cut_width"))
            QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
    }
    QCOMPARE(edit(page, QStringLiteral("engraving_bit_cut_width"))->text(), QStringLiteral("0"));
    QCOMPARE(page.getPcbSizeZ(), 0.0f);
    // Typing still works on the page; nothing can be written.
    retype(edit(page, QStringLiteral("pcb_size_z")), QStringLiteral("2"));
    // The getter answers from the edit, not from the database, so the page's records remain usable
    // without one: the drill height follows as 2 + 0.5.
    QCOMPARE(page.getPcbSizeZ(), 2.0f);
    QCOMPARE(page.getPcbDrillFile()->drill_heigth(), 2.5f);
}

void TestPcbSettings::newPageShowsWhatTheLastWrote()
{
    // This page is still alive when the second is built, so the value must have reached the
    // database while typing and not when the page is destroyed.
    Pcb_Settings first;
    retype(edit(first, QStringLiteral("drill_bit_feedrate")), QStringLiteral("250"));
    Pcb_Settings second;
    QCOMPARE(edit(second, QStringLiteral("drill_bit_feedrate"))->text(), QStringLiteral("250"));
    QCOMPARE(second.getDrillBitFeedrate(), 250.0f);
}

// The test class is declared in a .cpp file, so its generated moc code has to be included here,
// after the class.
TEST_MAIN(TestPcbSettings)
#include "tst_PcbSettings.moc"
