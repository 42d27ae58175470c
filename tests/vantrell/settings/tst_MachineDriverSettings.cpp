// The driver page of kit boards before firmware version 3: the Config0 and Config1 words built
// from its radio buttons and sent with the save and test commands, the read-back reply that sets
// the buttons, and the fault reply in its long and short form.
#include "BoardFixture.h"
#include "tests/vantrell/app/WorkPageFixture.h"
#include "vantrell/settings/MachineDriverSettings.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include "tests/support/TestMain.h"

using WorkPageFixture::child;

namespace {

// The page's fourteen fault indicators in the order of the status word.
const char* const indicatorNames[] = {"Fault_FaultFlag", "temperature", "undervoltage", "stall",
                                      "OL_B",            "OL_A",        "OC_BM_L",      "OC_BM_H",
                                      "OC_BP_L",         "OC_BP_H",     "OC_AM_L",      "OC_AM_H",
                                      "OC_AP_L",         "OC_AP_H"};

// The names of the indicators that are on.
QStringList indicatorsOn(MachineDriverSettings& page)
{
    QStringList on;
    for (const char* name : indicatorNames)
        if (child<QRadioButton>(&page, name)->isChecked())
            on << QLatin1String(name);
    return on;
}

// The names of every checked radio button of the register groups.
QStringList checkedButtons(MachineDriverSettings& page)
{
    QStringList names;
    for (QRadioButton* button : page.findChildren<QRadioButton*>())
        if (button->isChecked() && !child(&page, "Fault")->isAncestorOf(button))
            names << button->objectName();
    names.sort();
    return names;
}

// Clicks the named button and returns what the page sent.
QStringList click(MachineDriverSettings& page, const char* button)
{
    QSignalSpy sent(&page, &MachineDriverSettings::writeMessage);
    child<QPushButton>(&page, button)->click();
    QStringList lines;
    for (const QList<QVariant>& arguments : qAsConst(sent))
        lines << arguments.at(0).toString();
    return lines;
}

} // namespace

class TestMachineDriverSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void freshPageCommands_data();
    void freshPageCommands();
    void timeFieldFollowsPwmMode_data();
    void timeFieldFollowsPwmMode();
    void readBackSetsButtons();
    void readBackLength_data();
    void readBackLength();
    void faultLongAndShortForm();
    void temperatureStates_data();
    void temperatureStates();
    void shortFaultPayloadChangesNothing();
    void microstepSettingsShowAndHide();
    void bothFormsInWindow();
};

void TestMachineDriverSettings::freshPageCommands_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("line");
    // Only "Synchronous" is checked: the time field comes from the (unset) frequency group and
    // the PWM character is 1; no clock button is checked, so the clock character is 1.
    QTest::newRow("Config0 Save") << "Config0_ButtonSave" << "(VRX:Driver2S|0010000000000001)\n";
    QTest::newRow("Config0 Test") << "Config0_ButtonTest" << "(VRX:Driver2T|0010000000000001)\n";
    QTest::newRow("Check sends the Config0 test") << "Fault_ButtonCheck" << "(VRX:Driver2T|0010000000000001)\n";
    QTest::newRow("Config1 Save") << "Config1_ButtonSave" << "(VRX:Driver2S|0110000000000000)\n";
    QTest::newRow("Config1 Test") << "Config1_ButtonTest" << "(VRX:Driver2T|0110000000000000)\n";
}

void TestMachineDriverSettings::freshPageCommands()
{
    QFETCH(QString, button);
    QFETCH(QString, line);
    MachineDriverSettings page;
    page.setDriverName(QStringLiteral("Driver2"));
    QCOMPARE(click(page, qPrintable(button)), QStringList{line});
}

void TestMachineDriverSettings::timeFieldFollowsPwmMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("word");
    //                                                 00 1 00 00 000 00 time pwm
    QTest::newRow("fixed off-time: 36 us") << "fixed_off_time" << "0010000000001000";
    QTest::newRow("fixed frequency: 64 us") << "fixed_frequency" << "0010000000001111";
}

// Off time and PWM period share characters 12..14: the PWM mode chooses which group writes them.
void TestMachineDriverSettings::timeFieldFollowsPwmMode()
{
    QFETCH(QString, mode);
    QFETCH(QString, word);
    MachineDriverSettings page;
    page.setDriverName(QStringLiteral("Driver1"));
    child<QRadioButton>(&page, "off_ys_36")->setChecked(true);
    child<QRadioButton>(&page, "fre_ys_64")->setChecked(true);
    child<QRadioButton>(&page, qPrintable(mode))->setChecked(true);
    QCOMPARE(page.getConfig0(), word);
    QCOMPARE(click(page, "Config0_ButtonSave"), QStringList{"(VRX:Driver1S|" + word + ")\n"});
}

// Every field is read at its place, the sensitivity by the button's name (s_10 for 1010), and the
// words come back as they went in.
void TestMachineDriverSettings::readBackSetsButtons()
{
    MachineDriverSettings page;
    page.setConfig(QStringLiteral("0011110101010110" "0111000000101011"));
    QCOMPARE(checkedButtons(page),
             (QStringList{"blank_ys_1_5", "d_temperature", "decay_ys_10", "external", "fixed_off_time", "fre_ys_46",
                          "o_ys_2", "off_ys_32", "p_75", "s_10", "sixteenth", "synchronous"}));
    QCOMPARE(page.getConfig0(), QStringLiteral("0011110101010110"));
    QCOMPARE(page.getConfig1(), QStringLiteral("0111000000101011"));

    // A second reply moves every group: no button is left checked beside the new one.
    page.setConfig(QStringLiteral("0000000000000001" "0100000000000000"));
    QCOMPARE(checkedButtons(page), (QStringList{"blank_ys_1", "d_fault", "decay_ys_2", "diode", "fixed_frequency",
                                                "fre_ys_24", "full", "internal", "o_ys_0_5", "off_ys_20", "p_25",
                                                "s_0"}));
    QCOMPARE(page.getConfig1(), QStringLiteral("0100000000000000"));
}

void TestMachineDriverSettings::readBackLength_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("config0");
    QTest::addColumn<QString>("config1");
    const QString words = QStringLiteral("0011110101010110" "0111000000101011");
    QTest::newRow("31 characters: only logged") << words.left(31) << "0010000000000001" << "0110000000000000";
    QTest::newRow("40 characters: the first 32 count") << words + "11111111" << "0011110101010110"
                                                       << "0111000000101011";
    // The TMC2590 page's read-back, which reaches this page too.
    QTest::newRow("TMC2590 words: too short") << "516|590276|655360|787743|917520" << "0010000000000001"
                                              << "0110000000000000";
    // Anything but '1' reads as 0.
    QTest::newRow("other characters read as 0") << "xx1x1x0a0b0c0d0e" "0121212121212121" << "0010100000000000"
                                                << "0101000000010101";
}

void TestMachineDriverSettings::readBackLength()
{
    QFETCH(QString, payload);
    QFETCH(QString, config0);
    QFETCH(QString, config1);
    BoardFixture::LogRecorder log;
    MachineDriverSettings page;
    page.setConfig(payload);
    QCOMPARE(page.getConfig0(), config0);
    QCOMPARE(page.getConfig1(), config1);
    QCOMPARE(log.containing(QStringLiteral("Set Config")).size(), 1);
    QVERIFY(log.containing(QStringLiteral("Set Config")).first().contains(payload));
}

// Long form: every indicator follows its character; short form (first word "01…"): only the
// first six.
void TestMachineDriverSettings::faultLongAndShortForm()
{
    MachineDriverSettings page;
    QCOMPARE(indicatorsOn(page).size(), 14); // all on at construction
    page.setFault(QStringLiteral("1000000000000000" "1100100000000001"));
    QCOMPARE(indicatorsOn(page), (QStringList{"Fault_FaultFlag", "temperature", "undervoltage", "OC_AP_H"}));
    QCOMPARE(child<QRadioButton>(&page, "temperature")->text(), QStringLiteral("Hot Warning"));

    MachineDriverSettings fresh;
    fresh.setFault(QStringLiteral("0100000000000000" "1100100000000001"));
    QCOMPARE(indicatorsOn(fresh), (QStringList{"Fault_FaultFlag", "temperature", "undervoltage", "OC_BM_L", "OC_BM_H",
                                               "OC_BP_L", "OC_BP_H", "OC_AM_L", "OC_AM_H", "OC_AP_L", "OC_AP_H"}));
    // The short form after a long one leaves the overcurrent indicators as they were.
    page.setFault(QStringLiteral("0100000000000000" "0000011100000000"));
    QCOMPARE(indicatorsOn(page), (QStringList{"stall", "OL_B", "OL_A", "OC_AP_H"}));
}

void TestMachineDriverSettings::temperatureStates_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("text");
    QTest::newRow("11 shutdown") << "11" << true << "Overtemperature Shutdown";
    QTest::newRow("10 hot") << "10" << true << "Hot Warning";
    QTest::newRow("01 cold") << "01" << true << "Cold Warning";
    QTest::newRow("00 normal") << "00" << false << "";
    QTest::newRow("x1: only '1' counts") << "x1" << true << "Cold Warning";
}

void TestMachineDriverSettings::temperatureStates()
{
    QFETCH(QString, flags);
    QFETCH(bool, on);
    QFETCH(QString, text);
    MachineDriverSettings page;
    page.setFault(QStringLiteral("1000000000000000" "0") + flags + QStringLiteral("0000000000000"));
    auto* temperature = child<QRadioButton>(&page, "temperature");
    QCOMPARE(temperature->isChecked(), on);
    QCOMPARE(temperature->text(), text);
}

void TestMachineDriverSettings::shortFaultPayloadChangesNothing()
{
    BoardFixture::LogRecorder log;
    MachineDriverSettings page;
    page.setFault(QStringLiteral("1000000000000000" "000000000000000"));
    QCOMPARE(indicatorsOn(page).size(), 14);
    QVERIFY(log.containing(QStringLiteral("Set Fault")).isEmpty());
}

void TestMachineDriverSettings::microstepSettingsShowAndHide()
{
    MachineDriverSettings page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QWidget* advanced = child(&page, "widget_advanced_power_settings");
    QWidget* showButton = child(&page, "widget_advance_power_settings_button");
    QVERIFY(!advanced->isVisible());
    QVERIFY(showButton->isVisible());
    QTest::mouseClick(child<QPushButton>(&page, "pushButton_show_power_settings"), Qt::LeftButton);
    QVERIFY(advanced->isVisible());
    QVERIFY(!showButton->isVisible());
    QTest::mouseClick(child<QPushButton>(&page, "pushButton_hide_power_settings"), Qt::LeftButton);
    QVERIFY(!advanced->isVisible());
    QVERIFY(showButton->isVisible());
}

// The page in a real window, its fault section after a long-form reply and its register groups
// after a read-back (the screenshots go to the temporary folder).
void TestMachineDriverSettings::bothFormsInWindow()
{
    MachineDriverSettings page;
    page.resize(708, page.sizeHint().height());
    page.setConfig(QStringLiteral("0011110101010110" "0111000000101011"));
    page.setFault(QStringLiteral("1000000000000000" "1100100000000001"));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    WorkPageFixture::screenshot(&page, "vantrell-driver-older-fault.png");
    child<QPushButton>(&page, "pushButton_show_power_settings")->click();
    page.resize(708, page.sizeHint().height());
    QWidget* config0 = child(&page, "Config0");
    QCOMPARE(config0->isVisible(), true);
    config0->grab().save(QDir::temp().filePath(QStringLiteral("vantrell-driver-older-config0.png")));
}

TEST_MAIN_FUNCTION(startMachineDriverSettings)
{
    // A real window: the X display when there is one (CTest starts a server for each).
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestMachineDriverSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MachineDriverSettings.moc"
