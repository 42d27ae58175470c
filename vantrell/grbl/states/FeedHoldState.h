#pragma once

#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/grbl/states/BaseState.h"

class QTimer;

namespace GRBL {
namespace STATES {
namespace CHILD {

// Holds the feed and polls every 200 ms until the controller reports the hold complete (or an
// alarm, or asks for a reset), or until it has been asked eight times (1.6 s). The wait counts
// the queries, not the clock: a computer too busy to read the answers for a while still reads
// those to the first queries before the wait gives up. A homing cycle ignores the hold and
// answers no query until it ends: then nothing is written and the reset follows at once.
class FeedHoldState : public BaseState
{
    Q_OBJECT
public:
    explicit FeedHoldState(QState* parent = nullptr);
    void init(GRBL::GrblSender* facade, GRBL::BaseSender* transport) override;

public Q_SLOTS:
    void foundFeedHold();
    void sendStatus();

Q_SIGNALS:
    void emitFeedHold();
    void emitHoldGivenUp();
    void homingTakesNoHold();

protected:
    void onEntry(QEvent* event) override;
    void onExit(QEvent* event) override;

private:
    QTimer* pollTimer;
    int polls = 0;
    QSharedPointer<Message::GrblMessage> statusQuery;
};

} // namespace CHILD
} // namespace STATES
} // namespace GRBL
