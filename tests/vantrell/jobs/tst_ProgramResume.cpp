// "Start at Line": the lines that lift the tool, set up what the skipped rows would have left
// behind (modal state, spindle, coolant) and bring the tool there (across at the machine's top,
// spindle on above the place, down at rapid or at the plunge feed), as a table of programs and the exact lines; and a program started in
// the middle against the simulated controller.
#include "tests/support/TestMain.h"
#include "JobFixture.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/jobs/GcodeProject.h"
#include "vantrell/jobs/ProgramResume.h"
#include "vantrell/jobs/ProjectMainState.h"

using namespace JobFixture;

class TestProgramResume : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void lines_data();
    void lines();
    void startAtLineRuns();
};

void TestProgramResume::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestProgramResume::lines_data()
{
    // The first column holds the rows before the chosen one, the second what must be sent in their
    // place. A state the skipped rows never set is left out of the set-up lines.
    QTest::addColumn<QStringList>("skipped");
    QTest::addColumn<QStringList>("expected");

    // The descent to Z-2 uses F150 from the plunge row. F is modal, so the last line has to put
    // back F700, or the chosen row would cut at 150.
    QTest::newRow("cutting at depth: down at the plunge feed, not the cutting feed")
        << QStringList{"G21 G90 G17 G54", "M3 S12000", "M8", "G0 Z5", "G0 X10 Y20", "G1 Z-2 F150", "G1 X30 Y20 F700"}
        << QStringList{"G53 G0 Z0", "G21 G17 G54", "G90 G0 X30 Y20", "M3 S12000", "M8", "G90 G94 G1 Z-2 F150",
                       "G90 G1 F700"};
    // The row Z-2 names neither motion nor feed and inherits G1 and F800, so the later plunge
    // gives 800, not the 100 of the first. Y was never given and stays out.
    QTest::newRow("the last plunge counts, with modal motion and feed")
        << QStringList{"G1 Z-1 F100", "G1 X10 F800", "Z-2", "X20"}
        << QStringList{"G53 G0 Z0", "G90 G0 X20", "G90 G94 G1 Z-2 F800", "G1 F800"};
    // Z-1 is reached while X moves too, which doesn't count as a plunge. Of 400, 900 and 1200 the
    // lowest is taken.
    QTest::newRow("no plunge: the lowest feed of the skipped rows")
        << QStringList{"G0 X0 Y0 Z1", "G1 X10 Z-1 F400", "G1 X20 F900", "G0 X25 F1200"}
        << QStringList{"G53 G0 Z0", "G90 G0 X25 Y0", "G90 G94 G1 Z-1 F400", "G0 F1200"};
    QTest::newRow("a height reached at rapid: down at rapid, not at the feed")
        << QStringList{"G21 G90", "M3 S9000", "G1 X1 Y1 Z-1 F200", "G0 Z5", "G0 X40 Y30"}
        << QStringList{"G53 G0 Z0", "G21", "G90 G0 X40 Y30", "M3 S9000", "G90 G0 Z5", "G90 G0 F200"};
    // X is 1 + 0.5 = 1.5 and Z is 0.5 - 0.6 = -0.1. The set-up moves are absolute, so G91 has to
    // come back in the last line.
    QTest::newRow("inches, relative distances")
        << QStringList{"G20 G90", "G0 X1 Y1 Z0.5", "G91", "G1 X0.5 Z-0.6 F10"}
        << QStringList{"G53 G0 Z0", "G20", "G90 G0 X1.5 Y1", "G90 G94 G1 Z-0.1 F10", "G91 G1 F10"};
    QTest::newRow("relative moves from an unknown place go nowhere")
        << QStringList{"G91 G1 X5 Y5 Z-1 F100"} << QStringList{"G53 G0 Z0", "G91 G1 F100"};
    QTest::newRow("spindle off, mist and flood on")
        << QStringList{"M4 S500", "M7", "M8", "M5", "G0 X5 Y5 Z2"}
        << QStringList{"G53 G0 Z0", "G90 G0 X5 Y5", "M5", "M7", "M8", "G90 G0 Z2", "G0"};
    // The height 3 is known, but it was not reached at rapid and there is no feed to go down with,
    // so Z is left out.
    QTest::newRow("a height set by G92 and no feed: no descent")
        << QStringList{"G92 X1 Y2 Z3"} << QStringList{"G53 G0 Z0", "G90 G0 X1 Y2"};
    QTest::newRow("coolant off") << QStringList{"M8", "M3", "M9"} << QStringList{"G53 G0 Z0", "M3", "M9"};
    // G28 makes the known X, Y and Z unknown. The later X3 restores X alone, so the tool goes to
    // X3 without a Y or a descent.
    QTest::newRow("home position unknown, a later X known")
        << QStringList{"G21", "G0 X10 Y10 Z5 F100", "G28", "G0 X3"}
        << QStringList{"G53 G0 Z0", "G21", "G90 G0 X3", "G0 F100"};
    QTest::newRow("G92 sets the position")
        << QStringList{"G0 X10 Y10", "G92 X0 Y0", "G1 X5 F200"} << QStringList{"G53 G0 Z0", "G90 G0 X5 Y0", "G1 F200"};
    // X is lost with the G53 move and stays lost, because the bracket is not evaluated here. Y3 is
    // a plain number and is used.
    QTest::newRow("machine coordinates and an expression leave their axes unknown")
        << QStringList{"G0 X1 Y1", "G53 G0 X-10", "G0 X[1+1] Y3"} << QStringList{"G53 G0 Z0", "G90 G0 Y3", "G0"};
    QTest::newRow("another coordinate system: the old positions mean nothing there")
        << QStringList{"G0 X1 Y1 Z1", "G55"} << QStringList{"G53 G0 Z0", "G55", "G0"};
    // F2 under G93 is not a feed per minute, so the descent takes F300 from the earlier row and
    // switches to G94. The last line returns to G93 with its own F2.
    QTest::newRow("inverse time: the plunge at its feed per minute")
        << QStringList{"G94 G1 Z2 F300", "G93 G1 X10 Y10 Z-1 F2"}
        << QStringList{"G53 G0 Z0", "G90 G0 X10 Y10", "G90 G94 G1 Z-1 F300", "G93 G1 F2"};
    QTest::newRow("a plunge in inverse time has no feed per minute")
        << QStringList{"G1 X5 Z1 F250", "G93 G1 Z-1 F4"}
        << QStringList{"G53 G0 Z0", "G90 G0 X5", "G90 G94 G1 Z-1 F250", "G93 G1 F4"};
    QTest::newRow("arc end point; G2 is left to the chosen row")
        << QStringList{"G17 G90 G0 X0 Y0 Z1", "G1 Z-2 F100", "G2 X10 Y0 I5 J0 F150"}
        << QStringList{"G53 G0 Z0", "G17", "G90 G0 X10 Y0", "G90 G94 G1 Z-2 F100", "G90 F150"};
    // M30 turns G91 into G90 and G55 into G54 and stops spindle and coolant, but the units stay at
    // G20.
    QTest::newRow("program end: the controller's defaults")
        << QStringList{"G20 G91 G55 M3 S100 M8", "M30"}
        << QStringList{"G53 G0 Z0", "G20 G17 G54", "M5", "M9", "G90 G94 G1"};
    QTest::newRow("comments only: just the lift") << QStringList{"(setup)", ""} << QStringList{"G53 G0 Z0"};
}

// follow() builds up state from row to row, so the rows go in program order into a fresh
// ProgramResume for each case.
void TestProgramResume::lines()
{
    QFETCH(QStringList, skipped);
    ProgramResume resume;
    for (const QString& line : qAsConst(skipped))
        resume.follow(GcodeLineData(line));
    QTEST(resume.lines(), "expected");
}

// Started at "G1 Y40", the program's set-up goes out first and puts the tool at the end of the
// row before, in the cut; then the rest of the program.
void TestProgramResume::startAtLineRuns()
{
    // Settings are stored outside the test, so those that would add lines to the run are set here,
    // before the job is built.
    VantrellSettings::setPreGcode(QString());
    VantrellSettings::setPostGcode(QString());
    VantrellSettings::setToolchangeEnabled(false);
    Link link;
    QVERIFY(link.open());
    ModelGcode model;
    load(model, {"G21 G90", "M3 S8000", "G0 Z5", "G0 X10 Y20", "G1 Z-1 F300", "G1 X30 F600", "G1 Y40", "G0 Z5", "M5"});
    // Rows count from 0, so 6 is "G1 Y40" and the rows 0 to 5 are the skipped ones.
    ProjectMainState* job = model.getMainState(6);
    QSignalSpy finished(job, &QState::finished);
    GcodeProject runner;
    runner.runState(job);
    QVERIFY(QTest::qWaitFor([&] { return finished.count() == 1; }, Timeout));

    // The set-up lines arrive with their blanks, while the program rows arrive without them. X30
    // comes from row 5 and Y20 from row 3, the last rows to name those axes.
    QCOMPARE(link.sim.receivedLines(),
             (QList<QByteArray>{"G4 P0.01", // the empty pre G-code
                                "G53 G0 Z0", "G21", "G90 G0 X30 Y20", "M3 S8000", "G90 G94 G1 Z-1 F300", "G90 G1 F600",
                                "G4 P0.01", "G1Y40", "G0Z5", "M5", "G4 P0.01", "G4 P0.01"}));
    // The skipped rows were never sent, and not one was marked.
    for (int row = 0; row < 6; ++row)
        QCOMPARE(status(model, row), QString());
    for (int row = 6; row < 9; ++row)
        QCOMPARE(status(model, row), QStringLiteral("ok"));
    // X30 was reached by the set-up, Y40 by row 6 and Z5 by row 7. The position is polled because
    // the status can lag behind the end of the job.
    QTRY_COMPARE_WITH_TIMEOUT(link.sender.getStatus()->getMPos(), QVector3D(30, 40, 5), Timeout);
}

TEST_MAIN(TestProgramResume)
#include "tst_ProgramResume.moc"
