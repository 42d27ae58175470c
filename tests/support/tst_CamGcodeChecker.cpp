// The checker of CAM G-code: a sound cut passes; each fault that would harm the machine or stop
// the job is caught on its own.
#include "tests/support/CamGcodeChecker.h"

#include <QTest>
#include "tests/support/TestMain.h"

using CamGcodeCheck::Heights;

// Runs short G-code texts through CamGcodeCheck and compares the problems it lists with the
// expected ones. Each table row pairs a text with the Heights of the layer it cuts; sound rows
// must give an empty list, fault rows at least one problem that begins with the row's message.
// Declaring Heights as a metatype lets it travel through the QTest columns from the _data slots to
// QFETCH. Whole files, with their opening and closing lines, are tried separately without a table.
Q_DECLARE_METATYPE(Heights)

namespace {

// A cut from 0 to -2 in two passes with a tab top at -0.5 on its second line.
const char* const SoundCut = "G0 Z3\n"
                             "G0 X1.000 Y-1.000\n"
                             "G0 Z0.5\n"
                             "F80\n"
                             "G1 X1.000 Y-1.000\n"
                             "F80\nG1 Z-1.000\nF800\n"
                             "X11.000 Y-1.000\n"
                             "F80\nG1 Z-0.500\nF800\n"
                             "X11.000 Y-11.000\n"
                             "G1 X1.000 Y-1.000\n"
                             "F80\nG1 Z-2.000\nF800\n"
                             "X11.000 Y-1.000\n";

// The end is an absolute height but the depth is a positive step: 0, -2, 1 means passes at -1 and
// -2. The safe height keeps the default of Heights, so a row that needs another one sets it on the
// returned value.
Heights layer(double start, double end, double depth, std::vector<double> tabTops = {})
{
    Heights heights;
    heights.start = start;
    heights.end = end;
    heights.depth = depth;
    heights.tabTops = std::move(tabTops);
    return heights;
}

} // namespace

class TestCamGcodeChecker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest calls a slot's _data partner first to fill the table, then the slot once for each row;
    // the names must keep matching.
    void soundTextsPass_data();
    void soundTextsPass();
    void faultsAreCaught_data();
    void faultsAreCaught();
    void fileFrame();
};

void TestCamGcodeChecker::soundTextsPass_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Heights>("heights");
    QTest::newRow("cut") << SoundCut << layer(0, -2, 1, {-0.5});
    const QString toolChange = "G53 G0 Z0\nM5\nT 2\nM6;  Holz, hart 3.000000\nS 12000\nG0 G53 Z0\nM3\n";
    // The first X/Y rapid comes before any lift to Z3. It passes because the block's closing lines
    // leave the tool at machine Z0; the same move at the start of a text is a fault below.
    QTest::newRow("tool change and start move") << toolChange + "G0 X1.000 Y-1.000\n" + SoundCut << layer(0, -2, 1, {-0.5});
    // The next pass is at -2 and the depth is 1, so a rapid may go down to -2 + 1 = -1. A rapid to
    // -2 itself is among the faults.
    QTest::newRow("pocket rapid to one depth above the pass")
        << "G0 Z3\nG0 X4.000 Y-4.000\nF 80\nG0 Z-1.000\nG1 Z-2.000\nF 800\nX5.000 Y-4.000\n" << layer(0, -2, 1);
    QTest::newRow("engraving backwards without blank")
        << "G0 Z3\nG0 X1.000 Y-2.000\nF 10\nF 10\nG1 Z-0.500\nF 100\nG1 X11.000 Y-2.000\nG1 X11.000 Y-2.000\n"
           "F 10\nG1 Z-1.000\nF 100\nG1 X1.000Y-2.000\n"
        << layer(0, -1, 0.5);
    Heights raised = layer(5, 3, 0.5);
    // The lift has to clear the safe height by 3: here 5 + 3 = Z8, in the later row 12.5 + 3 =
    // Z15.5.
    raised.safe = 5;
    QTest::newRow("engraving on a raised layer")
        << "G0 Z8\nG0 X1.000 Y-2.000\nF 10\nF 10\nG1 Z4.500\nF 100\nG1 X11.000 Y-2.000\n" << raised;
    QTest::newRow("one pass at an end above the start") << "G0 Z3\nG0 X0.000 Y0.000\nG0 Z0.5\nF80\nG1 Z1.000\n" << layer(0, 1, 1);
    // Z1.000 lies above the start at 0 and is accepted only as a listed tab top.
    QTest::newRow("tab top above the start") << "G0 Z3\nG0 X0.000 Y0.000\nG0 Z0.5\nF80\nG1 Z-1.000\nG1 Z1.000\n"
                                             << layer(0, -1, 1, {1.0});
    Heights safe = layer(0, -1, 1);
    safe.safe = 12.5;
    QTest::newRow("lift over a safe height") << "G0 Z15.5\nG0 X0.000 Y0.000\nG0 Z0.5\nF80\nG1 Z-1.000\n" << safe;
    QTest::newRow("feed on the feed move's own line") << "G0 Z3\nG0 X0.000 Y0.000\nG1 Z-1.000 F80\n" << layer(0, -1, 1);
    // A bare G1 moves nothing, so the F80 after it still comes in time for Z-1.000. Without the
    // F80 the same text is a fault below.
    QTest::newRow("feed mode without a move before the feed") << "G0 Z3\nG1\nF80\nZ-1.000\n" << layer(0, -1, 1);
}

void TestCamGcodeChecker::soundTextsPass()
{
    QFETCH(QString, text);
    QFETCH(Heights, heights);
    const QStringList problems = CamGcodeCheck::checkText(text, heights);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void TestCamGcodeChecker::faultsAreCaught_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Heights>("heights");
    // Holds only the beginning of the message, so a row can leave the end open, such as the
    // parser's own wording after "rejects it: ".
    QTest::addColumn<QString>("problem");
    const Heights cut = layer(0, -3, 1);
    QTest::newRow("rapid without a lift") << "G0 X1.000 Y-1.000\n" << cut << "line 1 'G0 X1.000 Y-1.000': a rapid move in X or Y below the clearance height";
    QTest::newRow("modal rapid after the approach")
        << "G0 Z3\nG0 X1.000 Y-1.000\nG0 Z0.5\nX2.000 Y-1.000\n" << cut << "line 4 'X2.000 Y-1.000': a rapid move in X or Y below the clearance height";
    QTest::newRow("lift too low") << "G0 Z2\nG0 X1.000 Y-1.000\n" << cut << "line 2 'G0 X1.000 Y-1.000': a rapid move in X or Y below the clearance height";
    QTest::newRow("cut below the layer") << "G0 Z3\nG0 X1.000 Y-1.000\nG1 Z-3.100\n" << cut << "line 3 'G1 Z-3.100': a cutting height outside the layer";
    QTest::newRow("cut above the start") << "G0 Z3\nG0 X1.000 Y-1.000\nG1 Z0.500\n" << cut << "line 3 'G1 Z0.500': a cutting height outside the layer";
    QTest::newRow("rapid into uncut material")
        << "G0 Z3\nG0 X1.000 Y-1.000\nG0 Z-2.000\nG1 Z-2.000\n" << cut << "line 3 'G0 Z-2.000': a rapid move down into material the next pass at -2 has not cut";
    QTest::newRow("feed zero") << "F 0\n" << cut << "line 1 'F 0': the feed is not a positive whole number";
    QTest::newRow("feed with decimals") << "F80.5\n" << cut << "line 1 'F80.5': the feed is not a positive whole number";
    QTest::newRow("tool change alone") << "M6\n" << cut << "line 1 'M6': a tool change outside the seven lines of a tool-change block";
    QTest::newRow("tool change without spindle start")
        << "G53 G0 Z0\nM5\nT 2\nM6;  Holz 3.000000\nS 12000\nG0 G53 Z0\nM4\n" << cut
        << "line 4 'M6;  Holz 3.000000': a tool change outside the seven lines of a tool-change block";
    const QString longLine = "G1 X1000000000000000000000000000.000 Y-1000000000000000000000000000.000";
    QTest::newRow("long line") << "G0 Z3\n" + longLine + "\n" << cut << "line 2 '" + longLine + "': longer than 70 characters";
    QTest::newRow("unknown word") << "G1 W1\n" << cut << "line 1 'G1 W1': the G-code parser rejects it: ";
    // Common number conversions accept "nan" as a value, so the parser has to refuse it
    // explicitly.
    QTest::newRow("number that is none") << "G1 Xnan Y1.000\n" << cut << "line 1 'G1 Xnan Y1.000': the G-code parser rejects it: X needs a number";
    // Concerns the whole text, so the message carries no line number.
    QTest::newRow("no line feed at the end") << "G0 Z3" << cut << "the text does not end with a line feed";
    // A cut that comes first in a file: its pass begins with a feed move to its start, and GRBL
    // answers error:22 when no feed was set before.
    QTest::newRow("cut first without a feed")
        << "G0 Z3\nG0 X1.000 Y-1.000\nG0 Z0.5\nG1 X1.000 Y-1.000\nF80\nG1 Z-1.000\nF800\n" << cut
        << "line 4 'G1 X1.000 Y-1.000': a feed move before any feed was set";
    QTest::newRow("modal feed move without a feed")
        << "G0 Z3\nG1\nZ-1.000\n" << cut << "line 3 'Z-1.000': a feed move before any feed was set";
    QTest::newRow("arc without a feed")
        << "G0 Z3\nG0 X0.000 Y0.000\nG2 X2.000 Y0.000 I1.000 J0.000\n" << cut
        << "line 3 'G2 X2.000 Y0.000 I1.000 J0.000': a feed move before any feed was set";
    QTest::newRow("machine move elsewhere") << "G53 G0 Z-5\n" << cut << "line 1 'G53 G0 Z-5': a machine-coordinate move other than to the machine's top";
}

void TestCamGcodeChecker::faultsAreCaught()
{
    QFETCH(QString, text);
    QFETCH(Heights, heights);
    QFETCH(QString, problem);
    const QStringList problems = CamGcodeCheck::checkText(text, heights);
    // Fragments may raise further problems, so one match is enough. An empty list matches nothing
    // and fails the row.
    const bool caught = std::any_of(problems.begin(), problems.end(), [&](const QString& found) { return found.startsWith(problem); });
    QVERIFY2(caught, qPrintable(problems.join('\n')));
}

void TestCamGcodeChecker::fileFrame()
{
    const Heights heights = layer(0, -2, 1, {-0.5});
    const QString body = QStringLiteral("G53 G0 Z0\nM5\nT 1\nM6;  Holz 2.000000\nS 10000\nG0 G53 Z0\nM3\nG0 X1.000 Y-1.000\n")
        + SoundCut + QStringLiteral("G53 G0 Z0\n");
    const QStringList problems = CamGcodeCheck::checkFile("M5\nG21\nG90\n" + body + "M5\n", heights);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    // Compares the whole list: the missing M5 must be the only problem, and the M5 inside the
    // tool-change block does not stand in for it.
    QCOMPARE(CamGcodeCheck::checkFile("G21\nG90\n" + body + "M5\n", heights),
             QStringList{"the file does not start with M5, G21, G90"});
    // Without the closing M5 the text ends with the retract G53 G0 Z0.
    QCOMPARE(CamGcodeCheck::checkFile("M5\nG21\nG90\n" + body, heights), QStringList{"the file does not end with M5"});
}

TEST_GUILESS_MAIN(TestCamGcodeChecker)
#include "tst_CamGcodeChecker.moc"
