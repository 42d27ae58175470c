// The CAM container of the central widget with 1,000 cuts, 100 pockets and 1,000 engravings on
// 10 layers with 20 cutters: filing them; saving the CAM element as the project writes and packs
// it (and its text alone) and loading it as the project reads it, the text read through included
// (time, size, peak resident memory, bytes per tab point beside the plain graph XML of the same
// tab paths); the longest stall of the event loop while the timer's autosave writes the project
// (also with the tab tool open);
// the CAM scene drawn into a 1920 x 1080 image, its pixels checked against each
// layer drawing itself; the tab tool activated, its first cursor move onto a cut opening that
// cut's tab graphs, every tab graph opened and the tool left; and clearing. The quick
// mode takes 50 cuts, 5 pockets and 50 engravings.
#include "bench/sketchvane/AutosaveStall.h"
#include "bench/sketchvane/CamBenchData.h"
#include "bench/support/BenchSupport.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/XmlReader.h"
#include "sketchvane/base/XmlTextWriter.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/DMLayerasButton.h"
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/cam/GcodeEngrave.h"
#include "sketchvane/cam/GcodePocket.h"
#include "sketchvane/editor/Camera.h"
#include "sketchvane/editor/EventCursorScreenPosition.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/StateMaschine.h"
#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/model/Graph.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/Project.h"
#include "sketchvane/model/ProjectPacker.h"
#include "sketchvane/model/Sketchvane.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <malloc.h>

namespace {

const int LayerCount = 10;
const int CutterCount = 20;
const QSize FrameSize(1920, 1080);

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

// The view's frame: white, the camera, the scene.
QImage frame(RenderEngine2D* view, double* ms = nullptr)
{
    QImage image(FrameSize, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QElapsedTimer timer;
    timer.start();
    view->paint(&painter);
    painter.end();
    if (ms)
        *ms = msSince(timer);
    return image;
}

// The CAM side written as the project's SAVE writes it, each complete block handed to the sink.
void writeCamSide(CAMMode& cam, const XmlTextFormatter::BlockSink& sink)
{
    XmlTextWriter writer(QByteArray("<!DOCTYPE VantrellDrawFile>\n"), XmlTextWriter::Mode::Direct, sink);
    writer.startElement("VantrellDrawFile");
    cam.writeXml(writer);
    writer.endDocument();
    for (QByteArray& block : writer.takeBlocks())
        sink(std::move(block));
}

// Every tab path of every filed cut.
std::vector<const TabPath*> tabPaths(CAMMode& cam)
{
    std::vector<const TabPath*> paths;
    for (const auto& entry : cam.getLayers())
        for (BasicGcode* gcode : entry.second->getGcodes())
            if (gcode->getType() == BasicGcode::Cut)
                for (const TabPath& path : static_cast<GcodeCut*>(gcode)->tabPaths())
                    paths.push_back(&path);
    return paths;
}

void setLayersVisible(CAMMode& cam, bool visible)
{
    for (const auto& entry : cam.getLayers())
        entry.second->visible = visible;
}

// The timer's autosave of the project: what it does on the GUI thread holds the window up.
void autosaveFigures(Project& project, const char* when)
{
    const QString temp = QStringLiteral("Projects/temp");
    QFile::remove(temp);
    Graph::noteDrawingChanged();
    malloc_trim(0);
    const qint64 beforeAutosave = Bench::statusBytes("VmRSS");
    Bench::resetPeak();
    QElapsedTimer timer;
    timer.start();
    const double stallMs = Bench::longestStallOfBackgroundAutosave(&project, temp);
    const double writtenMs = msSince(timer);
    const qint64 autosavePeak = Bench::statusBytes("VmHWM") - beforeAutosave;
    // Of the stall, what the autosave does on the GUI thread: taking the project down.
    timer.start();
    project.documentWriter();
    std::printf("timer autosave of the project%s: longest event-loop stall %.1f ms (taking the project down: %.1f ms; "
                "written in %.1f ms), peak +%.1f MB, file %.2f MB\n",
                when, stallMs, msSince(timer), writtenMs, megabytes(autosavePeak), megabytes(QFileInfo(temp).size()));
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("cores: %d\n", QThread::idealThreadCount());
    // The project keeps its folders in the working folder.
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());

    const int cuts = Bench::size(1000, 50);
    const int pockets = Bench::size(100, 5);
    const int engravings = Bench::size(1000, 50);
    const std::vector<GcodePolygon> contours = Bench::generatedContours(cuts);

    Sketchvane widget;
    RenderEngine2D* view = widget.getRenderEngine();
    view->resize(FrameSize);
    CAMMode& cam = *ModuleRegistry::instance()->getCamMode();
    DialogSelectLayerAndCutter& dialog = cam.getSelectDialog();
    for (int i = 0; i < LayerCount; ++i)
        dialog.newLayer(new DMLayerasButton(QStringLiteral("Ebene %1").arg(i + 1), 0.0, -3.0,
                                            QColor::fromHsv(i * 36, 255, 220)));
    for (int i = 0; i < CutterCount; ++i)
        dialog.loadCutter(Bench::endMill(i, 1.0 + 0.25 * i));
    DMFraeser::setMaxCutterNr(CutterCount);

    // The operations as the tools leave them, calculated; filing is timed alone.
    const qint64 beforeOperations = Bench::statusBytes("VmRSS");
    std::vector<BasicGcode*> operations;
    operations.reserve(size_t(cuts + pockets + engravings));
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < cuts; ++i) {
        GcodeCut* cut = Bench::made<GcodeCut>(cam, 1 + i % LayerCount, i % CutterCount, contours[size_t(i)]);
        cut->makeTabPaths();
        operations.push_back(cut);
    }
    for (int i = 0; i < pockets; ++i)
        operations.push_back(Bench::made<GcodePocket>(cam, 1 + i % LayerCount, i % CutterCount, contours[size_t(i)]));
    for (int i = 0; i < engravings; ++i) {
        GcodePolygon path = contours[size_t(i % cuts)];
        path.removeLast();
        operations.push_back(Bench::made<GcodeEngrave>(cam, 1 + i % LayerCount, i % CutterCount, path));
    }
    std::printf("(operations calculated in %.1f s)\n", msSince(timer) / 1000.0);

    timer.start();
    const double cpuBefore = Bench::threadCpuMs();
    int filed = 0;
    for (BasicGcode* gcode : operations)
        filed += cam.addGcode(gcode);
    const double filingMs = msSince(timer);
    const double filingCpuMs = Bench::threadCpuMs() - cpuBefore;
    std::printf("filing: %d cuts, %d pockets, %d engravings on %d layers with %d cutters, %d filed, %zu tab paths: "
                "%.1f ms (CPU %.1f ms)\n",
                cuts, pockets, engravings, LayerCount, CutterCount, filed, tabPaths(cam).size(), filingMs, filingCpuMs);

    // Saving: the CAM element made into text and packed into the file's bytes as the project's
    // SAVE does it.
    size_t tabNodes = 0;
    for (const TabPath* path : tabPaths(cam))
        tabNodes += path->points.size();
    Bench::resetPeak();
    const qint64 afterFiling = Bench::statusBytes("VmRSS");
    timer.start();
    double cpuAtStart = Bench::processCpuMs();
    QByteArray packed;
    {
        ProjectPacker packer;
        writeCamSide(cam, [&packer](QByteArray block) { return packer.add(std::move(block)); });
        packed = packer.finish();
    }
    const double saveMs = msSince(timer);
    const double saveCpuMs = Bench::processCpuMs() - cpuAtStart;
    const qint64 savePeak = Bench::statusBytes("VmHWM") - afterFiling;
    // The text alone, each block written into again once complete.
    timer.start();
    cpuAtStart = Bench::processCpuMs();
    qint64 textBytes = 0;
    writeCamSide(cam, [&textBytes](QByteArray block) {
        textBytes += block.size();
        return block;
    });
    const double textMs = msSince(timer);
    const double textCpuMs = Bench::processCpuMs() - cpuAtStart;
    // The load reads the text back.
    const QByteArray text = qUncompress(packed);
    // The yardstick: the same tab paths written alone as plain drawing graphs.
    size_t graphBytes = 0;
    {
        XmlTextWriter writer(QByteArray(), XmlTextWriter::Mode::Direct);
        writer.startElement("CAD");
        {
            ElementOut root(writer);
            for (const TabPath* path : tabPaths(cam))
                path->writeElement(root);
        }
        writer.endDocument();
        for (const QByteArray& block : writer.takeBlocks())
            graphBytes += size_t(block.size());
    }
    std::printf("save CAM element: %.1f ms (CPU of all threads %.1f ms), %.2f MB text packed into %.2f MB, peak +%.1f "
                "MB (the text alone: %.1f ms, CPU %.1f ms); %zu tab nodes: %.0f bytes per node (the plain graph XML of the "
                "same graphs: %.0f bytes per node)\n",
                saveMs, saveCpuMs, megabytes(textBytes), megabytes(packed.size()), megabytes(savePeak), textMs, textCpuMs,
                tabNodes,
                tabNodes ? double(text.size()) / double(tabNodes) : 0.0,
                tabNodes ? double(graphBytes) / double(tabNodes) : 0.0);

    autosaveFigures(*widget.getProject(), "");

    // Drawing: the whole CAM side fitted into the frame.
    const double side = 40.0 * std::ceil(std::sqrt(double(cuts)));
    const double zoom = std::min(FrameSize.width(), FrameSize.height()) / (side + 40.0);
    view->getCamera()->setZoom(zoom);
    view->getCamera()->setTranslation(20.0 * zoom, 20.0 * zoom);
    frame(view);
    std::vector<double> times;
    for (int i = 0; i < (Bench::quick() ? 2 : 20); ++i) {
        double ms = 0.0;
        frame(view, &ms);
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    // Pixels: each layer alone through the scene against the layer drawing itself over the
    // frame without layers. Layers are compared one at a time: the scene draws the drawables of
    // one level in no fixed order, so where two of them overlap translucently the blend depends
    // on that order.
    setLayersVisible(cam, false);
    const QImage base = frame(view);
    qint64 differing = 0;
    // The view keeps the layers in a picture of their own and lays it over the rest: the blend of
    // translucent strokes is then rounded once more, by a level or two of a colour channel.
    int largest = 0;
    std::vector<DMLayerasButton*> compared = dialog.layerButtons();
    compared.resize(Bench::quick() ? 2 : compared.size());
    for (DMLayerasButton* tile : compared) {
        tile->layer.visible = true;
        const QImage viaScene = frame(view);
        tile->layer.visible = false;
        QImage plain = base;
        QPainter painter(&plain);
        painter.setRenderHint(QPainter::Antialiasing);
        view->getCamera()->apply(&painter);
        tile->layer.render(&painter);
        painter.end();
        for (int y = 0; y < FrameSize.height(); ++y) {
            differing += std::memcmp(viaScene.constScanLine(y), plain.constScanLine(y), size_t(viaScene.bytesPerLine())) != 0;
            const uchar* a = viaScene.constScanLine(y);
            const uchar* b = plain.constScanLine(y);
            for (int i = 0; i < viaScene.bytesPerLine(); ++i)
                largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
        }
    }
    setLayersVisible(cam, true);
    std::printf("CAM scene drawn into %d x %d: median %.1f ms, best %.1f ms (target one frame, 16 ms); rows differing "
                "from each of %zu layers drawn by itself: %lld, by at most %d of 255 in a channel\n",
                FrameSize.width(), FrameSize.height(), times[times.size() / 2], times.front(), compared.size(),
                static_cast<long long>(differing), largest);

    // The tab tool, driven through the state machine as its button and the mouse drive it:
    // activated, then the first cursor move onto a cut's tool path, which opens that cut's tab
    // graphs, then every cut's at once (as a cursor passing over all of them would), then left,
    // which takes their state back.
    StateMaschine* machine = widget.getStateMaschine();
    const auto handled = [] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    qint64 before = Bench::statusBytes("VmRSS");
    Bench::resetPeak();
    timer.start();
    for (int id : {UserEventId::GoToCam, UserEventId::OpenCutPie, UserEventId::TabTool})
        sendUserEvent(machine, new UserBaseEvent(id));
    handled();
    const double activateMs = msSince(timer);
    const qint64 activatePeak = Bench::statusBytes("VmHWM") - before;
    const size_t graphsOnActivation = cam.getTabGraphs().size();
    const QPointF onPath = tabPaths(cam).front()->points.front().position * view->getCamera()->getZoom()
                           + view->getCamera()->getTranslation();
    before = Bench::statusBytes("VmRSS");
    Bench::resetPeak();
    timer.start();
    sendUserEvent(machine, new EventCursorScreenPosition(qRound(onPath.x()), qRound(onPath.y())));
    handled();
    const double hoverMs = msSince(timer);
    const qint64 hoverPeak = Bench::statusBytes("VmHWM") - before;
    const size_t graphsOnHover = cam.getTabGraphs().size();
    // Cursor moves where no cut lies, left of the first column: every one asks which cuts lie
    // under the cursor.
    const int moves = 200;
    timer.start();
    for (int i = 0; i < moves; ++i)
        sendUserEvent(machine, new EventCursorScreenPosition(1 + i % 2, qRound(onPath.y())));
    handled();
    const double moveMs = msSince(timer) / moves;
    std::printf("tab tool: activated in %.1f ms (peak +%.1f MB, %zu tab graphs open); the first cursor move onto a "
                "cut: %.1f ms (peak +%.1f MB, %zu tab graphs open); a cursor move over no cut: %.3f ms (%zu open)\n",
                activateMs, megabytes(activatePeak), graphsOnActivation, hoverMs, megabytes(hoverPeak), graphsOnHover,
                moveMs, cam.getTabGraphs().size());
    autosaveFigures(*widget.getProject(), " with the tab tool open on one cut");
    before = Bench::statusBytes("VmRSS");
    Bench::resetPeak();
    timer.start();
    cam.openTabGraphs(Extent(QPointF(-1e12, -1e12), QPointF(1e12, 1e12)));
    const double openMs = msSince(timer);
    const qint64 openPeak = Bench::statusBytes("VmHWM") - before;
    const size_t openGraphs = cam.getTabGraphs().size();
    autosaveFigures(*widget.getProject(), " with every tab graph open");
    timer.start();
    sendUserEvent(machine, new UserBaseEvent(UserEventId::RightPress));
    handled();
    std::printf("tab tool: every cut's %zu tab graphs opened in %.1f ms (peak +%.1f MB); the tool left, closing them, "
                "in %.1f ms, %zu left open\n",
                openGraphs, openMs, megabytes(openPeak), msSince(timer), cam.getTabGraphs().size());

    // Loading: cleared, then read back from the text as the project reads it.
    cam.clear();
    // The pages the save's document and the cleared side freed go back to the system, so that the
    // resident size shows what the load keeps.
    malloc_trim(0);
    const qint64 beforeLoad = Bench::statusBytes("VmRSS");
    Bench::resetPeak();
    timer.start();
    const double loadCpuBefore = Bench::threadCpuMs();
    const double loadAllCpuBefore = Bench::processCpuMs();
    {
        XmlReader reader(text);
        reader.nextChild();
        reader.nextChild();
        cam.readXml(reader);
    }
    const double loadMs = msSince(timer);
    const double loadCpuMs = Bench::threadCpuMs() - loadCpuBefore;
    const double loadAllCpuMs = Bench::processCpuMs() - loadAllCpuBefore;
    const qint64 loadPeak = Bench::statusBytes("VmHWM") - beforeLoad;
    size_t loadedOperations = 0;
    for (const auto& entry : cam.getLayers())
        loadedOperations += entry.second->getGcodes().size();
    std::printf("load CAM element: %.1f ms (CPU of the reading thread %.1f ms, of all threads %.1f ms), peak +%.1f MB, resident +%.1f MB (making "
                "and filing them took %.1f MB), %zu operations and %zu tab paths back\n",
                loadMs, loadCpuMs, loadAllCpuMs, megabytes(loadPeak), megabytes(Bench::statusBytes("VmRSS") - beforeLoad),
                megabytes(afterFiling - beforeOperations),
                loadedOperations, tabPaths(cam).size());

    // The share of the text alone: the same text read through token by token, nothing made.
    timer.start();
    {
        XmlReader reader(text);
        while (reader.readNext() != XmlReader::Token::EndDocument && !reader.hasError()) {
        }
    }
    std::printf("the same text read through alone, nothing made: %.1f ms\n", msSince(timer));

    timer.start();
    cam.clear();
    std::printf("clear: %.1f ms\n", msSince(timer));
    return loadedOperations == size_t(filed) ? 0 : 1;
}
