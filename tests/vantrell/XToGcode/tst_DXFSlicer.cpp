// DXFSlicer with real child processes: the configuration rewrite, the child's argument list and
// environment (recorded by small stand-ins for the launcher), one answer per start whatever
// happens to the child, and Debian's dxf2gcode on drawings made by ezdxf and on drawings of the
// test data, each result split as the 3D page splits it.
#include "vantrell/XToGcode/DXFSlicer.h"
#include "vantrell/XToGcode/DXFSplitter.h"
#include "vantrell/XToGcode/XToGcodeLog.h"

#include "tests/support/BusyPrograms.h"
#include "tests/support/CapturedOutput.h"
#include "tests/support/ProgramActivity.h"
#include "tests/support/StarvedProgram.h"
#include "tests/support/TestData.h"
#include "tests/support/TimeFactor.h"
#include "tests/vantrell/XToGcode/DxfInstallation.h"
#include "tests/vantrell/XToGcode/ProcessAlive.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include "tests/support/TestMain.h"

#include <cmath>
#include <csignal>
#include <limits>

namespace {

// Stand-ins for the launcher, run by /usr/bin/python3 with its arguments: the entry script,
// the drawing, "-e", the export path without ".ngc", "-q".
// Notes its arguments, working directory and environment in "record.json".
const QByteArray kRecordingLauncher = R"(import json, os, sys
json.dump({"argv": sys.argv, "cwd": os.getcwd(), "env": dict(os.environ)}, open("record.json", "w"))
)";
// Exports the drawing unchanged.
const QByteArray kCopyingLauncher = R"(import shutil, sys
shutil.copyfile(sys.argv[2], sys.argv[4] + ".ngc")
)";
const QByteArray kFailingLauncher = "import sys\nsys.exit(1)\n";
// Notes its process id and never ends.
const QByteArray kHangingLauncher = R"(import os, time
open("pid", "w").write(str(os.getpid()))
time.sleep(600)
)";
// Works without end: uses processor time until it is stopped.
const QByteArray kBusyLauncher = "while True:\n    pass\n";
// Notes its process id and works without end.
const QByteArray kNotedBusyLauncher = R"(import os
open("pid", "w").write(str(os.getpid()))
while True:
    pass
)";
// Exports the drawing unchanged, then crashes as a program whose memory is damaged does (without
// leaving a core file).
const QByteArray kCrashingLauncher = R"(import os, resource, shutil, signal, sys
shutil.copyfile(sys.argv[2], sys.argv[4] + ".ngc")
resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
os.kill(os.getpid(), signal.SIGSEGV)
)";
// Notes its process id and computes until a file "gate" is there; then computes for 30 ms of its
// own processor time and exports the drawing unchanged.
const QByteArray kComputingGatedLauncher = R"(import os, shutil, sys, time
open("pid", "w").write(str(os.getpid()))
while not os.path.exists("gate"):
    pass
start = time.process_time()
while time.process_time() - start < 0.03:
    pass
shutil.copyfile(sys.argv[2], sys.argv[4] + ".ngc")
)";
// Writes a Python error as dxf2gcode's own would end, and exports nothing.
const QByteArray kRecursionErrorLauncher = R"(import sys
print("Traceback (most recent call last):", file=sys.stderr)
print("RecursionError: maximum recursion depth exceeded in comparison", file=sys.stderr)
sys.exit(1)
)";
// Notes its process id, waits until a file "gate" is there, then runs the project's launcher
// (copied beside it as "project-launcher.py") as Vantrell runs it.
const QByteArray kGatedLauncher = R"(import os, runpy, sys, time
open("pid", "w").write(str(os.getpid()))
while not os.path.exists("gate"):
    time.sleep(0.05)
sys.argv[0] = os.path.join(os.path.dirname(os.path.abspath(sys.argv[0])), "project-launcher.py")
runpy.run_path(sys.argv[0], run_name="__main__")
)";
// Megabyte after megabyte, each written to, so that it is resident.
const QByteArray kAllocatingLauncher = "held = []\nwhile True:\n    held.append(b'x' * (1 << 20))\n";
// Writes error text as fast as Python writes: gigabytes in seconds.
const QByteArray kErrorFloodLauncher = R"(import sys
line = "Traceback: " + "x" * 4000 + "\n"
while True:
    sys.stderr.write(line)
)";
// Hangs on a drawing that says "slow", exports any other unchanged.
const QByteArray kSlowOrFastLauncher = R"(import shutil, sys, time
if b"slow" in open(sys.argv[2], "rb").read():
    time.sleep(600)
shutil.copyfile(sys.argv[2], sys.argv[4] + ".ngc")
)";

// A drawing made by ezdxf: `script` draws into `msp` of the document `doc`.
QByteArray ezdxfDrawing(const QString& version, const QString& script)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drawing.dxf"));
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, ezdxf\ndoc = ezdxf.new('%1')\nmsp = doc.modelspace()\n%2\ndoc.saveas(sys.argv[1])\n")
                      .arg(version, script),
                  path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        qWarning() << "ezdxf:" << python.readAllStandardError();
    return TestFiles::read(path);
}

// The program lines without empty ones, as the 3D page takes them.
QStringList programLines(const QString& gcode)
{
    return gcode.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Splits dxf2gcode's export as the 3D page does (its first four lines dropped) and returns the
// first pass's paths, each as its "X… Y…" points.
QVector<QStringList> splitPaths(const QStringList& lines, float toolDiameter, int mode)
{
    DXFSplitter splitter;
    QSignalSpy finished(&splitter, &DXFSplitter::finished);
    if (!splitter.split(lines.mid(4), 400, 12000, 1, 1, toolDiameter, mode) || !finished.wait(120000))
        return {};
    QVector<QStringList> paths;
    for (const QString& line : splitter.getGcodeLines()) {
        if (line.startsWith(QLatin1String("G1 Z")))
            paths.append(QStringList());
        else if (line.startsWith(QLatin1String("G1 X")) && !paths.isEmpty())
            paths.last().append(line.mid(3));
    }
    return paths;
}

// A configuration with the traps of a real one: keys inside longer keys and comments, spacing
// of its own, tool 1 between other tools with its keys in another order. %1 to %4: slice depth,
// mill depth, feed, speed.
const char kConfigTemplate[] = R"(# f_g1_plane = 1 in a comment stays
[Version]
    config_version = 9.10

[Depth_Coordinates]
    axis3_retract = 3.0
    # axis3_slice_depth is the depth per pass
%1
%2
[Feed_Rates]
%3
    f_g1_depth = 150.0

[Layer_Options]
    f_g1_plane_identifiers = FeedXY, Fxy, VorschubXY, Vxy, F

[Tool_Parameters]
    [[2]]
        diameter = 2.0
        speed = 6000.0
        start_radius = 1.0
    [[1]]
        # the tool every layer uses
%4
%5
%6
    [[10]]
        diameter = 10.0
        speed = 6000.0
[Logging]
    logfile = ""
)";

QByteArray configText(const QStringList& lines)
{
    QString text = QString::fromLatin1(kConfigTemplate);
    for (const QString& line : lines)
        text = text.arg(line);
    return text.toLatin1();
}

const QStringList kStockLines{"    axis3_slice_depth=-1.5", "    axis3_mill_depth   =   -3.0   # final depth",
                              "    f_g1_plane = 400.0", "        speed = 6000.0", "        diameter = 2.0",
                              "        start_radius = 0.2"};

} // namespace

class TestDXFSlicer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void configRewrite_data();
    void configRewrite();
    void rewriteRefused_data();
    void rewriteRefused();
    void argumentsAndEnvironment();
    void drawingWrittenAsGiven();
    void oldExportRemovedBeforeEachRun();
    void drawingNotWritable();
    void missingLauncherAnswersEmpty();
    void standingStillStopped_data();
    void standingStillStopped();
    void starvedRunIsConverted();
    void secondStartSupersedesTheFirst();
    void destructorStopsTheProgram();
    void realConversion_data();
    void realConversion();
    void unreadableConfigurationGivesNoResult();
    void drawingsOfTheTestData_data();
    void drawingsOfTheTestData();
    void builtIntoTheRunFolder();
    void quietWithTheLogOff();
    void refusedWithItsReason_data();
    void refusedWithItsReason();
    void blockArraysUnfolded_data();
    void blockArraysUnfolded();
    void programErrorNamed_data();
    void programErrorNamed();
    void drillMarksAreCuts();
    void loadOfOtherProgramsRefusesNothing();
};

void TestDXFSlicer::configRewrite_data()
{
    QTest::addColumn<bool>("infill");
    QTest::addColumn<bool>("engrave");
    QTest::addColumn<float>("depthPerPass");
    QTest::addColumn<float>("thickness");
    QTest::addColumn<float>("feedrate");
    QTest::addColumn<float>("speed");
    QTest::addColumn<QStringList>("lines"); // the six lines of the template after the rewrite

    const QStringList contours{"    axis3_slice_depth = 1e-07", "    axis3_mill_depth = -1e-07", "    f_g1_plane = 400",
                               "        speed = 12000", "        diameter = 0", "        start_radius = 0"};
    QTest::newRow("cut: practically zero") << false << false << 0.5f << 3.0f << 400.0f << 12000.0f << contours;
    QTest::newRow("pocket: practically zero") << true << false << 0.5f << 3.0f << 400.0f << 12000.0f << contours;
    QTest::newRow("both flags count as pocket") << true << true << 0.5f << 3.0f << 400.0f << 12000.0f << contours;
    const QStringList engraving{"    axis3_slice_depth = 0.5", "    axis3_mill_depth = -3", "    f_g1_plane = 400",
                                "        speed = 12000", "        diameter = 0", "        start_radius = 0"};
    QTest::newRow("engraving: depth per pass and thickness") << false << true << 0.5f << 3.0f << 400.0f << 12000.0f << engraving;
    QTest::newRow("engraving: thickness stored negative") << false << true << 0.5f << -3.0f << 400.0f << 12000.0f << engraving;
    QTest::newRow("six significant digits")
        << false << true << 0.123456789f << 2.5f << 333.3f << 24000.5f
        << QStringList{"    axis3_slice_depth = 0.123457", "    axis3_mill_depth = -2.5", "    f_g1_plane = 333.3",
                       "        speed = 24000.5", "        diameter = 0", "        start_radius = 0"};
}

void TestDXFSlicer::configRewrite()
{
    QFETCH(bool, infill);
    QFETCH(bool, engrave);
    QFETCH(float, depthPerPass);
    QFETCH(float, thickness);
    QFETCH(float, feedrate);
    QFETCH(float, speed);
    QFETCH(QStringList, lines);
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    QVERIFY(installation.installStandIn(kRecordingLauncher));
    QVERIFY(writeFile(installation.configFile(), configText(kStockLines)));
    DXFSlicerSettings settings = cutJob("0\nEOF\n");
    settings.infill = infill;
    settings.engrave = engrave;
    settings.depthPerPass = depthPerPass;
    settings.thickness = thickness;
    settings.feedrate = feedrate;
    settings.speed = speed;
    DxfConverter converter(installation);
    converter.slicer.startProcess(&settings);
    QTRY_COMPARE_WITH_TIMEOUT(converter.done.count(), 1, 30000);
    // The run went ahead with the rewritten file; everything else of it is as it was.
    QVERIFY(!installation.read(QStringLiteral("record.json")).isEmpty());
    QCOMPARE(QString::fromLatin1(TestFiles::read(installation.configFile())), QString::fromLatin1(configText(lines)));
}

void TestDXFSlicer::rewriteRefused_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<float>("feedrate");
    QTest::addColumn<float>("speed");

    // A key left out would give dxf2gcode's default depth of several millimetres.
    QByteArray noTool = configText(kStockLines);
    noTool.replace("[[1]]", "[[3]]");
    QStringList noStartRadius = kStockLines;
    noStartRadius[5] = QStringLiteral("        # start_radius = 0.2");
    QStringList noMillDepth = kStockLines;
    noMillDepth[1] = QStringLiteral("    axis3_mill_depth_old = -3.0");
    QTest::newRow("no tool 1") << noTool << 400.0f << 12000.0f;
    QTest::newRow("tool 1 without a start radius") << configText(noStartRadius) << 400.0f << 12000.0f;
    QTest::newRow("no mill depth") << configText(noMillDepth) << 400.0f << 12000.0f;
    QTest::newRow("feed not a number") << configText(kStockLines) << std::numeric_limits<float>::quiet_NaN() << 12000.0f;
    QTest::newRow("infinite speed") << configText(kStockLines) << 400.0f << std::numeric_limits<float>::infinity();
}

void TestDXFSlicer::rewriteRefused()
{
    QFETCH(QByteArray, config);
    QFETCH(float, feedrate);
    QFETCH(float, speed);
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    QVERIFY(installation.installStandIn(kRecordingLauncher));
    QVERIFY(writeFile(installation.configFile(), config));
    DXFSlicerSettings settings = cutJob("0\nEOF\n");
    settings.feedrate = feedrate;
    settings.speed = speed;
    DxfConverter converter(installation);
    converter.slicer.startProcess(&settings);
    // The answer comes through the event loop, as from a run.
    QCOMPARE(converter.done.count(), 0);
    QVERIFY(converter.answeredOnceEmpty());
    // Nothing ran, nothing was written.
    QVERIFY(installation.read(QStringLiteral("record.json")).isEmpty());
    QCOMPARE(TestFiles::read(installation.configFile()), config);
}

void TestDXFSlicer::argumentsAndEnvironment()
{
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    QVERIFY(installation.installStandIn(kRecordingLauncher));
    DXFSlicerSettings settings = cutJob("0\nEOF\n");
    DxfConverter converter(installation);
    converter.slicer.startProcess(&settings);
    QVERIFY(converter.answeredOnceEmpty());

    const QJsonObject record = QJsonDocument::fromJson(installation.read(QStringLiteral("record.json"))).object();
    const QString module = installation.moduleDir();
    QCOMPARE(converter.slicer.getWorkingDir(), module);
    QCOMPARE(record.value(QStringLiteral("argv")).toVariant().toStringList(),
             (QStringList{module + "/dxf2gcode/launcher.py", "/usr/bin/dxf2gcode", module + "/buffer.dxf", "-e",
                          module + "/out", "-q"}));
    QCOMPARE(QFileInfo(record.value(QStringLiteral("cwd")).toString()).canonicalFilePath(), QFileInfo(module).canonicalFilePath());
    const QJsonObject env = record.value(QStringLiteral("env")).toObject();
    QCOMPARE(env.value(QStringLiteral("HOME")).toString(), module + "/home");
    QCOMPARE(env.value(QStringLiteral("QT_QPA_PLATFORM")).toString(), QStringLiteral("offscreen"));
    QCOMPARE(env.value(QStringLiteral("PATH")).toString(), qEnvironmentVariable("PATH"));
    for (const QString& name : env.keys())
        QVERIFY2(!name.startsWith(QLatin1String("WINPY")), qPrintable(name));
    // The project's files were placed below the private HOME.
    QCOMPARE(TestFiles::read(installation.postprocessorFile()), TestFiles::read(projectFile(QStringLiteral("postpro_config.cfg"))));
    QVERIFY(TestFiles::read(installation.configFile()).contains("config_version = 9.10"));
}

void TestDXFSlicer::drawingWrittenAsGiven()
{
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    QVERIFY(installation.installStandIn(kCopyingLauncher));
    // With one cutting move, so the export counts as a program.
    static const char bytes[] = "0\r\nSECTION\r\nG1 X1 Y1\r\n\xc3\xa4\x00tail";
    DXFSlicerSettings settings = cutJob(QByteArray(bytes, sizeof(bytes) - 1));
    DxfConverter converter(installation);
    converter.slicer.startProcess(&settings);
    QTRY_COMPARE_WITH_TIMEOUT(converter.done.count(), 1, 30000);
    QCOMPARE(installation.read(QStringLiteral("buffer.dxf")), settings.fileBytes);
    QVERIFY(converter.slicer.getGcode().startsWith(QLatin1String("0\nSECTION\nG1 X1 Y1\n")));
}

void TestDXFSlicer::oldExportRemovedBeforeEachRun()
{
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    QVERIFY(installation.installStandIn(kFailingLauncher));
    QVERIFY(writeFile(QDir(installation.moduleDir()).filePath(QStringLiteral("out.ngc")), "G0 X1 Y1\n"));
    DXFSlicerSettings settings = cutJob("0\nEOF\n");
    DxfConverter converter(installation);
    converter.slicer.startProcess(&settings);
    QVERIFY(converter.answeredOnceEmpty());
    QVERIFY(!QFileInfo::exists(QDir(installation.moduleDir()).filePath(QStringLiteral("out.ngc"))));
}

void TestDXFSlicer::drawingNotWritable()
{
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    QVERIFY(installation.installStandIn(kRecordingLauncher));
    // The drawing's name is taken by a folder: an old drawing would be converted in its place.
    QVERIFY(QDir().mkpath(QDir(installation.moduleDir()).filePath(QStringLiteral("buffer.dxf"))));
    DXFSlicerSettings settings = cutJob("0\nEOF\n");
    DxfConverter converter(installation);
    converter.slicer.startProcess(&settings);
    QVERIFY(converter.answeredOnceEmpty());
    QVERIFY(installation.read(QStringLiteral("record.json")).isEmpty());
    // No record at all is the same.
    converter.done.clear();
    converter.slicer.startProcess(nullptr);
    QVERIFY(converter.answeredOnceEmpty());
}

void TestDXFSlicer::missingLauncherAnswersEmpty()
{
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    QVERIFY(installation.removeLauncher());
    DXFSlicerSettings settings = cutJob("0\nEOF\n");
    DxfConverter converter(installation);
    converter.slicer.startProcess(&settings);
    QVERIFY(converter.answeredOnceEmpty());
}

void TestDXFSlicer::standingStillStopped_data()
{
    QTest::addColumn<QByteArray>("launcher");
    QTest::addColumn<bool>("halted"); // stopped by SIGSTOP once it runs
    QTest::newRow("waits for nothing that comes") << kHangingLauncher << false;
    QTest::newRow("halted while computing") << kNotedBusyLauncher << true;
}

void TestDXFSlicer::standingStillStopped()
{
    QFETCH(QByteArray, launcher);
    QFETCH(bool, halted);
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    QVERIFY(installation.installStandIn(launcher));
    DXFSlicerSettings settings = cutJob("0\nEOF\n");
    DxfConverter converter(installation);
    converter.slicer.startProcess(&settings);
    QTRY_VERIFY_WITH_TIMEOUT(installation.childPid() > 0, 30000);
    const qint64 pid = installation.childPid();
    if (halted)
        QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
    // Shortened only once the program runs: a loaded machine may take longer than that to start
    // it, and Python's start reads many files.
    converter.slicer.setStandstillWindow(500);
    QVERIFY(converter.answeredOnceEmpty());
    QCOMPARE(converter.slicer.getError(),
             QStringLiteral("dxf2gcode stood still for 0.5 s, neither computing nor waiting for a processor (it waited "
                            "for something else, such as a file that does not answer), and was stopped."));
    // Stopped and waited for: nothing of it is left.
    QVERIFY(!processAlive(pid));
}

void TestDXFSlicer::starvedRunIsConverted()
{
    // dxf2gcode starved by a busy machine: it gets about a two-hundredth of a processor, so its
    // 30 ms of processor time take seconds by the clock, far longer than the window in which a
    // program standing still is stopped. It waits for a processor all that time, and its export
    // counts.
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    QVERIFY(installation.installStandIn(kComputingGatedLauncher));
    StarvedProgram machine;
    QVERIFY(machine.started());
    DXFSlicerSettings settings = cutJob("starved\nG1 X1 Y1\n");
    DxfConverter converter(installation);
    converter.slicer.startProcess(&settings);
    QTRY_VERIFY_WITH_TIMEOUT(installation.childPid() > 0, 30000);
    QVERIFY(machine.starve(installation.childPid()));
    const int windowMs = 1000;
    converter.slicer.setStandstillWindow(windowMs);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(writeFile(QDir(installation.moduleDir()).filePath(QStringLiteral("gate")), QByteArray()));
    QTRY_COMPARE_WITH_TIMEOUT(converter.done.count(), 1, 300000);
    QCOMPARE(converter.slicer.getError(), QString());
    QCOMPARE(converter.slicer.getGcode(), QStringLiteral("starved\nG1 X1 Y1\n"));
    // Starved indeed: longer than the window.
    QVERIFY2(clock.elapsed() > windowMs, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
}

void TestDXFSlicer::secondStartSupersedesTheFirst()
{
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    QVERIFY(installation.installStandIn(kSlowOrFastLauncher));
    DxfConverter converter(installation);
    DXFSlicerSettings slow = cutJob("slow\n");
    DXFSlicerSettings fast = cutJob("fast\nG1 X1 Y1\n");
    converter.slicer.startProcess(&slow);
    converter.slicer.startProcess(&fast);
    QTRY_COMPARE_WITH_TIMEOUT(converter.done.count(), 1, 30000);
    QCOMPARE(converter.slicer.getGcode(), QStringLiteral("fast\nG1 X1 Y1\n"));
    // Anything the first run left in the event queue came before the second's answer.
    QCoreApplication::processEvents();
    QCOMPARE(converter.done.count(), 1);
}

void TestDXFSlicer::destructorStopsTheProgram()
{
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    QVERIFY(installation.installStandIn(kHangingLauncher));
    DXFSlicerSettings settings = cutJob("0\nEOF\n");
    auto slicer = std::make_unique<DXFSlicer>(nullptr, installation.path());
    slicer->startProcess(&settings);
    QTRY_VERIFY_WITH_TIMEOUT(installation.childPid() > 0, 30000);
    const qint64 pid = installation.childPid();
    QVERIFY(processAlive(pid));
    slicer.reset();
    QVERIFY(!processAlive(pid));
}

void TestDXFSlicer::realConversion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<int>("job"); // 0 pocket, 1 cut, 2 engraving
    QTest::addColumn<QString>("unitLine");
    QTest::addColumn<QStringList>("corners"); // of the first path the splitter makes, sorted
    QTest::addColumn<double>("radius");       // of every point of that path about (20, 20)

    const QString square = QStringLiteral("msp.add_lwpolyline([(0, 0), (20, 0), (20, 20), (0, 20)], close=True)");
    const QStringList widened{"X-1.000 Y-1.000", "X-1.000 Y21.000", "X21.000 Y-1.000", "X21.000 Y21.000", "X21.000 Y21.000"};
    QTest::newRow("square, R2000, cut") << "R2000" << square << 1 << "G21" << widened << 0.0;
    QTest::newRow("square, R12, cut")
        << "R12" << "msp.add_polyline2d([(0, 0), (20, 0), (20, 20), (0, 20)], close=True)" << 1 << "G21" << widened << 0.0;
    // The innermost of 16 rings of a 2 mm cutter in a 20 mm square.
    QTest::newRow("square, pocket") << "R2000" << square << 0 << "G21"
                                    << QStringList{"X10.500 Y10.500", "X10.500 Y10.500", "X10.500 Y9.500", "X9.500 Y10.500",
                                                   "X9.500 Y9.500"} << 0.0;
    // The hole's outline shrunk, milled first.
    QTest::newRow("nested squares, cut")
        << "R2000" << "msp.add_lwpolyline([(0, 0), (40, 0), (40, 40), (0, 40)], close=True)\n"
                      "msp.add_lwpolyline([(10, 10), (30, 10), (30, 30), (10, 30)], close=True)"
        << 1 << "G21" << QStringList{"X11.000 Y11.000", "X11.000 Y11.000", "X11.000 Y29.000", "X29.000 Y11.000", "X29.000 Y29.000"}
        << 0.0;
    QTest::newRow("circle, cut") << "R2000" << "msp.add_circle((20, 20), 10)" << 1 << "G21" << QStringList() << 11.0;
    QTest::newRow("arc, engraving") << "R2000" << "msp.add_arc((20, 20), 10, 0, 90)" << 2 << "G21" << QStringList() << 0.0;
    // An outline of 3000 lines in one chain: dxf2gcode follows it one call per line, far past
    // Python's default depth, which the launcher raises.
    QTest::newRow("chain of 3000 lines, cut")
        << "R2000" << "import math\npts = [(10 + 80 * i / 3000, 50 + 20 * math.sin(i * 0.05)) for i in range(3001)]\n"
                      "pts += [(90, 10), (10, 10), pts[0]]\nfor a, b in zip(pts, pts[1:]):\n    msp.add_line(a, b)"
        << 1 << "G21" << QStringList() << 0.0;
    // An inch drawing stays in inches; the cutter's 2.54 mm are 0.1 inch.
    QTest::newRow("inch square, cut")
        << "R2000" << "doc.header['$INSUNITS'] = 1\nmsp.add_lwpolyline([(0, 0), (1, 0), (1, 1), (0, 1)], close=True)" << 1
        << "G20" << QStringList{"X-0.050 Y-0.050", "X-0.050 Y1.050", "X1.050 Y-0.050", "X1.050 Y1.050", "X1.050 Y1.050"} << 0.0;
}

void TestDXFSlicer::realConversion()
{
    QFETCH(QString, version);
    QFETCH(QString, drawing);
    QFETCH(int, job);
    QFETCH(QString, unitLine);
    QFETCH(QStringList, corners);
    QFETCH(double, radius);
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    DXFSlicerSettings settings = cutJob(ezdxfDrawing(version, drawing));
    QVERIFY(!settings.fileBytes.isEmpty());
    settings.infill = job == 0;
    settings.engrave = job == 2;
    settings.feedrate = 333;
    DxfConverter converter(installation);
    converter.slicer.startProcess(&settings);
    QTRY_COMPARE_WITH_TIMEOUT(converter.done.count(), 1, 60000);
    const QStringList lines = programLines(converter.slicer.getGcode());
    QVERIFY2(lines.size() > 10, qPrintable(lines.join(QLatin1Char('\n'))));

    // Four comment lines, then the unit line alone (the 3D page drops the four).
    for (int i = 0; i < 4; ++i)
        QVERIFY2(lines.at(i).startsWith(QLatin1Char('(')) && lines.at(i).endsWith(QLatin1Char(')')), qPrintable(lines.at(i)));
    QCOMPARE(lines.at(4), unitLine);
    QVERIFY(lines.contains(QStringLiteral("(* SHAPE Nr: 0 *)")));
    QCOMPARE(lines.last(), QStringLiteral("M2 (Program end)"));
    // Four closing lines: retract, spindle stop, back to the origin, the end.
    QCOMPARE(lines.mid(lines.size() - 3, 2), (QStringList{"M5", "G0 X0.000 Y0.000"}));
    QVERIFY(lines.at(lines.size() - 4).startsWith(QLatin1String("G0 Z")));
    for (const QString& line : lines)
        QVERIFY2(!line.contains(QLatin1String("G64")) && !line.contains(QLatin1String("M6")), qPrintable(line));
    QVERIFY(installation.badFiles().isEmpty());

    const QStringList depths = lines.filter(QRegularExpression(QStringLiteral("^G1 Z-")));
    if (job == 2) {
        // Engraving: the cutter's depth per pass down to the thickness, at the job's feed.
        QVERIFY(lines.contains(QStringLiteral("F333")));
        QCOMPARE(depths, (QStringList{"G1 Z-0.500", "G1 Z-1.000"}));
        QVERIFY(!lines.filter(QRegularExpression(QStringLiteral("^G[23] X"))).isEmpty());
        return;
    }
    // Pocket and cut: along the drawing at practically zero depth; the splitter does the rest.
    for (const QString& depth : depths)
        QCOMPARE(depth, QStringLiteral("G1 Z-0.000"));
    if (unitLine == QLatin1String("G21"))
        QVERIFY(lines.contains(QStringLiteral("F333")));
    const QVector<QStringList> paths = splitPaths(lines, unitLine == QLatin1String("G20") ? 2.54f : 2.0f, job);
    QVERIFY(!paths.isEmpty());
    QStringList first = paths.first();
    if (!corners.isEmpty()) {
        first.sort();
        QCOMPARE(first, corners);
    }
    if (radius > 0) {
        static const QRegularExpression xy(QStringLiteral("^X(\\S+) Y(\\S+)$"));
        for (const QString& point : first) {
            const QRegularExpressionMatch m = xy.match(point);
            QVERIFY(m.hasMatch());
            const double distance = std::hypot(m.captured(1).toDouble() - 20, m.captured(2).toDouble() - 20);
            QVERIFY2(std::fabs(distance - radius) < 0.01, qPrintable(point));
        }
    }
}

void TestDXFSlicer::unreadableConfigurationGivesNoResult()
{
    // dxf2gcode renames a configuration it cannot read to ".bad" and exports with its own
    // defaults, whose depths are not the job's: no result, and the project's file is placed
    // again for the next run.
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    QByteArray config = TestFiles::read(projectFile(QStringLiteral("config.cfg")));
    config.replace("axis3_retract = 3.0", "axis3_retract = high");
    QVERIFY(writeFile(installation.configFile(), config));
    DXFSlicerSettings settings = cutJob(ezdxfDrawing(QStringLiteral("R2000"), QStringLiteral("msp.add_circle((20, 20), 10)")));
    settings.engrave = true;
    DxfConverter converter(installation);
    converter.slicer.startProcess(&settings);
    QVERIFY(converter.answeredOnceEmpty());
    QVERIFY(installation.badFiles().isEmpty());

    converter.slicer.startProcess(&settings);
    QTRY_COMPARE_WITH_TIMEOUT(converter.done.count(), 2, 60000);
    const QStringList lines = programLines(converter.slicer.getGcode());
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^G1 Z-"))), (QStringList{"G1 Z-0.500", "G1 Z-1.000"}));
    QVERIFY(installation.badFiles().isEmpty());
}

void TestDXFSlicer::drawingsOfTheTestData_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<float>("toolDiameter"); // fits the drawing's narrowest parts
    QTest::newRow("screw, 3 mm long") << "screw.dxf" << 0.1f;
    QTest::newRow("tux") << "tux.dxf" << 1.0f;
    QTest::newRow("t-part") << "t-part.dxf" << 1.0f;
}

void TestDXFSlicer::drawingsOfTheTestData()
{
    QFETCH(QString, file);
    QFETCH(float, toolDiameter);
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    DXFSlicerSettings settings = cutJob(TestFiles::read(testDataFile(QStringLiteral("usr/share/librecad/library/misc/") + file)));
    QVERIFY(!settings.fileBytes.isEmpty());
    settings.diameter = toolDiameter;
    DxfConverter converter(installation);
    converter.slicer.startProcess(&settings);
    QTRY_COMPARE_WITH_TIMEOUT(converter.done.count(), 1, 60000);
    const QStringList lines = programLines(converter.slicer.getGcode());
    QVERIFY(lines.filter(QStringLiteral("(* SHAPE Nr:")).size() > 2);
    QVERIFY(installation.badFiles().isEmpty());
    for (int mode : {int(SplitInfill), int(SplitCut)})
        QVERIFY2(!splitPaths(lines, toolDiameter, mode).isEmpty(), mode == SplitInfill ? "pocket" : "cut");
}

void TestDXFSlicer::refusedWithItsReason_data()
{
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<QString>("start"); // of the reason
    QTest::addColumn<QString>("end");
    // Nothing dxf2gcode can cut: the reason names what the drawing holds instead.
    QTest::newRow("text only") << "msp.add_text('hello', dxfattribs={'height': 5})"
                               << "nothing to cut in this drawing (skipped: 1 TEXT)" << QString();
    QTest::newRow("hatch and 3D face")
        << "h = msp.add_hatch()\nh.paths.add_polyline_path([(0, 0), (10, 0), (10, 10)], is_closed=True)\n"
           "msp.add_3dface([(0, 0, 0), (10, 0, 0), (10, 10, 5)])"
        << "nothing to cut in this drawing (skipped: 1 3DFACE, 1 HATCH)" << QString();
    // Beyond any machine's reach: refused before dxf2gcode runs, the entity named.
    QTest::newRow("line to 1e300") << "msp.add_line((0, 0), (10, 0))\nmsp.add_line((0, 0), (1e300, 0))"
                                   << "LINE (handle " << "beyond any machine's reach (1e+300): the drawing is not converted.";
    QTest::newRow("circle of 1e9 mm") << "msp.add_circle((0, 0), 1e9)"
                                      << "CIRCLE (handle " << "beyond any machine's reach (1e+09): the drawing is not converted.";
    // Blocks that insert themselves, which dxf2gcode would follow without end.
    QTest::newRow("block inserting itself")
        << "s = doc.blocks.new('S')\ns.add_line((0, 0), (5, 0))\ns.add_blockref('S', (1, 1))\nmsp.add_blockref('S', (0, 0))"
        << "the block \"S\" inserts itself: the drawing is not converted." << QString();
    QTest::newRow("blocks inserting each other")
        << "a = doc.blocks.new('A')\nb = doc.blocks.new('B')\na.add_line((0, 0), (5, 0))\na.add_blockref('B', (1, 1))\n"
           "b.add_blockref('A', (1, 1))\nmsp.add_blockref('A', (0, 0))"
        << "the block \"A\" inserts itself through \"B\": the drawing is not converted." << QString();
    // 100 x 100 copies of 100 x 100 copies of a line, in a few hundred bytes.
    QTest::newRow("arrays of arrays, 10^8 lines")
        << "b = doc.blocks.new('L')\nb.add_line((0, 0), (0.5, 0))\nr = doc.blocks.new('R')\n"
           "r.add_blockref('L', (0, 0)).grid(size=(100, 100), spacing=(1, 1))\n"
           "msp.add_blockref('R', (0, 0)).grid(size=(100, 100), spacing=(100, 100))"
        << "the drawing's block references unfold into more than 1000000 entities: the drawing is not converted."
        << QString();
}

void TestDXFSlicer::refusedWithItsReason()
{
    QFETCH(QString, drawing);
    QFETCH(QString, start);
    QFETCH(QString, end);
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    DXFSlicerSettings settings = cutJob(ezdxfDrawing(QStringLiteral("R2000"), drawing));
    QVERIFY(!settings.fileBytes.isEmpty());
    settings.engrave = true;
    DxfConverter converter(installation);
    converter.slicer.startProcess(&settings);
    QTRY_COMPARE_WITH_TIMEOUT(converter.done.count(), 1, 60000);
    QCOMPARE(converter.slicer.getGcode(), QString());
    const QString reason = converter.slicer.getError();
    QVERIFY2(reason.startsWith(start) && reason.endsWith(end), qPrintable(reason));
}

void TestDXFSlicer::blockArraysUnfolded_data()
{
    QTest::addColumn<QString>("drawing");
    // A line 5 mm long in 3 columns 20 mm apart and 2 rows 10 mm apart.
    QTest::newRow("MINSERT 3 x 2") << "b = doc.blocks.new('L')\nb.add_line((0, 0), (5, 0))\n"
                                      "msp.add_blockref('L', (0, 0)).grid(size=(2, 3), spacing=(10, 20))";
    // The same copies as 2 rows of a block holding a row of 3.
    QTest::newRow("MINSERT of a block holding a MINSERT")
        << "b = doc.blocks.new('L')\nb.add_line((0, 0), (5, 0))\nr = doc.blocks.new('ROW')\n"
           "r.add_blockref('L', (0, 0)).grid(size=(1, 3), spacing=(1, 20))\n"
           "msp.add_blockref('ROW', (0, 0)).grid(size=(2, 1), spacing=(10, 1))";
}

void TestDXFSlicer::blockArraysUnfolded()
{
    // Engraved by the real dxf2gcode: six shapes, one for each copy, ending where the copies do.
    QFETCH(QString, drawing);
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    DXFSlicerSettings settings = cutJob(ezdxfDrawing(QStringLiteral("R2000"), drawing));
    QVERIFY(!settings.fileBytes.isEmpty());
    settings.engrave = true;
    DxfConverter converter(installation);
    converter.slicer.startProcess(&settings);
    QTRY_COMPARE_WITH_TIMEOUT(converter.done.count(), 1, 60000);
    const QStringList lines = programLines(converter.slicer.getGcode());
    QVERIFY2(!lines.isEmpty(), qPrintable(converter.slicer.getError()));
    QCOMPARE(lines.filter(QStringLiteral("(* SHAPE Nr:")).size(), 6);
    QStringList ends;
    static const QRegularExpression move(QStringLiteral("^G[01] (X\\S+ Y\\S+)"));
    for (const QString& line : lines) {
        const QRegularExpressionMatch m = move.match(line);
        if (m.hasMatch() && !ends.contains(m.captured(1)))
            ends << m.captured(1);
    }
    ends.sort();
    QCOMPARE(ends, (QStringList{"X0.000 Y0.000", "X0.000 Y10.000", "X20.000 Y0.000", "X20.000 Y10.000", "X25.000 Y0.000",
                                "X25.000 Y10.000", "X40.000 Y0.000", "X40.000 Y10.000", "X45.000 Y0.000", "X45.000 Y10.000",
                                "X5.000 Y0.000", "X5.000 Y10.000"}));
}

void TestDXFSlicer::programErrorNamed_data()
{
    QTest::addColumn<QByteArray>("launcher");
    QTest::addColumn<int>("processorLimitMs"); // 0: the converter's own
    QTest::addColumn<QString>("error");
    // The user reads the program's own last word, not a bare "cannot calculate".
    QTest::newRow("Python error") << kRecursionErrorLauncher << 0
        << "dxf2gcode could not convert the drawing: RecursionError: maximum recursion depth exceeded in comparison";
    // A program that works without end is stopped by its processor time, long before it could
    // count as standing still.
    QTest::newRow("busy past its processor time")
        << kBusyLauncher << 300 << "dxf2gcode used more than 0.3 s of processor time and was stopped.";
    // What it exported before the crash is not taken.
    QTest::newRow("crashed") << kCrashingLauncher << 0 << "dxf2gcode crashed and gave no result.";
    // Stopped by its memory limit, set to 200 MB here.
    QTest::newRow("allocates without end")
        << kAllocatingLauncher << 0 << "dxf2gcode needed more than 200 MB of memory and was stopped.";
    QTest::newRow("writes error text without end")
        << kErrorFloodLauncher << 0 << "dxf2gcode wrote more than 64 MB of messages and was stopped.";
}

void TestDXFSlicer::programErrorNamed()
{
    QFETCH(QByteArray, launcher);
    QFETCH(int, processorLimitMs);
    QFETCH(QString, error);
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    QVERIFY(installation.installStandIn(launcher));
    DXFSlicerSettings settings = cutJob("G1 X1 Y1\n");
    DxfConverter converter(installation);
    if (processorLimitMs > 0)
        converter.slicer.setProcessorTimeLimit(processorLimitMs);
    converter.slicer.setMemoryLimit(200000000);
    const qint64 before = ProgramActivity::residentBytes();
    qint64 most = before;
    converter.slicer.startProcess(&settings);
    // A flood of 64 MB takes its time through a pipe on a loaded machine under the sanitizers.
    QVERIFY(QTest::qWaitFor([&] {
        most = std::max(most, ProgramActivity::residentBytes());
        return converter.done.count() > 0;
    }, 2 * TestTiming::Timeout * TestTiming::factor()));
    QVERIFY(converter.answeredOnceEmpty());
    QCOMPARE(converter.slicer.getError(), error);
    // What the program wrote is held up to the bound of its output at most, never all of it.
    QVERIFY2(most - before < 96000000 + ProgramActivity::freedMemoryKeptBytes(),
             qPrintable(QString::number(most - before)));
}

void TestDXFSlicer::builtIntoTheRunFolder()
{
    // The build puts the project's files where Vantrell's runs look for them.
    const QString runDir = QStringLiteral(VANTRELL_RUN_DIR);
    for (const char* name : {"launcher.py", "block_unfolding.py", "config.cfg", "postpro_config.cfg"}) {
        const QString installed = runDir + QStringLiteral("/Module/DXF/dxf2gcode/") + QLatin1String(name);
        QVERIFY2(QFileInfo::exists(installed), qPrintable(installed));
        QCOMPARE(TestFiles::read(installed), TestFiles::read(projectFile(QLatin1String(name))));
    }
    QCOMPARE(DXFSlicer(nullptr, runDir).getWorkingDir(), runDir + QStringLiteral("/Module/DXF"));
}

void TestDXFSlicer::quietWithTheLogOff()
{
    // With the log off, as it is by default, a conversion through dxf2gcode writes nothing to
    // standard output or error; what the program says stays with the converter.
    QVERIFY(!lcXToGcode().isDebugEnabled());
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    DXFSlicerSettings settings = cutJob(ezdxfDrawing(
        QStringLiteral("R2000"), QStringLiteral("msp.add_lwpolyline([(0, 0), (20, 0), (20, 20), (0, 20)], close=True)")));
    QVERIFY(!settings.fileBytes.isEmpty());
    DxfConverter converter(installation);
    bool answered = false;
    QCOMPARE(capturedOutput([&] {
                 converter.slicer.startProcess(&settings);
                 answered = QTest::qWaitFor([&] { return converter.done.count() == 1; }, 60000);
             }),
             QByteArray());
    QVERIFY(answered);
    QVERIFY(converter.slicer.getGcode().contains(QLatin1String("G21")));
}

void TestDXFSlicer::drillMarksAreCuts()
{
    // A drawing of drill marks only: dxf2gcode drills each, and the drilling plunges are the cuts.
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    DXFSlicerSettings settings =
        cutJob(ezdxfDrawing(QStringLiteral("R2000"), QStringLiteral("msp.add_point((10, 20))\nmsp.add_point((30, 5))")));
    QVERIFY(!settings.fileBytes.isEmpty());
    settings.engrave = true;
    DxfConverter converter(installation);
    converter.slicer.startProcess(&settings);
    QTRY_COMPARE_WITH_TIMEOUT(converter.done.count(), 1, 60000);
    QCOMPARE(converter.slicer.getError(), QString());
    const QStringList moves =
        programLines(converter.slicer.getGcode()).filter(QRegularExpression(QStringLiteral("^G0 X|^G1 Z-")));
    // Each mark drilled in the job's steps of 0.5 mm down to the material's thickness of 1 mm.
    QCOMPARE(moves, QStringList({"G0 X10.000 Y20.000", "G1 Z-0.500", "G1 Z-1.000", "G0 X30.000 Y5.000", "G1 Z-0.500",
                                 "G1 Z-1.000", "G0 X0.000 Y0.000"}));
}

void TestDXFSlicer::loadOfOtherProgramsRefusesNothing()
{
    // Busy programs beside the conversion, and dxf2gcode held at a gate until the clock has passed
    // its limit: by the clock the run takes longer than the limit, by its own processor time it
    // does not. The gate holds the run however fast the machine, so the wait always falls within
    // it, and a limit that counted the clock would have ended it before the gate opens.
    DxfInstallation installation;
    QVERIFY(installation.isValid());
    QVERIFY(QFile::copy(projectFile(QStringLiteral("launcher.py")), installation.file("project-launcher.py")));
    QVERIFY(installation.installStandIn(kGatedLauncher));
    DXFSlicerSettings settings = cutJob(ezdxfDrawing(
        QStringLiteral("R2000"), QStringLiteral("msp.add_lwpolyline([(0, 0), (20, 0), (20, 20), (0, 20)], close=True)")));
    QVERIFY(!settings.fileBytes.isEmpty());
    BusyPrograms busy(4);
    QVERIFY(busy.started());
    DxfConverter converter(installation);
    // A small drawing takes dxf2gcode some 1.5 s of processor time.
    const int limitMs = 6000;
    converter.slicer.setProcessorTimeLimit(limitMs);
    QElapsedTimer clock;
    clock.start();
    converter.slicer.startProcess(&settings);
    QTRY_VERIFY_WITH_TIMEOUT(installation.childPid() > 0, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(clock.hasExpired(limitMs + 1000), 4 * limitMs);
    QCOMPARE(converter.done.count(), 0);
    QVERIFY(writeFile(QDir(installation.moduleDir()).filePath(QStringLiteral("gate")), QByteArray()));
    QTRY_COMPARE_WITH_TIMEOUT(converter.done.count(), 1, 60000);
    QCOMPARE(converter.slicer.getError(), QString());
    QVERIFY(converter.slicer.getGcode().contains(QLatin1String("G1 X")));
}

TEST_GUILESS_MAIN(TestDXFSlicer)
#include "tst_DXFSlicer.moc"
