// PCBSlicer with real child processes: the argument lists of the four layer kinds (recorded by
// a small script in the program's place), the files of a run, one answer per start whatever
// happens to the program, and the real converter program on examples of the test data.
#include "vantrell/Messages/Server.pb.h"
#include "vantrell/XToGcode/PCBSlicer.h"
#include "vantrell/XToGcode/XToGcodeLog.h"

#include "tests/support/CapturedOutput.h"
#include "tests/support/PcbProgramContract.h"
#include "tests/support/ProgramStream.h"
#include "tests/support/TestData.h"
#include "tests/support/TestFiles.h"
#include "tests/vantrell/XToGcode/ProcessAlive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include "tests/support/TestMain.h"

#include <csignal>
#include <memory>

namespace {

// Stands in for the program: writes its arguments, one a line, into the layer's output file.
const QByteArray kRecorder =
    "#!/bin/sh\n"
    "case \"$1\" in --front) out=front.ngc;; --back) out=back.ngc;; --drill) out=drill.ngc;; *) out=outline.ngc;; esac\n"
    "printf '%s\\n' \"$@\" > \"$out.part\" && mv \"$out.part\" \"$out\"\n";
// Ends with an error and writes no output file, so a result that turns up after it can only be an
// older one.
const QByteArray kFailing = "#!/bin/sh\nexit 1\n";
// Notes its process id and never ends.
const QByteArray kHanging = "#!/bin/sh\necho $$ > \"$(dirname \"$0\")/pid\"\nexec sleep 600\n";
// Notes its process id and works without end.
const QByteArray kBusy = "#!/bin/sh\necho $$ > \"$(dirname \"$0\")/pid\"\nwhile :; do :; done\n";
// Hangs on a layer that says "slow", copies any other to the front output.
const QByteArray kSlowOrFast = "#!/bin/sh\nif grep -q slow \"$2\"; then exec sleep 600; fi\ncp \"$2\" front.ngc\n";

// Relative to the test data; testDataFile() turns it into a full path.
const QString kExamples = QStringLiteral("usr/share/doc/gerbv/examples/");

// An installation folder of its own: "Module/PCB" with the program of the test's choice.
class Installation
{
public:
    bool isValid() const { return dir.isValid(); }
    QString path() const { return dir.path(); }
    QString pcbDir() const { return dir.filePath(QStringLiteral("Module/PCB")); }
    // The scripts find their own folder through $0 and put the file "pid" there, beside the
    // program, while their output files go by bare names to the folder they are started in.
    QString programPath() const { return dir.filePath(QStringLiteral("Module/PCB/pcb2gcode/pcb2gcode")); }

    bool installScript(const QByteArray& script)
    {
        QDir().mkpath(QFileInfo(programPath()).path());
        QFile file(programPath());
        // The conditions run from left to right and stop at the first failure, a short write
        // included. The file closes when the function returns, which has to come before a run:
        // Linux refuses to execute a file that is still open for writing.
        return file.open(QIODevice::WriteOnly) && file.write(script) == script.size()
               && file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    bool installConverter()
    {
        QDir().mkpath(QFileInfo(programPath()).path());
        // The path of the built program comes from the build as a macro. The copy fails if a
        // program is already in place, so an installation takes either a script or the converter,
        // once.
        return QFile::copy(QStringLiteral(PCB2GCODE_PROGRAM), programPath());
    }
    // A missing file and an empty one both give an empty array. The callers rely on this while
    // they poll for a file that the child has yet to write.
    QByteArray read(const QString& name) const
    {
        QFile file(QDir(pcbDir()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Gives 0 until the script has written its number, so the tests wait for a value above 0. The
    // id stays right after the script's "exec sleep", because exec keeps the process and replaces
    // only its program.
    qint64 childPid() const { return read(QStringLiteral("pcb2gcode/pid")).trimmed().toLongLong(); }

private:
    // The folder is deleted together with the installation. The tests declare the installation
    // before the converter, so the slicer is destroyed first and its folder is still there while
    // it stops the program.
    QTemporaryDir dir;
};

// A converter of one layer kind in an installation, and the answers it gave.
struct Converter
{
    Converter(const Installation& installation, int kind) : slicer(nullptr, installation.path())
    {
        slicer.setLayerKind(kind);
    }
    PCBSlicer slicer;
    // Declared after the slicer, since the spy connects to it on construction and members are
    // built in the order of their declaration. The spy is there before the first start, so no
    // answer is missed.
    QSignalSpy done{&slicer, &PCBSlicer::calculationDone};
};

// The four records of one test, all filled from the same values.
struct Records
{
    PCB_Top_File top;
    PCB_Bot_File bot;
    PCB_Drill_File drill;
    PCB_Outline_File outline;
    // Points at the four members above, with the outline before the drill, unlike their own order.
    // A copied Records would still point into the original, so the tests keep one object and pass
    // the address of its files.
    PCBLayerFiles files{&top, &bot, &outline, &drill};

    // Gives all four kinds the same bytes, so a test can choose any kind without filling its
    // record separately. The conversion goes by length and keeps zero bytes.
    void setData(const QByteArray& data)
    {
        top.set_data(data.toStdString());
        bot.set_data(data.toStdString());
        drill.set_data(data.toStdString());
        outline.set_data(data.toStdString());
    }
};

} // namespace

// Each test sets up a temporary installation with a script or the real converter, fills the
// records, starts a slicer and waits in the event loop for calculationDone; builtIntoTheRunFolder
// uses the build's own folder instead. The signal's argument is the program's text, and an empty
// one stands for failure, with the reason sent through refused. Waiting must let events run, as
// the answers arrive through them.
class TestPCBSlicer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void arguments_data();
    void arguments();
    void inputWrittenAsStored();
    void oldOutputRemovedBeforeEachRun();
    void nothingToRunAnswersEmpty_data();
    void nothingToRunAnswersEmpty();
    void missingProgramAnswersEmpty();
    void emptyAnswerSaysWhy_data();
    void emptyAnswerSaysWhy();
    void standingStillStopped_data();
    void standingStillStopped();
    void destructorStopsTheProgram();
    void secondStartSupersedesTheFirst();
    void fourLayersAtOnce();
    void builtIntoTheRunFolder();
    void quietWithTheLogOff();
};

void TestPCBSlicer::arguments_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("cutter");
    QTest::addColumn<float>("height");  // engrave_heigth, drill_heigth or cut_heigth
    QTest::addColumn<float>("diameter");
    QTest::addColumn<int>("count");     // isolate_passes or bridges_num
    QTest::addColumn<QStringList>("expected"); // "IN": the input file's path

    // The offset is the cutter's radius, 0.2 / 2 = 0.10, and the vertical feed half of the
    // feedrate, 300 / 2 = 150.00. Distances and feeds have two decimals, the spindle speed none.
    QTest::newRow("front: the PCB page's example") << int(PCBLayerFront) << true << -0.1f << 0.2f << 1 << QStringList{
        "--front", "IN/top.b", "--metric", "--metricoutput", "--zsafe", "5.00", "--zchange", "30", "--zwork", "-0.10",
        "--offset", "0.10", "--mill-feed", "300.00", "--mill-vertfeed", "150.00", "--extra-passes", "1", "--vectorial",
        "--mill-speed", "12000"};
    QTest::newRow("back: the front's list and the mirror") << int(PCBLayerBack) << true << -0.1f << 0.2f << 1 << QStringList{
        "--back", "IN/bot.b", "--metric", "--metricoutput", "--zsafe", "5.00", "--zchange", "30", "--zwork", "-0.10",
        "--offset", "0.10", "--mill-feed", "300.00", "--mill-vertfeed", "150.00", "--extra-passes", "1", "--vectorial",
        "--mill-speed", "12000", "--mirror-absolute=0"};
    // Without a cutter the values taken from it become 0 while their options stay in the list. The
    // height and the number of passes come from the layer's record and are kept.
    QTest::newRow("front without a cutter") << int(PCBLayerFront) << false << -0.1f << 0.2f << 2 << QStringList{
        "--front", "IN/top.b", "--metric", "--metricoutput", "--zsafe", "5.00", "--zchange", "30", "--zwork", "-0.10",
        "--offset", "0.00", "--mill-feed", "0.00", "--mill-vertfeed", "0.00", "--extra-passes", "2", "--vectorial",
        "--mill-speed", "0"};
    // The engraving height goes through with its sign, unlike the drill and outline heights below.
    // The diameter tests the rounding: 0.154 / 2 = 0.077 is written as 0.08.
    QTest::newRow("front: a positive height is kept") << int(PCBLayerFront) << true << 0.1f << 0.154f << 0 << QStringList{
        "--front", "IN/top.b", "--metric", "--metricoutput", "--zsafe", "5.00", "--zchange", "30", "--zwork", "0.10",
        "--offset", "0.08", "--mill-feed", "300.00", "--mill-vertfeed", "150.00", "--extra-passes", "0", "--vectorial",
        "--mill-speed", "12000"};
    // One list serves both signs of the stored height: 2.1 and -2.1 both have to come out as
    // -2.10, a depth below the surface. Feed and speed come from the drill record itself, which
    // has no part in the cutter column.
    const QStringList drill{"--drill", "IN/drill.b", "--metric", "--metricoutput", "--zsafe", "5.00", "--zchange", "30",
                            "--zdrill", "-2.10", "--drill-feed", "300.00", "--drill-speed", "12000", "--nog81", "--optimise", "--vectorial"};
    QTest::newRow("drill, height stored positive") << int(PCBLayerDrill) << true << 2.1f << 0.0f << 0 << drill;
    QTest::newRow("drill, height stored negative") << int(PCBLayerDrill) << true << -2.1f << 0.0f << 0 << drill;
    // As for the drill, 1.6 and -1.6 both become -1.60. The diameter is handed over whole here, as
    // 2.00, and not halved into an offset as for the copper layers.
    const QStringList outline{"--outline", "IN/out.b", "--metric", "--metricoutput", "--zsafe", "5.00", "--zchange", "30",
                              "--zcut", "-1.60", "--cutter-diameter", "2.00", "--cut-feed", "300.00", "--cut-speed", "12000",
                              "--cut-infeed", "0.50", "--bridgesnum", "3", "--bridges", "0.7", "--zbridges", "-0.90",
                              "--optimise", "--vectorial"};
    QTest::newRow("outline, height stored positive") << int(PCBLayerOutline) << true << 1.6f << 2.0f << 3 << outline;
    QTest::newRow("outline, height stored negative") << int(PCBLayerOutline) << true << -1.6f << 2.0f << 3 << outline;
    QTest::newRow("outline without a cutter") << int(PCBLayerOutline) << false << 1.6f << 2.0f << 3 << QStringList{
        "--outline", "IN/out.b", "--metric", "--metricoutput", "--zsafe", "5.00", "--zchange", "30",
        "--zcut", "-1.60", "--cutter-diameter", "0.00", "--cut-feed", "0.00", "--cut-speed", "0",
        "--cut-infeed", "0.00", "--bridgesnum", "3", "--bridges", "0.7", "--zbridges", "-0.90", "--optimise", "--vectorial"};
}

void TestPCBSlicer::arguments()
{
    QFETCH(int, kind);
    QFETCH(bool, cutter);
    QFETCH(float, height);
    QFETCH(float, diameter);
    QFETCH(int, count);
    QFETCH(QStringList, expected);
    Installation installation;
    QVERIFY(installation.installScript(kRecorder));
    Records records;
    records.setData("layer\n");
    // Merely calling mutable_cutter() creates the cutter inside the record, even when the loop
    // then skips it.
    for (Cutter* c : {records.top.mutable_cutter(), records.bot.mutable_cutter(), records.outline.mutable_cutter()}) {
        if (!cutter)
            continue;
        c->set_diameter(diameter);
        c->set_feedrate(300);
        c->set_spindel_speed(12000);
        c->set_schrupp_heigth(0.5f);
        c->set_schlicht_height(0.5f);
    }
    // The cutters created by the loop's list are taken out again. Otherwise the rows without a
    // cutter would test one that is present with every value at 0, and not a missing one.
    if (!cutter) {
        records.top.clear_cutter();
        records.outline.clear_cutter();
    }
    records.top.set_z_safe(5);
    records.top.set_engrave_heigth(height);
    records.top.set_isolate_passes(count);
    records.bot.set_z_safe(5);
    records.bot.set_engrave_heigth(height);
    records.bot.set_isolate_passes(count);
    records.drill.set_z_safe(5);
    records.drill.set_drill_heigth(height);
    records.drill.set_feed(300);
    records.drill.set_spindle_speed(12000);
    records.outline.set_z_safe(5);
    records.outline.set_cut_heigth(height);
    records.outline.set_bridges_num(count);

    Converter converter(installation, kind);
    converter.slicer.startProcess(&records.files);
    QTRY_COMPARE_WITH_TIMEOUT(converter.done.count(), 1, 30000);
    // The folder is known only now, as it is new for each row. The pattern is applied to each
    // argument by itself, so only the one beginning with "IN/" changes.
    expected.replaceInStrings(QRegularExpression(QStringLiteral("^IN/")), installation.pcbDir() + QLatin1Char('/'));
    // The recorder ends every argument with a line break, the last one included, hence the extra
    // one at the end. An argument that was split or joined on its way to the program would show as
    // a different number of lines.
    QCOMPARE(converter.done.first().first().toString(), expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void TestPCBSlicer::inputWrittenAsStored()
{
    Installation installation;
    QVERIFY(installation.installScript(kRecorder));
    Records records;
    // Bytes that a text conversion would damage: Windows line ends, a letter of two UTF-8 bytes
    // and a zero byte with more text behind it.
    static const char bytes[] = "G04 layer*\r\nX0Y0D02*\r\n\xc3\xa4\x00tail";
    // The length is given because a C string would end at the zero byte and lose "tail". One is
    // subtracted for the terminator that the compiler adds to the array.
    const QByteArray data(bytes, sizeof(bytes) - 1);
    records.setData(data);
    Converter converter(installation, PCBLayerOutline);
    converter.slicer.startProcess(&records.files);
    QTRY_COMPARE_WITH_TIMEOUT(converter.done.count(), 1, 30000);
    QCOMPARE(installation.read(QStringLiteral("out.b")), data);
}

void TestPCBSlicer::oldOutputRemovedBeforeEachRun()
{
    Installation installation;
    // The program writes nothing itself. If the file planted below survived the start, it could be
    // taken for the result of this run.
    QVERIFY(installation.installScript(kFailing));
    QDir().mkpath(installation.pcbDir());
    QFile old(QDir(installation.pcbDir()).filePath(QStringLiteral("back.ngc")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("G00 X1 Y1\n");
    old.close();
    Records records;
    records.setData("layer\n");
    Converter converter(installation, PCBLayerBack);
    converter.slicer.startProcess(&records.files);
    QTRY_COMPARE_WITH_TIMEOUT(converter.done.count(), 1, 30000);
    QCOMPARE(converter.done.first().first().toString(), QString());
    // An empty answer alone could also come from the failed exit code. That the file is gone from
    // the disk shows that it was removed and not just passed over.
    QVERIFY(!old.exists());
}

void TestPCBSlicer::nothingToRunAnswersEmpty_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("inputBlocked"); // the input file's name taken by a folder
    QTest::addColumn<bool>("recordGiven");
    QTest::addColumn<QString>("reason"); // "%1": the converter's folder

    // A folder named like the input file makes opening it for writing fail, whatever the user's
    // rights. Taking away write permission would not stop a test that runs as root.
    QTest::newRow("input file cannot be written")
        << int(PCBLayerFront) << true << true
        << "The layer cannot be handed to the converter: its folder %1 cannot be written (Is a directory).";
    QTest::newRow("no record of the kind") << int(PCBLayerDrill) << false << false
                                           << "There is no layer of this kind to convert.";
    // -1 matches none of the layer kinds. All four records are there, so the refusal comes from
    // the kind alone.
    QTest::newRow("no layer kind set") << -1 << false << true << "There is no layer of this kind to convert.";
}

void TestPCBSlicer::nothingToRunAnswersEmpty()
{
    QFETCH(int, kind);
    QFETCH(bool, inputBlocked);
    QFETCH(bool, recordGiven);
    QFETCH(QString, reason);
    Installation installation;
    QVERIFY(installation.installScript(kRecorder));
    if (inputBlocked)
        QVERIFY(QDir().mkpath(QDir(installation.pcbDir()).filePath(QStringLiteral("top.b"))));
    Records records;
    records.setData("layer\n");
    // Only the pointer is cleared; the record itself stays filled. The slicer has to cope with a
    // null entry for its own kind.
    if (!recordGiven)
        records.files.drill = nullptr;
    Converter converter(installation, kind);
    // The reason travels by a signal of its own, beside the empty result, so it needs a second
    // spy, set up before the start.
    QSignalSpy refused(&converter.slicer, &PCBSlicer::refused);
    converter.slicer.startProcess(&records.files);
    // The answer comes through the event loop, as from a run.
    QCOMPARE(converter.done.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(converter.done.count(), 1, 30000);
    QCOMPARE(converter.done.first().first().toString(), QString());
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.first().first().toString(),
             reason.replace(QLatin1String("%1"), QDir::toNativeSeparators(installation.pcbDir())));
    // The program never ran.
    QVERIFY(QDir(installation.pcbDir()).entryList({QStringLiteral("*.ngc")}, QDir::Files).isEmpty());
    // Lets a second answer arrive, if one is waiting, before the count is checked again: one start
    // must bring exactly one.
    QCoreApplication::processEvents();
    QCOMPARE(converter.done.count(), 1);
}

void TestPCBSlicer::missingProgramAnswersEmpty()
{
    // Nothing is installed, so the folder is empty and even "Module/PCB" is missing at the start.
    // A program that cannot start has no exit to report, yet the caller must still get its one
    // empty answer and not wait for ever.
    Installation installation;
    Records records;
    records.setData("layer\n");
    Converter converter(installation, PCBLayerFront);
    converter.slicer.startProcess(&records.files);
    QTRY_COMPARE_WITH_TIMEOUT(converter.done.count(), 1, 30000);
    QCOMPARE(converter.done.first().first().toString(), QString());
    QCoreApplication::processEvents();
    QCOMPARE(converter.done.count(), 1);
}

void TestPCBSlicer::emptyAnswerSaysWhy_data()
{
    QTest::addColumn<QByteArray>("script"); // empty: no program installed; "converter": the real one
    QTest::addColumn<QByteArray>("layer");
    QTest::addColumn<bool>("inputBlocked"); // the layer's copy cannot be written: a folder has its name
    QTest::addColumn<QString>("reason");    // "%1": the converter's folder
    // One line goes to standard output and one to standard error. The reason holds both in the
    // order they were written, so neither channel may be dropped.
    QTest::newRow("program says why") << QByteArray("#!/bin/sh\necho starting\necho 'line 2: bad aperture' >&2\nexit 1\n")
                                      << QByteArray("layer\n") << false << "starting\nline 2: bad aperture";
    // Of six lines the last four are kept, steps 3 to 6; the beginning is cut off, not the end,
    // where a program usually says why it stopped.
    QTest::newRow("only the last lines")
        << QByteArray("#!/bin/sh\nfor i in 1 2 3 4 5 6; do echo step $i; done\nexit 2\n") << QByteArray("layer\n") << false
        << "step 3\nstep 4\nstep 5\nstep 6";
    // With no words from the program the slicer makes its own sentence and puts the exit code into
    // it.
    QTest::newRow("program silent") << QByteArray("#!/bin/sh\nexit 3\n") << QByteArray("layer\n") << false
                                    << "The converter ended with code 3 and wrote no G-code.";
    QTest::newRow("no program") << QByteArray() << QByteArray("layer\n") << false
                                << "The converter %1/pcb2gcode/pcb2gcode could not be started.";
    // What it wrote before the crash may be cut short anywhere: it is not taken.
    QTest::newRow("program crashes")
        << QByteArray("#!/bin/sh\nulimit -c 0\necho 'G1 X1' > front.ngc\nkill -SEGV $$\n") << QByteArray("layer\n")
        << false << "pcb2gcode crashed and gave no result.";
    // The program names itself and the layer's copy in the converter's folder before each
    // complaint; the user chose another file, which the page names.
    QTest::newRow("real converter, no Gerber")
        << QByteArray("converter") << QByteArray("no gerber here\n") << false << "line 1: broken block nogerberhere";
    // The input is well formed but has nothing to draw, so this message comes from a later stage
    // than the broken block above.
    QTest::newRow("real converter, nothing drawn")
        << QByteArray("converter") << QByteArray("%FSLAX24Y24*%%MOMM*%M02*\n") << false << "the layer draws no copper";
    QTest::newRow("layer's copy cannot be written")
        << QByteArray(kRecorder) << QByteArray("layer\n") << true
        << "The layer cannot be handed to the converter: its folder %1 cannot be written (Is a directory).";
}

// An empty result always comes with words for the user: the program's last lines, or what went
// wrong around it.
void TestPCBSlicer::emptyAnswerSaysWhy()
{
    // The script column also selects what is installed: the word "converter" stands for the real
    // program, an empty value for none, and anything else is written out as a script.
    QFETCH(QByteArray, script);
    QFETCH(QByteArray, layer);
    QFETCH(bool, inputBlocked);
    QFETCH(QString, reason);
    Installation installation;
    if (script == "converter")
        QVERIFY(installation.installConverter());
    else if (!script.isEmpty())
        QVERIFY(installation.installScript(script));
    if (inputBlocked)
        QVERIFY(QDir().mkpath(QDir(installation.pcbDir()).filePath(QStringLiteral("top.b"))));
    Records records;
    records.setData(layer);
    // The PCB page's values, which the real program takes.
    records.top.set_z_safe(5);
    records.top.set_engrave_heigth(-0.1f);
    records.top.set_isolate_passes(1);
    records.top.mutable_cutter()->set_diameter(0.2f);
    records.top.mutable_cutter()->set_feedrate(300);
    records.top.mutable_cutter()->set_spindel_speed(12000);
    Converter converter(installation, PCBLayerFront);
    QSignalSpy refused(&converter.slicer, &PCBSlicer::refused);
    // Checks the order of the two signals: the reason must already have been sent when the empty
    // result arrives, so a receiver of calculationDone can rely on having it. The spy above was
    // connected earlier and has counted by then.
    connect(&converter.slicer, &PCBSlicer::calculationDone, this, [&refused] { QCOMPARE(refused.count(), 1); });
    converter.slicer.startProcess(&records.files);
    QTRY_COMPARE_WITH_TIMEOUT(converter.done.count(), 1, 30000);
    QCOMPARE(converter.done.first().first().toString(), QString());
    QCOMPARE(refused.count(), 1);
    // The folder differs from run to run and is filled in here. Reasons without a "%1" pass
    // through arg() unchanged.
    QCOMPARE(refused.first().first().toString(), reason.arg(QDir::toNativeSeparators(installation.pcbDir())));
}

void TestPCBSlicer::standingStillStopped_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("halted"); // stopped by SIGSTOP once it runs
    // Sleeping uses no processor time, so this program stands still by itself.
    QTest::newRow("waits for nothing that comes") << kHanging << false;
    // The loop computes without end and would not count as standing still. It has to be halted
    // from outside, which keeps the process alive but stops its use of the processor.
    QTest::newRow("halted while computing") << kBusy << true;
}

void TestPCBSlicer::standingStillStopped()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, halted);
    Installation installation;
    QVERIFY(installation.installScript(script));
    Records records;
    records.setData("layer\n");
    Converter converter(installation, PCBLayerFront);
    QSignalSpy refused(&converter.slicer, &PCBSlicer::refused);
    converter.slicer.startProcess(&records.files);
    // The process id is the sign that the script is running. It is needed for the signal and for
    // the check at the end, so neither can be done earlier.
    QTRY_VERIFY_WITH_TIMEOUT(installation.childPid() > 0, 30000);
    const qint64 pid = installation.childPid();
    if (halted)
        QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
    // Shortened only once the program runs: a loaded machine may take longer than that to start
    // it.
    converter.slicer.setStandstillWindow(500);
    QTRY_COMPARE_WITH_TIMEOUT(converter.done.count(), 1, 30000);
    QCOMPARE(converter.done.first().first().toString(), QString());
    QCOMPARE(refused.count(), 1);
    // The window of 500 ms set above appears in the text as 0.5 s.
    QCOMPARE(refused.first().first().toString(),
             QStringLiteral("pcb2gcode stood still for 0.5 s, neither computing nor waiting for a processor (it waited "
                            "for something else, such as a file that does not answer), and was stopped."));
    // Stopped and waited for: nothing of it is left.
    QVERIFY(!processAlive(pid));
    QCoreApplication::processEvents();
    QCOMPARE(converter.done.count(), 1);
}

void TestPCBSlicer::destructorStopsTheProgram()
{
    Installation installation;
    QVERIFY(installation.installScript(kHanging));
    Records records;
    records.setData("layer\n");
    // Held by a pointer so that the test can destroy the slicer at a chosen moment and look at the
    // process afterwards, with the installation still in place.
    auto slicer = std::make_unique<PCBSlicer>(nullptr, installation.path());
    slicer->setLayerKind(PCBLayerDrill);
    slicer->startProcess(&records.files);
    QTRY_VERIFY_WITH_TIMEOUT(installation.childPid() > 0, 30000);
    const qint64 pid = installation.childPid();
    // Without this the last check would prove nothing: a program that had ended by itself would
    // pass it as well.
    QVERIFY(processAlive(pid));
    // No event loop runs between this and the next check, so the destructor itself has to stop the
    // child and wait for its end.
    slicer.reset();
    QVERIFY(!processAlive(pid));
}

void TestPCBSlicer::secondStartSupersedesTheFirst()
{
    Installation installation;
    QVERIFY(installation.installScript(kSlowOrFast));
    Records records;
    Converter converter(installation, PCBLayerFront);
    // No events are handled between the two starts, so the first run cannot answer in between. The
    // script reads the layer's copy: "slow" makes it sleep for 600 s, far beyond the timeout, and
    // the test passes only if that run is given up.
    records.setData("slow\n");
    converter.slicer.startProcess(&records.files);
    records.setData("fast\n");
    converter.slicer.startProcess(&records.files);
    QTRY_COMPARE_WITH_TIMEOUT(converter.done.count(), 1, 30000);
    // The script copies its input to the output, so the text shows that the second start wrote the
    // layer anew and that its result was read, not the first one's.
    QCOMPARE(converter.done.first().first().toString(), QStringLiteral("fast\n"));
    // Anything the first run left in the event queue came before the second's answer.
    QCoreApplication::processEvents();
    QCOMPARE(converter.done.count(), 1);
}

void TestPCBSlicer::fourLayersAtOnce()
{
    Installation installation;
    QVERIFY(installation.installConverter());
    // The order of the entries matters: the records below are filled by index, and the slicers and
    // spies are built in the same order. The rectangle is the board area that the contract checks
    // the layer's program against.
    const struct
    {
        int kind;
        const char* file;
        PcbProgramContract::Kind contract;
        QRectF board;
    } layers[] = {
        {PCBLayerFront, "dan/top.gbx", PcbProgramContract::Kind::Copper, QRectF(-1, 9, 82, 43)},
        {PCBLayerBack, "eaglecad1/top-cop.gbx", PcbProgramContract::Kind::Copper, QRectF(0, 0, 101, 81)},
        {PCBLayerDrill, "orcad/thruhole.tap", PcbProgramContract::Kind::Drill, QRectF(0, 0, 30, 20)},
        {PCBLayerOutline, "protel-pnp/SE_SG_IF_V2.GM1", PcbProgramContract::Kind::Outline, QRectF(-2, -2, 109, 109)},
    };
    Records records;
    records.top.set_data(TestFiles::read(testDataFile(kExamples + QLatin1String(layers[0].file))).toStdString());
    records.bot.set_data(TestFiles::read(testDataFile(kExamples + QLatin1String(layers[1].file))).toStdString());
    records.drill.set_data(TestFiles::read(testDataFile(kExamples + QLatin1String(layers[2].file))).toStdString());
    records.outline.set_data(TestFiles::read(testDataFile(kExamples + QLatin1String(layers[3].file))).toStdString());
    for (Cutter* c : {records.top.mutable_cutter(), records.bot.mutable_cutter()}) {
        c->set_diameter(0.154f);
        c->set_feedrate(300);
        c->set_spindel_speed(12000);
    }
    records.top.set_z_safe(5);
    records.top.set_engrave_heigth(-0.1f);
    records.top.set_isolate_passes(1);
    records.bot.set_z_safe(5);
    records.bot.set_engrave_heigth(-0.1f);
    records.bot.set_isolate_passes(1);
    records.drill.set_z_safe(5);
    records.drill.set_drill_heigth(2.1f);
    records.drill.set_feed(300);
    records.drill.set_spindle_speed(12000);
    records.outline.set_z_safe(5);
    records.outline.set_cut_heigth(1.6f);
    records.outline.set_bridges_num(3);
    records.outline.mutable_cutter()->set_diameter(2);
    records.outline.mutable_cutter()->set_feedrate(300);
    records.outline.mutable_cutter()->set_spindel_speed(12000);
    records.outline.mutable_cutter()->set_schrupp_heigth(0.5f);

    // Slicers are QObjects and can be neither copied nor moved, so the vector holds pointers. The
    // spies are declared after the slicers and are therefore destroyed before them.
    std::vector<std::unique_ptr<PCBSlicer>> slicers;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const auto& layer : layers) {
        slicers.push_back(std::make_unique<PCBSlicer>(nullptr, installation.path()));
        slicers.back()->setLayerKind(layer.kind);
        spies.push_back(std::make_unique<QSignalSpy>(slicers.back().get(), &PCBSlicer::calculationDone));
    }
    // All four are started before the first is waited for, so the runs overlap in one folder. They
    // can share it because each kind has input and output files with names of its own.
    for (const auto& slicer : slicers)
        slicer->startProcess(&records.files);
    for (size_t i = 0; i < slicers.size(); ++i) {
        // Waiting for one layer turns the event loop for all, so later layers may already have
        // answered when their turn comes.
        QTRY_COMPARE_WITH_TIMEOUT(spies[i]->count(), 1, 120000);
        const QString program = spies[i]->first().first().toString();
        QVERIFY2(!program.isEmpty(), layers[i].file);
        const PcbProgramContract contract(program, layers[i].contract, layers[i].board);
        QVERIFY2(contract.faults().isEmpty(), qPrintable(contract.faults().join(QLatin1Char('\n'))));
        // The controller answers every line of the layer's program "ok". The PCB page puts its
        // own prompt, pause and measurement in place of a drill program's tool change and pause
        // (M6, M0), which it does not send.
        QStringList lines = program.split(QLatin1Char('\n'));
        // The matching lines are emptied, not removed. The word boundary keeps codes that merely
        // begin alike: "M0" and "M6 T1" match, "M03" does not.
        if (layers[i].kind == PCBLayerDrill)
            lines.replaceInStrings(QRegularExpression(QStringLiteral("^M[06]\\b.*")), QString());
        const GrblSim::ProgramRun run = GrblSim::streamProgram(lines, 120000);
        QVERIFY2(run.verdict().isEmpty(), qPrintable(QLatin1String(layers[i].file) + QLatin1String(": ") + run.verdict()));
        // An empty verdict would also fit a stream in which nothing was sent, so there must be
        // replies as well.
        QVERIFY(!run.replies.isEmpty());
    }
}

void TestPCBSlicer::builtIntoTheRunFolder()
{
    // The build puts the program where Vantrell's runs look for it.
    const QString runDir = QStringLiteral(VANTRELL_RUN_DIR);
    QVERIFY(QFileInfo(runDir + QStringLiteral("/Module/PCB/pcb2gcode/pcb2gcode")).isExecutable());
    Records records;
    records.top.set_data(TestFiles::read(testDataFile(kExamples + QStringLiteral("dan/top.gbx"))).toStdString());
    records.top.set_z_safe(5);
    records.top.set_engrave_heigth(-0.1f);
    records.top.mutable_cutter()->set_diameter(0.2f);
    records.top.mutable_cutter()->set_feedrate(300);
    records.top.mutable_cutter()->set_spindel_speed(12000);
    // No temporary installation here: the slicer works in the run folder itself, with the program
    // that the build put there.
    PCBSlicer slicer(nullptr, runDir);
    QCOMPARE(slicer.getWorkingDir(), runDir + QStringLiteral("/Module/PCB"));
    slicer.setLayerKind(PCBLayerFront);
    QSignalSpy done(&slicer, &PCBSlicer::calculationDone);
    slicer.startProcess(&records.files);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 120000);
    // The board area is the same as for this example in fourLayersAtOnce.
    const PcbProgramContract contract(done.first().first().toString(), PcbProgramContract::Kind::Copper, QRectF(-1, 9, 82, 43));
    QVERIFY2(contract.faults().isEmpty(), qPrintable(contract.faults().join(QLatin1Char('\n'))));
}

void TestPCBSlicer::quietWithTheLogOff()
{
    // With the log off, as it is by default, a conversion writes nothing to standard output or
    // error; what the converter program says stays with the converter.
    QVERIFY(!lcXToGcode().isDebugEnabled());
    Installation installation;
    QVERIFY(installation.installConverter());
    Records records;
    records.drill.set_data(TestFiles::read(testDataFile(kExamples + QStringLiteral("orcad/thruhole.tap"))).toStdString());
    records.drill.set_z_safe(5);
    records.drill.set_drill_heigth(2.1f);
    records.drill.set_feed(300);
    records.drill.set_spindle_speed(12000);
    Converter converter(installation, PCBLayerDrill);
    // Set inside the capture but checked after it, because a QVERIFY in the lambda would return
    // only from the lambda and not end the test.
    bool answered = false;
    QCOMPARE(capturedOutput([&] {
                 converter.slicer.startProcess(&records.files);
                 // The wait is part of the capture, so anything written while the program runs or
                 // when its answer is handled counts too, not just what the start writes.
                 answered = QTest::qWaitFor([&] { return converter.done.count() == 1; }, 120000);
             }),
             QByteArray());
    QVERIFY(answered);
    // Shows that the real converter ran to a result; a conversion that failed at once might be
    // quiet for the wrong reason.
    QVERIFY(!converter.done.first().first().toString().isEmpty());
}

TEST_GUILESS_MAIN(TestPCBSlicer)
#include "tst_PCBSlicer.moc"
