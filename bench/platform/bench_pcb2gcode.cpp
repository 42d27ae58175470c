// Runs the PCB layer converter program as Vantrell does on the front copper of the test data's
// hellboard example (1.7 MB of Gerber; the quick mode takes a 11 kB layer) and prints the wall
// time, the program's peak memory and the lines it wrote. Needs the test-data step's files.
#include "bench/support/BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <sys/resource.h>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString data = qEnvironmentVariable("VANTRELL_TEST_DATA", QStringLiteral(VANTRELL_TEST_DATA_DIR));
    const QString layer = QDir(data).filePath(Bench::quick() ? QStringLiteral("usr/share/doc/gerbv/examples/dan/top.gbx")
                                                             : QStringLiteral("usr/share/doc/gerbv/examples/hellboard/hellboard.front.gbr"));
    if (!QFile::exists(layer)) {
        std::printf("missing %s: run scripts/fetch-test-data.sh %s gerbv\n", qPrintable(layer), qPrintable(data));
        return 1;
    }
    const QStringList arguments{QStringLiteral("--front"), layer, QStringLiteral("--metric"), QStringLiteral("--metricoutput"),
                                QStringLiteral("--zsafe"), QStringLiteral("5.00"), QStringLiteral("--zchange"), QStringLiteral("30"),
                                QStringLiteral("--zwork"), QStringLiteral("-0.10"), QStringLiteral("--offset"), QStringLiteral("0.08"),
                                QStringLiteral("--mill-feed"), QStringLiteral("300.00"), QStringLiteral("--mill-vertfeed"), QStringLiteral("150.00"),
                                QStringLiteral("--extra-passes"), QStringLiteral("1"), QStringLiteral("--vectorial"),
                                QStringLiteral("--mill-speed"), QStringLiteral("12000")};
    QProcess process;
    process.setWorkingDirectory(QDir::currentPath());
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(PCB2GCODE_PROGRAM), arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::printf("the program failed: %s\n", process.readAllStandardError().constData());
        return 1;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    // The largest resident size of any child waited for: the one run above.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    QFile output(QStringLiteral("front.ngc"));
    output.open(QIODevice::ReadOnly);
    const int lines = output.readAll().count('\n');
    std::printf("cores: %d\n", QThread::idealThreadCount());
    std::printf("%s (%lld bytes): %.3f s wall, peak memory %.1f MB, %d output lines\n",
                qPrintable(QFileInfo(layer).fileName()), QFileInfo(layer).size(), seconds,
                double(usage.ru_maxrss) / 1024, lines);
    return 0;
}
