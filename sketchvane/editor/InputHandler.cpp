/*
 * Qt input goes through two translations here: a raw event becomes an input action number, and
 * transmitEvent turns that number into a user event for the receiver. Mouse buttons and the wheel
 * name their action directly, while keys pass through virtualKey and a lookup in tables that
 * bindKey has filled. The constructor fills bindings first and the key tables from it afterwards.
 * The last cursor position is shared state: mouse and wheel handling store it, and a zoom is sent
 * with it.
 */
#include "sketchvane/editor/InputHandler.h"

#include "sketchvane/editor/EditorLog.h"
#include "sketchvane/editor/EventCursorScreenPosition.h"
#include "sketchvane/editor/EventTranslateCam.h"
#include "sketchvane/editor/EventZoom.h"
#include "sketchvane/model/SketchvanePrompt.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

// The input actions that keys, buttons and the wheel are bound to.
namespace InputAction {
// The value 0 stays free, because a binding uses 0 for "send nothing".
enum : int {
    ZoomIn = 1,
    ZoomOut = 2,
    RightPress = 4,
    LeftPress = 5,
    LeftRelease = 6,
    PanLeft = 7,
    PanRight = 8,
    PanUp = 9,
    PanDown = 10,
    StopLeft = 13,
    StopRight = 14,
    StopUp = 15,
    StopDown = 16,
    OpenDrawPie = 19,
    CloseDrawPie = 20,
    PathTool = 21,
    CircleTool = 22,
    LockX = 23,
    UnlockX = 24,
    LockY = 25,
    UnlockY = 26,
    ModeToggle = 27,
};
}

// Pixels per pan tick.
const int PanStep = 3;

// Windows virtual-key codes that are no ASCII characters.
namespace VirtualKey {
// These share the key tables with Space (32), the digits (48 to 57) and the letters (65 to 90),
// and collide with none of them.
enum : int { Shift = 16, Control = 17, Alt = 18, Left = 37, Up = 38, Right = 39, Down = 40, Meta = 91 };
}

// The actions that send a plain user event, with the event's id.
const QHash<int, int>& plainEvents()
{
    static const QHash<int, int> events{
        {InputAction::RightPress, UserEventId::RightPress},     {InputAction::LeftPress, UserEventId::LeftPress},
        {InputAction::LeftRelease, UserEventId::LeftRelease},   {InputAction::OpenDrawPie, UserEventId::OpenDrawPie},
        {InputAction::CloseDrawPie, UserEventId::CloseDrawPie}, {InputAction::PathTool, UserEventId::PathTool},
        {InputAction::CircleTool, UserEventId::CircleTool},     {InputAction::LockX, UserEventId::LockX},
        {InputAction::UnlockX, UserEventId::UnlockX},           {InputAction::LockY, UserEventId::LockY},
        {InputAction::UnlockY, UserEventId::UnlockY},           {InputAction::ModeToggle, UserEventId::ModeToggle},
    };
    return events;
}

// The pan actions, with their step and direction.
const QHash<int, std::pair<int, int>>& panEvents()
{
    // A stop action carries step 0 and the direction of its pan action, so the event sent on a
    // key's release still names the direction it belongs to.
    static const QHash<int, std::pair<int, int>> events{
        {InputAction::PanLeft, {-PanStep, EventTranslateCam::Left}},
        {InputAction::PanRight, {PanStep, EventTranslateCam::Right}},
        {InputAction::PanUp, {-PanStep, EventTranslateCam::Up}},
        {InputAction::PanDown, {PanStep, EventTranslateCam::Down}},
        {InputAction::StopLeft, {0, EventTranslateCam::Left}},
        {InputAction::StopRight, {0, EventTranslateCam::Right}},
        {InputAction::StopUp, {0, EventTranslateCam::Up}},
        {InputAction::StopDown, {0, EventTranslateCam::Down}},
    };
    // Returned by reference, so that the constFind and constEnd of two separate calls in
    // transmitEvent belong to the same hash and can be compared.
    return events;
}

} // namespace

InputHandler::InputHandler(QWidget* parent) : QWidget(parent)
{
    using namespace InputAction;
    const std::pair<int, int> defaults[] = {
        {PanLeft, StopLeft},   {PanUp, StopUp}, {PanRight, StopRight}, {PanDown, StopDown},
        {OpenDrawPie, CloseDrawPie}, {LockX, UnlockX}, {LockY, UnlockY}, {PathTool, 0},
        {CircleTool, 0},       {ModeToggle, 0},
    };
    // Keyed by the press action, so bindKey accepts PanLeft but finds no binding for StopLeft.
    for (const auto& actions : defaults)
        bindings[actions.first] = KeyBinding{actions.first, actions.second, QKeySequence()};

    // The bindings must exist by now, or bindKey would only log and leave the key unbound. As an
    // example, W (code 87) is filed as the pair 19 and 20: its press opens the draw pie and its
    // release closes it.
    bindKey(ModeToggle, QKeySequence(Qt::Key_Q));
    bindKey(PathTool, QKeySequence(Qt::Key_A));
    bindKey(CircleTool, QKeySequence(Qt::Key_S));
    bindKey(LockX, QKeySequence(Qt::Key_X));
    bindKey(LockY, QKeySequence(Qt::Key_Y));
    bindKey(OpenDrawPie, QKeySequence(Qt::Key_W));
    bindKey(PanLeft, QKeySequence(Qt::Key_Left));
    bindKey(PanUp, QKeySequence(Qt::Key_Up));
    bindKey(PanRight, QKeySequence(Qt::Key_Right));
    bindKey(PanDown, QKeySequence(Qt::Key_Down));
}

// One counter for all handlers, never reset, so new input shows only as a difference between two
// readings.
quint64 InputHandler::acted = 0;

InputHandler::~InputHandler() = default;

void InputHandler::handleEvent(QEvent* event)
{
    // The casts below rely on this type check. Qt gives the second press of a double click a type
    // of its own, so a left double click sends one LeftPress but two LeftRelease.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        handleMouse(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        handleKey(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::Wheel:
        handleWheel(static_cast<QWheelEvent*>(event));
        break;
    default:
        break;
    }
}

void InputHandler::handleMouse(QMouseEvent* event)
{
    lastX = event->pos().x();
    lastY = event->pos().y();
    sendUserEvent(eventReceiver, new EventCursorScreenPosition(lastX, lastY));
    const bool press = event->type() == QEvent::MouseButtonPress;
    // A move reports no button and so ends with the cursor position; the release of the right
    // button sends nothing more either.
    if (event->button() == Qt::LeftButton)
        transmitEvent(press ? InputAction::LeftPress : InputAction::LeftRelease);
    else if (event->button() == Qt::RightButton && press)
        transmitEvent(InputAction::RightPress);
}

void InputHandler::handleWheel(QWheelEvent* event)
{
    const QPoint position = event->position().toPoint();
    lastX = position.x();
    lastY = position.y();
    sendUserEvent(eventReceiver, new EventCursorScreenPosition(lastX, lastY));
    // The turn of the wheel's own orientation: the larger of the two, positive away from the user.
    const QPoint angle = event->angleDelta();
    // On a tie the vertical turn counts. With x = -120 and y = 40 the delta is -120, which zooms
    // out; only the sign matters, so a larger turn in one event still sends a single zoom step.
    const int delta = qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
    if (delta > 0)
        transmitEvent(InputAction::ZoomIn);
    else if (delta < 0)
        transmitEvent(InputAction::ZoomOut);
}

void InputHandler::handleKey(QKeyEvent* event)
{
    // A held key thus sends its press once and its release once; repeats would flip the mode
    // toggle over and over.
    if (event->isAutoRepeat())
        return;
    const bool press = event->type() == QEvent::KeyPress;
    const Qt::KeyboardModifiers held = event->modifiers();
    // Stored before the early return below, so that keys without a code update the modifiers too,
    // and before modifierTable, which reads them.
    heldModifiers.control = held.testFlag(Qt::ControlModifier);
    heldModifiers.alt = held.testFlag(Qt::AltModifier);
    heldModifiers.shift = held.testFlag(Qt::ShiftModifier);
    const int code = virtualKey(event->key());
    if (code == 0)
        return;
    // A key bound for the one modifier held goes by that binding; every other key goes by its
    // plain binding, so that a key released while a modifier is held still sends its release.
    const KeyTable* table = modifierTable();
    if (!table || !lookupKey(code, *table, press))
        lookupKey(code, plainKeys, press);
}

const InputHandler::KeyTable* InputHandler::modifierTable() const
{
    // The flags add up as 0 or 1 each. Meta is not counted, so it never selects a table.
    if (heldModifiers.control + heldModifiers.alt + heldModifiers.shift != 1)
        return nullptr;
    return heldModifiers.control ? &controlKeys : heldModifiers.alt ? &altKeys : &shiftKeys;
}

bool InputHandler::lookupKey(int code, const KeyTable& table, bool press)
{
    const auto entry = table.constFind(code);
    if (entry == table.constEnd())
        return false;
    // An action of 0 sends nothing but still counts as found, so handleKey does not fall back to
    // the plain binding.
    transmitEvent(press ? entry->first : entry->second);
    return true;
}

void InputHandler::bindKey(int action, const QKeySequence& sequence)
{
    const auto binding = bindings.find(action);
    if (binding == bindings.end()) {
        qCDebug(lcSketchvaneEditor) << "InputHandler::bindKey" << "no binding for action" << action;
        return;
    }
    const auto matches = [&sequence](Qt::Key modifier) {
        // An empty sequence is a partial match of every other one, so all three flags come out
        // true and the sum of 3 is refused below.
        return sequence.matches(QKeySequence(modifier)) != QKeySequence::NoMatch;
    };
    const bool shift = matches(Qt::Key_Shift);
    const bool control = matches(Qt::Key_Control);
    const bool alt = matches(Qt::Key_Alt);
    if (shift + control + alt >= 2) {
        SketchvanePrompt::information(this, QStringLiteral("Key Modifiers"),
                                      QStringLiteral("Nur ein modifier erlaubt SHIFT|CTRL|ALT|META"));
        return;
    }
    const int code = firstKey(sequence);
    if (code == 0) {
        qCDebug(lcSketchvaneEditor) << "InputHandler::bindKey" << "no key in" << sequence;
        return;
    }
    KeyTable& table = alt ? altKeys : control ? controlKeys : shift ? shiftKeys : plainKeys;
    // The actions are copied, so a later change in bindings does not reach the table. Binding a
    // key again replaces its earlier entry, while other keys bound to the same action keep theirs.
    table[code] = {binding->second.pressAction, binding->second.releaseAction};
}

void InputHandler::transmitEvent(int action)
{
    qCDebug(lcSketchvaneEditor) << "InputHandler::transmitEvent" << "send key";
    if (action == InputAction::ZoomIn || action == InputAction::ZoomOut) {
        // Uses the last stored position, which is why handleWheel stores its own before it calls
        // this; it is (0, 0) until the first mouse or wheel input.
        sendUserEvent(eventReceiver, new EventZoom(lastX, lastY, action == InputAction::ZoomIn ? 1 : -1));
        return;
    }
    const auto pan = panEvents().constFind(action);
    if (pan != panEvents().constEnd()) {
        sendUserEvent(eventReceiver, new EventTranslateCam(pan->first, pan->second, true));
        return;
    }
    const auto plain = plainEvents().constFind(action);
    if (plain != plainEvents().constEnd()) {
        // Counted before sending, so a receiver that reads actions() while it handles the event
        // already sees this one included.
        ++acted;
        sendUserEvent(eventReceiver, new UserBaseEvent(*plain));
    }
}

int InputHandler::virtualKey(int qtKey)
{
    // Qt numbers these keys by their ASCII codes, so they pass unchanged: Qt::Key_A is 65 whether
    // or not Shift is held.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        || qtKey == Qt::Key_Space)
        return qtKey;
    switch (qtKey) {
    case Qt::Key_Left:
        return VirtualKey::Left;
    case Qt::Key_Up:
        return VirtualKey::Up;
    case Qt::Key_Right:
        return VirtualKey::Right;
    case Qt::Key_Down:
        return VirtualKey::Down;
    case Qt::Key_Shift:
        return VirtualKey::Shift;
    case Qt::Key_Control:
        return VirtualKey::Control;
    case Qt::Key_Alt:
        return VirtualKey::Alt;
    case Qt::Key_Meta:
        return VirtualKey::Meta;
    default:
        return 0;
    }
}

int InputHandler::firstKey(const QKeySequence& sequence)
{
    for (int i = 0; i < sequence.count(); ++i) {
        // The modifier bits are masked off, so Ctrl+A is looked at as A.
        const int key = sequence[uint(i)] & ~int(Qt::KeyboardModifierMask);
        // Meta lies between Shift and Alt in Qt's numbering and is let through by name. The first
        // such key decides even when it has no code: F1 followed by A gives 0, not 65.
        if (key < Qt::Key_Shift || key > Qt::Key_Alt || key == Qt::Key_Meta)
            return virtualKey(key);
    }
    return 0;
}
