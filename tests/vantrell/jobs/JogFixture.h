#pragma once

// What the jog tests share besides the simulated controller of JobFixture: a record of every
// message the link facade forwards to its transport, and the jog lines among recorded lines.
#include "JobFixture.h"
#include "vantrell/grbl/Speed.h"

#include <QElapsedTimer>

namespace JogFixture {

// The jog line of a full-speed step towards -X.
const QByteArray FullSpeedMinusX = "$J=G21G91X-0.6861Y0.0000Z0.0000F2500";

inline bool isJogLine(const QByteArray& line)
{
    return line.startsWith("$J=");
}

inline QList<QByteArray> jogLines(const QList<QByteArray>& lines)
{
    QList<QByteArray> jogs;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(jogs), isJogLine);
    return jogs;
}

// Every message the facade forwards to the transport, in order, with the time it was forwarded
// (ms since the outbox was made). The facade drops nothing it forwards, so this is what goes out.
class Outbox : public QObject
{
public:
    explicit Outbox(GRBL::GrblSender& sender)
    {
        clock.start();
        connect(&sender, &GRBL::GrblSender::sendMessage, this, [this](GRBL::Message::GrblMessagePtr message) {
            data.append(message->getData());
            times.append(clock.elapsed());
        });
    }

    // The lines (without their line feeds) and real-time bytes forwarded so far.
    QList<QByteArray> all() const
    {
        QList<QByteArray> list;
        for (const QByteArray& bytes : data)
            list.append(bytes.endsWith('\n') ? bytes.chopped(1) : bytes);
        return list;
    }
    QList<QByteArray> jogs() const { return jogLines(all()); }
    int count() const { return data.size(); }
    void clear()
    {
        data.clear();
        times.clear();
    }

    QList<QByteArray> data;
    QList<qint64> times;
    QElapsedTimer clock;
};

// Writes one real-time command (feed hold, cycle start, ...) through the link facade.
inline void writeRealtime(GRBL::GrblSender& sender, int command)
{
    GRBL::Message::GrblMessagePtr message = GRBL::Message::makeMessage<GRBL::Message::Speed>(command);
    sender.writeMessage(message);
}

} // namespace JogFixture
