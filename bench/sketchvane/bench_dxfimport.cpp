// The DXF import and the background pictures: reading a result file of 100,000 segments (in
// 10,000 and in 50,000 polylines, every other polyline starting where an earlier one ended),
// matching the ends, building the graph and splitting it into the CAD container; one step of the
// transparency mapping on a 4000 x 3000 picture (checked against QColor on a sample of pixels);
// and the converter script on the sheet frame A0H.dxf of the test data and on a drawing of 2,000
// polylines of 100 vertices (9 MB): its time, the time to its first report of how far it is, its
// processor time. Figures in milliseconds of wall time. The quick mode takes a tenth of the sizes
// and skips nothing.
#include "bench/support/BenchSupport.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/model/DxfConverter.h"
#include "sketchvane/model/GraphBuilder.h"
#include "sketchvane/model/LineImporter.h"
#include "sketchvane/model/PictureTransparency.h"
#include "tests/sketchvane/editor/ViewFixture.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// A result file of `segments` segments in `polylines` polylines of equal length.
QByteArray resultFile(int segments, int polylines)
{
    QRandomGenerator random(7);
    const int perLine = segments / polylines;
    QByteArray text;
    QPointF lastEnd(0, 0);
    for (int l = 0; l < polylines; ++l) {
        QPointF p = l % 2 ? lastEnd + QPointF(random.bounded(0.0008), random.bounded(0.0008))
                          : QPointF(random.bounded(1000.0), random.bounded(1000.0));
        for (int s = 0; s <= perLine; ++s) {
            text += QByteArray::number(p.x(), 'g', 17) + ';' + QByteArray::number(p.y(), 'g', 17) + ';';
            lastEnd = p;
            p += QPointF(random.bounded(2.0) - 1.0, random.bounded(2.0) - 1.0);
        }
        text += '\n';
    }
    return text;
}

void importFigures(int segments, int polylines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("paths.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(resultFile(segments, polylines));
    file.close();

    ViewFixture::freshStart();
    ViewFixture::Program program;
    QElapsedTimer timer;
    timer.start();
    LineImporter importer;
    importer.load(path);
    const QVector<QPolygonF> lines = importer.getLines();
    const qint64 parse = timer.restart();
    GraphBuilder builder;
    builder.fillMap(lines);
    builder.createNodes();
    const qint64 match = timer.restart();
    builder.buildGraph();
    const qint64 graph = timer.restart();
    size_t nodes = 0;
    for (const auto& entry : program.cad()->getGraphs())
        nodes += entry.second->getNodes().size();
    std::printf("DXF import, %d segments in %d polylines: parse %lld ms, end matching %lld ms, graph + split %lld ms, "
                "total %lld ms (target 2000); %zu graphs, %zu points\n",
                segments, polylines, static_cast<long long>(parse), static_cast<long long>(match),
                static_cast<long long>(graph), static_cast<long long>(parse + match + graph),
                program.cad()->getGraphs().size(), nodes);
}

void transparencyFigures(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    QElapsedTimer timer;
    timer.start();
    const QImage mapped = pictureTransparency(picture, 128, 200);
    const qint64 step = timer.elapsed();
    int differing = 0;
    for (int i = 0; i < 10000; ++i) {
        const int x = int(random.bounded(width)), y = int(random.bounded(height));
        QColor expected = picture.pixelColor(x, y);
        expected.setAlpha(expected.lightness() < 128 ? 200 : 0);
        differing += mapped.pixel(x, y) != expected.rgba();
    }
    std::printf("transparency step, %d x %d picture: %lld ms (target 150); %d of 10000 sampled pixels differ from QColor\n",
                width, height, static_cast<long long>(step), differing);
}

// Runs the converter script on the drawing: the time to its result, to its first report of how
// far it is, and the processor time it was last seen to have used.
void scriptFigures(const QString& drawing, const QString& name)
{
    if (!QFile::exists(drawing)) {
        std::printf("converter script on %s: skipped, no drawing (%s)\n", qPrintable(name), qPrintable(drawing));
        return;
    }
    DxfConverter converter;
    converter.setScript(QStringLiteral(SKETCHVANE_DXF_SCRIPT));
    QSignalSpy done(&converter, &DxfConverter::converted);
    QSignalSpy failed(&converter, &DxfConverter::failed);
    QElapsedTimer timer;
    qint64 firstReport = -1;
    QObject::connect(&converter, &DxfConverter::progressed, [&] {
        if (firstReport < 0 && converter.progress().step != DxfConverter::Step::Starting)
            firstReport = timer.elapsed();
    });
    timer.start();
    converter.start(drawing);
    while (done.isEmpty() && failed.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    const qint64 run = timer.elapsed();
    LineImporter importer;
    importer.load(converter.resultFile());
    std::printf("converter script on %s: %lld ms, first report after %lld ms, processor time last seen %lld ms, "
                "%d polylines%s\n",
                qPrintable(name), static_cast<long long>(run), static_cast<long long>(firstReport),
                static_cast<long long>(converter.progress().processorMs), importer.getLines().size(),
                failed.isEmpty() ? "" : " (failed)");
}

// A drawing of `count` open LWPOLYLINEs of 100 vertices each, written by ezdxf; empty when it
// could not be written.
QString polylineDrawing(const QTemporaryDir& dir, int count)
{
    const QString path = dir.filePath(QStringLiteral("polylines.dxf"));
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, random, ezdxf\nrandom.seed(1)\ndoc = ezdxf.new('R2010')\n"
                                 "msp = doc.modelspace()\nfor i in range(int(sys.argv[2])):\n"
                                 "    x, y = random.uniform(0, 1000), random.uniform(0, 1000)\n    points = []\n"
                                 "    for j in range(100):\n"
                                 "        x += random.uniform(-1, 1)\n        y += random.uniform(-1, 1)\n"
                                 "        points.append((x, y))\n    msp.add_lwpolyline(points)\n"
                                 "doc.saveas(sys.argv[1])\n"),
                  path, QString::number(count)});
    return python.waitForFinished(600000) && python.exitCode() == 0 ? path : QString();
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int segments = Bench::size(100000, 10000);
    importFigures(segments, segments / 10);
    importFigures(segments, segments / 2);
    transparencyFigures(Bench::size(4000, 400), Bench::size(3000, 300));
    scriptFigures(QDir(qEnvironmentVariable("VANTRELL_TEST_DATA")).filePath(QStringLiteral("usr/share/librecad/library/sheets/A0H.dxf")),
                  QStringLiteral("A0H.dxf"));
    QTemporaryDir dir;
    const int polylines = Bench::size(2000, 200);
    scriptFigures(polylineDrawing(dir, polylines), QStringLiteral("%1 polylines of 100 vertices").arg(polylines));
    return 0;
}
