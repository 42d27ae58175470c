// The GRBL tab of the machine settings page against the simulated controller on the
// pseudo-terminal: the "$$" answer of the unlock fills the edits, reported values are shown with
// six significant digits, $13 and $10 raise their alerts, $130-$132 keep the script variable
// `maschine` current, and an edit reaches the controller as one "$N=" line when its editing is
// finished (Enter or leaving the edit) and the value changed, only when it is a plain number and the
// machine is idle, one write at a time.
#include "tests/support/TestMain.h"
#include "BoardFixture.h"
#include "tests/vantrell/app/WorkPageFixture.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/Machine_Settings.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>

#include <memory>

using namespace BoardFixture;
using WorkPageFixture::alertText;
using WorkPageFixture::child;
using WorkPageFixture::clearAlert;

namespace {

const QString inchesAlert = QStringLiteral(
    "GRBL is currently set to report inches!\n\nPlease change your Vantrell settings back to standard in the settings "
    "tab. Alternatively set $13=0 (current value 1)!");
const QString statusReportAlert = QStringLiteral(
    "GRBL is currently not sending status reports!\n\nPlease change your Vantrell settings back to standard in the "
    "settings tab. Alternatively set  $10=1 to work (current value 2)");
const QString notANumber = QStringLiteral("Not sent: enter a number without sign, such as 1500 or 0.01.");
const QString machineBusy = QStringLiteral("Not sent: the machine is busy. Change settings while it is idle.");

// The 34 settings of the tab, with what the simulator's "$$" answer makes them show.
const QMap<int, QString> reportedByTheSimulator{
    {0, "10"},     {1, "25"},     {2, "0"},      {3, "0"},      {4, "0"},     {5, "0"},     {6, "0"},
    {10, "1"},     {11, "0.01"},  {12, "0.002"}, {13, "0"},     {20, "0"},    {21, "0"},    {22, "1"},
    {23, "0"},     {24, "25"},    {25, "500"},   {26, "250"},   {27, "1"},    {30, "1000"}, {31, "0"},
    {32, "0"},     {100, "250"},  {101, "250"},  {102, "250"},  {110, "2500"}, {111, "2500"}, {112, "2500"},
    {120, "250"},  {121, "250"},  {122, "250"},  {130, "300"},  {131, "300"}, {132, "80"},
};

QLineEdit* settingEdit(QWidget* page, int number)
{
    return child<QLineEdit>(page, qPrintable(QStringLiteral("v_%1").arg(number)));
}

QString rowStatus(QWidget* page, int number)
{
    return child<QLabel>(page, qPrintable(QStringLiteral("s_%1").arg(number)))->text();
}

// Every setting edit of the page with its text.
QMap<int, QString> shownSettings(QWidget* page)
{
    QMap<int, QString> shown;
    for (const QLineEdit* edit : page->findChildren<QLineEdit*>(QRegularExpression(QStringLiteral("^v_\\d+$"))))
        shown.insert(edit->objectName().mid(2).toInt(), edit->text());
    return shown;
}

// Sends one line to the controller through the link; true once it is answered.
bool command(Board& board, const QByteArray& line)
{
    GRBL::Message::GrblMessagePtr message = GRBL::Message::makeMessage<GRBL::Message::GrblMessage>(0);
    message->setData(line);
    QSignalSpy finished(message.data(), &GRBL::Message::GrblMessage::msgFinished);
    board.sender.writeMessage(message);
    return finished.wait(Timeout) || !finished.isEmpty();
}

// Shows the page as a window and unlocks the board; true once the "$$" answer fills the page.
bool openFilled(Board& board, Machine_Settings& page)
{
    page.show();
    return QTest::qWaitForWindowActive(&page) && board.open()
           && QTest::qWaitFor([&page] { return shownSettings(&page) == reportedByTheSimulator; }, Timeout);
}

// The `maschine` variable as G-code scripts see it.
QString maschineVariable()
{
    return Maschine::instance()->interpreter.evaluateExpression(
        QStringLiteral("[maschine.x + ',' + maschine.y + ',' + maschine.z]"));
}

} // namespace

class TestGrblSettingsTab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void cleanupTestCase();
    void unlockFillsTheTab();
    void senderRegisteredAfterThePage();
    void reportedValues_data();
    void reportedValues();
    void alerts_data();
    void alerts();
    void maxTravelScript();
    void finishedValueGoesOutOnce_data();
    void finishedValueGoesOutOnce();
    void valuesThatAreNotSent_data();
    void valuesThatAreNotSent();
    void sameNumberIsNoWrite_data();
    void sameNumberIsNoWrite();
    void noWriteWhileTheMachineMoves();
    void oneWriteAtATime();
    void settingValue();

private:
    // Rows of a table whose checks hold whatever earlier rows wrote share one board and page:
    // building and unlocking them is most of a row's time in the sanitizer build. Made for the
    // first row of the function, unlocked and filled; a failed row's are dropped.
    struct Shared
    {
        Board board{Kind::KitBoard};
        Machine_Settings page;
        int rows = 0; // rows that used it before
    };
    Shared* shared();

    std::unique_ptr<Shared> sharedSetup;
    QByteArray sharedFunction;
};

TestGrblSettingsTab::Shared* TestGrblSettingsTab::shared()
{
    if (!sharedSetup) {
        sharedSetup = std::make_unique<Shared>();
        sharedFunction = QTest::currentTestFunction();
        if (!sharedSetup->board.open()
            || !QTest::qWaitFor([this] { return shownSettings(&sharedSetup->page) == reportedByTheSimulator; }, Timeout)) {
            sharedSetup.reset();
            return nullptr;
        }
    } else {
        ++sharedSetup->rows;
    }
    return sharedSetup.get();
}

void TestGrblSettingsTab::init()
{
    clearAlert();
    if (sharedFunction != QTest::currentTestFunction())
        sharedSetup.reset();
}

// A row that failed may have left anything behind: the next starts afresh.
void TestGrblSettingsTab::cleanup()
{
    if (QTest::currentTestFailed())
        sharedSetup.reset();
}

void TestGrblSettingsTab::cleanupTestCase()
{
    sharedSetup.reset();
    Maschine::shutdown();
}

// Before the controller answered every edit is empty; the unlock's "$$" fills all 34.
void TestGrblSettingsTab::unlockFillsTheTab()
{
    Board board(Kind::KitBoard);
    Machine_Settings page;
    QMap<int, QString> empty = reportedByTheSimulator;
    for (QString& text : empty)
        text.clear();
    QCOMPARE(shownSettings(&page), empty);
    QVERIFY(board.open());
    QTRY_COMPARE_WITH_TIMEOUT(shownSettings(&page), reportedByTheSimulator, Timeout);
    QCOMPARE(alertText(), QString());
}

// A page built before the link was registered hears the link once the hub hands it on.
void TestGrblSettingsTab::senderRegisteredAfterThePage()
{
    Board board(Kind::KitBoard, false);
    Maschine::instance()->setSender(nullptr);
    Machine_Settings page;
    Maschine::instance()->setSender(&board.sender);
    QVERIFY(board.open());
    QTRY_COMPARE_WITH_TIMEOUT(settingEdit(&page, 110)->text(), QStringLiteral("2500"), Timeout);
}

void TestGrblSettingsTab::reportedValues_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("number"); // the edit that changes, -1 for none
    QTest::addColumn<QString>("shown");
    QTest::newRow("1500.000") << QByteArray("$110=1500.000") << 110 << "1500";
    QTest::newRow("0.010") << QByteArray("$11=0.010") << 11 << "0.01";
    QTest::newRow("six digits") << QByteArray("$100=1234.5678") << 100 << "1234.57";
    QTest::newRow("large") << QByteArray("$30=24000000") << 30 << "2.4e+07";
    QTest::newRow("-1") << QByteArray("$-1=5") << -1 << "";
    QTest::newRow("150") << QByteArray("$150=5") << -1 << "";
    QTest::newRow("151") << QByteArray("$151=5") << -1 << "";
    QTest::newRow("500") << QByteArray("$500=5") << -1 << "";
    QTest::newRow("no edit for 33") << QByteArray("$33=5") << -1 << "";
}

// A setting line of the controller shows its value in its edit, with six significant digits;
// numbers the page does not show change nothing.
void TestGrblSettingsTab::reportedValues()
{
    QFETCH(QByteArray, line);
    QFETCH(int, number);
    QFETCH(QString, shown);
    Shared* setup = shared();
    QVERIFY(setup);
    Board& board = setup->board;
    Machine_Settings& page = setup->page;
    const QMap<int, QString> before = shownSettings(&page);
    board.sim.sendLine(line);
    // A line that follows it shows when the page has handled both; its value is new to the page.
    const QString marker = QString::number(31 + setup->rows);
    board.sim.sendLine("$1=" + marker.toLatin1());
    QTRY_COMPARE_WITH_TIMEOUT(settingEdit(&page, 1)->text(), marker, Timeout);
    QMap<int, QString> expected = before;
    expected[1] = marker;
    if (number >= 0)
        expected[number] = shown;
    QCOMPARE(shownSettings(&page), expected);
    // Numbers the link cannot read never arrive; the slot ignores them as well.
    page.getGRBLSetting(-1, 5);
    page.getGRBLSetting(150, 5);
    page.getGRBLSetting(500, 5);
    QCOMPARE(shownSettings(&page), expected);
}

void TestGrblSettingsTab::alerts_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<bool>("written"); // false: the controller holds the value already
    QTest::newRow("$13=1: inches") << 13 << "1" << inchesAlert << true;
    QTest::newRow("$13=0") << 13 << "0" << "" << false;
    QTest::newRow("$10=2: no usable status reports") << 10 << "2" << statusReportAlert << true;
    QTest::newRow("$10=1") << 10 << "1" << "" << false;
    QTest::newRow("$10=0") << 10 << "0" << "" << true;
}

// The value typed into the tab reaches the controller unless it holds it already; its next "$$"
// answer raises the alert once.
void TestGrblSettingsTab::alerts()
{
    QFETCH(int, number);
    QFETCH(QString, value);
    QFETCH(QString, alert);
    QFETCH(bool, written);
    Board board(Kind::KitBoard);
    Machine_Settings page;
    QVERIFY(board.open());
    QTRY_COMPARE_WITH_TIMEOUT(shownSettings(&page), reportedByTheSimulator, Timeout);
    enterInto(settingEdit(&page, number), value);
    const QByteArray line = QStringLiteral("$%1=%2").arg(number).arg(value).toLatin1();
    QCOMPARE(board.received(), written ? QList<QByteArray>{line} : QList<QByteArray>{});
    QCOMPARE(alertText(), QString());
    QVERIFY(command(board, "$$"));
    QCOMPARE(alertText(), alert);
    QCOMPARE(InfoDialog::instance()->isVisible(), !alert.isEmpty());
}

// Each report of $130-$132 and each edit of them defines `maschine` anew from the three edits,
// an empty one giving 0; a value the engine cannot read as a number never reaches it.
void TestGrblSettingsTab::maxTravelScript()
{
    LogRecorder log;
    Board board(Kind::KitBoard);
    Machine_Settings page;
    const auto statements = [&log] { return log.containing(QStringLiteral("Eval javascript:")).filter(QStringLiteral("maschine")); };
    page.getGRBLSetting(131, 250.5);
    QCOMPARE(statements(), (QStringList{R"(Eval javascript: " var maschine = {x:0,y:250.5,z:0};")"}));
    QCOMPARE(maschineVariable(), QStringLiteral("0,250.5,0"));
    page.getGRBLSetting(110, 1000);
    QCOMPARE(statements().size(), 1);

    QVERIFY(board.open());
    QTRY_COMPARE_WITH_TIMEOUT(maschineVariable(), QStringLiteral("300,300,80"), Timeout);
    // The typed value counts at once, before anything is sent.
    typeInto(settingEdit(&page, 131), QStringLiteral("222"));
    QCOMPARE(maschineVariable(), QStringLiteral("300,222,80"));
    typeInto(settingEdit(&page, 132), QStringLiteral("1;evil()"));
    QCOMPARE(maschineVariable(), QStringLiteral("300,222,0"));
    QVERIFY(log.containing(QStringLiteral("evil")).isEmpty());
}

void TestGrblSettingsTab::finishedValueGoesOutOnce_data()
{
    // What the user does, step by step: "N:type:TEXT" replaces the text of $N's edit keystroke by
    // keystroke, "N:add:TEXT" types behind it, "N:enter" presses Enter in it, "N:leave" moves the
    // focus from it to another edit, "pause" lets a while pass with the keyboard untouched.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::newRow("pauses while typing, then Enter")
        << QStringList{"24:type:3", "pause", "24:add:0", "pause", "24:add:0", "pause", "24:enter"}
        << QList<QByteArray>{"$24=300"};
    QTest::newRow("leaving the edit") << QStringList{"24:type:300", "pause", "24:leave"} << QList<QByteArray>{"$24=300"};
    QTest::newRow("Enter, then leaving") << QStringList{"24:type:300", "24:enter", "24:leave", "pause"}
                                         << QList<QByteArray>{"$24=300"};
    QTest::newRow("unchanged value") << QStringList{"24:type:25", "24:enter", "24:leave", "pause"} << QList<QByteArray>{};
    QTest::newRow("left without typing") << QStringList{"24:leave", "pause"} << QList<QByteArray>{};
    QTest::newRow("$110, then $111") << QStringList{"110:type:1500", "110:enter", "111:type:1600", "111:enter"}
                                     << QList<QByteArray>{"$110=1500", "$111=1600"};
    QTest::newRow("a fraction") << QStringList{"11:type:0.005", "11:enter"} << QList<QByteArray>{"$11=0.005"};
    QTest::newRow("no leading digit") << QStringList{"12:type:.5", "12:enter"} << QList<QByteArray>{"$12=.5"};
    QTest::newRow("blanks around") << QStringList{"24:type: 30 ", "24:enter"} << QList<QByteArray>{"$24=30"};
}

// Every write is an EEPROM write of the controller: a value goes out when the user has finished
// it, with Enter or by leaving the edit, once, and only when it differs from what the controller
// holds; pauses while typing send nothing.
void TestGrblSettingsTab::finishedValueGoesOutOnce()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<QByteArray>, sent);
    Board board(Kind::KitBoard);
    Machine_Settings page;
    QVERIFY(openFilled(board, page));
    // An edit of the tab away from the ones the steps use, to move the focus to.
    QLineEdit* elsewhere = settingEdit(&page, 0);
    for (const QString& step : steps) {
        const QStringList parts = step.split(QLatin1Char(':'));
        if (parts.first() == QLatin1String("pause")) {
            // The user's pause, a stretch of time in which nothing is typed; nothing waits on it.
            QTest::qWait(200);
            continue;
        }
        QLineEdit* edit = settingEdit(&page, parts.at(0).toInt());
        const QString action = parts.at(1);
        edit->setFocus();
        if (action == QLatin1String("type")) {
            typeInto(edit, parts.at(2));
        } else if (action == QLatin1String("add")) {
            edit->end(false);
            QTest::keyClicks(edit, parts.at(2));
        } else if (action == QLatin1String("enter")) {
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            elsewhere->setFocus();
            QVERIFY(!edit->hasFocus());
        }
    }
    // The last write went out after the answers to those before it.
    if (!sent.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(board.sim.receivedLines().contains(sent.last()), Timeout);
    QCOMPARE(board.received(), sent);
    for (const QByteArray& line : sent) {
        const int number = line.mid(1, line.indexOf('=') - 1).toInt();
        QCOMPARE(rowStatus(&page, number), QString());
    }
    // The controller took them: its next listing has the values.
    QVERIFY(command(board, "$$"));
    for (const QByteArray& line : sent) {
        const int number = line.mid(1, line.indexOf('=') - 1).toInt();
        QCOMPARE(settingEdit(&page, number)->text(), QString::number(line.mid(line.indexOf('=') + 1).toDouble(), 'g', 6));
    }
}

void TestGrblSettingsTab::valuesThatAreNotSent_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("letter") << "15a";
    QTest::newRow("negative") << "-3";
    QTest::newRow("plus sign") << "+3";
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("two points") << "1.5.0";
    QTest::newRow("only a point") << ".";
    QTest::newRow("blank inside") << "1 5";
    QTest::newRow("status query") << "?";
    QTest::newRow("feed hold") << "15!";
    QTest::newRow("resume") << "~";
    QTest::newRow("comma") << "1,5";
}

// What is not a plain number never reaches the controller (it would draw an error, and the link
// answers errors with a soft reset; '?', '!' and '~' would act at once): the row says why, until
// the next keystroke; the edit keeps the text.
void TestGrblSettingsTab::valuesThatAreNotSent()
{
    QFETCH(QString, text);
    Shared* setup = shared();
    QVERIFY(setup);
    Board& board = setup->board;
    Machine_Settings& page = setup->page;
    QCOMPARE(rowStatus(&page, 110), QString());
    enterInto(settingEdit(&page, 110), text);
    QTRY_COMPARE_WITH_TIMEOUT(rowStatus(&page, 110), notANumber, Timeout);
    QCOMPARE(settingEdit(&page, 110)->text(), text);
    QCOMPARE(board.received(), QList<QByteArray>());
    QCOMPARE(board.sim.receivedRealtime().count('!') + board.sim.receivedRealtime().count('~'), 0);
    QCOMPARE(board.sim.state(), QStringLiteral("Idle"));

    // A number the controller does not hold yet.
    const QByteArray good = QByteArray::number(2400 + setup->rows);
    enterInto(settingEdit(&page, 110), QString::fromLatin1(good));
    QCOMPARE(rowStatus(&page, 110), QString());
    QTRY_VERIFY_WITH_TIMEOUT(board.sim.receivedLines().contains("$110=" + good), Timeout);
    QCOMPARE(board.received(), QList<QByteArray>{"$110=" + good});
}

void TestGrblSettingsTab::sameNumberIsNoWrite_data()
{
    // The controller holds $130=300 (a length), $11=0.01, $22=1 (a switch), $23=0 (a mask) and
    // $0=10 (whole microseconds). The texts are entered one after another, each with Enter.
    QTest::addColumn<int>("setting");
    QTest::addColumn<QStringList>("entered");
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::addColumn<QString>("status");
    QTest::newRow("300.0") << 130 << QStringList{"300.0"} << QList<QByteArray>{} << QString();
    QTest::newRow("300") << 130 << QStringList{"300"} << QList<QByteArray>{} << QString();
    QTest::newRow("300.000") << 130 << QStringList{"300.000"} << QList<QByteArray>{} << QString();
    QTest::newRow("blank before 300") << 130 << QStringList{" 300"} << QList<QByteArray>{} << QString();
    QTest::newRow("exponent, no plain number") << 130 << QStringList{"3e2"} << QList<QByteArray>{} << notANumber;
    QTest::newRow("301") << 130 << QStringList{"301"} << QList<QByteArray>{"$130=301"} << QString();
    QTest::newRow("fourth decimal") << 130 << QStringList{"300.0001"} << QList<QByteArray>{"$130=300.0001"}
                                    << QString();
    QTest::newRow("written, then the same again") << 130 << QStringList{"301", "301.00"}
                                                  << QList<QByteArray>{"$130=301"} << QString();
    QTest::newRow("0.010") << 11 << QStringList{"0.010"} << QList<QByteArray>{} << QString();
    QTest::newRow("switch on as 1.0") << 22 << QStringList{"1.0"} << QList<QByteArray>{} << QString();
    QTest::newRow("switch on as 2") << 22 << QStringList{"2"} << QList<QByteArray>{} << QString();
    QTest::newRow("switch off") << 22 << QStringList{"0"} << QList<QByteArray>{"$22=0"} << QString();
    QTest::newRow("mask 0.9") << 23 << QStringList{"0.9"} << QList<QByteArray>{} << QString();
    QTest::newRow("mask 3") << 23 << QStringList{"3"} << QList<QByteArray>{"$23=3"} << QString();
    QTest::newRow("whole 10.7") << 0 << QStringList{"10.7"} << QList<QByteArray>{} << QString();
    QTest::newRow("whole 11") << 0 << QStringList{"11"} << QList<QByteArray>{"$0=11"} << QString();
}

// Every write is an EEPROM write: a value the controller would store as the one it holds, however
// it is spelt, is not written; a switch or mask counts as the controller reads it.
void TestGrblSettingsTab::sameNumberIsNoWrite()
{
    QFETCH(int, setting);
    QFETCH(QStringList, entered);
    QFETCH(QList<QByteArray>, sent);
    QFETCH(QString, status);
    Board board(Kind::KitBoard);
    Machine_Settings page;
    QVERIFY(openFilled(board, page));
    // The GRBL tab, chosen on the tab bar as the user does.
    auto* tabs = child<QTabWidget>(&page, "tabWidget");
    QTabBar* bar = tabs->tabBar();
    const int grblTab = tabs->indexOf(child<QWidget>(&page, "tab_2"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(grblTab).center());
    QCOMPARE(tabs->currentIndex(), grblTab);
    QLineEdit* edit = settingEdit(&page, setting);
    QVERIFY(edit->isVisible());
    QList<QByteArray> received;
    for (const QString& text : entered) {
        enterInto(edit, text);
        QCOMPARE(edit->text(), text);
        // Each write answered before the next text: it is then what the controller holds.
        received << board.received();
    }
    QCOMPARE(received, sent);
    QCOMPARE(rowStatus(&page, setting), status);
}

// While a program moves the machine the controller refuses settings writes, and the link would
// stop the job for the error: the write is dropped and the row says why. Once the machine is idle
// again the next edit goes out.
void TestGrblSettingsTab::noWriteWhileTheMachineMoves()
{
    Board board(Kind::KitBoard);
    Machine_Settings page;
    QVERIFY(board.open());
    board.sim.setMotionTimeScale(1);
    QSignalSpy reports(board.sender.getStatus(), &GRBL::Status::emitStatus);
    QVERIFY(command(board, "G1 X20 F600")); // two seconds
    QVERIFY(QTest::qWaitFor(
        [&] { return !reports.isEmpty() && reports.last().first().value<ResponseStatus>().state == ResponseStatus::Run; },
        Timeout));
    enterInto(settingEdit(&page, 110), QStringLiteral("1500"));
    QTRY_COMPARE_WITH_TIMEOUT(rowStatus(&page, 110), machineBusy, Timeout);
    QVERIFY(QTest::qWaitFor(
        [&] { return reports.last().first().value<ResponseStatus>().state == ResponseStatus::Idle; }, Timeout));
    QCOMPARE(board.received(), QList<QByteArray>{"G1 X20 F600"});

    enterInto(settingEdit(&page, 110), QStringLiteral("1400"));
    QTRY_VERIFY_WITH_TIMEOUT(board.sim.receivedLines().contains("$110=1400"), Timeout);
    QCOMPARE(rowStatus(&page, 110), QString());
    QCOMPARE(board.received(), QList<QByteArray>{"$110=1400"});
}

// A write waits for the controller's answer to the previous one: never two settings lines in its
// receive buffer at once.
void TestGrblSettingsTab::oneWriteAtATime()
{
    Board board(Kind::KitBoard);
    Machine_Settings page;
    QVERIFY(board.open());
    board.sim.setReplyLatency(1000);
    board.sim.clearRecords();
    board.seen = 0;
    enterInto(settingEdit(&page, 110), QStringLiteral("1500"));
    QTRY_VERIFY_WITH_TIMEOUT(board.sim.receivedLines().contains("$110=1500"), Timeout);
    enterInto(settingEdit(&page, 111), QStringLiteral("1600"));
    QTRY_VERIFY_WITH_TIMEOUT(board.sim.receivedLines().contains("$111=1600"), Timeout);
    QCOMPARE(board.sim.peakOutstanding(), int(sizeof("$110=1500\n")) - 1);
    QCOMPARE(board.received(), (QList<QByteArray>{"$110=1500", "$111=1600"}));
}

// Other parts read a setting through the page: 0 before the report, then the edit's value; 0 and
// a debug line for numbers the page does not show.
void TestGrblSettingsTab::settingValue()
{
    LogRecorder log;
    Board board(Kind::KitBoard);
    Machine_Settings page;
    QCOMPARE(page.getSettingValue(132), 0.0f);
    QVERIFY(board.open());
    QTRY_COMPARE_WITH_TIMEOUT(page.getSettingValue(132), 80.0f, Timeout);
    QCOMPARE(page.getSettingValue(11), 0.01f);
    for (int number : {150, 500, -1}) {
        const int before = log.containing(QStringLiteral("Cant find ")).size();
        QCOMPARE(page.getSettingValue(number), 0.0f);
        QCOMPARE(log.containing(QStringLiteral("Cant find ")).size(), before + 1);
    }
    typeInto(settingEdit(&page, 132), QStringLiteral("abc"));
    QCOMPARE(page.getSettingValue(132), 0.0f);
}

TEST_MAIN_FUNCTION(startGrblSettingsTab)
{
    QApplication app(argc, argv);
    TestGrblSettingsTab test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_GrblSettingsTab.moc"
