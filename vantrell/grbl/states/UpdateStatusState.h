#pragma once

#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/grbl/states/BaseState.h"

class QTimer;

namespace GRBL {
namespace STATES {
namespace EXTRA {

// Asks the controller for a status report every 500 ms, and gives the link up when the
// controller no longer answers. GRBL 1.1 answers '?' within milliseconds; its longest silences
// are the homing cycle, which sends no report until it ends (a "$H" is awaited here too, when a
// console line or a user button sends one), and EEPROM writes (settings, G10 L2/L20, G28.1,
// G30.1, "$RST="), which hold it well under a second. Queries left unanswered for SilenceLimitMs
// mean a controller that has stopped answering with its port still open: the link is closed as
// a lost connection is, and the user told.
class UpdateStatusState : public BaseState
{
    Q_OBJECT
public:
    static constexpr int PollIntervalMs = 500;
    static constexpr int SilenceLimitMs = 5000;

    explicit UpdateStatusState(QState* parent = nullptr);
    void init(GRBL::GrblSender* facade, GRBL::BaseSender* transport) override;

public Q_SLOTS:
    void sendStatusUpdate();

protected:
    void onEntry(QEvent* event) override;
    void onExit(QEvent* event) override;

private:
    QTimer* pollTimer;
    QSharedPointer<Message::GrblMessage> statusQuery;
    // Queries written since the last status report. Counted, not timed: a stalled event loop
    // delays the queries and the reading of their answers alike.
    int unanswered = 0;
};

} // namespace EXTRA
} // namespace STATES
} // namespace GRBL
