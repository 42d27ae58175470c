/*
 * Forwards a bar button's presses as key events: the constructor ties the base class's pressed and
 * released signals to two slots, which share postKey().
 */
#include "vantrell/app/CustomButton.h"

#include "vantrell/app/DialogSetShortcut.h"
#include "vantrell/app/Mode_Gcode.h"
#include "vantrell/grbl/Maschine.h"

#include <QCoreApplication>
#include <QKeyEvent>

CustomButton::CustomButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::pressed, this, &CustomButton::custompressed);
    connect(this, &QPushButton::released, this, &CustomButton::customrelease);
}

void CustomButton::setKeyCode(int keyCode)
{
    code = keyCode;
}

void CustomButton::custompressed()
{
    postKey(QEvent::KeyPress);
}

void CustomButton::customrelease()
{
    postKey(QEvent::KeyRelease);
}

// Without a G-code page in the hub the key goes nowhere.
void CustomButton::postKey(QEvent::Type type) const
{
    Mode_Gcode* page = Maschine::instance()->getMode_Gcode();
    if (!page)
        return;
    // The event queue takes ownership of the event and deletes it after delivery, so it must come
    // from the heap.
    QCoreApplication::postEvent(page, new QKeyEvent(type, code, Qt::NoModifier,
                                                    DialogSetShortcut::keyText(code)));
}
