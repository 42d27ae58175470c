#pragma once

// What the tile tests share: the frame colours, the pointer passing over a tile, the colour of
// the frame as drawn, and saving a grab for the eye.
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QString>
#include <QWidget>

namespace TileFixture {

const QColor NormalFrame(Qt::black);
const QColor HoverFrame(0x7e, 0xff, 0xf5);
const QColor SelectedFrame(0x67, 0xe6, 0xdc);

// The style sheet of a tile's frame.
inline QString frameStyle(const QString& tile, const QColor& colour)
{
    return QStringLiteral("#%1 {border: 2px solid %2;border-radius: 5px; }")
        .arg(tile, colour == NormalFrame ? QStringLiteral("black") : colour.name());
}

inline void enter(QWidget* tile)
{
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(tile, &event);
}

inline void leave(QWidget* tile)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(tile, &event);
}

// The colour drawn in the middle of the tile's top edge, where the frame runs straight.
inline QColor frameColour(QWidget* tile)
{
    const QImage image = tile->grab().toImage();
    return QColor(image.pixel(image.width() / 2, 1));
}

// Saves a grab of the widget as /tmp/<name>.png, to be looked at.
inline void screenshot(QWidget* widget, const QString& name)
{
    widget->grab().save(QStringLiteral("/tmp/%1.png").arg(name));
}

} // namespace TileFixture
