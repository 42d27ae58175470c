#include "vantrell/XToGcode/SplitterJobWire.h"

#include <QDataStream>
#include <QtEndian>

#include <algorithm>

#include <sys/mman.h>

namespace {

const QDataStream::Version kWireVersion = QDataStream::Qt_5_15;
// Record kinds.
const char kRingsRecord = 'R';
const char kSizeRecord = 'S';
const char kProgramRecord = 'P';
const char kResultRecord = 'E';
// A count of rings, a program's size.
const int kRingsBytes = 4;
const int kSizeBytes = 8;
// The reader's own room for what is not the program: the counts of a pocket's rings come in many
// small records, taken a room's worth at a time.
const int kReaderRoomBytes = 64 * 1024;
// The least a pocket's ring adds to its program, in one pass: the rapid moves to its start
// ("G0 Z3.000", "G0 X0.000 Y0.000"), the plunge and the feed moves around three points and back
// (105 bytes). A job ends once its rings make the program larger than it may be, so it counts no
// more rings than the program's bound holds of these, and one more.
const qint64 kLeastRingBytes = 100;
// A record's kind and the length of its content.
const int kRecordHeadBytes = 1 + 4;
// The bytes of one point of a shape.
const int kPointBytes = 2 * 8;

QByteArray recordHead(char kind, int contentBytes)
{
    QByteArray bytes(kRecordHeadBytes, Qt::Uninitialized);
    bytes[0] = kind;
    qToBigEndian<quint32>(quint32(contentBytes), bytes.data() + 1);
    return bytes;
}

// A record of `kind` whose content `write` puts on the stream it is given.
template<typename Write>
QByteArray record(char kind, Write write)
{
    QByteArray bytes = recordHead(kind, 0);
    {
        QDataStream out(&bytes, QIODevice::Append);
        out.setVersion(kWireVersion);
        write(out);
    }
    qToBigEndian<quint32>(quint32(bytes.size() - kRecordHeadBytes), bytes.data() + 1);
    return bytes;
}

// A count read from `in`, or -1 when its elements of at least `elementBytes` each cannot all
// be in what is left of the input.
qint64 readCount(QDataStream& in, int elementBytes)
{
    quint32 count = 0;
    in >> count;
    const qint64 left = in.device()->bytesAvailable();
    if (in.status() != QDataStream::Ok || qint64(count) * elementBytes > left)
        return -1;
    return count;
}

// The system's large pages, where it has them.
const quintptr kLargePageBytes = 2 * 1024 * 1024;

// Asks the system to back the whole large pages inside `bytes` at `data` with large pages as they
// are written: a program of tens of megabytes then costs one page fault per 2 MB instead of one
// per 4 KB, and on a virtual machine those faults cost more than reading the program. Where the
// system has no large pages to give, the ordinary ones are used.
void adviseLargePages(char* data, qint64 bytes)
{
    const quintptr first = (quintptr(data) + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
    const quintptr end = (quintptr(data) + quintptr(bytes)) & ~(kLargePageBytes - 1);
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

} // namespace

QByteArray SplitterJobWire::jobInput(const SplitterJob::Settings& settings, const QVector<ClipperLib::Paths>& shapes)
{
    QByteArray input;
    QDataStream out(&input, QIODevice::WriteOnly);
    out.setVersion(kWireVersion);
    out << settings.feed << settings.speed << settings.depth << settings.depthPerPass << settings.toolDiameter
        << qint32(settings.mode) << settings.inch << qint32(settings.scale) << settings.maxProgramBytes;
    out << quint32(shapes.size());
    for (const ClipperLib::Paths& shape : shapes) {
        out << quint32(shape.size());
        for (const ClipperLib::Path& path : shape) {
            out << quint32(path.size());
            for (const ClipperLib::IntPoint& point : path)
                out << qint64(point.X) << qint64(point.Y);
        }
    }
    return input;
}

bool SplitterJobWire::readJobInput(const QByteArray& input, SplitterJob::Settings* settings,
                                   QVector<ClipperLib::Paths>* shapes)
{
    QDataStream in(input);
    in.setVersion(kWireVersion);
    qint32 mode = 0;
    qint32 scale = 0;
    in >> settings->feed >> settings->speed >> settings->depth >> settings->depthPerPass >> settings->toolDiameter
        >> mode >> settings->inch >> scale >> settings->maxProgramBytes;
    settings->mode = mode;
    settings->scale = scale;
    // Every shape has at least its count of paths, every path its count of points.
    const qint64 shapeCount = readCount(in, 4);
    if (shapeCount < 0)
        return false;
    shapes->clear();
    shapes->reserve(int(shapeCount));
    for (qint64 s = 0; s < shapeCount; ++s) {
        const qint64 pathCount = readCount(in, 4);
        if (pathCount < 0)
            return false;
        ClipperLib::Paths shape(static_cast<size_t>(pathCount));
        for (ClipperLib::Path& path : shape) {
            const qint64 pointCount = readCount(in, kPointBytes);
            if (pointCount < 0)
                return false;
            path.resize(size_t(pointCount));
            for (ClipperLib::IntPoint& point : path) {
                qint64 x = 0;
                qint64 y = 0;
                in >> x >> y;
                point = ClipperLib::IntPoint(x, y);
            }
        }
        shapes->append(std::move(shape));
    }
    return in.status() == QDataStream::Ok && in.atEnd();
}

QByteArray SplitterJobWire::ringsRecord(int rings)
{
    return record(kRingsRecord, [rings](QDataStream& out) { out << qint32(rings); });
}

QByteArray SplitterJobWire::programSizeRecord(qint64 programBytes)
{
    return record(kSizeRecord, [programBytes](QDataStream& out) { out << programBytes; });
}

QByteArray SplitterJobWire::programPieceHead(int pieceBytes)
{
    return recordHead(kProgramRecord, pieceBytes);
}

QByteArray SplitterJobWire::resultRecord(const SplitterJob::Refusal& refusal, qint64 processorNs)
{
    // The polygon library's complaint is a line; cut short, a result stays far below any limit.
    const QString detail = refusal.detail.left(1000);
    return record(kResultRecord, [&](QDataStream& out) {
        out << qint32(refusal.kind) << detail << refusal.bytes << refusal.clearedPercent << processorNs;
    });
}

bool SplitterJobWire::Reader::inProgramPiece() const
{
    return contentLeft > 0 && kind == kProgramRecord;
}

char* SplitterJobWire::Reader::room(qint64* bytes)
{
    roomInProgram = !broken && inProgramPiece();
    if (roomInProgram) {
        *bytes = contentLeft;
        return jobResult.program.data() + programRead;
    }
    if (ownRoom.isEmpty())
        ownRoom.resize(kReaderRoomBytes);
    *bytes = ownRoom.size();
    return ownRoom.data();
}

bool SplitterJobWire::Reader::took(qint64 bytes)
{
    if (!roomInProgram)
        return add(ownRoom.constData(), bytes);
    programRead += bytes;
    contentLeft -= bytes;
    if (contentLeft == 0)
        contentLeft = -1;
    return true;
}

bool SplitterJobWire::Reader::add(const char* data, qint64 left)
{
    // Nothing comes after the result.
    broken = broken || (resultRead && left > 0);
    while (!broken && left > 0) {
        if (contentLeft < 0) {
            const int headPart = int(std::min<qint64>(left, kRecordHeadBytes - partial.size()));
            partial.append(data, headPart);
            data += headPart;
            left -= headPart;
            if (partial.size() == kRecordHeadBytes)
                broken = !takeHead();
            continue;
        }
        const qint64 part = std::min(left, contentLeft);
        // A piece of the program goes into the program's room, the rest is kept until whole.
        if (kind == kProgramRecord) {
            std::copy_n(data, part, jobResult.program.data() + programRead);
            programRead += part;
        } else {
            partial.append(data, int(part));
        }
        data += part;
        left -= part;
        contentLeft -= part;
        if (contentLeft == 0) {
            contentLeft = -1;
            broken = kind != kProgramRecord && !takeRecord();
            partial.clear();
            broken = broken || (resultRead && left > 0);
        }
    }
    return !broken;
}

bool SplitterJobWire::Reader::takeHead()
{
    kind = partial.at(0);
    contentLeft = qFromBigEndian<quint32>(partial.constData() + 1);
    partial.clear();
    // Told from the head alone: nothing is kept of a record that cannot be one. The program's
    // pieces fill the size told before them, and no more.
    switch (kind) {
    case kRingsRecord:
        return contentLeft == kRingsBytes;
    case kSizeRecord:
        return contentLeft == kSizeBytes && programSize < 0;
    case kResultRecord:
        return contentLeft > 0 && contentLeft <= MaxRecordBytes;
    case kProgramRecord:
        if (contentLeft == 0 || contentLeft > ProgramPieceBytes || programRead + contentLeft > programSize)
            return false;
        // Within the room taken at the size told: the program is not moved.
        jobResult.program.resize(int(programRead + contentLeft));
        return true;
    default:
        return false;
    }
}

bool SplitterJobWire::Reader::takeRecord()
{
    QDataStream in(partial);
    in.setVersion(kWireVersion);
    if (kind == kRingsRecord) {
        qint32 rings = 0;
        in >> rings;
        // The job counts its rings one by one; a flood of counts ends at the first that is no
        // job's, and at the latest where the program's bound ends a pocket.
        if (in.status() != QDataStream::Ok || !in.atEnd() || rings != ringCount + 1
            || rings > maxProgram / kLeastRingBytes + 1)
            return false;
        ringCount = rings;
        return true;
    }
    if (kind == kSizeRecord) {
        in >> programSize;
        // Refused before any room is taken for it.
        if (in.status() != QDataStream::Ok || programSize < 0 || programSize > maxProgram)
            return false;
        jobResult.program.reserve(int(programSize));
        adviseLargePages(jobResult.program.data(), programSize);
        return true;
    }
    qint32 refusal = 0;
    in >> refusal >> jobResult.refusal.detail >> jobResult.refusal.bytes >> jobResult.refusal.clearedPercent
        >> jobResult.processorNs;
    // A program cut short is no result.
    if (in.status() != QDataStream::Ok || !in.atEnd() || refusal < SplitterJob::Refusal::None
        || refusal > SplitterJob::Refusal::ProgramTooLarge || programRead != std::max<qint64>(programSize, 0))
        return false;
    jobResult.refusal.kind = SplitterJob::Refusal::Kind(refusal);
    resultRead = true;
    return true;
}
