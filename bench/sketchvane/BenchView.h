#pragma once

// Driving Sketchvane's central widget in a benchmark as the user does: mouse events sent to its
// view, each handled to its end before the next.
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/Sketchvane.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

namespace Bench {

inline double millisecondsSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Lets the state machine handle every event sent so far, and what they lead to at once.
inline void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// One mouse event at the view's pixel, handled to its end.
inline void mouse(Sketchvane& widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
{
    RenderEngine2D* view = widget.getRenderEngine();
    QMouseEvent event(type, at, view->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
    settle();
}

} // namespace Bench
