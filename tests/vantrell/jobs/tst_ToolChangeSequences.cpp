// The tool-change sequences: the G-code lists and the prompt text of the tool-change settings, the
// restore lines of a saved parser state, the probe distance, and the steps of a job start and of
// one change for every method, with and without height measurement, run against the simulated
// controller with their prompts answered.
#include "tests/support/TestMain.h"
#include "ToolFixture.h"
#include "vantrell/grbl/GcodeNumber.h"
#include "vantrell/jobs/RestoreToolStates.h"
#include "vantrell/jobs/SettingsToolChange.h"
#include "vantrell/jobs/ToolProbeState.h"

#include <QLineEdit>

using namespace ToolFixture;

namespace {

// Builds the text that one step of a run must equal, as "step: line | line [prompt]", leaving out
// the parts that are empty. entry("GcodeState", {"G49", "G4 P0.01"}) gives "GcodeState: G49 | G4
// P0.01". The sequences test compares these texts character by character, so a change of separator
// here has to match what Transcript writes.
QString entry(const QString& step, const QStringList& lines = {}, const QString& prompt = {})
{
    QString text = step;
    if (!lines.isEmpty())
        text += QStringLiteral(": ") + lines.join(QStringLiteral(" | "));
    if (!prompt.isEmpty())
        text += QStringLiteral(" [") + prompt + QLatin1Char(']');
    return text;
}

// Defined ahead of the lists below because they copy it while they are initialised, and constants
// of one source file are initialised from top to bottom. Moved under them, it would still be empty
// when they are built.
const QString Dwell = QStringLiteral("G4 P0.01");
const QString Delay = entry(QStringLiteral("DelayState"));
const QString Parse = entry(QStringLiteral("GrblParseState"), {QStringLiteral("$G"), Dwell});
// The controller's state after the unlock, as saved and sent back.
const QString Restore = entry(QStringLiteral("RestoreToolStates"), {QStringLiteral("G54G17G21G90G94M5M9F0S0"), Dwell});
// After a change in a program that has set no position: up, the frame, spindle and coolant as they
// were, the rest of the state with the motion mode.
const QString Return = entry(QStringLiteral("RestoreToolStates"),
                             {QStringLiteral("G53 G0 Z0"), QStringLiteral("G54G17G21"), QStringLiteral("M5M9S0"),
                              QStringLiteral("G0G90G94F0"), Dwell});
// Raises Z before the sideways move and lowers it only above the target. The middle line has no
// motion word of its own and runs as the G0 of the line before it, so the order matters twice.
const QStringList ManualPosition{QStringLiteral("G53 G0 Z0"), QStringLiteral("G53 X10 Y20"), QStringLiteral("G53 G0 Z-5")};
// The first four lines are the approach that getProbeGcode returns; the probing step adds the
// rest. The probing move is relative (G91), from Z-30 down by 50, so the line after it has to go
// back to G90 before it moves to machine Z0.
const QStringList ProbeLines{QStringLiteral("G54 G17 G90 G21"),     QStringLiteral("G53 G90 G21 G0 Z0"),
                             QStringLiteral("G53 G0 X30 Y40"),      QStringLiteral("G53 G0 Z-30"),
                             QStringLiteral("G38.2 F300 G91 Z-50"), QStringLiteral("G0 G90 G21 G53 Z0"),
                             Dwell};
const QString HeightButton = QStringLiteral("heigth measurement");

// A fetch or park step of tool G-code "G0 X<x>": the plane and units, the line, marker, dwell.
// Spindle and coolant off before every move of a change.
const QStringList SpindleStop{QStringLiteral("M5"), QStringLiteral("M9")};

// The x value tells whose G-code was sent: in the rows below, 41 comes from parking tool 4, 30
// from fetching tool 3 and 10 from fetching the start tool. The frame words are written without
// spaces here, unlike in the probe and manual lines, and the comparison is exact.
QString toolMove(const char* step, int x)
{
    return entry(QLatin1String(step),
                 SpindleStop + QStringList{QStringLiteral("G54G17G90G21"), QStringLiteral("G0X%1").arg(x), Dwell, Dwell});
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds a slot from the one with
// the same name plus _data. The names therefore have to stay paired when a test is renamed.
class TestToolChangeSequences : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanupTestCase();
    void toolGcode_data();
    void toolGcode();
    void manualPositionGcode();
    void probeGcodeFromFields();
    void toolOffset();
    void manualChangeText_data();
    void manualChangeText();
    void restoreLines_data();
    void restoreLines();
    void probeDistance_data();
    void probeDistance();
    void sequences_data();
    void sequences();
};

// Qt Test calls this before each test function and again before each data row, so no row sees
// settings left by the previous one. The temporary QSettings writes the cleared file when it is
// destroyed at the end of the statement.
void TestToolChangeSequences::init()
{
    QSettings(VantrellSettings::fileName(), QSettings::IniFormat).clear();
}

// Called once after the last test, whereas init runs for each row.
void TestToolChangeSequences::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestToolChangeSequences::toolGcode_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("expected");
    // The text splits into "M8", some empty pieces and "G0 X10"; the empty ones must not reach the
    // controller as blank lines.
    QTest::newRow("lines at every line end, empty ones dropped")
        << QStringLiteral("M8\r\n\r\nG0 X10") << QStringList{"G54 G17 G90 G21", "M8", "G0 X10"};
    // A lone carriage return ends a line too. The blanks around "G0 X1" survive, so only pieces
    // with no characters at all are dropped.
    QTest::newRow("pieces kept untrimmed") << QStringLiteral("\r G0 X1 \rM9\n")
                                           << QStringList{"G54 G17 G90 G21", " G0 X1 ", "M9"};
    // The frame line comes first even when the tool adds nothing, so the result is never an empty
    // list.
    QTest::newRow("no G-code of its own") << QString() << QStringList{"G54 G17 G90 G21"};
}

void TestToolChangeSequences::toolGcode()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, expected);
    // The same text is stored as fetch and as park G-code, so one expected list serves both
    // getters.
    VantrellSettings::writeTool(QStringLiteral("3"), QString(), stored, stored);
    SettingsToolChange settings;
    QCOMPARE(settings.getGetGcode(QStringLiteral("3")), expected);
    QCOMPARE(settings.getParkGcode(QStringLiteral("3")), expected);
    // A tool the library does not hold gives the first line alone.
    QCOMPARE(settings.getGetGcode(QStringLiteral("9")), QStringList{"G54 G17 G90 G21"});
}

void TestToolChangeSequences::manualPositionGcode()
{
    writeSetup(SettingsToolChange::Sensor, false);
    SettingsToolChange settings;
    QCOMPARE(settings.getManualPositionGcode(), ManualPosition);
    // Numbers go through the G-code formatter; a stored text that is no number gives no value,
    // which the controller refuses, rather than foreign words.
    VantrellSettings::setToolchangeManual(Axis::X, QStringLiteral("12.50"));
    // The whole text has to be a number. Taking the leading 5, or passing the text through, would
    // either move to a position nobody entered or start the spindle with M3.
    VantrellSettings::setToolchangeManual(Axis::Y, QStringLiteral("5 M3"));
    // A tiny negative value must come out as plain 0, with neither an exponent nor a minus sign,
    // since G-code numbers have no exponent form.
    VantrellSettings::setToolchangeManual(Axis::Z, QStringLiteral("-1e-9"));
    // The values were stored after the page was built, so the getter reads the settings at the
    // time of the call. The list stands in parentheses because the macro would otherwise split it
    // at the commas inside the braces.
    QCOMPARE(settings.getManualPositionGcode(), (QStringList{"G53 G0 Z0", "G53 X12.5 Y", "G53 G0 Z0"}));
}

void TestToolChangeSequences::probeGcodeFromFields()
{
    writeSetup(SettingsToolChange::Sensor, true);
    SettingsToolChange settings;
    // Only the approach is expected, up to the move to the sensor height; the probing move and the
    // retreat are not part of this getter.
    QCOMPARE(settings.getProbeGcode(), ProbeLines.mid(0, 4));
    // This is the height the last approach line ends at, and the start from which the probing
    // distance is reckoned.
    QCOMPARE(settings.getProbeZ(), -30.0);
    // Typed text counts before it is stored.
    settings.findChild<QLineEdit*>(QStringLiteral("lineEdit_probe_pos_z"))->setText(QStringLiteral("-30.25"));
    QCOMPARE(settings.getProbeGcode().last(), QStringLiteral("G53 G0 Z-30.25"));
    QCOMPARE(settings.getProbeZ(), -30.25);
    // QLineEdit::setText emits neither textEdited nor editingFinished, so the stored value stays
    // -30 while both getters already use the field. This is the reverse of the manual position,
    // which comes from the settings.
    QCOMPARE(VantrellSettings::toolchangeProbe(Axis::Z), QStringLiteral("-30"));
}

// The offset is the current height minus the first one: -40.25 - (-41.5) = 1.25, positive when the
// new tool touches higher. It takes both measurements, and with either one absent the list is
// empty, so no offset is sent at all.
void TestToolChangeSequences::toolOffset()
{
    SettingsToolChange settings;
    QCOMPARE(settings.GetToolOffsetGcode(), QStringList());
    settings.setFirst_z(-41.5);
    QCOMPARE(settings.GetToolOffsetGcode(), QStringList());
    settings.setCurrent_z(-40.25);
    QCOMPARE(settings.GetToolOffsetGcode(), (QStringList{"G54 G17 G90 G21", "G43.1 Z1.25"}));
    // The two heights differ by about 1e-9 here, which has to be written as Z0 and not in exponent
    // form.
    settings.setCurrent_z(-41.5 + 1e-9);
    QCOMPARE(settings.GetToolOffsetGcode().last(), QStringLiteral("G43.1 Z0"));
    // Clearing the current height brings back the empty list although the first height is still
    // set, so an old measurement cannot yield an offset.
    settings.clearCurrent_z();
    QCOMPARE(settings.GetToolOffsetGcode(), QStringList());
}

void TestToolChangeSequences::manualChangeText_data()
{
    QTest::addColumn<QString>("nextTool");
    QTest::addColumn<QString>("expected");
    // The note is the one writeSetup stores for tool 3. Nothing follows "Comment:" because no
    // change has been requested yet; the sequences below pass "roughing" and find it there.
    QTest::newRow("tool with a note") << "3" << "Change to Tool T3 \n\n Note:\n6 mm end mill\n\nComment:\n";
    // A tool that is not in the library still gets a complete text, with an empty line where the
    // note would be.
    QTest::newRow("unknown tool") << "8" << "Change to Tool T8 \n\n Note:\n\n\nComment:\n";
}

void TestToolChangeSequences::manualChangeText()
{
    QFETCH(QString, nextTool);
    writeSetup(SettingsToolChange::Sensor, false);
    SettingsToolChange settings;
    settings.setNext_tool(nextTool);
    QTEST(settings.getManualChangeText(), "expected");
}

// The motion word and the T word are left out of the restored line: G0 and T1 of the first row do
// not come back. The remaining words keep their reported order and spelling, as F10.0 shows.
void TestToolChangeSequences::restoreLines_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("eleven words") << "G0 G54 G17 G21 G90 G94 M3 M8 T1 F500 S12000"
                                  << QStringList{"G54G17G21G90G94M3M8F500S12000"};
    // M7 and M8 belong to the same modal group, and a G-code line may hold only one word of a
    // group, so M8 goes on a second line.
    QTest::newRow("mist and flood: twelve words, the second coolant word alone")
        << "G1 G55 G17 G21 G91 G94 M3 M7 M8 T2 F200 S1000" << QStringList{"G55G17G21G91G94M3M7F200S1000", "M8"};
    QTest::newRow("other words of another controller skipped")
        << "G38.2 G59.1 G18 G20 G91 G93 M4 M9 G40 G49 T5 F10.0 S300"
        << QStringList{"G59.1G18G20G91G93M4M9F10.0S300"};
    QTest::newRow("fewer words") << "G54 G21 G91" << QStringList{"G54G21G91"};
    // The result is one empty line and not an empty list, so a caller can count on a first
    // element.
    QTest::newRow("nothing to restore: an empty line") << "" << QStringList{""};
}

void TestToolChangeSequences::restoreLines()
{
    QFETCH(QString, report);
    // Without SkipEmptyParts an empty report would split into one empty word instead of no words.
    QTEST(RestoreToolStates::restoreLines(report.split(QLatin1Char(' '), Qt::SkipEmptyParts)), "expected");
}

// The distance is the way from the sensor position to the lower end of the travel: -80 - (-30) =
// -50, and -80.5 - (-30.25) = -50.25. With a travel of 0 the same sum gives +30.
void TestToolChangeSequences::probeDistance_data()
{
    QTest::addColumn<double>("zTravel");
    QTest::addColumn<double>("sensorZ");
    QTest::addColumn<QString>("distance");
    QTest::newRow("80 from -30") << 80.0 << -30.0 << "-50";
    QTest::newRow("80.5 from -30.25") << 80.5 << -30.25 << "-50.25";
    QTest::newRow("no travel: upwards") << 0.0 << -30.0 << "30";
}

void TestToolChangeSequences::probeDistance()
{
    QFETCH(double, zTravel);
    QFETCH(double, sensorZ);
    // Compared as formatted text, because that is the form in which the number enters the G38.2
    // line.
    QTEST(GRBL::formatGcodeNumber(ToolProbeState::probeDistance(zTravel, sensorZ)), "distance");
}

// Each row gives the method, the height measurement switch, whether a job start or a change is
// run, and the complete list of steps. A step too many, one missing or one out of order fails the
// row.
void TestToolChangeSequences::sequences_data()
{
    QTest::addColumn<int>("methode");
    QTest::addColumn<bool>("autoHeight");
    QTest::addColumn<bool>("change");
    QTest::addColumn<QStringList>("expected");

    const QString moveToManual = entry(QStringLiteral("GcodeState"), SpindleStop + QStringList{"G54 G17 G90 G21", "G0 G53 Z0"}
                                                                         + ManualPosition + QStringList{Dwell});
    const QString changeText = QStringLiteral("Change to Tool T3 \n\n Note:\n6 mm end mill\n\nComment:\nroughing");
    const QString probe = entry(QStringLiteral("ToolProbeState"), ProbeLines);
    // 1.25 is the simulated contact at -40.25 minus the first height of -41.5, both set in
    // sequences().
    const QString offset = entry(QStringLiteral("SetToolOffsetState"), {QStringLiteral("G54 G17 G90 G21"),
                                                                         QStringLiteral("G43.1 Z1.25"), Dwell});
    // G49 cancels a tool length offset left from before, ahead of the moves that follow in an
    // automatic start.
    const QString startTool = entry(QStringLiteral("GcodeState"), {QStringLiteral("G49"), Dwell});

    // With no height to measure, a manual start moves nothing, so the parser state is neither read
    // nor restored.
    QTest::newRow("manual start") << 1 << false << false << QStringList{Delay};
    QTest::newRow("manual start, height")
        << 1 << true << false
        << QStringList{Delay,
                       Parse,
                       Delay,
                       entry(QStringLiteral("GcodeState"),
                             SpindleStop + QStringList{"G49", "G0 G90 G21 G53 Z0"} + ManualPosition + QStringList{Dwell}),
                       entry(QStringLiteral("InfoState"), {},
                             QStringLiteral("Workpiece origin / First clamp a tool.\nSet the workpiece origin\n"
                                            "Afterwards continue with the heigth measurement / ")
                                 + HeightButton),
                       entry(QStringLiteral("FirstToolProbeState"), ProbeLines),
                       Restore};
    // 0 and 7 must give the same steps as method 1, so a stored number other than 2 does not lead
    // to automatic moves in these cases.
    for (const int methode : {1, 0, 7}) {
        QTest::addRow("manual change, method %d", methode)
            << methode << false << true
            << QStringList{Delay, Parse, Delay, moveToManual,
                           entry(QStringLiteral("ManualToolChangeState"), {},
                                 QStringLiteral("Werkzeug / ") + changeText + QStringLiteral(" / Continue")),
                           Return};
    }
    // The probe has to stand between the prompt and the offset: the tool is in the spindle only
    // after the prompt is answered, and the offset needs the height just measured.
    QTest::newRow("manual change, height")
        << 1 << true << true
        << QStringList{Delay,
                       Parse,
                       Delay,
                       moveToManual,
                       entry(QStringLiteral("ManualToolChangeState"), {},
                             QStringLiteral("Werkzeug / ") + changeText + QStringLiteral(" / Zur dd Toolvermessung")),
                       probe,
                       offset,
                       Return};
    QTest::newRow("automatic start: the tool in the spindle parked, none fetched")
        << 2 << false << false
        << QStringList{Delay, Parse, Delay, startTool, toolMove("ParkToolState", 41), Restore};
    // The prompt lacks the request to clamp a tool that the manual start shows, since the start
    // tool has already been fetched.
    QTest::newRow("automatic start, height: the start tool fetched and measured")
        << 2 << true << false
        << QStringList{Delay,
                       Parse,
                       Delay,
                       startTool,
                       toolMove("ParkToolState", 41),
                       toolMove("GetToolState", 10),
                       entry(QStringLiteral("InfoState"), {},
                             QStringLiteral("Workpiece origin / Set the workpiece origin\n"
                                            "Afterwards continue with the heigth measurement / ")
                                 + HeightButton),
                       entry(QStringLiteral("FirstToolProbeState"), ProbeLines),
                       Restore};
    QTest::newRow("automatic change")
        << 2 << false << true
        << QStringList{Delay, Parse, Delay, toolMove("ParkToolState", 41), toolMove("GetToolState", 30), Return};
    // No prompt appears here: the tool is fetched by G-code and the workpiece origin is already
    // set from the start.
    QTest::newRow("automatic change, height")
        << 2 << true << true
        << QStringList{Delay, Parse, Delay, toolMove("ParkToolState", 41), toolMove("GetToolState", 30),
                       probe, offset, Return};
}

void TestToolChangeSequences::sequences()
{
    QFETCH(int, methode);
    QFETCH(bool, autoHeight);
    QFETCH(bool, change);
    writeSetup(methode, autoHeight);
    // Tool 4 counts as the one in the spindle, so the automatic rows park with its X41.
    VantrellSettings::setToolchangeCurrenttool(QStringLiteral("4"));
    Machine_Settings machine;
    Link link;
    QVERIFY(link.open());
    QVERIFY(readControllerSettings(link));
    // Opening the link and reading the settings have already sent lines; they are dropped so that
    // the transcript starts with the first step.
    link.sim.clearRecords();
    // The first tool measured at -41.5; the tool changed to touches at -40.25.
    link.sim.setProbeContactZ(change ? -40.25 : -40);
    SettingsToolChange settings;
    settings.setNext_tool(QStringLiteral("3"));
    // Stands in for the measurement of a job start, since a change row runs without one and needs
    // it for its offset.
    settings.setFirst_z(-41.5);

    auto* top = new ProjectMainState;
    // The change stands in a program that has set no position before it.
    top->initMain(change ? settings.getToolChangeStates(QStringLiteral("roughing"),
                                                        {QSharedPointer<ProgramTrack>::create(QVector<GcodeLineData>()), 0})
                         : settings.getStartStates());
    GcodeProject runner;
    Transcript transcript(runner, link.sim);
    QVERIFY(transcript.run(top));
    QTEST(transcript.entries(), "expected");
    // The runner must have hidden its widget by the time the last step is done.
    QVERIFY(runner.isWidgetHidden());
}

TEST_MAIN(TestToolChangeSequences)
#include "tst_ToolChangeSequences.moc"
