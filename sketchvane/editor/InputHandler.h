#pragma once

#include "sketchvane/editor/KeyBinding.h"

#include <QHash>
#include <QWidget>
#include <map>
#include <utility>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// Turns the raw input of the 2D view into the numbered user events of the UI state machine and
// sends them, synchronously, to one receiver. Mouse and wheel input send the cursor position
// first. Keys are looked up by their Windows virtual-key code in tables of bindings built at
// construction; a binding names an input action (1 to 27) for the press and one for the
// release, and transmitEvent turns an action into its user event. It acts on nothing itself.
// A member of the view, never shown; the parent of its one message box.
class InputHandler : public QWidget
{
    Q_OBJECT
public:
    explicit InputHandler(QWidget* parent = nullptr);
    ~InputHandler() override;

    void setEventReceiver(QObject* receiver) { eventReceiver = receiver; }

    // Dispatches by type: mouse presses, releases and moves, keys and the wheel; every other
    // type, the double click included, is ignored.
    void handleEvent(QEvent* event);
    void handleMouse(QMouseEvent* event);
    void handleWheel(QWheelEvent* event);
    void handleKey(QKeyEvent* event);

    // Binds the first key of the sequence to the action's press and release actions, in the
    // table of its modifier. A sequence that matches two or more of Shift, Control and Alt (the
    // empty one does) binds nothing and says so in a message box.
    void bindKey(int action, const QKeySequence& sequence);
    // Sends the user event of the action; actions without one send nothing.
    void transmitEvent(int action);
    // How many user events other than zooms and pans all handlers sent so far: the view's input
    // that may change the project.
    static quint64 actions() { return acted; }

    // The Windows virtual-key code of a Qt key: letters by their upper-case ASCII code, digits
    // by theirs, the arrows 37 to 40, Shift 16, Control 17, Alt 18, Meta 91; 0 for the others.
    static int virtualKey(int qtKey);
    // The virtual-key code of the sequence's first key that is not Shift, Control or Alt (Meta
    // counts as a key); 0 when there is none.
    static int firstKey(const QKeySequence& sequence);

private:
    // Key code to (press action, release action).
    using KeyTable = QHash<int, std::pair<int, int>>;

    // Sends the table's action for the key, when the table binds it; false when it does not.
    bool lookupKey(int code, const KeyTable& table, bool press);
    // The table of the one modifier held, or null for none or several.
    const KeyTable* modifierTable() const;

    std::map<int, KeyBinding> bindings;
    KeyTable plainKeys;
    KeyTable controlKeys;
    KeyTable shiftKeys;
    KeyTable altKeys;
    // Control, Alt and Shift, as held at the last key event.
    struct
    {
        bool control = false;
        bool alt = false;
        bool shift = false;
    } heldModifiers;
    int lastX = 0;
    int lastY = 0;
    QObject* eventReceiver = nullptr;
    static quint64 acted;
};
