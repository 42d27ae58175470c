#include "sketchvane/model/ProjectPacker.h"

#include "sketchvane/base/Processors.h"
#include "sketchvane/base/WorkerPriority.h"

#include <QtConcurrent>
#include <QtEndian>
#include <zlib.h>

namespace {

const int WindowBytes = 32 * 1024;

// The block as raw deflate data, primed with the end of the text before it; a sync flush ends it
// on a byte boundary (the last one, with no text, ends the stream).
QByteArray deflateBlock(const QByteArray& block, const QByteArray& before, bool last)
{
    z_stream stream{};
    // -15: raw deflate data with the 32 KB window; the zlib header and trailer go around all blocks.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    const int dictionary = qMin(before.size(), WindowBytes);
    if (dictionary > 0)
        deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(before.constData() + before.size() - dictionary),
                             uInt(dictionary));
    QByteArray out(int(deflateBound(&stream, uLong(block.size()))) + 64, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.constData()));
    stream.avail_in = uInt(block.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

} // namespace

ProjectPacker::ProjectPacker(int ahead) : maxAhead(size_t(std::max(1, ahead)))
{
}

int ProjectPacker::defaultThreads()
{
    return availableProcessors();
}

ProjectPacker::~ProjectPacker()
{
    waitUntilAhead(0);
}

void ProjectPacker::waitUntilAhead(size_t count)
{
    while (pieces.size() - firstPending > count)
        pieces[firstPending++].waitForFinished();
}

QByteArray ProjectPacker::add(QByteArray block)
{
    if (block.isEmpty())
        return block;
    waitUntilAhead(maxAhead - 1);
    // The spare is taken before the task starts: the tasks then find the spares as this thread
    // left them under their lock, which a checker of threads sees, not only through the pool's.
    QByteArray spare;
    {
        const std::lock_guard<std::mutex> lock(spares->mutex);
        if (!spares->blocks.empty()) {
            spare = std::move(spares->blocks.back());
            spares->blocks.pop_back();
        }
    }
    pieces.push_back(QtConcurrent::run([block, before = windowBefore, spares = spares]() mutable {
        runBelowGui();
        Piece piece;
        piece.deflated = deflateBlock(block, before, false);
        piece.length = quint32(block.size());
        piece.check = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(block.constData()), uInt(block.size()));
        const std::lock_guard<std::mutex> lock(spares->mutex);
        spares->blocks.push_back(std::move(block));
        return piece;
    }));
    windowBefore = block.right(WindowBytes);
    // The task holds the block until it is deflated.
    block = QByteArray();
    return spare;
}

QByteArray ProjectPacker::finish()
{
    quint32 length = 0;
    uLong check = adler32(0, nullptr, 0);
    QByteArray stream("\x78\x9c"); // deflate, 32 KB window, default level
    for (QFuture<Piece>& future : pieces) {
        const Piece piece = future.result();
        length += piece.length;
        check = adler32_combine(check, piece.check, z_off_t(piece.length));
        stream += piece.deflated;
    }
    stream += deflateBlock(QByteArray(), QByteArray(), true);
    char trailer[4];
    qToBigEndian<quint32>(quint32(check), trailer);
    stream.append(trailer, 4);
    pieces.clear();
    firstPending = 0;
    windowBefore.clear();
    {
        const std::lock_guard<std::mutex> lock(spares->mutex);
        spares->blocks.clear();
    }
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian<quint32>(length, bytes.data());
    return bytes + stream;
}
