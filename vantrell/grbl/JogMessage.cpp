/*
 * Accepts two refusals as success, yet still lets the caller tell them apart.
 */
#include "vantrell/grbl/JogMessage.h"

namespace GRBL {
namespace Message {

JogMessage::JogMessage() : GrblMessage(Queued)
{
    acceptedErrors = {NotIdle, BeyondTravel};
}

JogMessage::Refusal JogMessage::refusal() const
{
    if (response.isEmpty())
        return NotRefused;
    // Read from the reply again, since accepted errors leave getError() at 0.
    const int n = completionError(response.last());
    return n == NotIdle || n == BeyondTravel ? Refusal(n) : NotRefused;
}

} // namespace Message
} // namespace GRBL
