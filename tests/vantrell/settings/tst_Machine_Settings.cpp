// The machine settings page built from its form: the tabs and the pages they host, the reset
// button with its one dialog, the FluidNC tab showing a board's configuration in a real window
// (run under xvfb-run; the screenshot goes to the temporary folder), and the setting values other
// parts read through the page.
#include "BoardFixture.h"
#include "tests/support/WindowTestMain.h"
#include "tests/vantrell/app/WorkPageFixture.h"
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
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace BoardFixture;
using WorkPageFixture::child;

namespace {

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

class TestMachineSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void formTabs();
    void resizeScalesButtonAndEditor();
    void resetButtonShowsOneDialog();
    void settingValues_data();
    void settingValues();
    void fluidNCTabInWindow();
};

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
    for (int i = 0; i < tabs->count(); ++i) {
        names << tabs->widget(i)->objectName();
        texts << tabs->tabText(i);
    }
    QCOMPARE(names, (QStringList{"tab_6", "tab_2", "tab_7", "tab_3", "tab_4", "tab_5"}));
    QCOMPARE(texts, (QStringList{"Info", "GRBL", "FluidNC", "Motor Driver", "Gcode", "Makros"}));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(page.objectName(), QStringLiteral("Machine_Settings"));

    QVERIFY(tabs->widget(0)->isAncestorOf(child<VersionChecker>(&page, "widget_6")));
    QVERIFY(tabs->widget(1)->isAncestorOf(child<QPushButton>(&page, "pushButton_ResetVantrellKITStandard")));
    QVERIFY(tabs->widget(2)->isAncestorOf(child<FormFluidNCSettings>(&page, "widget_8")));
    QVERIFY(tabs->widget(3)->isAncestorOf(child(&page, "DriverTab")));
    QVERIFY(tabs->widget(4)->isAncestorOf(child<SettingsPrePostGcode>(&page, "widget_pre_post_gcode")));
    QVERIFY(tabs->widget(4)->isAncestorOf(child<SettingsToolChange>(&page, "widget_toolchange")));
    QVERIFY(tabs->widget(5)->isAncestorOf(child<FormUserButtonUi>(&page, "widget_5")));
    QCOMPARE(child(&page, "widget_5")->minimumHeight(), 500);
    QCOMPARE(Maschine::instance()->getMachine_settings(), &page);
}

// At a height of 800 the reset button is 50 pixels high with 25-pixel text, the pre- and
// post-job editor 400.
void TestMachineSettings::resizeScalesButtonAndEditor()
{
    Machine_Settings page;
    page.resize(1000, 800);
    page.show();
    QTRY_COMPARE(page.height(), 800);
    auto* button = child<QPushButton>(&page, "pushButton_ResetVantrellKITStandard");
    QCOMPARE(button->height(), 50);
    QVERIFY(button->styleSheet().contains(QLatin1String("font-size: 25px")));
    QCOMPARE(child(&page, "widget_pre_post_gcode")->height(), 400);
    QVERIFY(child(&page, "tabWidget")->styleSheet().contains(QLatin1String("font-size: 20px")));
}

// The GRBL tab's button shows the page's one reset dialog, again rather than a second one; its
// reset streams the file and the controller's "$$" answer reaches the page.
void TestMachineSettings::resetButtonShowsOneDialog()
{
    QDir(QStringLiteral("Daten")).removeRecursively();
    QVERIFY(QDir().mkpath(QStringLiteral("Daten/Reset")));
    QFile file(QStringLiteral("Daten/Reset/Kit.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("$100=80\n$132=75\n");
    file.close();
    Board board(Kind::KitBoard);
    Machine_Settings page;
    QVERIFY(board.open());
    QCOMPARE(page.getSettingValue(100), 250.0f);

    auto* button = child<QPushButton>(&page, "pushButton_ResetVantrellKITStandard");
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    const QList<DialogResetGRBL*> dialogs = visibleResetDialogs();
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(child<QComboBox>(dialogs.first(), "comboBox")->currentText(), QStringLiteral("Kit"));

    QTest::mouseClick(child<QPushButton>(dialogs.first(), "pushButton_reset"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(page.getSettingValue(132), 75.0f, Timeout);
    QCOMPARE(page.getSettingValue(100), 80.0f);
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
    Board board(kind, senderFirst);
    board.sim.fluidNCBoard().setConfiguration({"axes:", "  z:", "    max_travel_mm: 95.500",
                                               "    max_rate_mm_per_min: 1800.000", "    acceleration_mm_per_sec2: abc"});
    Machine_Settings page;
    if (!senderFirst)
        Maschine::instance()->setSender(&board.sender);
    QCOMPARE(page.getSettingValue(132), 0.0f);
    QVERIFY(board.open());

    if (kind == Kind::KitBoard) {
        QTRY_COMPARE_WITH_TIMEOUT(page.getSettingValue(132), 80.0f, Timeout);
        QCOMPARE(page.getFluidNCSettingValue(132), QString());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(page.getSettingValue(132), 95.5f, Timeout);
    QCOMPARE(page.getFluidNCSettingValue(132), QStringLiteral(" 95.500"));
    QCOMPARE(page.getSettingValue(112), 1800.0f);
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
    child<QTabWidget>(&page, "tabWidget")->setCurrentIndex(2);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(board.open(Endpoint::WebSocket));
    auto* settings = child<QTreeWidget>(&page, "treeWidget_Settings");
    QTRY_VERIFY_WITH_TIMEOUT(settings->topLevelItemCount() > 0, Timeout);
    auto* wifi = child<QTreeWidget>(&page, "treeWidget_Connection");
    QTRY_COMPARE_WITH_TIMEOUT(wifi->topLevelItemCount(), 9, Timeout);
    QVERIFY(wifi->isVisible());
    // Open the axes, so that the picture shows rows.
    for (QTreeWidgetItemIterator it(settings); *it; ++it)
        if (qobject_cast<QLabel*>(settings->itemWidget(*it, 0)) && (*it)->parent() == nullptr) {
            if (static_cast<QLabel*>(settings->itemWidget(*it, 0))->text() == QLatin1String("axes"))
                settings->expandItem(*it), settings->expandItem((*it)->child(3));
        }
    QVERIFY(settings->isVisible());
    WorkPageFixture::screenshot(&page, "vantrell-settings-fluidnc.png");
}

VANTRELL_WINDOW_TEST_MAIN(TestMachineSettings)

#include "tst_Machine_Settings.moc"
