#pragma once

#include <QState>
#include <QTimer>

class QFinalState;

// Pans the view while arrow keys are held. Each arrow-key event (6) enters the state afresh
// with the step of its key; the steps of the keys held give the direction, and every 16 ms tick
// moves the camera by -3, 0 or +3 pixels on each axis, diagonals included. When the last key is
// released the state finishes. Leaving it in any other way (a pie opening, the normal state
// restarting, CAD changing to CAM) stops the panning and forgets the keys as well.
class TranslateState : public QState
{
    Q_OBJECT
public:
    explicit TranslateState(QState* parent);

    // The pan tick.
    QTimer* getTimer() { return &timer; }

Q_SIGNALS:
    void exitState();

public Q_SLOTS:
    // One tick: moves the camera by the steps.
    void translate();
    // Stops the ticks and forgets the steps and keys.
    void finish();

protected:
    void onEntry(QEvent* event) override;
    void onExit(QEvent* event) override;

private:
    QTimer timer;
    int stepX = 0;
    int stepY = 0;
    // The step last reported for each arrow key; 0 once released.
    int left = 0;
    int right = 0;
    int up = 0;
    int down = 0;
};
