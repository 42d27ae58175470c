/*
 * Turns a byte stream into whole ServerMessage frames without copying any frame out of the buffer.
 * Both ways in, readFrom() and append(), extend one byte array at its end and decode the size
 * prefix at once, while next() consumes from the front by moving start. compact() removes the
 * consumed bytes once no whole frame is left or room is needed for a large one.
 */
#include "vantrell/workflows/FrameReader.h"

#include "vantrell/Messages/Server.pb.h"

#include <QIODevice>
#include <limits>

namespace {

constexpr int MaxVarintLength = 5; // a varint of 32 bits
constexpr unsigned char VarintMoreBytes = 0x80;
constexpr unsigned char VarintValueBits = 0x7F;

} // namespace

void FrameReader::readFrom(QIODevice* device)
{
    const qint64 available = device->bytesAvailable();
    if (available <= 0)
        return;
    // The byte array counts in int, so a read is capped at the room left; the rest stays in the
    // device for a later call.
    const int size = static_cast<int>(qMin<qint64>(available, std::numeric_limits<int>::max() - buffer.size()));
    char* tail = grow(size);
    const qint64 got = device->read(tail, size);
    // grow() added size bytes in advance: the part not filled is cut off again, and a failed read
    // (-1) counts as 0.
    buffer.resize(buffer.size() - size + static_cast<int>(qMax<qint64>(got, 0)));
    copied += qMax<qint64>(got, 0);
    decodeVarint();
}

void FrameReader::append(const char* data, int size)
{
    if (size <= 0)
        return;
    memcpy(grow(size), data, size);
    copied += size;
    decodeVarint();
}

FrameReader::Step FrameReader::next(ServerMessage* message)
{
    decodeVarint();
    if (broken)
        return Step::Broken;
    if (prefixLength == 0 || buffered() < expected) {
        compact();
        return Step::Waiting;
    }
    // Parsed where it lies: the frame is not copied out of the buffer.
    const bool parsed = message->ParseFromArray(buffer.constData() + start + prefixLength,
                                                static_cast<int>(expected) - prefixLength);
    // Consumed even when parsing failed, so that one bad frame does not hold up the frames behind
    // it.
    start += static_cast<int>(expected);
    expected = -1;
    prefixLength = 0;
    decodeVarint();
    return parsed ? Step::Message : Step::Dropped;
}

void FrameReader::setMaxMessageSize(qint64 bytes)
{
    // A frame must fit one byte array.
    maxMessageSize = qBound<qint64>(0, bytes, std::numeric_limits<int>::max() - 2 * MaxVarintLength);
}

void FrameReader::clear()
{
    buffer.clear();
    start = 0;
    expected = -1;
    prefixLength = 0;
    broken = false;
}

void FrameReader::decodeVarint()
{
    if (prefixLength != 0 || broken)
        return;
    const int available = buffered();
    if (available == 0) {
        expected = -1;
        return;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.constData() + start);
    quint64 value = 0;
    for (int i = 0; i < qMin(available, MaxVarintLength); ++i) {
        // The bytes AC 02 give 0x2C + (2 << 7) = 300, so prefixLength becomes 2 and expected 302.
        // Five groups can reach 35 bits, hence the 64-bit value.
        value |= quint64(bytes[i] & VarintValueBits) << (7 * i);
        if (!(bytes[i] & VarintMoreBytes)) {
            if (value > quint64(maxMessageSize)) {
                broken = true;
                return;
            }
            prefixLength = i + 1;
            expected = qint64(value) + prefixLength;
            // Room for the whole frame at once: the buffer then never grows while it fills.
            if (buffer.capacity() - start < expected) {
                // Brings start to 0, so that reserving expected bytes covers the whole frame. The
                // pointer bytes may dangle from here on.
                compact();
                const char* before = buffer.constData();
                buffer.reserve(static_cast<int>(expected));
                if (buffer.constData() != before)
                    copied += buffer.size();
            }
            return;
        }
    }
    if (available >= MaxVarintLength) {
        broken = true;
        return;
    }
    expected = qint64(value) + available;
}

char* FrameReader::grow(int size)
{
    const int old = buffer.size();
    const char* before = buffer.constData();
    buffer.resize(old + size);
    if (buffer.constData() != before)
        copied += old;
    return buffer.data() + old;
}

void FrameReader::compact()
{
    if (start == 0)
        return;
    if (start == buffer.size()) {
        buffer.clear();
    } else {
        copied += buffer.size() - start;
        buffer.remove(0, start);
    }
    // expected and prefixLength count from start, so they stay valid after the move.
    start = 0;
}
