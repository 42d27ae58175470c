#pragma once

// Sketchvane's central widget, built and registered as the program does it, with its 2D view at
// a given size and never shown: paints go into images, which need no OpenGL context.
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/Project.h"
#include "sketchvane/model/Sketchvane.h"
#include "sketchvane/model/StrukturGraph.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <memory>

namespace ViewFixture {

// Numbering and registry as after a fresh start.
inline void freshStart()
{
    Graph::resetGenericCountersForTest();
    StrukturGraph::resetDrawingCountersForTest();
    ModuleRegistry::resetForTest();
}

// The central widget once it has read its last project, which it does when the event loop runs.
class Program
{
public:
    explicit Program(QSize viewSize = QSize(800, 600)) : widget(std::make_unique<Sketchvane>())
    {
        view()->resize(viewSize);
        QVERIFY(QTest::qWaitFor([this] { return !widget->getProject()->lastProjectPending(); }));
    }
    ~Program() { ModuleRegistry::resetForTest(); }

    RenderEngine2D* view() const { return widget->getRenderEngine(); }
    Camera* camera() const { return view()->getCamera(); }
    RenderScene* scene() const { return view()->getScene(); }
    CADMode* cad() const { return ModuleRegistry::instance()->getCadMode(); }

    // The view painted into an image of its size, frame after frame until its picture is whole
    // (a change of many parts is drawn over several frames).
    QImage paint() const
    {
        QImage image(view()->size(), QImage::Format_ARGB32_Premultiplied);
        do {
            QPainter painter(&image);
            view()->paint(&painter);
        } while (scene()->refining());
        return image;
    }

    std::unique_ptr<Sketchvane> widget;
};

} // namespace ViewFixture
