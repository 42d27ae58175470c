/*
 * Evaluates the reply to a queued probing move: the last probe line counts, and msgFinished() is
 * emitted at the end on success and failure alike.
 */
#include "vantrell/grbl/Probe.h"

#include "vantrell/grbl/Coordinates.h"
#include "vantrell/grbl/GrblLog.h"
#include "vantrell/grbl/ReplyParsers.h"

#include <QVector4D>

namespace GRBL {
namespace Message {

// The target stays the caller's and is written only when the reply comes, so it must live until
// then.
Probe::Probe(QVector4D* target) : GrblMessage(Queued), target(target) {}

void Probe::setResponse(QStringList lines)
{
    storeResponse(lines);

    const QString* probeLine = nullptr;
    for (const QString& line : lines) {
        if (classifyResponseLine(line) == ReplyClass{0, ReplyKind::ProbeResult})
            probeLine = &line;
    }
    successful = false;
    if (error == 0 && probeLine) {
        const QVector4D probed = parseProbeReply(*probeLine);
        // A malformed probe line parses to all zeros and so ends here as a probe without contact.
        if (probed.w() == 1.0f) {
            successful = true;
            if (target)
                target->setZ(status && status->reportsInches() ? float(probed.z() * MillimetresPerInch) : probed.z());
            qCDebug(lcGrbl) << "Probe:" << probed.z();
        }
    }
    Q_EMIT msgFinished(progress);
}

} // namespace Message
} // namespace GRBL
