// The CAM tool paths: 10,000 cut-outs (contours of the drawing generator, inside and outside,
// cutters of 2 and 6 mm) calculated with their tab graphs side by side, as the cut tool makes a
// selection's cuts, then exported in three passes through one layer as the export writes it, in
// UTF-8 pieces; a 200 x 200 mm pocket with 100 islands calculated and exported; 10,000 small
// contours filed in a pocket's tree one at a time and as one list. The quick mode takes 200 cuts,
// a pocket with 9 islands and 400 small contours.
#include "bench/sketchvane/CamBenchData.h"
#include "bench/support/BenchSupport.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/DMFraeser.h"
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/cam/GcodePocket.h"
#include "sketchvane/model/StrukturGraph.h"
#include "tests/sketchvane/cam/CamFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cmath>
#include <cstdio>

namespace {

double secondsSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

using CamFixture::circle;
using CamFixture::square;

void cutsAndExport(int count)
{
    DMFraeser small = Bench::endMill(0, 2.0);
    DMFraeser large = Bench::endMill(1, 6.0);
    const std::vector<GcodePolygon> contours = Bench::generatedContours(count);

    CAMLayer layer;
    layer.setStartHeight(0.0);
    layer.setEndHeight(-3.0);
    layer.setColor(QColor(0, 128, 255));
    StrukturGraphMap tabGraphs;
    std::vector<GcodeCut*> cuts;
    cuts.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        auto* cut = new GcodeCut();
        cut->setLayer(&layer);
        cut->setCutter(i % 4 < 2 ? &small : &large);
        cut->outside = i % 2 == 0;
        cut->addPolygon(contours[size_t(i)]);
        cuts.push_back(cut);
        layer.addGcode(cut);
    }

    const qint64 base = Bench::statusBytes("VmRSS");
    Bench::resetPeak();
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = Bench::processCpuMs();
    size_t nodes = 0;
    // As the cut tool makes the cuts of a selection: side by side on the pool.
    GcodeCut::calculateEach(cuts);
    const double offsetting = secondsSince(timer);
    GcodeCut::makeTabPathsOfEach(cuts);
    for (GcodeCut* cut : cuts) {
        for (StrukturGraph* graph : cut->getTabGraphs())
            tabGraphs[graph->nr].reset(graph);
    }
    const double seconds = secondsSince(timer);
    const double cpu = Bench::processCpuMs() - cpuStart;
    const qint64 peak = Bench::statusBytes("VmHWM") - base;
    for (GcodeCut* cut : cuts)
        for (const TabPath& path : cut->tabPaths())
            nodes += path.points.size();
    std::printf("cut: %d contours, %zu tab graphs, %zu tab nodes: offsetting %.3f s + tab paths and graphs %.3f s = %.3f s "
                "(CPU of all threads %.3f s; target under 3 s); peak %.1f MB, %.0f bytes per tab node (the drawing's yardstick: "
                "1,286 bytes per segment)\n",
                count, tabGraphs.size(), nodes, offsetting, seconds - offsetting, seconds, cpu / 1e3, peak / 1e6,
                double(peak) / double(nodes));
    std::printf("  process peak %.1f MB\n", Bench::statusBytes("VmHWM") / 1e6);

    double best = 1e9;
    double bestCpu = 1e9;
    qint64 length = 0;
    for (int run = 0; run < 3; ++run) {
        layer.setPreviousCutter(nullptr);
        timer.restart();
        const double cpuBefore = Bench::threadCpuMs();
        // As the export writes the layer: its text piece by piece, each in UTF-8.
        length = 0;
        layer.exportTo([&length](const QString& piece) { length += piece.toUtf8().size(); });
        best = std::min(best, secondsSince(timer));
        bestCpu = std::min(bestCpu, (Bench::threadCpuMs() - cpuBefore) / 1e3);
    }
    std::printf("export: %d cuts x 3 passes through the layer's text in UTF-8 pieces, %.1f MB: %.3f s (CPU %.3f s), "
                "best of 3 (target under 1 s), %.0f MB/s\n",
                count, length / 1e6, best, bestCpu, length / 1e6 / best);
}

void plate(int islandsPerSide)
{
    DMFraeser cutter = Bench::endMill(0, 3.0);
    CAMLayer layer;
    layer.setStartHeight(0.0);
    layer.setEndHeight(-2.0);
    GcodePocket pocket;
    pocket.setLayer(&layer);
    pocket.setCutter(&cutter);
    pocket.addPolygon(square(0, 0, 200));
    const double pitch = 200.0 / islandsPerSide;
    for (int i = 0; i < islandsPerSide * islandsPerSide; ++i)
        pocket.addPolygon(circle(QPointF((i % islandsPerSide + 0.5) * pitch, (i / islandsPerSide + 0.5) * pitch), pitch / 5, 64));
    QElapsedTimer timer;
    timer.start();
    pocket.calculate();
    const double calculate = secondsSince(timer);
    timer.restart();
    const QString text = pocket.exportToString();
    const double exported = secondsSince(timer);
    size_t rings = 0;
    for (const auto& sequence : pocket.getRingSequences())
        rings += sequence.size();
    std::printf("pocket: 200 x 200 mm plate with %d islands, cutter 3 mm, 40 %%: %zu rings, %.1f MB of text: calculate "
                "%.3f s + export %.3f s = %.3f s (target under 1 s)\n",
                islandsPerSide * islandsPerSide, rings, text.size() / 1e6, calculate, exported, calculate + exported);
}

// The tree as counts per level, to see that both ways file the contours alike.
void countLevels(const PocketNode& node, int level, std::vector<int>& counts)
{
    if (counts.size() <= size_t(level))
        counts.resize(size_t(level) + 1);
    ++counts[size_t(level)];
    for (const auto& child : node.children)
        countLevels(*child, level + 1, counts);
}

void pocketTree(int count)
{
    std::vector<GcodePolygon> contours;
    const int columns = int(std::ceil(std::sqrt(double(count))));
    for (int i = 0; i < count; ++i)
        contours.push_back(circle(QPointF((i % columns) * 3.0, (i / columns) * 3.0), 1.0, 12));
    GcodePocket oneByOne;
    QElapsedTimer timer;
    timer.start();
    for (const GcodePolygon& contour : contours)
        oneByOne.addPolygon(contour);
    const double single = secondsSince(timer);
    GcodePocket asList;
    timer.restart();
    asList.addPolygons(contours);
    const double list = secondsSince(timer);
    std::vector<int> a, b;
    countLevels(oneByOne.getRoot(), 0, a);
    countLevels(asList.getRoot(), 0, b);
    std::printf("pocket tree: %d small contours filed one at a time %.3f s, as a list %.3f s (target under 0.5 s "
                "each)%s\n",
                count, single, list, a == b ? "" : " TREES DIFFER");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::printf("cores: %d\n", QThread::idealThreadCount());
    cutsAndExport(Bench::size(10000, 200));
    plate(Bench::size(10, 3));
    pocketTree(Bench::size(10000, 400));
    return 0;
}
