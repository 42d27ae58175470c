// Sketchvane's project file on a generated drawing of 100,000 segments: the autosave (document,
// qCompress, QSaveFile) and loading it back, each with its time and the peak resident memory,
// and the time from start-up, with that drawing as the last project, to the first painted frame
// of the main window (on the screen under an X display, else into an image). Runs in a
// temporary working folder. The quick mode takes a tenth of the size.
#include "bench/sketchvane/DrawingGenerator.h"
#include "bench/support/BenchSupport.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/MainWindow.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/Project.h"
#include "sketchvane/model/Sketchvane.h"
#include "tests/sketchvane/editor/WindowProgram.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <memory>

namespace {

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

// Counts the paint events of a widget.
class FirstPaint : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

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

// Saves and loads the drawing with the central widget's project; leaves it in "Projects/temp".
void saveAndLoad(int segments)
{
    QString saved;
    {
        Sketchvane widget;
        CADMode* cad = ModuleRegistry::instance()->getCadMode();
        StrukturGraphMap drawing = Bench::makeDrawing(segments);
        for (auto& entry : drawing)
            cad->addGraph(entry.second.release());
        saved = countsOf(cad);
        Project* project = widget.getProject();

        const qint64 before = Bench::statusBytes("VmRSS");
        Bench::resetPeak();
        QElapsedTimer timer;
        timer.start();
        project->saveTemp();
        const double saveMs = double(timer.nsecsElapsed()) / 1e6;
        const qint64 savePeak = Bench::statusBytes("VmHWM");
        const qint64 fileBytes = QFileInfo(QStringLiteral("Projects/temp")).size();
        const qint64 textBytes = project->documentText().size();

        cad->reset();
        Bench::resetPeak();
        const qint64 beforeLoad = Bench::statusBytes("VmRSS");
        timer.start();
        project->loadTemp();
        const double loadMs = double(timer.nsecsElapsed()) / 1e6;
        const qint64 loadPeak = Bench::statusBytes("VmHWM");
        const QString loaded = countsOf(cad);

        std::printf("project of %d segments (%s): text %.1f MB, file %.1f MB\n", segments, qPrintable(saved),
                    megabytes(textBytes), megabytes(fileBytes));
        std::printf("  save (document, qCompress, QSaveFile): %.0f ms, peak %.0f MB (+%.0f MB)\n", saveMs,
                    megabytes(savePeak), megabytes(savePeak - before));
        std::printf("  load (read, qUncompress, parse, drawing): %.0f ms, peak %.0f MB (+%.0f MB)%s\n", loadMs,
                    megabytes(loadPeak), megabytes(loadPeak - beforeLoad),
                    loaded == saved ? ", same drawing" : " DRAWING DIFFERS");
        // Where the time goes: the steps one by one.
        const auto step = [&timer] { return double(timer.nsecsElapsed()) / 1e6; };
        timer.start();
        project->buildDocument();
        const double documentMs = step();
        timer.start();
        const QByteArray text = project->documentText();
        const double textMs = step();
        timer.start();
        const QByteArray compressed = qCompress(text);
        const double compressMs = step();
        timer.start();
        QDomDocument parsed;
        parsed.setContent(qUncompress(compressed));
        const double parseMs = step();
        cad->reset();
        QDomElement root = parsed.documentElement();
        timer.start();
        cad->loadFromXML(root);
        const double drawingMs = step();
        std::printf("  steps: document %.0f ms, text %.0f ms, qCompress %.0f ms; qUncompress and parse %.0f ms, "
                    "drawing from the document %.0f ms\n",
                    documentMs, textMs, compressMs, parseMs, drawingMs);
        std::printf("  save + load: %.0f ms (target under 500 ms, peak under 200 MB at 100,000)\n", saveMs + loadMs);
    }
    ModuleRegistry::resetForTest();
}

// Start-up with the saved drawing as the last project, to its first painted frame.
void startToFirstFrame(int segments)
{
    QElapsedTimer timer;
    timer.start();
    auto window = std::make_unique<MainWindow>();
    RenderEngine2D* view = window->findChild<RenderEngine2D*>(QStringLiteral("render_engine"));
    const double built = double(timer.nsecsElapsed()) / 1e6;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        FirstPaint paint;
        view->installEventFilter(&paint);
        window->show();
        while (!paint.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        view->removeEventFilter(&paint);
        std::printf("start to the first frame on the screen, %d segments as the last project: %.0f ms "
                    "(window built and drawing loaded: %.0f ms; target under 1.5 s)\n",
                    segments, double(timer.nsecsElapsed()) / 1e6, built);
    } else {
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        view->paint(&painter);
        std::printf("start to the first frame painted into an image (no X display), %d segments as the last "
                    "project: %.0f ms (window built and drawing loaded: %.0f ms; target under 1.5 s)\n",
                    segments, double(timer.nsecsElapsed()) / 1e6, built);
    }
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
    saveAndLoad(segments);
    startToFirstFrame(segments);
    WindowProgram::keepLibrariesLoaded();
    return 0;
}
