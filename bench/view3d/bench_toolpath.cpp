// Parses a generated program of 1,000,000 lines (about 25 MB: runs of G1 cuts, rapid moves, G2 arcs
// in R form and G3 arcs in I/J form, comments) into word records, builds its tool-path geometry,
// and normalises its first 100,000 records as a PCB layer would be; prints the time of each stage,
// the peak resident memory, the bytes per record (the line's text included) and the bytes per
// vertex of the geometry.
#include "bench/support/BenchSupport.h"
#include "vantrell/view3d/GcodeNormalizer.h"
#include "vantrell/view3d/PathGeometry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <malloc.h>

namespace {

QStringList makeProgram(int lines)
{
    QStringList program;
    program.reserve(lines);
    quint32 seed = 1;
    for (int i = 0; i < lines; ++i) {
        const int k = i % 200;
        QByteArray line;
        if (k == 0)
            line = "(pass " + QByteArray::number(i / 200) + ')';
        else if (k == 1)
            line = "G0 X" + Bench::coordinate(seed, 100) + " Y" + Bench::coordinate(seed, 100);
        else if (k == 2)
            line = "G1 Z-0.500 F200";
        else if (k % 10 == 3)
            line = "G2 X" + Bench::coordinate(seed, 100) + " Y" + Bench::coordinate(seed, 100) + " R40";
        else if (k % 10 == 7)
            line = "G3 X" + Bench::coordinate(seed, 100) + " Y" + Bench::coordinate(seed, 100) + " I"
                   + Bench::coordinate(seed, 10) + " J" + Bench::coordinate(seed, 10);
        else
            line = "G1 X" + Bench::coordinate(seed, 100) + " Y" + Bench::coordinate(seed, 100) + " F800";
        program.append(QString::fromLatin1(line));
    }
    return program;
}

// Bytes the heap has handed out and not taken back, large blocks (mapped on their own) included.
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

double millisecondsSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int total = Bench::size(1000000, 20000);
    std::printf("cores: %d\n", QThread::idealThreadCount());

    const qint64 heapBeforeText = heapInUse();
    QStringList program = makeProgram(total);
    qint64 textBytes = 0;
    for (const QString& line : qAsConst(program))
        textBytes += line.size() + 1;
    std::printf("program: %d lines, %.1f MB as text\n", total, double(textBytes) / 1e6);

    Bench::resetPeak();
    const qint64 residentBeforeParse = Bench::statusBytes("VmRSS");
    QElapsedTimer timer;
    timer.start();
    QVector<GcodeWordParser> records;
    records.reserve(program.size());
    for (const QString& line : qAsConst(program))
        if (!line.isEmpty())
            records.append(GcodeWordParser(line));
    const double parseMs = millisecondsSince(timer);
    // The records now hold the only references to the lines' text.
    program = QStringList();
    malloc_trim(0);
    const qint64 heapRecords = heapInUse() - heapBeforeText;
    std::printf("parse: %.0f ms (%.3f us/line); records: %.1f bytes/line on the heap, text included "
                "(record %d bytes)\n",
                parseMs, parseMs * 1e3 / total, double(heapRecords) / total, int(sizeof(GcodeWordParser)));

    malloc_trim(0);
    Bench::resetPeak();
    const qint64 residentBeforeGeometry = Bench::statusBytes("VmRSS");
    const qint64 heapBeforeGeometry = heapInUse();
    timer.restart();
    auto* geometry = new PathGeometry;
    geometry->setGcode(records);
    const double geometryMs = millisecondsSince(timer);
    const int vertices = geometry->vertexCount();
    const qint64 geometryPeak = Bench::statusBytes("VmHWM") - residentBeforeGeometry;
    const qint64 geometryHeap = heapInUse() - heapBeforeGeometry;
    std::printf("geometry: %.0f ms, %d vertices; %.1f bytes/vertex on the heap, %.1f bytes/vertex peak "
                "resident while building\n",
                geometryMs, vertices, double(geometryHeap) / vertices, double(geometryPeak) / vertices);
    std::printf("parse + geometry: %.0f ms\n", parseMs + geometryMs);

    const QVector<GcodeWordParser> layer = records.mid(0, qMin(records.size(), Bench::size(100000, 5000)));
    timer.restart();
    GcodeNormalizer normalizer;
    normalizer.run(layer);
    const double normaliseMs = millisecondsSince(timer);
    std::printf("normaliser: %d records to %d lines in %.0f ms\n", int(layer.size()),
                int(normalizer.getLines().size()), normaliseMs);
    std::printf("peak resident memory: %.0f MB (%.0f MB before parsing)\n",
                double(qMax(Bench::statusBytes("VmHWM"), residentBeforeGeometry)) / 1e6,
                double(residentBeforeParse) / 1e6);
    delete geometry;
    return 0;
}
