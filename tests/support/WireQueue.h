#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QQueue>
#include <QTimer>

namespace GrblSim {

// One direction of a serial wire. Chunks come out in order; with a rate set, each line of a chunk
// (and the bytes after its last line end) when the wire would have carried its last byte,
// otherwise the chunk whole, at once.
class WireQueue : public QObject
{
    Q_OBJECT
public:
    explicit WireQueue(QObject* parent = nullptr);

    void setBytesPerSecond(int rate); // 0: no delay
    void push(const QByteArray& chunk);
    void clear();                     // drops what is still on the wire

Q_SIGNALS:
    void delivered(const QByteArray& chunk);

private:
    struct Chunk
    {
        QByteArray bytes;
        double arrivalMs;
    };

    double nowMs() const;
    void deliverDue();
    void scheduleNext();

    QQueue<Chunk> onWire;
    QTimer timer{this};
    QElapsedTimer clock;
    double wireFreeMs = 0; // when the wire has carried everything pushed so far
    int bytesPerSecond = 0;
};

} // namespace GrblSim
