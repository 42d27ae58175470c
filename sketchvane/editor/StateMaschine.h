#pragma once

#include <QObject>
#include <QStateMachine>

class CADState;
class CAMState;

// The host of the editor's UI state machine and the one receiver of every user event. The
// machine's top states are CAD (where it starts) and CAM; event 16 goes from CAD to CAM, 15 back.
// A user event handed over with sendEvent is queued in the machine and handled once control
// returns to the event loop, in the order sent; the machine deletes it.
class StateMaschine : public QObject
{
    Q_OBJECT
public:
    explicit StateMaschine(QObject* parent = nullptr);
    ~StateMaschine() override;

    // Builds the state tree and starts the machine; called once, after the containers exist
    // and the main widget has registered.
    void setupStates();

    QStateMachine* getMachine() { return &machine; }

public Q_SLOTS:
    void enterCamMode();
    void enterCadMode();

protected:
    // Takes user events (type 1001) into the machine's queue; refuses every other event.
    bool event(QEvent* event) override;

private:
    QStateMachine machine;
    bool started = false;
};
