// Tool-length probing against the simulated controller: the probe move built from $132 and the
// sensor's Z, the heights stored and the offset they give, a move that would not go down, a
// probe that fails or is refused, an offset without measured heights, and a job replaced while
// its probe is still in the link.
#include "tests/support/TestMain.h"
#include "ToolFixture.h"
#include "vantrell/grbl/BaseSender.h"
#include "vantrell/jobs/FirstToolProbeState.h"
#include "vantrell/jobs/SetToolOffsetState.h"
#include "vantrell/jobs/SettingsToolChange.h"
#include "vantrell/jobs/ToolProbeState.h"

#include <QLineEdit>
#include <QPointer>

using namespace ToolFixture;

namespace {

// Runs probing jobs against a simulated controller and checks what the controller received and
// which offset the settings page then gives. A test opens a Probing, wraps its steps in one job
// and hands that to the runner. The outcome is read from the simulator's received lines and
// realtime bytes, from the alert text and from GetToolOffsetGcode(), where an empty list means
// that no offset can be given. The settings page is touched only after open() has returned true.
// Replies arrive through the event loop, so the tests poll with a timeout before they look at
// results.
ProjectMainState* job(const QList<ProjectState*>& steps)
{
    auto* top = new ProjectMainState;
    top->initMain(steps);
    return top;
}

// Compares only the start of each line, so a test can ask for a command without knowing its
// coordinates. An empty list gives false, so a negated check also holds when nothing was received.
bool anyStartsWith(const QList<QByteArray>& lines, const QByteArray& start)
{
    return std::any_of(lines.begin(), lines.end(), [&start](const QByteArray& line) { return line.startsWith(start); });
}

// The controller linked, $132 read by the machine settings page, the tool-change settings of
// the sequences' set-up (sensor at Z -30).
struct Probing : ToolRun
{
    // Returns false when the link does not open, so callers wrap it in QVERIFY to end the test
    // there. The default travel of 80 with the sensor at -30 leaves a probe move of 80 - 30 = 50
    // mm downwards.
    bool open(const QByteArray& zTravel = "80")
    {
        writeSetup(SettingsToolChange::Sensor, true);
        // The dialog is one shared instance, so a text left by an earlier test is cleared before
        // alerts are compared.
        InfoDialog::instance()->setInfoText(QString());
        if (!link.open())
            return false;
        GRBL::Message::GrblMessagePtr write =
            GRBL::Message::makeMessage<GRBL::Message::GrblMessage>(GRBL::Message::GrblMessage::Queued);
        write->setData("$132=" + zTravel);
        // The travel is written before the settings are read; the other way round, the page would
        // be built without this test's value.
        link.sender.writeMessage(write);
        return readSettingsAndBuildPage();
    }
};

} // namespace

class TestToolProbe : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void heightsGiveOffset();
    void probeMoveFromZTravel_data();
    void probeMoveFromZTravel();
    void moveNotDownIsNeverSent_data();
    void moveNotDownIsNeverSent();
    void failedProbeStoresNothing_data();
    void failedProbeStoresNothing();
    void offsetWithoutHeights();
    void replacedWhileProbing();
};

void TestToolProbe::cleanupTestCase()
{
    // Runs once after the last test, not after each one, so the tests before it share what this
    // call takes down.
    Maschine::shutdown();
}

void TestToolProbe::heightsGiveOffset()
{
    Probing probing;
    QVERIFY(probing.open());
    // The first tool touches at -41.5, the next at -40.25: 1.25 mm longer.
    probing.link.sim.setProbeContactZ(-41.5);
    Transcript transcript(probing.runner, probing.link.sim);
    // The contact height changes when the second step is entered, so each probe meets its own
    // tool. Comparing meta objects matches exactly ToolProbeState and no class derived from it, so
    // the first probe still touches at -41.5.
    transcript.onEntered = [&probing](ProjectState* step) {
        if (step->metaObject() == &ToolProbeState::staticMetaObject)
            probing.link.sim.setProbeContactZ(-40.25);
    };
    QVERIFY(transcript.run(job({new FirstToolProbeState, new ToolProbeState, new SetToolOffsetState})));
    // The G38.2 line switches to relative distances with G91, so the line after it has to name G90
    // again before it retracts to Z0.
    const QStringList probe{"G54 G17 G90 G21", "G53 G90 G21 G0 Z0", "G53 G0 X30 Y40", "G53 G0 Z-30",
                            "G38.2 F300 G91 Z-50", "G0 G90 G21 G53 Z0", "G4 P0.01"};
    // Both probe steps send the same lines; only the stored height differs. The offset is the
    // current height less the first: -40.25 - (-41.5) = 1.25.
    QCOMPARE(transcript.entries(),
             (QStringList{"FirstToolProbeState: " + probe.join(" | "), "ToolProbeState: " + probe.join(" | "),
                          "SetToolOffsetState: G54 G17 G90 G21 | G43.1 Z1.25 | G4 P0.01"}));
    QCOMPARE(alertText(), QString());
}

void TestToolProbe::probeMoveFromZTravel_data()
{
    QTest::addColumn<QByteArray>("zTravel");
    QTest::addColumn<QString>("sensorZ");
    QTest::addColumn<QByteArray>("probeLine");
    QTest::newRow("80 from -30") << QByteArray("80") << "-30" << QByteArray("G38.2 F300 G91 Z-50");
    // Fractions on both sides show that neither the travel nor the sensor's Z is rounded to whole
    // millimetres: 80.5 - 30.25 = 50.25.
    QTest::newRow("80.5 from -30.25") << QByteArray("80.5") << "-30.25" << QByteArray("G38.2 F300 G91 Z-50.25");
}

void TestToolProbe::probeMoveFromZTravel()
{
    QFETCH(QByteArray, zTravel);
    QFETCH(QString, sensorZ);
    QFETCH(QByteArray, probeLine);
    Probing probing;
    QVERIFY(probing.open(zTravel));
    // Typed into the page after it is built, so this value takes the place of the -30 from the
    // set-up.
    probing.settings->findChild<QLineEdit*>(QStringLiteral("lineEdit_probe_pos_z"))->setText(sensorZ);
    // The contact must lie within the move or the probe would fail: from -30 the tool goes down to
    // -80, from -30.25 to -80.5, and -60 is on both ways.
    probing.link.sim.setProbeContactZ(-60);
    auto* top = job({new ToolProbeState});
    // The spy is connected before the job starts, so an early finish is counted too.
    QSignalSpy done(top, &QState::finished);
    probing.runner.runState(top);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, Timeout);
    QVERIFY(probing.link.sim.receivedLines().contains(probeLine));
    // The probed machine Z is the current height.
    probing.settings->setFirst_z(-60);
    // With the first height set to -60 as well, the difference is 0 only if the probe stored
    // exactly -60. An empty list would have no last() element to take.
    QCOMPARE(probing.settings->GetToolOffsetGcode().last(), QStringLiteral("G43.1 Z0"));
}

void TestToolProbe::moveNotDownIsNeverSent_data()
{
    QTest::addColumn<QByteArray>("zTravel");
    QTest::addColumn<QString>("sensorZ");
    // Without travel the same sum gives 0 - 30 = -30, a move of 30 mm upwards instead of down.
    QTest::newRow("$132 = 0") << QByteArray("0") << "-30";
    // The sensor stands exactly at the end of the travel: 80 - 80 = 0, so a move of no length
    // counts as not going down either.
    QTest::newRow("sensor below the travel") << QByteArray("80") << "-80";
}

void TestToolProbe::moveNotDownIsNeverSent()
{
    QFETCH(QByteArray, zTravel);
    QFETCH(QString, sensorZ);
    Probing probing;
    QVERIFY(probing.open(zTravel));
    probing.settings->findChild<QLineEdit*>(QStringLiteral("lineEdit_probe_pos_z"))->setText(sensorZ);
    // A first height is put in beforehand so that the end of the test can show it was dropped.
    probing.settings->setFirst_z(-41.5);
    auto* top = job({new FirstToolProbeState, new SetToolOffsetState});
    QPointer<ProjectState> first = steps(top).first();
    probing.runner.runState(top);

    // The alert and a soft reset; the job waits in the probe step.
    QTRY_VERIFY_WITH_TIMEOUT(probing.link.sim.receivedRealtime().contains('\x18'), Timeout);
    QVERIFY2(alertText().startsWith(QStringLiteral("Tool length probing stopped")), qPrintable(alertText()));
    // The search for probe lines comes only after the stop has run its course; made earlier, it
    // could pass merely because nothing had been sent yet.
    QTRY_VERIFY_WITH_TIMEOUT(probing.link.userSpace.count() > 0, Timeout);
    // An active first step shows that the job did not go on to the offset step.
    QVERIFY(first->active());
    QVERIFY(!anyStartsWith(probing.link.sim.receivedLines(), "G38"));
    // The height of the earlier first tool no longer counts.
    probing.settings->setCurrent_z(-40);
    // Had the old first height survived, -40 and -41.5 would give an offset of 1.5; the empty list
    // shows that it did not.
    QCOMPARE(probing.settings->GetToolOffsetGcode(), QStringList());
}

void TestToolProbe::failedProbeStoresNothing_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("no contact: alarm") << false;
    QTest::newRow("probe line refused with an error") << true;
}

void TestToolProbe::failedProbeStoresNothing()
{
    QFETCH(bool, refused);
    Probing probing;
    QVERIFY(probing.open());
    // Two ways to fail: the controller answers the probe line with an error, or the contact at
    // -200 lies far below the end of the move at -80, so the tool never touches.
    if (refused)
        probing.link.setErrorOnJobLine(5, 9); // the four moves above the sensor, then the probe
    else
        probing.link.sim.setProbeContactZ(-200);
    // Both heights are set and would give 1.25. The empty list at the end shows that a failed
    // probe leaves no usable pair behind, not even an old one.
    probing.settings->setFirst_z(-41.5);
    probing.settings->setCurrent_z(-40.25);
    QSignalSpy resets(probing.link.sender.getStatus(), &GRBL::Status::emitSoftReset);
    probing.runner.runState(job({new ToolProbeState, new SetToolOffsetState}));

    QTRY_VERIFY_WITH_TIMEOUT(resets.count() > 0, Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(probing.link.userSpace.count() > 0, Timeout);
    QVERIFY(anyStartsWith(probing.link.sim.receivedLines(), "G38.2"));
    // The offset step stands after the probe in the job, so a G43 line here would mean that the
    // job went on after the failure.
    QVERIFY(!anyStartsWith(probing.link.sim.receivedLines(), "G43"));
    QCOMPARE(probing.settings->GetToolOffsetGcode(), QStringList());
}

void TestToolProbe::offsetWithoutHeights()
{
    Probing probing;
    QVERIFY(probing.open());
    probing.runner.runState(job({new SetToolOffsetState}));
    QTRY_VERIFY_WITH_TIMEOUT(probing.link.sim.receivedRealtime().contains('\x18'), Timeout);
    QVERIFY2(alertText().startsWith(QStringLiteral("The tool height was not measured")), qPrintable(alertText()));
    // Not even the G54 line that opens a normal offset step is sent, so the heights are checked
    // before the first line goes out.
    QCOMPARE(probing.link.sim.receivedLines(), QList<QByteArray>());
}

void TestToolProbe::replacedWhileProbing()
{
    Probing probing;
    QVERIFY(probing.open());
    // A slow reply leaves time to replace the job after the probe line has arrived and before its
    // answer is back.
    probing.link.sim.setReplyLatency(50);
    auto* top = job({new FirstToolProbeState});
    // A QPointer turns null when its object is deleted, which is how the test sees that the old
    // job is gone.
    QPointer<ProjectState> old = top;
    probing.runner.runState(top);
    QTRY_VERIFY_WITH_TIMEOUT(anyStartsWith(probing.link.sim.receivedLines(), "G38.2"), Timeout);
    // The probe's reply comes after its step is gone: it is written into memory the message keeps.
    probing.runner.runState(job({}));
    QTRY_VERIFY_WITH_TIMEOUT(old.isNull(), Timeout);
    // Nothing in flight means that the late reply has been dealt with; checking the heights sooner
    // would miss what it might still store.
    QTRY_COMPARE_WITH_TIMEOUT(probing.link.sender.getTransport()->inFlightCount(), 0, Timeout);
    probing.settings->setCurrent_z(-40);
    // The current height is set by hand, so an empty list shows that the first height of the
    // replaced job was not stored.
    QCOMPARE(probing.settings->GetToolOffsetGcode(), QStringList());
}

TEST_MAIN(TestToolProbe)
#include "tst_ToolProbe.moc"
