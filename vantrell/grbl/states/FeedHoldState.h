#pragma once

#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/grbl/states/BaseState.h"

class QTimer;

namespace GRBL {
namespace STATES {
namespace CHILD {

// Holds the feed and polls every 200 ms until the controller reports the hold complete (or an
// alarm, or asks for a reset).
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

protected:
    void onEntry(QEvent* event) override;
    void onExit(QEvent* event) override;

private:
    QTimer* pollTimer;
    QSharedPointer<Message::GrblMessage> statusQuery;
};

} // namespace CHILD
} // namespace STATES
} // namespace GRBL
