// The G-code page on the work page against the simulated controller: Start, Pause and resume,
// the door, the missing program and the missing link, the job's end with "100%" and a completion
// box that leaves the link running, the position labels and override text, the command buttons
// and the console line, which sends nothing while a job runs or is paused, nor a line that would
// send more than 70 characters.
#include "tests/support/TestMain.h"
#include "WorkPageFixture.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/jobs/GcodeProject.h"

#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextBrowser>
#include <memory>

using namespace WorkPageFixture;

namespace {

// X runs through 0 to 49 and Y through 0 to 6, so neighbouring lines differ and an X and Y pair
// comes back after 350 lines: i = 50 gives "G1 X0 Y1 F1000". A count of 0 gives an empty list.
QStringList program(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("G1 X%1 Y%2 F1000").arg(i % 50).arg(i % 7));
    return lines;
}

// The lines of program(count) as they go out: words run together.
QList<QByteArray> programSent(int count)
{
    // Built from the same two remainders as program(), so a change to one needs the same change in
    // the other. For i = 52 program() has "G1 X2 Y3 F1000" and this list has "G1X2Y3F1000".
    QList<QByteArray> lines;
    for (int i = 0; i < count; ++i)
        lines.append("G1X" + QByteArray::number(i % 50) + 'Y' + QByteArray::number(i % 7) + "F1000");
    return lines;
}

// Turns lines in the form of the simulator's receivedLines(), which has no line ends, into the
// form traffic() reports, where a line carries its line feed and a real-time byte such as "~"
// stands bare.
QList<QByteArray> withFeeds(const QList<QByteArray>& lines)
{
    QList<QByteArray> fed;
    for (const QByteArray& line : lines)
        fed.append(line + '\n');
    return fed;
}

} // namespace

// Qt Test runs the private slots in the order declared, with init() and cleanup() around each data
// row, not just around each function. Apart from commandButtons, a test that needs the link builds
// a WorkPage of its own, so simulator and page state do not carry over. Program files are written
// again by the test that loads them, because names recur with other contents: "long.gcode" has 400
// lines in pauseAndResume and 300 in consoleRefusedWhileJobRuns.
class TestModeGcode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void cleanupTestCase();
    void startSendsCycleStartThenJob();
    void pauseAndResume();
    void doorOpenSendsNothing();
    void startWithoutProgram();
    void startWithoutLink_data();
    void startWithoutLink();
    void statusLabels();
    void commandButtons_data();
    void commandButtons();
    void overrideButtons();
    void consoleLine();
    void emptyConsoleLine();
    void consoleLineLength_data();
    void consoleLineLength();
    void consoleRefusedWhileJobRuns_data();
    void consoleRefusedWhileJobRuns();
    void jogPanel();
    void scaling();
    void languageChange();

private:
    QTemporaryDir dir;
    // The work page that every row of commandButtons uses: its rows differ only in the button
    // and the answer to its prompt, and building a work page is most of a row's time.
    std::unique_ptr<WorkPage> buttonsPage;
};

void TestModeGcode::init()
{
    // The shared page survives from one commandButtons row to the next and is destroyed before
    // another test builds its own. The comparison is by function name, so renaming commandButtons
    // without changing this string would rebuild the page for each row.
    if (QTest::currentTestFunction() != QByteArrayLiteral("commandButtons"))
        buttonsPage.reset();
    // Settings are stored outside the page and outlast a test. Both are emptied here because the
    // tests compare the traffic line by line, and extra lines before or after a job would break
    // those lists.
    VantrellSettings::setPreGcode(QString());
    VantrellSettings::setPostGcode(QString());
    clearAlert();
}

void TestModeGcode::cleanup()
{
    // The answerer set in commandButtons captures that function's locals by reference. It has to
    // be removed here, not at the end of the test, because a failed QVERIFY or QCOMPARE returns
    // early while cleanup() still runs.
    PromptSeam::setAnswerer({});
    clearAlert();
}

void TestModeGcode::cleanupTestCase()
{
    // When commandButtons is the last function run, for instance when it is picked on the command
    // line, no later init() has dropped the page. Left to the destructor of the test object it
    // would outlive the shutdown of Maschine.
    buttonsPage.reset();
    Maschine::shutdown();
}

void TestModeGcode::startSendsCycleStartThenJob()
{
    WorkPage w;
    QVERIFY(w.open());
    const QStringList lines = program(3);
    QVERIFY(loadProgram(w.page, writeProgram(dir, QStringLiteral("three.gcode"), lines)));
    // Drops what opening the link and loading the program put on record, so that the comparison
    // below starts with the click.
    w.link.sim.clearRecords();

    // The click runs the page's handler before it returns, so the running state, the button text
    // and the locked file button are checked at once, while the job itself goes on in the event
    // loop of the wait below.
    w.playButton()->click();
    QVERIFY(w.page->isRunning());
    QCOMPARE(w.playButton()->text(), QStringLiteral("Pause"));
    QVERIFY(!child<QPushButton>(w.page, "button_file")->isEnabled());

    QTRY_VERIFY_WITH_TIMEOUT(box(QStringLiteral("Mill")), Timeout);
    // The whole exchange in order, nine entries for three program lines: the cycle start byte, a
    // dwell, the three lines with their blanks removed, then dwell, dwell, G49 and dwell. The
    // page's own "G4 P0.01" keeps its blank. A change to what surrounds a job shows up here first.
    const QList<QByteArray> expected = QList<QByteArray>{"~", "G4 P0.01\n"} + withFeeds(programSent(3))
        + QList<QByteArray>{"G4 P0.01\n", "G4 P0.01\n", "G49\n", "G4 P0.01\n"};
    QCOMPARE(traffic(w.link.sim), expected);
    QCOMPARE(w.chip(), QStringLiteral("100%"));
    QCOMPARE(box(QStringLiteral("Mill"))->text(), QStringLiteral("Milling process completed"));
    // The two flags together give the page's state: running and not paused while the job goes on,
    // running and paused during a pause, not running but paused when idle. An idle page therefore
    // reports isPaused(), and the button reads "Start" both when idle and during a pause.
    QVERIFY(!w.page->isRunning());
    QVERIFY(w.page->isPaused());
    QCOMPARE(w.playButton()->text(), QStringLiteral("Start"));
    QVERIFY(child<QPushButton>(w.page, "button_file")->isEnabled());
    for (int row = 0; row < lines.size(); ++row)
        QCOMPARE(JobFixture::status(*w.page->getModel(), row), QStringLiteral("ok"));

    // The box waits for the user without holding up the link: a console line is answered.
    QVERIFY(!box(QStringLiteral("Mill"))->isModal());
    // The simulator records the line without its blank, as "G0X7". The box must still be there
    // afterwards, which shows that the answer did not depend on closing it.
    auto* console = child<QLineEdit>(w.page, "input_user");
    console->setText(QStringLiteral("G0 X7"));
    QTest::keyClick(console, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(w.link.sim.receivedLines().contains("G0X7"), Timeout);
    QVERIFY(box(QStringLiteral("Mill")));
    // box() looks a box up without being told the page, so one left open could satisfy the wait of
    // a later test.
    box(QStringLiteral("Mill"))->close();
}

void TestModeGcode::pauseAndResume()
{
    WorkPage w;
    QVERIFY(w.open());
    // Delayed replies and 400 lines keep the job going long enough for the pause click to land in
    // the middle of it.
    w.link.sim.setReplyLatency(5);
    QVERIFY(loadProgram(w.page, writeProgram(dir, QStringLiteral("long.gcode"), program(400))));
    w.link.sim.clearRecords();

    w.playButton()->click();
    // Waits until lines have really gone out, so that the next click pauses a job under way and
    // not one that is just starting.
    QTRY_VERIFY_WITH_TIMEOUT(w.link.sim.receivedLines().size() > 5, Timeout);
    w.playButton()->click();
    QVERIFY(w.page->isPaused());
    QVERIFY(w.page->isRunning());
    QCOMPARE(w.playButton()->text(), QStringLiteral("Start"));
    w.playButton()->click();
    QVERIFY(!w.page->isPaused());
    QCOMPARE(w.playButton()->text(), QStringLiteral("Pause"));
    // One "~" comes from the start and one from the resume. The button changes its text at once
    // but the bytes arrive later, hence the wait before the order is compared.
    QTRY_COMPARE_WITH_TIMEOUT(w.link.sim.receivedRealtime().count('~'), 2, Timeout);
    // Status polls fall anywhere between the commands, so "?" is taken out first. What stays is
    // start, hold and resume: "~!~". The replacement works on a copy because replace() changes the
    // array it is called on.
    const QByteArray bytes = QByteArray(w.link.sim.receivedRealtime()).replace('?', QByteArray());
    QCOMPARE(bytes, QByteArray("~!~"));

    QTRY_VERIFY_WITH_TIMEOUT(box(QStringLiteral("Mill")), Timeout);
    QCOMPARE(w.chip(), QStringLiteral("100%"));
    box(QStringLiteral("Mill"))->close();
}

void TestModeGcode::doorOpenSendsNothing()
{
    WorkPage w;
    QVERIFY(w.open());
    QVERIFY(loadProgram(w.page, writeProgram(dir, QStringLiteral("three.gcode"), program(3))));
    w.link.sim.setDoor(1);
    // The door state reaches the sender with a status report. Clicking before that report has come
    // in would test a start with the door still taken as closed.
    QTRY_VERIFY_WITH_TIMEOUT(w.link.sender.getStatus()->isDoorOpen(), Timeout);
    // Removes an alert that the opening door may have raised itself, so that the text checked
    // below comes from the click.
    clearAlert();
    w.link.sim.clearRecords();

    w.playButton()->click();
    QCOMPARE(alertText(), QStringLiteral("Door open."));
    QVERIFY(w.page->isPaused());
    QVERIFY(!w.page->isRunning());
    QCOMPARE(w.playButton()->text(), QStringLiteral("Start"));
    // Long enough for several status polls: nothing but them went out.
    QTRY_VERIFY_WITH_TIMEOUT(w.link.sim.receivedRealtime().count('?') >= 3, Timeout);
    QVERIFY(traffic(w.link.sim).isEmpty());
}

void TestModeGcode::startWithoutProgram()
{
    WorkPage w;
    QVERIFY(w.open());
    w.link.sim.clearRecords();
    w.playButton()->click();
    // The beginning and the end of the message are compared, so the text between them can change
    // without touching this test.
    QVERIFY(alertText().startsWith(QLatin1String("Please select a GCODE (.gcode, .ngc, .txt) file before starting.\n")));
    QVERIFY(alertText().endsWith(QLatin1String("in the GRBL Wiki. ")));
    QVERIFY(w.page->isPaused());
    QCOMPARE(w.playButton()->text(), QStringLiteral("Start"));
    // Three polls give a wrongly started job time to reach the simulator. Without this wait the
    // empty traffic would prove little, since nothing could have arrived yet.
    QTRY_VERIFY_WITH_TIMEOUT(w.link.sim.receivedRealtime().count('?') >= 3, Timeout);
    QVERIFY(traffic(w.link.sim).isEmpty());
}

void TestModeGcode::startWithoutLink_data()
{
    QTest::addColumn<bool>("lost");
    QTest::newRow("never connected (TEST without a machine)") << false;
    QTest::newRow("link lost") << true;
}

// Start without a link in its main state: the alert, and the page stays idle with the file button
// free; Start works once the link is back.
void TestModeGcode::startWithoutLink()
{
    QFETCH(bool, lost);
    WorkPage w;
    const QString path = writeProgram(dir, QStringLiteral("three.gcode"), program(3));
    if (lost) {
        QVERIFY(w.open());
        // The counter may already have moved while the link was opened, so the loss is recognised
        // by a rise above this value and not by a fixed number.
        const int users = w.link.userSpace.count();
        w.link.sim.closeLink();
        QTRY_VERIFY_WITH_TIMEOUT(w.link.userSpace.count() > users, Timeout);
        clearAlert();
    } else {
        // Brings the page up by hand with a sender that has no connection yet; the link is opened
        // near the end of the test.
        w.work.setSender(&w.link.sender);
        child<QToolButton>(&w.work, "button_gcode")->click();
        w.page = gcodePage(&w.work);
    }
    QVERIFY(loadProgram(w.page, path));

    w.playButton()->click();
    QCOMPARE(alertText(), QStringLiteral("The machine is not connected"));
    QVERIFY(!w.page->isRunning());
    QVERIFY(w.page->isPaused());
    QCOMPARE(w.playButton()->text(), QStringLiteral("Start"));
    QVERIFY(child<QPushButton>(w.page, "button_file")->isEnabled());
    // The page being idle is not enough: the project shared through Maschine must hold no current
    // state either, or a refused start would have left a job behind.
    QVERIFY(!Maschine::instance()->getGcodeProject()->getCurrentState());
    clearAlert();

    // Connected, the same program starts and runs to its end.
    if (lost) {
        // The order matters. The simulator opens a new pseudo terminal, and the machine is given
        // its path when it is created, so ptyPath() has to be read after startPty(). The sender
        // then gets the new machine and is unlocked, and the click waits until the status says it
        // is ready to send.
        QVERIFY(w.link.sim.startPty());
        w.link.machine = QSharedPointer<GrblMaschine>::create(w.link.sim.ptyPath());
        w.link.sender.setMachine(w.link.machine);
        w.link.sender.unlock(true);
        QTRY_VERIFY_WITH_TIMEOUT(w.link.sender.getStatus()->isReadyToSend(), Timeout);
    } else {
        QVERIFY(w.link.open());
    }
    w.playButton()->click();
    QVERIFY(w.page->isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(box(QStringLiteral("Mill")), Timeout);
    // Checked after the job's end, so it also covers alerts that the second start or the run might
    // have raised.
    QVERIFY(alertText().isEmpty());
    box(QStringLiteral("Mill"))->close();
}

void TestModeGcode::statusLabels()
{
    WorkPage w;
    QVERIFY(w.open());
    // The link's reports reach the labels.
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(w.page, "label_m_pos_x")->text(), QStringLiteral("0.000"), Timeout);

    // A report made by hand, with values a float holds exactly, so that three decimals show them
    // without rounding: -40.125 becomes "-40.125". The override has 120 in x and 100 in y and z,
    // which shows that the button takes its text from x.
    ResponseStatus status;
    status.wpos = QVector3D(1.5f, -2.0f, 3.25f);
    status.mpos = QVector3D(11.5f, 8.0f, -40.125f);
    status.ov = QVector3D(120, 100, 100);
    // No wait may come between this call and the checks below: once the event loop runs, the
    // link's next report would put the simulator's own position back into the labels.
    w.page->getStatus(status);
    const char* labels[] = {"label_x", "label_y", "label_z", "label_m_pos_x", "label_m_pos_y", "label_m_pos_z"};
    const char* texts[] = {"1.500", "-2.000", "3.250", "11.500", "8.000", "-40.125"};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(child<QLabel>(w.page, labels[i])->text(), QString::fromLatin1(texts[i]));
    QCOMPARE(child<QPushButton>(w.page, "pushButton_3")->text(), QStringLiteral("120%"));
    // An override of zero counts as no value, and the button keeps its last text. GRBL does not
    // put the override into every status report, so without this rule the button would fall back
    // between reports.
    status.ov = QVector3D();
    w.page->getStatus(status);
    QCOMPARE(child<QPushButton>(w.page, "pushButton_3")->text(), QStringLiteral("120%"));
}

void TestModeGcode::commandButtons_data()
{
    // Accepted numbers arrive as typed and are not reformatted: "-.5" gives "G92 X-.5" and "+0.25"
    // gives "G92 Z+0.25". What is not one plain number sends nothing; "1 M3" would otherwise add a
    // spindle word to the line.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QByteArray>("sent"); // empty: nothing sent

    const QString setX = QStringLiteral("Set X Coordinate");
    const QString xLabel = QStringLiteral("Enter X Coordinate relative to workpiece:");
    QTest::newRow("Set X") << "button_setx" << true << "12.5" << setX << xLabel << "0" << QByteArray("G92 X12.5");
    QTest::newRow("Set X blanks") << "button_setx" << true << " 5 " << setX << xLabel << "0" << QByteArray("G92 X 5");
    QTest::newRow("Set X negative") << "button_setx" << true << "-.5" << setX << xLabel << "0" << QByteArray("G92 X-.5");
    QTest::newRow("Set X text") << "button_setx" << true << "abc" << setX << xLabel << "0" << QByteArray();
    QTest::newRow("Set X two numbers") << "button_setx" << true << "1 2" << setX << xLabel << "0" << QByteArray();
    QTest::newRow("Set X exponent") << "button_setx" << true << "1e3" << setX << xLabel << "0" << QByteArray();
    QTest::newRow("Set X extra words") << "button_setx" << true << "1 M3" << setX << xLabel << "0" << QByteArray();
    QTest::newRow("Set X empty") << "button_setx" << true << "" << setX << xLabel << "0" << QByteArray();
    // The entry is a valid number, so the refusal can come from nothing but the cancelled prompt.
    QTest::newRow("Set X cancelled") << "button_setx" << false << "5" << setX << xLabel << "0" << QByteArray();
    QTest::newRow("Set Y") << "button_sety" << true << "3" << "Set Y Coordinate"
                           << "Enter Y Coordinate relative to workpiece:" << "0" << QByteArray("G92 Y3");
    QTest::newRow("Set Z") << "button_setz" << true << "+0.25" << "Set Z Coordinate"
                           << "Enter Z Coordinate relative to workpiece:" << "0" << QByteArray("G92 Z+0.25");
    const QString spindle = QStringLiteral("Set Spindle Speed");
    const QString spindleLabel = QStringLiteral("Enter Spindle Speed:");
    QTest::newRow("spindle") << "pushButton" << true << "12000" << spindle << spindleLabel << "12000"
                             << QByteArray("M3 S12000");
    // The spindle speed has a stricter rule than the coordinates: a minus sign is accepted for X
    // but refused here.
    QTest::newRow("spindle negative") << "pushButton" << true << "-5" << spindle << spindleLabel << "12000"
                                      << QByteArray();
    QTest::newRow("spindle text") << "pushButton" << true << "fast" << spindle << spindleLabel << "12000"
                                  << QByteArray();
}

void TestModeGcode::commandButtons()
{
    QFETCH(QString, button);
    QFETCH(bool, accept);
    QFETCH(QString, entered);
    QFETCH(QString, title);
    QFETCH(QString, label);
    QFETCH(QString, initial);
    QFETCH(QByteArray, sent);
    // Built by whichever row runs first, so a single row picked on the command line works too.
    if (!buttonsPage) {
        buttonsPage = std::make_unique<WorkPage>();
        QVERIFY(buttonsPage->open());
    }
    WorkPage& w = *buttonsPage;
    QList<PromptSeam::Request> asked;
    // The answer is filled in even when the prompt is cancelled, so the page has to go by the
    // return value and not by the text. The request is kept to check how the prompt was worded.
    PromptSeam::setAnswerer([&](const PromptSeam::Request& request, QString* answer) {
        asked.append(request);
        *answer = entered;
        return accept;
    });
    // On the shared page this also removes the "G92.1" of the row before. With it still on record
    // the wait below would end at once, before this row's line had arrived.
    w.link.sim.clearRecords();
    child<QPushButton>(w.page, button.toLatin1().constData())->click();
    // Exactly one request: a refused entry is dropped without asking again.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).kind, PromptSeam::Kind::Text);
    QCOMPARE(asked.at(0).title, title);
    QCOMPARE(asked.at(0).label, label);
    QCOMPARE(asked.at(0).text, initial);
    // A line that goes out goes before the marker line; a refused one leaves only the marker.
    child<QPushButton>(w.page, "button_resetXYZ")->click();
    QTRY_VERIFY_WITH_TIMEOUT(w.link.sim.receivedLines().contains("G92.1"), Timeout);
    // An empty "sent" stands for a refused entry. Because the marker is sent after the button's
    // own line, its arrival settles the matter without a fixed waiting time.
    const QList<QByteArray> expected = sent.isEmpty() ? QList<QByteArray>{"G92.1"} : QList<QByteArray>{sent, "G92.1"};
    QCOMPARE(w.link.sim.receivedLines(), expected);
}

void TestModeGcode::overrideButtons()
{
    WorkPage w;
    QVERIFY(w.open());
    w.link.sim.clearRecords();
    child<QPushButton>(w.page, "pushButton_5")->click();
    child<QPushButton>(w.page, "pushButton_3")->click();
    child<QPushButton>(w.page, "pushButton_4")->click();
    child<QPushButton>(w.page, "pushButton_2")->click();
    // "M5" belongs to the last click and is the one command here sent as a line; the other three
    // buttons send single real-time bytes.
    QTRY_VERIFY_WITH_TIMEOUT(w.link.sim.receivedLines().contains("M5"), Timeout);
    // GRBL's feed override bytes in click order: 0x92 lowers by 10 %, 0x90 goes back to 100 % and
    // 0x91 raises by 10 %. Polls are removed because they can fall between them.
    QCOMPARE(QByteArray(w.link.sim.receivedRealtime()).replace('?', QByteArray()), QByteArray("\x92\x90\x91"));
    QCOMPARE(w.link.sim.receivedLines(), QList<QByteArray>{"M5"});
}

void TestModeGcode::consoleLine()
{
    WorkPage w;
    QVERIFY(w.open());
    w.link.sim.clearRecords();
    auto* console = child<QLineEdit>(w.page, "input_user");
    auto* log = child<QTextBrowser>(w.page, "textBrowser_2");
    const QList<QPair<QString, QByteArray>> typedAndSent{{QStringLiteral("G0 X1"), "G0X1"},
                                                         {QStringLiteral("G0 Y2"), "G0Y2"}};
    for (const auto& line : typedAndSent) {
        console->setText(line.first);
        QTest::keyClick(console, Qt::Key_Return);
        QCOMPARE(console->text(), QString());
        // A new console line replaces the console job: the next one waits until this one is out.
        QTRY_VERIFY_WITH_TIMEOUT(w.link.sim.receivedLines().contains(line.second), Timeout);
    }
    // Three entries for each of the two lines: cycle start, the line and a closing dwell. The loop
    // above waits for the line itself, so the last dwell may still be on its way.
    QTRY_COMPARE_WITH_TIMEOUT(traffic(w.link.sim).size(), 6, Timeout);
    QCOMPARE(traffic(w.link.sim),
             (QList<QByteArray>{"~", "G0X1\n", "G4 P0.01\n", "~", "G0Y2\n", "G4 P0.01\n"}));
    // The log puts the newest line first and shows it as typed, with the blank that is not sent.
    QCOMPARE(log->toPlainText(), QStringLiteral("G0 Y2\nG0 X1\n"));
    // The console runs on the page's own runner, not on the work page's.
    QVERIFY(!Maschine::instance()->getGcodeProject()->getCurrentState());
}

void TestModeGcode::emptyConsoleLine()
{
    WorkPage w;
    QVERIFY(w.open());
    w.link.sim.clearRecords();
    auto* console = child<QLineEdit>(w.page, "input_user");
    QTest::keyClick(console, Qt::Key_Return);
    // An empty line is not ignored: the console job still sends its cycle start and dwell with no
    // line between them, and the log gains a bare line end.
    QTRY_COMPARE_WITH_TIMEOUT(traffic(w.link.sim), (QList<QByteArray>{"~", "G4 P0.01\n"}), Timeout);
    QCOMPARE(child<QTextBrowser>(w.page, "textBrowser_2")->toPlainText(), QStringLiteral("\n"));
}

void TestModeGcode::consoleLineLength_data()
{
    QTest::addColumn<QString>("line");
    // What goes out; empty: the line is refused, with the count of characters it would send.
    QTest::addColumn<QByteArray>("sent");
    // The count leaves out blanks, the comment and the line feed. For the first row it is 2 for
    // "G1", 14 each for X, Y and Z, and 13 each for F and S: 2 + 42 + 26 = 70, which is still
    // allowed. One more zero in S makes 71, and the line is refused.
    QTest::addColumn<int>("length");
    // Comments and blanks are not sent, so they do not count.
    QTest::newRow("70 characters to send")
        << "G1 X100.000000000 Y200.000000000 Z-10.000000000 F1500.0000000 S12000.000000 (cut the outline)"
        << QByteArray("G1X100.000000000Y200.000000000Z-10.000000000F1500.0000000S12000.000000") << 70;
    QTest::newRow("71 characters to send")
        << "G1 X100.000000000 Y200.000000000 Z-10.000000000 F1500.0000000 S12000.0000000 (cut the outline)"
        << QByteArray() << 71;
    // The controller would answer error:11 (more than 80 characters).
    QTest::newRow("beyond the controller's line")
        << "G1 X10.0000000000 Y20.0000000000 Z-1.0000000000 F300.0000000000 S12000.0000000000 M3 M8 G90 G94"
        << QByteArray() << 86;
    // Larger than the controller's whole receive buffer.
    QTest::newRow("beyond the receive buffer")
        << "G1 X10.0000000000 Y20.0000000000 Z-1.0000000000 F300.0000000000 S12000.0000000000 M3 M8 G90 G94 "
           "X10.0000000000 Y20.0000000000 Z-1.0000000000 F300.0000000000 (a comment)"
        << QByteArray() << 143;
}

// A console line that would send more than 70 characters is refused before anything goes out:
// no cycle start, no line, no error and no reset; the log says why and the line stays in the
// field to be shortened.
void TestModeGcode::consoleLineLength()
{
    QFETCH(QString, line);
    QFETCH(QByteArray, sent);
    QFETCH(int, length);
    WorkPage w;
    QVERIFY(w.open());
    w.link.sim.clearRecords();
    // Taken before the key press, so that the comparison at the end shows whether the refused line
    // caused a reset.
    const int resets = w.link.userSpace.count();
    auto* console = child<QLineEdit>(w.page, "input_user");
    auto* log = child<QTextBrowser>(w.page, "textBrowser_2");
    console->setText(line);
    QTest::keyClick(console, Qt::Key_Return);
    // Rows with something to send end inside this branch; below it are the checks for a refused
    // line. The log keeps the full text with its comment, although the comment is not sent.
    if (!sent.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(traffic(w.link.sim), (QList<QByteArray>{"~", sent + '\n', "G4 P0.01\n"}), Timeout);
        QCOMPARE(console->text(), QString());
        QCOMPARE(log->toPlainText(), line + QLatin1Char('\n'));
        return;
    }
    QCOMPARE(console->text(), line);
    QCOMPARE(log->toPlainText(), QStringLiteral("Not sent, the line is too long: %1 characters to send, at most 70 "
                                                "per line: %2\n")
                                     .arg(length)
                                     .arg(line));
    QCOMPARE(trafficUntilNow(w.link.sender, w.link.sim), QList<QByteArray>());
    QCOMPARE(w.link.userSpace.count(), resets);
    QVERIFY(w.link.sender.getStatus()->isReadyToSend());
    QVERIFY(alertText().isEmpty());
}

void TestModeGcode::consoleRefusedWhileJobRuns_data()
{
    QTest::addColumn<bool>("paused");
    QTest::newRow("running") << false;
    QTest::newRow("paused") << true;
}

// While the job runs or is paused the console sends no line (and no cycle start) and says so;
// the real-time buttons still act at once. After the job the same line goes out.
void TestModeGcode::consoleRefusedWhileJobRuns()
{
    QFETCH(bool, paused);
    WorkPage w;
    QVERIFY(w.open());
    // Keeps the 300 lines going while the console and the override button are tried, so that the
    // refusal really meets an unfinished job.
    w.link.sim.setReplyLatency(5);
    QVERIFY(loadProgram(w.page, writeProgram(dir, QStringLiteral("long.gcode"), program(300))));
    w.link.sim.clearRecords();
    w.playButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(w.link.sim.receivedLines().size() > 5, Timeout);
    if (paused)
        w.playButton()->click();

    auto* console = child<QLineEdit>(w.page, "input_user");
    console->setText(QStringLiteral("G0 Z25"));
    QTest::keyClick(console, Qt::Key_Return);
    // Read without waiting, because the page refuses the line while it handles the key press.
    QCOMPARE(child<QTextBrowser>(w.page, "textBrowser_2")->toPlainText(),
             QStringLiteral("Not sent while the program runs: G0 Z25\n"));
    // The refused text stays in the field. The end of the test relies on it: a second Return sends
    // the same line without typing it again.
    QCOMPARE(console->text(), QStringLiteral("G0 Z25"));
    QCOMPARE(w.page->isPaused(), paused);
    // Feed override +10 % still goes out at once.
    child<QPushButton>(w.page, "pushButton_4")->click();
    QTRY_VERIFY_WITH_TIMEOUT(w.link.sim.receivedRealtime().contains('\x91'), Timeout);
    // A paused job does not reach its end, so it has to be resumed before the completion box can
    // appear.
    if (paused)
        w.playButton()->click();

    QTRY_VERIFY_WITH_TIMEOUT(box(QStringLiteral("Mill")), Timeout);
    box(QStringLiteral("Mill"))->close();
    const QByteArray realtime = QByteArray(w.link.sim.receivedRealtime()).replace('?', QByteArray());
    // Paused: start, hold, override, resume. Running: start, override. A console line that slipped
    // through would show as one more "~", since the console sends a cycle start before its line.
    // The comparison must therefore stay ahead of the second Return.
    QCOMPARE(realtime, paused ? QByteArray("~!\x91~") : QByteArray("~\x91"));
    QVERIFY(!w.link.sim.receivedLines().contains("G0Z25"));

    // The job is over: the line goes out now.
    QTest::keyClick(console, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(w.link.sim.receivedLines().contains("G0Z25"), Timeout);
    // The closing dwell marks the end of the console job, so the page is not destroyed while that
    // job is still sending.
    QTRY_COMPARE_WITH_TIMEOUT(w.link.sim.receivedLines().last(), QByteArray("G4 P0.01"), Timeout);
}

void TestModeGcode::jogPanel()
{
    WorkPage w;
    QVERIFY(w.open());
    // isVisible() is false for the children of a window that is not shown, so the panel checks
    // below need the work page on screen.
    w.work.show();
    // The page takes the keyboard focus, which it has only while its window is active.
    QVERIFY(QTest::qWaitForWindowActive(&w.work, Timeout));
    QWidget* gcodeView = child(w.page, "widget_GCODE");
    QWidget* jog = child(w.page, "widget_antasten");
    QVERIFY(gcodeView->isVisible());
    QVERIFY(!jog->isVisible());
    QVERIFY(child(w.page, "widget_move")->isVisible());
    QVERIFY(!child(w.page, "widget_return")->isVisible());
    // One button swaps two pairs at once, the G-code view for the jog panel and "widget_move" for
    // "widget_return". "toolButton_3" brings the G-code view back.
    child<QToolButton>(w.page, "toolButton")->click();
    QVERIFY(!gcodeView->isVisible());
    QVERIFY(jog->isVisible());
    QVERIFY(child(w.page, "widget_return")->isVisible());
    QVERIFY(!child(w.page, "widget_move")->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(w.page->hasFocus(), Timeout);
    child<QToolButton>(w.page, "toolButton_3")->click();
    QVERIFY(gcodeView->isVisible());
    QVERIFY(!jog->isVisible());
    QCOMPARE(child<QLabel>(w.page, "label_keyboardfeed")->text(), QStringLiteral("100%"));
    w.page->setKeyboardFeed(QStringLiteral("40%"));
    QCOMPARE(child<QLabel>(w.page, "label_keyboardfeed")->text(), QStringLiteral("40%"));
}

void TestModeGcode::scaling()
{
    Mode_Gcode page;
    // The event is made by hand and delivered directly, so the page itself keeps its old size. The
    // expected numbers hold for the 330 x 560 carried by the event.
    QResizeEvent resize(QSize(330, 560), page.size());
    QApplication::sendEvent(&page, &resize);
    QCOMPARE(child(&page, "widget")->maximumHeight(), 140);
    QCOMPARE(child(&page, "widget_Koordinaten")->maximumHeight(), 101);
    QVERIFY(child(&page, "widget")->styleSheet().contains(QLatin1String("font-size: 25px")));
    QVERIFY(child(&page, "label_5")->styleSheet().contains(QLatin1String("font-size: 11px")));
    QVERIFY(child(&page, "label_6")->styleSheet().contains(QLatin1String("font-size: 11px")));
    // A quarter each of the row below the positions, less the spacing between them.
    for (const char* name : {"button_setx", "button_sety", "button_setz", "button_resetXYZ"}) {
        // Equal minimum and maximum fix the size. Four buttons of 79 take 316 of the 330 pixels,
        // which leaves 14 for the spacing.
        QCOMPARE(child(&page, name)->maximumSize(), QSize(79, 28));
        QCOMPARE(child(&page, name)->minimumSize(), QSize(79, 28));
    }
    QVERIFY(child(&page, "widget_5")->styleSheet().contains(QLatin1String("font-size: 14px")));
    QCOMPARE(child(&page, "button_file")->maximumHeight(), 40);
    QCOMPARE(child(&page, "input_user")->maximumHeight(), 40);
    QVERIFY(child(&page, "button_file")->styleSheet().contains(QLatin1String("font-size: 20px")));
    QVERIFY(child(&page, "input_user")->styleSheet().contains(QLatin1String("font-size: 20px")));
    QVERIFY(child(&page, "textBrowser_2")->styleSheet().contains(QLatin1String("font-size: 18px")));
    QCOMPARE(child(&page, "xy_jog")->maximumWidth(), 240);
    QCOMPARE(child(&page, "z_jog")->maximumWidth(), 60);
    QCOMPARE(child(&page, "toolButton")->maximumWidth(), 110);
    QCOMPARE(child(&page, "pushButton_4")->maximumHeight(), 28);
}

void TestModeGcode::languageChange()
{
    Mode_Gcode page;
    // Gives the labels values that differ from their initial texts; otherwise the checks after the
    // event could not tell a reset from no change.
    ResponseStatus status;
    status.wpos = QVector3D(1, 2, 3);
    status.ov = QVector3D(120, 100, 100);
    page.getStatus(status);
    page.setKeyboardFeed(QStringLiteral("40%"));
    child<QLineEdit>(&page, "input_user")->setText(QStringLiteral("G0 X"));
    // The language change puts the initial texts back, so the position, the override, the keyboard
    // feed and a half-typed console line are lost. The position reads "000.00" and not the three
    // decimals of a report, which tells the two apart.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&page, &change);
    QCOMPARE(child<QLabel>(&page, "label_x")->text(), QStringLiteral("000.00"));
    QCOMPARE(child<QPushButton>(&page, "pushButton_3")->text(), QStringLiteral("100%"));
    QCOMPARE(child<QLabel>(&page, "label_keyboardfeed")->text(), QStringLiteral("100%"));
    QCOMPARE(child<QLineEdit>(&page, "input_user")->text(), QString());
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it;
// without that include its meta-object code would be missing at link time.
TEST_MAIN(TestModeGcode)
#include "tst_ModeGcode.moc"
