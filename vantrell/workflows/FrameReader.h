#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;
class ServerMessage;

// The receive side of the remote link's framing: each message is its serialized size as a
// base-128 varint (7 bits a byte, least significant group first, the high bit set on every byte
// but the last, at most 5 bytes) followed by exactly that many bytes of a ServerMessage.
//
// Bytes are gathered as they arrive; next() cuts one complete frame after the other, so a read
// that holds several frames, or the end of one and the start of the next, loses nothing. A size
// prefix that is still incomplete gives a provisional frame length (the size so far plus the
// bytes buffered), computed again when more bytes arrive. A prefix longer than 5 bytes or a size
// above the cap cannot be recovered from: the stream is broken and must be dropped.
class FrameReader
{
public:
    enum class Step {
        Waiting, // no complete frame buffered
        Message, // a message was cut and parsed
        Dropped, // a complete frame was cut but does not parse as a ServerMessage
        Broken,  // the size prefix is too long or the size above the cap
    };

    static constexpr qint64 DefaultMaxMessageSize = 64 * 1024 * 1024;

    // Appends everything the device has to read.
    void readFrom(QIODevice* device);
    void append(const char* data, int size);
    // Cuts the next complete frame; on Message, message holds it.
    Step next(ServerMessage* message);
    // Forgets every buffered byte and the frame length.
    void clear();

    // The frame length (prefix and message) of the frame being gathered, −1 when nothing is
    // buffered; provisional while the prefix is incomplete.
    qint64 expectedLength() const { return expected; }
    // Bytes received and not yet cut into frames.
    int buffered() const { return buffer.size() - start; }
    // Messages above this size break the stream; at most a byte array's size.
    void setMaxMessageSize(qint64 bytes);
    // Bytes copied into and within the buffer so far (what the socket delivered, moved again
    // when the buffer grew or was compacted): the receive path's cost per byte.
    qint64 copiedBytes() const { return copied; }

private:
    // Decodes the size prefix at start, unless it is complete already.
    void decodeVarint();
    // Makes room for size more bytes at the end and returns where they go.
    char* grow(int size);
    // Drops the bytes before start.
    void compact();

    QByteArray buffer;
    int start = 0;           // first byte of the frame being gathered; bytes before it are consumed
    qint64 expected = -1;    // frame length from start, or −1
    int prefixLength = 0;    // bytes of the size prefix once it is complete, else 0
    bool broken = false;
    qint64 maxMessageSize = DefaultMaxMessageSize;
    qint64 copied = 0;
};
