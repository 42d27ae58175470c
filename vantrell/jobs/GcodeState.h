#pragma once

#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/grbl/LineSource.h"
#include "vantrell/jobs/ProjectState.h"

#include <QStringList>
#include <QVector>

// A step that sends controller messages and finishes when the controller has answered all of
// them. Its list always ends with the closing dwell "G4 P0.01": replies complete messages in the
// order they were sent, so the dwell's reply means that every earlier line has been answered.
// When the link drops the messages (not ready, soft reset) the step waits until the job is
// replaced. Once handed to the link the messages are the link's: the step lets go of them, so a
// long program's lines are freed as they are answered. A program's rows come as a line source,
// whose messages the link makes as it writes them; they go out before the step's messages.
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
    void setMessages(QVector<GRBL::Message::GrblMessagePtr> list);
    // One plain message per line, followed by the closing dwell.
    void setLines(const QStringList& lines);
    // The lines sent first; filled once, before the job starts.
    void setSource(GRBL::LineSourcePtr lines);
    // What the step sends: the source's lines, its messages and the closing dwell; only the dwell
    // once sent.
    QList<GRBL::Message::GrblMessagePtr> getMessages() const;

protected:
    void onEntry(QEvent* event) override;
    // Hides the runner and hands the whole list to the link in one call.
    void send();

private:
    // Its messages and the closing dwell, without the source's lines.
    QList<GRBL::Message::GrblMessagePtr> ownMessages() const;

    // Without the closing dwell. A vector: a program's list holds a million lines.
    QVector<GRBL::Message::GrblMessagePtr> messages;
    GRBL::LineSourcePtr source;
    // Kept by the step to the end, as the sender of its transition.
    GRBL::Message::GrblMessagePtr closing;
};
