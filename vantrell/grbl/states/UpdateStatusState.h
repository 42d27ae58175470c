#pragma once

#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/grbl/states/BaseState.h"
#include "vantrell/grbl/states/ControllerSilence.h"

class QTimer;

namespace GRBL {
namespace STATES {
namespace EXTRA {

// Asks the controller for a status report every 500 ms, and gives the link up when the
// controller no longer answers (ControllerSilence): the link is closed as a lost connection is,
// and the user told.
class UpdateStatusState : public BaseState
{
    Q_OBJECT
public:
    static constexpr int PollIntervalMs = 500;

    explicit UpdateStatusState(QState* parent = nullptr);
    void init(GRBL::GrblSender* facade, GRBL::BaseSender* transport) override;

    // Polls the controller through the transport, or gives the link up when the silence says so;
    // false when it was given up. homing: a homing cycle may still run (it reports nothing). The
    // unlock's polls go the same way.
    static bool pollOrGiveUp(ControllerSilence& silence, bool homing, GRBL::GrblSender* facade,
                             GRBL::BaseSender* transport, const QSharedPointer<Message::GrblMessage>& query);

public Q_SLOTS:
    void sendStatusUpdate();

protected:
    void onEntry(QEvent* event) override;
    void onExit(QEvent* event) override;

private:
    QTimer* pollTimer;
    QSharedPointer<Message::GrblMessage> statusQuery;
    ControllerSilence silence{PollIntervalMs};
};

} // namespace EXTRA
} // namespace STATES
} // namespace GRBL
