#pragma once

// Sketchvane's main window as the program builds it, in a working folder of its own (where the
// project keeps "Projects" and "Sketchvane/Sketchvane.ini"), with dialogs answered by the test
// through the prompt seam, and small drawings to save and compare by their parsed values.
#include "DrawingFixture.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/states/TimerScale.h"
#include "sketchvane/model/MainWindow.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/Sketchvane.h"
#include "sketchvane/model/SketchvanePrompt.h"
#include "tests/sketchvane/editor/WindowProgram.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace ProjectFixture {

// An empty working folder, current while it lives.
class WorkingFolder
{
public:
    WorkingFolder() : previous(QDir::currentPath()) { QDir::setCurrent(folder.path()); }
    ~WorkingFolder() { QDir::setCurrent(previous); }
    QString path(const QString& name) const { return folder.filePath(name); }

private:
    QTemporaryDir folder;
    QString previous;
};

// Numbering, registry and timers as after a fresh start.
inline void freshStart(double timerScale = 1.0)
{
    Graph::resetGenericCountersForTest();
    StrukturGraph::resetDrawingCountersForTest();
    ModuleRegistry::resetForTest();
    TimerScale::setForTest(timerScale);
}

// The program's main window, started in the current folder, once it has read its last project.
class Program
{
public:
    Program() : window(std::make_unique<MainWindow>())
    {
        QVERIFY(QTest::qWaitFor([this] { return !project()->lastProjectPending(); }));
    }
    ~Program()
    {
        window.reset();
        ModuleRegistry::resetForTest();
    }
    Sketchvane* widget() const { return static_cast<Sketchvane*>(window->centralWidget()); }
    Project* project() const { return widget()->getProject(); }
    CADMode* cad() const { return ModuleRegistry::instance()->getCadMode(); }
    QString title() const { return window->windowTitle(); }

    std::unique_ptr<MainWindow> window;
};

// Counts the paint events of one widget.
class Paints : public QObject
{
public:
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    int seen = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++seen;
        return false;
    }
};

// A square of four points and four lines in the colour, as its own graph of the drawing.
inline void addSquare(CADMode* cad, QPointF corner, double side, QColor colour = Qt::black)
{
    auto graph = std::make_unique<StrukturGraph>();
    StrukturPoint* a = DrawingFixture::addPoint(*graph, corner.x(), corner.y(), colour);
    StrukturPoint* b = DrawingFixture::addPoint(*graph, corner.x() + side, corner.y(), colour);
    StrukturPoint* c = DrawingFixture::addPoint(*graph, corner.x() + side, corner.y() + side, colour);
    StrukturPoint* d = DrawingFixture::addPoint(*graph, corner.x(), corner.y() + side, colour);
    DrawingFixture::addLine(*graph, a, b, colour);
    DrawingFixture::addLine(*graph, b, c, colour);
    DrawingFixture::addLine(*graph, c, d, colour);
    DrawingFixture::addLine(*graph, d, a, colour);
    cad->addGraph(graph.release());
}

// The drawing by its values: per graph its points, sorted, and its number of connections.
inline QStringList drawingOf(const CADMode* cad)
{
    QStringList graphs;
    for (const auto& entry : cad->getGraphs()) {
        QStringList points;
        for (const auto& node : entry.second->getNodes())
            if (auto* point = dynamic_cast<StrukturPoint*>(StrukturNode::of(node.second.get())))
                points << QStringLiteral("(%1,%2)").arg(point->position().x()).arg(point->position().y());
        points.sort();
        graphs << points.join(QLatin1Char(' ')) + QStringLiteral(" lines %1").arg(entry.second->getConnections().size());
    }
    graphs.sort();
    return graphs;
}

// The first point of the drawing's first graph.
inline StrukturPoint* firstPoint(const CADMode* cad)
{
    return dynamic_cast<StrukturPoint*>(StrukturNode::of(cad->getGraphs().begin()->second->getNodes().begin()->second.get()));
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The document of a project file; null when it does not decompress or parse.
inline QDomDocument documentOf(const QString& path)
{
    QDomDocument document;
    document.setContent(qUncompress(readBytes(path)));
    return document;
}

// Answers the prompts in place of the user and writes down what was asked.
class Answers
{
public:
    Answers()
    {
        SketchvanePrompt::setAnswerer([this](const SketchvanePrompt::Request& request, QString* answer) {
            asked.push_back(request);
            *answer = files.isEmpty() ? QString() : files.takeFirst();
            return !answer->isEmpty();
        });
    }
    ~Answers() { SketchvanePrompt::setAnswerer(nullptr); }

    // The files chosen in the next file dialogs, in order; an empty one cancels.
    QStringList files;
    std::vector<SketchvanePrompt::Request> asked;
};

// Runs the test. A shown main window creates the view's OpenGL context (through GLX when there
// is an X display, also on the offscreen platform), whose libraries must stay loaded for the
// leak check.
inline int run(QObject& test, int argc, char* argv[])
{
    const int result = QTest::qExec(&test, argc, argv);
    WindowProgram::keepLibrariesLoaded();
    return result;
}

} // namespace ProjectFixture
