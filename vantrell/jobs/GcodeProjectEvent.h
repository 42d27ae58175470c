#pragma once

#include <QEvent>

// The job and jog state machines' own event: type 1005 with a small id that a
// GcodeProjectTransition waits for.
class GcodeProjectEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(QEvent::User + 5);

    explicit GcodeProjectEvent(int id);

    virtual bool matches(int id) const;

private:
    int id;
};
