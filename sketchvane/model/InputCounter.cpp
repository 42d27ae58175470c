#include "sketchvane/model/InputCounter.h"

#include "sketchvane/editor/RenderEngine2D.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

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

namespace {

// Keys that press a button, or accept or leave a dialog.
bool pressesOrAnswers(const QEvent* event)
{
    switch (static_cast<const QKeyEvent*>(event)->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

// Other keys, and the wheel, change nothing where they reach a button that is not checked (there
// the arrows move the focus to the next one) or a widget that takes no focus (the windows and the
// frames around the buttons, to which a button passes them on). So it is after a click on "+",
// whose button keeps the focus, when the arrows were meant to pan the view.
bool changesNothing(const QWidget* widget, const QEvent* event)
{
    if (event->type() != QEvent::Wheel && pressesOrAnswers(event))
        return false;
    if (widget->focusPolicy() == Qt::NoFocus)
        return true;
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button && !button->isChecked();
}

} // namespace

bool InputCounter::eventFilter(QObject* watched, QEvent* event)
{
    // Each input reaches a widget in the end (after the window it came to); the view's input
    // counts only where its handler turns it into an action (InputHandler::actions): a zoom, a
    // pan or a key bound to nothing changes no project.
    if (!watched->isWidgetType() || qobject_cast<RenderEngine2D*>(watched))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        if (changesNothing(static_cast<QWidget*>(watched), event))
            break;
        Q_FALLTHROUGH();
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Drop:
    case QEvent::TouchEnd:
        ++counted;
        break;
    default:
        break;
    }
    return false;
}
