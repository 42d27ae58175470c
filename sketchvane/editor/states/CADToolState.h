#pragma once

#include <QState>

class QFinalState;

// What the four CAD tool states share: initially a parallel state whose first region relays the
// cursor (curLocation) and whose second holds the gesture, starting at the idle state; a right
// press (3) in idle finishes the tool. Entering idle cancels the gesture (cancleCurAction).
// Each tool adds its gesture's states to the point region and any further regions.
class CADToolState : public QState
{
    Q_OBJECT
public:
    QState* getIdleState() const { return idleState; }

Q_SIGNALS:
    void curLocation(int x, int y);
    void cancleCurAction();

protected Q_SLOTS:
    virtual void getScreenPos(int x, int y);

protected:
    explicit CADToolState(QState* parent);
    // A new region of the parallel state.
    QState* addRegion();

    QState* regions;
    QState* pointRegion;
    QState* idleState;
    QFinalState* finalState;
};
