#include "sketchvane/model/ProjectUnpacker.h"

#include <QtEndian>
#include <zlib.h>

namespace {

const int LengthHeaderBytes = 4;
// Unpacked in pieces of this size, so that the text grows only as far as the stream really goes.
const int PieceBytes = 256 * 1024;
// zlib packs at most this many bytes into one.
const quint64 MostPackedRatio = 1032;

} // namespace

ProjectUnpacker::ProjectUnpacker(QByteArray packed) : bytes(std::move(packed))
{
    const int size = bytes.size();
    if (size <= LengthHeaderBytes) {
        end(tr("the file is too short to be a project"));
        return;
    }
    declared = qFromBigEndian<quint32>(bytes.constData());
    const quint64 packedBound = quint64(size - LengthHeaderBytes) * MostPackedRatio;
    if (declared > packedBound) {
        end(tr("it declares %1 bytes of text, more than its %2 bytes of packed data can hold")
                .arg(declared)
                .arg(size - LengthHeaderBytes));
        return;
    }
    const quint64 wrap = quint64(1) << 32;
    longest = declared + (packedBound - declared) / wrap * wrap;
    stream = std::make_unique<z_stream_s>();
    if (inflateInit(stream.get()) != Z_OK) {
        stream.reset();
        end(tr("out of memory"));
        return;
    }
    stream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData() + LengthHeaderBytes));
    stream->avail_in = uInt(size - LengthHeaderBytes);
}

ProjectUnpacker::~ProjectUnpacker()
{
    letGo();
}

void ProjectUnpacker::end(const QString& reason)
{
    ended = true;
    fault = reason;
    // Nothing more is unpacked: the packed bytes go now, on the unpacking thread, which may be
    // their last holder (a large project's are hundreds of megabytes, whose freeing takes a
    // while).
    letGo();
}

void ProjectUnpacker::letGo()
{
    if (stream)
        inflateEnd(stream.get());
    stream.reset();
    bytes = QByteArray();
}

QByteArray ProjectUnpacker::next()
{
    while (!ended) {
        // At most one byte past the longest length the text can have: a stream that would unpack
        // further is stopped there.
        QByteArray piece(int(qMin<quint64>(PieceBytes, longest - produced + 1)), Qt::Uninitialized);
        stream->next_out = reinterpret_cast<Bytef*>(piece.data());
        stream->avail_out = uInt(piece.size());
        const int status = inflate(stream.get(), Z_NO_FLUSH);
        piece.resize(piece.size() - int(stream->avail_out));
        produced += quint64(piece.size());
        if (produced > longest)
            end(tr("it unpacks to more text than the %1 bytes it declares").arg(declared));
        else if (status == Z_STREAM_END && quint32(produced) != declared)
            end(tr("it unpacks to %1 bytes, not the %2 it declares").arg(produced).arg(declared));
        // The packed text is the rest of the file, as every writer of projects packs it: bytes
        // after its end are something else (two files joined, one written over a longer one), and
        // what the file was meant to hold is not known.
        else if (status == Z_STREAM_END && stream->avail_in > 0)
            end(stream->avail_in == 1 ? tr("it holds a byte after the end of its packed text")
                                      : tr("it holds %1 bytes after the end of its packed text").arg(stream->avail_in));
        else if (status == Z_STREAM_END)
            end();
        else if (status == Z_BUF_ERROR)
            end(tr("it is cut short"));
        else if (status != Z_OK)
            end(tr("its packed data is damaged"));
        // Nothing of a faulty stream is handed out: its text may be anything.
        if (!fault.isEmpty())
            return QByteArray();
        if (!piece.isEmpty())
            return piece;
    }
    return QByteArray();
}

bool ProjectUnpacker::whole(QString* reason) const
{
    if (fault.isEmpty())
        return true;
    *reason = fault;
    return false;
}
