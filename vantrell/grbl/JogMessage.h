#pragma once

#include "vantrell/grbl/GrblMessage.h"

namespace GRBL {
namespace Message {

// A "$J=" jog line. Error 8 (not idle) and 15 (beyond travel) count as success: a jog that
// cannot run is simply skipped, and the jog step learns of it through refusal().
class JogMessage : public GrblMessage
{
    Q_OBJECT
public:
    // The controller's reasons for refusing a jog line.
    enum Refusal { NotRefused = 0, NotIdle = 8, BeyondTravel = 15 };

    JogMessage();

    // Why the controller refused the line, once it has answered.
    Refusal refusal() const;
};

} // namespace Message
} // namespace GRBL
