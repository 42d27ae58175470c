// The connection state machines and the link facade against the simulated controller, over
// the pseudo-terminal and over the WebSocket.
#include "tests/support/GrblSimulator.h"
#include "tests/support/PtyLink.h"
#include "tests/support/TimeFactor.h"
#include "tests/support/WebSocketLink.h"
#include "tests/vantrell/grbl/HomingStoppedText.h"
#include "tests/vantrell/grbl/RestartText.h"
#include "vantrell/grbl/BaseSender.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/GrblTexts.h"
#include "vantrell/grbl/Probe.h"
#include "vantrell/grbl/Speed.h"
#include "vantrell/grbl/states/BaseState.h"

#include <QSerialPort>
#include <memory>
#include <optional>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>
#include "tests/support/TestMain.h"

using GRBL::GrblSender;
namespace Message = GRBL::Message;
using GRBL::Message::GrblMessage;

namespace {

const int Timeout = 20000;

QSharedPointer<GrblMessage> line(const QByteArray& text)
{
    auto m = GRBL::Message::makeMessage<GrblMessage>(GrblMessage::Queued);
    m->setData(text);
    return m;
}

QByteArrayList kitBatch(const QByteArrayList& unlock)
{
    return QByteArrayList{"(VRX:Version)", "(VRX:Version)", "(VRX:R|00000)", "(VRX:P|00000)"} + unlock
           + QByteArrayList{"$$", "G4 P0.01"};
}

// The kit board's batch that homes: the settings that bound the homing are read before it.
QByteArrayList kitHomingBatch()
{
    return QByteArrayList{"(VRX:Version)", "(VRX:Version)", "(VRX:R|00000)", "(VRX:P|00000)", "$$", "$H", "G4 P0.01"};
}

// "$N" settings of the controller, by number.
using SettingValues = QMap<int, double>;

// Writes a jog cancel, which a machine that does not jog ignores, straight to the transport: on the
// wire it marks what the link wrote after this moment.
void writeMarker(GrblSender& sender)
{
    auto marker = Message::makeMessage<GRBL::Message::Speed>(GRBL::Message::JogCancel);
    sender.getTransport()->writeMessage(marker);
}

int countByte(const QList<QByteArray>& events, char byte)
{
    return int(std::count(events.begin(), events.end(), QByteArray(1, byte)));
}

// What arrived after the marker of writeMarker; nothing before it has arrived.
QList<QByteArray> writtenAfterMarker(const GrblSimulator& sim)
{
    const QList<QByteArray> events = sim.events();
    const int marker = events.indexOf("\x85");
    return marker < 0 ? QList<QByteArray>() : events.mid(marker + 1);
}

int indexOf(const QList<QByteArray>& events, const QByteArray& entry, int from = 0)
{
    return events.indexOf(entry, from);
}

// The controller's homing settings: travel of every axis ($130-$132), locating feed ($24), seek
// rate ($25) and pull-off ($27).
void setHoming(GrblSimulator& sim, double travel, double feed, double seek, double pullOff)
{
    for (const int axis : {130, 131, 132})
        sim.setSetting(axis, travel);
    sim.setSetting(24, feed);
    sim.setSetting(25, seek);
    sim.setSetting(27, pullOff);
}

// What the user is told when the controller printed no banner after the link's reset.
const QString UnansweredReset = QStringLiteral(
    "The controller did not answer its reset: it may have lost its power or its link, and the machine may not have "
    "stopped. Its position is no longer known: after the next unlock, set the work zero again.");


// The link's waits as the program has them (2 s between the unlock's resets, 500 ms between polls):
// for the time a test's link lives, its controller may take its time as a real one does.
class RealTimers
{
public:
    RealTimers() { GRBL::STATES::BaseState::setTimerScale(1.0); }
    ~RealTimers() { GRBL::STATES::BaseState::setTimerScale(0.05); }
};

// Within this distance (mm) two frames of the controller are the same: two of its print steps.
bool sameOffset(const GrblSim::Axes& a, const GrblSim::Axes& b)
{
    for (size_t axis = 0; axis < 3; ++axis) {
        if (std::abs(a[axis] - b[axis]) > 0.002)
            return false;
    }
    return true;
}

// True when every entry is a status query or a cycle start: the polls and keep-alive bytes
// written before a moment may still arrive after it.
bool onlyPolls(const QList<QByteArray>& events)
{
    return std::all_of(events.begin(), events.end(), [](const QByteArray& e) { return e == "?" || e == "~"; });
}

} // namespace

// One simulated controller and one facade connected to it over the chosen endpoint.
class Link
{
public:
    explicit Link(const QString& endpoint)
        : userSpace(&sender, &GrblSender::emitUserSpace), mainSpace(&sender, &GrblSender::emitMainSpace)
    {
        if (endpoint == QLatin1String("pty")) {
            started = sim.startPty();
            machine = QSharedPointer<GrblMaschine>::create(sim.ptyPath());
        } else {
            started = sim.startWebSocket();
            machine = QSharedPointer<GrblMaschine>::create(
                MDNSEntry{QStringLiteral("sim"), QStringLiteral("localhost"), sim.webSocketPort(),
                          QStringLiteral("127.0.0.1")});
        }
    }

    // Opens the link and waits for the controller's banner.
    bool connectAndSeeBanner()
    {
        sim.setBannerOnConnect(true);
        sender.setMachine(machine);
        return QTest::qWaitFor([this] { return sender.getStatus()->isBannerSeen(); }, Timeout);
    }

    bool unlockToMain(bool test = false)
    {
        const int before = mainSpace.count();
        sender.unlock(test);
        return QTest::qWaitFor([&] { return mainSpace.count() > before; }, Timeout);
    }

    // Opens the link and unlocks it in test mode ("$X"): the link is then ready to send.
    bool openReady()
    {
        return started && connectAndSeeBanner() && unlockToMain(true);
    }

    // Opens the link and unlocks it with homing: the machine is homed, at (-1, -1, -1).
    bool openHomed()
    {
        return started && connectAndSeeBanner() && unlockToMain() && sender.getStatus()->isHomed();
    }

    // Clears the simulator's records and waits until a poll of the main state has arrived: what
    // the unlock wrote before it (its cycle starts) has arrived too.
    bool pollsArriving()
    {
        sim.clearRecords();
        return QTest::qWaitFor([this] { return countByte(sim.events(), '?') >= 2; }, Timeout);
    }

    // Sets the work zero with G92 where the homed machine stands, (-1, -1, -1), and waits until a
    // report has shown it.
    bool zeroWhereHomed()
    {
        QList<QSharedPointer<GrblMessage>> zero{line("G92 X0 Y0 Z0")};
        sender.writeMessages(zero);
        return QTest::qWaitFor([this] { return sender.getStatus()->getWco() == QVector3D(-1, -1, -1); }, Timeout);
    }

    // Waits for the return to the user state and for the reset byte written on the way there.
    bool waitForUserStateAfterReset(int usersBefore)
    {
        return QTest::qWaitFor([&] { return userSpace.count() == usersBefore + 1; }, Timeout)
               && QTest::qWaitFor([&] { return countByte(sim.events(), '\x18') > 0; }, Timeout);
    }

    GrblSimulator sim;
    GrblSender sender;
    QSharedPointer<GrblMaschine> machine;
    QSignalSpy userSpace;
    QSignalSpy mainSpace;
    bool started = false;
};

// The link falls silent once the controller has reported the hold of the link's stop: the reset
// that goes out right after it is never heard (a board that browns out, a USB adapter that drops).
void silentAtTheStopsReset(Link& link)
{
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(link.sender.getStatus(), &Status::emitStateFeedHold, &link.sim, [&link, once] {
        QObject::disconnect(*once);
        link.sim.setLinkSilent(true);
    });
}

class TestGrblSender : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void unlockBatch_data();
    void unlockBatch();
    void silentControllerIsReset_data();
    void silentControllerIsReset();
    void freshEepromBeforeBannerIsIgnored_data();
    void freshEepromBeforeBannerIsIgnored();
    void homedRestoresWorkOffset_data();
    void homedRestoresWorkOffset();
    void frameRestoredAsMade_data();
    void frameRestoredAsMade();
    void startupUnitsCountForTheFrame();
    void nonRoundFrameComesBack_data();
    void nonRoundFrameComesBack();
    void inchReportsAreTakenInMillimetres();
    void errorInRestoreEndsTheUnlock_data();
    void errorInRestoreEndsTheUnlock();
    void unansweredFrameLineRestoresNothing_data();
    void unansweredFrameLineRestoresNothing();
    void restartIsNoticed_data();
    void restartIsNoticed();
    void resetLineKeepsTheAccounting_data();
    void resetLineKeepsTheAccounting();
    void silentAfterResetIsGivenUp_data();
    void silentAfterResetIsGivenUp();
    void bytesFromBeforeOpeningAreNoNews_data();
    void bytesFromBeforeOpeningAreNoNews();
    void failingStartupLineIsToldOnce();
    void homingPastItsBoundKeepsTheLink_data();
    void homingPastItsBoundKeepsTheLink();
    void stopDuringHomingResetsAtOnce_data();
    void stopDuringHomingResetsAtOnce();
    void restartDuringFirstHoming_data();
    void restartDuringFirstHoming();
    void longHomingOfItsSettingsIsWaitedFor_data();
    void longHomingOfItsSettingsIsWaitedFor();
    void mainStatePollsAndGatesWrites_data();
    void mainStatePollsAndGatesWrites();
    void softReset_data();
    void softReset();
    void softResetTimesOutWithoutHold_data();
    void softResetTimesOutWithoutHold();
    void alarmsDuringResetAreIgnored_data();
    void alarmsDuringResetAreIgnored();
    void failedHomingEndsInReset_data();
    void failedHomingEndsInReset();
    void failedHomingGivesOneAlarm_data();
    void failedHomingGivesOneAlarm();
    void connectionErrorReturnsToUser_data();
    void connectionErrorReturnsToUser();
    void silentControllerIsGivenUp_data();
    void silentControllerIsGivenUp();
    void homingIsNoSilence_data();
    void homingIsNoSilence();
    void unansweredStopForgetsPosition_data();
    void unansweredStopForgetsPosition();
    void stopsResetUnheard_data();
    void stopsResetUnheard();
    void stopAnsweredWhileBusyIsConfirmed_data();
    void stopAnsweredWhileBusyIsConfirmed();
    void failedChannelEndsTheUnlock_data();
    void failedChannelEndsTheUnlock();
    void silentPortGivesUp_data();
    void silentPortGivesUp();
    void closeSendsNothingAfterItsReset_data();
    void closeSendsNothingAfterItsReset();
    void softResetInUserStateDoesNothing();
    void invalidMachineIsIgnored();
    void switchingMachinesStillUnlocks();
    void wholeRoad_data();
    void wholeRoad();

private:
    void endpoints();
    void endpointRows();
};

void TestGrblSender::initTestCase()
{
    // 2000 ms becomes 100 ms, 500 ms 25 ms and so on; the order of events stays the same.
    GRBL::STATES::BaseState::setTimerScale(0.05);
}

void TestGrblSender::endpoints()
{
    QTest::addColumn<QString>("endpoint");
}

void TestGrblSender::endpointRows()
{
    endpoints();
    QTest::newRow("pty") << "pty";
    QTest::newRow("websocket") << "websocket";
}

void TestGrblSender::unlockBatch_data()
{
    endpoints();
    QTest::addColumn<bool>("fluidNC");
    QTest::addColumn<bool>("test");
    QTest::addColumn<QByteArrayList>("batch");
    QTest::addColumn<bool>("homedAfter");
    for (const char* endpoint : {"pty", "websocket"}) {
        QTest::addRow("%s kit board homes", endpoint) << endpoint << false << false << kitHomingBatch() << true;
        QTest::addRow("%s kit board test mode", endpoint) << endpoint << false << true << kitBatch({"$X"}) << false;
        QTest::addRow("%s FluidNC homes", endpoint)
            << endpoint << true << false << QByteArrayList{"", "", "", "$MI", "$$", "$H", "G4 P0.01"} << true;
    }
}

void TestGrblSender::unlockBatch()
{
    QFETCH(QString, endpoint);
    QFETCH(bool, fluidNC);
    QFETCH(bool, test);
    QFETCH(QByteArrayList, batch);
    Link link(endpoint);
    QVERIFY(link.started);
    link.sim.setFluidNC(fluidNC);
    QVERIFY(link.connectAndSeeBanner());
    QCOMPARE(link.sender.getStatus()->isFluidNC(), fluidNC);
    link.sim.clearRecords();

    QVERIFY(link.unlockToMain(test));
    QTRY_VERIFY_WITH_TIMEOUT(link.sim.receivedLines().size() >= batch.size(), Timeout);
    // The banner was seen already: the batch goes out at once, without a soft reset.
    QCOMPARE(link.sim.receivedLines().mid(0, batch.size()), batch);
    const QList<QByteArray> events = link.sim.events();
    QCOMPARE(countByte(events, '\x18'), 0);
    QVERIFY(indexOf(events, "?", indexOf(events, "G4 P0.01\n")) > 0);
    QTEST(link.sender.getStatus()->isHomed(), "homedAfter");
    QVERIFY(link.sender.getStatus()->isReadyToSend());
    QVERIFY(!link.sim.overflowed());
}

void TestGrblSender::silentControllerIsReset_data()
{
    endpointRows();
}

void TestGrblSender::silentControllerIsReset()
{
    QFETCH(QString, endpoint);
    Link link(endpoint);
    QVERIFY(link.started);
    link.sim.setBannerOnConnect(false);
    link.sim.setSilentResets(2);
    link.sender.setMachine(link.machine);
    link.sender.unlock(true);
    QVERIFY(QTest::qWaitFor([&] { return link.mainSpace.count() == 1; }, Timeout));

    // 0x18 every (scaled) 2 s until the third reset brings the banner; then the batch. A late
    // banner (a loaded machine) may let one more reset go out before it is seen, which the
    // controller answers with a banner too.
    const QList<QByteArray> events = link.sim.events();
    const int first = indexOf(events, "(VRX:Version)\n");
    QVERIFY(first > 0);
    const int resets = countByte(events.mid(0, first), '\x18');
    QVERIFY2(resets >= 3, qPrintable(QString::number(resets)));
    QCOMPARE(link.sim.receivedLines().mid(0, 7), kitBatch({"$X"}));
}

void TestGrblSender::freshEepromBeforeBannerIsIgnored_data()
{
    endpointRows();
}

// A board with a fresh EEPROM prints "error:7" and its settings before the banner: neither an
// alert nor the completion of anything; the unlock goes on as usual.
void TestGrblSender::freshEepromBeforeBannerIsIgnored()
{
    QFETCH(QString, endpoint);
    Link link(endpoint);
    QVERIFY(link.started);
    link.sim.setFreshEeprom(true);
    QSignalSpy errors(link.sender.getStatus(), &Status::emitError);
    QSignalSpy alarms(link.sender.getStatus(), &Status::emitAlarm);
    QSignalSpy resets(link.sender.getStatus(), &Status::emitSoftReset);
    QVERIFY(link.connectAndSeeBanner());
    QVERIFY(link.unlockToMain(false));
    QVERIFY(link.sim.receivedLines().contains("$H"));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(alarms.count(), 0);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(link.sender.getTransport()->inFlightCount(), 0);
    QCOMPARE(link.sender.getTransport()->getFreeBytes(), int(GRBL::BaseSender::BufferSize));
}

void TestGrblSender::homedRestoresWorkOffset_data()
{
    endpoints();
    QTest::addColumn<bool>("fluidNC");
    // The last line of the program: how the job ends.
    QTest::addColumn<QByteArray>("end");
    for (const char* endpoint : {"pty", "websocket"}) {
        for (const bool fluidNC : {false, true}) {
            const char* board = fluidNC ? "FluidNC" : "kit board";
            // The user's stop: feed hold, then the reset.
            QTest::addRow("%s %s, stop", endpoint, board) << endpoint << fluidNC << QByteArray();
            // A move beyond travel: ALARM:2, and no report until the reset.
            QTest::addRow("%s %s, soft limit", endpoint, board) << endpoint << fluidNC << QByteArray("G0 X-400");
            // A line the controller refuses halts the link as the stop does.
            QTest::addRow("%s %s, refused line", endpoint, board) << endpoint << fluidNC << QByteArray("G5");
        }
    }
}

// The work zero of a homed machine comes back after the reset, whatever ended the job: the G92
// part that the reset cleared is restored on top of the stored G54 offset, which the reset kept,
// from where the machine stands after the reset.
void TestGrblSender::homedRestoresWorkOffset()
{
    QFETCH(QString, endpoint);
    QFETCH(bool, fluidNC);
    QFETCH(QByteArray, end);
    Link link(endpoint);
    link.sim.setFluidNC(fluidNC);
    link.sim.setSetting(20, 1);
    QVERIFY(link.openHomed());

    // Homed at machine (-1, -1, -1); a stored G54 offset, the work zero set there with G92, then
    // the job: across, down, and once the machine has arrived its end. The moves take no time,
    // so the reports before the end were all sent before them.
    QList<QSharedPointer<GrblMessage>> job{line("G10 L2 P1 X-10 Y-10 Z-5"), line("G92 X0 Y0 Z0")};
    link.sender.writeMessages(job);
    QTRY_COMPARE_WITH_TIMEOUT(link.sender.getStatus()->getWco(), QVector3D(-1, -1, -1), Timeout);
    job = {line("G0 X-20 Y-30"), line("G1 Z-4 F3000"), line("G4 P0")};
    if (!end.isEmpty())
        job << line(end);
    const int users = link.userSpace.count();
    link.sender.writeMessages(job);
    if (end.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(!job.last()->getResponse().isEmpty(), Timeout);
        link.sender.softReset();
    }
    QTRY_VERIFY_WITH_TIMEOUT(link.userSpace.count() > users, Timeout);
    QVERIFY(link.sender.getStatus()->isHomed());
    QTRY_VERIFY_WITH_TIMEOUT(link.sender.getStatus()->isBannerSeen(), Timeout);
    link.sim.clearRecords();

    QVERIFY(link.unlockToMain());
    const QByteArrayList lines = link.sim.receivedLines();
    QCOMPARE(lines.mid(4, 9),
             (QByteArrayList{"$X", "$G", "G21", "G54", "G92X-20Y-30Z-4", "$#", "$G", "$$", "G4 P0.01"}));
    const GrblSim::Axes work = GrblSim::subtract(link.sim.machinePosition(), link.sim.workOffset());
    QCOMPARE(GrblSim::formatAxes(work), QByteArray("-20.000,-30.000,-4.000"));
    QVERIFY(!link.sim.overflowed());
}

void TestGrblSender::frameRestoredAsMade_data()
{
    QTest::addColumn<bool>("homing");   // the machine homes ("$22=1"); else it is unlocked with TEST
    QTest::addColumn<QByteArrayList>("frame"); // the lines that make the work frame
    QTest::addColumn<QByteArrayList>("restore"); // what the unlock sends between "$X" and "$$"
    QTest::addColumn<QByteArray>("modes");       // the system and the tool length offset afterwards
    QTest::addColumn<QByteArray>("parserAfter"); // "$G" afterwards, when it differs from before the stop
    QTest::addColumn<bool>("undone");            // the frame read back differed: undone, and said
    const QByteArray g55("G10 L2 P2 X-50 Y-40 Z-20");
    const QByteArrayList readBack{"$#", "$G"};
    QTest::newRow("G92 on G54") << true << QByteArrayList{"G92 X0 Y0 Z0"}
                                << QByteArrayList{"$G", "G21", "G54", "G92X-20Y-30Z0"} + readBack
                                << QByteArray("G54 0.000") << QByteArray() << false;
    QTest::newRow("G55 and G43.1") << true << QByteArrayList{g55, "G55", "G43.1 Z-3"}
                                   << QByteArrayList{"$G", "G21", "G55", "G43.1Z-3"} + readBack
                                   << QByteArray("G55 -3.000") << QByteArray() << false;
    QTest::newRow("G55, G43.1 and G92") << true << QByteArrayList{g55, "G55", "G43.1 Z-3", "G92 Z0"}
                                        << QByteArrayList{"$G", "G21", "G55", "G43.1Z-3", "G92X-20Y-30Z0"} + readBack
                                        << QByteArray("G55 -3.000") << QByteArray() << false;
    QTest::newRow("cancelled") << true << QByteArrayList{g55, "G55", "G43.1 Z-3", "G92 Z0", "G49", "G92.1", "G54"}
                               << QByteArrayList() << QByteArray("G54 0.000") << QByteArray() << false;
    // A machine without homing switches, unlocked with TEST: a confirmed stop keeps its position.
    QTest::newRow("TEST, no homing") << false << QByteArrayList{"G0 X-1 Y-1 Z-1", "G92 X0 Y0 Z0"}
                                     << QByteArrayList{"$G", "G21", "G54", "G92X-20Y-30Z0"} + readBack
                                     << QByteArray("G54 0.000") << QByteArray() << false;
    // The stop's reset leaves the controller idle, and it runs its start-up lines: in inches the
    // restore is written in millimetres all the same, and the units go back to inches.
    QTest::newRow("start-up G20, G43.1 and G92")
        << true << QByteArrayList{"$N0=G20", "G21", "G43.1 Z-3", "G92 X0 Y0 Z0"}
        << QByteArrayList{"$G", "G21", "G54", "G43.1Z-3", "G92X-20Y-30Z0"} + readBack + QByteArrayList{"G20"}
        << QByteArray("G54 -3.000") << QByteArray("[GC:G0 G54 G17 G20 G90 G94 M5 M9 T0 F0.0 S0]") << false;
    // A start-up line selects G55: the G54 frame is selected as such.
    QTest::newRow("start-up G55, G92 on G54")
        << true << QByteArrayList{g55, "$N0=G55", "G54", "G92 X0 Y0 Z0"}
        << QByteArrayList{"$G", "G21", "G54", "G92X-20Y-30Z0"} + readBack << QByteArray("G54 0.000")
        << QByteArray() << false;
    // A start-up line sets a tool length offset the frame did not hold (its echo tells): the
    // restore cancels it, and the frame reads back equal.
    QTest::newRow("start-up G43.1 cancelled")
        << true << QByteArrayList{"$N1=G43.1Z-2", "G49", "G92 X0 Y0 Z0"}
        << QByteArrayList{"$G", "G21", "G54", "G49", "G92X-20Y-30Z0"} + readBack << QByteArray("G54 0.000")
        << QByteArray() << false;
    // A start-up line sets G92 where the frame held none.
    QTest::newRow("start-up G92 cancelled")
        << true << QByteArrayList{"$N1=G92X7", "G92.1", g55, "G55"}
        << QByteArrayList{"$G", "G21", "G55", "G92.1"} + readBack << QByteArray("G55 0.000") << QByteArray() << false;
}

// After a stop the unlock makes the work frame again as it was made: the units and the system
// stated, the tool length offset set, G92 only for what G92 held, whatever the start-up lines
// left; then it reads the frame back. The controller then holds the same offsets as before the
// stop, and a program that selects G55 or sets G43.1 again gets the same frame; a frame read back
// otherwise is undone and the user told.
void TestGrblSender::frameRestoredAsMade()
{
    QFETCH(bool, homing);
    QFETCH(QByteArrayList, frame);
    QFETCH(bool, undone);
    Link link(QStringLiteral("pty"));
    link.sim.setSetting(22, homing ? 1 : 0);
    QVERIFY(link.started && link.connectAndSeeBanner() && link.unlockToMain(!homing));
    // Homed at machine (-1, -1, -1) (without homing moved there): the frame made there.
    QList<QSharedPointer<GrblMessage>> job;
    for (const QByteArray& text : qAsConst(frame))
        job << line(text);
    job << line("G0 X-20 Y-30") << line("G4 P0");
    link.sender.writeMessages(job);
    QTRY_VERIFY_WITH_TIMEOUT(!job.last()->getResponse().isEmpty(), Timeout);
    // The program's line that moves there, after the stop, takes its offset from a report.
    const GrblSim::Axes offset = link.sim.workOffset();
    const QByteArray parser = link.sim.parserState();
    QTRY_COMPARE_WITH_TIMEOUT(link.sender.getStatus()->getWco(),
                              QVector3D(float(offset[0]), float(offset[1]), float(offset[2])), Timeout);
    const int users = link.userSpace.count();
    link.sender.softReset();
    QTRY_VERIFY_WITH_TIMEOUT(link.userSpace.count() > users, Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(link.sender.getStatus()->isBannerSeen(), Timeout);
    link.sim.clearRecords();

    QSignalSpy alerts(link.sender.getStatus(), &GRBL::Status::emitAlarm);
    QVERIFY(link.unlockToMain(!homing));
    QFETCH(QByteArrayList, restore);
    QCOMPARE(link.sim.receivedLines().mid(4), (QByteArrayList{"$X"} + restore + QByteArrayList{"$$", "G4 P0.01"}));
    QCOMPARE(alerts.count(), undone ? 1 : 0);
    if (undone) {
        QCOMPARE(alerts.first().first().toString(),
                 QStringLiteral("The work zero read back from the controller after the reset differed from the one "
                                "before it, so it was undone: set it again."));
        QCOMPARE(GrblSim::formatAxes(link.sim.workOffset()), QByteArray("0.000,0.000,0.000"));
    } else {
        QCOMPARE(GrblSim::formatAxes(link.sim.workOffset()), GrblSim::formatAxes(offset));
    }
    // The system is the one active before, the tool length offset the one set before, the units
    // those the controller had after its start-up lines.
    QFETCH(QByteArray, parserAfter);
    QCOMPARE(link.sim.parserState(), parserAfter.isEmpty() ? parser : parserAfter);
    auto parameters = line("$#");
    link.sender.writeMessage(parameters);
    QTRY_VERIFY_WITH_TIMEOUT(!parameters->getResponse().isEmpty(), Timeout);
    const QString tlo = parameters->getResponse().filter(QStringLiteral("[TLO:")).value(0);
    QFETCH(QByteArray, modes);
    QCOMPARE(parser.mid(7, 3) + ' ' + tlo.mid(5, tlo.size() - 6).toLatin1(), modes);
    QVERIFY(!link.sim.overflowed());
}

// The controller selects inches by its start-up line on every reset that leaves it unlocked (a
// stop from idle), and tells so by the line's echo only. A tool length offset written afterwards
// in the controller's units is kept as the controller took it: the next stop and unlock give the
// same offsets back.
void TestGrblSender::startupUnitsCountForTheFrame()
{
    Link link(QStringLiteral("pty"));
    QVERIFY(link.openHomed());
    auto startup = line("$N0=G20");
    QSignalSpy stored(startup.data(), &GrblMessage::msgFinished);
    link.sender.writeMessage(startup);
    QTRY_COMPARE_WITH_TIMEOUT(stored.count(), 1, Timeout);
    int users = link.userSpace.count();
    link.sender.softReset();
    QVERIFY(link.waitForUserStateAfterReset(users));
    QVERIFY(link.unlockToMain());
    QVERIFY(link.sim.parserState().contains(" G20 "));

    // 0.1 inch.
    auto tool = line("G43.1 Z-0.1");
    QSignalSpy toolSet(tool.data(), &GrblMessage::msgFinished);
    link.sender.writeMessage(tool);
    QTRY_COMPARE_WITH_TIMEOUT(toolSet.count(), 1, Timeout);
    const GrblSim::Axes offset = link.sim.workOffset();
    QCOMPARE(GrblSim::formatAxes(offset), QByteArray("0.000,0.000,-2.540"));
    QTRY_COMPARE_WITH_TIMEOUT(link.sender.getStatus()->getWco(), QVector3D(0, 0, -2.54f), Timeout);
    users = link.userSpace.count();
    link.sender.softReset();
    QVERIFY(link.waitForUserStateAfterReset(users));
    QSignalSpy alerts(link.sender.getStatus(), &GRBL::Status::emitAlarm);
    QVERIFY(link.unlockToMain());
    QVERIFY(alerts.isEmpty());
    QCOMPARE(GrblSim::formatAxes(link.sim.workOffset()), QByteArray("0.000,0.000,-2.540"));
}

void TestGrblSender::nonRoundFrameComesBack_data()
{
    QTest::addColumn<QByteArrayList>("frame");   // after the homing at (-1, -1, -1)
    QTest::addColumn<QByteArrayList>("restore"); // what the unlock sends between "$X" and "$$"
    const QByteArrayList readBack{"$#", "$G"};
    // At 279.123 after the stop, the work offset reported before it 299.124: the G92 offset read
    // back is made of numbers rounded on the way.
    QTest::newRow("G10 and G92 with four decimals")
        << QByteArrayList{"G10 L2 P1 X-50.3334", "G92 X-300.1236", "G0 X-20.0004"}
        << QByteArrayList{"$G", "G21", "G54", "G92X-20.001Y-1Z-1"} + readBack;
    // Six significant digits would write -1230.12.
    QTest::newRow("above 1000 mm")
        << QByteArrayList{"G10 L2 P1 X-1234.5678 Y-50.3334", "G92 X-1234.5678 Y-2.0002 Z-3.3333",
                          "G0 X-1230.1234 Y5.4321"}
        << QByteArrayList{"$G", "G21", "G54", "G92X-1230.124Y5.432Z-3.333"} + readBack;
    QTest::newRow("G55, G43.1 and G92")
        << QByteArrayList{"G10 L2 P2 X-12.3456 Y-23.4567 Z-3.4567", "G55", "G43.1 Z-1.2345",
                          "G92 X1.1111 Y2.2222 Z3.3333", "G0 X5.5555 Y6.6666"}
        << QByteArrayList{"$G", "G21", "G55", "G43.1Z-1.2345", "G92X5.555Y6.666Z3.333"} + readBack;
    // Reports in inches with four decimals ($13=1); a start-up line selects inches, and the units
    // go back to them. The restore is written in millimetres.
    QTest::newRow("inches, start-up G20, G43.1 and G92")
        << QByteArrayList{"$13=1", "$N0=G20", "G43.1 Z-0.1234", "G92 X0.5432 Y-1.2345 Z0.0987",
                          "G0 X1.2345 Y-0.5678"}
        << QByteArrayList{"$G", "G21", "G54", "G43.1Z-3.1344", "G92X31.3563Y-14.4221Z2.507"} + readBack
               + QByteArrayList{"G20"};
    // -45.6789 inches: -1160.244 mm.
    QTest::newRow("inches, above 1000 mm")
        << QByteArrayList{"$13=1", "G20", "G10 L2 P1 X-45.6789", "G92 X-1.2345 Y0.4321", "G0 X-0.5"}
        << QByteArrayList{"$G", "G21", "G54", "G92X-12.7Y10.9753Z-1.0008"} + readBack;
}

// A frame of non-round offsets, in millimetres or in inches, of any size the controller holds,
// comes back after a stop: its offsets are kept to the digit the controller printed, written
// back with as many, and the frame read back counts as equal within the rounding the numbers
// went through on the way (the controller computes in single precision and prints three decimals
// in millimetres, four in inches).
void TestGrblSender::nonRoundFrameComesBack()
{
    QFETCH(QByteArrayList, frame);
    Link link(QStringLiteral("pty"));
    QVERIFY(link.openHomed());
    QList<QSharedPointer<GrblMessage>> job;
    for (const QByteArray& text : qAsConst(frame))
        job << line(text);
    job << line("G4 P0");
    link.sender.writeMessages(job);
    QTRY_VERIFY_WITH_TIMEOUT(!job.last()->getResponse().isEmpty(), Timeout);
    const GrblSim::Axes offset = link.sim.workOffset();
    const auto statusOffset = [&] {
        const QVector3D wco = link.sender.getStatus()->getWco();
        return GrblSim::Axes{wco.x(), wco.y(), wco.z()};
    };
    QTRY_VERIFY_WITH_TIMEOUT(sameOffset(statusOffset(), offset), Timeout);
    const int users = link.userSpace.count();
    link.sender.softReset();
    QTRY_VERIFY_WITH_TIMEOUT(link.userSpace.count() > users, Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(link.sender.getStatus()->isBannerSeen(), Timeout);
    link.sim.clearRecords();

    QSignalSpy alerts(link.sender.getStatus(), &GRBL::Status::emitAlarm);
    QVERIFY(link.unlockToMain());
    QFETCH(QByteArrayList, restore);
    QCOMPARE(link.sim.receivedLines().mid(4), (QByteArrayList{"$X"} + restore + QByteArrayList{"$$", "G4 P0.01"}));
    QCOMPARE(alerts.count(), 0);
    QVERIFY2(sameOffset(link.sim.workOffset(), offset), GrblSim::formatAxes(link.sim.workOffset()).constData());
    // Positions reported in inches are taken in millimetres.
    const QVector3D machine = link.sender.getStatus()->getMPos();
    QVERIFY(sameOffset(GrblSim::Axes{machine.x(), machine.y(), machine.z()}, link.sim.machinePosition()));
    QVERIFY(!link.sim.overflowed());
}

// A controller that reports in inches ("$13=1", written here and answered "ok"; read with "$$"
// at every unlock): its positions, offsets and probe results are taken in inches, so the link and
// its callers see millimetres.
void TestGrblSender::inchReportsAreTakenInMillimetres()
{
    Link link(QStringLiteral("pty"));
    QVERIFY(link.openHomed());
    QVERIFY(!link.sender.getStatus()->reportsInches());
    QSignalSpy probes(link.sender.getStatus(), &GRBL::Status::emitProbePos);
    QVector4D probed;
    auto probe = Message::makeMessage<Message::Probe>(&probed);
    probe->setData("G38.2 Z-50 F100");
    QList<QSharedPointer<GrblMessage>> job{line("$13=1"), line("G10 L2 P1 X-12.7 Y-25.4"), probe};
    link.sim.clearRecords();
    link.sender.writeMessages(job);
    QTRY_VERIFY_WITH_TIMEOUT(!probe->getResponse().isEmpty(), Timeout);
    QCOMPARE(link.sim.receivedLines(), (QByteArrayList{"$13=1", "G10 L2 P1 X-12.7 Y-25.4", "G38.2 Z-50 F100"}));
    QVERIFY(link.sender.getStatus()->reportsInches());
    // The probe touches at machine Z -40 mm, printed -1.5748 inches.
    QVERIFY(probe->isSuccessful());
    QVERIFY2(qAbs(probed.z() - -40.0f) < 0.003f, qPrintable(QString::number(probed.z())));
    QCOMPARE(probes.count(), 1);
    QVERIFY(qAbs(probes.first().first().value<QVector4D>().z() - -40.0f) < 0.003f);
    // Machine (-1, -1, -40), work offset (-12.7, -25.4, 0): reported -0.5000,-1.0000,0.0000.
    QTRY_VERIFY_WITH_TIMEOUT(
        (link.sender.getStatus()->getWco() - QVector3D(-12.7f, -25.4f, 0)).length() < 0.003f, Timeout);
    QTRY_VERIFY_WITH_TIMEOUT((link.sender.getStatus()->getMPos() - QVector3D(-1, -1, -40)).length() < 0.003f,
                             Timeout);
    QVERIFY((link.sender.getStatus()->getWPos() - QVector3D(11.7f, 24.4f, -40)).length() < 0.003f);

    // Changed behind the link's back (by another program), it is read with the settings at the
    // next unlock.
    link.sim.setSetting(13, 0);
    const int users = link.userSpace.count();
    link.sender.softReset();
    QVERIFY(link.waitForUserStateAfterReset(users));
    QVERIFY(link.unlockToMain());
    QVERIFY(!link.sender.getStatus()->reportsInches());
    QTRY_VERIFY_WITH_TIMEOUT((link.sender.getStatus()->getMPos() - QVector3D(-1, -1, -40)).length() < 0.003f,
                             Timeout);
}

void TestGrblSender::errorInRestoreEndsTheUnlock_data()
{
    QTest::addColumn<QByteArray>("failing");     // the line of the restore the controller refuses
    QTest::addColumn<QByteArrayList>("written"); // what the unlock sent from "$X" on
    QTest::newRow("$G after the reset") << QByteArray("$G") << QByteArrayList{"$X", "$G"};
    QTest::newRow("$# read-back") << QByteArray("$#")
                                  << QByteArrayList{"$X", "$G", "G21", "G54", "G92X-20Y-30Z0", "$#", "$G"};
    QTest::newRow("the zero line") << QByteArray("G92X-20Y-30Z0")
                                   << QByteArrayList{"$X", "$G", "G21", "G54", "G92X-20Y-30Z0", "$#", "$G"};
}

// A line of the restore answered with an error ends the unlock at once with its message: the
// link stops the controller and goes back to the unlock page; it never waits for the rest.
void TestGrblSender::errorInRestoreEndsTheUnlock()
{
    QFETCH(QByteArray, failing);
    Link link(QStringLiteral("pty"));
    link.sim.setHoldDeceleration(0);
    QVERIFY(link.openHomed());
    QVERIFY(link.zeroWhereHomed());
    QList<QSharedPointer<GrblMessage>> job{line("G0 X-20 Y-30"), line("G4 P0")};
    link.sender.writeMessages(job);
    QTRY_VERIFY_WITH_TIMEOUT(!job.last()->getResponse().isEmpty(), Timeout);
    int users = link.userSpace.count();
    link.sender.softReset();
    QTRY_VERIFY_WITH_TIMEOUT(link.userSpace.count() > users, Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(link.sender.getStatus()->isBannerSeen(), Timeout);
    link.sim.clearRecords();
    link.sim.setErrorOnCommand(failing, 3);

    QSignalSpy errors(link.sender.getStatus(), &GRBL::Status::emitError);
    users = link.userSpace.count();
    const int mains = link.mainSpace.count();
    link.sender.unlock(false);
    QVERIFY(link.waitForUserStateAfterReset(users));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(), QString::fromLatin1(failing) + QStringLiteral(" — ")
                                                    + QStringLiteral("Grbl '$' system command was not recognized or "
                                                                     "supported."));
    QCOMPARE(link.mainSpace.count(), mains);
    QTRY_VERIFY_WITH_TIMEOUT(link.sim.receivedRealtime().contains('\x18'), Timeout);
    QFETCH(QByteArrayList, written);
    QCOMPARE(link.sim.receivedLines().mid(4), written);
}

void TestGrblSender::unansweredFrameLineRestoresNothing_data()
{
    QTest::addColumn<bool>("homing"); // the machine homes ("$22=1"); else it is unlocked with TEST
    QTest::addColumn<QByteArray>("frameLine");
    for (const bool homing : {true, false}) {
        const char* unlock = homing ? "homed" : "TEST, no homing";
        QTest::addRow("%s, G55", unlock) << homing << QByteArray("G55");
        QTest::addRow("%s, G43.1", unlock) << homing << QByteArray("G43.1 Z-3");
    }
}

// The controller reads a line that changes the frame while the motion before it runs, and
// reports the new offset at once; it answers the line only once that motion is done. A stop in
// between: the controller may or may not hold the line's frame, so Unlock restores nothing (no
// offset of the unanswered line goes into G92) and says so.
void TestGrblSender::unansweredFrameLineRestoresNothing()
{
    QFETCH(bool, homing);
    QFETCH(QByteArray, frameLine);
    Link link(QStringLiteral("pty"));
    link.sim.setSetting(22, homing ? 1 : 0);
    // The stop is confirmed however slowly a loaded machine serves the simulator's timers.
    link.sim.setHoldDeceleration(0);
    QVERIFY(link.started && link.connectAndSeeBanner() && link.unlockToMain(!homing));
    QList<QSharedPointer<GrblMessage>> zero{line("G10 L2 P2 X-50 Y-40 Z-20"), line("G92 X0 Y0 Z0")};
    link.sender.writeMessages(zero);
    QTRY_VERIFY_WITH_TIMEOUT(!zero.last()->getResponse().isEmpty(), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(link.sender.getStatus()->workFrame().isKnown(), Timeout);
    const QVector3D zeroOffset = link.sender.getStatus()->getWco();

    // Ten millimetres at 300 mm/min, then the frame line.
    link.sim.setMotionTimeScale(1.0);
    QList<QSharedPointer<GrblMessage>> job{line("G1 X-11 F300"), line(frameLine), line("G0 X0")};
    link.sender.writeMessages(job);
    QTRY_VERIFY_WITH_TIMEOUT(link.sender.getStatus()->getWco() != zeroOffset, Timeout);
    QCOMPARE(link.sim.state(), QStringLiteral("Run"));
    QVERIFY(job.at(1)->getResponse().isEmpty());
    const int users = link.userSpace.count();
    link.sender.softReset();
    QTRY_VERIFY_WITH_TIMEOUT(link.userSpace.count() > users, Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(link.sender.getStatus()->isBannerSeen(), Timeout);
    link.sim.setMotionTimeScale(0);
    link.sim.clearRecords();

    QSignalSpy alerts(link.sender.getStatus(), &GRBL::Status::emitAlarm);
    QVERIFY(link.unlockToMain(!homing));
    QCOMPARE(link.sim.receivedLines().mid(4), (QByteArrayList{"$X", "$$", "G4 P0.01"}));
    QCOMPARE(alerts.count(), 1);
    QCOMPARE(alerts.first().first().toString(),
             QStringLiteral("The work zero could not be restored after the reset: a line that changes it had not "
                            "been answered when the controller was reset. Set it again."));
    // G54 as the reset left it: its stored offset (none), no G92, no tool length offset.
    QCOMPARE(GrblSim::formatAxes(link.sim.workOffset()), QByteArray("0.000,0.000,0.000"));
    QVERIFY(!link.sim.overflowed());
}

void TestGrblSender::restartIsNoticed_data()
{
    endpoints();
    QTest::addColumn<bool>("midJob");
    QTest::addColumn<bool>("homing"); // "$22"
    for (const char* endpoint : {"pty", "websocket"}) {
        QTest::addRow("%s, idle", endpoint) << endpoint << false << true;
        QTest::addRow("%s, mid-job", endpoint) << endpoint << true << true;
        // Seen only by its banner: a machine without homing comes back unlocked. (In a job, the lines
        // already on their way would run on it until the stop: idle, nothing but the banner tells.)
        QTest::addRow("%s, without homing", endpoint) << endpoint << false << false;
    }
}

// The controller restarts by itself (a power dip) behind the open link: the user is told at once,
// the link stops and returns to the user state, nothing more of the job is written, and the next
// unlock homes without restoring anything from before.
void TestGrblSender::restartIsNoticed()
{
    QFETCH(QString, endpoint);
    QFETCH(bool, midJob);
    QFETCH(bool, homing);
    Link link(endpoint);
    link.sim.setSetting(22, homing ? 1 : 0);
    // Without homing TEST unlocks it where it stands (machine 0, 0, 0).
    QVERIFY(homing ? link.openHomed() : link.openReady());
    QList<QSharedPointer<GrblMessage>> zero{line("G92 X0 Y0 Z0")};
    link.sender.writeMessages(zero);
    QTRY_VERIFY_WITH_TIMEOUT(link.sender.getStatus()->getWco() == link.sender.getStatus()->getMPos()
                                 && zero.first()->getResponse() == QStringList{"ok"},
                             Timeout);
    QList<QSharedPointer<GrblMessage>> job;
    if (midJob) {
        // Moves that take their time: the controller's buffer and planner are full.
        link.sim.setMotionTimeScale(1.0);
        for (int i = 1; i <= 40; ++i)
            job << line("G1 X-" + QByteArray::number(i) + " F600");
        link.sender.writeMessages(job);
        QTRY_COMPARE_WITH_TIMEOUT(link.sim.state(), QStringLiteral("Run"), Timeout);
    }
    QSignalSpy alarms(link.sender.getStatus(), &Status::emitAlarm);
    const int users = link.userSpace.count();

    link.sim.restartByItself();
    link.sim.clearRecords();
    QTRY_VERIFY_WITH_TIMEOUT(link.userSpace.count() == users + 1, Timeout);
    QCOMPARE(alarms.count(), 1);
    QCOMPARE(alarms.first().first().toString(), restartText(homing));
    QVERIFY(!link.sender.getStatus()->isHomed());
    QVERIFY(!link.sender.getStatus()->isPositionKept());
    // Nothing of the job once the restart was noticed: what arrived after it had been written
    // before, within the room the controller's buffer had, and the job's last line never went.
    auto marker = Message::makeMessage<GRBL::Message::Speed>(GRBL::Message::JogCancel);
    link.sender.getTransport()->writeMessage(marker);
    QTRY_VERIFY_WITH_TIMEOUT(link.sim.receivedRealtime().contains('\x85'), Timeout);
    int arrived = 0;
    for (const QByteArray& received : link.sim.receivedLines())
        arrived += received.size() + 1;
    QVERIFY2(arrived <= GRBL::BaseSender::BufferSize, qPrintable(link.sim.receivedLines().join(' ')));
    if (midJob)
        QVERIFY(!link.sim.receivedLines().contains("G1 X-40 F600"));
    QCOMPARE(link.sender.getTransport()->pendingCount(), 0);

    link.sim.setMotionTimeScale(0);
    link.sim.clearRecords();
    QVERIFY(link.unlockToMain(!homing));
    QCOMPARE(link.sim.receivedLines(), homing ? kitHomingBatch() : kitBatch({"$X"}));
    QCOMPARE(alarms.count(), 1);
}

void TestGrblSender::resetLineKeepsTheAccounting_data()
{
    QTest::addColumn<QByteArrayList>("resetting");
    QTest::newRow("$RST=$") << QByteArrayList{"$RST=$"};
    QTest::newRow("$RST=#") << QByteArrayList{"$RST=#"};
    QTest::newRow("$RST=*, as typed") << QByteArrayList{"$rst = *"};
    // Check mode off resets the controller as "$RST=" does.
    QTest::newRow("$C twice") << QByteArrayList{"$C", "$C"};
}

// "$RST=" (and "$C" ending check mode) resets the controller once it has answered it, and what
// arrived in between is lost: the lines written behind it wait for its banner, each is answered,
// the link stays ready, no restart is taken for one, and a job after it runs.
void TestGrblSender::resetLineKeepsTheAccounting()
{
    QFETCH(QByteArrayList, resetting);
    Link link(QStringLiteral("pty"));
    QVERIFY(link.openHomed());
    QSignalSpy alarms(link.sender.getStatus(), &Status::emitAlarm);
    QSignalSpy restarts(link.sender.getStatus(), &Status::emitRestarted);
    QSignalSpy banners(link.sender.getStatus(), &Status::emitRdyToUnlock);
    link.sim.clearRecords();
    QList<QSharedPointer<GrblMessage>> lines;
    for (const QByteArray& text : qAsConst(resetting))
        lines << line(text);
    lines << Message::makeClosingDwell() << line("G0 X-2");
    link.sender.writeMessages(lines);
    QTRY_VERIFY_WITH_TIMEOUT(!lines.last()->getResponse().isEmpty(), Timeout);
    for (const auto& sent : qAsConst(lines))
        QCOMPARE(sent->getResponse().last(), QStringLiteral("ok"));
    QCOMPARE(link.sim.receivedLines(), (resetting + QByteArrayList{"G4 P0.01", "G0 X-2"}));
    QCOMPARE(banners.count(), 1);
    QCOMPARE(link.sender.getTransport()->inFlightCount(), 0);
    QCOMPARE(link.sender.getTransport()->getFreeBytes(), int(GRBL::BaseSender::BufferSize));
    QCOMPARE(alarms.count(), 0);
    QCOMPARE(restarts.count(), 0);
    QVERIFY(link.sender.getStatus()->isReadyToSend());
    QVERIFY(link.sender.getStatus()->isHomed());

    QList<QSharedPointer<GrblMessage>> job{line("G0 X-3"), Message::makeClosingDwell()};
    link.sender.writeMessages(job);
    QTRY_VERIFY_WITH_TIMEOUT(!job.last()->getResponse().isEmpty(), Timeout);
    QCOMPARE(GrblSim::formatAxes(link.sim.machinePosition()), QByteArray("-3.000,-1.000,-1.000"));
}

void TestGrblSender::silentAfterResetIsGivenUp_data()
{
    QTest::addColumn<bool>("zeroKept");
    QTest::addColumn<bool>("reported"); // a report after the reset showed the controller unlocked
    QTest::addColumn<QByteArray>("batch"); // what the unlock writes before it polls
    QTest::newRow("zero to restore")
        << true << true << QByteArray("(VRX:Version)\n(VRX:Version)\n(VRX:R|00000)\n(VRX:P|00000)\n$X\n$G\n?");
    QTest::newRow("nothing to restore")
        << false << true
        << QByteArray("(VRX:Version)\n(VRX:Version)\n(VRX:R|00000)\n(VRX:P|00000)\n$X\n$$\nG4 P0.01\n?");
    // Unlock asks for a report first (a restart's Alarm report would come before it): nothing else.
    QTest::newRow("no report since the reset") << true << false << QByteArray("?");
}

// The controller answers nothing after the reset: the unlock, which waits for its report (to
// restore the zero, or for the end of its batch), gives it up within its bound, as the work page
// does, with an alert.
void TestGrblSender::silentAfterResetIsGivenUp()
{
    QFETCH(bool, zeroKept);
    QFETCH(bool, reported);
    QFETCH(QByteArray, batch);
    Link link(QStringLiteral("pty"));
    QVERIFY(link.openHomed());
    if (zeroKept)
        QVERIFY(link.zeroWhereHomed());
    const int users = link.userSpace.count();
    link.sender.softReset();
    QTRY_VERIFY_WITH_TIMEOUT(link.userSpace.count() > users, Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(link.sender.getStatus()->isBannerSeen(), Timeout);
    if (reported) {
        QSignalSpy reports(link.sender.getStatus(), &Status::emitStatus);
        link.sender.getTransport()->writeMessage(Message::makeMessage<GRBL::Message::Speed>(GRBL::Message::StatusQuery));
        QTRY_COMPARE_WITH_TIMEOUT(reports.count(), 1, Timeout);
        QVERIFY(!link.sender.getStatus()->awaitsReportAfterReset());
    }
    QSignalSpy alarms(link.sender.getStatus(), &Status::emitAlarm);
    link.sim.setLinkSilent(true);

    link.sender.unlock(false);
    QTRY_VERIFY_WITH_TIMEOUT(link.userSpace.count() == users + 2, Timeout);
    QCOMPARE(link.mainSpace.count(), 1);
    QCOMPARE(alarms.count(), 1);
    QCOMPARE(alarms.first().first().toString(),
             QStringLiteral("The controller on %1 does not answer. Its position is no longer known: after the next "
                            "unlock, set the work zero again.")
                 .arg(link.machine->linkName()));
    QVERIFY(!link.sender.getStatus()->isHomed());
    // The batch, then the queries for the report, and nothing after: five, one a second (scaled),
    // so the wait ends 5 s after the first.
    const QByteArray silenced = link.sim.silencedBytes();
    QVERIFY2(silenced.startsWith(batch), silenced.constData());
    QCOMPARE(int(silenced.count('?')), 5);
    if (!reported)
        QVERIFY2(!silenced.contains('\n'), silenced.constData());
}

void TestGrblSender::bytesFromBeforeOpeningAreNoNews_data()
{
    QTest::addColumn<bool>("homing"); // the last program was closed during its homing, else in a job
    QTest::addColumn<QByteArray>("alarm");
    QTest::addColumn<bool>("resetsOnOpening"); // the board restarts when its port opens
    QTest::newRow("closed in a job") << false << QByteArray("ALARM:3") << false;
    QTest::newRow("closed while homing") << true << QByteArray("ALARM:6") << false;
    QTest::newRow("closed in a job, board that restarts on opening") << false << QByteArray("ALARM:3") << true;
}

// The last program was closed while the machine moved: its reset on closing was answered with an
// alarm, "ok" and the banner after its port had closed, and they wait there. The next program's
// first Unlock reads none of it: it resets a silent board itself, or takes the banner of a board
// that restarts when its port opens, and homes, with no alert.
void TestGrblSender::bytesFromBeforeOpeningAreNoNews()
{
    QFETCH(bool, homing);
    QFETCH(QByteArray, alarm);
    QFETCH(bool, resetsOnOpening);
    GrblSimulator sim;
    QVERIFY(sim.startPty());
    sim.setMotionTimeScale(1);
    QSignalSpy closed(&sim, &GrblSimulator::clientDisconnected);
    {
        GrblSender last;
        QSignalSpy mainSpace(&last, &GrblSender::emitMainSpace);
        auto machine = QSharedPointer<GrblMaschine>::create(sim.ptyPath());
        last.setMachine(machine);
        if (homing) {
            last.unlock(false);
            QTRY_COMPARE_WITH_TIMEOUT(sim.state(), QStringLiteral("Home"), Timeout);
        } else {
            last.unlock(true);
            QTRY_COMPARE_WITH_TIMEOUT(mainSpace.count(), 1, Timeout);
            QList<QSharedPointer<GrblMessage>> job{line("G1 X-100 F100")};
            last.writeMessages(job);
            QTRY_COMPARE_WITH_TIMEOUT(sim.state(), QStringLiteral("Run"), Timeout);
        }
        sim.setOutputHeld(true);
        last.resetOnClose();
        QTRY_COMPARE_WITH_TIMEOUT(sim.state(), QStringLiteral("Alarm"), Timeout);
    }
    // The port is closed; what the controller said meanwhile waits in it.
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, Timeout);
    sim.setOutputHeld(false);
    const QByteArray said = sim.takeHeldOutput();
    QVERIFY2(said.contains(alarm + "\r\n") && said.contains("Grbl 1.1h"), said.constData());
    sim.sendBytes(said);
    sim.setMotionTimeScale(0);
    sim.setBannerOnConnect(resetsOnOpening);
    sim.clearRecords();

    GrblSender next;
    QSignalSpy alarms(next.getStatus(), &Status::emitAlarm);
    QSignalSpy restarts(next.getStatus(), &Status::emitRestarted);
    QSignalSpy mainSpace(&next, &GrblSender::emitMainSpace);
    auto machine = QSharedPointer<GrblMaschine>::create(sim.ptyPath());
    next.setMachine(machine);
    next.unlock(false);
    QTRY_COMPARE_WITH_TIMEOUT(mainSpace.count(), 1, Timeout);
    QCOMPARE(sim.receivedLines(), kitHomingBatch());
    const QList<QByteArray> events = sim.events();
    if (resetsOnOpening) {
        QCOMPARE(countByte(events, '\x18'), 0);
    } else {
        QCOMPARE(countByte(events, '\x18'), 1);
        QVERIFY(indexOf(events, "\x18") < indexOf(events, "(VRX:Version)\n"));
    }
    QCOMPARE(alarms.count(), 0);
    QCOMPARE(restarts.count(), 0);
    QVERIFY(next.getStatus()->isHomed());
}

// A start-up line the controller refuses (">G55X:error:2") after every reset and every homing is told
// once, with the controller's error; the link goes on, and the next reset tells nothing more.
void TestGrblSender::failingStartupLineIsToldOnce()
{
    Link link(QStringLiteral("pty"));
    QVERIFY(link.started);
    link.sim.setStartupLine(0, "G55X");
    QSignalSpy errors(link.sender.getStatus(), &Status::emitError);
    QVERIFY(link.openHomed());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(),
             QStringLiteral("The controller refused its start-up line G55X, which it runs after every reset and "
                            "homing, so what the line sets does not hold: correct it or clear it ($N0= or $N1= on the "
                            "console).\n\nerror:2 — Numeric value format is not valid or missing an expected value."));

    // A stop of the idle machine: the controller stays unlocked and runs the line again.
    const int users = link.userSpace.count();
    link.sim.clearRecords();
    link.sender.softReset();
    QTRY_VERIFY_WITH_TIMEOUT(link.userSpace.count() > users, Timeout);
    QVERIFY(link.unlockToMain());
    QCOMPARE(link.sim.receivedLines().mid(0, 5), kitBatch({"$X"}).mid(0, 5));
    QCOMPARE(countByte(link.sim.events(), '\x18'), 1);
    QCOMPARE(errors.count(), 1);

    QList<QSharedPointer<GrblMessage>> job{line("G0 X-3"), Message::makeClosingDwell()};
    link.sender.writeMessages(job);
    QTRY_VERIFY_WITH_TIMEOUT(!job.last()->getResponse().isEmpty(), Timeout);
    QCOMPARE(job.last()->getError(), 0);
    QCOMPARE(errors.count(), 1);
}

void TestGrblSender::homingPastItsBoundKeepsTheLink_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("waited for") << false;
    QTest::newRow("stopped") << true;
}

// A homing cycle asked for on the work page that takes longer than the machine's travel and homing
// rates allow: the machine may still be moving, so the link is kept and the user told once; the
// homing that ends is taken, and Stop resets the controller in the middle of it.
void TestGrblSender::homingPastItsBoundKeepsTheLink()
{
    QFETCH(bool, stop);
    Link link(QStringLiteral("pty"));
    // A small machine that homes fast: 5.7 s at most (0.29 s here, scaled).
    for (const int axis : {130, 131, 132})
        link.sim.setSetting(axis, 1);
    link.sim.setSetting(24, 1000);
    link.sim.setSetting(25, 1000);
    link.sim.setSetting(27, 0.1);
    QVERIFY(link.openHomed());
    QCOMPARE(link.sender.getStatus()->homingLimitMs(), 5702);
    QSignalSpy alarms(link.sender.getStatus(), &Status::emitAlarm);
    const int users = link.userSpace.count();
    // Its homing takes 0.25 s as its settings say, here four times as long (forty when stopped).
    link.sim.setMotionTimeScale(stop ? 40 : 4);
    auto home = line("$H");
    QSignalSpy finished(home.data(), &GrblMessage::msgFinished);
    link.sender.writeMessage(home);
    QTRY_COMPARE_WITH_TIMEOUT(alarms.count(), 1, Timeout);
    QCOMPARE(alarms.first().first().toString(),
             QStringLiteral("Homing takes longer than the machine's settings allow (5 s): the controller has not "
                            "ended its homing cycle. The machine may still be moving, so the link is kept. Wait for "
                            "the homing to end, or press Stop (Cancel while unlocking) to reset the controller."));
    QCOMPARE(link.sim.state(), QStringLiteral("Home"));
    QCOMPARE(link.userSpace.count(), users);
    QVERIFY(link.machine->isValid());
    QVERIFY(link.sender.getStatus()->isReadyToSend());
    link.sim.clearRecords();
    if (!stop) {
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, Timeout);
        QCOMPARE(home->getError(), 0);
        // Polled on, and the machine's reports taken again.
        QVERIFY(link.pollsArriving());
        QTRY_COMPARE_WITH_TIMEOUT(link.sim.state(), QStringLiteral("Idle"), Timeout);
        QCOMPARE(alarms.count(), 1);
        QCOMPARE(link.userSpace.count(), users);
        QVERIFY(link.sender.getStatus()->isReadyToSend());
        return;
    }
    // The polls went on meanwhile; Stop resets the controller in its homing cycle at once, and its
    // alarm confirms the stop.
    QTRY_VERIFY_WITH_TIMEOUT(countByte(link.sim.events(), '?') >= 2, Timeout);
    link.sender.softReset();
    QVERIFY(link.waitForUserStateAfterReset(users));
    QTRY_COMPARE_WITH_TIMEOUT(link.sim.state(), QStringLiteral("Alarm"), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(alarms.count(), 2, Timeout);
    QCOMPARE(alarms.at(1).first().toString(), homingStoppedText());
    QVERIFY(link.sender.getStatus()->wasHomingStopped());
    QVERIFY(!link.sender.getStatus()->isHomed());
}

void TestGrblSender::stopDuringHomingResetsAtOnce_data()
{
    endpoints();
    QTest::addColumn<bool>("unlocking"); // the unlock's homing (Cancel), else one asked for in the main state (Stop)
    QTest::addColumn<bool>("pullOff");   // the stop lands as the Z axis pulls off its switch
    for (const char* endpoint : {"pty", "websocket"}) {
        QTest::addRow("%s, Cancel while the unlock homes", endpoint) << endpoint << true << false;
        QTest::addRow("%s, Stop while a homing asked for runs", endpoint) << endpoint << false << false;
        QTest::addRow("%s, Cancel as an axis pulls off", endpoint) << endpoint << true << true;
        QTest::addRow("%s, Stop as an axis pulls off", endpoint) << endpoint << false << true;
    }
}

// GRBL ignores a feed hold during its homing cycle and answers no status query: the stop writes
// the reset at once, without a hold or a query before it. The controller's ALARM:6 (ALARM:8 when
// the reset lands as an axis pulls off its switch) confirms the stop, and the user reads that the
// homing was stopped, not that the pull-off or the wiring failed; the machine is not homed.
void TestGrblSender::stopDuringHomingResetsAtOnce()
{
    QFETCH(QString, endpoint);
    QFETCH(bool, unlocking);
    QFETCH(bool, pullOff);
    // The homing's bound as the program has it (27 s for the settings below): the pull-off comes
    // after 3 s of homing (times the test's time factor).
    std::optional<RealTimers> realTimers;
    if (pullOff)
        realTimers.emplace();
    Link link(endpoint);
    QVERIFY(unlocking ? link.started && link.connectAndSeeBanner() : link.openHomed());
    QSignalSpy alarms(link.sender.getStatus(), &Status::emitAlarm);
    const int users = link.userSpace.count();
    if (pullOff) {
        // Z finds its switch at once (1.5 mm of search) and locates it for 2.5 s at 1 mm/s; then it
        // pulls off 0.5 mm for 0.5 s (times the test's time factor), in real time.
        setHoming(link.sim, 1, 60, 6000, 0.5);
        link.sim.setMotionTimeScale(1);
    } else {
        // A homing that takes minutes here: it still runs when the stop comes.
        link.sim.setMotionTimeScale(100);
    }
    if (unlocking) {
        link.sender.unlock(false);
    } else {
        auto home = line("$H");
        link.sender.writeMessage(home);
    }
    QTRY_COMPARE_WITH_TIMEOUT(link.sim.state(), QStringLiteral("Home"), Timeout);
    // Polled meanwhile, unanswered.
    const int polls = countByte(link.sim.events(), '?');
    QTRY_VERIFY_WITH_TIMEOUT(countByte(link.sim.events(), '?') >= polls + 2, Timeout);
    if (pullOff)
        QTRY_VERIFY_WITH_TIMEOUT(link.sim.isPullingOff(), Timeout);

    writeMarker(link.sender);
    link.sender.softReset();
    QVERIFY(link.waitForUserStateAfterReset(users));
    QTRY_VERIFY_WITH_TIMEOUT(writtenAfterMarker(link.sim).contains("\x18"), Timeout);
    QCOMPARE(writtenAfterMarker(link.sim), QList<QByteArray>{"\x18"});
    QCOMPARE(countByte(link.sim.events(), '!'), 0);
    QTRY_COMPARE_WITH_TIMEOUT(alarms.count(), 1, Timeout);
    QCOMPARE(alarms.first().first().toString(), homingStoppedText(pullOff ? 8 : 6));
    QCOMPARE(link.sim.state(), QStringLiteral("Alarm"));
    QVERIFY(link.sender.getStatus()->wasStopConfirmed());
    QVERIFY(link.sender.getStatus()->wasHomingStopped());
    QVERIFY(!link.sender.getStatus()->isHomed());
    QCOMPARE(link.mainSpace.count(), unlocking ? 0 : 1);

    // The banner that followed the alarm is the reset's own: the next unlock homes, without a word.
    QTRY_VERIFY_WITH_TIMEOUT(link.sender.getStatus()->isBannerSeen(), Timeout);
    link.sim.setMotionTimeScale(0);
    link.sim.clearRecords();
    QVERIFY(link.unlockToMain());
    QCOMPARE(link.sim.receivedLines(), kitHomingBatch());
    QCOMPARE(alarms.count(), 1);
}

void TestGrblSender::restartDuringFirstHoming_data()
{
    QTest::addColumn<bool>("bannerLost");
    QTest::newRow("its banner") << false;
    // Seen by nothing but the reports of a controller that does not home.
    QTest::newRow("its banner lost") << true;
}

// A board that does not reset when its port opens (a network board, many USB adapters) restarts
// during the first homing on the connection. Its banner is a restart's, whatever came before: the
// user is told at once and the link stops. Without its banner, the first report tells it: GRBL
// answers no query while it homes, so the homing is over, and locked, the controller restarted.
// The link stops (a homing line unanswered: the reset at once, no hold), long before the homing's
// bound, and the next unlock homes.
void TestGrblSender::restartDuringFirstHoming()
{
    QFETCH(bool, bannerLost);
    Link link(QStringLiteral("pty"));
    // Its homing is bound to 45.8 s (2.3 s here, scaled), and lasts 30 minutes here.
    setHoming(link.sim, 100, 1000, 1000, 0.1);
    link.sim.setMotionTimeScale(100);
    QVERIFY(link.started);
    link.sim.setBannerOnConnect(false);
    QSignalSpy alarms(link.sender.getStatus(), &Status::emitAlarm);
    link.sender.setMachine(link.machine);
    link.sender.unlock(false);
    QTRY_COMPARE_WITH_TIMEOUT(link.sim.state(), QStringLiteral("Home"), Timeout);
    QCOMPARE(link.sim.receivedLines(), kitHomingBatch());
    // The settings' answers went out before "$H" was read, but may not have been read yet.
    QTRY_COMPARE_WITH_TIMEOUT(link.sender.getStatus()->homingLimitMs(), 45797, Timeout);
    QVERIFY(alarms.isEmpty());

    const int users = link.userSpace.count();
    if (bannerLost)
        link.sim.setOutputHeld(true);
    link.sim.restartByItself();
    if (!bannerLost) {
        QTRY_COMPARE_WITH_TIMEOUT(link.userSpace.count(), users + 1, Timeout);
        QCOMPARE(alarms.count(), 1);
        QCOMPARE(alarms.first().first().toString(), restartText(true));
    } else {
        QByteArray held;
        QTRY_VERIFY_WITH_TIMEOUT((held += link.sim.takeHeldOutput()).contains("Grbl 1.1h"), Timeout);
        QSignalSpy reports(link.sender.getStatus(), &Status::emitStatus);
        link.sim.clearRecords();
        link.sim.setOutputHeld(false);
        // Locked, the controller answers the polls again: the first report tells the restart.
        QTRY_COMPARE_WITH_TIMEOUT(link.userSpace.count(), users + 1, Timeout);
        // (A query written before the homing began may still be owed its report, which says nothing
        // of the homing: told on the next.)
        QVERIFY(!reports.isEmpty() && reports.count() <= 2);
        QCOMPARE(reports.last().first().value<ResponseStatus>().state, int(ResponseStatus::Alarm));
        QCOMPARE(alarms.count(), 1);
        QCOMPARE(alarms.first().first().toString(), restartText(true));
        // Polls and keep-alive bytes, then the reset alone: no hold, no line.
        QTRY_VERIFY_WITH_TIMEOUT(link.sim.receivedRealtime().contains('\x18'), Timeout);
        const QList<QByteArray> events = link.sim.events();
        QVERIFY2(onlyPolls(events.mid(0, indexOf(events, "\x18"))), qPrintable(events.join(' ')));
        QVERIFY(link.sim.receivedLines().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(link.sender.getStatus()->isBannerSeen(), Timeout);
        QCOMPARE(alarms.count(), 1);
        link.sim.setMotionTimeScale(0);
        link.sim.clearRecords();
        QVERIFY(link.unlockToMain());
        QCOMPARE(link.sim.receivedLines(), kitHomingBatch());
        QCOMPARE(alarms.count(), 1);
        return;
    }
    QCOMPARE(link.mainSpace.count(), 0);
    QVERIFY(!link.sender.getStatus()->isHomed());
    QCOMPARE(link.sim.state(), QStringLiteral("Alarm"));
}

void TestGrblSender::longHomingOfItsSettingsIsWaitedFor_data()
{
    QTest::addColumn<SettingValues>("settings");
    QTest::addColumn<double>("motionScale");
    QTest::addColumn<int>("limitMs"); // the bound once the settings have been read
    QTest::addColumn<int>("longestMs"); // how long the homing may take here, scaled and unloaded
    // Per axis 1.5 × 1000 mm at 250 mm/min, 2 × 5 × 1 mm at 25 mm/min and 1 mm at 250 mm/min. The
    // homing takes 749 s (16.5 s here).
    QTest::newRow("travel and seek rate")
        << SettingValues{{130, 1000}, {131, 1000}, {132, 1000}, {25, 250}} << 0.022 << 1734080 << 17000;
    // The axes' maximum rate caps the seek rate of 1000 mm/min: per axis 1.5 × 10 mm, 2 × 5 × 0.1 mm
    // and 0.1 mm at 20 mm/min; 9.3 s at the seek rate. The homing takes 94 s (1.9 s here).
    QTest::newRow("maximum rates below the seek rate")
        << SettingValues{{130, 10}, {131, 10}, {132, 10}, {24, 1000}, {25, 1000}, {27, 0.1},
                    {110, 20}, {111, 20}, {112, 20}}
        << 0.02 << 222350 << 2000;
}

// A machine whose settings make its homing longer than GRBL's defaults allow (275.5 s, 13.8 s
// here, scaled): the unlock reads its settings before it homes, and its homing is waited for as
// long as they make it, on the first connection as on every other.
void TestGrblSender::longHomingOfItsSettingsIsWaitedFor()
{
    QFETCH(SettingValues, settings);
    QFETCH(double, motionScale);
    QFETCH(int, longestMs);
    Link link(QStringLiteral("pty"));
    for (auto setting = settings.cbegin(); setting != settings.cend(); ++setting)
        link.sim.setSetting(setting.key(), setting.value());
    link.sim.setMotionTimeScale(motionScale);
    QVERIFY(link.started && link.connectAndSeeBanner());
    QCOMPARE(link.sender.getStatus()->homingLimitMs(), 275540);
    QSignalSpy alarms(link.sender.getStatus(), &Status::emitAlarm);
    link.sim.clearRecords();
    const int users = link.userSpace.count();
    link.sender.unlock(false);
    QVERIFY(QTest::qWaitFor([&] { return link.mainSpace.count() > 0 || link.userSpace.count() > users; },
                            Timeout + longestMs * TestTiming::factor()));
    QCOMPARE(link.mainSpace.count(), 1);
    QVERIFY(alarms.isEmpty());
    QVERIFY(link.sender.getStatus()->isHomed());
    QCOMPARE(link.sim.receivedLines(), kitHomingBatch());
    QTEST(link.sender.getStatus()->homingLimitMs(), "limitMs");
}

void TestGrblSender::mainStatePollsAndGatesWrites_data()
{
    endpointRows();
}

void TestGrblSender::mainStatePollsAndGatesWrites()
{
    QFETCH(QString, endpoint);
    Link link(endpoint);
    QVERIFY(link.started);
    QVERIFY(link.connectAndSeeBanner());

    // Before the main state nothing a caller writes reaches the wire, and it never completes.
    auto early = line("G0 X1");
    QSignalSpy earlyFinished(early.data(), &GrblMessage::msgFinished);
    link.sender.writeMessage(early);
    QList<QSharedPointer<GrblMessage>> earlyList{line("G0 X2")};
    link.sender.writeMessages(earlyList);
    link.sender.unlock(true);
    link.sender.writeMessage(early);
    QVERIFY(QTest::qWaitFor([&] { return link.mainSpace.count() == 1; }, Timeout));

    // Polling: '?' keeps arriving in the main state.
    const int polls = countByte(link.sim.events(), '?');
    QTRY_VERIFY_WITH_TIMEOUT(countByte(link.sim.events(), '?') >= polls + 3, Timeout);
    QVERIFY(!link.sim.receivedLines().contains("G0 X1"));
    QVERIFY(!link.sim.receivedLines().contains("G0 X2"));
    QCOMPARE(earlyFinished.count(), 0);

    // In the main state a write goes through and completes.
    auto now = line("G0 X3");
    QSignalSpy finished(now.data(), &GrblMessage::msgFinished);
    link.sender.writeMessage(now);
    QVERIFY(finished.wait(Timeout));
    QCOMPARE(now->getError(), 0);
    QCOMPARE(earlyFinished.count(), 0);
}

void TestGrblSender::softReset_data()
{
    endpointRows();
}

void TestGrblSender::softReset()
{
    QFETCH(QString, endpoint);
    Link link(endpoint);
    QVERIFY(link.openReady());
    QSignalSpy door(link.sender.getStatus(), &Status::emitDoorOpen);
    link.sim.clearRecords();
    const int users = link.userSpace.count();

    link.sender.softReset();
    QVERIFY(link.waitForUserStateAfterReset(users));
    const QList<QByteArray> events = link.sim.events();
    // Feed hold and a status query go out at once, in that order (a poll written just before
    // may still be on its way).
    const int hold = indexOf(events, "!");
    QVERIFY(hold >= 0);
    QVERIFY(onlyPolls(events.mid(0, hold)));
    QCOMPARE(events.value(hold + 1), QByteArray("?"));
    QCOMPARE(countByte(events, '\x18'), 1);
    QVERIFY(!link.sender.getStatus()->isReadyToSend());
    QCOMPARE(link.sender.getTransport()->getFreeBytes(), int(GRBL::BaseSender::BufferSize));
    QCOMPARE(link.sender.getTransport()->inFlightCount(), 0);
    QCOMPARE(link.sender.getTransport()->pendingCount(), 0);
    QCOMPARE(door.count(), 0);

    // Back in the user state the link can be unlocked again.
    QVERIFY(link.unlockToMain(true));
}

void TestGrblSender::softResetTimesOutWithoutHold_data()
{
    endpointRows();
}

void TestGrblSender::softResetTimesOutWithoutHold()
{
    QFETCH(QString, endpoint);
    Link link(endpoint);
    QVERIFY(link.openReady());
    // A long, slow move: the hold never completes within the reset's time limit.
    link.sim.setMotionTimeScale(1.0);
    auto move = line("G1 X200 F10");
    link.sender.writeMessage(move);
    QTRY_COMPARE_WITH_TIMEOUT(link.sim.state(), QStringLiteral("Run"), Timeout);
    link.sim.setHoldDeceleration(60000);
    link.sim.clearRecords();
    const int users = link.userSpace.count();

    link.sender.softReset();
    QVERIFY(link.waitForUserStateAfterReset(users));
    const QList<QByteArray> events = link.sim.events();
    // '?' was repeated while waiting for the hold, then the reset byte went out anyway: after
    // at most 1500 ms, in which the 200 ms poll can add no more than seven queries to the one
    // written with the hold (a timer never fires early; late, it skips).
    const int hold = indexOf(events, "!");
    const int reset = indexOf(events, "\x18");
    QVERIFY(hold >= 0 && reset > hold);
    QVERIFY(onlyPolls(events.mid(0, hold)));
    const int polls = countByte(events.mid(hold, reset - hold), '?');
    QVERIFY2(polls >= 2 && polls <= 1 + 1500 / 200, qPrintable(QString::number(polls)));
}

void TestGrblSender::alarmsDuringResetAreIgnored_data()
{
    endpointRows();
}

void TestGrblSender::alarmsDuringResetAreIgnored()
{
    QFETCH(QString, endpoint);
    Link link(endpoint);
    QVERIFY(link.openReady());
    QSignalSpy alarms(link.sender.getStatus(), &Status::emitAlarm);
    link.sim.clearRecords();
    const int users = link.userSpace.count();

    link.sim.sendLine("ALARM:1");
    link.sim.sendLine("ALARM:1");
    link.sender.softReset();
    QVERIFY(link.waitForUserStateAfterReset(users));
    QTRY_COMPARE_WITH_TIMEOUT(alarms.count(), 2, Timeout);
    // The link's state machine takes its events in order: once an unlock asked for now has
    // reached the main state, a second reset set off by the alarms would have gone out before.
    QVERIFY(link.unlockToMain(true));
    const QList<QByteArray> events = link.sim.events();
    QCOMPARE(countByte(events, '!'), 1);
    QCOMPARE(countByte(events, '\x18'), 1);
    QCOMPARE(link.userSpace.count(), users + 1);
    QVERIFY(!link.sender.getStatus()->isHomed());
}

void TestGrblSender::failedHomingEndsInReset_data()
{
    endpointRows();
}

void TestGrblSender::failedHomingEndsInReset()
{
    QFETCH(QString, endpoint);
    Link link(endpoint);
    QVERIFY(link.started);
    link.sim.setHomingSucceeds(false);
    QVERIFY(link.connectAndSeeBanner());
    QSignalSpy alarms(link.sender.getStatus(), &Status::emitAlarm);
    const int users = link.userSpace.count();

    link.sender.unlock(false);
    QVERIFY(link.waitForUserStateAfterReset(users));
    QCOMPARE(link.mainSpace.count(), 0);
    QVERIFY(!link.sender.getStatus()->isHomed());
    QVERIFY(!alarms.isEmpty());
    QCOMPARE(alarms.first().first().toString(),
             QStringLiteral("ALARM:9 — Homing fail. Could not find limit switch within search distance. "
                            "Defined as 1.5 * max_travel on search and 5 * pulloff on locate phases."));
    QCOMPARE(countByte(link.sim.events(), '\x18'), 1);
    QCOMPARE(link.sender.getTransport()->inFlightCount(), 0);
    // The controller reset itself after the failed cycle, then once more for the link's stop: the
    // banners of both resets have come, and neither is taken for a restart.
    QTRY_VERIFY_WITH_TIMEOUT(link.sender.getStatus()->isBannerSeen() && !link.sender.getStatus()->isResetPending(),
                             Timeout);
    QCOMPARE(alarms.count(), 1);
}

void TestGrblSender::failedHomingGivesOneAlarm_data()
{
    QTest::addColumn<QString>("report"); // where a report comes among the controller's lines
    QTest::newRow("none") << "none";
    QTest::newRow("between the alarm and the banner") << "between";
    QTest::newRow("after the banner") << "after";
}

// A FluidNC board over the WebSocket, which pushes status reports by itself, fails its homing: it
// says ALARM:9, answers "$H" and resets itself. The link stops and resets it once more. Wherever a
// report falls among those lines, the user reads one alert, the alarm's, and no restart.
void TestGrblSender::failedHomingGivesOneAlarm()
{
    QFETCH(QString, report);
    Link link(QStringLiteral("websocket"));
    QVERIFY(link.started);
    link.sim.setFluidNC(true);
    link.sim.setHomingSucceeds(false);
    QVERIFY(link.connectAndSeeBanner());
    QSignalSpy alarms(link.sender.getStatus(), &Status::emitAlarm);
    QSignalSpy restarts(link.sender.getStatus(), &Status::emitRestarted);
    const int users = link.userSpace.count();

    link.sim.setOutputHeld(true);
    link.sim.clearRecords();
    link.sender.unlock(false);
    QByteArray said;
    const QByteArray alarm("ALARM:9\r\n");
    QVERIFY(QTest::qWaitFor(
        [&] {
            said += link.sim.takeHeldOutput();
            const int at = said.indexOf(alarm);
            return at >= 0 && said.indexOf("[MSG:", at) >= 0;
        },
        Timeout));
    // The reports the board pushed are taken out; one is put where the row says.
    QByteArrayList lines = said.split('\n');
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QByteArray& l) { return l.startsWith('<'); }),
                lines.end());
    said = lines.join('\n');
    const QByteArray pushed("<Alarm|MPos:0.000,0.000,0.000|FS:0,0>\r\n");
    if (report == QLatin1String("between"))
        said.insert(said.indexOf(alarm) + alarm.size(), pushed);
    else if (report == QLatin1String("after"))
        said.append(pushed);
    QSignalSpy info(link.sender.getTransport(), &GRBL::BaseSender::grblinfo);
    const auto banners = [&info] {
        return std::count_if(info.begin(), info.end(),
                             [](const QList<QVariant>& l) { return l.first().toString().startsWith("Grbl"); });
    };
    link.sim.setOutputHeld(false);
    link.sim.sendBytes(said);

    QVERIFY(link.waitForUserStateAfterReset(users));
    QCOMPARE(link.sim.receivedLines(), (QByteArrayList{"", "", "", "$MI", "$$", "$H", "G4 P0.01"}));
    QCOMPARE(countByte(link.sim.events(), '\x18'), 1);
    // Both resets' banners have come: the board's own after the failed cycle and the link's.
    QTRY_COMPARE_WITH_TIMEOUT(banners(), 2, Timeout);
    QVERIFY(!link.sender.getStatus()->isResetPending());
    QCOMPARE(alarms.count(), 1);
    QCOMPARE(alarms.first().first().toString(),
             QStringLiteral("ALARM:9 — Homing fail. Could not find limit switch within search distance. "
                            "Defined as 1.5 * max_travel on search and 5 * pulloff on locate phases."));
    QCOMPARE(restarts.count(), 0);
}

void TestGrblSender::connectionErrorReturnsToUser_data()
{
    endpointRows();
}

void TestGrblSender::connectionErrorReturnsToUser()
{
    QFETCH(QString, endpoint);
    Link link(endpoint);
    QVERIFY(link.openReady());
    QSignalSpy errors(link.sender.getStatus(), &Status::emitConnectionError);
    QSignalSpy alarms(link.sender.getStatus(), &Status::emitAlarm);
    const int users = link.userSpace.count();

    link.sim.closeLink();
    QTRY_VERIFY_WITH_TIMEOUT(link.userSpace.count() == users + 1, Timeout);
    QCOMPARE(errors.count(), 1);
    // The user reads what happened, and where.
    QCOMPARE(alarms.count(), 1);
    QCOMPARE(alarms.first().first().toString(),
             QStringLiteral("Connection to the machine lost (%1).").arg(link.machine->linkName()));
    QVERIFY(!link.machine->isValid());
    QVERIFY(!link.sender.getStatus()->isReadyToSend());
    QVERIFY(!link.sender.getStatus()->isHomed());
}

void TestGrblSender::silentControllerIsGivenUp_data()
{
    endpointRows();
}

// The controller stops answering while its port stays open: within ten unanswered status queries
// (5 s at the program's poll of 500 ms) the link is given up as a lost one, with an alert, and
// nothing more is written; once the controller is back, the next unlock homes it.
void TestGrblSender::silentControllerIsGivenUp()
{
    QFETCH(QString, endpoint);
    Link link(endpoint);
    QVERIFY(link.openHomed());
    QVERIFY(link.pollsArriving());
    QSignalSpy alarms(link.sender.getStatus(), &Status::emitAlarm);
    QSignalSpy gone(&link.sim, &GrblSimulator::clientDisconnected);
    const int users = link.userSpace.count();

    link.sim.setLinkSilent(true);
    QTRY_VERIFY_WITH_TIMEOUT(link.userSpace.count() == users + 1, Timeout);
    QCOMPARE(alarms.count(), 1);
    QCOMPARE(alarms.first().first().toString(),
             QStringLiteral("The controller on %1 does not answer. Its position is no longer known: after the next "
                            "unlock, set the work zero again.")
                 .arg(link.machine->linkName()));
    QVERIFY(!link.sender.getStatus()->isHomed());
    QVERIFY(!link.machine->isValid());
    // Only status queries went out meanwhile, about ten: ten unanswered end the wait (one written
    // before the silence may have had its answer lost in it; on a slow link one or two written
    // before the last answer arrived are unanswered too).
    const QByteArray silenced = link.sim.silencedBytes();
    QVERIFY2(silenced.count('?') == silenced.size() && silenced.size() >= 9 && silenced.size() <= 12,
             silenced.constData());
    // The port is closed: nothing can follow.
    QTRY_VERIFY_WITH_TIMEOUT(gone.count() > 0, Timeout);
    QCOMPARE(link.sim.silencedBytes(), silenced);

    link.sim.setLinkSilent(false);
    link.sim.clearRecords();
    auto again = QSharedPointer<GrblMaschine>::create(*link.machine);
    again->setValid(true);
    link.sender.setMachine(again);
    QVERIFY(link.unlockToMain());
    QVERIFY(link.sim.receivedLines().contains("$H"));
}

void TestGrblSender::homingIsNoSilence_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("as the program writes it") << QByteArray("$H");
    // The controller drops blanks and raises letters.
    QTest::newRow("as typed") << QByteArray(" $ h");
}

// A homing cycle sends no status report until it ends: one asked for in the main state (a console
// line, a user button) is waited for as long as the machine's travel and homing rates allow.
void TestGrblSender::homingIsNoSilence()
{
    QFETCH(QByteArray, command);
    Link link(QStringLiteral("pty"));
    QVERIFY(link.openReady());
    QSignalSpy alarms(link.sender.getStatus(), &Status::emitAlarm);
    // Homing takes about 2 s, eight times the (scaled) 0.25 s of silence the link waits for, and
    // well within the (scaled) 15 s its settings allow.
    link.sim.setMotionTimeScale(0.02);
    auto home = line(command);
    QSignalSpy finished(home.data(), &GrblMessage::msgFinished);
    const int users = link.userSpace.count();
    link.sender.writeMessage(home);
    QVERIFY(QTest::qWaitFor([&] { return finished.count() > 0 || link.userSpace.count() > users; }, Timeout));
    QCOMPARE(link.userSpace.count(), users);
    QCOMPARE(home->getError(), 0);
    QCOMPARE(alarms.count(), 0);
    QVERIFY(link.sender.getStatus()->isReadyToSend());
    QVERIFY(link.machine->isValid());
}

void TestGrblSender::unansweredStopForgetsPosition_data()
{
    endpointRows();
}

// A stop that the controller never answers: it may not have stopped and may not have been reset.
// The position is no longer known, the user is told, and the next unlock homes.
void TestGrblSender::unansweredStopForgetsPosition()
{
    QFETCH(QString, endpoint);
    Link link(endpoint);
    QVERIFY(link.openHomed());
    QVERIFY(link.pollsArriving());
    QSignalSpy alarms(link.sender.getStatus(), &Status::emitAlarm);
    const int users = link.userSpace.count();

    link.sim.setLinkSilent(true);
    link.sender.softReset();
    QTRY_VERIFY_WITH_TIMEOUT(link.userSpace.count() == users + 1, Timeout);
    QVERIFY(!link.sender.getStatus()->wasStopConfirmed());
    QVERIFY(!link.sender.getStatus()->isHomed());
    QCOMPARE(alarms.count(), 1);
    QCOMPARE(alarms.first().first().toString(),
             QStringLiteral("The controller did not confirm the stop: the machine may not have stopped. Its position "
                            "is no longer known: after the next unlock, set the work zero again."));
    // Besides status queries, the hold and the reset went out, unheard. Over the WebSocket the
    // reset's frame may still be on its way when the user state is entered.
    QTRY_COMPARE_WITH_TIMEOUT(link.sim.silencedBytes().replace('?', QByteArray()), QByteArray("!\x18"), Timeout);

    // The controller is back: it never got the reset, so the unlock resets it, then homes it.
    link.sim.setLinkSilent(false);
    link.sim.clearRecords();
    QVERIFY(link.unlockToMain());
    const QByteArrayList lines = link.sim.receivedLines();
    QCOMPARE(lines.mid(4, 3), (QByteArrayList{"$$", "$H", "G4 P0.01"}));
}

void TestGrblSender::stopsResetUnheard_data()
{
    endpoints();
    // When the controller comes back by itself: after the bound of the reset's answer, or within
    // it (the unlock message after its banner tells the restart, or, that message lost, an Alarm
    // report).
    QTest::addColumn<QString>("back");
    for (const char* endpoint : {"pty", "websocket"}) {
        QTest::addRow("%s, back after the bound", endpoint) << endpoint << "after";
        QTest::addRow("%s, back within the bound, unlock message", endpoint) << endpoint << "hint";
        QTest::addRow("%s, back within the bound, Alarm report", endpoint) << endpoint << "report";
    }
}

// The controller confirms the stop (Hold:0) and answers nothing more: the reset goes out unheard
// (a board that browns out, a USB adapter that drops). GRBL answers a reset with its banner within
// milliseconds: past the bound (5 s of the link's watch, counted in its turns) the user is told
// that the reset was not answered, and the position is not kept. Back by itself within the bound,
// its power-on banner is taken for the answer to that reset; but GRBL comes back from a reset in
// Hold:0 idle, with a bare banner: the unlock message after the banner, or an Alarm report (which
// Unlock asks for before it writes anything), shows the restart, told as such. Either way nothing
// is restored onto machine 0, 0, 0, and Unlock homes.
void TestGrblSender::stopsResetUnheard()
{
    QFETCH(QString, endpoint);
    QFETCH(QString, back);
    const bool withinBound = back != QLatin1String("after");
    // Within the bound: the link's waits as the program has them, so that the controller's restart
    // comes well within it.
    std::optional<RealTimers> realTimers;
    if (withinBound)
        realTimers.emplace();
    Link link(endpoint);
    QVERIFY(link.openHomed());
    QVERIFY(link.zeroWhereHomed());
    QVERIFY(link.pollsArriving());
    Status* status = link.sender.getStatus();
    QSignalSpy alarms(status, &Status::emitAlarm);
    QSignalSpy unanswered(status, &Status::emitResetUnanswered);
    const int users = link.userSpace.count();

    silentAtTheStopsReset(link);
    link.sender.softReset();
    QTRY_VERIFY_WITH_TIMEOUT(link.userSpace.count() == users + 1, Timeout);
    // The reset went out, unheard, and nothing after it but polls written before the silence.
    QTRY_COMPARE_WITH_TIMEOUT(link.sim.silencedBytes().replace('?', QByteArray()), QByteArray("\x18"), Timeout);
    if (!withinBound) {
        QTRY_COMPARE_WITH_TIMEOUT(unanswered.count(), 1, Timeout);
        QCOMPARE(alarms.count(), 1);
        QCOMPARE(alarms.first().first().toString(), UnansweredReset);
        QVERIFY(!status->wasStopConfirmed());
        QVERIFY(!status->isHomed());
        QVERIFY(!status->isResetPending());
    } else {
        QVERIFY(status->isResetPending());
    }
    QVERIFY(withinBound || !status->isPositionKept());

    link.sim.setLinkSilent(false);
    link.sim.clearRecords();
    link.sim.setOutputHeld(true);
    link.sim.restartByItself();
    const QByteArray hint = "[MSG:'$H'|'$X' to unlock]\r\n";
    QByteArray held;
    QTRY_VERIFY_WITH_TIMEOUT((held += link.sim.takeHeldOutput()).contains(hint), Timeout);
    QCOMPARE(held, "\r\nGrbl 1.1h ['$' for help]\r\n" + hint);
    link.sim.setOutputHeld(false);
    link.sim.sendBytes(back == QLatin1String("report") ? held.left(held.indexOf(hint)) : held);
    QTRY_VERIFY_WITH_TIMEOUT(status->isBannerSeen(), Timeout);
    QVERIFY(!status->isResetPending());
    if (back == QLatin1String("hint")) {
        // Told at once, on the unlock page.
        QTRY_COMPARE_WITH_TIMEOUT(alarms.count(), 1, Timeout);
    } else if (back == QLatin1String("report")) {
        // Unlock asks for a report before it writes anything; the Alarm report tells the restart,
        // and the link resets the controller.
        QVERIFY(alarms.isEmpty());
        link.sender.unlock(false);
        QTRY_VERIFY_WITH_TIMEOUT(link.userSpace.count() == users + 2, Timeout);
        QCOMPARE(alarms.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(link.sim.receivedRealtime().contains('\x18'), Timeout);
        QCOMPARE(link.sim.receivedLines(), QByteArrayList());
        QCOMPARE(link.sim.receivedRealtime().left(1), QByteArray("?"));
        QTRY_VERIFY_WITH_TIMEOUT(status->isBannerSeen(), Timeout);
    }
    if (withinBound) {
        QCOMPARE(alarms.first().first().toString(), restartText(true));
        QCOMPARE(unanswered.count(), 0);
    }
    QVERIFY(!status->isPositionKept());

    link.sim.clearRecords();
    QVERIFY(link.unlockToMain());
    QCOMPARE(link.sim.receivedLines(), kitHomingBatch());
    QCOMPARE(alarms.count(), 1);
    // Homed anew at (-1, -1, -1): no G92 from before.
    QTRY_COMPARE_WITH_TIMEOUT(status->getWco(), QVector3D(0, 0, 0), Timeout);
}

void TestGrblSender::stopAnsweredWhileBusyIsConfirmed_data()
{
    endpointRows();
}

// A computer too busy to read anything for a while right after the stop went out (a loaded
// machine, a long frame) does not take the controller for silent: its answer, read once the
// computer is free again, confirms the stop, though the spell lasted longer than the hold's whole
// wait would by the clock (eight queries, 1.6 s, here 80 ms).
void TestGrblSender::stopAnsweredWhileBusyIsConfirmed()
{
    QFETCH(QString, endpoint);
    Link link(endpoint);
    QVERIFY(link.openHomed());
    QVERIFY(link.pollsArriving());
    QSignalSpy alarms(link.sender.getStatus(), &Status::emitAlarm);
    const int users = link.userSpace.count();

    // The hold and a query go out at once; then the computer is busy before the answer is read.
    link.sender.softReset();
    QThread::msleep(400);
    QTRY_VERIFY_WITH_TIMEOUT(link.userSpace.count() == users + 1, Timeout);
    QVERIFY(link.sender.getStatus()->wasStopConfirmed());
    for (const QList<QVariant>& alarm : alarms)
        QVERIFY2(!alarm.first().toString().contains(QLatin1String("did not confirm")), qPrintable(alarm.first().toString()));
    QTRY_VERIFY_WITH_TIMEOUT(link.sim.receivedRealtime().contains('\x18'), Timeout);
}

namespace {

// Channels that fail as they are opened, or as the unlock waits for the banner.
enum class Failure { MissingPort, BusyPort, NoSerialDevice, NotAnAddress, PortZero, Refused };

} // namespace

void TestGrblSender::failedChannelEndsTheUnlock_data()
{
    QTest::addColumn<int>("failure");
    // What the alert says; %1 stands for the port or address of the row.
    QTest::addColumn<QString>("alert");
    QTest::newRow("missing port") << int(Failure::MissingPort)
                                  << "The port %1 was not found. Please plug in or replug the USB cable of the machine.";
    QTest::newRow("port in use") << int(Failure::BusyPort)
                                 << "The port %1 is in use by another program, or this user may not open it.";
    QTest::newRow("no serial device") << int(Failure::NoSerialDevice)
                                      << "The port %1 could not be opened (Inappropriate ioctl for device).";
    QTest::newRow("address not an IP address") << int(Failure::NotAnAddress)
                                               << "The network address %1 of the machine cannot be used.";
    QTest::newRow("network port 0") << int(Failure::PortZero) << "The network address %1 of the machine cannot be used.";
    QTest::newRow("connection refused") << int(Failure::Refused) << "The machine at %1 refused the connection.";
}

void TestGrblSender::failedChannelEndsTheUnlock()
{
    QFETCH(int, failure);
    QFETCH(QString, alert);
    GrblSimulator sim;
    QVERIFY(sim.startPty());
    QSerialPort holder;
    QTemporaryFile plainFile;
    QSharedPointer<GrblMaschine> machine;
    const auto network = [](const QString& address, quint32 port) {
        return QSharedPointer<GrblMaschine>::create(
            MDNSEntry{QStringLiteral("board"), QStringLiteral("mill"), port, address});
    };
    switch (Failure(failure)) {
    case Failure::MissingPort:
        machine = QSharedPointer<GrblMaschine>::create(QStringLiteral("/dev/vantrell-no-such-port"));
        break;
    case Failure::BusyPort:
        // Another program holds the simulator's port.
        holder.setPortName(sim.ptyPath());
        QVERIFY(holder.open(QIODevice::ReadWrite));
        machine = QSharedPointer<GrblMaschine>::create(sim.ptyPath());
        break;
    case Failure::NoSerialDevice:
        QVERIFY(plainFile.open());
        machine = QSharedPointer<GrblMaschine>::create(plainFile.fileName());
        break;
    case Failure::NotAnAddress:
        machine = network(QStringLiteral("mill.local"), 81);
        break;
    case Failure::PortZero:
        machine = network(QStringLiteral("10.0.0.5"), 0);
        break;
    case Failure::Refused: {
        // A port on which nobody listens any more.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const quint16 port = server.serverPort();
        server.close();
        machine = network(QStringLiteral("127.0.0.1"), port);
        break;
    }
    }
    GrblSender sender;
    QSignalSpy userSpace(&sender, &GrblSender::emitUserSpace);
    QSignalSpy mainSpace(&sender, &GrblSender::emitMainSpace);
    QSignalSpy alarms(sender.getStatus(), &Status::emitAlarm);
    QSignalSpy errors(sender.getStatus(), &Status::emitConnectionError);
    // Both connection state machines have reached their user state.
    QVERIFY(QTest::qWaitFor([&] { return userSpace.count() == 2; }, Timeout));

    sender.setMachine(machine);
    sender.unlock(false);
    // The unlock ends at once in the user state, with one error that says what happened.
    QVERIFY(QTest::qWaitFor([&] { return userSpace.count() == 3; }, Timeout));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(alarms.count(), 1);
    QCOMPARE(alarms.first().first().toString(), alert.arg(machine->linkName()));
    QVERIFY(!machine->isValid());
    QCOMPARE(mainSpace.count(), 0);
    QVERIFY(!sender.getStatus()->isReadyToSend());

    // The next unlock can take another machine: the simulator, which has received nothing.
    holder.close();
    QVERIFY(sim.receivedRealtime().isEmpty());
    sim.setBannerOnConnect(true);
    auto next = QSharedPointer<GrblMaschine>::create(sim.ptyPath());
    sender.setMachine(next);
    sender.unlock(true);
    QVERIFY(QTest::qWaitFor([&] { return mainSpace.count() == 1; }, Timeout));
    QCOMPARE(errors.count(), 1);
}

void TestGrblSender::silentPortGivesUp_data()
{
    endpointRows();
}

void TestGrblSender::silentPortGivesUp()
{
    QFETCH(QString, endpoint);
    // A port with nothing behind it that could answer: a wrong device.
    GrblSim::PtyLink pty;
    GrblSim::WebSocketLink webSocket;
    GrblSim::Link* port = &pty;
    QSharedPointer<GrblMaschine> machine;
    if (endpoint == QLatin1String("pty")) {
        QVERIFY(pty.open());
        machine = QSharedPointer<GrblMaschine>::create(pty.slavePath());
    } else {
        QVERIFY(webSocket.listen(0));
        port = &webSocket;
        machine = QSharedPointer<GrblMaschine>::create(
            MDNSEntry{QStringLiteral("board"), QStringLiteral("mill"), webSocket.port(), QStringLiteral("127.0.0.1")});
    }
    QByteArray received;
    QObject::connect(port, &GrblSim::Link::received, [&received](const QByteArray& bytes) { received += bytes; });
    QSignalSpy connected(port, &GrblSim::Link::clientConnected);
    QSignalSpy gone(port, &GrblSim::Link::clientDisconnected);

    GrblSender sender;
    QSignalSpy userSpace(&sender, &GrblSender::emitUserSpace);
    QSignalSpy alarms(sender.getStatus(), &Status::emitAlarm);
    QVERIFY(QTest::qWaitFor([&] { return userSpace.count() == 2; }, Timeout));
    sender.setMachine(machine);
    // The resets come every 100 ms here: a network link still connecting when all of them are
    // due would be given up before the port saw any.
    QVERIFY(QTest::qWaitFor([&] { return connected.count() > 0; }, Timeout));
    sender.unlock(false);

    // A reset every (scaled) 2 s, four of them; at the fifth turn the unlock gives up.
    QVERIFY(QTest::qWaitFor([&] { return userSpace.count() == 3; }, Timeout));
    QCOMPARE(alarms.count(), 1);
    QCOMPARE(alarms.first().first().toString(), QStringLiteral("No controller answers on %1.").arg(machine->linkName()));
    QVERIFY(!machine->isValid());
    // The port is closed, and the four resets were all that went through it.
    QVERIFY(QTest::qWaitFor([&] { return gone.count() > 0; }, Timeout));
    QCOMPARE(received, QByteArray(4, '\x18'));
}

void TestGrblSender::closeSendsNothingAfterItsReset_data()
{
    endpointRows();
}

// The program closes while a program longer than the controller's buffer is on its way, with
// answers to it still on the wire: the reset written on closing drops what the controller holds,
// and nothing follows it, no line of the program though those answers arrive afterwards, and no
// status query though the polls go on until the program has ended.
void TestGrblSender::closeSendsNothingAfterItsReset()
{
    QFETCH(QString, endpoint);
    Link link(endpoint);
    QVERIFY(link.openReady());
    link.sim.setOutputHeld(true);
    link.sim.clearRecords();
    // 32 lines of 4 bytes fill the buffer; 8 more wait in the sender.
    QList<QSharedPointer<GrblMessage>> program;
    for (int i = 0; i < 40; ++i)
        program << line("G90");
    link.sender.writeMessages(program);
    QTRY_COMPARE_WITH_TIMEOUT(link.sim.receivedLines().size(), 32, Timeout);
    QSignalSpy lastInBuffer(program.at(31).data(), &GrblMessage::msgFinished);

    link.sender.resetOnClose();
    QTRY_COMPARE_WITH_TIMEOUT(link.sim.receivedRealtime().count('\x18'), 1, Timeout);
    link.sim.setOutputHeld(false);
    link.sim.sendBytes(link.sim.takeHeldOutput());
    QTRY_COMPARE_WITH_TIMEOUT(lastInBuffer.count(), 1, Timeout);
    // Two polls came after those answers were read, and were dropped; a line written on the answers
    // would have been written as they were read.
    const int dropped = link.sender.getTransport()->droppedAfterLast();
    QTRY_VERIFY_WITH_TIMEOUT(link.sender.getTransport()->droppedAfterLast() >= dropped + 2, Timeout);
    QCOMPARE(link.sim.receivedLines().size(), 32);
    const QList<QByteArray> events = link.sim.events();
    QCOMPARE(events.mid(indexOf(events, "\x18") + 1), QList<QByteArray>());
}

void TestGrblSender::softResetInUserStateDoesNothing()
{
    Link link(QStringLiteral("pty"));
    QVERIFY(link.started);
    QVERIFY(link.connectAndSeeBanner());
    link.sim.clearRecords();
    link.sender.softReset();
    // Taken in order after the reset: had the reset started anything, its bytes would come
    // before the unlock batch.
    QVERIFY(link.unlockToMain(true));
    const QList<QByteArray> events = link.sim.events();
    QCOMPARE(countByte(events, '!'), 0);
    QCOMPARE(countByte(events, '\x18'), 0);
    QCOMPARE(link.mainSpace.count(), 1);
}

void TestGrblSender::invalidMachineIsIgnored()
{
    Link link(QStringLiteral("pty"));
    QVERIFY(link.started);
    link.machine->setValid(false);
    link.sender.setMachine(link.machine);
    QCOMPARE(link.sender.getTransport(), nullptr);
    QSharedPointer<GrblMaschine> none;
    link.sender.setMachine(none);
    QCOMPARE(link.sender.getTransport(), nullptr);
}

void TestGrblSender::switchingMachinesStillUnlocks()
{
    GrblSimulator usb;
    GrblSimulator network;
    QVERIFY(usb.startPty());
    QVERIFY(network.startWebSocket());
    auto usbMachine = QSharedPointer<GrblMaschine>::create(usb.ptyPath());
    auto networkMachine = QSharedPointer<GrblMaschine>::create(
        MDNSEntry{QStringLiteral("sim"), QStringLiteral("localhost"), network.webSocketPort(),
                  QStringLiteral("127.0.0.1")});
    usb.setBannerOnConnect(true);
    network.setBannerOnConnect(true);

    GrblSender sender;
    QSignalSpy mainSpace(&sender, &GrblSender::emitMainSpace);
    QSignalSpy userSpace(&sender, &GrblSender::emitUserSpace);
    int expected = 0;
    // Each choice is followed at once by the unlock, as the main window does.
    for (auto* machine : {&usbMachine, &networkMachine, &usbMachine, &networkMachine}) {
        sender.setMachine(*machine);
        sender.unlock(true);
        ++expected;
        QVERIFY2(QTest::qWaitFor([&] { return mainSpace.count() == expected; }, Timeout),
                 qPrintable(QStringLiteral("choice %1 did not reach the main state").arg(expected)));
        const int users = userSpace.count();
        sender.softReset();
        QVERIFY(QTest::qWaitFor([&] { return userSpace.count() > users; }, Timeout));
    }
    QVERIFY(!usb.overflowed());
    QVERIFY(!network.overflowed());
}

void TestGrblSender::wholeRoad_data()
{
    endpointRows();
}

void TestGrblSender::wholeRoad()
{
    QFETCH(QString, endpoint);
    Link link(endpoint);
    QVERIFY(link.started);
    const int batchLines = 7;
    const int total = 10000;
    const int failing = 7000;
    // The simulator counts program lines without the batch's two "$" lines.
    link.sim.setErrorOnLine(batchLines - 2 + failing, 20);
    QSignalSpy errors(link.sender.getStatus(), &Status::emitError);

    QVERIFY(link.connectAndSeeBanner());
    QVERIFY(link.unlockToMain(true));
    QTRY_VERIFY_WITH_TIMEOUT(countByte(link.sim.events(), '?') >= 2, Timeout);

    QList<QSharedPointer<GrblMessage>> program;
    for (int i = 1; i <= total; ++i)
        program << line(QByteArray("G1 X") + QByteArray::number(i % 100) + " Y" + QByteArray::number(i % 37) + " F2000");
    const int users = link.userSpace.count();
    link.sender.writeMessages(program);
    QTRY_VERIFY_WITH_TIMEOUT(link.userSpace.count() == users + 1, 60000);

    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(),
             QStringLiteral("G1 X0 Y7 F2000 — Unsupported or invalid g-code command found in block."));
    QVERIFY(!link.sim.overflowed());
    QVERIFY(link.sim.peakOutstanding() <= GRBL::BaseSender::BufferSize);
    // The reset byte is written before the user state is entered; wait until it has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(countByte(link.sim.events(), '\x18') > 0, Timeout);

    // Every line up to the failing one arrived once, in order, after the batch.
    const QByteArrayList received = link.sim.receivedLines();
    QCOMPARE(received.mid(0, batchLines), kitBatch({"$X"}));
    for (int i = 0; i < failing; ++i)
        QCOMPARE(received.at(batchLines + i) + '\n', program.at(i)->getData());
    // The reset comes after the failing line: feed hold, then the reset byte.
    const QList<QByteArray> events = link.sim.events();
    const int failed = indexOf(events, program.at(failing - 1)->getData());
    const int hold = indexOf(events, "!", failed);
    QVERIFY(failed > 0 && hold > failed);
    QVERIFY(indexOf(events, "\x18", hold) > hold);
    QCOMPARE(link.sender.getTransport()->inFlightCount(), 0);
    QCOMPARE(link.sender.getTransport()->getFreeBytes(), int(GRBL::BaseSender::BufferSize));
}

TEST_GUILESS_MAIN(TestGrblSender)
#include "tst_GrblSender.moc"
