// The CAM dialogs: the export of 10 layers holding 10,000 cut-outs and 1,000 engravings (three
// passes each) through the export button, with the file dialog answered, writing a real file;
// and the 11,000 operations listed in the delete dialog, shown, and scrolled through page by page.
// The quick mode takes 200 cuts and 20 engravings.
#include "bench/sketchvane/CamBenchData.h"
#include "bench/support/BenchSupport.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/DialogDeleteGcode.h"
#include "sketchvane/cam/DialogExportGcode.h"
#include "sketchvane/cam/FormDeleteGcode.h"
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/cam/GcodeEngrave.h"
#include "sketchvane/model/SketchvanePrompt.h"
#include "sketchvane/model/StrukturGraph.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <deque>

namespace {

// main builds one set of operations and hands it by reference to two measurements, which print
// their results and return nothing. Layers, cutters and operations are tied together by plain
// pointers, so the set is filled once and outlives both dialogs. The export is timed through the
// dialog's button and then split into making the text and writing the bytes. The deletion list is
// timed from the dialog's construction, and scrolling it to the end is timed separately.
const int LayerCount = 10;

double secondsSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// build hands out the addresses of the layers and cutters in here, so a filled Operations must
// stay where it is.
struct Operations
{
    // A deque grows at its end without moving the elements it already has, so a layer's address
    // holds while more are added.
    std::deque<CAMLayer> layers;
    std::vector<BasicGcode*> gcodes;
    DMFraeser small = Bench::endMill(0, 2.0);
    DMFraeser large = Bench::endMill(1, 6.0);
    DMFraeser vbit = Bench::endMill(2, 0.5);
    StrukturGraphMap tabGraphs;
};

// Layers from 0 to -3 with the cuts and engravings spread over them, calculated, tab graphs
// made, as the CAM tools leave them.
void build(Operations& made, int cuts, int engravings)
{
    const std::vector<GcodePolygon> contours = Bench::generatedContours(cuts);
    for (int i = 0; i < LayerCount; ++i) {
        made.layers.emplace_back();
        made.layers.back().setName(QStringLiteral("Ebene %1").arg(i + 1));
        made.layers.back().setStartHeight(0.0);
        made.layers.back().setEndHeight(-3.0);
        // Hue steps of 36 degrees spread ten layers over the circle, from 0 to 324, without a
        // repeat.
        made.layers.back().setColor(QColor::fromHsv(i * 36, 255, 220, 128));
    }
    for (int i = 0; i < cuts; ++i) {
        auto* cut = new GcodeCut();
        CAMLayer& layer = made.layers[size_t(i % LayerCount)];
        cut->setLayer(&layer);
        // Cuts 0 to 3 give small outside, small not outside, large outside, large not outside. As
        // LayerCount is even, a layer holds one side only: layer 0 gets cuts 0, 10, 20, all
        // outside, with small and large cutters in turn.
        cut->setCutter(i % 4 < 2 ? &made.small : &made.large);
        cut->outside = i % 2 == 0;
        cut->addPolygon(contours[size_t(i)]);
        cut->calculate();
        // The tab graphs are fetched after calculate, and the map takes ownership of them. A graph
        // whose nr is already in the map would replace and delete the earlier one.
        for (StrukturGraph* graph : cut->getTabGraphs())
            made.tabGraphs[graph->nr].reset(graph);
        layer.addGcode(cut);
        made.gcodes.push_back(cut);
    }
    for (int i = 0; i < engravings; ++i) {
        auto* engraving = new GcodeEngrave();
        CAMLayer& layer = made.layers[size_t(i % LayerCount)];
        engraving->setLayer(&layer);
        engraving->setCutter(&made.vbit);
        // This is a copy, so dropping its last point leaves the contour itself whole. The
        // remainder lets engravings outnumber cuts by reusing contours, but needs at least one
        // cut.
        GcodePolygon path = contours[size_t(i % cuts)];
        path.removeLast();
        engraving->addPolygon(path);
        engraving->calculate();
        layer.addGcode(engraving);
        made.gcodes.push_back(engraving);
    }
}

void exportFile(Operations& made, int cuts, int engravings)
{
    DialogExportGcode dialog;
    for (CAMLayer& layer : made.layers)
        dialog.addLayer(&layer);
    // The dialog gets one call per operation, so the same few cutters are passed to it again and
    // again.
    for (BasicGcode* gcode : made.gcodes)
        dialog.addCutter(gcode->getCutter());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.gcode"));
    // The lambda holds path by reference, so it must be taken out again before this function
    // returns. A request of another kind leaves the answer untouched and prints its text, which
    // brings a message from the export into the output.
    SketchvanePrompt::setAnswerer([&path](const SketchvanePrompt::Request& request, QString* answer) {
        if (request.kind == SketchvanePrompt::Kind::SaveFile)
            *answer = path;
        else
            std::printf("  message: %s\n", qPrintable(request.text));
        return true;
    });
    // The lookup goes by object name, so renaming the button in the dialog means changing it here
    // too.
    QPushButton* button = dialog.findChild<QPushButton*>(QStringLiteral("exportButton"));

    double best = 1e9;
    double bestCpu = 1e9;
    qint64 peak = 0;
    for (int run = 0; run < 3; ++run) {
        // The resident size is read before each run, so the peak counts only what that run adds to
        // the memory already in use.
        const qint64 base = Bench::statusBytes("VmRSS");
        Bench::resetPeak();
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = Bench::threadCpuMs();
        button->click();
        // Wall time and CPU time keep their minimum separately and may come from different runs,
        // while the memory peak keeps the largest of the three.
        best = std::min(best, secondsSince(timer));
        bestCpu = std::min(bestCpu, (Bench::threadCpuMs() - cpuBefore) / 1e3);
        peak = std::max(peak, Bench::statusBytes("VmHWM") - base);
    }
    SketchvanePrompt::setAnswerer(nullptr);
    // All runs are answered with the same path, so this is the size of the file as the last run
    // left it.
    const qint64 bytes = QFileInfo(path).size();

    std::printf("export: %d layers, %d cuts and %d engravings x 3 passes, file %.1f MB: %.3f s (CPU %.3f s) best of 3 "
                "including the write (target under 1.5 s), %.0f MB/s; peak RSS above the project %.1f MB, total "
                "peak %.1f MB\n",
                LayerCount, cuts, engravings, bytes / 1e6, best, bestCpu, bytes / 1e6 / best, peak / 1e6,
                Bench::statusBytes("VmHWM") / 1e6);
    // Where the time goes: the layers' texts in UTF-8 as the export makes them, piece by piece,
    // nothing written, and the same bytes written alone.
    QElapsedTimer part;
    part.start();
    double textCpu = Bench::threadCpuMs();
    DMFraeser* inSpindle = nullptr;
    qint64 textBytes = 0;
    for (CAMLayer& layer : made.layers) {
        // Each layer is told which cutter the layer before it ended with, starting from none. The
        // layers must therefore be exported in order, and lastCutter is read after the export.
        layer.setPreviousCutter(inSpindle);
        layer.exportTo([&textBytes](const QString& piece) { textBytes += piece.toUtf8().size(); });
        inSpindle = layer.lastCutter();
    }
    const double texts = secondsSince(part);
    textCpu = (Bench::threadCpuMs() - textCpu) / 1e3;
    part.restart();
    double writeCpu = Bench::threadCpuMs();
    {
        // QSaveFile writes to a temporary file and puts it under its final name on commit, so the
        // commit belongs in the timed span.
        QSaveFile file(folder.filePath(QStringLiteral("bytes.gcode")));
        file.open(QIODevice::WriteOnly);
        const QByteArray block(1 << 20, 'G');
        // Whole blocks of 1,048,576 bytes are written, so the total rounds up: 2,500,000 bytes
        // take three blocks.
        for (qint64 written = 0; written < bytes; written += block.size())
            file.write(block);
        file.commit();
    }
    const double write = secondsSince(part);
    writeCpu = (Bench::threadCpuMs() - writeCpu) / 1e3;
    std::printf("  of which: layer texts in UTF-8 pieces (%.1f MB) %.3f s (CPU %.3f s); the same bytes written and "
                "committed alone %.3f s (CPU %.3f s)\n",
                textBytes / 1e6, texts, textCpu, write, writeCpu);
}

void listForDeletion(const Operations& made)
{
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = Bench::threadCpuMs();
    DialogDeleteGcode dialog;
    for (BasicGcode* gcode : made.gcodes)
        dialog.addGcode(gcode);
    const double listed = secondsSince(timer);
    dialog.show();
    QApplication::processEvents();
    // The timer has not been restarted, so this time includes the listing. The events are
    // processed first because show alone leaves work queued.
    const double shown = secondsSince(timer);
    const double cpu = (Bench::threadCpuMs() - cpuBefore) / 1e3;
    // The rows are counted before any scrolling, so the number tells how many exist once the
    // dialog is first shown.
    const int built = dialog.findChildren<FormDeleteGcode*>().size();
    std::printf("delete dialog: %zu operations in %d groups listed %.3f s, shown %.3f s (CPU %.3f s; target under 1 s), "
                "%d rows built\n",
                made.gcodes.size(), LayerCount, listed, shown, cpu, built);
    // The user scrolls the whole list, a page at a time.
    QScrollBar* bar = dialog.findChild<QScrollArea*>()->verticalScrollBar();
    int pages = 0;
    timer.restart();
    // The maximum is read again on every round, as it may change while events are processed.
    // setValue stops at the maximum: with 1000 and a page step of 300 the bar goes to 300, 600,
    // 900 and 1000, four pages.
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + bar->pageStep());
        QApplication::processEvents();
        ++pages;
    }
    const double scrolled = secondsSince(timer);
    std::printf("  scrolled to the end in %d pages: %.3f s, %.2f ms a page\n", pages, scrolled,
                pages ? scrolled * 1e3 / pages : 0.0);
}

} // namespace

int main(int argc, char* argv[])
{
    // The application object picks its platform when it is constructed, so the variable has to be
    // set before that. A value already in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("cores: %d\n", QThread::idealThreadCount());
    const int cuts = Bench::size(10000, 200);
    const int engravings = Bench::size(1000, 20);
    Operations made;
    QElapsedTimer timer;
    timer.start();
    build(made, cuts, engravings);
    std::printf("(operations calculated in %.1f s)\n", secondsSince(timer));
    exportFile(made, cuts, engravings);
    listForDeletion(made);
    return 0;
}
