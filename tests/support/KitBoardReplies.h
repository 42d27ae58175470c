#pragma once

#include <QByteArray>
#include <QHash>

namespace GrblSim {

// The kit board's answers to its extension commands, G-code comments "(VRX:kind)" or
// "(VRX:kind|data)": one line "(VRX:kind|payload)" before the line's "ok". Payloads are scripted
// per kind; a kind without a payload gets no answer line.
class KitBoardReplies
{
public:
    KitBoardReplies();

    // Kinds: "Version" (firmware version, default "3"), "R" and "P" (default "1"), "Driver1G" to
    // "Driver3G" (register read-back, default "0|0|0|0|0") and "Driver1" to "Driver3" (driver
    // status, default "0"), which also answers the driver's save "S" and test "T" commands.
    void setPayload(const QByteArray& kind, const QByteArray& payload);
    // The answer line to a received line; empty when it is none of the board's commands.
    QByteArray reply(const QByteArray& line) const;

private:
    QHash<QByteArray, QByteArray> payloads;
};

} // namespace GrblSim
