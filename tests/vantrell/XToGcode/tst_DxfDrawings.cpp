// Real DXF drawings of other projects (the test data) through Vantrell's DXF roads: dxf2gcode
// as the DXF page runs it, then the splitter as the 3D page runs it for a pocket. Each drawing
// gives a program or a refusal that names its reason, within the converters' time limits.
#include "tests/support/TestMain.h"
#include "vantrell/XToGcode/DXFSplitter.h"

#include "tests/support/TestData.h"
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

TEST_GUILESS_MAIN(TestDxfDrawings)
#include "tst_DxfDrawings.moc"
