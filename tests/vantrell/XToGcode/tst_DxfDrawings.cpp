// Real DXF drawings of other projects (the test data) through Vantrell's DXF roads: dxf2gcode
// as the DXF page runs it, then the splitter as the 3D page runs it for a pocket. Each drawing
// gives a program or a refusal that names its reason, within the converters' time limits; the
// heaviest drawing's contour and pocket, whose first offset alone takes a minute, end soon after
// a cancel or their time limit, again and again, and nothing of them goes on costing processor
// time or memory.
#include "tests/support/TestMain.h"
#include "vantrell/XToGcode/DXFSplitter.h"

#include "tests/support/ProgramActivity.h"
#include "tests/support/TestData.h"
#include "tests/support/TimeFactor.h"
#include "tests/vantrell/XToGcode/DxfInstallation.h"

#include <QRegularExpression>

#include <memory>
#include <vector>

namespace {

struct Drawing
{
    const char* path; // inside the test data
    // Empty: a pocket program with cutting moves; else the start of the reason it is refused.
    const char* refusal;
};

// A modest set of other programs' drawings: arcs, ellipses, splines of polylines, holes,
// self-intersections, block references, an open outline, numbers written with commas.
const Drawing kDrawings[] = {
    {"usr/share/openscad/testdata/dxf/circle-advanced.dxf", ""},
    {"usr/share/openscad/testdata/dxf/ellipse-rot.dxf", ""},
    {"usr/share/openscad/testdata/dxf/lwpolyline2.dxf", ""},
    {"usr/share/openscad/testdata/dxf/polygon-many-holes.dxf", ""},
    {"usr/share/openscad/testdata/dxf/polygon-self-intersect.dxf", ""},
    {"usr/share/openscad/testdata/dxf/transform-insert.dxf", ""},
    {"usr/share/openscad/testdata/dxf/open-polyline.dxf", ""},
    {"usr/share/openscad/testdata/dxf/nothing-decimal-comma-separated.dxf",
     "dxf2gcode could not convert the drawing: ValueError: could not convert string to float"},
    {"usr/share/librecad/library/misc/tux.dxf", ""},
};

// The drawing of the test data whose contour takes longest (of its 1,372 drawings, with a 3 mm
// cutter): its contour is one offset of a minute of processor time, and its pocket's first ring
// takes some tens of seconds.
const char kHeaviestDrawing[] = "usr/share/librecad/library/elektro/electro-vacuum/evd35.dxf";

// How long after a cancel, or after the time limit, the splitter may take to end: far more than
// the fraction of a second it takes, far less than the offset it leaves.
const int kStopBoundMs = 5000;

// How much more memory the test program may hold after jobs that were stopped than before them:
// far less than what the stopped offsets of the heaviest drawing hold while they run.
const qint64 kMemoryLeftBytes = 32000000;

// dxf2gcode's export of a drawing of the test data for a cut (its contours at practically zero
// depth, as for a pocket); empty when it fails.
QStringList exportOf(const char* path)
{
    DxfInstallation installation;
    DXFSlicerSettings settings = cutJob(TestFiles::read(testDataFile(QLatin1String(path))));
    DxfConverter converter(installation);
    converter.slicer.startProcess(&settings);
    if (!installation.isValid() || !QTest::qWaitFor([&converter] { return converter.done.count() == 1; }, 180000))
        return {};
    return converter.slicer.getGcode().split(QLatin1Char('\n'));
}

// One drawing's conversion in an installation of its own, so that all run at once.
struct Run
{
    DxfInstallation installation;
    DXFSlicerSettings settings;
    std::unique_ptr<DxfConverter> converter;
};

} // namespace

class TestDxfDrawings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void programOrNamedRefusal();
    void heaviestDrawingStopsAtOnce_data();
    void heaviestDrawingStopsAtOnce();
};

void TestDxfDrawings::programOrNamedRefusal()
{
    std::vector<std::unique_ptr<Run>> runs;
    for (const Drawing& drawing : kDrawings) {
        auto run = std::make_unique<Run>();
        QVERIFY(run->installation.isValid());
        run->settings = cutJob(TestFiles::read(testDataFile(QLatin1String(drawing.path))));
        QVERIFY2(!run->settings.fileBytes.isEmpty(), drawing.path);
        // A pocket: dxf2gcode follows the contours, the splitter clears them.
        run->settings.infill = true;
        run->settings.diameter = 1;
        run->converter = std::make_unique<DxfConverter>(run->installation);
        run->converter->slicer.startProcess(&run->settings);
        runs.push_back(std::move(run));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const Drawing& drawing = kDrawings[i];
        // dxf2gcode's own watchdog bounds every run.
        QTRY_VERIFY_WITH_TIMEOUT(runs[i]->converter->done.count() == 1, 180000);
        DXFSlicer& slicer = runs[i]->converter->slicer;
        QString reason = slicer.getError();
        QStringList program;
        if (reason.isEmpty()) {
            DXFSplitter splitter;
            QSignalSpy finished(&splitter, &DXFSplitter::finished);
            // The 3D page drops dxf2gcode's four comment lines.
            QVERIFY(splitter.split(slicer.getGcode().split(QLatin1Char('\n')).mid(4), 400, 12000, 1, 0.5f, 1, SplitInfill));
            QVERIFY2(finished.wait(DXFSplitter::DefaultTimeLimitMs + 60000), drawing.path);
            reason = splitter.getError();
            program = splitter.getGcodeLines();
        }
        const QString refusal = QLatin1String(drawing.refusal);
        if (refusal.isEmpty()) {
            QVERIFY2(reason.isEmpty(), qPrintable(QLatin1String(drawing.path) + QStringLiteral(": ") + reason));
            QVERIFY2(!program.filter(QRegularExpression(QStringLiteral("^G1 X"))).isEmpty(), drawing.path);
        } else {
            QVERIFY2(reason.startsWith(refusal), qPrintable(QLatin1String(drawing.path) + QStringLiteral(": ") + reason));
            QVERIFY(program.isEmpty() || program.filter(QRegularExpression(QStringLiteral("^G1 X"))).isEmpty());
        }
    }
}

void TestDxfDrawings::heaviestDrawingStopsAtOnce_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("limitMs"); // 0: cancelled once it reports a second of work
    QTest::addColumn<QString>("reason");
    QTest::newRow("contour, cancelled") << int(SplitCut) << 0 << "The contour was cancelled.";
    QTest::newRow("contour, time limit") << int(SplitCut) << 2000
                                         << "The contour used more than 2 s of processor time and was stopped; a "
                                            "drawing with fewer or simpler outlines takes less time.";
    QTest::newRow("pocket, cancelled") << int(SplitInfill) << 0 << "The pocket was cancelled.";
    QTest::newRow("pocket, time limit") << int(SplitInfill) << 2000
                                        << "The pocket used more than 2 s of processor time and was stopped; a "
                                           "larger cutter makes fewer rings.";
}

// Three jobs on the heaviest drawing, one after the other, each stopped in the middle of its
// offset: each ends soon after the cancel or its limit, and once the last has ended no thread or
// child program is left working on them, the program no longer uses processor time and its memory
// is back near where it was.
void TestDxfDrawings::heaviestDrawingStopsAtOnce()
{
    QFETCH(int, mode);
    QFETCH(int, limitMs);
    QFETCH(QString, reason);
    static const QStringList exported = exportOf(kHeaviestDrawing);
    QVERIFY2(exported.size() > 4, kHeaviestDrawing);
    DXFSplitter splitter;
    if (limitMs > 0)
        splitter.setTimeLimit(limitMs);
    QSignalSpy finished(&splitter, &DXFSplitter::finished);
    QSignalSpy progress(&splitter, &DXFSplitter::progress);
    const qint64 memoryBefore = ProgramActivity::residentBytes();
    for (int job = 1; job <= 3; ++job) {
        progress.clear();
        // A 3 mm cutter; the 3D page drops dxf2gcode's four comment lines.
        QVERIFY(splitter.split(exported.mid(4), 400, 12000, 1, 0.5f, 3, mode));
        int boundMs = kStopBoundMs;
        if (limitMs == 0) {
            // The work reports that it goes on while one offset runs, each second.
            QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(1).toInt() >= 1, TestTiming::Timeout);
            QCOMPARE(finished.count(), job - 1);
            splitter.cancel();
        } else {
            // The limit counts processor time, which a loaded machine gives out slowly.
            boundMs += limitMs * TestTiming::factor();
        }
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), job, boundMs);
        QCOMPARE(splitter.getError(), reason);
        QCOMPARE(splitter.getGcode(), QByteArray());
    }
    // The work left would go on for many seconds: the wait is far shorter, and far longer than
    // the moment it takes to be quiet.
    QString going;
    QVERIFY2(ProgramActivity::settles(kStopBoundMs * TestTiming::factor(), going), qPrintable(going));
    QVERIFY2(ProgramActivity::residentBytes() <= memoryBefore + kMemoryLeftBytes,
             qPrintable(QStringLiteral("%1 bytes before, %2 after").arg(memoryBefore).arg(ProgramActivity::residentBytes())));
}

TEST_GUILESS_MAIN(TestDxfDrawings)
#include "tst_DxfDrawings.moc"
