#pragma once

#include "vantrell/grbl/GrblMessage.h"

namespace GRBL {
namespace Message {

// A "$J=" jog line. Error 8 (not idle) and 15 (beyond travel) count as success: a jog that
// cannot run is simply skipped.
class JogMessage : public GrblMessage
{
    Q_OBJECT
public:
    JogMessage();
};

} // namespace Message
} // namespace GRBL
