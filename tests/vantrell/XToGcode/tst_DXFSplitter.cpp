// DXFSplitter: shapes between the markers, the even-odd area, pocket rings and contours, depth
// passes and units, jobs it refuses; the worker and its end through the event loop; a job program
// that is missing or fails.
#include "vantrell/XToGcode/DXFSplitter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include "tests/support/TestMain.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

// One shape as dxf2gcode exports it: its comment, the rapid move to its start, the plunge, the
// moves, the retract.
QStringList shapeBlock(int number, const QString& start, const QStringList& moves)
{
    QStringList block{QStringLiteral("(* SHAPE Nr: %1 *)").arg(number), QStringLiteral("G0 ") + start,
                      QStringLiteral("M3"), QStringLiteral("G0 Z1.000"), QStringLiteral("F150"),
                      QStringLiteral("G1 Z-0.000"), QStringLiteral("F400")};
    block << moves;
    block << QStringLiteral("F150") << QStringLiteral("G1 Z1.000") << QStringLiteral("G0 Z3.000") << QStringLiteral("M5");
    return block;
}

// An axis-parallel rectangle, clockwise from its lower left corner, as dxf2gcode orders it.
QStringList rectangle(int number, double x0, double y0, double x1, double y1)
{
    auto at = [](double x, double y) {
        return QStringLiteral("X%1 Y%2").arg(x, 0, 'f', 3).arg(y, 0, 'f', 3);
    };
    return shapeBlock(number, at(x0, y0),
                      {QStringLiteral("G1 ") + at(x0, y1), QStringLiteral("G1 ") + at(x1, y1),
                       QStringLiteral("G1 ") + at(x1, y0), QStringLiteral("G1 ") + at(x0, y0)});
}

// dxf2gcode's export without its first four lines, as the 3D page hands it over.
QStringList program(const QVector<QStringList>& shapes, const QString& unitLine = QStringLiteral("G21"))
{
    QStringList lines{unitLine, QStringLiteral("G90"), QStringLiteral("G17 G40 G49"), QStringLiteral("G0 Z3.000"),
                      QStringLiteral("(*** LAYER: 0 ***)"), QStringLiteral("S12000")};
    for (const QStringList& shape : shapes)
        lines << shape;
    lines << QStringLiteral("G0 X0.000 Y0.000") << QStringLiteral("M2 (Program end)");
    return lines;
}

struct Job
{
    QStringList lines;
    float feed = 400;
    float speed = 12000;
    float depth = 1;
    float depthPerPass = 0.5f;
    float toolDiameter = 2;
    int mode = SplitCut;
};

// Runs one job to its end and returns the program.
QStringList splitAndWait(const Job& job)
{
    DXFSplitter splitter;
    QSignalSpy finished(&splitter, &DXFSplitter::finished);
    if (!splitter.split(job.lines, job.feed, job.speed, job.depth, job.depthPerPass, job.toolDiameter, job.mode))
        return {QStringLiteral("refused")};
    if (!finished.wait(60000))
        return {QStringLiteral("no end")};
    QCoreApplication::processEvents();
    if (finished.count() != 1)
        return {QStringLiteral("%1 ends").arg(finished.count())};
    return splitter.getGcodeLines();
}

// The paths of the program's first pass: each path's "G1 X… Y…" points, the closing one
// included.
QVector<QStringList> firstPassPaths(const QStringList& gcode)
{
    QVector<QStringList> paths;
    QString firstPlunge;
    for (const QString& line : gcode) {
        if (line.startsWith(QLatin1String("G1 Z"))) {
            if (firstPlunge.isEmpty())
                firstPlunge = line;
            if (line != firstPlunge)
                break;
            paths.append(QStringList());
        } else if (line.startsWith(QLatin1String("G1 X")) && !paths.isEmpty()) {
            paths.last().append(line.mid(3));
        }
    }
    return paths;
}

// The lines between the header and the footer, without the points: the pass structure.
QStringList plunges(const QStringList& gcode)
{
    return gcode.filter(QRegularExpression(QStringLiteral("^G1 Z")));
}

// Header and footer of a millimetre program with feed 400 and speed 12000, nothing between.
const QByteArray kEmptyMetricProgram = "G21\nG0 Z3.000\nF400\nS12000\nM3\nG92.1\nG0 Z0\nM5\n";

// The job program's place in the installation folder `installation`.
QString jobProgramIn(const QTemporaryDir& installation)
{
    return QDir(installation.path()).filePath(QStringLiteral("Module/DXF/dxfsplitterjob"));
}

// A stand-in for the job program of the installation folder: the script, executable.
bool installJobProgram(const QTemporaryDir& installation, const QByteArray& script)
{
    const QString path = jobProgramIn(installation);
    QFile file(path);
    const bool written = QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
                         && file.write(script) == script.size();
    file.close();
    return written && file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

} // namespace

class TestDXFSplitter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shapesBetweenMarkers_data();
    void shapesBetweenMarkers();
    void exampleProgram();
    void passes_data();
    void passes();
    void unitLine_data();
    void unitLine();
    void inchOffsetsScaled();
    void pocketRingsInnermostFirst();
    void nestedOutlines_data();
    void nestedOutlines();
    void refusedJobs_data();
    void refusedJobs();
    void secondJobRefusedWhileOneRuns();
    void destructorWaitsForTheWorker();
    void nothingToCut_data();
    void nothingToCut();
    void pocketReportsRingsAndIsCancelled();
    void stopsAtTheTimeLimit_data();
    void stopsAtTheTimeLimit();
    void programSizeBounded_data();
    void programSizeBounded();
    void hugePocketRefusedWithItsSize();
    void jobProgramFails_data();
    void jobProgramFails();
    void jobProgramStoppedForItsMemory();
    void jobProgramBoundedFromItsStart();
};

void TestDXFSplitter::shapesBetweenMarkers_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("paths");

    QStringList moves = rectangle(0, 0, 0, 10, 10).mid(1);
    QTest::newRow("no marker: no path") << moves << 0;
    QTest::newRow("one marker only: no path") << rectangle(0, 0, 0, 10, 10) << 0;
    QTest::newRow("a shape ends at the program's end") << program({rectangle(0, 0, 0, 10, 10)}) << 1;
    QTest::newRow("a shape ends at the next one's comment")
        << program({rectangle(0, 0, 0, 10, 10), rectangle(1, 20, 0, 30, 10)}) << 2;
    // Moves before the first marker belong to the first shape: here they close its outline.
    const QStringList split = rectangle(0, 0, 0, 10, 10);
    QTest::newRow("lines before the first marker join the first shape")
        << (QStringList{"G0 X0.000 Y0.000", "G1 X0.000 Y10.000", "G1 X10.000 Y10.000"} + split.mid(0, 1)
            + QStringList{"G1 X10.000 Y0.000", "G1 X0.000 Y0.000", "M2 (Program end)"})
        << 1;
    QTest::newRow("lines after the last marker are not a shape")
        << (program({rectangle(0, 0, 0, 10, 10)}) + rectangle(1, 20, 0, 30, 10).mid(1)) << 1;
}

void TestDXFSplitter::shapesBetweenMarkers()
{
    QFETCH(QStringList, lines);
    QFETCH(int, paths);
    Job job;
    job.lines = lines;
    const QStringList gcode = splitAndWait(job);
    QCOMPARE(firstPassPaths(gcode).size(), paths);
    if (paths == 0)
        QCOMPARE(gcode.join(QLatin1Char('\n')) + QLatin1Char('\n'), QString::fromLatin1(kEmptyMetricProgram));
}

void TestDXFSplitter::exampleProgram()
{
    // One square contour, depth 1 in passes of 0.5: the cutter runs one radius outside.
    Job job;
    job.lines = program({rectangle(0, 0, 0, 10, 10)});
    const QStringList square{"G0 X11.000 Y11.000", "G1 Z%1",  "G1 X11.000 Y11.000", "G1 X-1.000 Y11.000",
                             "G1 X-1.000 Y-1.000", "G1 X11.000 Y-1.000", "G1 X11.000 Y11.000"};
    QStringList expected{"G21", "G0 Z3.000", "F400", "S12000", "M3"};
    for (const char* z : {"-0.500", "-1.000"})
        expected << "G0 Z3.000" << square.join(QLatin1Char('|')).arg(QLatin1String(z)).split(QLatin1Char('|'));
    expected << "G92.1" << "G0 Z0" << "M5";
    QCOMPARE(splitAndWait(job), expected);
}

void TestDXFSplitter::passes_data()
{
    QTest::addColumn<float>("depth");
    QTest::addColumn<float>("depthPerPass");
    QTest::addColumn<QStringList>("plunges");

    QTest::newRow("two full passes") << 1.0f << 0.5f << QStringList{"G1 Z-0.500", "G1 Z-1.000"};
    QTest::newRow("the last pass ends at the depth")
        << 1.0f << 0.3f << QStringList{"G1 Z-0.300", "G1 Z-0.600", "G1 Z-0.900", "G1 Z-1.000"};
    QTest::newRow("depth below one pass: one pass at the depth") << 0.3f << 0.5f << QStringList{"G1 Z-0.300"};
    QTest::newRow("depth 0: one pass at 0") << 0.0f << 0.5f << QStringList{"G1 Z0.000"};
    QTest::newRow("depth 0 needs no depth per pass") << 0.0f << 0.0f << QStringList{"G1 Z0.000"};
}

void TestDXFSplitter::passes()
{
    QFETCH(float, depth);
    QFETCH(float, depthPerPass);
    QFETCH(QStringList, plunges);
    Job job;
    job.lines = program({rectangle(0, 0, 0, 10, 10)});
    job.depth = depth;
    job.depthPerPass = depthPerPass;
    QCOMPARE(::plunges(splitAndWait(job)), plunges);
}

void TestDXFSplitter::unitLine_data()
{
    QTest::addColumn<QString>("unitLine");
    QTest::addColumn<QStringList>("header");

    QTest::newRow("G20 alone: inches") << "G20" << QStringList{"G20", "G0 Z0.118", "F15.748", "S12000", "M3"};
    QTest::newRow("G20 with a comment: millimetres")
        << "G20 (Units in inches)" << QStringList{"G21", "G0 Z3.000", "F400", "S12000", "M3"};
    QTest::newRow("lower case g20: millimetres") << "g20" << QStringList{"G21", "G0 Z3.000", "F400", "S12000", "M3"};
    QTest::newRow("G21") << "G21" << QStringList{"G21", "G0 Z3.000", "F400", "S12000", "M3"};
}

void TestDXFSplitter::unitLine()
{
    QFETCH(QString, unitLine);
    QFETCH(QStringList, header);
    Job job;
    job.lines = program({rectangle(0, 0, 0, 1, 1)}, unitLine);
    QCOMPARE(splitAndWait(job).mid(0, 5), header);
}

void TestDXFSplitter::inchOffsetsScaled()
{
    // A square of one inch; a cutter of 2.54 mm has a radius of 0.05 inch. Depths are
    // millimetres written in inches; X and Y stay as given.
    Job job;
    job.lines = program({rectangle(0, 0, 0, 1, 1)}, QStringLiteral("G20"));
    job.toolDiameter = 2.54f;
    job.depth = 1;
    job.depthPerPass = 1;
    const QStringList gcode = splitAndWait(job);
    QCOMPARE(plunges(gcode), QStringList{"G1 Z-0.039"});
    QCOMPARE(firstPassPaths(gcode), (QVector<QStringList>{{"X1.050 Y1.050", "X-0.050 Y1.050", "X-0.050 Y-0.050",
                                                            "X1.050 Y-0.050", "X1.050 Y1.050"}}));
}

void TestDXFSplitter::pocketRingsInnermostFirst()
{
    // A 20 mm square, cutter 2 mm: rings 1, 1.1, 1.7, 2.3 … 9.5 mm inside the outline, 16 of
    // them; at 10.1 mm nothing is left. The innermost is milled first.
    Job job;
    job.lines = program({rectangle(0, 0, 0, 20, 20)});
    job.mode = SplitInfill;
    const QVector<QStringList> paths = firstPassPaths(splitAndWait(job));
    QCOMPARE(paths.size(), 16);
    QCOMPARE(paths.first(), (QStringList{"X10.500 Y10.500", "X9.500 Y10.500", "X9.500 Y9.500", "X10.500 Y9.500",
                                         "X10.500 Y10.500"}));
    QCOMPARE(paths.at(1), (QStringList{"X11.100 Y11.100", "X8.900 Y11.100", "X8.900 Y8.900", "X11.100 Y8.900",
                                       "X11.100 Y11.100"}));
    QCOMPARE(paths.at(14), (QStringList{"X18.900 Y18.900", "X1.100 Y18.900", "X1.100 Y1.100", "X18.900 Y1.100",
                                        "X18.900 Y18.900"}));
    QCOMPARE(paths.last(), (QStringList{"X19.000 Y19.000", "X1.000 Y19.000", "X1.000 Y1.000", "X19.000 Y1.000",
                                        "X19.000 Y19.000"}));
}

void TestDXFSplitter::nestedOutlines_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("paths");

    // The inner square is a hole: rings 1, 1.1, 1.7 … 4.7 mm from both outlines (eight
    // rings of two paths each) fill the 10 mm wide band.
    QTest::newRow("pocket: a ring-shaped pocket") << int(SplitInfill) << 16;
    QTest::newRow("cut: two contours") << int(SplitCut) << 2;
}

void TestDXFSplitter::nestedOutlines()
{
    QFETCH(int, mode);
    QFETCH(int, paths);
    Job job;
    job.lines = program({rectangle(0, 0, 0, 40, 40), rectangle(1, 10, 10, 30, 30)});
    job.mode = mode;
    const QVector<QStringList> found = firstPassPaths(splitAndWait(job));
    QCOMPARE(found.size(), paths);
    if (mode == SplitInfill) {
        // The innermost ring first: 4.7 mm from both outlines, the hole's path first.
        QCOMPARE(found.at(0), (QStringList{"X5.300 Y5.300", "X5.300 Y34.700", "X34.700 Y34.700", "X34.700 Y5.300",
                                           "X5.300 Y5.300"}));
        QCOMPARE(found.at(1), (QStringList{"X35.300 Y35.300", "X4.700 Y35.300", "X4.700 Y4.700", "X35.300 Y4.700",
                                           "X35.300 Y35.300"}));
        // Nothing is milled inside the hole, nor closer to its edge than the cutter's radius.
        static const QRegularExpression xy(QStringLiteral("^X(\\S+) Y(\\S+)$"));
        for (const QStringList& path : found) {
            for (const QString& point : path) {
                const QRegularExpressionMatch m = xy.match(point);
                QVERIFY(m.hasMatch());
                const double x = m.captured(1).toDouble();
                const double y = m.captured(2).toDouble();
                QVERIFY2(!(x > 9.001 && x < 30.999 && y > 9.001 && y < 30.999), qPrintable(point));
            }
        }
    } else {
        // The hole's outline shrunk towards its centre, the outer outline widened.
        QCOMPARE(found.at(0), (QStringList{"X11.000 Y11.000", "X11.000 Y29.000", "X29.000 Y29.000", "X29.000 Y11.000",
                                           "X11.000 Y11.000"}));
        QCOMPARE(found.at(1), (QStringList{"X41.000 Y41.000", "X-1.000 Y41.000", "X-1.000 Y-1.000", "X41.000 Y-1.000",
                                           "X41.000 Y41.000"}));
    }
}

void TestDXFSplitter::refusedJobs_data()
{
    QTest::addColumn<float>("toolDiameter");
    QTest::addColumn<float>("depth");
    QTest::addColumn<float>("depthPerPass");
    QTest::addColumn<float>("feed");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each would mill rings or passes without end.
    QTest::newRow("no cutter") << 0.0f << 1.0f << 0.5f << 400.0f;
    QTest::newRow("negative cutter") << -1.0f << 1.0f << 0.5f << 400.0f;
    QTest::newRow("no depth per pass") << 2.0f << 1.0f << 0.0f << 400.0f;
    QTest::newRow("negative depth per pass") << 2.0f << 1.0f << -0.5f << 400.0f;
    QTest::newRow("negative depth, no depth per pass") << 2.0f << -1.0f << -5.0f << 400.0f;
    QTest::newRow("cutter not a number") << nan << 1.0f << 0.5f << 400.0f;
    QTest::newRow("infinite cutter") << inf << 1.0f << 0.5f << 400.0f;
    QTest::newRow("feed not a number") << 2.0f << 1.0f << 0.5f << nan;
}

void TestDXFSplitter::refusedJobs()
{
    QFETCH(float, toolDiameter);
    QFETCH(float, depth);
    QFETCH(float, depthPerPass);
    QFETCH(float, feed);
    Job job;
    job.lines = program({rectangle(0, 0, 0, 20, 20)});
    job.mode = SplitInfill;
    job.toolDiameter = toolDiameter;
    job.depth = depth;
    job.depthPerPass = depthPerPass;
    job.feed = feed;
    // The job ends, once, with the empty program.
    QCOMPARE(splitAndWait(job), QStringList());
}

void TestDXFSplitter::secondJobRefusedWhileOneRuns()
{
    DXFSplitter splitter;
    QSignalSpy finished(&splitter, &DXFSplitter::finished);
    QVERIFY(splitter.split(program({rectangle(0, 0, 0, 20, 20)}), 400, 12000, 1, 0.5f, 2, SplitInfill));
    // Until its end is reported through the event loop the job runs, however quick its worker:
    // another is refused and nothing is read.
    QVERIFY(splitter.isRunning());
    QVERIFY(!splitter.split(program({rectangle(0, 0, 0, 10, 10)}), 400, 12000, 1, 0.5f, 2, SplitCut));
    QCOMPARE(splitter.getGcode(), QByteArray());
    QVERIFY(finished.wait(60000));
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
    QVERIFY(!splitter.isRunning());
    // The first job's program: the pocket's 16 rings.
    QCOMPARE(firstPassPaths(splitter.getGcodeLines()).size(), 16);
    // Afterwards a new job is taken.
    QVERIFY(splitter.split(program({rectangle(0, 0, 0, 10, 10)}), 400, 12000, 1, 0.5f, 2, SplitCut));
    QVERIFY(finished.wait(60000));
    QCOMPARE(firstPassPaths(splitter.getGcodeLines()).size(), 1);
}

void TestDXFSplitter::destructorWaitsForTheWorker()
{
    // The worker writes the splitter's members: destroying it mid-job must wait, not crash.
    // Some 8000 rings of a fine cutter keep it busy for a while.
    auto splitter = std::make_unique<DXFSplitter>();
    QVERIFY(splitter->split(program({rectangle(0, 0, 0, 100, 100)}), 400, 12000, 1, 0.5f, 0.02f, SplitInfill));
    splitter.reset();
}

void TestDXFSplitter::nothingToCut_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("pocket") << int(SplitInfill);
    QTest::newRow("cut") << int(SplitCut);
}

void TestDXFSplitter::nothingToCut()
{
    // A single open line encloses nothing: no tool path, and the reason says so.
    QFETCH(int, mode);
    DXFSplitter splitter;
    QSignalSpy finished(&splitter, &DXFSplitter::finished);
    QVERIFY(splitter.split(program({shapeBlock(0, QStringLiteral("X0.000 Y0.000"), {QStringLiteral("G1 X50.000 Y0.000")})}),
                           400, 12000, 1, 0.5f, 2, mode));
    QVERIFY(finished.wait(60000));
    QCOMPARE(splitter.getGcode(), kEmptyMetricProgram);
    QVERIFY2(splitter.getError().startsWith(QLatin1String("nothing to cut in this drawing")), qPrintable(splitter.getError()));

    // The next job with something to cut has no reason.
    QVERIFY(splitter.split(program({rectangle(0, 0, 0, 20, 20)}), 400, 12000, 1, 0.5f, 2, mode));
    QVERIFY(finished.wait(60000));
    QCOMPARE(splitter.getError(), QString());
}

void TestDXFSplitter::pocketReportsRingsAndIsCancelled()
{
    // Some 8000 rings of a fine cutter: the rings made so far are reported as the work goes on,
    // and cancel ends the job early with the empty program and the reason. The cancel comes with
    // the first report, on the worker's own thread, before it looks at the job again: a fast
    // machine could otherwise make every ring before a cancel from this thread arrives.
    DXFSplitter splitter;
    QSignalSpy finished(&splitter, &DXFSplitter::finished);
    QSignalSpy progress(&splitter, &DXFSplitter::progress);
    const QMetaObject::Connection cancelAtFirst =
        connect(&splitter, &DXFSplitter::progress, &splitter, [&splitter] { splitter.cancel(); }, Qt::DirectConnection);
    QVERIFY(splitter.split(program({rectangle(0, 0, 0, 100, 100)}), 400, 12000, 1, 0.5f, 0.02f, SplitInfill));
    QVERIFY(finished.wait(60000));
    disconnect(cancelAtFirst);
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(progress.count(), 1);
    const int rings = progress.first().at(0).toInt();
    QVERIFY2(rings >= 1 && rings < 8000, qPrintable(QString::number(rings)));
    QCOMPARE(splitter.getGcode(), QByteArray());
    QCOMPARE(splitter.getError(), QStringLiteral("The pocket was cancelled."));

    // A cancelled splitter takes the next job as any other.
    QVERIFY(splitter.split(program({rectangle(0, 0, 0, 20, 20)}), 400, 12000, 1, 0.5f, 2, SplitInfill));
    QVERIFY(finished.wait(60000));
    QCOMPARE(firstPassPaths(splitter.getGcodeLines()).size(), 16);
    QCOMPARE(splitter.getError(), QString());
}

void TestDXFSplitter::stopsAtTheTimeLimit_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<float>("toolDiameter");
    QTest::addColumn<QString>("error");
    // 8000 rings take far more than a millisecond of processor time, on any machine.
    QTest::newRow("pocket") << int(SplitInfill) << 1 << 0.02f
                            << "The pocket used more than 0.001 s of processor time and was stopped; a larger cutter "
                               "makes fewer rings.";
    // Any work uses more than no processor time at all.
    QTest::newRow("contour") << int(SplitCut) << 0 << 2.0f
                             << "The contour used more than 0 s of processor time and was stopped; a drawing with "
                                "fewer or simpler outlines takes less time.";
}

void TestDXFSplitter::stopsAtTheTimeLimit()
{
    QFETCH(int, mode);
    QFETCH(int, limitMs);
    QFETCH(float, toolDiameter);
    QFETCH(QString, error);
    DXFSplitter splitter;
    splitter.setTimeLimit(limitMs);
    QSignalSpy finished(&splitter, &DXFSplitter::finished);
    QVERIFY(splitter.split(program({rectangle(0, 0, 0, 100, 100)}), 400, 12000, 1, 0.5f, toolDiameter, mode));
    QVERIFY(finished.wait(60000));
    QCOMPARE(splitter.getGcode(), QByteArray());
    QCOMPARE(splitter.getError(), error);
}

void TestDXFSplitter::programSizeBounded_data()
{
    QTest::addColumn<float>("depth");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("bytes");
    // The square contour of exampleProgram: a 29-byte header, two passes of 135 bytes, a
    // 15-byte footer.
    QTest::newRow("two passes, one byte too many") << 1.0f << qint64(313)
        << "The program would be 314 bytes, more than the 313 bytes a program may have; a larger cutter or depth "
           "per pass makes it smaller." << 0;
    QTest::newRow("two passes, just fits") << 1.0f << qint64(314) << QString() << 314;
    // Twenty passes of 124 bytes and their plunges: nineteen of 11 bytes, the last one
    // ("G1 Z-10.000") of 12.
    QTest::newRow("twenty passes") << 10.0f << qint64(1000)
        << "The program would be 2745 bytes, more than the 1000 bytes a program may have; a larger cutter or depth "
           "per pass makes it smaller." << 0;
}

void TestDXFSplitter::programSizeBounded()
{
    QFETCH(float, depth);
    QFETCH(qint64, maxBytes);
    QFETCH(QString, error);
    QFETCH(int, bytes);
    DXFSplitter splitter;
    splitter.setMaxProgramBytes(maxBytes);
    QSignalSpy finished(&splitter, &DXFSplitter::finished);
    QVERIFY(splitter.split(program({rectangle(0, 0, 0, 10, 10)}), 400, 12000, depth, 0.5f, 2, SplitCut));
    QVERIFY(finished.wait(60000));
    QCOMPARE(splitter.getError(), error);
    QCOMPARE(splitter.getGcode().size(), bytes);
}

void TestDXFSplitter::hugePocketRefusedWithItsSize()
{
    // A thousand rings milled in ten thousand passes: over 2 GB of program. It is refused as
    // soon as the rings made so far are too many, long before the last; each ring of a square
    // adds as much as the one before, while the area cleared shrinks.
    DXFSplitter splitter;
    QSignalSpy finished(&splitter, &DXFSplitter::finished);
    QVERIFY(splitter.split(program({rectangle(0, 0, 0, 100, 100)}), 400, 12000, 1000, 0.1f, 0.1f, SplitInfill));
    QVERIFY(finished.wait(120000));
    QCOMPARE(splitter.getGcode(), QByteArray());
    QCOMPARE(splitter.getError(), QStringLiteral("The program would be larger than the 64.0 MB a program may have: the "
                                                 "rings that clear the first 5.8 % of the pocket already make 65.1 MB; "
                                                 "a larger cutter or depth per pass makes it smaller."));
}

void TestDXFSplitter::jobProgramFails_data()
{
    QTest::addColumn<QByteArray>("script"); // the job program; none when empty
    QTest::addColumn<bool>("clockReadable");
    QTest::addColumn<QString>("error");     // %1: the job program's path
    const QString noResult =
        QStringLiteral("The contour could not be calculated: the calculation program stopped without a result.");
    QTest::newRow("no job program")
        << QByteArray() << true << "The contour could not be calculated: the calculation program %1 cannot be started.";
    QTest::newRow("ends without a word") << QByteArray("#!/bin/sh\ncat >/dev/null\n") << true << noResult;
    // As when the system takes the processor or the memory from it.
    QTest::newRow("killed") << QByteArray("#!/bin/sh\ncat >/dev/null\nkill -9 $$\n") << true << noResult;
    // Told at once, not after the time limit.
    QTest::newRow("writes what is no record")
        << QByteArray("#!/bin/sh\ncat >/dev/null\necho 'ring 1'\nexec sleep 600\n") << true << noResult;
    // A head that declares a piece of the program of 2 GB, then the start of it: refused at once.
    QTest::newRow("writes a head longer than any record")
        << QByteArray("#!/bin/sh\ncat >/dev/null\nprintf 'P\\177\\377\\377\\377G21\\n'\nexec sleep 600\n") << true
        << noResult;
    // Counts of rings as fast as it can: the first count told again is no job's.
    QTest::newRow("floods one count of rings")
        << QByteArray("#!/usr/bin/python3\nimport sys\nsys.stdin.buffer.read()\nrecord = b'R\\0\\0\\0\\4\\0\\0\\0\\1'\n"
                      "while True:\n    sys.stdout.buffer.write(record * 100000)\n")
        << true << noResult;
    // Counts going up one by one, ended where the program's bound of 1 MB ends a pocket: 10001
    // rings (about 90 KB of records).
    QTest::newRow("floods counts of rings going up")
        << QByteArray("#!/usr/bin/python3\nimport struct, sys\nsys.stdin.buffer.read()\n"
                      "flood = b''.join(b'R\\0\\0\\0\\4' + struct.pack('>i', n) for n in range(1, 20001))\n"
                      "sys.stdout.buffer.write(flood)\nsys.stdout.flush()\nimport time\ntime.sleep(600)\n")
        << true << noResult;
    // Waits for a pipe nobody writes to: ten times the limit of 1 s.
    QTest::newRow("never ends")
        << QByteArray("#!/bin/sh\ncat >/dev/null\nmkfifo \"$0.fifo\"\nexec cat \"$0.fifo\"\n") << true
        << "The contour could not be calculated: %1 stood still for 10 s, neither computing nor waiting for a "
           "processor (it waited for something else, such as a file that does not answer), and was stopped.";
    // Where the program's processor time cannot be read, ten times the limit by the clock.
    QTest::newRow("never ends, busy, clock unreadable")
        << QByteArray("#!/bin/sh\ncat >/dev/null\nwhile :; do :; done\n") << false
        << "The contour could not be calculated: %1 ran for 10 s by the clock and was stopped: this system does not "
           "show how much processor time a program uses (no /proc), so its time is bounded by the clock instead.";
}

void TestDXFSplitter::jobProgramFails()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, clockReadable);
    QFETCH(QString, error);
    QTemporaryDir installation;
    const QString jobProgram = jobProgramIn(installation);
    if (!script.isEmpty())
        QVERIFY(installJobProgram(installation, script));
    // A folder that does not exist stands for a system without /proc.
    ProcessorTimeLimit::setProcessesFolder(clockReadable ? QStringLiteral("/proc")
                                                         : QDir(installation.path()).filePath(QStringLiteral("no-proc")));
    const auto restore = qScopeGuard([] { ProcessorTimeLimit::setProcessesFolder(QStringLiteral("/proc")); });
    DXFSplitter splitter(nullptr, installation.path());
    // Far more than the splitter's own work takes, also in a sanitizer build.
    splitter.setTimeLimit(1000);
    splitter.setMaxProgramBytes(1000000);
    QSignalSpy finished(&splitter, &DXFSplitter::finished);
    QVERIFY(splitter.split(program({rectangle(0, 0, 0, 10, 10)}), 400, 12000, 1, 0.5f, 2, SplitCut));
    QVERIFY(finished.wait(60000));
    QCOMPARE(splitter.getError(), error.replace(QLatin1String("%1"), jobProgram));
    QCOMPARE(splitter.getGcode(), QByteArray());
}

void TestDXFSplitter::jobProgramStoppedForItsMemory()
{
    // Megabyte after megabyte, each written to, past the job program's memory limit; the
    // processor time it takes for that counts far below its limit.
    QTemporaryDir installation;
    const QString jobProgram = jobProgramIn(installation);
    QVERIFY(installJobProgram(installation, "#!/usr/bin/python3\nimport sys\nsys.stdin.buffer.read()\nheld = []\n"
                                            "while True:\n    held.append(b'x' * (1 << 20))\n"));
    DXFSplitter splitter(nullptr, installation.path());
    splitter.setMemoryLimit(100000000);
    QSignalSpy finished(&splitter, &DXFSplitter::finished);
    QVERIFY(splitter.split(program({rectangle(0, 0, 0, 10, 10)}), 400, 12000, 1, 0.5f, 2, SplitInfill));
    QVERIFY(finished.wait(60000));
    QCOMPARE(splitter.getError(),
             QStringLiteral("The pocket could not be calculated: %1 needed more than 100 MB of memory and was stopped.")
                 .arg(jobProgram));
    QCOMPARE(splitter.getGcode(), QByteArray());
}

void TestDXFSplitter::jobProgramBoundedFromItsStart()
{
    // Clang tells a sanitizer by __has_feature, GCC (the ThreadSanitizer build's) by its macros.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    QSKIP("A build with a sanitizer bounds its children by looks alone");
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    QSKIP("A build with a sanitizer bounds its children by looks alone");
#endif
    // The job program as the 3D page starts it, through a job: from its start, before it could
    // reserve anything, the system holds its address space to twice its memory limit. A program
    // that reserves room without touching it is held by that alone: the looks see only what is
    // resident. The stand-in tells its process id and waits until the job is cancelled.
    QTemporaryDir installation;
    // Beside it, the file with its process id.
    QVERIFY(installJobProgram(installation, "#!/usr/bin/python3\nimport os, time\n"
                                            "open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'pid'), 'w')"
                                            ".write(str(os.getpid()))\ntime.sleep(600)\n"));
    const QString pidFile = QDir(installation.path()).filePath(QStringLiteral("Module/DXF/pid"));
    DXFSplitter splitter(nullptr, installation.path());
    splitter.setMemoryLimit(100000000);
    QSignalSpy finished(&splitter, &DXFSplitter::finished);
    QVERIFY(splitter.split(program({rectangle(0, 0, 0, 10, 10)}), 400, 12000, 1, 0.5f, 2, SplitInfill));
    const auto end = qScopeGuard([&] {
        splitter.cancel();
        QVERIFY(finished.wait(60000));
    });
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 60000);
    QFile pid(pidFile);
    QVERIFY(pid.open(QIODevice::ReadOnly));
    QFile limits(QStringLiteral("/proc/%1/limits").arg(QString::fromLatin1(pid.readAll())));
    QVERIFY(limits.open(QIODevice::ReadOnly));
    const QStringList bound = QString::fromLatin1(limits.readAll()).split(QLatin1Char('\n')).filter(QStringLiteral("Max address space"));
    QCOMPARE(bound.size(), 1);
    QCOMPARE(bound.first().simplified(), QStringLiteral("Max address space 200000000 200000000 bytes"));
}

TEST_GUILESS_MAIN(TestDXFSplitter)
#include "tst_DXFSplitter.moc"
