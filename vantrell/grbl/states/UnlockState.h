#pragma once

#include "vantrell/grbl/states/BaseState.h"

class QTimer;

namespace GRBL {
namespace STATES {
namespace CHILD {
class UnlockP1State;
class UnlockP2State;
class UnlockReset;
}

// Waits for the controller's banner, resetting a silent controller every 2 s, then sends the
// unlock batch. Raises channelFailed when the channel failed as it was opened.
class UnlockState : public BaseState
{
    Q_OBJECT
public:
    explicit UnlockState(QState* parent = nullptr);
    void init(GRBL::GrblSender* facade, GRBL::BaseSender* transport) override;

Q_SIGNALS:
    void channelFailed();

protected:
    void onEntry(QEvent* event) override;
    void onExit(QEvent* event) override;

private:
    QTimer* resetTimer;
    CHILD::UnlockP1State* waitForBanner = nullptr;
    CHILD::UnlockP2State* sendBatch = nullptr;
    CHILD::UnlockReset* resetController = nullptr;
};

} // namespace STATES
} // namespace GRBL
