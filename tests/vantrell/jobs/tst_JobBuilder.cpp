// Building a job: the tree of a program with pre and post G-code, the start row, tool-change
// splitting at M6 lines, cleared row statuses, and the tree of plain text lines.
#include "tests/support/TestMain.h"
#include "JobFixture.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/jobs/JobStartCheck.h"
#include "vantrell/jobs/ParkToolState.h"
#include "vantrell/jobs/ProgramResume.h"
#include "vantrell/jobs/ProjectMainState.h"
#include "vantrell/jobs/SettingsToolChange.h"

#include <QColor>
#include <QScopedPointer>

using namespace JobFixture;

namespace {

// Closes each step built from program or text lines in the expected lists below, even a step that
// has no lines of its own.
const QList<QByteArray> DwellLines = dwells(1);

// The row numbers matter to the tests: row 1 sends nothing, and row 2 is the tool change at which
// the job may be split.
const QStringList Program{QStringLiteral("G0 X1 (first)"), QStringLiteral("; a comment only"),
                          QStringLiteral("T2 M6 (roughing)"), QStringLiteral("G1 X3 Y4 F500")};
// What each row of the program sends: its words run together, nothing for a comment.
const QList<QByteArray> ProgramSent{"G0X1", "", "T2M6", "G1X3Y4F500"};

// The kinds of the steps, "main", "gcode" (a plain G-code step) or "park", else the class, in
// job order.
QStringList kinds(const ProjectState* top)
{
    QStringList list;
    // Main and park steps are recognised by cast, which also accepts derived classes, but "gcode"
    // asks for exactly GcodeState. A step derived from it therefore appears under its own class
    // name and is not mistaken for a plain one.
    for (const ProjectState* step : steps(top)) {
        if (qobject_cast<const ProjectMainState*>(step))
            list.append(QStringLiteral("main"));
        else if (qobject_cast<const ParkToolState*>(step))
            list.append(QStringLiteral("park"));
        else if (step->metaObject() == &GcodeState::staticMetaObject)
            list.append(QStringLiteral("gcode"));
        else
            list.append(QString::fromLatin1(step->metaObject()->className()));
    }
    return list;
}

// The steps of one manual tool change without height measurement, after the lines before it.
const QStringList ManualChange{"DelayState", "GrblParseState", "DelayState", "gcode", "ManualToolChangeState",
                               "RestoreToolStates"};
// Its move to the manual change position, which the first use of the settings puts at 0, 0, 0,
// with spindle and coolant off.
const QList<QByteArray> ManualMove{"M5",        "M9",        "G54 G17 G90 G21", "G0 G53 Z0",
                                   "G53 G0 Z0", "G53 X0 Y0", "G53 G0 Z0",       "G4 P0.01"};

// The lines of a tree built from text lines without tool change: one G-code step.
QList<QByteArray> linesOfTextTree(const ProjectState* tree)
{
    // With any other number of children the result is a text that matches no expected line, so the
    // comparison fails readably and first() is not called on an empty list.
    const QList<ProjectState*> children = steps(tree);
    return children.size() == 1 ? lines(children.first()) : QList<QByteArray>{"not one step"};
}

} // namespace

class TestJobBuilder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanupTestCase();
    void treeInOrder();
    void startRow_data();
    void startRow();
    void toolChangeDisabledSendsM6();
    void toolChangeSplitsAtM6();
    void statusesCleared();
    void preAndPostLines_data();
    void preAndPostLines();
    void textLines_data();
    void textLines();
    void mWordSpellings_data();
    void mWordSpellings();
};

// Runs before each test and each data row. These settings are static and outlast a test, so a pre
// G-code or an enabled tool change would otherwise leak into the next one.
void TestJobBuilder::init()
{
    VantrellSettings::setPreGcode(QString());
    VantrellSettings::setPostGcode(QString());
    VantrellSettings::setToolchangeEnabled(false);
}

void TestJobBuilder::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestJobBuilder::treeInOrder()
{
    VantrellSettings::setPreGcode(QStringLiteral("G21\nG90"));
    VantrellSettings::setPostGcode(QStringLiteral("M5"));
    ModelGcode model;
    load(model, Program);
    // The caller owns the returned tree. As it is declared after the model, it is also destroyed
    // before it.
    QScopedPointer<ProjectMainState> top(model.getMainState(-1));

    // The tree holds the pre G-code, the program and the post G-code in this order; the outer two
    // are main states of their own with one plain step inside.
    QCOMPARE(kinds(top.data()), (QStringList{"main", "gcode", "main"}));
    const QList<ProjectState*> children = steps(top.data());
    QCOMPARE(linesOfTextTree(children.at(0)), QList<QByteArray>({"G21", "G90"}) + DwellLines);
    // Three lines from four rows: the comment row is left out altogether and is not sent as an
    // empty line.
    QCOMPARE(lines(children.at(1)), QList<QByteArray>({"G0X1", "T2M6", "G1X3Y4F500"}) + DwellLines);
    QCOMPARE(linesOfTextTree(children.at(2)), QList<QByteArray>{"M5"} + DwellLines);
    // Chained in that order, the first one entered first.
    QCOMPARE(top->initialState(), children.at(0));
}

void TestJobBuilder::startRow_data()
{
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QList<int>>("rows");
    // Starting after the first row, a step sets up what the skipped rows left behind.
    QTest::addColumn<QList<QByteArray>>("setUp");
    // Row 0, "G0 X1", is the only skipped row that leaves a position: Z is raised in machine
    // coordinates, X goes to 1 in absolute mode, and G0 restores the motion mode. Starting at row
    // 3 gives the same list, so the skipped T2 M6 adds nothing to it.
    const QList<QByteArray> afterFirstRow{"G53 G0 Z0", "G90 G0 X1", "G0", "G4 P0.01"};
    QTest::newRow("-1 means the first row") << -1 << QList<int>{0, 2, 3} << QList<QByteArray>{};
    // Any negative start row counts as the first row, not just -1.
    QTest::newRow("-5") << -5 << QList<int>{0, 2, 3} << QList<QByteArray>{};
    QTest::newRow("0") << 0 << QList<int>{0, 2, 3} << QList<QByteArray>{};
    QTest::newRow("2") << 2 << QList<int>{2, 3} << afterFirstRow;
    QTest::newRow("last row") << 3 << QList<int>{3} << afterFirstRow;
    // Past the end there is no set-up step either, and the program step remains with nothing but
    // its dwell.
    QTest::newRow("just past the end") << 4 << QList<int>{} << QList<QByteArray>{};
    QTest::newRow("far past the end") << 1000 << QList<int>{} << QList<QByteArray>{};
}

void TestJobBuilder::startRow()
{
    QFETCH(int, startRow);
    QFETCH(QList<int>, rows);
    QFETCH(QList<QByteArray>, setUp);
    ModelGcode model;
    load(model, Program);
    QScopedPointer<ProjectMainState> top(model.getMainState(startRow));
    // Position of the program step: 1, right after the pre G-code, or 2 when the set-up step comes
    // between them.
    const int program = setUp.isEmpty() ? 1 : 2;
    QCOMPARE(kinds(top.data()), setUp.isEmpty() ? (QStringList{"main", "gcode", "main"})
                                                : (QStringList{"main", "gcode", "gcode", "main"}));
    if (!setUp.isEmpty())
        QCOMPARE(lines(steps(top.data()).at(1)), setUp);
    QList<QByteArray> expected;
    for (int row : rows)
        expected.append(ProgramSent.at(row));
    // For start row 2 this expects T2M6, G1X3Y4F500 and the dwell.
    QCOMPARE(lines(steps(top.data()).at(program)), expected + DwellLines);
}

void TestJobBuilder::toolChangeDisabledSendsM6()
{
    ModelGcode model;
    load(model, Program);
    QScopedPointer<ProjectMainState> top(model.getMainState(2));
    // After the set-up of the skipped row.
    QCOMPARE(lines(steps(top.data()).at(2)).first(), QByteArray("T2M6"));
}

void TestJobBuilder::toolChangeSplitsAtM6()
{
    SettingsToolChange settings;
    VantrellSettings::setToolchangeEnabled(true);
    ModelGcode model;
    load(model, Program);
    QScopedPointer<ProjectMainState> top(model.getMainState(-1));
    // The manual method of the first use: the start is one delay.
    QCOMPARE(kinds(top.data()),
             (QStringList{"main", "DelayState", "gcode"} + ManualChange + QStringList{"gcode", "park", "main"}));
    // Positions in the list above: 2 is the program before the change, 3 to 8 are the six steps of
    // the change with its move at 6, 9 is the program after it, then come park and post G-code.
    const QList<ProjectState*> children = steps(top.data());
    // M6 is taken out of the line that splits the job, but its T2 is still sent, as the last line
    // before the change.
    QCOMPARE(lines(children.at(2)), QList<QByteArray>({"G0X1", "T2"}) + DwellLines);
    QCOMPARE(lines(children.at(6)), ManualMove);
    QCOMPARE(lines(children.at(9)), QList<QByteArray>{"G1X3Y4F500"} + DwellLines);

    // No row is left, so there is no change to split at; the start delay, one step with only the
    // dwell, and the park step stay.
    QScopedPointer<ProjectMainState> pastEnd(model.getMainState(10));
    QCOMPARE(kinds(pastEnd.data()), (QStringList{"main", "DelayState", "gcode", "park", "main"}));
    QCOMPARE(lines(steps(pastEnd.data()).at(2)), DwellLines);
}

void TestJobBuilder::statusesCleared()
{
    ModelGcode model;
    load(model, Program);
    // One status lies before the start row used below and one after it, to show that building a
    // job clears the whole column and not just the rows that will run.
    model.setData(model.index(0, 1), QStringLiteral("ok"));
    model.setData(model.index(3, 1), QStringLiteral("error:20"));
    // Created after the two setData() calls, so that it records only what the clearing emits.
    QSignalSpy changed(&model, &ModelGcode::dataChanged);
    QScopedPointer<ProjectMainState> top(model.getMainState(2));
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(status(model, row), QString());
    // Clearing the status also takes away the colour of the error, back to white.
    QCOMPARE(model.data(model.index(3, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
    QVERIFY(!changed.isEmpty());
    // The last signal covers rows 0 to 3 of the status column in a single range, so a view
    // refreshes all of them.
    QCOMPARE(changed.last().at(0).toModelIndex(), model.index(0, 1));
    QCOMPARE(changed.last().at(1).toModelIndex(), model.index(3, 1));
}

void TestJobBuilder::preAndPostLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::newRow("absent") << QString() << DwellLines;
    // Only line ends in mixed forms: the gaps between them must not turn into empty lines to send.
    QTest::newRow("empty lines only") << QStringLiteral("\r\n\n\r\r\n") << DwellLines;
    // A lone carriage return, the pair and a lone line feed each end a line, and the two blanks in
    // "G0  Z5" vanish like a single one.
    QTest::newRow("every line end") << QStringLiteral("G21\rG90\r\n\r\nG0  Z5\n")
                                    << QList<QByteArray>({"G21", "G90", "G0Z5"}) + DwellLines;
    QTest::newRow("comment line sends nothing")
        << QStringLiteral("(start)\nM3 S1000") << QList<QByteArray>{"M3S1000"} + DwellLines;
}

void TestJobBuilder::preAndPostLines()
{
    QFETCH(QString, text);
    QFETCH(QList<QByteArray>, expected);
    ModelGcode model;
    load(model, {QStringLiteral("G0 X1")});
    // The setting is read when the tree is built, not when the model is loaded, so one model
    // serves both halves of this test.
    VantrellSettings::setPreGcode(text);
    QScopedPointer<ProjectMainState> pre(model.getMainState(0));
    QCOMPARE(linesOfTextTree(steps(pre.data()).first()), expected);
    // Emptied again so that the second tree carries the text only as post G-code, which is the
    // last step where pre G-code is the first.
    VantrellSettings::setPreGcode(QString());
    VantrellSettings::setPostGcode(text);
    QScopedPointer<ProjectMainState> post(model.getMainState(0));
    QCOMPARE(linesOfTextTree(steps(post.data()).last()), expected);
}

void TestJobBuilder::textLines_data()
{
    QTest::addColumn<bool>("toolChange");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<QList<QByteArray>>>("expected");
    // Even an empty list gives one step, so the tree has something to enter and finishes after the
    // dwell.
    QTest::newRow("no lines") << false << QStringList() << QList<QList<QByteArray>>{DwellLines};
    QTest::newRow("M6 as written") << false << QStringList{"G0 X1", "M6 T3", "G0 X2"}
                                   << QList<QList<QByteArray>>{QList<QByteArray>({"G0X1", "M6T3", "G0X2"}) + DwellLines};
    // M06 splits like M6. T3 stays with the lines before the change although it stands after the M
    // word, and the comment is dropped.
    QTest::newRow("split at M6") << true << QStringList{"G0 X1", "M06 T3 (drill)", "G0 X2"}
                                 << QList<QList<QByteArray>>{QList<QByteArray>({"G0X1", "T3"}) + DwellLines, ManualMove,
                                                             QList<QByteArray>{"G0X2"} + DwellLines};
    // With nothing before or after the change, both neighbouring steps are still built, each with
    // just the dwell.
    QTest::newRow("M6 alone") << true << QStringList{"M6"}
                              << QList<QList<QByteArray>>{DwellLines, ManualMove, DwellLines};
}

void TestJobBuilder::textLines()
{
    QFETCH(bool, toolChange);
    QFETCH(QStringList, lines);
    QFETCH(QList<QList<QByteArray>>, expected);
    SettingsToolChange settings;
    VantrellSettings::setToolchangeEnabled(toolChange);
    // Unlike the tree of a model, this one has no pre or post G-code around it, as the size check
    // at the end confirms.
    QScopedPointer<ProjectMainState> top(buildMainStateFromLines(lines));
    // The plain G-code steps: the lines, and with tool change the move of each change.
    QList<QList<QByteArray>> got;
    for (const ProjectState* step : steps(top.data()))
        if (step->metaObject() == &GcodeState::staticMetaObject)
            got.append(JobFixture::lines(step));
    // The test's own variable hides the fixture function of the same name, hence the qualified
    // call in the loop above. One list per step also shows where the split fell, which a single
    // joined list would not.
    QCOMPARE(got, expected);
    if (!toolChange)
        QCOMPARE(steps(top.data()).size(), 1);
}

void TestJobBuilder::mWordSpellings_data()
{
    QTest::addColumn<QString>("line");
    // The line changes the tool: the start check refuses it while tool change is off, and with
    // tool change on the job is split there.
    QTest::addColumn<bool>("changesTool");
    // Spindle and coolant after "M4 S100", "M8" and the line, as Start at Line sets them up.
    QTest::addColumn<QStringList>("machineOn");
    // What M4 S100 and M8 leave behind; a row that expects this shows that its line touches
    // neither spindle nor coolant.
    const QStringList unchanged{"M4 S100", "M8"};
    QTest::newRow("M6") << "M6" << true << unchanged;
    QTest::newRow("M06") << "M06" << true << unchanged;
    QTest::newRow("M006") << "M006" << true << unchanged;
    QTest::newRow("m006") << "m006" << true << unchanged;
    // The number is compared by value: 6.0, 006 and +6 are all 6, while the 6.1, 60 and 61 below
    // must not match merely because they begin with a 6.
    QTest::newRow("M6.0") << "T2 M6.0" << true << unchanged;
    QTest::newRow("M 6") << "M 6" << true << unchanged;
    QTest::newRow("M+6") << "M+6" << true << unchanged;
    QTest::newRow("M6.1 is refused, not a change") << "M6.1" << false << unchanged;
    QTest::newRow("M60") << "M60" << false << unchanged;
    QTest::newRow("M61") << "M61" << false << unchanged;
    QTest::newRow("m0 pauses") << "m0" << false << unchanged;
    QTest::newRow("M01") << "M01" << false << unchanged;
    // A program end switches off both, so the set-up after it holds M5 and M9 instead of the
    // earlier M4 S100 and M8.
    QTest::newRow("M02 ends") << "M02" << false << QStringList{"M5", "M9"};
    QTest::newRow("m030 ends") << "m030" << false << QStringList{"M5", "M9"};
    // Replaces the spindle entry together with its speed and leaves the coolant entry alone.
    QTest::newRow("M03") << "M03 S200" << false << QStringList{"M3 S200", "M8"};
    QTest::newRow("m5") << "m5" << false << QStringList{"M5", "M8"};
    QTest::newRow("M3.5 is refused") << "M3.5" << false << unchanged;
    // Mist joins the flood coolant already on instead of replacing it, and M7 is listed first.
    QTest::newRow("M07") << "M07" << false << QStringList{"M4 S100", "M7", "M8"};
    // Turns off coolant only; the spindle entry stays.
    QTest::newRow("M9.0") << "M9.0" << false << QStringList{"M4 S100", "M9"};
}

// An M word counts as the command the controller reads in it, wherever the job decides on one.
void TestJobBuilder::mWordSpellings()
{
    QFETCH(QString, line);
    QFETCH(bool, changesTool);
    QFETCH(QStringList, machineOn);
    SettingsToolChange settings;
    ModelGcode model;
    load(model, {QStringLiteral("G0 X1"), line, QStringLiteral("G0 X2")});

    // Has to come before tool change is switched on: init() left it off, and only then is a tool
    // change refused. A null string means that the job may start.
    QCOMPARE(jobStartRefusal(model, -1),
             changesTool ? QStringLiteral("Line 2 changes the tool (M6), which the controller refuses while tool change "
                                          "is switched off:\n")
                               + line
                               + QStringLiteral("\nSwitch on \"Activate Toolchange\" in the settings (tab Gcode) to "
                                                "run this program.")
                         : QString());

    VantrellSettings::setToolchangeEnabled(true);
    QScopedPointer<ProjectMainState> top(model.getMainState(-1));
    // Twelve steps when the line splits the job, against five when the program stays in one piece.
    const QStringList split = QStringList{"main", "DelayState", "gcode"} + ManualChange + QStringList{"gcode", "park", "main"};
    const QStringList whole{"main", "DelayState", "gcode", "park", "main"};
    QCOMPARE(kinds(top.data()), changesTool ? split : whole);

    ProgramResume resume;
    // Follows the spindle and coolant words before the line itself, so that both what the line
    // changes and what it leaves alone can be seen: M03 S200 ends as M3 S200 with M8 kept.
    for (const QString& row : {QStringLiteral("M4 S100"), QStringLiteral("M8"), line})
        resume.follow(GcodeLineData(row));
    QCOMPARE(resume.modal().machineOn, machineOn);
}

TEST_MAIN(TestJobBuilder)
#include "tst_JobBuilder.moc"
