#pragma once

#include <QState>

class QTimer;

namespace GRBL {
class GrblSender;
class BaseSender;

namespace STATES {

// Base of every state of the connection state machine: knows the facade and the transport it
// drives. Composite states override init to build, initialise and wire their children.
class BaseState : public QState
{
    Q_OBJECT
public:
    explicit BaseState(QState* parent = nullptr);

    virtual void init(GRBL::GrblSender* facade, GRBL::BaseSender* transport);

    // Tests shorten the protocol's waits by a factor; the program always runs with 1.
    static void setTimerScale(double scale);
    static int scaledInterval(int milliseconds);

protected:
    // A repeating timer owned by this state, with a scaled interval.
    QTimer* makeTimer(int milliseconds);

    GRBL::GrblSender* facade = nullptr;
    GRBL::BaseSender* transport = nullptr;
};

} // namespace STATES
} // namespace GRBL
