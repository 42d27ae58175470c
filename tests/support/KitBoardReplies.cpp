/*
 * Answers the kit board's "(VRX:…)" commands from a table of payloads by kind, filled with
 * defaults that setPayload() can replace; an empty reply means no complete command or no known
 * kind.
 */
#include "tests/support/KitBoardReplies.h"

namespace GrblSim {

KitBoardReplies::KitBoardReplies()
{
    payloads.insert("Version", "3");
    payloads.insert("R", "1");
    payloads.insert("P", "1");
    for (const char driver : {'1', '2', '3'}) {
        payloads.insert(QByteArray("Driver") + driver + 'G', "0|0|0|0|0");
        payloads.insert(QByteArray("Driver") + driver, "0");
    }
}

void KitBoardReplies::setPayload(const QByteArray& kind, const QByteArray& payload)
{
    payloads.insert(kind, payload);
}

QByteArray KitBoardReplies::reply(const QByteArray& line) const
{
    const int start = line.indexOf("(VRX:");
    if (start < 0)
        return {};
    const int end = line.indexOf(')', start);
    if (end < 0)
        return {};
    // Skips the five characters of "(VRX:". "(VRX:Driver1S|5)" gives the kind "Driver1S", cut to
    // "Driver1" below, and by default the reply "(VRX:Driver1|0)".
    const QByteArray command = line.mid(start + 5, end - start - 5);
    QByteArray kind = command.split('|').constFirst();
    // A driver's save and test commands are answered with the driver's status.
    if (kind.size() == 8 && kind.startsWith("Driver") && (kind.endsWith('S') || kind.endsWith('T')))
        kind.chop(1);
    const auto payload = payloads.constFind(kind);
    if (payload == payloads.constEnd())
        return {};
    return "(VRX:" + kind + '|' + *payload + ')';
}

} // namespace GrblSim
