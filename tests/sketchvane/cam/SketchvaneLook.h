#pragma once

// What Sketchvane's window tests look at in a shown window.
#include "tests/support/ClippedTexts.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>

namespace SketchvaneLook {

// Saves a picture of the window and lists every text it cuts off, every scroll area that cuts
// its contents off at the side.
inline QStringList clippedIn(QWidget* window, const QString& name)
{
    ClippedTexts::waitForAllowedSize(window);
    window->grab().save(QDir::temp().filePath(QStringLiteral("sketchvane-whole-%1.png").arg(name)));
    QStringList clipped = ClippedTexts::find(window);
    // Tiles and rows in a scroll area are scrolled to from above and below, never from the side.
    for (const QScrollArea* area : window->findChildren<QScrollArea*>())
        if (area->isVisible() && area->horizontalScrollBar()->isVisible())
            clipped << QStringLiteral("QScrollArea %1 cuts its contents off at the side").arg(area->objectName());
    return clipped;
}

// Hides every window but the main window, as the next test case expects to find them.
inline void hideAllBut(QWidget* main)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != main)
            top->hide();
}

} // namespace SketchvaneLook
