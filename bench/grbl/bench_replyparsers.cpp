// Classifies and parses 1,000,000 mixed controller lines the way the transports and the
// controller status do, and prints lines per second.
#include "bench/support/BenchSupport.h"
#include "vantrell/grbl/ReplyParsers.h"
#include "vantrell/grbl/Status.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <cstdio>

// Cycles through a fixed list of sample replies, classifying each one and passing those classed as
// Information on to a single GRBL::Status that lives for the whole run. The time printed is
// therefore classification for every line plus status parsing for some. The samples are built
// before the timer starts, so making them is not measured.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList mix = {
        QStringLiteral("ok"),
        QStringLiteral("ok"),
        QStringLiteral("ok"),
        QStringLiteral("<Run|MPos:12.345,-67.890,-1.250|FS:1200,10000>"),
        QStringLiteral("ok"),
        QStringLiteral("<Idle|MPos:0.000,0.000,0.000|FS:0,0|WCO:0.000,0.000,-10.000>"),
        QStringLiteral("<Run|WPos:1.000,2.000,3.000|FS:800,12000|Ov:100,100,100>"),
        QStringLiteral("error:20"),
        QStringLiteral("$110=2500.000"),
        QStringLiteral("[PRB:1.000,2.000,-3.500:1]"),
        QStringLiteral("[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]"),
        QStringLiteral("[MSG:'$H'|'$X' to unlock]"),
    };
    const int total = Bench::size(1000000, 10000);
    GRBL::Status status;
    // Summed in the loop and printed at the end, so that the classification results are used and
    // the work cannot be optimised away.
    int checksum = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < total; ++i) {
        // The remainder walks the list in order: 1,000,000 lines are 83,333 full rounds of 12 plus
        // the first four entries once more.
        const QString& line = mix.at(i % mix.size());
        const GRBL::ReplyClass c = GRBL::classifyResponseLine(line);
        checksum += c.kind;
        if (c.cls == GRBL::Information)
            status.parseString(line);
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("cores: %d\n", QThread::idealThreadCount());
    std::printf("classified and parsed %d lines in %.3f s: %.0f lines/s (%.3f us/line) [%d]\n", total,
                seconds, total / seconds, seconds * 1e6 / total, checksum);
    return 0;
}
