#pragma once

#include <QState>

class QFinalState;

// A CAD pie menu while it is open. The registry binds it to its pie: entering shows the pie,
// leaving hides it (which sends the selected item's event), and the cursor positions it relays
// select the item. A right press (3) or a left release (5) closes the pie and finishes the state.
class PieState : public QState
{
    Q_OBJECT
public:
    explicit PieState(QState* parent);

    // One more event id that closes the pie.
    void addExitTransition(int id);

Q_SIGNALS:
    void sendScreenPosition(int x, int y);

private Q_SLOTS:
    void getScreenPos(int x, int y);

private:
    // The region that holds the transitions closing the pie.
    QState* closeWatch;
    QFinalState* finalState;
};
