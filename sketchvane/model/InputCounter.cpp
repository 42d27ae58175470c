#include "sketchvane/model/InputCounter.h"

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

bool InputCounter::eventFilter(QObject*, QEvent* event)
{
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
