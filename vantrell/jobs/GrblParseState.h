#pragma once

#include "vantrell/jobs/GcodeState.h"

#include <QStringList>

// Saves the controller's modal state before a tool change: sends "$G" and hands the words of
// its "[GC:…]" report to the tool-change settings, from which RestoreToolStates sends them back
// after the change.
class GrblParseState : public GcodeState
{
    Q_OBJECT
public:
    explicit GrblParseState(QState* parent = nullptr);

    // The words of the last report seen; empty before.
    QStringList getWords() const { return words; }

public Q_SLOTS:
    // The "$G" message is answered.
    void stateMsgComplete();

protected:
    void onEntry(QEvent* event) override;

private:
    GRBL::Message::GrblMessagePtr report;
    QStringList words;
};
