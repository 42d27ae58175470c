#pragma once

#include <QState>

// Relays the cursor: every cursor event (10) re-enters the state, which then sends the event's
// widget position. Other entries send nothing.
class PositionState : public QState
{
    Q_OBJECT
public:
    explicit PositionState(QState* parent);

    // A plain region of the parallel state, holding a new position state as its initial state.
    static PositionState* inRegion(QState* parallel);

Q_SIGNALS:
    void sendScreenPosition(int x, int y);

protected:
    void onEntry(QEvent* event) override;
};
