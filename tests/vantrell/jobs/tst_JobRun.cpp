// Whole jobs on the job runner against the simulated controller: every row marked, pre and post
// G-code around the program, an error that stops the machine and parks the job, a job that is
// replaced while its lines are still in the link, and lines written after Start, which never
// overtake the program's lines still to be written.
#include "tests/support/TestMain.h"
#include "JobFixture.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/BaseSender.h"
#include "vantrell/grbl/JogMessage.h"
#include "vantrell/jobs/GcodeProject.h"
#include "vantrell/jobs/ProjectMainState.h"

#include <QColor>
#include <QPointer>

using namespace JobFixture;

namespace {

QStringList program(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("G1 X%1 Y%2 F1000 (row %3)").arg(i % 50).arg(i % 7).arg(i));
    return lines;
}

// The lines of program(count) as they go out: words run together, without the comment.
QList<QByteArray> programSent(int count)
{
    QList<QByteArray> lines;
    for (int i = 0; i < count; ++i)
        lines.append("G1X" + QByteArray::number(i % 50) + 'Y' + QByteArray::number(i % 7) + "F1000");
    return lines;
}

} // namespace

class TestJobRun : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanupTestCase();
    void everyRowMarked();
    void preAndPostAroundProgram();
    void errorParksJob();
    void replacedWhileLinesInLink();
    void laterLinesStayBehindProgram_data();
    void laterLinesStayBehindProgram();
};

void TestJobRun::init()
{
    VantrellSettings::setPreGcode(QString());
    VantrellSettings::setPostGcode(QString());
}

void TestJobRun::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestJobRun::everyRowMarked()
{
    Link link;
    QVERIFY(link.open());
    const QStringList lines = program(1000);
    ModelGcode model;
    load(model, lines);
    QSignalSpy scrolled(&model, &ModelGcode::scrollToLine);
    QSignalSpy progress(link.sender.getStatus(), &GRBL::Status::emitProgress);
    GcodeProject runner;
    runner.runState(model.getMainState(-1));
    QSignalSpy finished(runner.getCurrentState(), &QState::finished);

    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 120000);
    for (int row = 0; row < lines.size(); ++row)
        QCOMPARE(status(model, row), QStringLiteral("ok"));
    QCOMPARE(scrolled.count(), lines.size());
    QCOMPARE(link.sim.receivedLines(), dwells(1) + programSent(1000) + dwells(2));
    QVERIFY(!link.sim.overflowed());
    QVERIFY(progress.contains(QVariantList{QStringLiteral("99%")}));
}

void TestJobRun::preAndPostAroundProgram()
{
    VantrellSettings::setPreGcode(QStringLiteral("G21\r\nG90"));
    VantrellSettings::setPostGcode(QStringLiteral("M5\nG0 Z5"));
    Link link;
    QVERIFY(link.open());
    ModelGcode model;
    load(model, {QStringLiteral("G0 X1"), QStringLiteral("G1 X2 F100")});
    GcodeProject runner;
    runner.runState(model.getMainState(-1));
    QSignalSpy finished(runner.getCurrentState(), &QState::finished);

    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, Timeout);
    QCOMPARE(link.sim.receivedLines(), QList<QByteArray>({"G21", "G90"}) + dwells(1)
                                           + QList<QByteArray>({"G0X1", "G1X2F100"}) + dwells(1)
                                           + QList<QByteArray>({"M5", "G0Z5"}) + dwells(1));
}

void TestJobRun::errorParksJob()
{
    Link link;
    QVERIFY(link.open());
    // Lines go slowly enough that the soft reset comes long before the end of the program.
    link.sim.setReplyLatency(2);
    const QStringList lines = program(400);
    const int errorRow = 20;
    // The empty pre G-code sends its dwell first.
    link.setErrorOnJobLine(1 + errorRow + 1, 20);
    ModelGcode model;
    load(model, lines);
    QSignalSpy errors(link.sender.getStatus(), &GRBL::Status::emitError);
    GcodeProject runner;
    runner.runState(model.getMainState(-1));
    ProjectState* top = runner.getCurrentState();
    QSignalSpy finished(top, &QState::finished);
    ProjectState* programStep = steps(top).at(1);

    QTRY_COMPARE_WITH_TIMEOUT(status(model, errorRow), QStringLiteral("error:20"), Timeout);
    QCOMPARE(model.data(model.index(errorRow, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 145, 145));
    for (int row = 0; row < errorRow; ++row)
        QCOMPARE(status(model, row), QStringLiteral("ok"));
    // The alert's text names the program line and its row; the controller is soft-reset and the
    // window goes back to the unlock page.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(),
             QStringLiteral("Line 21: G1 X20 Y6 F1000 (row 20) — Unsupported or invalid g-code command found in block."));
    QTRY_VERIFY_WITH_TIMEOUT(link.sim.receivedRealtime().contains('\x18'), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(link.userSpace.count() > 0, Timeout);
    QCOMPARE(link.sender.getTransport()->pendingCount(), 0);
    QCOMPARE(link.sender.getTransport()->inFlightCount(), 0);

    // Parked in the program step, waiting for a reply that never comes.
    QVERIFY(programStep->active());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(status(model, lines.size() - 1), QString());
    QCOMPARE(runner.getCurrentState(), top);
}

void TestJobRun::replacedWhileLinesInLink()
{
    Link link;
    QVERIFY(link.open());
    link.sim.setReplyLatency(2);
    const QStringList oldLines = program(300);
    auto* oldModel = new ModelGcode;
    load(*oldModel, oldLines);
    GcodeProject runner;
    runner.runState(oldModel->getMainState(-1));
    QPointer<ProjectState> oldJob = runner.getCurrentState();
    QTRY_COMPARE_WITH_TIMEOUT(status(*oldModel, 10), QStringLiteral("ok"), Timeout);
    QVERIFY(link.sender.getTransport()->pendingCount() > 0);

    // A new program replaces the old one, whose lines are still queued and in flight.
    delete oldModel;
    const QStringList newLines = program(20);
    ModelGcode model;
    load(model, newLines);
    QSignalSpy scrolled(&model, &ModelGcode::scrollToLine);
    runner.runState(model.getMainState(-1));
    QSignalSpy finished(runner.getCurrentState(), &QState::finished);
    QString lastRowWhenFinished;
    connect(runner.getCurrentState(), &QState::finished,
            [&] { lastRowWhenFinished = status(model, newLines.size() - 1); });

    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(lastRowWhenFinished, QStringLiteral("ok"));
    QTRY_VERIFY_WITH_TIMEOUT(oldJob.isNull(), Timeout);
    // The old lines were answered as usual, before the new ones, and marked no row of the new
    // program; the new job ended on its own last reply.
    const QList<QByteArray> received = link.sim.receivedLines();
    const QList<QByteArray> newJob = dwells(1) + programSent(20) + dwells(2);
    QCOMPARE(received.mid(received.size() - newJob.size()), newJob);
    QCOMPARE(programLineCount(received), 1 + oldLines.size() + 1 + 1 + newLines.size() + 2);
    QCOMPARE(scrolled.count(), newLines.size());
    for (int row = 0; row < newLines.size(); ++row)
        QCOMPARE(status(model, row), QStringLiteral("ok"));
    QCOMPARE(link.sender.getTransport()->pendingCount(), 0);
    QCOMPARE(link.sender.getTransport()->inFlightCount(), 0);
}

void TestJobRun::laterLinesStayBehindProgram_data()
{
    QTest::addColumn<QString>("action");
    // Whether the program's remaining lines still go out, or are dropped by the soft reset.
    QTest::addColumn<bool>("wholeProgram");
    QTest::newRow("replaced job") << "replace" << true;
    QTest::newRow("jog refused") << "jog" << true;
    QTest::newRow("reset mid-program") << "reset" << false;
    QTest::newRow("error mid-program") << "error" << false;
}

// Started while most of a program is still to be written: a new job, a jog asked for at every
// reply, or a line written after a soft reset (asked for, or after a controller error) reaches
// the controller after every program line it receives at all, and those come in program order.
void TestJobRun::laterLinesStayBehindProgram()
{
    QFETCH(QString, action);
    QFETCH(bool, wholeProgram);
    Link link;
    QVERIFY(link.open());
    link.sim.setReplyLatency(2);
    const int users = link.userSpace.count();
    const int count = 200;
    if (action == QLatin1String("error"))
        link.setErrorOnJobLine(1 + 30 + 1, 20);
    ModelGcode model;
    load(model, program(count));
    GcodeProject runner;
    runner.runState(model.getMainState(-1));
    QTRY_COMPARE_WITH_TIMEOUT(status(model, 10), QStringLiteral("ok"), Timeout);
    QVERIFY(link.sender.getTransport()->pendingCount() > 0);

    QByteArray later;
    ModelGcode next;
    if (action == QLatin1String("replace")) {
        load(next, {QStringLiteral("G0 Z5"), QStringLiteral("G0 X0")});
        runner.runState(next.getMainState(-1));
        QSignalSpy finished(runner.getCurrentState(), &QState::finished);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        later = "G0Z5";
    } else if (action == QLatin1String("jog")) {
        later = "$J=G91 X1 F100";
        GRBL::Message::GrblMessagePtr jog = GRBL::Message::makeMessage<GRBL::Message::JogMessage>();
        jog->setData(later);
        // Asked for at every reply, as the jog step does; it goes out only once the link holds no
        // program line.
        QString lastRowWhenJogged;
        connect(link.sender.getTransport(), &GRBL::BaseSender::messageComplete, [&] {
            if (jog && !link.sender.holdsLinesBesidesJogs()) {
                lastRowWhenJogged = status(model, count - 1);
                link.sender.writeMessage(jog);
                jog.reset();
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(link.sim.receivedLines().contains(later), 60000);
        QCOMPARE(lastRowWhenJogged, QStringLiteral("ok"));
    } else {
        if (action == QLatin1String("reset"))
            link.sender.softReset();
        QTRY_VERIFY_WITH_TIMEOUT(link.userSpace.count() > users, Timeout);
        link.sim.setReplyLatency(0);
        const int unlocked = link.mainSpace.count();
        link.sender.unlock(true);
        QTRY_VERIFY_WITH_TIMEOUT(link.mainSpace.count() > unlocked, Timeout);
        later = "G4 P0.02";
        GRBL::Message::GrblMessagePtr line = GcodeState::lineMessage(QString::fromLatin1(later));
        link.sender.writeMessage(line);
        QTRY_VERIFY_WITH_TIMEOUT(!line->getResponse().isEmpty(), Timeout);
    }

    const QList<QByteArray> received = link.sim.receivedLines();
    const QList<QByteArray> sent = programSent(count);
    QList<QByteArray> programReceived;
    int lastProgramLine = -1;
    for (int i = 0; i < received.size(); ++i) {
        if (sent.contains(received.at(i))) {
            programReceived.append(received.at(i));
            lastProgramLine = i;
        }
    }
    QCOMPARE(programReceived, sent.mid(0, programReceived.size()));
    QCOMPARE(programReceived.size() == count, wholeProgram);
    QVERIFY(programReceived.size() > 10);
    QVERIFY2(received.indexOf(later) > lastProgramLine, received.join(' ').right(300).constData());
}

TEST_MAIN(TestJobRun)
#include "tst_JobRun.moc"
