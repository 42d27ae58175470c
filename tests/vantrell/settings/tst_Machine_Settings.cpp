// The machine settings page built from its form: the tabs and the pages they host, the sizes and
// style sheets it recomputes when resized, the texts of a language change, the reset button with
// its one dialog, the Worktable, GRBL, FluidNC and Motor Driver tabs in a real window (on an X
// server of its own; the screenshots go to the temporary folder), and the setting values other
// parts read through the page.
#include "BoardFixture.h"
#include "tests/support/WindowTestMain.h"
#include "tests/vantrell/app/WorkPageFixture.h"
#include "tests/vantrell/workflows/PcbFixture.h"
#include "vantrell/app/FormUserButtonUi.h"
#include "vantrell/app/VersionChecker.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/SettingsPrePostGcode.h"
#include "vantrell/jobs/SettingsToolChange.h"
#include "vantrell/settings/DialogResetGRBL.h"
#include "vantrell/settings/FormFluidNCSettings.h"
#include "vantrell/settings/Machine_Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTranslator>
#include <QTreeWidget>

using namespace BoardFixture;
using WorkPageFixture::child;

namespace {

// Goes through the application's top-level widgets and keeps the dialogs that are on screen: a
// dialog that was closed but not destroyed is still listed by Qt and must not count. The list is
// empty when none is shown, so a caller compares its size before it takes first().
QList<DialogResetGRBL*> visibleResetDialogs()
{
    QList<DialogResetGRBL*> list;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<DialogResetGRBL*>(widget))
            if (dialog->isVisible())
                list << dialog;
    return list;
}

} // namespace

// Qt Test pairs each _data slot with the slot of the same name and runs that slot once per row, so
// the two names must change together. cleanupTestCase is special to Qt Test and runs after the
// last test wherever it is declared.
class TestMachineSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void formTabs();
    void settingRows();
    void resizeScalesTheForm_data();
    void resizeScalesTheForm();
    void languageChange_data();
    void languageChange();
    void resetButtonShowsOneDialog();
    void settingValues_data();
    void settingValues();
    void fluidNCTabInWindow();
    void tabsInWindow_data();
    void tabsInWindow();
};

// The tests reach one Maschine through instance(), so it is shut down once here and not after each
// test. State left in it by one test is therefore there for the next.
void TestMachineSettings::cleanupTestCase()
{
    Maschine::shutdown();
}

// The tabs in their order, each with the page it hosts.
void TestMachineSettings::formTabs()
{
    Machine_Settings page;
    auto* tabs = child<QTabWidget>(&page, "tabWidget");
    QStringList names;
    QStringList texts;
    // Walks the tabs by index, so both lists carry the order on screen and a moved tab fails the
    // comparison below.
    for (int i = 0; i < tabs->count(); ++i) {
        names << tabs->widget(i)->objectName();
        texts << tabs->tabText(i);
    }
    // The numbers in the object names do not follow the tab order: "tab_6" comes first and "tab_7"
    // fourth. The names are pinned along with the texts because other tests here select a tab by
    // its object name, which stays the same in every language.
    QCOMPARE(names, (QStringList{"tab_6", "tab", "tab_2", "tab_7", "tab_3", "tab_4", "tab_5"}));
    QCOMPARE(texts, (QStringList{"Info", "Worktable", "GRBL", "FluidNC", "Motor Driver", "Gcode", "Makros"}));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(page.objectName(), QStringLiteral("Machine_Settings"));

    // isAncestorOf accepts any depth of nesting, so layouts or containers may be put between a tab
    // and its page without breaking these checks. Moving a page to another tab does break them.
    QVERIFY(tabs->widget(0)->isAncestorOf(child<VersionChecker>(&page, "widget_6")));
    for (const char* name : {"table_x", "table_y", "grid_x", "grid_y", "Table_Image"})
        QVERIFY2(tabs->widget(1)->isAncestorOf(child(&page, name)), name);
    QVERIFY(tabs->widget(2)->isAncestorOf(child<QPushButton>(&page, "pushButton_ResetVantrellKITStandard")));
    QVERIFY(tabs->widget(3)->isAncestorOf(child<FormFluidNCSettings>(&page, "widget_8")));
    QVERIFY(tabs->widget(4)->isAncestorOf(child(&page, "DriverTab")));
    QVERIFY(tabs->widget(5)->isAncestorOf(child<SettingsPrePostGcode>(&page, "widget_pre_post_gcode")));
    QVERIFY(tabs->widget(5)->isAncestorOf(child<SettingsToolChange>(&page, "widget_toolchange")));
    QVERIFY(tabs->widget(6)->isAncestorOf(child<FormUserButtonUi>(&page, "widget_5")));
    QCOMPARE(child(&page, "widget_5")->minimumHeight(), 500);
    // Nothing in this test hands the page to Maschine, so the comparison holds only if building
    // the page registers it there. The setting values that other parts read depend on that.
    QCOMPARE(Maschine::instance()->getMachine_settings(), &page);
}

// The GRBL tab's eight groups hold the 34 rows in order, each with its number, description and
// unit, an empty edit and an empty status label.
void TestMachineSettings::settingRows()
{
    Machine_Settings page;
    // The order of this list is part of the expectation: the rows are collected group by group,
    // and within a group in the order findChildren returns the labels. The first group has a name
    // of its own, the others are numbered from 2.
    const QStringList groups{"General", "groupBox_2", "groupBox_3", "groupBox_4",
                             "groupBox_5", "groupBox_6", "groupBox_7", "groupBox_8"};
    QStringList rows;
    for (const QString& name : groups) {
        QStringList row;
        for (QLabel* label : child(&page, qPrintable(name))->findChildren<QLabel*>()) {
            // Headings are labels among the rows and are collected in square brackets, such as
            // "[Home]", which pins their place between the rows too. label_56 has the same name
            // prefix but is left out.
            if (label->objectName().startsWith(QLatin1String("label_")) && label->objectName() != QLatin1String("label_56"))
                rows << QStringLiteral("[%1]").arg(label->text());
            // The labels of a row share the end of their object names. Swapping the "Dollar_Num"
            // part for "Unit" or "Description" finds the partners; where nothing follows the
            // prefix, the description is simply "Description". objectName() returns a copy, so
            // replace() does not rename the label.
            if (label->objectName().startsWith(QLatin1String("Dollar_Num"))) {
                // Cuts the "$" off, so "$110" gives "110" and leads to the edit v_110 and the
                // status label s_110. The edits and status labels are named after the setting
                // number, unlike the other labels of the row.
                const QString number = label->text().mid(1);
                const QString unit = label->objectName().replace(QLatin1String("Dollar_Num"), QLatin1String("Unit"));
                const QString description = label->objectName().replace(QLatin1String("Dollar_Num"), QLatin1String("Description"));
                rows << QStringLiteral("%1 %2 (%3)")
                            .arg(label->text(), child<QLabel>(&page, qPrintable(description))->text(),
                                 child<QLabel>(&page, qPrintable(unit))->text());
                // No board is opened in this test, so an empty edit means that the form shows no
                // made-up value before a controller has answered.
                QCOMPARE(child<QLineEdit>(&page, qPrintable(QStringLiteral("v_") + number))->text(), QString());
                QCOMPARE(child<QLabel>(&page, qPrintable(QStringLiteral("s_") + number))->text(), QString());
                QCOMPARE(child(&page, qPrintable(description))->minimumWidth(), 200);
            }
        }
    }
    // 40 entries: the 34 rows and the six bracketed headings. The rows before "[Home]" have no
    // heading of their own.
    QCOMPARE(rows, (QStringList{
        "$0 Step Pulse (microseconds)", "$1 Step Idle delay (milliseconds)", "$2 Step Port invert (mask)",
        "$3 Direction Port invert (mask)", "$4 Step Enable invert (boolean)", "$5 Limit Pins invert (boolean)",
        "$6 Probe Pin invert (boolean)", "$10 Status report (mask)", "$11 Junction deviation (mm)",
        "$12 Arc tolerance (mm)", "$13 Report inches (boolean)", "$20 Soft limits (boolean)",
        "$21 Hard limits (boolean)", "[Home]", "$22 Homing cycle (boolean)", "$23 Homing dir invert (mask)",
        "$24 Homing feed (mm/min)", "$25 Homing seek (mm/min)", "$26 Homing debounce (milliseconds)",
        "$27 Homing pull-off (mm)", "[Spindle]", "$30 Max spindle speed (RPM)", "$31 Min spindle speed (RPM)",
        "$32 Laser mode (boolean)", "[Steps]", "$100 X (steps/mm)", "$101 Y (steps/mm)", "$102 Z (steps/mm)",
        "[Feedrate]", "$110 X (mm/min)", "$111 Y (mm/min)", "$112 Z (mm/min)", "[Acceleration]",
        "$120 X (mm/sec^2)", "$121 Y (mm/sec^2)", "$122 Z (mm/sec^2)", "[Maximum Travel]", "$130 X (mm)",
        "$131 Y (mm)", "$132 Z (mm)"}));
    // The group boxes show no title; what the user reads as a heading is one of the labels
    // collected above.
    for (const QString& name : groups)
        QCOMPARE(child<QGroupBox>(&page, qPrintable(name))->title(), QString());
}

// The expected numbers follow the page size, with fractions cut off: label pixels are height / 40,
// a field is width / 5 by height / 20, the picture width / 3, the button height / 16 with a font
// of half that, and the editor height / 2.
void TestMachineSettings::resizeScalesTheForm_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("labelPixels");
    QTest::addColumn<QSize>("field");
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("buttonHeight");
    QTest::addColumn<int>("buttonPixels");
    QTest::addColumn<int>("editorHeight");
    QTest::newRow("1000 x 800") << QSize(1000, 800) << 20 << QSize(200, 40) << 333 << 50 << 25 << 400;
    // Same width as the row above with half the height. The picture stays at 333 and the fields at
    // 200 wide while the other values halve, which shows which side each size depends on. The
    // button font gives 12 from 12.5.
    QTest::newRow("1000 x 400") << QSize(1000, 400) << 10 << QSize(200, 20) << 333 << 25 << 12 << 200;
    // This row shows that fractions are cut, not rounded: 700 / 40 = 17.5 gives 17, 700 / 16 =
    // 43.75 gives 43, and 1300 / 3 = 433.3 gives 433.
    QTest::newRow("1300 x 700") << QSize(1300, 700) << 17 << QSize(260, 35) << 433 << 43 << 21 << 350;
}

// The page sizes its labels, worktable fields, picture, reset button and pre/post editor from its
// own size; the picture follows the width only.
void TestMachineSettings::resizeScalesTheForm()
{
    QFETCH(QSize, size);
    QFETCH(int, labelPixels);
    QFETCH(QSize, field);
    QFETCH(int, picture);
    QFETCH(int, buttonHeight);
    QFETCH(int, buttonPixels);
    QFETCH(int, editorHeight);
    // Inside a window, as in the work page: a window of its own would not get smaller than its
    // contents ask.
    QWidget window;
    window.resize(size);
    // The page lives on the stack although it has a parent. It must be declared after the window:
    // it is then destroyed first and leaves the window's child list, whereas in the other order
    // the window would delete a stack object.
    Machine_Settings page(&window);
    // The window has no layout that would stretch the page, so the page needs its own resize to
    // the same size.
    page.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The numbers below hold only for exactly this size. Were the page forced larger, this line
    // would fail first and show the cause.
    QCOMPARE(page.size(), size);
    auto* tabs = child<QTabWidget>(&page, "tabWidget");
    for (const char* name : {"Description", "Unit_20", "label_13", "label_56"}) {
        QWidget* label = child(&page, name);
        // Qt applies a style sheet to a widget's font when the widget is polished, normally on its
        // first show. Labels on tabs not yet opened have not been shown, so without this call
        // font() could still report the default size.
        label->ensurePolished();
        QCOMPARE(label->font().pixelSize(), labelPixels);
    }
    QVERIFY(tabs->styleSheet().contains(QStringLiteral("font-size: %1px").arg(labelPixels)));
    for (const char* name : {"widget", "widget_2", "widget_3", "widget_4"}) {
        QCOMPARE(child(&page, name)->size(), field);
        // The corner radius of a field is the same number as the label font size: 20 px at a
        // height of 800, which is half of the field height of 40.
        QVERIFY(child(&page, name)->styleSheet().contains(QStringLiteral("border-radius: %1px").arg(labelPixels)));
    }
    QCOMPARE(child(&page, "Table_Image")->size(), QSize(picture, picture));
    auto* button = child<QPushButton>(&page, "pushButton_ResetVantrellKITStandard");
    QCOMPARE(button->height(), buttonHeight);
    QVERIFY(button->styleSheet().contains(QStringLiteral("font-size: %1px").arg(buttonPixels)));
    QCOMPARE(child(&page, "widget_pre_post_gcode")->height(), editorHeight);
}

// The expected texts stand in the order in which shown() collects them in the test. "GRBL" is the
// same in both languages, so the other entries are what proves the change.
void TestMachineSettings::languageChange_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts"); // tab texts 1-2, a caption, a heading, a unit, the refusal
    QTest::addColumn<QString>("tooltip");   // of the table size fields
    // The language column is the ending of the translation file's name, not an ISO code: German is
    // "ge" and loads translation_ge.qm.
    QTest::newRow("German") << "ge"
                            << QStringList{"Arbeitstisch", "GRBL", "Tischgröße in X", "Vorschub", "U/min",
                                           "Nicht gesendet: Geben Sie eine Zahl ohne Vorzeichen ein, etwa 1500 oder 0.01."}
                            << "Ändern Sie die Größe Ihres virtuellen Arbeitstischs. Bitte passen Sie den Arbeitstisch "
                               "an Ihre Fräsmaschine an, denn die Software nutzt ihn für ihre Verfahrgrenzen und für "
                               "die Darstellung Ihrer Werkstücke.";
    QTest::newRow("Persian") << "fa"
                             << QStringList{"میز کار", "GRBL", "اندازهٔ میز در X", "سرعت پیشروی", "دور در دقیقه",
                                            "فرستاده نشد: عددی بدون علامت وارد کنید، مانند 1500 یا 0.01."}
                             << "اندازهٔ میز کار مجازی خود را تغییر دهید. لطفاً میز کار را با دستگاه فرز خود هماهنگ "
                                "کنید، زیرا نرم‌افزار از آن برای مرزهای حرکت و نمایش قطعه‌های شما استفاده می‌کند.";
}

// Installing a language's translator re-sets every text and tooltip of the page, the status
// label of a refused write included; the edits keep what the controller reported, the labels
// that only replies change keep their start texts. Removing it brings English back.
void TestMachineSettings::languageChange()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    QFETCH(QString, tooltip);
    // The board is declared before the page, so it is still there when the page is destroyed.
    Board board(Kind::KitBoard);
    Machine_Settings page;
    QVERIFY(board.open());
    auto* feed = child<QLineEdit>(&page, "v_110");
    // Waits for a reported value before the test goes on. Without it, the controller's answer
    // could arrive later and overwrite the "-1" typed next.
    QTRY_COMPARE_WITH_TIMEOUT(feed->text(), QStringLiteral("2500"), Timeout);
    // A sign is refused by the page, so "-1" makes s_24 show the refusal text. That text is set at
    // run time and not by the form, which makes it the harder one to translate afterwards.
    enterInto(child<QLineEdit>(&page, "v_24"), QStringLiteral("-1"));
    QTRY_VERIFY_WITH_TIMEOUT(!child<QLabel>(&page, "s_24")->text().isEmpty(), Timeout);
    auto* tabs = child<QTabWidget>(&page, "tabWidget");
    // Reads the widgets anew on each call. QTRY_COMPARE evaluates its expression repeatedly while
    // it waits, so a list stored once would never change. The caption is looked up below "tab",
    // not in the whole page.
    const auto shown = [&] {
        return QStringList{tabs->tabText(1), tabs->tabText(2), child<QLabel>(child(&page, "tab"), "label")->text(),
                           child<QLabel>(&page, "label_Feedrate")->text(), child<QLabel>(&page, "Unit_20")->text(),
                           child<QLabel>(&page, "s_24")->text()};
    };
    // The English texts are recorded before the switch instead of spelled out, so the last check
    // compares the page with its own earlier state.
    const QStringList english = shown();

    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(VANTRELL_RUN_DIR "/translations/translation_") + language + ".qm"));
    QCoreApplication::installTranslator(&translator);
    // QApplication passes a language change on to its top-level widgets as posted events, so the
    // page is re-set only once the event loop has run. After this wait the other texts can be
    // compared directly.
    QTRY_COMPARE(shown(), texts);
    QCOMPARE(child(&page, "widget")->toolTip(), tooltip);
    QCOMPARE(feed->text(), QStringLiteral("2500"));
    QCOMPARE(child<QLineEdit>(&page, "v_24")->text(), QStringLiteral("-1"));
    QCOMPARE(child<QLabel>(&page, "label_FirmwareVersion")->text(), QStringLiteral("3"));
    // The start text of this label is itself translated. The expected word is chosen by the first
    // entry of the row's texts, because the rows have no column for it.
    QCOMPARE(child<QLabel>(&page, "label_powersupply")->text(), texts.first() == QLatin1String("Arbeitstisch")
                                                                     ? QStringLiteral("unbestimmt")
                                                                     : QStringLiteral("نامشخص"));
    QCoreApplication::removeTranslator(&translator);
    QTRY_COMPARE(shown(), english);
}

// The GRBL tab's button shows the page's one reset dialog, again rather than a second one; its
// reset streams the file and the controller's "$$" answer reaches the page.
void TestMachineSettings::resetButtonShowsOneDialog()
{
    // Removes what earlier runs left behind, so Kit.txt is the only file the dialog can offer from
    // this folder. The path is relative to the working directory.
    QDir(QStringLiteral("Daten")).removeRecursively();
    QVERIFY(QDir().mkpath(QStringLiteral("Daten/Reset")));
    QFile file(QStringLiteral("Daten/Reset/Kit.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Both values differ from what the simulated kit board starts with, 250 for $100 and 80 for
    // $132, so seeing them later proves that the reset reached the board.
    file.write("$100=80\n$132=75\n");
    // Closing flushes the text to disk; the dialog reads the file while this function is still
    // running.
    file.close();
    Board board(Kind::KitBoard);
    Machine_Settings page;
    QVERIFY(board.open());
    QCOMPARE(page.getSettingValue(100), 250.0f);

    auto* button = child<QPushButton>(&page, "pushButton_ResetVantrellKITStandard");
    // Both clicks must return before the dialogs are counted, so the button may not open its
    // dialog with a blocking exec(): the second click would never be reached.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    const QList<DialogResetGRBL*> dialogs = visibleResetDialogs();
    QCOMPARE(dialogs.size(), 1);
    // The entry is the file name without its ending: Kit.txt appears as "Kit".
    QCOMPARE(child<QComboBox>(dialogs.first(), "comboBox")->currentText(), QStringLiteral("Kit"));

    QTest::mouseClick(child<QPushButton>(dialogs.first(), "pushButton_reset"), Qt::LeftButton);
    // Waits for the setting that the file lists last; $100 is then read without waiting, which
    // relies on its answer arriving no later than that of $132.
    QTRY_COMPARE_WITH_TIMEOUT(page.getSettingValue(132), 75.0f, Timeout);
    QCOMPARE(page.getSettingValue(100), 80.0f);
    // Exactly three lines: the file's two in their order, then one "$$" to read the values back. A
    // second dialog or a second reset would add lines here.
    QCOMPARE(board.received(), (QList<QByteArray>{"$100=80", "$132=75", "$$"}));
}

void TestMachineSettings::settingValues_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("senderFirst");
    QTest::newRow("FluidNC, sender registered first") << Kind::FluidNC << true;
    QTest::newRow("FluidNC, sender registered later") << Kind::FluidNC << false;
    QTest::newRow("kit board") << Kind::KitBoard << true;
}

// Other parts read $110-$132 through the page: on a FluidNC board from its configuration, also
// when the page was built before the link was registered; on a kit board from "$$".
void TestMachineSettings::settingValues()
{
    QFETCH(Kind, kind);
    QFETCH(bool, senderFirst);
    // With false as its second argument the board does not register its sender, and the test does
    // so itself once the page exists. That covers a page which has to pick up the link afterwards.
    Board board(kind, senderFirst);
    // Only the z axis is given, with three values: one with a fraction, one whole and one that is
    // no number. The kit board row sets it too but reads its values from "$$" instead.
    board.sim.fluidNCBoard().setConfiguration({"axes:", "  z:", "    max_travel_mm: 95.500",
                                               "    max_rate_mm_per_min: 1800.000", "    acceleration_mm_per_sec2: abc"});
    Machine_Settings page;
    if (!senderFirst)
        Maschine::instance()->setSender(&board.sender);
    // Before the board answers the page gives 0, so a caller cannot tell a setting not yet read
    // from one that is really 0.
    QCOMPARE(page.getSettingValue(132), 0.0f);
    QVERIFY(board.open());

    if (kind == Kind::KitBoard) {
        QTRY_COMPARE_WITH_TIMEOUT(page.getSettingValue(132), 80.0f, Timeout);
        // The text variant reads only the FluidNC configuration, so it stays empty on a kit board
        // even for a setting whose number is known.
        QCOMPARE(page.getFluidNCSettingValue(132), QString());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(page.getSettingValue(132), 95.5f, Timeout);
    // The text is what follows the colon in the configuration line, its leading blank included.
    // getSettingValue turns the same text into the number 95.5, so a caller that uses the text
    // must allow for the blank.
    QCOMPARE(page.getFluidNCSettingValue(132), QStringLiteral(" 95.500"));
    QCOMPARE(page.getSettingValue(112), 1800.0f);
    // "abc", an x axis missing from the configuration and a setting without a FluidNC path all
    // give 0, not an error. For $100 the empty text below shows that there is no value.
    QCOMPARE(page.getSettingValue(122), 0.0f); // no number
    QCOMPARE(page.getSettingValue(130), 0.0f); // no such row
    QCOMPARE(page.getSettingValue(100), 0.0f); // no FluidNC path
    QCOMPARE(page.getFluidNCSettingValue(100), QString());
}

// The FluidNC tab of the page in a real window shows the board's configuration and Wi-Fi.
void TestMachineSettings::fluidNCTabInWindow()
{
    Board board(Kind::FluidNCWifi);
    Machine_Settings page;
    page.resize(1100, 800);
    // The tab is chosen before the page is shown, so its trees are laid out and visible when the
    // replies arrive.
    child<QTabWidget>(&page, "tabWidget")->setCurrentWidget(child(&page, "tab_7"));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(board.open(Endpoint::WebSocket));
    auto* settings = child<QTreeWidget>(&page, "treeWidget_Settings");
    // The replies come in over the event loop after open() has returned, so both trees are waited
    // for before anything is looked up in them.
    QTRY_VERIFY_WITH_TIMEOUT(settings->topLevelItemCount() > 0, Timeout);
    auto* wifi = child<QTreeWidget>(&page, "treeWidget_Connection");
    QTRY_COMPARE_WITH_TIMEOUT(wifi->topLevelItemCount(), 9, Timeout);
    QVERIFY(wifi->isVisible());
    // Open the axes, so that the picture shows rows.
    for (QTreeWidgetItemIterator it(settings); *it; ++it)
        if (qobject_cast<QLabel*>(settings->itemWidget(*it, 0)) && (*it)->parent() == nullptr) {
            // The names sit in label widgets placed on the items, not in the item texts. The cast
            // is valid because the condition above has just checked the type. The comma puts both
            // expansions under this one condition: the "axes" row and its fourth child.
            if (static_cast<QLabel*>(settings->itemWidget(*it, 0))->text() == QLatin1String("axes"))
                settings->expandItem(*it), settings->expandItem((*it)->child(3));
        }
    QVERIFY(settings->isVisible());
    WorkPageFixture::screenshot(&page, "vantrell-settings-fluidnc.png");
}

void TestMachineSettings::tabsInWindow_data()
{
    // English is a row of its own and loads a translation file like the others, so
    // translation_en.qm must exist as well.
    QTest::addColumn<QString>("language");
    for (const char* language : {"en", "ge", "fa"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// The Worktable, GRBL and Motor Driver tabs at 1000 x 800 after the board answered, in each
// language (Persian right to left), for the eye: vantrell-settings-<tab>-<language>.png.
void TestMachineSettings::tabsInWindow()
{
    QFETCH(QString, language);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(VANTRELL_RUN_DIR "/translations/translation_") + language + ".qm"));
    // Installed before the page is built, so the page gets its texts in this language from the
    // start; languageChange covers switching under an existing page.
    QCoreApplication::installTranslator(&translator);
    // Direction and translator belong to the whole application, not to this page, so both are put
    // back at the end for the tests that follow.
    QApplication::setLayoutDirection(language == QLatin1String("fa") ? Qt::RightToLeft : Qt::LeftToRight);
    QVERIFY(PcbFixture::freshDatabase());
    Board board(Kind::KitBoard);
    Machine_Settings page;
    page.resize(1000, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(board.open());
    // $132 is the last row of the GRBL tab. Waiting for it lets the answer come in, so that the
    // pictures show values and not empty edits.
    QTRY_COMPARE_WITH_TIMEOUT(child<QLineEdit>(&page, "v_132")->text(), QStringLiteral("80"), Timeout);
    // Entering a value with a comma gives s_11 a text, and the wait makes sure that the GRBL
    // picture shows a filled status label.
    enterInto(child<QLineEdit>(&page, "v_11"), QStringLiteral("0,02"));
    QTRY_VERIFY_WITH_TIMEOUT(!child<QLabel>(&page, "s_11")->text().isEmpty(), Timeout);
    auto* tabs = child<QTabWidget>(&page, "tabWidget");
    // Each pair holds the tab's object name and the word used in the picture's file name: "tab_2"
    // with "ge" becomes vantrell-settings-grbl-ge.png.
    const std::pair<const char*, const char*> shots[] = {{"tab", "worktable"}, {"tab_2", "grbl"}, {"tab_3", "motordriver"}};
    for (const auto& shot : shots) {
        tabs->setCurrentWidget(child(&page, shot.first));
        QTRY_VERIFY(tabs->currentWidget()->isVisible());
        const QString name = QStringLiteral("vantrell-settings-%1-%2.png").arg(QLatin1String(shot.second), language);
        WorkPageFixture::screenshot(&page, qPrintable(name));
    }
    QCoreApplication::removeTranslator(&translator);
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

VANTRELL_WINDOW_TEST_MAIN(TestMachineSettings)

#include "tst_Machine_Settings.moc"
