#include "vantrell/grbl/FrameRestore.h"
#include "vantrell/grbl/GrblTexts.h"
#include "vantrell/grbl/Status.h"
#include "tests/vantrell/grbl/HomingStoppedText.h"
#include "tests/vantrell/grbl/RestartText.h"

#include <QSignalSpy>
#include <QTest>
#include <utility>
#include "tests/support/TestMain.h"

using GRBL::Status;

// Records the order in which the status raises its signals.
class SignalLog : public QObject
{
public:
    explicit SignalLog(Status& s)
    {
        const QMetaObject* mo = s.metaObject();
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() != QMetaMethod::Signal)
                continue;
            const QByteArray name = m.name();
            const QByteArray signature = QByteArray("2") + m.methodSignature();
            spies.append(qMakePair(name, new QSignalSpy(&s, signature.constData())));
        }
        connectAll(s);
    }
    ~SignalLog() override
    {
        for (auto& p : spies)
            delete p.second;
    }
    int count(const char* name) const
    {
        for (const auto& p : spies)
            if (p.first == name)
                return p.second->count();
        return -1;
    }
    QVariantList first(const char* name) const
    {
        for (const auto& p : spies)
            if (p.first == name && !p.second->isEmpty())
                return p.second->first();
        return {};
    }
    QStringList order;

private:
    void connectAll(Status& s)
    {
        connect(&s, &Status::emitFluidNC, this, [this] { order << "emitFluidNC"; });
        connect(&s, &Status::emitWifi, this, [this] { order << "emitWifi"; });
        connect(&s, &Status::emitBluetooth, this, [this] { order << "emitBluetooth"; });
        connect(&s, &Status::emitRdyToUnlock, this, [this] { order << "emitRdyToUnlock"; });
        connect(&s, &Status::emitAlarm, this, [this] { order << "emitAlarm"; });
        connect(&s, &Status::emitSoftReset, this, [this] { order << "emitSoftReset"; });
        connect(&s, &Status::emitError, this, [this] { order << "emitError"; });
        connect(&s, &Status::emitProgress, this, [this] { order << "emitProgress"; });
        connect(&s, &Status::emitConnectionError, this, [this] { order << "emitConnectionError"; });
        connect(&s, &Status::emitStateFeedHold, this, [this] { order << "emitStateFeedHold"; });
        connect(&s, &Status::emitFeedbackMessage, this, [this] { order << "emitFeedbackMessage"; });
    }
    QList<QPair<QByteArray, QSignalSpy*>> spies;
};

class TestStatus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void workPositionFromOffset();
    void machinePositionFromOffset();
    void doorOpenRaisedOnce();
    void frameToRestore_data();
    void frameToRestore();
    void readBackProvesTheKeptOffset_data();
    void readBackProvesTheKeptOffset();
    void restartIsTold_data();
    void restartIsTold();
    void homingLimit_data();
    void homingLimit();
    void softResetConfirmed_data();
    void softResetConfirmed();
    void alarms_data();
    void alarms();
    void banners_data();
    void banners();
    void feedbackMessages_data();
    void feedbackMessages();
    void settingsAndProbe();
    void connectionError();
    void failedCommand_data();
    void failedCommand();
    void successfulCommand();
    void readyToSend();
    void texts_data();
    void texts();
};

void TestStatus::workPositionFromOffset()
{
    Status s;
    QSignalSpy status(&s, &Status::emitStatus);
    s.parseString("<Idle|MPos:0.000,0.000,0.000|FS:0,0|WCO:0.000,0.000,-10.000>");
    s.parseString("<Idle|WPos:1.000,2.000,3.000|FS:0,0>");
    QCOMPARE(status.count(), 2);
    const auto r = status.at(1).at(0).value<ResponseStatus>();
    QCOMPARE(r.wpos, QVector3D(1, 2, 3));
    QCOMPARE(r.mpos, QVector3D(1, 2, -7));
    QCOMPARE(s.getWPos(), QVector3D(1, 2, 3));
    QCOMPARE(s.getMPos(), QVector3D(1, 2, -7));
}

void TestStatus::machinePositionFromOffset()
{
    Status s;
    QSignalSpy status(&s, &Status::emitStatus);
    s.parseString("<Run|MPos:5.000,5.000,-5.000|FS:100,0|WCO:1.000,2.000,-10.000>");
    const auto r = status.at(0).at(0).value<ResponseStatus>();
    QCOMPARE(r.wpos, QVector3D(4, 3, 5));
    QCOMPARE(s.getWPos(), QVector3D(4, 3, 5));
}

void TestStatus::doorOpenRaisedOnce()
{
    Status s;
    QSignalSpy door(&s, &Status::emitDoorOpen);
    s.parseString("<Door:1|MPos:0,0,0>");
    s.parseString("<Door:2|MPos:0,0,0>");
    QCOMPARE(door.count(), 1);
    QCOMPARE(door.at(0).at(0).toBool(), true);
    QVERIFY(s.isDoorOpen());
    s.parseString("<Door:0|MPos:0,0,0>");
    QCOMPARE(door.count(), 2);
    QCOMPARE(door.at(1).at(0).toBool(), false);
    s.parseString("<Idle|MPos:0,0,0>");
    s.parseString("<Tool|MPos:0,0,0>");
    QCOMPARE(door.count(), 2);
}

namespace {

const QString Banner = QStringLiteral("Grbl 1.1h ['$' for help]");
const QString NotKept = QStringLiteral(
    "The machine position was not kept across the reset, so the work zero could not be restored: set it again.");
const QString NotReported = QStringLiteral("The work zero could not be restored after the reset: the controller had "
                                           "not reported it since it was last changed. Set it again.");
const QString Unanswered = QStringLiteral(
    "The work zero could not be restored after the reset: a line that changes it had not been answered when the "
    "controller was reset. Set it again.");
const QString HomedAnew = QStringLiteral(
    "The machine was homed, so the work zero from before the reset was not restored: set it again.");
const QString LinkLost =
    QStringLiteral("The connection to the controller was lost, so the work zero was not restored: set it again.");
const QString Restarted = restartText(true);
const QString HomingStopped = homingStoppedText();
// The unlock batch goes out: the frame to restore is asked for here (and at the end of the events).
const QString Batch = QStringLiteral("batch");
const QString NotConfirmed = QStringLiteral("The controller did not confirm the stop: the machine may not have stopped. "
                                            "Its position is no longer known: after the next unlock, set the work zero "
                                            "again.");

// Plays what the controller and the program did, in order: "ok:<line>" a line the controller
// answered "ok" ("ok:$G|[GC:…]" with the reply line before the ok; "ok:G5|error:20" refused), "0x18" a soft reset the
// program wrote ("0x18 over:G55|G0 X1" with the lines written and not answered then), "unlocked" an unlock without
// homing that ended, "ready" the link ready to send ("not ready" no longer), "chosen" the machine chosen (its port
// opened), "unlock begins" the unlock batch written, "reset on the hold" the program's reset written as
// soon as a report shows the machine held, "stop unconfirmed" a stop that ended with no sign of the hold,
// "stop in homing" a stop whose reset went straight into a homing cycle; anything else a line the
// controller sent.
void play(Status& s, const QStringList& events)
{
    for (const QString& event : events) {
        if (event.startsWith(QLatin1String("ok:"))) {
            const QStringList parts = event.mid(3).split(QLatin1Char('|'));
            auto completed = GRBL::Message::makeMessage<GRBL::Message::GrblMessage>(0);
            completed->setData(parts.first().toUtf8());
            QStringList reply = parts.mid(1);
            if (reply.isEmpty() || !reply.last().startsWith(QLatin1String("error:")))
                reply << QStringLiteral("ok");
            completed->setResponse(reply);
            s.parseMessage(completed);
        } else if (event.startsWith(QLatin1String("0x18"))) {
            QList<QByteArray> unanswered;
            if (event.startsWith(QLatin1String("0x18 over:"))) {
                for (const QString& line : event.mid(10).split(QLatin1Char('|')))
                    unanswered << line.toUtf8() + '\n';
            }
            s.resetWritten(unanswered);
        } else if (event == QLatin1String("unlocked")) {
            s.unlocked(false);
        } else if (event == QLatin1String("ready")) {
            s.setReadyToSend(true);
        } else if (event == QLatin1String("not ready")) {
            s.setReadyToSend(false);
        } else if (event == QLatin1String("chosen")) {
            s.machineChosen();
        } else if (event == QLatin1String("unlock begins")) {
            s.unlockBegins();
        } else if (event == QLatin1String("stop unconfirmed")) {
            s.beginSoftReset();
            s.finishSoftReset(false);
        } else if (event == QLatin1String("stop in homing")) {
            s.beginSoftReset();
            s.finishSoftReset(true);
            s.resetWritten({"$H\n"});
        } else if (event == QLatin1String("reset on the hold")) {
            // As the link's stop does: the reset goes out as the hold is reported.
            QObject::connect(&s, &Status::emitStateFeedHold, &s, [&s] { s.resetWritten({}); });
        } else {
            s.parseString(event);
        }
    }
}

// Unlocked at machine (-1, -1, -1) with G54 stored at (-10, -10, -5).
const QStringList Unlocked{"unlocked", "<Idle|MPos:-1.000,-1.000,-1.000|FS:0,0|WCO:-10.000,-10.000,-5.000>"};
// The work zero set there with G92, and reported.
const QStringList ZeroSet{"ok:G92 X0 Y0 Z0", "<Idle|MPos:-1.000,-1.000,-1.000|FS:0,0|WCO:-1.000,-1.000,-1.000>"};
// The last report before the stop, taken while the machine still moved; the program's reset.
const QStringList Stopped{"<Run|MPos:-20.000,-30.500,-1.000|FS:2500,0>", "0x18", Banner};
// The first report after the reset: where the machine stopped, and G54 alone.
const QString AfterReset = QStringLiteral("<Alarm|MPos:-21.000,-31.000,-4.808|FS:0,0|WCO:-10.000,-10.000,-5.000>");
// The first report after a reset at a standstill (idle, or a hold completed): GRBL stays unlocked.
const QString AfterIdleReset = QStringLiteral("<Idle|MPos:-1.000,-1.000,-1.000|FS:0,0|WCO:-10.000,-10.000,-5.000>");

} // namespace

void TestStatus::frameToRestore_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("homing");    // the unlock homes
    QTest::addColumn<QByteArrayList>("restore"); // the lines that make the frame again, the G92 line last
    QTest::addColumn<QStringList>("alerts");
    const QByteArrayList zero{"G21", "G54", "G92X-20Y-30Z-3.808"};
    const QByteArrayList noPosition{"G21", "G54", "(no position)"};
    QTest::newRow("G92 zero, machine position after the reset")
        << Unlocked + ZeroSet + Stopped + QStringList{AfterReset} << false << zero << QStringList();
    QTest::newRow("no report after the reset yet")
        << Unlocked + ZeroSet + Stopped << false << noPosition << QStringList();
    // A work position tells the machine position only with the offset that holds after the reset.
    QTest::newRow("work position before the offset")
        << Unlocked + ZeroSet + Stopped + QStringList{"<Alarm|WPos:-11.000,-21.000,0.192|FS:0,0>"} << false
        << noPosition << QStringList();
    QTest::newRow("work position with the offset")
        << Unlocked + ZeroSet + Stopped
               + QStringList{"<Alarm|WPos:-11.000,-21.000,0.192|FS:0,0|WCO:-10.000,-10.000,-5.000>"}
        << false << zero << QStringList();
    // The unlock reset the controller again before its banner came: the frame of the first reset.
    QTest::newRow("second reset")
        << Unlocked + ZeroSet + Stopped + QStringList{AfterReset, "0x18", Banner, AfterReset} << false << zero
        << QStringList();
    // After "$RST=#" (its own reset) a new zero: that one comes back, not the one before.
    QTest::newRow("new zero after $RST=#")
        << Unlocked + ZeroSet
               + QStringList{"[MSG:Restoring defaults]", "ok:$RST=#", Banner,
                             "<Idle|MPos:-1.000,-1.000,-1.000|FS:0,0|WCO:0.000,0.000,0.000>", "ok:G92 X10 Y10 Z2",
                             "<Idle|MPos:-1.000,-1.000,-1.000|FS:0,0|WCO:-11.000,-11.000,-3.000>"}
               + Stopped + QStringList{"<Alarm|MPos:-21.000,-31.000,-5.000|FS:0,0|WCO:0.000,0.000,0.000>"}
        << false << QByteArrayList{"G21", "G54", "G92X-10Y-20Z-2"} << QStringList();
    // G55 and a tool length offset as such, and no G92: G92 held nothing.
    const QStringList inG55{"ok:G55", "ok:G43.1 Z-3",
                            "<Idle|MPos:-1.000,-1.000,-1.000|FS:0,0|WCO:-50.000,-40.000,-23.000>"};
    QTest::newRow("G55 and G43.1") << Unlocked + inG55 + Stopped + QStringList{AfterReset} << false
                                   << QByteArrayList{"G21", "G55", "G43.1Z-3"} << QStringList();
    // The stop came right after the lines; the report of the hold is the first to show them.
    QTest::newRow("stopped before a report")
        << Unlocked
               + QStringList{"reset on the hold", "ok:G55", "ok:G43.1 Z-3",
                             "<Hold:0|MPos:-1.000,-1.000,-1.000|FS:0,0|WCO:-50.000,-40.000,-23.000>", Banner,
                             AfterIdleReset}
        << false << QByteArrayList{"G21", "G55", "G43.1Z-3"} << QStringList();
    QTest::newRow("G55, G43.1 and G92")
        << Unlocked + inG55
               + QStringList{"ok:G92 Z0", "<Idle|MPos:-1.000,-1.000,-1.000|FS:0,0|WCO:-50.000,-40.000,-1.000>"}
               + Stopped + QStringList{AfterReset}
        << false << QByteArrayList{"G21", "G55", "G43.1Z-3", "G92X29Y9Z-3.808"} << QStringList();
    QTest::newRow("tool length offset in inches")
        << Unlocked + QStringList{"ok:G20 G43.1 Z-0.1 (probed)", "<Idle|MPos:0,0,0|FS:0,0|WCO:-10.000,-10.000,-7.540>"}
               + Stopped + QStringList{AfterReset}
        << false << QByteArrayList{"G21", "G54", "G43.1Z-2.54"} << QStringList();
    // A start-up line runs as it is stored: the tool length offset after it is in inches.
    QTest::newRow("start-up line G20 stored")
        << Unlocked + QStringList{"ok:$n0=g20", "ok:G43.1 Z-0.1", "<Idle|MPos:0,0,0|FS:0,0|WCO:-10.000,-10.000,-7.540>"}
               + Stopped + QStringList{AfterReset}
        << false << QByteArrayList{"G21", "G54", "G43.1Z-2.54"} << QStringList();
    // After a reset the controller ran its start-up lines: what the one that ran changed holds.
    QTest::newRow("start-up line echoed after a reset")
        << Unlocked
               + QStringList{"0x18", Banner, ">G20:ok", ">G55:error:20", "unlocked", "ok:G43.1 Z-0.1",
                             "<Idle|MPos:0,0,0|FS:0,0|WCO:-10.000,-10.000,-7.540>"}
               + Stopped + QStringList{AfterReset}
        << false << QByteArrayList{"G21", "G54", "G43.1Z-2.54"} << QStringList();
    // The system as the controller reports it in its parser state.
    QTest::newRow("system of a parser-state report")
        << Unlocked + QStringList{"ok:$G|[GC:G0 G57 G17 G21 G90 G94 M5 M9 T0 F0 S0]", "<Idle|MPos:0,0,0|FS:0,0>"}
               + Stopped + QStringList{AfterReset}
        << false << QByteArrayList{"G21", "G57"} << QStringList();
    QTest::newRow("cancelled: G49, G92.1, G54")
        << Unlocked + inG55 + ZeroSet
               + QStringList{"ok:G49", "ok:g92.1", "ok:G54", "<Idle|MPos:0,0,0|FS:0,0|WCO:-10.000,-10.000,-5.000>"}
               + Stopped + QStringList{AfterReset}
        << false << QByteArrayList() << QStringList();
    QTest::newRow("program end selects G54")
        << Unlocked + QStringList{"ok:G55", "ok:M30", "<Idle|MPos:0,0,0|FS:0,0|WCO:-10.000,-10.000,-5.000>"} + Stopped
               + QStringList{AfterReset}
        << false << QByteArrayList() << QStringList();
    QTest::newRow("a line refused changes nothing")
        << Unlocked + QStringList{"ok:G55|error:20"} + Stopped + QStringList{AfterReset} << false << QByteArrayList()
        << QStringList();
    QTest::newRow("nothing set") << Unlocked + Stopped + QStringList{AfterReset} << false << QByteArrayList()
                                 << QStringList();
    // The stop came before a report showed the new zero.
    QTest::newRow("changed after the last report")
        << Unlocked + QStringList{"ok:G92 X0 Y0 Z0", "0x18", Banner, AfterIdleReset} << false << QByteArrayList()
        << QStringList{NotReported};
    // The report units changed ("$13=1" read with the settings) after the offset was reported:
    // it may have been read in the other units.
    QTest::newRow("report units changed since the last offset")
        << Unlocked + ZeroSet + QStringList{"$13=1"} + Stopped + QStringList{AfterReset} << false << QByteArrayList()
        << QStringList{NotReported};
    // The controller reads a line that changes the frame, and reports its offset, before the
    // motion ahead of it has finished; it answers it only then. Reset in between, it may or may not
    // have taken it: nothing is restored, and the user is told.
    const QString running = QStringLiteral("<Run|MPos:-5.000,-5.000,-1.000|FS:300,0|WCO:-50.000,-40.000,-20.000>");
    QTest::newRow("G55 unanswered at the reset")
        << Unlocked + ZeroSet + QStringList{running, "0x18 over:G1 X-10 F300|G55|G0 X0", Banner, AfterReset}
        << false << QByteArrayList() << QStringList{Unanswered};
    QTest::newRow("G43.1 unanswered at the reset")
        << Unlocked + QStringList{"0x18 over:G43.1 Z-3", Banner, AfterIdleReset} << false << QByteArrayList()
        << QStringList{Unanswered};
    QTest::newRow("G10 unanswered at the reset")
        << Unlocked + ZeroSet + QStringList{"0x18 over:G10 L20 P2 X0", Banner, AfterIdleReset} << false
        << QByteArrayList() << QStringList{Unanswered};
    // Lines that leave the frame as the answered lines made it.
    QTest::newRow("same system unanswered")
        << Unlocked + ZeroSet
               + QStringList{"<Run|MPos:-20.000,-30.500,-1.000|FS:2500,0>", "0x18 over:G54 G1 X-5 F300|G49|G21", Banner,
                             AfterReset}
        << false << zero << QStringList();
    // Answered before the reset: the frame is known once a report came after its answer.
    QTest::newRow("G55 answered before the reset")
        << Unlocked + ZeroSet + QStringList{running, "ok:G55", running} + Stopped + QStringList{AfterReset} << false
        << QByteArrayList{"G21", "G55", "G92X29Y9Z15.192"} << QStringList();
    QTest::newRow("no offset reported before the reset")
        << QStringList{"unlocked", "ok:G92 X0", "<Idle|MPos:0,0,0|FS:0,0>", "0x18", Banner, AfterIdleReset} << false
        << QByteArrayList() << QStringList{NotReported};
    // The position was kept, but the user chose to home (Calibrate manually): no word of a lost
    // position; the zero is said to be given up once the homing has ended, and not before.
    QTest::newRow("the unlock homes")
        << Unlocked + ZeroSet + Stopped + QStringList{AfterReset, Batch, "ok:$$", "ok:$H"} << true << QByteArrayList()
        << QStringList{HomedAnew};
    // Stopped half-way, the homing has not homed the machine: the position is lost, and the next
    // unlock says so.
    QTest::newRow("the unlock's homing stopped")
        << Unlocked + ZeroSet + Stopped
               + QStringList{AfterReset, Batch, "ok:$$", "stop in homing", "ALARM:6", Banner, Batch}
        << true << QByteArrayList() << QStringList{HomingStopped, NotKept};
    // The link was lost with G55 and G43.1 active; the next connection cannot make them again.
    QTest::newRow("lost link, new port")
        << Unlocked + inG55
               + QStringList{"CONERROR:Connection to the machine lost\n", "chosen", Banner,
                             "<Alarm|MPos:0.000,0.000,0.000|FS:0,0|WCO:-10.000,-10.000,-5.000>"}
        << true << QByteArrayList() << QStringList{"Connection to the machine lost", LinkLost};
    // Told once, as the restart is noticed: the reset that the stop writes afterwards keeps nothing.
    QTest::newRow("restart seen only by an alarm report")
        << QStringList{"ready"} + Unlocked + ZeroSet
               + QStringList{"<Alarm|MPos:0.000,0.000,0.000|FS:0,0>", "not ready", "0x18", Banner, AfterReset}
        << true << QByteArrayList() << QStringList{Restarted};
    QTest::newRow("hard limit")
        << Unlocked + ZeroSet + QStringList{"ALARM:1", "0x18", Banner, AfterReset} << false << QByteArrayList()
        << QStringList{QStringLiteral("ALARM:1 — Hard limit triggered. Machine position is likely lost due to sudden "
                                      "and immediate halt. Re-homing is highly recommended."),
                       NotKept};
    // Said at once; the unlock has nothing left to say.
    QTest::newRow("restart by itself")
        << Unlocked + ZeroSet + QStringList{Banner, AfterReset} << false << QByteArrayList() << QStringList{Restarted};
    // Lines on their way when it restarted were dropped by it, or run after it and cleared by the
    // stop's reset: said once, as the restart is noticed.
    QTest::newRow("restart by itself, lines unanswered")
        << Unlocked + ZeroSet + QStringList{Banner, "0x18 over:G92 X0|G43.1 Z-3", Banner, AfterReset} << false
        << QByteArrayList() << QStringList{Restarted};
    // GRBL comes back from a reset in Hold:0 idle, with a bare banner. Its unlock message, or an
    // Alarm report, after the banner shows that the banner was a restart's (the reset went
    // unheard): told at once, nothing restored onto machine 0, 0, 0.
    const QStringList held{"<Hold:0|MPos:-1.000,-1.000,-1.000|FS:0,0>", "0x18", Banner};
    QTest::newRow("reset in a hold answered") << Unlocked + ZeroSet + held + QStringList{AfterIdleReset} << false
                                              << QByteArrayList{"G21", "G54", "G92X0Y0Z0"} << QStringList();
    QTest::newRow("restart's unlock message after a reset in a hold")
        << Unlocked + ZeroSet + held + QStringList{"[MSG:'$H'|'$X' to unlock]", AfterReset} << false
        << QByteArrayList() << QStringList{Restarted};
    QTest::newRow("restart's Alarm report after a reset in a hold")
        << Unlocked + ZeroSet + held + QStringList{"<Alarm|MPos:0.000,0.000,0.000|FS:0,0>"} << false
        << QByteArrayList() << QStringList{Restarted};
    // Reset in an alarm (a soft limit keeps the position), the controller stays locked and says so.
    QTest::newRow("reset in an alarm, its unlock message")
        << Unlocked + ZeroSet
               + QStringList{"ALARM:2", "<Alarm|MPos:-1.000,-1.000,-1.000|FS:0,0>", "0x18", Banner,
                             "[MSG:'$H'|'$X' to unlock]", "<Alarm|MPos:-1.000,-1.000,-1.000|FS:0,0>"}
        << false << QByteArrayList{"G21", "G54", "G92X0Y0Z0"}
        << QStringList{QStringLiteral("ALARM:2 — G-code motion target exceeds machine travel. Machine position "
                                      "safely retained. Alarm may be unlocked.")};
    // The stop was not confirmed: the user was told then to set the zero again.
    QTest::newRow("stop not confirmed")
        << Unlocked + ZeroSet + QStringList{"stop unconfirmed", "0x18", Banner, AfterReset} << false
        << QByteArrayList() << QStringList{NotConfirmed};
}

// The unlock after a reset makes the frame again as it stood just before that reset, as it was
// made, from what the controller reported; where it cannot, it makes nothing and says so.
void TestStatus::frameToRestore()
{
    QFETCH(QStringList, events);
    QFETCH(bool, homing);
    QFETCH(QByteArrayList, restore);
    Status s;
    QSignalSpy alerts(&s, &Status::emitAlarm);
    QByteArrayList lines;
    const auto batch = [&] {
        if (const std::optional<GRBL::WorkFrame> frame = s.frameToRestore(homing)) {
            const std::optional<GRBL::Coordinates> position = s.restoringPosition();
            GRBL::FrameRestore frameRestore(*frame, s.workFrame(), s.reportsInches());
            lines = frameRestore.restoreLines(position.value_or(GRBL::Coordinates{}));
            if (!position && frame->hasG92())
                lines.last() = "(no position)";
        }
    };
    QStringList before;
    for (const QString& event : events) {
        if (event != Batch) {
            before << event;
            continue;
        }
        play(s, std::exchange(before, {}));
        batch();
    }
    play(s, before);
    if (!events.contains(Batch))
        batch();
    QCOMPARE(lines, restore);
    QStringList said;
    for (const QList<QVariant>& alert : alerts)
        said << alert.first().toString();
    QTEST(said, "alerts");
    // Once the unlock is done, nothing is left to restore.
    s.unlocked(homing);
    QVERIFY(!s.frameToRestore(false));
}

void TestStatus::readBackProvesTheKeptOffset_data()
{
    QTest::addColumn<bool>("inches");            // "$13=1"
    QTest::addColumn<QStringList>("parameters"); // the reply to "$#" after the restore
    QTest::addColumn<bool>("matches");
    const QString g54 = QStringLiteral("[G54:-10.000,-10.000,-5.000]");
    QTest::newRow("as reported") << false << QStringList{g54, "[G92:0.000,0.000,0.000]", "[TLO:-3.000]"} << true;
    // Up to two print steps are rounding: four numbers rounded by half a step each.
    QTest::newRow("tool length off by two steps")
        << false << QStringList{g54, "[G92:0.000,0.000,0.000]", "[TLO:-3.002]"} << true;
    QTest::newRow("stored offset off by two steps")
        << false << QStringList{"[G54:-10.000,-9.998,-5.000]", "[G92:0.000,0.000,0.000]", "[TLO:-3.000]"} << true;
    QTest::newRow("tool length off by three steps")
        << false << QStringList{g54, "[G92:0.000,0.000,0.000]", "[TLO:-3.003]"} << false;
    QTest::newRow("G92 left") << false << QStringList{g54, "[G92:0.000,0.000,1.000]", "[TLO:-3.000]"} << false;
    // The system's stored offset is not the one the reported work offset was made of.
    QTest::newRow("other stored offset")
        << false << QStringList{"[G54:-10.000,-10.000,-4.000]", "[G92:0.000,0.000,0.000]", "[TLO:-3.000]"} << false;
    // In inches with four decimals: -10 mm is -0.3937, -3 mm -0.1181.
    const QString inchG54 = QStringLiteral("[G54:-0.3937,-0.3937,-0.1969]");
    QTest::newRow("inches") << true << QStringList{inchG54, "[G92:0.0000,0.0000,0.0000]", "[TLO:-0.1181]"} << true;
    QTest::newRow("inches, tool length off by three steps")
        << true << QStringList{inchG54, "[G92:0.0000,0.0000,0.0000]", "[TLO:-0.1184]"}
        << false;
    QTest::newRow("millimetres where inches are reported") << true << QStringList{g54, "[G92:0.000,0.000,0.000]",
                                                                                  "[TLO:-3.000]"}
                                                           << false;
}

// A frame without G92 is read back equal only when its stored offset and tool length offset make
// the work offset the controller reported before the reset.
void TestStatus::readBackProvesTheKeptOffset()
{
    QFETCH(bool, inches);
    QFETCH(QStringList, parameters);
    GRBL::WorkFrame kept;
    kept.lineAccepted("G43.1 Z-3\n");
    kept.reported(true, GRBL::Coordinates{-10, -10, -8});
    const GRBL::FrameRestore restore(kept, GRBL::WorkFrame(), inches);
    QTEST(restore.readBackMatches(parameters, {"[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]", "ok"}), "matches");
}

void TestStatus::restartIsTold_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("restarts");
    QTest::addColumn<QStringList>("alerts");
    QTest::addColumn<bool>("positionKept");
    const QStringList ready = QStringList{"ready"} + Unlocked;
    QTest::newRow("banner nobody asked for") << ready + QStringList{Banner} << 1 << QStringList{Restarted} << false;
    QTest::newRow("banner of the program's reset") << ready + QStringList{"0x18", Banner} << 0 << QStringList() << true;
    QTest::newRow("banners of two resets") << ready + QStringList{"0x18", "0x18", Banner, Banner} << 0 << QStringList()
                                           << true;
    QTest::newRow("a third banner") << ready + QStringList{"0x18", "0x18", Banner, Banner, Banner} << 1
                                    << QStringList{Restarted} << false;
    QTest::newRow("banner after $RST=") << ready + QStringList{"ok:$RST=$", Banner} << 0 << QStringList() << true;
    // "$C" a second time ends check mode, and the controller resets itself.
    QTest::newRow("banner after check mode ends")
        << ready + QStringList{"ok:$C|[MSG:Enabled]", "<Check|MPos:0,0,0|FS:0,0>", "[MSG:Disabled]", "ok:$C", Banner}
        << 0 << QStringList() << true;
    QTest::newRow("banner on a machine without homing")
        << QStringList{"$22=0"} + ready + QStringList{Banner} << 1 << QStringList{restartText(false)} << false;
    // The unlock batch went out: what the restart broke off is told, though nothing was kept yet.
    QTest::newRow("banner during the unlock") << QStringList{"chosen", Banner, "unlock begins", Banner} << 1
                                              << QStringList{Restarted} << false;
    // A report after the answer, before any banner: the controller did not reset then.
    QTest::newRow("$RST= without a reset, banner later")
        << ready + QStringList{"ok:$RST=$", "<Idle|MPos:0,0,0|FS:0,0>", Banner} << 1 << QStringList{Restarted}
        << false;
    // Locked while ready to send, without an alarm line: the banner was lost.
    QTest::newRow("alarm state while ready") << ready + QStringList{"<Alarm|MPos:0,0,0|FS:0,0>"} << 1
                                             << QStringList{Restarted} << false;
    // A reset still counted when the unlock batch went out is no explanation afterwards.
    QTest::newRow("reset before the unlock batch")
        << QStringList{"0x18", "unlock begins", "ready"} + Unlocked + QStringList{Banner} << 1
        << QStringList{Restarted} << false;
    // A board that did not reset when its port opened: the unlock's reset brought the banner, and
    // the one expected at the opening never came. A banner during the batch's homing is a restart.
    QTest::newRow("first homing, no banner at the opening")
        << QStringList{"chosen", "0x18", Banner, "<Alarm|MPos:0.000,0.000,0.000|FS:0,0>", "unlock begins", "ok:$$",
                       Banner}
        << 1 << QStringList{Restarted} << false;
    // Before an unlock nothing is known that a restart could lose: not a word.
    QTest::newRow("banner before an unlock") << QStringList{Banner} << 1 << QStringList() << false;
    // Opening the port restarts a board with auto-reset; the unlock may reset it as well.
    QTest::newRow("banners at the connection") << QStringList{"chosen", "0x18", Banner, Banner} << 0 << QStringList()
                                               << false;
}

// A banner that no reset of the program's own explains, or an alarm state while the link is ready:
// the controller restarted, its position and frame are lost, and the user is told at once.
void TestStatus::restartIsTold()
{
    QFETCH(QStringList, events);
    Status s;
    QSignalSpy restarts(&s, &Status::emitRestarted);
    QSignalSpy alerts(&s, &Status::emitAlarm);
    play(s, events);
    QTEST(int(restarts.count()), "restarts");
    QStringList said;
    for (const QList<QVariant>& alert : alerts)
        said << alert.first().toString();
    QTEST(said, "alerts");
    QTEST(s.isPositionKept(), "positionKept");
    QVERIFY(!s.isHomed());
}

void TestStatus::homingLimit_data()
{
    QTest::addColumn<QStringList>("settings"); // read ("$$") or written and answered ("ok:$25=…")
    QTest::addColumn<int>("limitMs");
    // Per axis 1.5 × 200 mm at 500 mm/min, 2 × 5 × 1 mm at 25 mm/min and 1 mm at 500 mm/min:
    // 1.002 min; three axes 3.006 min; half as long again, and 5 s.
    QTest::newRow("GRBL's defaults") << QStringList() << 275540;
    // 0.255 min of search, 0.6 min of locating, 0.006 min of pull-off.
    const QStringList read{"$24=100.000", "$25=1000.000", "$27=2.000", "$130=100.000", "$131=50.000", "$132=20.000"};
    QTest::newRow("the machine's settings") << read << 82490;
    // Written from the settings pages or the console: 0.51 min of search and 0.012 of pull-off at 500 mm/min.
    QTest::newRow("a seek rate written") << read + QStringList{"ok:$25=500"} << 105980;
    QTest::newRow("as typed") << read + QStringList{"ok: $25 = 500"} << 105980;
    QTest::newRow("travel written")
        << QStringList{"ok:$130=1000", "ok:$131=1000", "ok:$132=1000", "ok:$25=250"} << 1734080;
    QTest::newRow("a write refused") << read + QStringList{"ok:$25=500|error:3"} << 82490;
    // The axes' maximum rates cap both rates; X and Y home together at the slower one's (100 mm/min):
    // X 1.5 + 0.2 + 0.02 min, Y 0.75 + 0.2 + 0.02 min, Z at 50 mm/min 0.6 + 0.4 + 0.04 min.
    QTest::newRow("maximum rates below the seek rate")
        << read + QStringList{"$110=100.000", "$111=200.000", "$112=50.000"} << 340700;
    // Only Z capped: 1.04 min for it.
    QTest::newRow("a maximum rate written") << read + QStringList{"ok:$112=50"} << 155210;
    // Settings far from any machine do not overflow: an hour at most, then the user is asked.
    QTest::newRow("a seek rate of 0.001 mm/min") << QStringList{"ok:$25=0.001"} << 3600000;
    QTest::newRow("travel of 1e9 mm") << QStringList{"$130=1000000000"} << 3600000;
}

// Homing may keep the controller silent as long as its travel and homing rates need.
void TestStatus::homingLimit()
{
    QFETCH(QStringList, settings);
    Status s;
    play(s, settings);
    QTEST(s.homingLimitMs(), "limitMs");
}

void TestStatus::softResetConfirmed_data()
{
    QTest::addColumn<QStringList>("lines"); // what the controller sends during the soft reset
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("nothing") << QStringList{} << false;
    // Answers to a query and a line written before the stop may still arrive.
    QTest::newRow("reports and a line from before") << QStringList{"<Run|MPos:0,0,0>", "<Idle|MPos:0,0,0>", "ok"}
                                                    << false;
    QTest::newRow("the hold under way") << QStringList{"<Hold:1|MPos:0,0,0>"} << true;
    QTest::newRow("the hold complete") << QStringList{"<Hold:0|MPos:0,0,0>"} << true;
    QTest::newRow("an alarm") << QStringList{"<Alarm|MPos:0,0,0>"} << true;
    QTest::newRow("reset to continue") << QStringList{"[MSG:Reset to continue]"} << true;
}

// A controller that does not confirm the stop may still be moving: the home position is given up
// and the user told; one that confirmed it keeps it.
void TestStatus::softResetConfirmed()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, confirmed);
    Status s;
    s.setHomed(true);
    s.parseString("<Run|MPos:0,0,0>");
    s.beginSoftReset();
    SignalLog log(s);
    for (const QString& line : qAsConst(lines)) {
        if (line == QLatin1String("ok")) {
            auto completed = GRBL::Message::makeMessage<GRBL::Message::GrblMessage>(0);
            completed->setResponse({line});
            s.parseMessage(completed);
        } else {
            s.parseString(line);
        }
    }
    s.finishSoftReset(false);
    QCOMPARE(s.wasStopConfirmed(), confirmed);
    QCOMPARE(s.isHomed(), confirmed);
    QCOMPARE(log.first("emitAlarm").value(0).toString(),
             confirmed ? QString()
                      : QStringLiteral("The controller did not confirm the stop: the machine may not have stopped. Its "
                                       "position is no longer known: after the next unlock, set the work zero again."));
}

void TestStatus::alarms_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("homedAfter");
    QTest::addColumn<QString>("text");
    QTest::newRow("alarm 1 loses home")
        << "ALARM:1" << false
        << "ALARM:1 — Hard limit triggered. Machine position is likely lost due to sudden and immediate "
           "halt. Re-homing is highly recommended.";
    QTest::newRow("alarm 2 keeps home")
        << "ALARM:2" << true
        << "ALARM:2 — G-code motion target exceeds machine travel. Machine position safely retained. "
           "Alarm may be unlocked.";
    QTest::newRow("alarm 3")
        << "ALARM:3" << false
        << "ALARM:3 — Reset while in motion. Grbl cannot guarantee position. Lost steps are likely. "
           "Re-homing is highly recommended.";
    QTest::newRow("beyond table") << "ALARM:14" << false << "ALARM:14 — Unknown alarm 14";
    QTest::newRow("negative") << "ALARM:-3" << false << "ALARM:-3 — Unknown alarm -3";
}

void TestStatus::alarms()
{
    QFETCH(QString, line);
    Status s;
    s.setHomed(true);
    SignalLog log(s);
    s.parseString(line);
    QTEST(s.isHomed(), "homedAfter");
    QCOMPARE(log.order, (QStringList{"emitAlarm", "emitSoftReset"}));
    QTEST(log.first("emitAlarm").at(0).toString(), "text");
}

void TestStatus::banners_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<bool>("fluidNC");
    QTest::newRow("GRBL") << "Grbl 1.1h ['$' for help]" << QStringList{"emitRdyToUnlock"} << false;
    QTest::newRow("FluidNC wifi") << "Grbl 3.7 [FluidNC v3.7.8 (wifi) '$' for help]"
                                  << QStringList{"emitFluidNC", "emitWifi", "emitRdyToUnlock"} << true;
    QTest::newRow("FluidNC bt") << "Grbl 3.7 [FluidNC v3.7.8 (bt) '$' for help]"
                                << QStringList{"emitFluidNC", "emitBluetooth", "emitRdyToUnlock"} << true;
}

void TestStatus::banners()
{
    QFETCH(QString, line);
    Status s;
    s.parseString("Grbl 3.7 [FluidNC v3.7.8 '$' for help]");
    QVERIFY(s.isFluidNC());
    s.setBannerSeen(false);
    SignalLog log(s);
    s.parseString(line);
    QTEST(log.order, "order");
    QTEST(s.isFluidNC(), "fluidNC");
    QVERIFY(s.isBannerSeen());
}

void TestStatus::feedbackMessages_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("checkDoor");
    QTest::newRow("reset to continue") << "[MSG:Reset to continue]" << QStringList{"emitStateFeedHold", "emitFeedbackMessage"} << 0;
    QTest::newRow("unlock hint") << "[MSG:'$H'|'$X' to unlock]" << QStringList{"emitFeedbackMessage"} << 0;
    QTest::newRow("check door") << "[MSG:Check Door]" << QStringList{"emitFeedbackMessage"} << 1;
}

void TestStatus::feedbackMessages()
{
    QFETCH(QString, line);
    Status s;
    SignalLog log(s);
    s.parseString(line);
    QTEST(log.order, "order");
    QTEST(log.count("emitCheckDoor"), "checkDoor");
}

void TestStatus::settingsAndProbe()
{
    Status s;
    SignalLog log(s);
    s.parseString("$110=2500.000");
    s.parseString("$N0=G54");
    s.parseString("[PRB:1.000,2.000,-3.500:1]");
    s.parseString("(VRX:Version|1.0)");
    s.parseString("<Hold:0|MPos:0,0,0>");
    s.parseString("<Alarm|MPos:0,0,0>");
    s.parseString("<Hold:1|MPos:0,0,0>");
    s.parseString("ok");
    s.parseString("Hello");
    QCOMPARE(log.count("emitSetting"), 1);
    QCOMPARE(log.first("emitSetting").at(0).toInt(), 110);
    QCOMPARE(log.first("emitSetting").at(1).toDouble(), 2500.0);
    QCOMPARE(log.first("emitProbePos").at(0).value<QVector4D>(), QVector4D(1, 2, -3.5f, 1));
    QCOMPARE(log.first("emitVantrell").at(0).toString(), QStringLiteral("(VRX:Version|1.0)"));
    QCOMPARE(log.count("emitStateFeedHold"), 2);
    QCOMPARE(log.count("emitStatus"), 3);
    QCOMPARE(log.count("emitSoftReset"), 0);
}

void TestStatus::connectionError()
{
    Status s;
    s.setHomed(true);
    SignalLog log(s);
    const QString line = QStringLiteral("CONERROR:Device not found\n");
    s.parseString(line);
    QVERIFY(!s.isHomed());
    QCOMPARE(log.order, (QStringList{"emitAlarm", "emitConnectionError"}));
    // The alert shows the reason without the tag; the state machine gets the line.
    QCOMPARE(log.first("emitAlarm").at(0).toString(), QStringLiteral("Device not found"));
    QCOMPARE(log.first("emitConnectionError").at(0).toString(), line);
}

void TestStatus::failedCommand_data()
{
    QTest::addColumn<bool>("closingDwell");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("alert");
    const QStringList alerted{"emitError", "emitSoftReset", "emitProgress"};
    QTest::newRow("line and error text on one line")
        << false << "error:15" << alerted << "G1 X500 — Jog target exceeds machine travel. Command ignored.";
    QTest::newRow("unreadable number") << false << "error" << alerted << "G1 X500 — Unknown error";
    QTest::newRow("number beyond the table") << false << "error:77" << alerted << "G1 X500 — Unknown error 77";
    // The dwell that closes a step is the program's own line: the machine is still stopped.
    QTest::newRow("closing dwell never named")
        << true << "error:9" << QStringList{"emitSoftReset", "emitProgress"} << QString();
}

void TestStatus::failedCommand()
{
    QFETCH(bool, closingDwell);
    QFETCH(QString, reply);
    Status s;
    SignalLog log(s);
    using namespace GRBL::Message;
    GrblMessagePtr m = closingDwell ? makeClosingDwell() : makeMessage<GrblMessage>(0);
    if (!closingDwell)
        m->setData("G1 X500");
    m->setProgress("12%");
    m->setResponse({reply});
    s.parseMessage(m);
    QTEST(log.order, "order");
    QTEST(log.first("emitError").value(0).toString(), "alert");
    QCOMPARE(log.first("emitProgress").at(0).toString(), QStringLiteral("12%"));
}

void TestStatus::successfulCommand()
{
    Status s;
    SignalLog log(s);
    using namespace GRBL::Message;
    QSharedPointer<GrblMessage> m = makeMessage<GrblMessage>(0);
    m->setData("$$");
    m->setResponse({"ok"});
    s.parseMessage(m);
    QCOMPARE(log.order, QStringList{"emitProgress"});
}

void TestStatus::readyToSend()
{
    Status s;
    QSignalSpy ready(&s, &Status::emitRdyToSend);
    s.setReadyToSend(true);
    s.setReadyToSend(true);
    s.setReadyToSend(false);
    QCOMPARE(ready.count(), 2);
    QVERIFY(!s.isReadyToSend());
}

void TestStatus::texts_data()
{
    QTest::addColumn<bool>("alarm");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("alarm 0") << true << 0 << "no alarm";
    QTest::newRow("alarm 9") << true << 9 << "Homing fail. Could not find limit switch within search distance. Defined as 1.5 * max_travel on search and 5 * pulloff on locate phases.";
    QTest::newRow("alarm 10") << true << 10 << "Unknown alarm 10";
    QTest::newRow("error 0") << false << 0 << "no error";
    QTest::newRow("error 18") << false << 18 << "Not Error for this number";
    QTest::newRow("error 19") << false << 19 << "Not Error for this number";
    QTest::newRow("error 38") << false << 38 << "An invalid tool number sent to the parser";
    QTest::newRow("error 39") << false << 39 << "Unknown error 39";
    QTest::newRow("error -5") << false << -5 << "Unknown error -5";
}

void TestStatus::texts()
{
    QFETCH(bool, alarm);
    QFETCH(int, number);
    QTEST(alarm ? GRBL::alarmText(number) : GRBL::errorText(number), "text");
}

TEST_GUILESS_MAIN(TestStatus)
#include "tst_Status.moc"
