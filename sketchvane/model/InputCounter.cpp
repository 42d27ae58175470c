#include "sketchvane/model/InputCounter.h"

#include "sketchvane/editor/RenderEngine2D.h"

#include <QCoreApplication>
#include <QEvent>

quint64 InputCounter::counted = 0;

void InputCounter::install()
{
    static InputCounter* installed = nullptr;
    if (installed || !QCoreApplication::instance())
        return;
    installed = new InputCounter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}

quint64 InputCounter::count()
{
    return counted + InputHandler::actions();
}

bool InputCounter::eventFilter(QObject* watched, QEvent* event)
{
    // Each input reaches a widget in the end (after the window it came to); the view's input
    // counts only where its handler turns it into an action (InputHandler::actions): a zoom, a
    // pan or a key bound to nothing changes no project.
    if (!watched->isWidgetType() || qobject_cast<RenderEngine2D*>(watched))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::TouchEnd:
        ++counted;
        break;
    default:
        break;
    }
    return false;
}
