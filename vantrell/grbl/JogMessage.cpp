#include "vantrell/grbl/JogMessage.h"

namespace GRBL {
namespace Message {

JogMessage::JogMessage() : GrblMessage(Queued)
{
    acceptedErrors = {8, 15};
}

} // namespace Message
} // namespace GRBL
