#pragma once

// What the tests of the 3D view in real windows share (an X server of its own): the view's Qt 3D
// window in a widget, its meshes loaded, the shades that the scenes are checked for, and pictures
// of the window's frames.
#include "vantrell/view3d/GcodeRender.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <Qt3DExtras/Qt3DWindow>
#include <Qt3DRender/QMesh>
#include <Qt3DRender/QRenderCapture>
#include <algorithm>
#include <functional>
#include <memory>

namespace View3dWindowFixture {

constexpr int Timeout = 60000;

// The Qt 3D window in the top-level widget's window; null when there is none.
inline Qt3DExtras::Qt3DWindow* viewWindow(const QWidget* topLevel)
{
    for (QWindow* window : QGuiApplication::allWindows())
        if (auto* found = qobject_cast<Qt3DExtras::Qt3DWindow*>(window))
            if (found->parent() == topLevel->windowHandle())
                return found;
    return nullptr;
}

inline bool meshesLoaded(const GcodeRender* render)
{
    const QList<Qt3DRender::QMesh*> meshes = render->getRootEntity()->findChildren<Qt3DRender::QMesh*>();
    return meshes.size() == 3 && std::all_of(meshes.begin(), meshes.end(), [](const Qt3DRender::QMesh* mesh) {
               return mesh->status() == Qt3DRender::QMesh::Ready;
           });
}

// What the scenes are checked for, by the colours that the lights and the edges of thin lines
// leave of the materials.
struct Shade
{
    const char* name;
    std::function<bool(int r, int g, int b)> matches;
};
inline const Shade Background{"background", [](int r, int g, int b) { return r > 245 && g > 245 && b > 245; }};
// The orange (255, 97, 48) of a path lit from above.
inline const Shade ProgramPath{"program path",
                        [](int r, int g, int b) { return r > 235 && qAbs(g - 150) < 25 && qAbs(b - 70) < 25; }};
inline const Shade RedArrow{"red arrow", [](int r, int g, int b) { return r > 200 && g < 40 && b < 40; }};
inline const Shade BlueArrow{"blue arrow", [](int r, int g, int b) { return b > 200 && r < 80 && g < 80; }};
inline const Shade TableTop{"table top", [](int r, int g, int b) {
                         return r > 140 && r < 200 && qAbs(r - g) < 8 && qAbs(r - b) < 8;
                     }};
inline const Shade Plate{"sacrificial plate", [](int r, int g, int b) { return r > 200 && g > 190 && b < 150; }};

// How many of the picture's pixels show the shade.
inline int pixels(const QImage& image, const Shade& shade)
{
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            found += shade.matches(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
    }
    return found;
}

// Pictures of the window's frames: a capture node above its frame graph.
class FrameGrabber
{
public:
    FrameGrabber(Qt3DExtras::Qt3DWindow* window, GcodeRender* render)
        : capture(new Qt3DRender::QRenderCapture), render(render)
    {
        Qt3DRender::QFrameGraphNode* graph = window->activeFrameGraph();
        graph->setParent(static_cast<Qt3DCore::QNode*>(capture));
        window->setActiveFrameGraph(capture);
    }

    // Frames until one shows what is asked (the first frames after a change may not have it
    // yet); that one is saved under the name in the temporary folder. Null when none did.
    QImage grabShowing(const char* name, const std::function<bool(const QImage&)>& shows)
    {
        QImage image;
        const bool shown = QTest::qWaitFor(
            [&] {
                std::unique_ptr<Qt3DRender::QRenderCaptureReply> reply(capture->requestCapture());
                render->forceRedraw();
                if (!QTest::qWaitFor([&reply] { return reply->isComplete(); }, Timeout))
                    return false;
                image = reply->image();
                return shows(image);
            },
            Timeout);
        image.save(QDir::temp().filePath(QLatin1String(name)));
        return shown ? image : QImage();
    }

private:
    Qt3DRender::QRenderCapture* capture;
    GcodeRender* render;
};

// Every shade of the list in the picture, at least this many pixels of each.
inline std::function<bool(const QImage&)> showing(std::initializer_list<Shade> shades, int least)
{
    const QVector<Shade> wanted(shades);
    return [wanted, least](const QImage& image) {
        return std::all_of(wanted.begin(), wanted.end(),
                           [&image, least](const Shade& shade) { return pixels(image, shade) >= least; });
    };
}

} // namespace View3dWindowFixture
