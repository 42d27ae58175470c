// The new-cutter dialog as a real window, typed into with keys and closed with its buttons: which
// entries become a cutter tile for each type, what the fields make of what is typed, and the
// entries kept from one showing to the next.
#include "sketchvane/cam/DMFraeserAsButton.h"
#include "sketchvane/cam/DialogDMNewCutter.h"
#include "tests/sketchvane/cam/CamFixture.h"
#include "tests/sketchvane/cam/TileFixture.h"
#include "tests/support/WindowTestMain.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// The form's line edits by the short names the scripts use.
QLineEdit* field(DialogDMNewCutter& dialog, const QString& name)
{
    // Maps script names to object names in the form; the tool number's edit is plainly called
    // "lineEdit". A script may use only names listed here, since value() returns a null string for
    // others.
    static const QHash<QString, QString> edits = {
        {QStringLiteral("diameter"), QStringLiteral("lineEdit_diameter")},
        {QStringLiteral("cut"), QStringLiteral("lineEdit_cut_width")},
        {QStringLiteral("angle"), QStringLiteral("lineEdit_angle")},
        {QStringLiteral("feed"), QStringLiteral("lineEdit_feed")},
        {QStringLiteral("depth"), QStringLiteral("lineEdit_depth")},
        {QStringLiteral("speed"), QStringLiteral("lineEdit_s_speed")},
        {QStringLiteral("material"), QStringLiteral("lineEdit_material")},
        {QStringLiteral("tool"), QStringLiteral("lineEdit")},
    };
    return dialog.findChild<QLineEdit*>(edits.value(name));
}

// The dialog as the layer-and-cutter dialog holds it: shown, its tiles taken over.
class NewCutterWindow
{
public:
    NewCutterWindow()
    {
        // The dialog hands over each tile without a parent, and the unique_ptr becomes its only
        // owner. Connecting a second receiver that also takes ownership would delete the tile
        // twice.
        QObject::connect(&dialog, &DialogDMNewCutter::newCutter,
                         [this](DMFraeserAsButton* tile) { tiles.emplace_back(tile); });
    }

    bool show()
    {
        dialog.show();
        return QTest::qWaitForWindowExposed(&dialog);
    }

    // Picks the type's item with the keyboard: first item, then down.
    void chooseType(int index)
    {
        // Home first makes the result independent of the current item: index 2 is Home to item 0,
        // then Down twice. Home on item 0 changes nothing.
        auto* box = dialog.findChild<QComboBox*>(QStringLiteral("comboBox"));
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    }

    // Replaces the field's text by typing: everything selected, then the keys (or Backspace).
    void type(const QString& name, const QString& text)
    {
        QLineEdit* edit = field(dialog, name);
        // On failure QVERIFY2 records the error and returns from type() only, so the calling
        // script goes on with its next step.
        QVERIFY2(edit, qPrintable(name));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // Backspace is pressed only when the field is to end up empty. Clearing it before typing
        // as well would turn the tool number into "0", and the new digits would be added to that.
        // Typing over the selection replaces the old text in a single change, after which the
        // dialog sees each further key separately: "75" arrives as "7", then "75".
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }

    // Runs "type:<index>" and "<field>=<text>" steps in order.
    void run(const QStringList& script)
    {
        for (const QString& step : script) {
            // Everything after the first "=" is the text, untrimmed: "material= " types one blank,
            // and "material=" gives an empty text, which type() turns into Backspace.
            if (step.startsWith(QLatin1String("type:")))
                chooseType(step.mid(5).toInt());
            else
                type(step.section(QLatin1Char('='), 0, 0), step.section(QLatin1Char('='), 1));
        }
    }

    void click(QDialogButtonBox::StandardButton which)
    {
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which),
                          Qt::LeftButton);
    }

    // Members are destroyed in reverse order, so the collected tiles go before the dialog.
    DialogDMNewCutter dialog;
    std::vector<std::unique_ptr<DMFraeserAsButton>> tiles;
};

// A complete end mill: diameter, cut width, feed, depth, speed and material.
const QStringList EndMill = {"diameter=3", "cut=40", "feed=800", "depth=1.5", "speed=18000", "material=Holz"};

// Takes the script by value, so the shared constant stays unchanged. Steps run in order, so an
// added step for a field already filled types over the earlier entry: EndMill with "diameter=2,5"
// types 3 first, then 2,5.
QStringList with(QStringList script, const QStringList& more)
{
    return script << more;
}

} // namespace

class TestDialogDMNewCutter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void form();
    void typedEntryGivesTileOrNone_data();
    void typedEntryGivesTileOrNone();
    void fieldRewritesWhatIsTyped_data();
    void fieldRewritesWhatIsTyped();
    void rowsShownPerType_data();
    void rowsShownPerType();
    void entriesKeptBetweenShowings();
    void cancelEmitsNothing();
};

void TestDialogDMNewCutter::form()
{
    DialogDMNewCutter dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("DialogDMNewCutter"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(dialog.size(), QSize(400, 300));
    auto* box = dialog.findChild<QComboBox*>(QStringLiteral("comboBox"));
    // The order of the items matters: the index chosen is the type number stored in the cutter, as
    // the "type=" values expected further down show.
    QCOMPARE(box->count(), 4);
    QCOMPARE(QStringList({box->itemText(0), box->itemText(1), box->itemText(2), box->itemText(3)}),
             QStringList({QStringLiteral("Fräser"), "V_Bit", "Bohrer", "Sonstiges"}));
    QCOMPARE(box->currentIndex(), 0);
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        // Looks only at edits placed directly on the dialog, leaving out any that belong to a
        // child widget.
        if (edit->parent() == &dialog) {
            QVERIFY(edit->text().isEmpty());
            // With no validator, the edits accept any key, so text such as "3mm" or "nan" reaches
            // the dialog, which has to judge it itself.
            QVERIFY(!edit->validator());
        }
    }
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label_2"))->minimumWidth(), 116);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label_2"))->maximumWidth(), 116);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label_8"))->text(), QStringLiteral("Spindle-geschwindigkeit"));
}

void TestDialogDMNewCutter::typedEntryGivesTileOrNone_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("tile");
    // The expected text lists the whole cutter as CamFixture::describe() prints it. id and nr stay
    // at -1 in a tile from this dialog, and fields not asked for stay at 0. An empty string in
    // this column means that no tile may come.
    const QString endMillTile = QStringLiteral("id=-1 nr=-1 tool_nr=0 diameter=3 angle=0 depth=1.5 feedrate=800 "
                                               "speed=18000 cut_width=40 type=0 material=Holz");
    const QStringList vBit = {"type:1",     "diameter=0.2", "cut=30",         "angle=30",
                              "feed=400",   "depth=0.2",    "speed=20000",    "material=Acryl"};
    const QString vBitTile = QStringLiteral("id=-1 nr=-1 tool_nr=3 diameter=0.2 angle=30 depth=0.2 feedrate=400 "
                                            "speed=20000 cut_width=30 type=1 material=Acryl");
    const QStringList drill = {"type:2", "diameter=2", "feed=100", "depth=3", "speed=10000", "material=Alu"};

    // The angle row of an end mill is hidden and never filled.
    QTest::newRow("end mill") << EndMill << endMillTile;
    // One row for each step left out, six in all, showing that each of these entries is required.
    // The tool number is not among them: the complete end mill above leaves it out and gets 0.
    for (int i = 0; i < EndMill.size(); ++i) {
        QStringList missing = EndMill;
        missing.removeAt(i);
        QTest::addRow("end mill without %s", qPrintable(EndMill.at(i).section('=', 0, 0))) << missing << QString();
    }
    QTest::newRow("V-bit with all eight fields") << with(vBit, {"tool=3"}) << vBitTile;
    // Joins the entries before and after index 3, the angle.
    QTest::newRow("V-bit without its angle") << QStringList(vBit.mid(0, 3) + vBit.mid(4)) << QString();
    QTest::newRow("drill with six fields")
        << drill
        << "id=-1 nr=-1 tool_nr=0 diameter=2 angle=0 depth=3 feedrate=100 speed=10000 cut_width=0 type=2 material=Alu";
    QTest::newRow("drill without its material") << QStringList(drill.mid(0, 5)) << QString();
    QTest::newRow("other with all eight fields")
        << QStringList({"type:3", "diameter=1", "cut=10", "angle=90", "feed=50", "depth=0.1", "speed=5000", "material=PCB"})
        << "id=-1 nr=-1 tool_nr=0 diameter=1 angle=90 depth=0.1 feedrate=50 speed=5000 cut_width=10 type=3 material=PCB";
    // The bit of the hidden angle row stays: exactly the required set is asked for.
    QTest::newRow("V-bit angle, then switched to end mill") << with(vBit, {"type:0"}) << QString();
    // Switching the type clears no entry: the angle typed as a V-bit counts again on return, and
    // the tool number typed in between is kept.
    QTest::newRow("... and switched back") << with(vBit, {"type:0", "tool=3", "type:1"}) << vBitTile;
    // The reverse of a missing entry: a drill asks for no cut width, so one left over from another
    // type also prevents the tile.
    QTest::newRow("cut width typed, then switched to drill") << with(drill, {"type:0", "cut=40", "type:2"}) << QString();
    QTest::newRow("decimal comma") << with(EndMill, {"diameter=2,5"})
                                   << QStringLiteral("id=-1 nr=-1 tool_nr=0 diameter=2.5 angle=0 depth=1.5 "
                                                     "feedrate=800 speed=18000 cut_width=40 type=0 material=Holz");
    // On the way to this text the field holds "2.5", a valid number, but the final text decides.
    QTest::newRow("point and comma") << with(EndMill, {"diameter=2.5,1"}) << QString();
    // A negative diameter and a depth of 0 pass unchanged into the cutter.
    QTest::newRow("no range check but the cut width")
        << with(EndMill, {"diameter=-3", "depth=0"})
        << QStringLiteral("id=-1 nr=-1 tool_nr=0 diameter=-3 angle=0 depth=0 feedrate=800 speed=18000 cut_width=40 "
                          "type=0 material=Holz");
    // The record keeps 3, but the field holds no number.
    QTest::newRow("diameter, then letters") << with(EndMill, {"diameter=3mm"}) << QString();
    QTest::newRow("diameter not a number") << with(EndMill, {"diameter=nan"}) << QString();
    QTest::newRow("speed infinite") << with(EndMill, {"speed=inf"}) << QString();
    QTest::newRow("material of one blank")
        << with(EndMill, {"material= "})
        << QStringLiteral("id=-1 nr=-1 tool_nr=0 diameter=3 angle=0 depth=1.5 feedrate=800 speed=18000 cut_width=40 "
                          "type=0 material= ");
    // The material was typed before and is then deleted, so an entry once made must stop counting
    // when its field is emptied.
    QTest::newRow("material emptied") << with(EndMill, {"material="}) << QString();
    QTest::newRow("nothing typed") << QStringList() << QString();
}

void TestDialogDMNewCutter::typedEntryGivesTileOrNone()
{
    QFETCH(QStringList, script);
    QFETCH(QString, tile);
    NewCutterWindow window;
    QVERIFY(window.show());
    window.run(script);
    window.click(QDialogButtonBox::Ok);
    // OK closes the dialog whether or not a tile was made.
    QVERIFY(!window.dialog.isVisible());
    if (tile.isEmpty()) {
        QCOMPARE(window.tiles.size(), size_t(0));
        return;
    }
    QCOMPARE(window.tiles.size(), size_t(1));
    // Without a parent the tile belongs to whoever receives the signal; a parent would delete it
    // as well as the unique_ptr.
    QVERIFY(!window.tiles.front()->parent());
    QCOMPARE(CamFixture::describe(window.tiles.front()->cutter), tile);
    // The type label must agree with the cutter's own type, so the tile has to refresh its texts
    // from the cutter it was given.
    QCOMPARE(window.tiles.front()->findChild<QLabel*>(QStringLiteral("label_typ"))->text(),
             DMFraeser::typeName(window.tiles.front()->cutter.type));
}

void TestDialogDMNewCutter::fieldRewritesWhatIsTyped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The cut width expected in the tile; rows for the tool number repeat the 40 typed by EndMill.
    // The tool column counts only in rows that type a tool number.
    QTest::addColumn<double>("cutWidth");
    QTest::addColumn<int>("tool");
    QTest::newRow("cut width 0") << "cut" << "0" << "1" << 1.0 << 0;
    // The lone "-" must be left as it is, since the field is corrected after each key. Were it
    // replaced by 1 at once, the 3 would follow and give "13" instead of "1".
    QTest::newRow("cut width -3") << "cut" << "-3" << "1" << 1.0 << 0;
    QTest::newRow("cut width 75") << "cut" << "75" << "50" << 50.0 << 0;
    QTest::newRow("cut width 50") << "cut" << "50" << "50" << 50.0 << 0;
    // The 0 is below the minimum and becomes "1" at once; the comma and the 5 are then added
    // behind it, giving "1,5".
    QTest::newRow("cut width 0,5 after the 1 it became") << "cut" << "0,5" << "1,5" << 1.5 << 0;
    QTest::newRow("tool number 12") << "tool" << "12" << "12" << 40.0 << 12;
    QTest::newRow("tool number emptied") << "tool" << "" << "0" << 40.0 << 0;
    // The field holds "1" after the first key; "1a" is no whole number, so the text falls back to
    // "0" instead of keeping the 1.
    QTest::newRow("tool number with a letter") << "tool" << "1a" << "0" << 40.0 << 0;
}

void TestDialogDMNewCutter::fieldRewritesWhatIsTyped()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, cutWidth);
    QFETCH(int, tool);
    NewCutterWindow window;
    QVERIFY(window.show());
    // Tool number 7 is typed first so that the cut width rows can show it is left alone, and so
    // that the tool rows start from a value other than 0.
    window.run(with(EndMill, {"tool=7", name + QLatin1Char('=') + typed}));
    QCOMPARE(field(window.dialog, name)->text(), shown);
    window.click(QDialogButtonBox::Ok);
    // A corrected field counts as filled, so each row gives a tile holding the corrected value.
    QCOMPARE(window.tiles.size(), size_t(1));
    QCOMPARE(window.tiles.front()->cutter.cut_width, cutWidth);
    QCOMPARE(window.tiles.front()->cutter.tool_nr, name == QLatin1String("tool") ? tool : 7);
}

void TestDialogDMNewCutter::rowsShownPerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("angleRow");
    QTest::addColumn<bool>("cutWidthRow");
    // The rows shown match the entries each type requires: only the drill has no cut width, and
    // only V_Bit and Sonstiges have an angle.
    QTest::newRow("Fräser") << 0 << false << true;
    QTest::newRow("V_Bit") << 1 << true << true;
    QTest::newRow("Bohrer") << 2 << false << false;
    QTest::newRow("Sonstiges") << 3 << true << true;
}

void TestDialogDMNewCutter::rowsShownPerType()
{
    QFETCH(int, type);
    QFETCH(bool, angleRow);
    QFETCH(bool, cutWidthRow);
    NewCutterWindow window;
    QVERIFY(window.show());
    // From the last type back to this one, so that every row has been hidden or shown once.
    window.chooseType(3 - type);
    // The detour through 3 - type is a real change each time, as no whole number equals 3 minus
    // itself: 0 goes by way of 3, and 1 by way of 2. OK is not pressed here, so text sent to a
    // hidden field affects no result.
    window.run({QStringLiteral("type:%1").arg(type), "diameter=6", "cut=40", "angle=60", "feed=1200", "depth=2",
                "speed=24000", "material=Buche", "tool=2"});
    // A row is a label, its edit and a second label, which must appear and vanish together.
    // isVisible() is also false while the dialog itself is hidden, so the window has to be shown
    // first.
    for (const char* name : {"label_12", "lineEdit_angle", "label_13"})
        QCOMPARE(window.dialog.findChild<QWidget*>(QLatin1String(name))->isVisible(), angleRow);
    for (const char* name : {"label_3", "lineEdit_cut_width", "label_4"})
        QCOMPARE(window.dialog.findChild<QWidget*>(QLatin1String(name))->isVisible(), cutWidthRow);
    QVERIFY(window.dialog.findChild<QWidget*>(QStringLiteral("lineEdit_diameter"))->isVisible());
    // The layout moves the rows only when the event loop runs, so the positions are polled until
    // the last field ends above the buttons.
    QTRY_VERIFY(window.dialog.findChild<QWidget*>(QStringLiteral("lineEdit"))->geometry().bottom() <
                window.dialog.findChild<QWidget*>(QStringLiteral("buttonBox"))->geometry().top());
    TileFixture::screenshot(&window.dialog, QStringLiteral("sketchvane-new-cutter-%1").arg(type));
}

void TestDialogDMNewCutter::entriesKeptBetweenShowings()
{
    NewCutterWindow window;
    QVERIFY(window.show());
    window.run(with(EndMill, {"tool=4"}));
    window.click(QDialogButtonBox::Ok);
    QVERIFY(window.show());
    QCOMPARE(field(window.dialog, QStringLiteral("diameter"))->text(), QStringLiteral("3"));
    QCOMPARE(field(window.dialog, QStringLiteral("tool"))->text(), QStringLiteral("4"));
    // Nothing is typed before this OK: the kept entries alone must make a second tile.
    window.click(QDialogButtonBox::Ok);
    QCOMPARE(window.tiles.size(), size_t(2));
    // Each tile must be a new object, because each has its own unique_ptr and a repeated pointer
    // would be deleted twice.
    QVERIFY(window.tiles[0] != window.tiles[1]);
    QCOMPARE(CamFixture::describe(window.tiles[1]->cutter), CamFixture::describe(window.tiles[0]->cutter));
    // Two equally wrong cutters would pass the comparison above, so one value is checked against
    // what was typed.
    QCOMPARE(window.tiles[1]->cutter.tool_nr, 4);
}

void TestDialogDMNewCutter::cancelEmitsNothing()
{
    NewCutterWindow window;
    QVERIFY(window.show());
    window.run(EndMill);
    window.click(QDialogButtonBox::Cancel);
    QVERIFY(!window.dialog.isVisible());
    QCOMPARE(window.dialog.result(), int(QDialog::Rejected));
    QCOMPARE(window.tiles.size(), size_t(0));
    // The entries stay for the next showing: OK then makes the cutter.
    QVERIFY(window.show());
    window.click(QDialogButtonBox::Ok);
    // Exactly one tile: the cancelled round added none, and it cleared neither the texts nor the
    // dialog's knowledge of which fields are filled.
    QCOMPARE(window.tiles.size(), size_t(1));
}

VANTRELL_WINDOW_TEST_MAIN(TestDialogDMNewCutter)
#include "tst_DialogDMNewCutter.moc"
