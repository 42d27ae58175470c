// The Motor Driver tab of the machine settings page against the simulated controller: as a kit
// board on the pseudo-terminal (scripted firmware versions and driver payloads) and as a FluidNC
// board on the WebSocket (the TMC2590 section queries and "$MI" diagnostics). The first version
// reply chooses the driver pages, driver replies reach both pages of their axis, every text for
// the board goes out three times, the advanced box reads the drivers, and the tab is shown in a
// real window (an X server of its own; the screenshots go to the temporary folder).
#include "tests/support/TestMain.h"
#include "BoardFixture.h"
#include "tests/vantrell/app/WorkPageFixture.h"
#include "vantrell/settings/MachineDriverSettings.h"
#include "vantrell/settings/Machine_Settings.h"
#include "vantrell/settings/MaschineDriverSettingTMC2590.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTranslator>

using namespace BoardFixture;
using WorkPageFixture::child;

namespace {

const QStringList olderTabs{"Driver_Info", "DriverX", "DriverY", "DriverZ"};
const QStringList tmc2590Tabs{"Driver_Info", "DriverTMC2560_X", "DriverTMC2560_Y", "DriverTMC2560_Z"};
const QStringList allTabs{"Driver_Info",     "DriverX",         "DriverY",        "DriverZ",
                          "DriverTMC2560_X", "DriverTMC2560_Y", "DriverTMC2560_Z"};

QStringList driverTabs(Machine_Settings& page)
{
    auto* tabs = child<QTabWidget>(&page, "DriverTab");
    QStringList names;
    for (int i = 0; i < tabs->count(); ++i)
        names << tabs->widget(i)->objectName();
    return names;
}

QString firmwareLabel(Machine_Settings& page)
{
    return child<QLabel>(&page, "label_FirmwareVersion")->text();
}

MachineDriverSettings* older(Machine_Settings& page, const char* axis)
{
    return child<MachineDriverSettings>(&page, qPrintable(QStringLiteral("Driver") + QLatin1String(axis)));
}

MaschineDriverSettingTMC2590* tmc2590(Machine_Settings& page, const char* axis)
{
    return child<MaschineDriverSettingTMC2590>(&page, qPrintable(QStringLiteral("DriverTMC2560_") + QLatin1String(axis)));
}

QString edit(QWidget* page, const char* field)
{
    return child<QLineEdit>(page, qPrintable(QStringLiteral("lineEdit_") + QLatin1String(field)))->text();
}

QString label(QWidget* page, const char* name)
{
    return child<QLabel>(page, name)->text();
}

// What every driver page shows: the older pages' words and the TMC2590 pages' DRVCTRL fields, stall
// flag and load.
QStringList driverState(Machine_Settings& page)
{
    QStringList state;
    for (const char* axis : {"X", "Y", "Z"}) {
        state << older(page, axis)->getConfig0() + older(page, axis)->getConfig1()
                     + (child<QRadioButton>(older(page, axis), "OC_AP_H")->isChecked() ? "+" : "-");
        QWidget* driver = tmc2590(page, axis);
        state << edit(driver, "INTPOL") + edit(driver, "DEDGE") + edit(driver, "MRES") + ' ' + label(driver, "label_ST")
                     + ' ' + label(driver, "label_load");
    }
    return state;
}

QList<QByteArray> repeated(const QList<QByteArray>& lines)
{
    QList<QByteArray> list;
    for (const QByteArray& line : lines)
        list << line << line << line;
    return list;
}

// Waits until the page has handled `count` kit-board replies containing the text.
bool handled(const LogRecorder& log, const QString& text, int count)
{
    return QTest::qWaitFor(
        [&] { return log.containing(QStringLiteral("Machine_Settings::getUsbVantrellMessage")).filter(text).size() >= count; },
        Timeout);
}

// Opens the kit board; true once the page has handled the two version replies of the unlock.
bool openKitBoard(Board& board, const LogRecorder& log)
{
    return board.open() && handled(log, QStringLiteral("(VRX:Version|"), 2);
}

} // namespace

class TestMotorDriverTab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void tabBeforeAnyReply();
    void firstVersionChoosesDriverPages_data();
    void firstVersionChoosesDriverPages();
    void driverRepliesReachBothPagesOfTheAxis_data();
    void driverRepliesReachBothPagesOfTheAxis();
    void otherRepliesChangeNothing();
    void pageTextsGoOutThreeTimes_data();
    void pageTextsGoOutThreeTimes();
    void advancedBoxReadsTheDrivers();
    void powerSupplyCheck();
    void fluidNCBoard();
    void firmwareVersionKeptOnLanguageChange();
    void tabInWindow_data();
    void tabInWindow();
};

void TestMotorDriverTab::cleanupTestCase()
{
    Maschine::shutdown();
}

// Before the board answered: all seven driver tabs, the advanced box hidden and off, the power row
// undefined; the pages have their driver names.
void TestMotorDriverTab::tabBeforeAnyReply()
{
    Machine_Settings page;
    QCOMPARE(driverTabs(page), allTabs);
    auto* tabs = child<QTabWidget>(&page, "DriverTab");
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    QCOMPARE(texts, (QStringList{"Info", "Driver X", "Driver Y", "Driver Z", "Driver X", "Driver Y", "Driver Z"}));
    QVERIFY(child(&page, "AdvancedSettings")->isHidden());
    QVERIFY(!child(&page, "AdvancedSettings")->isEnabled());
    QVERIFY(!child<QCheckBox>(&page, "checkBox_AdvancedSettings")->isChecked());
    QCOMPARE(firmwareLabel(page), QStringLiteral("0"));
    QCOMPARE(label(&page, "label_powersupply"), QStringLiteral("undefined"));
    QVERIFY(!child(&page, "widget_7")->isHidden());

    // The driver pages work while the advanced box is on; without a sender it sends nothing.
    QSignalSpy sent(tmc2590(page, "Z"), &MaschineDriverSettingTMC2590::writeMessage);
    child<QPushButton>(tmc2590(page, "Z"), "pushButton_check")->click();
    QCOMPARE(sent.size(), 0);
    child<QCheckBox>(&page, "checkBox_AdvancedSettings")->setChecked(true);
    child<QLineEdit>(tmc2590(page, "Z"), "lineEdit_INTPOL")->setText(QStringLiteral("1"));
    child<QLineEdit>(tmc2590(page, "Z"), "lineEdit_DEDGE")->setText(QStringLiteral("0"));
    child<QLineEdit>(tmc2590(page, "Z"), "lineEdit_MRES")->setText(QStringLiteral("0100"));
    child<QPushButton>(tmc2590(page, "Z"), "pushButton_check")->click();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().first().toString(), QStringLiteral("(VRX:Driver3T|516)\n"));
}

void TestMotorDriverTab::firstVersionChoosesDriverPages_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("3: TMC2590") << QByteArray("3") << tmc2590Tabs;
    QTest::newRow("12: TMC2590") << QByteArray("12") << tmc2590Tabs;
    QTest::newRow("2: older drivers") << QByteArray("2") << olderTabs;
    QTest::newRow("3.1 counts as 0") << QByteArray("3.1") << olderTabs;
    QTest::newRow("a letter counts as 0") << QByteArray("3a") << olderTabs;
    QTest::newRow("empty counts as 0") << QByteArray() << olderTabs;
}

// The unlock asks the kit board for its version: the first reply chooses the pages; a later one
// (asked by the advanced box) only changes the label.
void TestMotorDriverTab::firstVersionChoosesDriverPages()
{
    QFETCH(QByteArray, version);
    QFETCH(QStringList, tabs);
    LogRecorder log;
    Board board(Kind::KitBoard);
    board.sim.kitBoardReplies().setPayload("Version", version);
    Machine_Settings page;
    QVERIFY(openKitBoard(board, log));
    QCOMPARE(driverTabs(page), tabs);
    QCOMPARE(firmwareLabel(page), QString::fromLatin1(version));
    QVERIFY(!child(&page, "widget_7")->isHidden());

    board.sim.kitBoardReplies().setPayload("Version", "4");
    child<QCheckBox>(&page, "checkBox_AdvancedSettings")->setChecked(true);
    QTRY_COMPARE_WITH_TIMEOUT(firmwareLabel(page), QStringLiteral("4"), Timeout);
    QCOMPARE(driverTabs(page), tabs);
}

void TestMotorDriverTab::driverRepliesReachBothPagesOfTheAxis_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("olderY");
    QTest::addColumn<QString>("tmc2590Y");
    const QString olderFresh = QStringLiteral("00100000000000010110000000000000+");
    // An older board's read-back: the older page takes its words, the TMC2590 page reads 0.
    QTest::newRow("read-back, older board")
        << QByteArray("Driver2G") << QByteArray("00111101010101100111000000101011")
        << "00111101010101100111000000101011+" << "000000 UNDEFINED UNDEFINED";
    QTest::newRow("read-back, TMC2590 board")
        << QByteArray("Driver2G") << QByteArray("516|590276|655360|787743|917520") << olderFresh
        << "100100 UNDEFINED UNDEFINED";
    QTest::newRow("status, older board")
        << QByteArray("Driver2") << QByteArray("10000000000000001100100000000001")
        << "00100000000000010110000000000000+" << "000000 OK 0";
    QTest::newRow("status, TMC2590 board")
        << QByteArray("Driver2") << QByteArray("8390672") << olderFresh << "000000 Error 512";
}

// The board's replies for driver 2 reach the Y page of both kinds, whatever tabs are shown: the
// read-back asked by the advanced box, the status that answers a driver page's command.
void TestMotorDriverTab::driverRepliesReachBothPagesOfTheAxis()
{
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, payload);
    QFETCH(QString, olderY);
    QFETCH(QString, tmc2590Y);
    LogRecorder log;
    Board board(Kind::KitBoard);
    board.sim.kitBoardReplies().setPayload(kind, payload);
    const bool readBack = kind.endsWith('G');
    // The advanced box reads all three drivers: X and Z answer with words of their own.
    board.sim.kitBoardReplies().setPayload("Driver1G", "520");
    board.sim.kitBoardReplies().setPayload("Driver3G", "768");
    Machine_Settings page;
    QVERIFY(openKitBoard(board, log));
    QStringList expected = driverState(page);

    child<QCheckBox>(&page, "checkBox_AdvancedSettings")->setChecked(true);
    QVERIFY(handled(log, QStringLiteral("(VRX:Driver3G|"), 3));
    expected[1] = QStringLiteral("101000 UNDEFINED UNDEFINED");
    expected[5] = QStringLiteral("110000 UNDEFINED UNDEFINED");
    if (!readBack) {
        // Y's read-back was the board's default, five zero words.
        expected[3] = QStringLiteral("000000 UNDEFINED UNDEFINED");
        QCOMPARE(driverState(page), expected);
        child<QPushButton>(older(page, "Y"), "Config1_ButtonTest")->click();
        QVERIFY(handled(log, QStringLiteral("(VRX:Driver2|"), 3));
    }
    expected[2] = olderY;
    expected[3] = tmc2590Y;
    QCOMPARE(driverState(page), expected);
}

// The board's identity and power-supply replies are recognised and change nothing, also when
// they carry what would read as driver words.
void TestMotorDriverTab::otherRepliesChangeNothing()
{
    LogRecorder log;
    Board board(Kind::KitBoard);
    Machine_Settings page;
    QVERIFY(openKitBoard(board, log));
    const QStringList before = driverState(page);
    const QString version = firmwareLabel(page);
    board.sim.sendLine("(VRX:UIDG|00111101010101100111000000101011)");
    board.sim.sendLine("(VRX:P|00111101010101100111000000101011)");
    board.sim.sendLine("(VRX:Unknown|516)");
    QVERIFY(handled(log, QStringLiteral("(VRX:Unknown|"), 1));
    QCOMPARE(log.containing(QStringLiteral("Machine_Settings::getUsbVantrellMessage")).filter(QStringLiteral("(VRX:UIDG|")).size(), 1);
    QCOMPARE(driverState(page), before);
    QCOMPARE(firmwareLabel(page), version);
    QCOMPARE(label(&page, "label_powersupply"), QStringLiteral("undefined"));
}

void TestMotorDriverTab::pageTextsGoOutThreeTimes_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("older driver page, Config0 Save") << QByteArray("2") << QByteArray("(VRX:Driver2S|0010000000000001)");
    QTest::newRow("TMC2590 page, DRVCTRL SAVE") << QByteArray("3") << QByteArray("(VRX:Driver2S|516)");
}

// What a driver page sends reaches the board three times, in a row.
void TestMotorDriverTab::pageTextsGoOutThreeTimes()
{
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, line);
    LogRecorder log;
    Board board(Kind::KitBoard);
    board.sim.kitBoardReplies().setPayload("Version", version);
    Machine_Settings page;
    QVERIFY(openKitBoard(board, log));
    child<QCheckBox>(&page, "checkBox_AdvancedSettings")->setChecked(true);
    QCOMPARE(board.received().size(), 12); // the box's queries
    if (version == "2") {
        child<QPushButton>(older(page, "Y"), "Config0_ButtonSave")->click();
    } else {
        child<QLineEdit>(tmc2590(page, "Y"), "lineEdit_INTPOL")->setText(QStringLiteral("1"));
        child<QLineEdit>(tmc2590(page, "Y"), "lineEdit_DEDGE")->setText(QStringLiteral("0"));
        child<QLineEdit>(tmc2590(page, "Y"), "lineEdit_MRES")->setText(QStringLiteral("0100"));
        child<QPushButton>(tmc2590(page, "Y"), "pushButton_DRVCTR")->click();
    }
    QCOMPARE(board.received(), repeated({line}));
}

// Checking the box shows it and asks for the version and the three drivers; unchecking hides it
// and asks again: 24 lines.
void TestMotorDriverTab::advancedBoxReadsTheDrivers()
{
    Board board(Kind::KitBoard);
    Machine_Settings page;
    QVERIFY(board.open());
    auto* box = child<QCheckBox>(&page, "checkBox_AdvancedSettings");
    QWidget* advanced = child(&page, "AdvancedSettings");
    box->setChecked(true);
    QVERIFY(!advanced->isHidden());
    QVERIFY(advanced->isEnabled());
    box->setChecked(false);
    QVERIFY(advanced->isHidden());
    QVERIFY(!advanced->isEnabled());
    const QList<QByteArray> queries =
        repeated({"(VRX:Version)", "(VRX:Driver1G)", "(VRX:Driver2G)", "(VRX:Driver3G)"});
    QCOMPARE(board.received(), queries + queries);
}

// The power-supply check sends its query once; the answer leaves the label as it is.
void TestMotorDriverTab::powerSupplyCheck()
{
    LogRecorder log;
    Board board(Kind::KitBoard);
    Machine_Settings page;
    QVERIFY(board.open());
    QTest::mouseClick(child<QPushButton>(&page, "pushButton_check_powersupply"), Qt::LeftButton);
    QCOMPARE(board.received(), QList<QByteArray>{"(VRX:P|00000)"});
    // The unlock's own query was answered too.
    QVERIFY(handled(log, QStringLiteral("(VRX:P|"), 2));
    QCOMPARE(label(&page, "label_powersupply"), QStringLiteral("undefined"));
}

// On a FluidNC board: the TMC2590 pages stay and the power row goes at the banner; kit-board
// replies are ignored; the box queries the three drivers' sections (again on every change), and
// each diagnostic line is read once by its axis's page however often the box was toggled.
void TestMotorDriverTab::fluidNCBoard()
{
    LogRecorder log;
    Board board(Kind::FluidNC);
    board.sim.fluidNCBoard().setDriverStatus('X', 8390672);
    board.sim.fluidNCBoard().setDriverStatus('Z', 16);
    Machine_Settings page;
    QVERIFY(board.open(Endpoint::WebSocket));
    QCOMPARE(driverTabs(page), tmc2590Tabs);
    QVERIFY(child(&page, "widget_7")->isHidden());
    QCOMPARE(board.received(), (QList<QByteArray>{"$CD", "$Config/Filename"})); // the FluidNC page's

    QSignalSpy feedback(board.sender.getStatus(), &GRBL::Status::emitFeedbackMessage);
    board.sim.sendLine("(VRX:Version|2)");
    board.sim.sendLine("(VRX:Driver1G|516)");
    board.sim.sendLine("[MSG:after the kit-board lines]");
    QTRY_VERIFY_WITH_TIMEOUT(!feedback.isEmpty() && feedback.last().first().toString().contains(QLatin1String("after")),
                             Timeout);
    QCOMPARE(firmwareLabel(page), QStringLiteral("0"));
    QCOMPARE(driverTabs(page), tmc2590Tabs);
    QCOMPARE(edit(tmc2590(page, "X"), "MRES"), QString());
    QVERIFY(log.containing(QStringLiteral("Machine_Settings::getUsbVantrellMessage")).isEmpty());

    auto* box = child<QCheckBox>(&page, "checkBox_AdvancedSettings");
    box->setChecked(true);
    const QList<QByteArray> queries{"$axes/x/motor0/tmc_2590", "$axes/y/motor0/tmc_2590", "$axes/z/motor0/tmc_2590"};
    QCOMPARE(board.received(), queries);
    QTRY_COMPARE_WITH_TIMEOUT(edit(tmc2590(page, "Z"), "MRES"), QStringLiteral("0100"), Timeout);
    QCOMPARE(edit(tmc2590(page, "Y"), "CS"), QStringLiteral("11111"));
    box->setChecked(false);
    QCOMPARE(board.received(), queries);
    box->setChecked(true);
    QCOMPARE(board.received(), queries);

    QTest::mouseClick(child<QPushButton>(tmc2590(page, "X"), "pushButton_check"), Qt::LeftButton);
    QCOMPARE(board.received(), QList<QByteArray>{"$MI"});
    QTRY_COMPARE_WITH_TIMEOUT(label(tmc2590(page, "Z"), "label_ST"), QStringLiteral("Error"), Timeout);
    QCOMPARE(label(tmc2590(page, "X"), "label_load"), QStringLiteral("512"));
    QCOMPARE(label(tmc2590(page, "Y"), "label_ST"), QStringLiteral("OK"));
    const QStringList diagnostics = log.containing(QStringLiteral("MaschineDriverSettingTMC2590::setFluidNCStatus"));
    QCOMPARE(diagnostics.size(), 3);
    QCOMPARE(diagnostics.filter(QStringLiteral("\"X\"")).size(), 1);
}

// A language change applies the texts again but keeps the version the board reported.
void TestMotorDriverTab::firmwareVersionKeptOnLanguageChange()
{
    LogRecorder log;
    Board board(Kind::KitBoard);
    Machine_Settings page;
    QVERIFY(openKitBoard(board, log));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&page, &change);
    QCOMPARE(firmwareLabel(page), QStringLiteral("3"));
    QCOMPARE(driverTabs(page), tmc2590Tabs);
    QCOMPARE(child<QTabWidget>(&page, "DriverTab")->tabText(1), QStringLiteral("Driver X"));
}

void TestMotorDriverTab::tabInWindow_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("tabText");
    for (const char* version : {"2", "3"}) {
        QTest::addRow("version %s, English", version) << QByteArray(version) << "en" << "Motor Driver";
        QTest::addRow("version %s, German", version) << QByteArray(version) << "ge" << "Motortreiber";
        QTest::addRow("version %s, Persian", version) << QByteArray(version) << "fa" << "درایور موتور";
    }
}

// The Motor Driver tab of the page in a real window after the version reply, in each language (the
// driver pages take their texts when they are built): the Info tab, then the X driver page of the
// kind the version chose.
void TestMotorDriverTab::tabInWindow()
{
    QFETCH(QByteArray, version);
    QFETCH(QString, language);
    QFETCH(QString, tabText);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(VANTRELL_RUN_DIR "/translations/translation_") + language + ".qm"));
    QCoreApplication::installTranslator(&translator);
    QApplication::setLayoutDirection(language == QLatin1String("fa") ? Qt::RightToLeft : Qt::LeftToRight);
    LogRecorder log;
    Board board(Kind::KitBoard);
    board.sim.kitBoardReplies().setPayload("Version", version);
    Machine_Settings page;
    page.resize(1100, 800);
    auto* tabs = child<QTabWidget>(&page, "tabWidget");
    tabs->setCurrentWidget(child(&page, "tab_3"));
    QCOMPARE(tabs->tabText(tabs->currentIndex()), tabText);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(openKitBoard(board, log));
    auto* box = child<QCheckBox>(&page, "checkBox_AdvancedSettings");
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QStyle::visualPos(page.layoutDirection(), box->rect(), QPoint(20, 20)));
    QTRY_VERIFY(child(&page, "AdvancedSettings")->isVisible());
    QVERIFY(child(&page, "label_FirmwareVersion")->isVisible());
    const QString name = (version == "2" ? QStringLiteral("older-") : QStringLiteral("tmc2590-")) + language;
    WorkPageFixture::screenshot(&page, qPrintable(QStringLiteral("vantrell-settings-motordriver-info-%1.png").arg(name)));
    child<QTabWidget>(&page, "DriverTab")->setCurrentIndex(1);
    QVERIFY(child(&page, version == "2" ? "DriverX" : "DriverTMC2560_X")->isVisible());
    WorkPageFixture::screenshot(&page, qPrintable(QStringLiteral("vantrell-settings-motordriver-%1.png").arg(name)));
    QCoreApplication::removeTranslator(&translator);
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_MAIN_FUNCTION(startMotorDriverTab)
{
    // A real window: the X display when there is one (CTest starts a server for each).
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestMotorDriverTab test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MotorDriverTab.moc"
