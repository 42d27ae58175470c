// The DXF converter script run by the system's Python with Debian's ezdxf, on drawings written
// by ezdxf at test time and on real drawings of the test data, and the DXF dialog around it:
// results, failures with their messages, runs stopped by their processor time (not by the clock
// of a busy machine), no stale preview, nothing drawn lost.
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/model/DialogDXF.h"
#include "sketchvane/model/DxfConverter.h"
#include "sketchvane/model/LineImporter.h"
#include "sketchvane/model/SketchvanePrompt.h"
#include "sketchvane/model/StrukturGraph.h"
#include "sketchvane/model/StrukturLine.h"
#include "sketchvane/model/StrukturPoint.h"
#include "tests/sketchvane/editor/ViewFixture.h"
#include "tests/sketchvane/model/PromptAnswers.h"
#include "tests/support/BusyPrograms.h"
#include "tests/support/OwnWidgets.h"
#include "tests/support/ProgramActivity.h"
#include "tests/support/StarvedProgram.h"
#include "tests/support/TestData.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include "tests/support/TestMain.h"

#include <csignal>

namespace {

// The converter as the build installs it, beside the module it imports.
QString script()
{
    return QDir(qEnvironmentVariable("VANTRELL_BUILD_DIR")).filePath(QStringLiteral("run-sketchvane/Module/DXF/DXFtoLines/main.py"));
}

// Writes a drawing with ezdxf: `body` adds entities to `msp` (and blocks to `doc`).
bool makeDrawing(const QString& path, const QString& body)
{
    const QString code = QStringLiteral("import sys, ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\n") + body
                         + QStringLiteral("\ndoc.saveas(sys.argv[1])\n");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), code, path});
    return python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
}

void writeText(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestDxfConverter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { ViewFixture::freshStart(); }

    void flattensEntities_data();
    void flattensEntities();
    void refusesBadInput_data();
    void refusesBadInput();
    void refusedWithItsReason_data();
    void refusedWithItsReason();
    void stoppedForItsTime_data();
    void stoppedForItsTime();
    void stoppedForItsMemoryOrOutput_data();
    void stoppedForItsMemoryOrOutput();
    void starvedRunIsConverted();
    void cancelEndsTheRun();
    void convertsRealDrawing();
    void heaviestDrawingImportedBesideBusyPrograms();
    void realDrawingsOfOtherPrograms_data();
    void realDrawingsOfOtherPrograms();
    void dialogImportsAndKeepsDrawingOnFailure();
    void cancelledFileDialogDoesNothing();

private:
    // Converts the drawing; the polylines, or a failure message in `message`.
    QVector<QPolygonF> convert(const QString& drawing, QString* message = nullptr);
    QTemporaryDir dir;
};

QVector<QPolygonF> TestDxfConverter::convert(const QString& drawing, QString* message)
{
    DxfConverter converter;
    converter.setScript(script());
    QSignalSpy done(&converter, &DxfConverter::converted);
    QSignalSpy failed(&converter, &DxfConverter::failed);
    converter.start(drawing);
    if (!QTest::qWaitFor([&] { return done.count() + failed.count() > 0; }, 60000))
        return {};
    if (message && failed.count())
        *message = failed.first().first().toString();
    LineImporter importer;
    if (done.count())
        importer.load(converter.resultFile());
    return importer.getLines();
}

void TestDxfConverter::flattensEntities_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("polylines");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("last");
    // Every point of the first polyline lies this far from `centre` (negative: not checked).
    QTest::addColumn<double>("radius");
    QTest::addColumn<QPointF>("centre");
    // Smallest and largest y of the first polyline: y points up as in the drawing.
    QTest::addColumn<double>("minY");
    QTest::addColumn<double>("maxY");
    QTest::newRow("LINE") << "msp.add_line((0, 0), (10, 5))" << 1 << QPointF(0, 0) << QPointF(10, 5) << -1.0 << QPointF()
                          << 0.0 << 5.0;
    QTest::newRow("ARC") << "msp.add_arc((1, 2), 5, 0, 90)" << 1 << QPointF(6, 2) << QPointF(1, 7) << 5.0 << QPointF(1, 2)
                         << 2.0 << 7.0;
    QTest::newRow("CIRCLE") << "msp.add_circle((20, 20), 2)" << 1 << QPointF(22, 20) << QPointF(22, 20) << 2.0
                            << QPointF(20, 20) << 18.0 << 22.0;
    // Bulge 1 from (0, 0) to (10, 0): a half circle turning counter-clockwise, below the chord.
    QTest::newRow("LWPOLYLINE bulge") << "msp.add_lwpolyline([(0, 0, 1), (10, 0, 0)], format='xyb')" << 1 << QPointF(0, 0)
                                      << QPointF(10, 0) << 5.0 << QPointF(5, 0) << -5.0 << 0.0;
    QTest::newRow("closed LWPOLYLINE") << "msp.add_lwpolyline([(0, 0), (4, 0), (4, 3)], close=True)" << 1 << QPointF(0, 0)
                                       << QPointF(0, 0) << -1.0 << QPointF() << 0.0 << 3.0;
    QTest::newRow("POLYLINE") << "msp.add_polyline2d([(0, 0), (1, 1), (2, 0)])" << 1 << QPointF(0, 0) << QPointF(2, 0)
                              << -1.0 << QPointF() << 0.0 << 1.0;
    QTest::newRow("closed 3D POLYLINE") << "msp.add_polyline3d([(0, 0, 0), (10, 0, 0), (10, 10, 0), (0, 10, 0)], close=True)"
                                        << 1 << QPointF(0, 0) << QPointF(0, 0) << -1.0 << QPointF() << 0.0 << 10.0;
    QTest::newRow("INSERT scaled") << "b = doc.blocks.new('B')\nb.add_line((0, 0), (1, 1))\n"
                                      "msp.add_blockref('B', (100, 100), dxfattribs={'xscale': 2, 'yscale': 2})"
                                   << 1 << QPointF(100, 100) << QPointF(102, 102) << -1.0 << QPointF() << 100.0 << 102.0;
    QTest::newRow("nested INSERT") << "a = doc.blocks.new('A')\na.add_line((0, 0), (1, 0))\n"
                                      "b = doc.blocks.new('B')\nb.add_blockref('A', (5, 0))\nmsp.add_blockref('B', (0, 10))"
                                   << 1 << QPointF(5, 10) << QPointF(6, 10) << -1.0 << QPointF() << 10.0 << 10.0;
    // A cubic of one span: the Bezier curve of these control points, highest at y = 3.
    QTest::newRow("SPLINE") << "msp.add_open_spline([(0, 0), (2, 4), (6, 4), (8, 0)], degree=3)" << 1 << QPointF(0, 0)
                            << QPointF(8, 0) << -1.0 << QPointF() << 0.0 << 3.0;
    QTest::newRow("LWPOLYLINE clockwise bulge") << "msp.add_lwpolyline([(0, 0, -1), (10, 0, 0), (10, 5, 0)], format='xyb')"
                                                << 1 << QPointF(0, 0) << QPointF(10, 5) << -1.0 << QPointF() << 0.0 << 5.0;
    QTest::newRow("ELLIPSE") << "msp.add_ellipse((0, 0), (4, 0), 0.5)" << 1 << QPointF(4, 0) << QPointF(4, 0) << -1.0
                             << QPointF() << -2.0 << 2.0;
    // Arrays of block copies (MINSERT): every copy, row by row; the first at the insertion point.
    QTest::newRow("MINSERT 3 x 2") << "b = doc.blocks.new('L')\nb.add_line((0, 0), (5, 0))\n"
                                      "msp.add_blockref('L', (0, 0)).grid(size=(2, 3), spacing=(10, 20))"
                                   << 6 << QPointF(0, 0) << QPointF(5, 0) << -1.0 << QPointF() << 0.0 << 0.0;
    QTest::newRow("MINSERT of a block holding a MINSERT")
        << "b = doc.blocks.new('L')\nb.add_line((0, 0), (5, 0))\nr = doc.blocks.new('ROW')\n"
           "r.add_blockref('L', (0, 0)).grid(size=(1, 3), spacing=(1, 20))\n"
           "msp.add_blockref('ROW', (0, 0)).grid(size=(2, 1), spacing=(10, 1))"
        << 6 << QPointF(0, 0) << QPointF(5, 0) << -1.0 << QPointF() << 0.0 << 0.0;
    QTest::newRow("TEXT skipped") << "msp.add_text('x')\nmsp.add_line((0, 0), (1, 0))" << 1 << QPointF(0, 0)
                                  << QPointF(1, 0) << -1.0 << QPointF() << 0.0 << 0.0;
}

void TestDxfConverter::flattensEntities()
{
    QFETCH(QString, body);
    QFETCH(int, polylines);
    QFETCH(QPointF, first);
    QFETCH(QPointF, last);
    QFETCH(double, radius);
    QFETCH(QPointF, centre);
    QFETCH(double, minY);
    QFETCH(double, maxY);
    const QString drawing = dir.filePath(QStringLiteral("entity.dxf"));
    QVERIFY(makeDrawing(drawing, body));
    const QVector<QPolygonF> lines = convert(drawing);
    QCOMPARE(lines.size(), polylines);
    const QPolygonF& line = lines.first();
    QVERIFY(line.size() >= 2);
    auto near = [](QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6; };
    QVERIFY2(near(line.first(), first), qPrintable(QStringLiteral("%1 %2").arg(line.first().x()).arg(line.first().y())));
    QVERIFY2(near(line.last(), last), qPrintable(QStringLiteral("%1 %2").arg(line.last().x()).arg(line.last().y())));
    double low = line.first().y(), high = low;
    for (const QPointF& p : line) {
        low = std::min(low, p.y());
        high = std::max(high, p.y());
        if (radius > 0)
            QVERIFY(std::abs(QLineF(centre, p).length() - radius) < 1e-6);
    }
    QVERIFY2(std::abs(low - minY) < 0.01 && std::abs(high - maxY) < 0.01, qPrintable(QStringLiteral("%1 %2").arg(low).arg(high)));
}

void TestDxfConverter::refusesBadInput_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    QTest::newRow("not a DXF") << QByteArray("garbage\n") << "nicht gelesen";
    QTest::newRow("cut short") << QByteArray("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n") << "nicht gelesen";
    QTest::newRow("vanished") << QByteArray() << "gibt es nicht";
}

void TestDxfConverter::refusedWithItsReason_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text, hatch and 3D face only")
        << "msp.add_text('x')\nh = msp.add_hatch()\nh.paths.add_polyline_path([(0, 0), (1, 0), (1, 1)], is_closed=True)\n"
           "msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1)])"
        << "nothing to import in this drawing (skipped: 1 3DFACE, 1 HATCH, 1 TEXT)";
    QTest::newRow("empty") << QString() << "nothing to import in this drawing";
    QTest::newRow("line to 1e300") << "msp.add_line((0, 0), (1, 0))\nmsp.add_line((0, 0), (1e300, 0), dxfattribs={'handle': 'A1'})"
                                   << "LINE (handle A1) lies beyond any machine's reach (end 1e+300): the drawing is not imported.";
    QTest::newRow("circle of 1e9") << "msp.add_circle((0, 0), 1e9, dxfattribs={'handle': 'B2'})"
                                   << "CIRCLE (handle B2) lies beyond any machine's reach (radius 1e+09): the drawing is not imported.";
    QTest::newRow("polyline vertex") << "msp.add_lwpolyline([(0, 0), (2e5, 0)], dxfattribs={'handle': 'C3'})"
                                     << "LWPOLYLINE (handle C3) lies beyond any machine's reach (vertex 200000): the drawing is not imported.";
    // Blocks that insert themselves would unfold without end.
    QTest::newRow("block inserting itself")
        << "s = doc.blocks.new('S')\ns.add_line((0, 0), (5, 0))\ns.add_blockref('S', (1, 1))\nmsp.add_blockref('S', (0, 0))"
        << "the block \"S\" inserts itself: the drawing is not imported.";
    QTest::newRow("blocks inserting each other")
        << "a = doc.blocks.new('A')\nb = doc.blocks.new('B')\na.add_line((0, 0), (5, 0))\na.add_blockref('B', (1, 1))\n"
           "b.add_blockref('A', (1, 1))\nmsp.add_blockref('A', (0, 0))"
        << "the block \"A\" inserts itself through \"B\": the drawing is not imported.";
    // 100 x 100 copies of 100 x 100 copies of a line, in a few hundred bytes.
    QTest::newRow("arrays of arrays, 10^8 lines")
        << "b = doc.blocks.new('L')\nb.add_line((0, 0), (0.5, 0))\nr = doc.blocks.new('R')\n"
           "r.add_blockref('L', (0, 0)).grid(size=(100, 100), spacing=(1, 1))\n"
           "msp.add_blockref('R', (0, 0)).grid(size=(100, 100), spacing=(100, 100))"
        << "the drawing's block references unfold into more than 1000000 entities: the drawing is not imported.";
}

void TestDxfConverter::refusedWithItsReason()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);
    const QString drawing = dir.filePath(QStringLiteral("refused.dxf"));
    QVERIFY(makeDrawing(drawing, body));
    QString message;
    QVERIFY(convert(drawing, &message).isEmpty());
    QCOMPARE(message, expected);
}

void TestDxfConverter::refusesBadInput()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    const QString drawing = dir.filePath(QStringLiteral("bad.dxf"));
    QFile::remove(drawing);
    if (!content.isEmpty())
        writeText(drawing, content);
    QString message;
    QVERIFY(convert(drawing, &message).isEmpty());
    QVERIFY2(message.contains(expected), qPrintable(message));
}

void TestDxfConverter::stoppedForItsTime_data()
{
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<bool>("clockReadable");
    QTest::addColumn<QString>("message"); // %1: the stand-in's name, %2: the drawing's
    // Each writes a result first: what a stopped run leaves never counts.
    const QByteArray writesResult = "open('paths.txt', 'w').write('0;0;1;1;\\n')\n";
    const QString overItsTime = QStringLiteral("Die Umwandlung der DXF-Datei %2 durch den DXF-Umwandler %1 brauchte mehr "
                                               "als 0.3 s Prozessorzeit und wurde abgebrochen.");
    const QString stoodStill = QStringLiteral("Der DXF-Umwandler %1 hat für %2 3 s lang weder gerechnet noch auf einen "
                                              "Prozessor gewartet, sondern auf etwas anderes (etwa eine Datei, die nicht "
                                              "antwortet), und wurde abgebrochen.");
    const QString byTheClock = QStringLiteral("Der DXF-Umwandler %1 lief für %2 3 s lang und wurde abgebrochen: Dieses "
                                              "System zeigt nicht, wie viel Prozessorzeit ein Programm braucht (kein "
                                              "/proc), darum begrenzt die Uhr seine Zeit.");
    const QByteArray busy = writesResult + "while True: pass\n";
    const QByteArray sleeps = writesResult + "import time\ntime.sleep(600)\n";
    // Opening a pipe that nobody writes to waits for ever.
    const QByteArray blocks = writesResult + "import os\nos.mkfifo('nobody')\nopen('nobody').read()\n";
    QTest::newRow("busy itself") << busy << true << overItsTime;
    // The script waits; the program it started works (and ends when the script is gone).
    QTest::newRow("a busy program it waits for")
        << writesResult + "import subprocess\nsubprocess.run(['/usr/bin/python3', '-c', "
                          "'import os\\np = os.getppid()\\nwhile os.getppid() == p: pass'])\n"
        << true << overItsTime;
    // Neither computing nor waiting for a processor: stopped after ten times the limit.
    QTest::newRow("sleeping") << sleeps << true << stoodStill;
    QTest::newRow("waiting for a pipe nobody writes to") << blocks << true << stoodStill;
    // Where the processor time of a program cannot be read, ten times the limit by the clock ends
    // every run, and the message says why.
    QTest::newRow("busy, clock unreadable") << busy << false << byTheClock;
    QTest::newRow("sleeping, clock unreadable") << sleeps << false << byTheClock;
}

void TestDxfConverter::stoppedForItsTime()
{
    QFETCH(QByteArray, program);
    QFETCH(bool, clockReadable);
    QFETCH(QString, message);
    const QString stand = dir.filePath(QStringLiteral("stand-in.py"));
    writeText(stand, program);
    const QString drawing = dir.filePath(QStringLiteral("any.dxf"));
    writeText(drawing, "x");
    // A folder that does not exist stands for a system without /proc.
    ProcessorTimeLimit::setProcessesFolder(clockReadable ? QStringLiteral("/proc") : dir.filePath(QStringLiteral("no-proc")));
    const auto restore = qScopeGuard([] { ProcessorTimeLimit::setProcessesFolder(QStringLiteral("/proc")); });
    DxfConverter converter;
    converter.setScript(stand);
    converter.setTimeLimit(300);
    QSignalSpy failed(&converter, &DxfConverter::failed);
    QSignalSpy done(&converter, &DxfConverter::converted);
    converter.start(drawing);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 60000);
    QCOMPARE(failed.first().first().toString(), message.arg(QStringLiteral("stand-in.py"), QStringLiteral("any.dxf")));
    QCOMPARE(done.count(), 0);
    QVERIFY(!converter.isRunning());
    QVERIFY(converter.resultFile().isEmpty());
}

void TestDxfConverter::stoppedForItsMemoryOrOutput_data()
{
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("message"); // %1: the stand-in's name, %2: the drawing's
    const QString overItsMemory = QStringLiteral("Die Umwandlung der DXF-Datei %2 durch den DXF-Umwandler %1 brauchte mehr "
                                                 "als 200 MB Speicher und wurde abgebrochen.");
    // Megabyte after megabyte, each written to, so that it is resident.
    QTest::newRow("allocates without end") << QByteArray("held = []\nwhile True:\n    held.append(b'x' * (1 << 20))\n")
                                           << overItsMemory;
    // As fast as Python writes: gigabytes in seconds.
    QTest::newRow("writes error text without end")
        << QByteArray("import sys\nline = 'Traceback: ' + 'x' * 4000 + '\\n'\nwhile True:\n    sys.stderr.write(line)\n")
        << QStringLiteral("Der DXF-Umwandler %1 schrieb bei der DXF-Datei %2 mehr als 16 MB Meldungen und wurde abgebrochen.");
    QTest::newRow("writes a report line without end")
        << QByteArray("import sys\nwhile True:\n    sys.stdout.write('converting ' + '1' * 4000)\n")
        << QStringLiteral("Der DXF-Umwandler %1 schrieb bei der DXF-Datei %2 mehr als 16 MB Meldungen und wurde abgebrochen.");
}

void TestDxfConverter::stoppedForItsMemoryOrOutput()
{
    QFETCH(QByteArray, program);
    QFETCH(QString, message);
    const QString stand = dir.filePath(QStringLiteral("stand-in.py"));
    writeText(stand, program);
    const QString drawing = dir.filePath(QStringLiteral("any.dxf"));
    writeText(drawing, "x");
    DxfConverter converter;
    converter.setScript(stand);
    converter.setMemoryLimit(200000000);
    QSignalSpy failed(&converter, &DxfConverter::failed);
    const qint64 before = ProgramActivity::residentBytes();
    qint64 most = before;
    converter.start(drawing);
    QVERIFY(QTest::qWaitFor([&] {
        most = std::max(most, ProgramActivity::residentBytes());
        return failed.count() > 0;
    }, 60000));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), message.arg(QStringLiteral("stand-in.py"), QStringLiteral("any.dxf")));
    QVERIFY(!converter.isRunning());
    // What the program wrote is held up to the bound of its output at most, never all of it.
    QVERIFY2(most - before < 48000000 + ProgramActivity::freedMemoryKeptBytes(),
             qPrintable(QString::number(most - before)));
}

void TestDxfConverter::starvedRunIsConverted()
{
    // A converter that needs a tenth of its limit of processor time, starved by a busy machine so
    // that it runs far longer by the clock than ten times the limit: it waits for a processor all
    // that time, and its result counts.
    const QString stand = dir.filePath(QStringLiteral("starved.py"));
    writeText(stand, "import time\nwhile time.process_time() < 0.03: pass\n"
                     "open('paths.txt', 'w').write('0;0;1;1;\\n')\n");
    const QString drawing = dir.filePath(QStringLiteral("any.dxf"));
    writeText(drawing, "x");
    StarvedProgram machine;
    QVERIFY(machine.started());
    DxfConverter converter;
    converter.setScript(stand);
    converter.setTimeLimit(300);
    QSignalSpy failed(&converter, &DxfConverter::failed);
    QSignalSpy done(&converter, &DxfConverter::converted);
    QElapsedTimer clock;
    clock.start();
    converter.start(drawing);
    QVERIFY(machine.starve(converter.processId()));
    QTRY_COMPARE_WITH_TIMEOUT(done.count() + failed.count(), 1, 300000);
    QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(0).toString()));
    // Starved indeed: longer than the ten times the limit after which a converter standing still is stopped.
    QVERIFY2(clock.elapsed() > 3000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    LineImporter importer;
    QVERIFY(importer.load(converter.resultFile()));
    QCOMPARE(importer.getLines(), QVector<QPolygonF>{QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(1, 1)})});
}

void TestDxfConverter::cancelEndsTheRun()
{
    const QString slow = dir.filePath(QStringLiteral("slow.py"));
    writeText(slow, "import time\ntime.sleep(120)\n");
    const QString drawing = dir.filePath(QStringLiteral("any.dxf"));
    writeText(drawing, "x");
    DxfConverter converter;
    converter.setScript(slow);
    QSignalSpy failed(&converter, &DxfConverter::failed);
    QSignalSpy done(&converter, &DxfConverter::converted);
    converter.start(drawing);
    QVERIFY(converter.isRunning());
    QVERIFY(converter.processId() > 0);
    converter.cancel();
    QVERIFY(!converter.isRunning());
    QCOMPARE(converter.processId(), qint64(0));
    QTest::qWait(0);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(done.count(), 0);
}

void TestDxfConverter::convertsRealDrawing()
{
    // A sheet frame of about 4,000 lines; a drawing of a screw with arcs.
    const QVector<QPolygonF> frame = convert(testDataFile(QStringLiteral("usr/share/librecad/library/sheets/A0H.dxf")));
    QVERIFY2(frame.size() > 3000, qPrintable(QString::number(frame.size())));
    // A file whose name starts with "-" is a file, not an option.
    const QString dashed = dir.filePath(QStringLiteral("-i.dxf"));
    QFile::remove(dashed);
    QVERIFY(QFile::copy(testDataFile(QStringLiteral("usr/share/librecad/library/sheets/A0H.dxf")), dashed));
    QCOMPARE(convert(dashed).size(), frame.size());
}

void TestDxfConverter::heaviestDrawingImportedBesideBusyPrograms()
{
    // The heaviest drawing of the test data (a sheet frame; some 1.2 s of the script's processor
    // time), chosen in the DXF dialog beside busy programs, with the script held still until the
    // clock has passed its limit: by the clock the run takes longer than the limit, by its own
    // processor time it does not. The drawing is converted and imported.
    ViewFixture::Program program;
    Answers answers;
    DialogDXF& dialog = *program.cad()->getImportDialog()->getDxfDialog();
    DxfConverter& converter = *dialog.getConverter();
    converter.setScript(script());
    const int limitMs = 6000;
    converter.setTimeLimit(limitMs);
    BusyPrograms busy(4);
    QVERIFY(busy.started());
    QSignalSpy done(&dialog, &DialogDXF::conversionDone);
    answers.file = testDataFile(QStringLiteral("usr/share/librecad/library/sheets/A0H.dxf"));
    QElapsedTimer clock;
    clock.start();
    OwnWidgets::find<QPushButton>(&dialog, QStringLiteral("pushButton_datei"))->click();
    const qint64 pid = converter.processId();
    QVERIFY(pid > 0);
    ::kill(pid_t(pid), SIGSTOP);
    QTRY_VERIFY_WITH_TIMEOUT(clock.hasExpired(limitMs + 1000), 4 * limitMs);
    ::kill(pid_t(pid), SIGCONT);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 60000);
    QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.messages.join(QLatin1Char('\n'))));
    QCOMPARE(done.first().first().toBool(), true);
    OwnWidgets::find<QPushButton>(&dialog, QStringLiteral("pushButton_import"))->click();
    QCOMPARE(program.cad()->getGraphs().size(), size_t(122));
}

void TestDxfConverter::realDrawingsOfOtherPrograms_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("polylines");
    // Arcs, ellipses, polylines, holes, self-intersections, block references, an open outline,
    // numbers written with commas (read as far as they go).
    const QString openscad = QStringLiteral("usr/share/openscad/testdata/dxf/");
    QTest::newRow("circle-advanced") << openscad + "circle-advanced.dxf" << 25;
    QTest::newRow("ellipse-rot") << openscad + "ellipse-rot.dxf" << 4;
    QTest::newRow("lwpolyline2") << openscad + "lwpolyline2.dxf" << 17;
    QTest::newRow("polygon-many-holes") << openscad + "polygon-many-holes.dxf" << 33;
    QTest::newRow("polygon-self-intersect") << openscad + "polygon-self-intersect.dxf" << 4;
    QTest::newRow("transform-insert") << openscad + "transform-insert.dxf" << 60;
    QTest::newRow("open-polyline") << openscad + "open-polyline.dxf" << 4;
    QTest::newRow("nothing-decimal-comma-separated") << openscad + "nothing-decimal-comma-separated.dxf" << 4;
    QTest::newRow("tux") << QStringLiteral("usr/share/librecad/library/misc/tux.dxf") << -1;
}

void TestDxfConverter::realDrawingsOfOtherPrograms()
{
    QFETCH(QString, path);
    QFETCH(int, polylines);
    QString message;
    const QVector<QPolygonF> lines = convert(testDataFile(path), &message);
    QVERIFY2(message.isEmpty(), qPrintable(message));
    if (polylines >= 0)
        QCOMPARE(lines.size(), polylines);
    else
        QVERIFY(!lines.isEmpty());
}

void TestDxfConverter::dialogImportsAndKeepsDrawingOnFailure()
{
    ViewFixture::Program program;
    Answers answers;
    // Something drawn before: one line.
    auto* graph = new StrukturGraph();
    auto a = std::make_shared<StrukturPoint>(0, 0, 5, QColor(Qt::black));
    auto b = std::make_shared<StrukturPoint>(1, 0, 5, QColor(Qt::black));
    graph->addNode(a);
    graph->addNode(b);
    graph->addConnection(std::make_shared<StrukturLine>(a.get(), b.get(), QColor(Qt::black)));
    program.cad()->addGraph(graph);

    DialogDXF& dialog = *program.cad()->getImportDialog()->getDxfDialog();
    dialog.getConverter()->setScript(script());
    auto* choose = dialog.findChild<QPushButton*>(QStringLiteral("pushButton_datei"));
    auto* import = dialog.findChild<QPushButton*>(QStringLiteral("pushButton_import"));
    QSignalSpy done(&dialog, &DialogDXF::conversionDone);

    answers.file = dir.filePath(QStringLiteral("square.dxf"));
    QVERIFY(makeDrawing(answers.file, QStringLiteral("msp.add_lwpolyline([(0, 0), (10, 0), (10, 10), (0, 10)], close=True)")));
    choose->click();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 60000);
    QCOMPARE(done.last().first().toBool(), true);
    QVERIFY(program.scene()->contains(dialog.getPreview()));
    QVERIFY(import->isEnabled());

    // A broken file: a message, no preview left of the square, nothing to import.
    answers.file = dir.filePath(QStringLiteral("broken.dxf"));
    writeText(answers.file, "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n");
    choose->click();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, 60000);
    QCOMPARE(done.last().first().toBool(), false);
    QCOMPARE(answers.messages.size(), 1);
    QVERIFY(answers.messages.first().contains(QStringLiteral("broken.dxf")));
    QVERIFY(!program.scene()->contains(dialog.getPreview()));
    QVERIFY(!import->isEnabled());
    QCOMPARE(program.cad()->getGraphs().size(), size_t(1));

    // The square again, imported: one more graph, a ring of four points and four lines.
    answers.file = dir.filePath(QStringLiteral("square.dxf"));
    choose->click();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 3, 60000);
    import->click();
    QVERIFY(!program.scene()->contains(dialog.getPreview()));
    const StrukturGraphMap& graphs = program.cad()->getGraphs();
    QCOMPARE(graphs.size(), size_t(2));
    QVERIFY(graphs.count(graph->nr));
    const StrukturGraph* square = std::prev(graphs.end())->second.get();
    QCOMPARE(square->getNodes().size(), size_t(4));
    QCOMPARE(square->getConnections().size(), size_t(4));
    QCOMPARE(answers.messages.size(), 1);
}

void TestDxfConverter::cancelledFileDialogDoesNothing()
{
    ViewFixture::Program program;
    Answers answers;
    DialogDXF& dialog = *program.cad()->getImportDialog()->getDxfDialog();
    dialog.findChild<QPushButton*>(QStringLiteral("pushButton_datei"))->click();
    QVERIFY(!dialog.getConverter()->isRunning());
    QVERIFY(dialog.getFileName().isEmpty());
    QVERIFY(answers.messages.isEmpty());
    QVERIFY(!program.scene()->contains(dialog.getPreview()));
}

TEST_MAIN(TestDxfConverter)
#include "tst_DxfConverter.moc"
