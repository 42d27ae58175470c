#include "vantrell/XToGcode/SplitterJobWire.h"

#include <QDataStream>
#include <QtEndian>

#include <limits>

namespace {

const QDataStream::Version kWireVersion = QDataStream::Qt_5_15;
// Record kinds.
const char kRingsRecord = 'R';
const char kResultRecord = 'E';
// A record's kind and the length of its content.
const int kRecordHeadBytes = 1 + 4;
// The bytes of one point of a shape.
const int kPointBytes = 2 * 8;

// A record of `kind` whose content `write` puts on the stream it is given.
template<typename Write>
QByteArray record(char kind, int contentBytes, Write write)
{
    QByteArray bytes(kRecordHeadBytes, Qt::Uninitialized);
    bytes.reserve(kRecordHeadBytes + contentBytes);
    bytes[0] = kind;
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
    return record(kRingsRecord, 4, [rings](QDataStream& out) { out << qint32(rings); });
}

QByteArray SplitterJobWire::resultRecord(const SplitterJob::Refusal& refusal, const QByteArray& program,
                                         qint64 processorNs)
{
    // The program takes the rest of the record as it is: the splitter takes it without a copy.
    const int fieldBytes = 4 + 4 + 2 * refusal.detail.size() + 8 + 8 + 8;
    return record(kResultRecord, fieldBytes + program.size(), [&](QDataStream& out) {
        out << qint32(refusal.kind) << refusal.detail << refusal.bytes << refusal.clearedPercent << processorNs;
        out.writeRawData(program.constData(), program.size());
    });
}

bool SplitterJobWire::Reader::add(const QByteArray& output)
{
    // Nothing comes after the result.
    broken = broken || (resultRead && !output.isEmpty());
    if (broken || resultRead)
        return !broken;
    // Most often the result comes in one piece: taken as it is, without a copy.
    if (pending.isEmpty())
        pending = output;
    else
        pending += output;
    int at = 0;
    while (pending.size() - at >= kRecordHeadBytes) {
        const char kind = pending.at(at);
        const quint32 length = qFromBigEndian<quint32>(pending.constData() + at + 1);
        // Output that is no record is told at once, not only once as much of it has come as its
        // head would say.
        broken = (kind != kRingsRecord && kind != kResultRecord)
                 || length > quint32(std::numeric_limits<int>::max() - kRecordHeadBytes - at);
        if (broken)
            return false;
        const int end = at + kRecordHeadBytes + int(length);
        if (end > pending.size()) {
            // The result holds the whole program: room for all of it at once.
            pending.reserve(end);
            break;
        }
        if (kind == kResultRecord) {
            broken = end != pending.size() || !takeResult(at + kRecordHeadBytes);
            return !broken;
        }
        QDataStream in(QByteArray::fromRawData(pending.constData() + at + kRecordHeadBytes, int(length)));
        in.setVersion(kWireVersion);
        qint32 rings = 0;
        in >> rings;
        broken = in.status() != QDataStream::Ok || !in.atEnd();
        if (broken)
            return false;
        ringCount = rings;
        at = end;
    }
    pending.remove(0, at);
    return true;
}

bool SplitterJobWire::Reader::takeResult(int start)
{
    int programStart = 0;
    {
        QDataStream in(QByteArray::fromRawData(pending.constData() + start, pending.size() - start));
        in.setVersion(kWireVersion);
        qint32 refusal = 0;
        in >> refusal >> jobResult.refusal.detail >> jobResult.refusal.bytes >> jobResult.refusal.clearedPercent
            >> jobResult.processorNs;
        if (in.status() != QDataStream::Ok || refusal < SplitterJob::Refusal::None
            || refusal > SplitterJob::Refusal::ProgramTooLarge)
            return false;
        jobResult.refusal.kind = SplitterJob::Refusal::Kind(refusal);
        programStart = start + int(in.device()->pos());
    }
    // The program is the end of what was read: it is taken where it lies.
    jobResult.program = std::move(pending);
    jobResult.program.remove(0, programStart);
    pending = QByteArray();
    resultRead = true;
    return true;
}
