// Sketchvane's project roads in its main window at real size, as the user goes them: first, the
// take-over of what an open read (from the moment it can no longer be cancelled until the title
// names the project) at start-up on CAM projects of 1,000 and 10,000 cut-outs beside two programs
// that keep processors busy, with its longest GUI-thread block; then start-up
// with the project as the last one (the time to the first painted frame of the main window, to
// the project read and to the drawing drawn whole in the view, and the longest block from the
// first frame on), SAVE and LOAD through the wizard's buttons, clicked (LOAD until the drawing is
// drawn whole), the timer's autosave after an edit, and quitting after an edit (the window
// closed, the event loop ends). For each, the longest time the GUI thread went without turning
// its event loop (goal: under 100 ms) and the time the road took; after LOAD also a frame of the
// view with nothing changed and the resident size. The frame, the quitting and the resident size
// are printed beside the figures of the build before the last wave. Two projects made by the
// program: a CAM project of 10,000 cut-outs with their tab paths and 1,000 engravings, and a
// drawing imported from a DXF converter's result of 8,600 shapes. Also whether the file SAVE
// wrote has the bytes of the project opened. Runs in a temporary working folder; the quick mode
// takes a hundredth of the sizes.
//
// On an X display (tests/on-own-display.sh) the view paints for real, as the user sees it; without
// one, into no picture. Run under "taskset -c 0,1" it shows the roads on two processors: the
// global pool then has as many threads as the processors it may use, as on a machine of two.
#include "bench/sketchvane/BenchView.h"
#include "bench/sketchvane/CamBenchData.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/StallMeter.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/GraphBuilder.h"
#include "sketchvane/model/LineImporter.h"
#include "sketchvane/model/MainWindow.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/Project.h"
#include "sketchvane/model/Sketchvane.h"
#include "sketchvane/model/SketchvanePrompt.h"
#include "sketchvane/model/StrukturLine.h"
#include "sketchvane/model/StrukturPoint.h"
#include "tests/sketchvane/editor/WindowProgram.h"
#include "tests/support/BusyPrograms.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

const int LayerCount = 10;

// Figures of the build before the wave in which a frame of the view drew a piece of the sharp
// picture after every change (the last build without it), measured by this benchmark at full
// size back to back with the build after that wave, on a machine of 8 processors beside other
// work (load 15 to 35): medians of 4 runs, of 2 for the processor times. Printed beside this
// build's, so that the wave's regressions (a frame, quitting, memory) show if they come back.
// Processor times vary less than wall times beside other work. A frame's time here is mostly
// Mesa's software OpenGL's (the same for a drawing of a hundredth of the size).
struct BeforeWave
{
    // A frame of the view with nothing changed after LOAD, and the GUI thread's processor time
    // in it.
    double frameMs;
    double frameCpuMs;
    // Quitting after an edit, and the processor time of all threads meanwhile.
    double quitSeconds;
    double quitCpuSeconds;
    // Resident after LOAD (the DXF drawing's road follows the CAM project's in the same process).
    double residentMb;
};
const BeforeWave CamProjectBeforeWave{33.2, 35.6, 17.8, 42.0, 1465};
const BeforeWave DxfDrawingBeforeWave{35.6, 33.8, 3.73, 7.7, 3223};

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

double secondsSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Files chosen in the file dialogs, in order.
QStringList chosenFiles;

void waitUntil(const std::function<bool()>& condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

Sketchvane* centralOf(MainWindow& window)
{
    return static_cast<Sketchvane*>(window.centralWidget());
}

// A square graph added to the drawing: an edit that the next save writes.
void edit()
{
    auto graph = std::make_unique<StrukturGraph>();
    std::vector<std::shared_ptr<StrukturPoint>> corners;
    for (const QPointF& at : {QPointF(-10, -10), QPointF(-5, -10), QPointF(-5, -5), QPointF(-10, -5)}) {
        corners.push_back(std::make_shared<StrukturPoint>(at.x(), at.y(), 5.0, QColor(Qt::black)));
        graph->addNode(corners.back());
    }
    for (size_t i = 0; i < corners.size(); ++i)
        graph->addConnection(
            std::make_shared<StrukturLine>(corners[i].get(), corners[(i + 1) % corners.size()].get(), QColor(Qt::black)));
    ModuleRegistry::instance()->getCadMode()->addGraph(graph.release());
}

// Clicks the project wizard's button ("project_save", "project_load") as the user does: "+"
// opens the wizard.
void clickWizard(MainWindow& window, const char* button)
{
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
    Project* project = centralOf(window)->getProject();
    waitUntil([project] { return project->isVisible(); });
    QTest::mouseClick(project->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
}

// Waits until the view has drawn the drawing whole: it paints, and goes on until nothing of its
// picture is left to draw.
void drawnWhole(RenderEngine2D* engine)
{
    Bench::FirstPaint view;
    engine->installEventFilter(&view);
    engine->update();
    waitUntil([&view, engine] { return view.painted && !engine->getScene()->refining(); });
}

// Whether the drawing holds neither graphs nor operations.
bool drawingEmpty()
{
    return ModuleRegistry::instance()->getCadMode()->getGraphs().empty()
           && Bench::operationsOf(*ModuleRegistry::instance()->getCamMode()) == 0;
}

// The mean time of a frame of the view in which nothing changed (its kept pictures shown), and
// the GUI thread's mean processor time in it.
struct FrameCost
{
    double ms;
    double cpuMs;
};

FrameCost cachedFrame(RenderEngine2D* engine)
{
    const int Frames = 5;
    const double cpuBefore = Bench::threadCpuMs();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Frames; ++i) {
        Bench::FirstPaint frame;
        engine->installEventFilter(&frame);
        engine->update();
        waitUntil([&frame] { return frame.painted; });
        engine->removeEventFilter(&frame);
    }
    return {double(timer.nsecsElapsed()) / 1e6 / Frames, (Bench::threadCpuMs() - cpuBefore) / Frames};
}

void printRoad(const char* road, double seconds, double longestMs, const QString& more = QString())
{
    std::printf("  %-44s %7.2f s, longest GUI-thread block %6.0f ms (goal under 100 ms)%s\n", road, seconds, longestMs,
                qPrintable(more));
}

// The roads on the project file, which must hold a project the program wrote.
void roads(QApplication& app, const QString& file, const BeforeWave& previous)
{
    // The next project is made without a last one: no settings, no autosave file (which SAVE
    // wrote too).
    const auto forget = qScopeGuard([] {
        QFile::remove(QStringLiteral("Sketchvane/Sketchvane.ini"));
        QFile::remove(QStringLiteral("Projects/temp"));
    });
    QSettings(QStringLiteral("Sketchvane/Sketchvane.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("file_path"), QFileInfo(file).absoluteFilePath());
    const QByteArray original = bytesOf(file);
    Bench::StallMeter meter;
    QElapsedTimer timer;

    // Start-up: the main window is built, shown maximised, and reads its last project.
    meter.start();
    timer.start();
    auto window = std::make_unique<MainWindow>();
    const double built = secondsSince(timer);
    Bench::FirstPaint paint(window.get());
    qApp->installEventFilter(&paint);
    window->setWindowState(Qt::WindowMaximized);
    window->show();
    waitUntil([&paint] { return paint.painted; });
    const double drawn = built + paint.seconds;
    // From the first frame on: the reading, without the window's making (under a software
    // renderer, showing the view compiles its drawing programs first).
    Bench::StallMeter afterDrawn;
    afterDrawn.start();
    Project* project = centralOf(*window)->getProject();
    waitUntil([project] { return !project->lastProjectPending(); });
    const double read = secondsSince(timer);
    Bench::require(!drawingEmpty(), "the start-up read no drawing");
    auto* engine = window->findChild<RenderEngine2D*>();
    drawnWhole(engine);
    const double readBlock = afterDrawn.stopMs();
    printRoad("start-up on it", secondsSince(timer), meter.stopMs(),
              QStringLiteral("; the window drawn after %1 s, the project read after %2 s; after the window was drawn, "
                             "longest block %3 ms")
                  .arg(drawn, 0, 'f', 2)
                  .arg(read, 0, 'f', 2)
                  .arg(readBlock, 0, 'f', 0));

    // SAVE under the same name in another folder: the same bytes.
    QDir().mkpath(QStringLiteral("Projects/copy"));
    const QString copy = QStringLiteral("Projects/copy/") + QFileInfo(file).fileName();
    chosenFiles = QStringList{copy};
    meter.start();
    timer.start();
    clickWizard(*window, "project_save");
    const double saved = secondsSince(timer);
    const double savedBlock = meter.stopMs();
    const bool sameBytes = bytesOf(copy) == original && bytesOf(QStringLiteral("Projects/temp")) == original;
    Bench::require(sameBytes, "SAVE did not write the bytes of the project opened");
    printRoad("SAVE, the project just opened", saved, savedBlock,
              sameBytes
                  ? QStringLiteral("; the bytes of the file opened, in the file and in Projects/temp")
                  : QStringLiteral("; BYTES DIFFER from the file opened"));

    // The timer's autosave after an edit: into the copy, now the last project.
    edit();
    const QDateTime before = QFileInfo(copy).lastModified();
    meter.start();
    timer.start();
    QTimer::singleShot(0, project, &Project::saveTempInBackground);
    waitUntil([&] { return QFileInfo(copy).lastModified() != before; });
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    printRoad("the timer's autosave after an edit", secondsSince(timer), meter.stopMs());

    // LOAD of the file after an edit: the drawing is autosaved first.
    edit();
    chosenFiles = QStringList{file};
    meter.start();
    timer.start();
    clickWizard(*window, "project_load");
    const double loaded = secondsSince(timer);
    Bench::require(!drawingEmpty() && QFileInfo(Project::storedFilePath()).absoluteFilePath() == QFileInfo(file).absoluteFilePath(), "LOAD read no drawing");
    drawnWhole(engine);
    printRoad("LOAD after an edit (autosaved first)", secondsSince(timer), meter.stopMs(),
              QStringLiteral("; the project read after %1 s").arg(loaded, 0, 'f', 2));
    const FrameCost frame = cachedFrame(engine);
    std::printf("  a frame of the view with nothing changed, after LOAD: %.1f ms, of it %.1f ms processor time of the GUI "
                "thread (mean of 5)%s\n",
                frame.ms, frame.cpuMs,
                qPrintable(Bench::besideBeforeWave(QString::asprintf("%.1f ms, %.1f ms", previous.frameMs, previous.frameCpuMs))));
    std::printf("  resident after LOAD: %.0f MB%s\n", megabytes(Bench::statusBytes("VmRSS")),
                qPrintable(Bench::besideBeforeWave(QString::asprintf("%.0f MB", previous.residentMb))));

    // Quitting after an edit: the window is closed, the event loop ends and autosaves.
    edit();
    meter.start();
    timer.start();
    const double quitCpu = Bench::processCpuMs();
    QTimer::singleShot(0, window.get(), &QWidget::close);
    app.exec();
    printRoad("quitting after an edit", secondsSince(timer), meter.stopMs(),
              QStringLiteral("; processor time of all threads %1 s").arg((Bench::processCpuMs() - quitCpu) / 1e3, 0, 'f', 1)
                  + Bench::besideBeforeWave(QString::asprintf("%.2f s, %.1f s", previous.quitSeconds, previous.quitCpuSeconds)));
    Bench::require(bytesOf(file) != original, "quitting after an edit wrote nothing");
    window.reset();
    ModuleRegistry::resetForTest();
}

// Lets the window, started without a last project, come to its empty drawing.
void startedEmpty(MainWindow& window)
{
    Project* project = centralOf(window)->getProject();
    waitUntil([project] { return !project->lastProjectPending(); });
}

// A CAM project as bench_projectopen makes it, written by the program's SAVE.
QString camProject(int cuts, int engravings)
{
    const QString file = QStringLiteral("Projects/cam.qxdraw");
    {
        MainWindow window;
        startedEmpty(window);
        Bench::fillCamSide(*ModuleRegistry::instance()->getCamMode(), LayerCount, cuts, engravings);
        chosenFiles = QStringList{file};
        centralOf(window)->getProject()->on_project_save_clicked();
    }
    ModuleRegistry::resetForTest();
    std::printf("CAM project of %d cut-outs with tabs and %d engravings: file %.1f MB\n", cuts, engravings,
                megabytes(QFileInfo(file).size()));
    return file;
}

// The converter's result file of a DXF drawing of `shapes` shapes: closed outlines of 48 to 96
// points (circles, slots and rounded plates, flattened) laid out on a grid, each with an open
// polyline of 24 points beside it every third shape.
QByteArray convertedDrawing(int shapes)
{
    QRandomGenerator random(13);
    QByteArray text;
    const int columns = int(std::ceil(std::sqrt(double(shapes))));
    for (int i = 0; i < shapes; ++i) {
        const QPointF centre((i % columns) * 30.0, (i / columns) * 30.0);
        const int points = 48 + int(random.bounded(49));
        const double radius = 5.0 + random.bounded(8.0);
        const double squash = 0.5 + random.bounded(0.5);
        QByteArray line;
        for (int p = 0; p <= points; ++p) {
            const double angle = 2.0 * M_PI * (p % points) / points;
            line += QByteArray::number(centre.x() + radius * std::cos(angle), 'f', 6) + ';'
                    + QByteArray::number(centre.y() + squash * radius * std::sin(angle), 'f', 6) + ';';
        }
        text += line + '\n';
        if (i % 3 == 0) {
            QByteArray open;
            for (int p = 0; p < 24; ++p)
                open += QByteArray::number(centre.x() - 14.0 + p * 0.5, 'f', 6) + ';'
                        + QByteArray::number(centre.y() + 14.0 + std::sin(p * 0.7), 'f', 6) + ';';
            text += open + '\n';
        }
    }
    return text;
}

// A drawing imported as the DXF import does from its converter's result, written by SAVE.
QString dxfProject(int shapes)
{
    const QString file = QStringLiteral("Projects/dxf.qxdraw");
    QFile result(QStringLiteral("paths.txt"));
    if (!result.open(QIODevice::WriteOnly))
        return file;
    result.write(convertedDrawing(shapes));
    result.close();
    {
        MainWindow window;
        startedEmpty(window);
        LineImporter importer;
        importer.load(result.fileName());
        GraphBuilder builder;
        builder.fillMap(importer.getLines());
        builder.createNodes();
        builder.buildGraph();
        chosenFiles = QStringList{file};
        centralOf(window)->getProject()->on_project_save_clicked();
        std::printf("drawing imported from a DXF converter's result of %d shapes (%zu graphs): file %.1f MB\n", shapes,
                    ModuleRegistry::instance()->getCadMode()->getGraphs().size(), megabytes(QFileInfo(file).size()));
    }
    ModuleRegistry::resetForTest();
    return file;
}

// The take-over of what an open read: from the moment it can no longer be cancelled (the box's
// Cancel button goes) until the window's title names the project; the longest time the GUI thread
// went without turning its event loop meanwhile.
class TakeOverMeter : public QObject
{
public:
    double seconds = -1.0;
    double longestMs = -1.0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::HideToParent && watched->objectName() == QLatin1String("cancel")
            && watched->parent() && watched->parent()->objectName() == QLatin1String("projectProgress")) {
            meter.start();
            started = true;
        } else if (event->type() == QEvent::WindowTitleChange && started && qobject_cast<MainWindow*>(watched)) {
            seconds = meter.elapsedMs() / 1e3;
            longestMs = meter.stopMs();
            started = false;
        }
        return false;
    }

private:
    Bench::StallMeter meter;
    bool started = false;
};

// Start-up on a CAM project of `cuts` cut-outs (and a tenth as many engravings) in the main window
// shown maximised, beside two programs that loop without end (on the processors the benchmark may
// use): the longest time the GUI thread went without turning its event loop in the take-over of
// what was read, and from the window's first frame until the project is shown and drawn whole.
void takeOver(int cuts)
{
    const QString file = camProject(cuts, cuts / 10);
    const auto forget = qScopeGuard([] {
        QFile::remove(QStringLiteral("Sketchvane/Sketchvane.ini"));
        QFile::remove(QStringLiteral("Projects/temp"));
    });
    QSettings(QStringLiteral("Sketchvane/Sketchvane.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("file_path"), QFileInfo(file).absoluteFilePath());
    {
        BusyPrograms busy(2);
        Bench::require(busy.started(), "the busy programs did not start");
        auto window = std::make_unique<MainWindow>();
        Bench::FirstPaint paint(window.get());
        qApp->installEventFilter(&paint);
        window->setWindowState(Qt::WindowMaximized);
        window->show();
        waitUntil([&paint] { return paint.painted; });
        qApp->removeEventFilter(&paint);
        Bench::StallMeter meter;
        TakeOverMeter takingOver;
        qApp->installEventFilter(&takingOver);
        meter.start();
        Project* project = centralOf(*window)->getProject();
        waitUntil([project] { return !project->lastProjectPending(); });
        qApp->removeEventFilter(&takingOver);
        Bench::require(!drawingEmpty() && takingOver.seconds >= 0, "the start-up read no drawing");
        drawnWhole(window->findChild<RenderEngine2D*>());
        std::printf("  opened at start-up in the window beside two busy loops, %d cut-outs: what was read taken over in "
                    "%.2f s, longest GUI-thread block %.0f ms (goal under 100 ms); from the first frame until drawn whole, "
                    "longest block %.0f ms\n",
                    cuts, takingOver.seconds, takingOver.longestMs, meter.stopMs());
    }
    ModuleRegistry::resetForTest();
    QFile::remove(file);
}

} // namespace

int main(int argc, char* argv[])
{
    WindowProgram::onXDisplay();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    SketchvanePrompt::setAnswerer([](const SketchvanePrompt::Request& request, QString* answer) {
        if (request.kind == SketchvanePrompt::Kind::Information)
            std::printf("  message: %s\n", qPrintable(request.text));
        *answer = chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
        return !answer->isEmpty();
    });
    Bench::poolOfAvailableProcessors();
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    takeOver(Bench::size(1000, 10));
    takeOver(Bench::size(10000, 100));
    roads(app, camProject(Bench::size(10000, 100), Bench::size(1000, 10)), CamProjectBeforeWave);
    roads(app, dxfProject(Bench::size(8600, 86)), DxfDrawingBeforeWave);
    WindowProgram::keepLibrariesLoaded();
    return Bench::exitStatus();
}
