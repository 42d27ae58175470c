#pragma once

// Pictures of real windows for the window tests of the 3D page: the window as the X server shows
// it, saved to the temporary folder, and how many colours a picture has.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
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

} // namespace WindowGrabs
