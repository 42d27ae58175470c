// The settings window: the page it starts on, the pages that its buttons and the PCB and 3D
// pages' calls choose, "Done" hiding it, the controller settings it hands on, its fixed positions
// and its registration in the hub together with its PCB settings page.
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/Machine_Settings.h"
#include "vantrell/settings/Settings.h"
#include "vantrell/workflows/Mode_PCB.h"
#include "vantrell/workflows/Pcb_Settings.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <cmath>

namespace {

QStackedWidget* pages(Settings& window)
{
    return window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget_6"));
}

QPushButton* button(Settings& window, const char* name)
{
    auto* found = window.findChild<QPushButton*>(QLatin1String(name));
    if (!found)
        qFatal("no button %s", name);
    return found;
}

const QString Chosen = QStringLiteral("color: rgb(117, 117, 117); border-color: #0277bd; background-color: #efefef;");
const QString Other = QStringLiteral("color: rgb(36, 36, 36); border-color: rgb(117, 117, 117); background-color: #fff;");

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();

    void startsHiddenOnTheMachinePage();
    void showCallsPickPagesDoneHides();
    void pageButtonsChooseAndStyle_data();
    void pageButtonsChooseAndStyle();
    void grblSettingFromTheMachinePage();
    void fixedPositions();
    void newestWindowAndItsPcbPageRegistered();
};

void TestSettings::cleanup()
{
    Maschine::shutdown();
}

void TestSettings::startsHiddenOnTheMachinePage()
{
    Settings window;
    QVERIFY(!window.isVisible());
    QCOMPARE(pages(window)->currentIndex(), 1);
    QCOMPARE(pages(window)->currentWidget()->objectName(), QStringLiteral("Machine_GRBL_Settings"));
    for (const char* name : {"button_settings_machine", "button_settings_stl", "button_settings_pcb"})
        QVERIFY(button(window, name)->styleSheet().isEmpty());
}

void TestSettings::showCallsPickPagesDoneHides()
{
    Settings window;
    window.showPcbSettings();
    QVERIFY(window.isVisible());
    QCOMPARE(pages(window)->currentWidget()->objectName(), QStringLiteral("PCB_Settings"));
    QTest::mouseClick(button(window, "pushButton"), Qt::LeftButton);
    QVERIFY(!window.isVisible());

    window.showStlSettings();
    QVERIFY(window.isVisible());
    QCOMPARE(pages(window)->currentIndex(), 2);
    QCOMPARE(pages(window)->currentWidget()->objectName(), QStringLiteral("STL_Settings"));
    QTest::mouseClick(button(window, "button_exit3Dsettings"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    // The calls leave the buttons as they were.
    QVERIFY(button(window, "button_settings_pcb")->styleSheet().isEmpty());
}

void TestSettings::pageButtonsChooseAndStyle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("page");
    QTest::newRow("machine") << "button_settings_machine" << 1;
    QTest::newRow("3D") << "button_settings_stl" << 2;
    QTest::newRow("PCB") << "button_settings_pcb" << 0;
}

void TestSettings::pageButtonsChooseAndStyle()
{
    QFETCH(QString, name);
    QFETCH(int, page);
    Settings window;
    window.showStlSettings();
    QTest::mouseClick(button(window, qPrintable(name)), Qt::LeftButton);
    QCOMPARE(pages(window)->currentIndex(), page);
    for (const char* other : {"button_settings_machine", "button_settings_stl", "button_settings_pcb"})
        QCOMPARE(button(window, other)->styleSheet(), QLatin1String(other) == name ? Chosen : Other);
}

void TestSettings::grblSettingFromTheMachinePage()
{
    Settings window;
    QVERIFY(std::isnan(window.getGrblSetting(132)));
    Machine_Settings machine;
    machine.getGRBLSetting(132, 80.5);
    QCOMPARE(window.getGrblSetting(132), 80.5f);
}

void TestSettings::fixedPositions()
{
    Settings window;
    QCOMPARE(window.getHomePosition(), QVector3D(0, 0, 0));
    QCOMPARE(window.getToolCalibrationPosition(), QVector3D(173.0f, 112.5f, 0));
    QCOMPARE(window.getTableOffset(), 2.0f);
}

void TestSettings::newestWindowAndItsPcbPageRegistered()
{
    Mode_PCB page;
    Settings first;
    QCOMPARE(Maschine::instance()->getSettings(), &first);
    QCOMPARE(page.getPcbSettings(), first.findChild<Pcb_Settings*>(QStringLiteral("widget_5")));
    Settings second;
    QCOMPARE(Maschine::instance()->getSettings(), &second);
    QCOMPARE(page.getPcbSettings(), second.findChild<Pcb_Settings*>(QStringLiteral("widget_5")));
}

QTEST_MAIN(TestSettings)
#include "tst_Settings.moc"
