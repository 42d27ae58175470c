#pragma once

#include <QEvent>

class QObject;

// The numbered user events of the editor's UI state machine: what the input handler, the pie
// menus, the buttons of the central widget and the CAM path selector send to the state machine
// host. Ids not listed are never sent.
namespace UserEventId {
enum : int {
    None = 0,             // a pie item that does nothing
    Zoom = 1,             // EventZoom
    RightPress = 3,
    LeftPress = 4,
    LeftRelease = 5,
    TranslateCam = 6,     // EventTranslateCam: an arrow key pressed or released
    CursorPosition = 10,  // EventCursorScreenPosition
    OpenMainPie = 11,
    OpenDrawPie = 13,     // W pressed
    CloseDrawPie = 14,    // W released
    GoToCad = 15,
    GoToCam = 16,
    TabTool = 17,
    PocketTool = 18,
    EngraveTool = 19,
    CutTool = 20,
    SelectionDone = 25,
    Export = 26,
    Layer = 27,
    OpenCutPie = 28,
    Drawing = 30,
    PathTool = 31,
    CircleTool = 32,
    TextTool = 33,
    DeleteTool = 34,
    LockX = 35,
    UnlockX = 36,
    LockY = 37,
    UnlockY = 38,
    ModeToggle = 39,
};
}

// One user event: an event of type 1001 carrying its id. Senders create it on the heap and
// deliver it with sendUserEvent; the receiver owns it from then on.
class UserBaseEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(QEvent::User + 1);

    explicit UserBaseEvent(int id);
    UserBaseEvent(const UserBaseEvent&) = default;
    UserBaseEvent& operator=(const UserBaseEvent&) = default;
    ~UserBaseEvent() override;

    virtual bool matches(int id) const;
    int getId() const { return id; }

    // The user event the event is, or null for an event of another type.
    static const UserBaseEvent* from(const QEvent* event);

protected:
    int id;
};

// Delivers the event synchronously to the receiver, which takes it over; without a receiver
// the event is dropped.
void sendUserEvent(QObject* receiver, UserBaseEvent* event);
