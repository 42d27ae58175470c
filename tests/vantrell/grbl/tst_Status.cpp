#include "vantrell/grbl/GrblTexts.h"
#include "vantrell/grbl/Status.h"

#include <QSignalSpy>
#include <QTest>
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
    void workPositionToRestore_data();
    void workPositionToRestore();
    void restoredOffsetIsKeptAgain();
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
// The work zero set at machine (-1, -1, -1) with G92 on top of G54 (-10, -10, -5), then the last
// report before the stop, taken while the machine still moved.
const QStringList BeforeReset{"<Idle|MPos:-1.000,-1.000,-1.000|FS:0,0|WCO:-1.000,-1.000,-1.000>",
                              "<Run|MPos:-20.000,-30.500,-1.000|FS:2500,0>"};
// The first report after the reset: where the machine stopped, and G54 alone.
const QString AfterReset = QStringLiteral("<Alarm|MPos:-21.000,-31.000,-4.808|FS:0,0|WCO:-10.000,-10.000,-5.000>");

} // namespace

void TestStatus::workPositionToRestore_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QVector3D>("work");
    const QVector3D stopped(-20, -30, -3.808f);
    QTest::newRow("machine position after the reset") << BeforeReset + QStringList{Banner, AfterReset} << true << stopped;
    QTest::newRow("no report after the reset yet") << BeforeReset + QStringList{Banner} << false << QVector3D();
    // A work position tells the machine position only with the offset that holds after the reset.
    QTest::newRow("work position before the offset")
        << BeforeReset + QStringList{Banner, "<Alarm|WPos:-11.000,-21.000,0.192|FS:0,0>"} << false << QVector3D();
    QTest::newRow("work position with the offset")
        << BeforeReset + QStringList{Banner, "<Alarm|WPos:-11.000,-21.000,0.192|FS:0,0|WCO:-10.000,-10.000,-5.000>"}
        << true << stopped;
    // A second reset before the restore (an unlock that failed) keeps the offset of the first.
    QTest::newRow("second reset") << BeforeReset + QStringList{Banner, AfterReset, Banner, AfterReset} << true << stopped;
    QTest::newRow("no offset reported before the reset") << QStringList{Banner, AfterReset} << false << QVector3D();
}

void TestStatus::workPositionToRestore()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, known);
    QFETCH(QVector3D, work);
    Status s;
    for (const QString& line : qAsConst(lines))
        s.parseString(line);
    const std::optional<QVector3D> restoring = s.restoringWorkPosition();
    QCOMPARE(restoring.has_value(), known);
    if (known)
        QCOMPARE(*restoring, work);
}

// Once restored, the offset is the controller's again, even before a report has said so: a reset
// right after the unlock keeps it.
void TestStatus::restoredOffsetIsKeptAgain()
{
    Status s;
    for (const QString& line : BeforeReset + QStringList{Banner, AfterReset})
        s.parseString(line);
    s.offsetRestored();
    QCOMPARE(s.getWco(), QVector3D(-1, -1, -1));
    QVERIFY(!s.isOffsetKept());
    s.parseString(Banner);
    s.parseString("<Alarm|MPos:-5.000,-5.000,-5.000|FS:0,0|WCO:-10.000,-10.000,-5.000>");
    QCOMPARE(s.restoringWorkPosition().value_or(QVector3D(99, 99, 99)), QVector3D(-4, -4, -4));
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
    s.finishSoftReset();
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
