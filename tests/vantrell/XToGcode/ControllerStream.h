#pragma once

// A converted program run on the simulated controller.
#include "tests/vantrell/grbl/TransportFixture.h"

#include <QStringList>

// Streams "$X" and `lines` under character counting over a pseudo-terminal to the simulated
// controller (motion instant). Returns "" when every line was answered "ok", the controller
// received exactly the lines sent, its receive buffer never overflowed and it ended idle;
// otherwise what went wrong.
inline QString streamToController(const QStringList& lines, int timeoutMs)
{
    TransportFixture f(Endpoint::Pty);
    if (!f.open())
        return QStringLiteral("the link to the controller did not open");
    QList<QSharedPointer<GRBL::Message::GrblMessage>> messages;
    QList<QByteArray> sent;
    for (const QString& line : QStringList{"$X"} + lines) {
        auto message = GRBL::Message::makeMessage<GRBL::Message::GrblMessage>(GRBL::Message::GrblMessage::Queued);
        message->setData(line.toLatin1());
        messages.append(message);
        sent.append(line.toLatin1());
    }
    f.sender->writeMessages(messages);
    if (!waitUntil([&] { return f.completions.size() == messages.size(); }, timeoutMs))
        return QStringLiteral("%1 of %2 lines answered").arg(f.completions.size()).arg(messages.size());
    for (const Completion& c : f.completions)
        if (c.error != 0)
            return QString::fromLatin1(c.data) + " answered " + c.response.join(' ');
    if (f.sim.receivedLines() != sent)
        return QStringLiteral("the controller received other lines than were sent");
    if (f.sim.overflowed())
        return QStringLiteral("the controller's receive buffer overflowed");
    if (f.sim.state() != QLatin1String("Idle"))
        return QStringLiteral("the controller ended in state ") + f.sim.state();
    return QString();
}
