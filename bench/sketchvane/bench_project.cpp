// Sketchvane's project file on a generated drawing of 100,000 segments with a CAM side (2 layers,
// 4 cutters, 10 cuts, 2 pockets, 10 engravings): the autosave as quitting runs it (the text
// written from the drawing, packed and written whole) with its time and peak resident memory
// against the size of the text; an autosave with nothing changed; the longest stall of the event
// loop while the timer's autosave writes a changed drawing (the first of the run and one after an
// edit of one graph); loading it back; and the time from
// start-up, with that drawing as the last project, to the first painted frame of the main window
// (on the screen under an X display, else into an image), of it the time the window took to be
// built, and then to the last project read, which starts once the window is shown. Runs in a
// temporary working folder. The quick mode takes a tenth of the drawing.
#include "bench/sketchvane/AutosaveStall.h"
#include "bench/sketchvane/BenchView.h"
#include "bench/sketchvane/CamBenchData.h"
#include "bench/sketchvane/DrawingGenerator.h"
#include "bench/support/BenchSupport.h"
#include "sketchvane/base/XmlTextWriter.h"
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/DMLayerasButton.h"
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/cam/GcodeEngrave.h"
#include "sketchvane/cam/GcodePocket.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/MainWindow.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/Project.h"
#include "sketchvane/model/Sketchvane.h"
#include "sketchvane/model/StrukturPoint.h"
#include "tests/sketchvane/editor/WindowProgram.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

// Nodes and connections of the drawing, to see that loading brought back what was saved.
QString countsOf(const CADMode* cad)
{
    size_t nodes = 0;
    size_t connections = 0;
    for (const auto& entry : cad->getGraphs()) {
        nodes += entry.second->getNodes().size();
        connections += entry.second->getConnections().size();
    }
    return QStringLiteral("%1 graphs, %2 nodes, %3 connections").arg(cad->getGraphs().size()).arg(nodes).arg(connections);
}

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Processor time of the calling thread: on a machine shared with other work, what a step costs
// apart from the waiting for a processor.
double threadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Processor time of all threads of the program: with the work spread over threads, what it
// costs in all.
double processMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Cuts, pockets and engravings on two layers with four cutters, filed into the CAM side.
void addCamSide(CAMMode& cam)
{
    DialogSelectLayerAndCutter& dialog = cam.getSelectDialog();
    for (int i = 0; i < 2; ++i)
        dialog.newLayer(new DMLayerasButton(QStringLiteral("Ebene %1").arg(i + 1), 0.0, -3.0, QColor::fromHsv(i * 90, 255, 220)));
    for (int i = 0; i < 4; ++i)
        dialog.loadCutter(Bench::endMill(i, 1.0 + 0.5 * i));
    DMFraeser::setMaxCutterNr(4);
    const std::vector<GcodePolygon> contours = Bench::generatedContours(10);
    for (int i = 0; i < 10; ++i) {
        cam.addGcode(Bench::made<GcodeCut>(cam, 1 + i % 2, i % 4, contours[size_t(i)]));
        GcodePolygon path = contours[size_t(i)];
        path.removeLast();
        cam.addGcode(Bench::made<GcodeEngrave>(cam, 1 + i % 2, i % 4, path));
    }
    for (int i = 0; i < 2; ++i)
        cam.addGcode(Bench::made<GcodePocket>(cam, 1 + i % 2, i % 4, contours[size_t(i)]));
}

// Turns the event loop until the start-up has read the last project (none in the first run):
// until then the project neither saves nor loads.
void lastProjectRead(Project* project)
{
    while (project->lastProjectPending())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Saves and loads the drawing with the central widget's project; leaves it in "Projects/temp".
// Returns the counts of the drawing saved.
QString saveAndLoad(int segments)
{
    QString saved;
    QString changed;
    {
        Sketchvane widget;
        lastProjectRead(widget.getProject());
        CADMode* cad = ModuleRegistry::instance()->getCadMode();
        CAMMode* cam = ModuleRegistry::instance()->getCamMode();
        StrukturGraphMap drawing = Bench::makeDrawing(segments);
        for (auto& entry : drawing)
            cad->addGraph(entry.second.release());
        addCamSide(*cam);
        saved = countsOf(cad);
        const size_t operations = Bench::operationsOf(*cam);
        Project* project = widget.getProject();
        const QString temp = QStringLiteral("Projects/temp");

        const qint64 before = Bench::statusBytes("VmRSS");
        Bench::resetPeak();
        QElapsedTimer timer;
        timer.start();
        double allThreads = processMs();
        project->saveTemp();
        const double saveMs = msSince(timer);
        const double saveAllThreadsMs = processMs() - allThreads;
        const qint64 savePeak = Bench::statusBytes("VmHWM");
        const qint64 fileBytes = QFileInfo(temp).size();
        timer.start();
        project->saveTemp();
        const double unchangedMs = msSince(timer);
        timer.start();
        double processor = threadMs();
        const qint64 textBytes = project->documentText().size();
        const double textMs = msSince(timer);
        const double textProcessorMs = threadMs() - processor;

        // The first autosave in the background takes the whole drawing down; later ones only the
        // graphs changed since, here one point added to one graph, as an edit does.
        Graph::noteDrawingChanged();
        QFile::remove(temp);
        const double firstStallMs = Bench::longestStallOfBackgroundAutosave(project, temp);
        cad->getGraphs().begin()->second->addNode(std::make_shared<StrukturPoint>(1.0, 2.0, 5.0, QColor(Qt::black)));
        QFile::remove(temp);
        const double stallMs = Bench::longestStallOfBackgroundAutosave(project, temp);
        changed = countsOf(cad);
        // What the timer's autosave does on the GUI thread when no graph changed since.
        timer.start();
        project->documentWriter();
        const double takeDownMs = msSince(timer);
        timer.start();
        {
            XmlTextWriter camSide{QByteArray()};
            cam->writeXml(camSide);
        }
        const double camTakeDownMs = msSince(timer);

        cad->reset();
        cam->clear();
        Bench::resetPeak();
        const qint64 beforeLoad = Bench::statusBytes("VmRSS");
        timer.start();
        processor = threadMs();
        allThreads = processMs();
        project->loadTemp();
        const double loadMs = msSince(timer);
        const double loadProcessorMs = threadMs() - processor;
        const double loadAllThreadsMs = processMs() - allThreads;
        const qint64 loadPeak = Bench::statusBytes("VmHWM");
        const QString loaded = countsOf(cad) + QStringLiteral(", %1 operations").arg(Bench::operationsOf(*cam));
        const bool same = loaded == changed + QStringLiteral(", %1 operations").arg(operations);
        Bench::require(fileBytes > 0, "the save wrote no file");
        Bench::require(textBytes > 0 && operations > 0, "the drawing written has no text or no operations");
        Bench::require(same, "the drawing loaded is not the one saved");

        std::printf("project of %d segments (%s) and a CAM side of %zu operations: text %.1f MB, file %.1f MB\n",
                    segments, qPrintable(saved), operations, megabytes(textBytes), megabytes(fileBytes));
        std::printf("  save (text written from the drawing, packed, written whole): %.0f ms (target under 500 ms; "
                    "%.0f ms of processor time in all threads), peak +%.0f MB = %.2f x the text (target under 2)\n",
                    saveMs, saveAllThreadsMs, megabytes(savePeak - before), double(savePeak - before) / double(textBytes));
        std::printf("  of it the text alone: %.0f ms (%.0f ms of processor time); taking the drawing down with no graph changed since "
                    "the last autosave, on the GUI thread: %.0f ms (of that the CAM side %.0f ms)\n",
                    textMs, textProcessorMs, takeDownMs, camTakeDownMs);
        std::printf("  autosave with nothing changed: %.3f ms (target under 5 ms)\n", unchangedMs);
        std::printf("  longest event-loop stall during the timer's autosave of a changed drawing: %.0f ms "
                    "(target under 50 ms); the first one of the run, which takes every graph down: %.0f ms\n",
                    stallMs, firstStallMs);
        std::printf("  load (unpack, check, parse, drawing): %.0f ms (%.0f ms of processor time on the GUI thread, %.0f ms in "
                    "all threads; target under 500 ms), peak +%.0f MB%s\n",
                    loadMs, loadProcessorMs, loadAllThreadsMs,
                    megabytes(loadPeak - beforeLoad), same ? ", same drawing" : " DRAWING DIFFERS");
    }
    ModuleRegistry::resetForTest();
    return changed;
}

// Start-up with the saved drawing as the last project, to its first painted frame (the window
// built first: the last project is not read yet), and to the drawing read, which must be the one
// saved (`saved`, its counts).
void startToFirstFrame(int segments, const QString& saved)
{
    QElapsedTimer timer;
    timer.start();
    auto window = std::make_unique<MainWindow>();
    RenderEngine2D* view = window->findChild<RenderEngine2D*>(QStringLiteral("render_engine"));
    const double built = double(timer.nsecsElapsed()) / 1e6;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        Bench::FirstPaint paint;
        view->installEventFilter(&paint);
        window->show();
        while (!paint.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        view->removeEventFilter(&paint);
        std::printf("start to the first frame on the screen, %d segments as the last project: %.0f ms "
                    "(of it the window built, nothing read yet: %.0f ms; target under 1.5 s)\n",
                    segments, double(timer.nsecsElapsed()) / 1e6, built);
    } else {
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        view->paint(&painter);
        std::printf("start to the first frame painted into an image (no X display), %d segments as the last "
                    "project: %.0f ms (of it the window built, nothing read yet: %.0f ms; target under 1.5 s)\n",
                    segments, double(timer.nsecsElapsed()) / 1e6, built);
    }
    Project* project = static_cast<Sketchvane*>(window->centralWidget())->getProject();
    lastProjectRead(project);
    const QString read = countsOf(ModuleRegistry::instance()->getCadMode());
    std::printf("  the last project read, after the first frame, %.0f ms from the start: %s\n", double(timer.nsecsElapsed()) / 1e6,
                read == saved ? "the drawing saved" : qPrintable(QStringLiteral("ONLY ") + read));
    Bench::require(read == saved, "the start-up did not read the drawing saved");
    window.reset();
    ModuleRegistry::resetForTest();
}

} // namespace

int main(int argc, char* argv[])
{
    WindowProgram::onXDisplay();
    QApplication app(argc, argv);
    std::printf("cores: %d\n", QThread::idealThreadCount());
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    const int segments = Bench::size(100000, 10000);
    const QString saved = saveAndLoad(segments);
    startToFirstFrame(segments, saved);
    WindowProgram::keepLibrariesLoaded();
    return Bench::exitStatus();
}
