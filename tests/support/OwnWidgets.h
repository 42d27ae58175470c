#pragma once

// The widgets of one window as its user sees them. A dialog that holds other dialogs or forms has
// children of the same object names (every button box is "buttonBox"); a search by name through
// all children finds whichever comes first, often a hidden dialog's. These take only widgets
// whose window is the window under test.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace OwnWidgets {

// The one widget of this name and class in the container (a window or a part of one) that is
// in the container's own window; null when it has none or several.
template <typename Widget>
Widget* find(QWidget* container, const QString& name)
{
    Widget* found = nullptr;
    for (Widget* widget : container->findChildren<Widget*>(name)) {
        if (widget->window() != container->window())
            continue;
        if (found)
            return nullptr;
        found = widget;
    }
    return found;
}

// The standard button of the window's own button box.
inline QPushButton* standardButton(QWidget* window, QDialogButtonBox::StandardButton which,
                                   const QString& box = QStringLiteral("buttonBox"))
{
    auto* buttons = find<QDialogButtonBox>(window, box);
    return buttons ? buttons->button(which) : nullptr;
}

// Clicks the button as a user does, when it is there to be clicked: it exists, is shown in an
// exposed window and takes clicks.
inline bool click(QAbstractButton* button)
{
    if (!button || !button->isVisible() || !button->isEnabled() || !QTest::qWaitForWindowExposed(button->window()))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// The standard button of the window's own button box, clicked as above.
inline bool click(QWidget* window, QDialogButtonBox::StandardButton which)
{
    return click(standardButton(window, which));
}

} // namespace OwnWidgets
