#pragma once

#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/grbl/states/BaseState.h"

class QTimer;

namespace GRBL {
namespace STATES {
namespace EXTRA {

// Asks the controller for a status report every 500 ms.
class UpdateStatusState : public BaseState
{
    Q_OBJECT
public:
    explicit UpdateStatusState(QState* parent = nullptr);

public Q_SLOTS:
    void sendStatusUpdate();

protected:
    void onEntry(QEvent* event) override;
    void onExit(QEvent* event) override;

private:
    QTimer* pollTimer;
    QSharedPointer<Message::GrblMessage> statusQuery;
};

} // namespace EXTRA
} // namespace STATES
} // namespace GRBL
