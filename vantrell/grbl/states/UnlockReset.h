#pragma once

#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/grbl/states/BaseState.h"

namespace GRBL {
namespace STATES {
namespace CHILD {

// Writes the soft-reset byte to a controller that has not sent its banner yet, then finishes.
class UnlockReset : public BaseState
{
    Q_OBJECT
public:
    explicit UnlockReset(QState* parent = nullptr);
    void init(GRBL::GrblSender* facade, GRBL::BaseSender* transport) override;

protected:
    void onEntry(QEvent* event) override;

private:
    QSharedPointer<Message::GrblMessage> softReset;
};

} // namespace CHILD
} // namespace STATES
} // namespace GRBL
