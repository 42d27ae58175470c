#pragma once

// Pictures of real windows for the window tests of the 3D page: the window as the X server shows
// it, saved to the temporary folder, and how many colours a picture has; the 3D page opened in a
// shown work window, and the wait for its view's first drawing.
#include "vantrell/app/Interface.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/workflows/Mode_STL.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QWidget>

namespace WindowGrabs {

// The number of different colours in the picture (every third pixel), up to the limit.
inline int colours(const QImage& image, int limit)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width() && seen.size() < limit; x += 3)
            seen.insert(image.pixel(x, y));
    return seen.size();
}

// The window from the screen, saved as `name` in the temporary folder.
inline QImage grab(QWidget* window, const char* name)
{
    QCoreApplication::sendPostedEvents();
    const QImage image = window->screen()->grabWindow(window->winId()).toImage();
    image.save(QDir::temp().filePath(QLatin1String(name)));
    return image;
}

// The part of the window that the widget inside it covers, from the screen.
inline QImage grabPart(QWidget* window, QWidget* part)
{
    const QPoint at = part->mapTo(window, QPoint());
    return part->screen()->grabWindow(window->winId(), at.x(), at.y(), part->width(), part->height()).toImage();
}

// The work window shown at 1280 × 800 on its 3D page, whose plate is a 300 × 300 mm table; null
// when the page does not show.
inline Mode_STL* showStlPage(Interface* work)
{
    work->resize(1280, 800);
    work->show();
    if (!QTest::qWaitForWindowExposed(work))
        return nullptr;
    work->findChild<QToolButton*>(QStringLiteral("button_stl"))->click();
    auto* page = work->findChild<Mode_STL*>(QStringLiteral("STL"));
    if (!page || !page->isVisible())
        return nullptr;
    Maschine::instance()->getGcodeRender()->stlPreview.changeTable(300, 300, 10, 10);
    return page;
}

// The 3D view in the window has drawn its meshes: table, plate and what lies on it give many
// shades. Waited for once: a grab between two frames can miss what the last one showed, and QTRY
// would look again after its success and fail on that. The layouts asked for by showing the page
// are done first, so the view has its final size before it is looked at.
inline bool viewDrawn(QWidget* window, int timeout)
{
    QCoreApplication::sendPostedEvents();
    QWidget* view = Maschine::instance()->getGcodeRender()->getContainer();
    return QTest::qWaitFor([window, view] { return colours(grabPart(window, view), 200) >= 200; }, timeout);
}

} // namespace WindowGrabs
