#pragma once

#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/jobs/ProjectState.h"

#include <QList>
#include <QStringList>

// A step that sends controller messages and finishes when the controller has answered all of
// them. Its list always ends with the closing dwell "G4 P0.01": replies complete messages in the
// order they were sent, so the dwell's reply means that every earlier line has been answered.
// When the link drops the messages (not ready, soft reset) the step waits until the job is
// replaced.
//
// Sending steps that fill their list on entry derive from this class and call send().
class GcodeState : public ProjectState
{
    Q_OBJECT
public:
    explicit GcodeState(QState* parent = nullptr);

    // A plain queued message of one line.
    static GRBL::Message::GrblMessagePtr lineMessage(const QString& line);

    // The messages followed by the closing dwell; filled once, before the job starts.
    void setMessages(QList<GRBL::Message::GrblMessagePtr> list);
    // One plain message per line, followed by the closing dwell.
    void setLines(const QStringList& lines);
    QList<GRBL::Message::GrblMessagePtr> getMessages() const { return messages; }

protected:
    void onEntry(QEvent* event) override;
    // Hides the runner and hands the whole list to the link in one call.
    void send();

private:
    QList<GRBL::Message::GrblMessagePtr> messages;
    // The last message of the list; kept here so the transition's sender lives as long as it.
    GRBL::Message::GrblMessagePtr closing;
};
