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

// Whether a widget it watches was painted, and how long after the watching began; installed on
// the application with a window given, whether any widget of that window was.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget* window = nullptr) : window(window) { clock.start(); }
    bool painted = false;
    double seconds = 0.0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            auto* widget = qobject_cast<QWidget*>(watched);
            painted = !window || (widget && widget->window() == window);
            seconds = double(clock.nsecsElapsed()) / 1e9;
        }
        return false;
    }

private:
    QWidget* window;
    QElapsedTimer clock;
};

// One mouse event at the view's pixel, handled to its end.
inline void mouse(Sketchvane& widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
{
    RenderEngine2D* view = widget.getRenderEngine();
    QMouseEvent event(type, at, view->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
    settle();
}

} // namespace Bench
