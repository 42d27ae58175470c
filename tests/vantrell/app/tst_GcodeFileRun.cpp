// G-code files run from the G-code page against the simulated controller: every line reaches the
// controller as written or not at all (comments that are never closed, old line ends, words the
// parser does not know, words no milling controller takes), and a program that pauses itself
// with M0 resumes with one press of Start.
#include "tests/support/TestMain.h"
#include "WorkPageFixture.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/GrblTexts.h"

using namespace WorkPageFixture;

namespace {

// What a job sends around its program: the cycle start and the empty pre G-code's dwell before
// it; the program step's dwell, the empty post G-code's dwell, "G49" and its dwell after it.
const QList<QByteArray> Before = {"~", "G4 P0.01\n"};
const QList<QByteArray> After = {"G4 P0.01\n", "G4 P0.01\n", "G49\n", "G4 P0.01\n"};

QString writeFile(const QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.filePath(QStringLiteral("program.nc"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

class TestGcodeFileRun : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void cleanupTestCase();
    void sentAsWritten_data();
    void sentAsWritten();
    void unknownWordStopsJob();
    void refusedLineStopsJob_data();
    void refusedLineStopsJob();
    void resumeAfterM0InOnePress();
    void refusedBeforeStart_data();
    void refusedBeforeStart();

private:
    QTemporaryDir dir;
};

void TestGcodeFileRun::init()
{
    VantrellSettings::setPreGcode(QString());
    VantrellSettings::setPostGcode(QString());
    VantrellSettings::setToolchangeEnabled(false);
    clearAlert();
}

void TestGcodeFileRun::cleanup()
{
    clearAlert();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(widget))
            widget->close();
}

void TestGcodeFileRun::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestGcodeFileRun::sentAsWritten_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<QByteArray>>("program");

    QTest::newRow("unclosed comment at the start of a line")
        << QByteArray("G0 Z5\n(X10 Y10\nG0 X1\n") << QList<QByteArray>{"G0Z5\n", "G0X1\n"};
    QTest::newRow("unclosed comment holding word letters")
        << QByteArray("(open G0 X1\nG0 Z1") << QList<QByteArray>{"G0Z1\n"};
    QTest::newRow("CR line ends") << QByteArray("G0 Z5\rX10 Y10\r") << QList<QByteArray>{"G0Z5\n", "X10Y10\n"};
    QTest::newRow("CR CR LF line ends")
        << QByteArray("G0 Z5\r\r\nX10 Y10\r\r\n") << QList<QByteArray>{"G0Z5\n", "X10Y10\n"};
    QTest::newRow("semicolon comments") << QByteArray("G0 Z5 ; retract (first)\n; X10\n")
                                        << QList<QByteArray>{"G0Z5\n"};
}

void TestGcodeFileRun::sentAsWritten()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<QByteArray>, program);
    WorkPage w;
    QVERIFY(w.open());
    QVERIFY(loadProgram(w.page, writeFile(dir, content)));
    w.link.sim.clearRecords();
    w.playButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(box(QStringLiteral("Mill")), Timeout);
    QCOMPARE(traffic(w.link.sim), Before + program + After);
}

void TestGcodeFileRun::unknownWordStopsJob()
{
    // The controller answers the word it does not take; its error stops the job, and the rows
    // before it are done.
    WorkPage w;
    QVERIFY(w.open());
    QVERIFY(loadProgram(w.page, writeFile(dir, "G0 X1\nA45 F500\n")));
    const ModelGcode* model = w.page->getModel();
    QCOMPARE(model->data(model->index(1, 0), Qt::ToolTipRole).toString(), QStringLiteral("Unsupported Identifier:A"));
    QSignalSpy errors(w.link.sender.getStatus(), &GRBL::Status::emitError);
    w.link.sim.clearRecords();
    w.playButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(JobFixture::status(*model, 1), QStringLiteral("error:20"), Timeout);
    QCOMPARE(JobFixture::status(*model, 0), QStringLiteral("ok"));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Line 2: A45 F500 \u2014 ") + GRBL::errorText(20));
    QTRY_VERIFY_WITH_TIMEOUT(w.link.sim.receivedRealtime().contains('\x18'), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(w.link.userSpace.count() > 0, Timeout);
    const QList<QByteArray> lines = w.link.sim.receivedLines();
    QCOMPARE(lines.mid(0, 3), (QList<QByteArray>{"G4 P0.01", "G0X1", "A45F500"}));
    // Behind the refused line only the step's closing dwell can have gone out.
    QVERIFY2(lines.size() == 3 || (lines.size() == 4 && lines.at(3) == "G4 P0.01"), lines.join(' ').constData());
    QVERIFY(!box(QStringLiteral("Mill")));
}

void TestGcodeFileRun::refusedLineStopsJob_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("alert");
    // The row's tooltip: its error texts, then what the message holds; the alert: the line's
    // number, what the message holds, then the error's text.
    const QString unsupported = QStringLiteral(" \u2014 ") + GRBL::errorText(20);
    const QString extruder = QStringLiteral("G92 E0 (not sent: E0 is a word this machine does not take)");
    QTest::newRow("extruder word") << QByteArray("G92 E0") << extruder + QLatin1Char('\n')
                                   << QStringLiteral("Line 2: ") + extruder + unsupported;
    const QString command = QString::fromUtf8("G0X1\xC3\x84 (not sent: it holds a character the controller cannot read)");
    QTest::newRow("character the controller takes as a command")
        << QByteArray("G0 X1 \xC3\x84") << QString::fromUtf8("X needs a number:1\xC3\x84") + command + QLatin1Char('\n')
        << QStringLiteral("Line 2: ") + command + unsupported;
}

void TestGcodeFileRun::refusedLineStopsJob()
{
    // A line the controller could not take as written is never sent; the job stops on the error
    // path once the lines before it are answered.
    QFETCH(QByteArray, line);
    QFETCH(QString, toolTip);
    QFETCH(QString, alert);
    WorkPage w;
    QVERIFY(w.open());
    QVERIFY(loadProgram(w.page, writeFile(dir, "G0 X1\n" + line + "\nG0 X2\n")));
    const ModelGcode* model = w.page->getModel();
    QSignalSpy errors(w.link.sender.getStatus(), &GRBL::Status::emitError);
    w.link.sim.clearRecords();
    w.playButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(JobFixture::status(*model, 1), QStringLiteral("error:20"), Timeout);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), alert);
    QTRY_VERIFY_WITH_TIMEOUT(w.link.userSpace.count() > 0, Timeout);
    QCOMPARE(model->data(model->index(1, 0), Qt::ToolTipRole).toString(), toolTip);
    QCOMPARE(w.link.sim.receivedLines(), (QList<QByteArray>{"G4 P0.01", "G0X1"}));
}

void TestGcodeFileRun::resumeAfterM0InOnePress()
{
    WorkPage w;
    QVERIFY(w.open());
    QVERIFY(loadProgram(w.page,
                        writeFile(dir, "G1 X2 F600\nM0 (check the clamp)\nG1 X4 F600\nM0\nG1 X0 F600\n")));
    w.link.sim.clearRecords();
    w.playButton()->click();
    // The moves take no time: the second stop follows the first resume at once, before the page
    // can see the machine run.
    for (int stop = 1; stop <= 2; ++stop) {
        // The controller holds by itself: the page shows Start, and one press resumes.
        QTRY_COMPARE_WITH_TIMEOUT(w.playButton()->text(), QStringLiteral("Start"), Timeout);
        QCOMPARE(w.link.sim.state(), QStringLiteral("Hold:0"));
        QVERIFY(w.page->isPaused());
        QVERIFY(w.page->isRunning());
        w.playButton()->click();
        QCOMPARE(w.playButton()->text(), QStringLiteral("Pause"));
        QTRY_COMPARE_WITH_TIMEOUT(QByteArray(w.link.sim.receivedRealtime()).replace('?', QByteArray()),
                                  QByteArray(stop + 1, '~'), Timeout);
    }
    QTRY_VERIFY_WITH_TIMEOUT(box(QStringLiteral("Mill")), Timeout);
    QCOMPARE(QByteArray(w.link.sim.receivedRealtime()).replace('?', QByteArray()), QByteArray("~~~"));
    QCOMPARE(w.playButton()->text(), QStringLiteral("Start"));
}

void TestGcodeFileRun::refusedBeforeStart_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("toolChange");
    QTest::addColumn<QString>("preGcode");
    QTest::addColumn<QString>("alert");
    // Tool 1 is in the tool library, tool 2 is not. An empty alert: the job starts.
    const QString switchOn =
        QStringLiteral("\nSwitch on \"Activate Toolchange\" in the settings (tab Gcode) to run this program.");
    QTest::newRow("M6 with tool change off, as an exported program has it")
        << QByteArray("G21 G90\nT1\nM6\nM3 S12000\nG0 X1\n") << false << QString()
        << QStringLiteral("Line 3 changes the tool (M6), which the controller refuses while tool change is switched "
                          "off:\nM6")
               + switchOn;
    QTest::newRow("tool change off: the M6 is told before the missing tool")
        << QByteArray("G0 Z5\nT2 M6 (6 mm end mill)\n") << false << QString()
        << QStringLiteral("Line 2 changes the tool (M6), which the controller refuses while tool change is switched "
                          "off:\nT2 M6 (6 mm end mill)")
               + switchOn;
    QTest::newRow("M6 in the pre G-code") << QByteArray("G0 X1\n") << false << QStringLiteral("G21\r\nM6 T1")
                                          << QStringLiteral("Line 2 of the pre G-code changes the tool (M6), which the "
                                                            "controller refuses while tool change is switched off:\nM6 T1")
                                                 + switchOn;
    QTest::newRow("tool missing from the library")
        << QByteArray("G21\nT1\nM6\nG0 X1\nT2\nM6\nG0 X2\n") << true << QString()
        << QStringLiteral("Line 5 asks for tool T2, which the tool library does not hold:\nT2\nAdd tool T2 in the "
                          "settings (tab Gcode, \"Add Tool\") to run this program.");
    QTest::newRow("m006, as the controller reads it: M6")
        << QByteArray("G0 Z5\nm006\nG0 X40 Y40\n") << false << QString()
        << QStringLiteral("Line 2 changes the tool (M6), which the controller refuses while tool change is switched "
                          "off:\nm006")
               + switchOn;
    QTest::newRow("M6.0 and a blank inside the word: M6")
        << QByteArray("G0 Z5\nT1 M 6.0\n") << false << QString()
        << QStringLiteral("Line 2 changes the tool (M6), which the controller refuses while tool change is switched "
                          "off:\nT1 M 6.0")
               + switchOn;
    QTest::newRow("every missing tool named at once, each with its first line")
        << QByteArray("G21\nT1\nM6\nT52\nM6\nG0 X1\nT57 M6\nT52 M6\n") << true << QStringLiteral("G21\nT58")
        << QStringLiteral("Line 2 of the pre G-code asks for tool T58, which the tool library does not hold:\nT58\n"
                          "Line 4 asks for tool T52, which the tool library does not hold:\nT52\n"
                          "Line 7 asks for tool T57, which the tool library does not hold:\nT57 M6\n"
                          "Add tools T58, T52, T57 in the settings (tab Gcode, \"Add Tool\") to run this program.");
    QTest::newRow("tool change on, the tool in the library")
        << QByteArray("G21\nT1\nM6\nG0 X1\n") << true << QString() << QString();
    QTest::newRow("tool change off, no M6, the tool in the library")
        << QByteArray("T1\nG0 X1\n") << false << QString() << QString();
}

// What can be known before the first line goes out is checked before it goes out: a program whose
// tool change the controller would refuse, or whose tool the library lacks, sends nothing at all
// (not even the cycle start) and says which line and which setting; the others start.
void TestGcodeFileRun::refusedBeforeStart()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, toolChange);
    QFETCH(QString, preGcode);
    QFETCH(QString, alert);
    VantrellSettings::setToolchangeEnabled(toolChange);
    VantrellSettings::setPreGcode(preGcode);
    VantrellSettings::writeTool(QStringLiteral("1"), QString(), QString(), QString());
    VantrellSettings::removeTool(QStringLiteral("2"));
    WorkPage w;
    QVERIFY(w.open());
    QVERIFY(loadProgram(w.page, writeFile(dir, content)));
    w.link.sim.clearRecords();
    w.playButton()->click();
    if (alert.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(traffic(w.link.sim).size() >= 2, Timeout);
        QCOMPARE(traffic(w.link.sim).mid(0, 2), Before);
        QCOMPARE(alertText(), QString());
        return;
    }
    QCOMPARE(alertText(), alert);
    QCOMPARE(InfoDialog::instance()->windowTitle(), QStringLiteral("G-code – Vantrell"));
    QVERIFY(!w.page->isRunning());
    QCOMPARE(w.playButton()->text(), QStringLiteral("Start"));
    // The link's next status query has come after anything the click could have sent.
    QTRY_VERIFY_WITH_TIMEOUT(w.link.sim.receivedRealtime().contains('?'), Timeout);
    QCOMPARE(traffic(w.link.sim), QList<QByteArray>());
}

TEST_MAIN(TestGcodeFileRun)
#include "tst_GcodeFileRun.moc"
