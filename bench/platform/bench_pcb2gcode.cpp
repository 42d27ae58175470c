// Runs the PCB layer converter program as Vantrell does and prints, per layer, the wall time,
// the program's peak memory and the lines it wrote: the front copper of the test data's
// hellboard example (1.7 MB of Gerber; the quick mode takes a 11 kB layer), a copper layer of
// 1,000,000 flashes, a drill file of 200,000 holes and an outline panel of 400 boards, all
// written here (small in the quick mode). Needs the test-data step's files.
#include "bench/support/BenchSupport.h"
#include "tests/support/PcbStandinArguments.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <vector>

extern char** environ;

namespace {

// Rows of overlapping 0.25 mm square flashes, 0.2 mm apart, each row a trace of 1000 of them
// and the rows 0.5 mm apart: every flash is united with its neighbours, and a scan line across
// a row meets a thousand of them.
QByteArray flashLayer(int flashes)
{
    QByteArray text = "%FSLAX34Y34*%\n%MOMM*%\n%ADD10R,0.25X0.25*%\nD10*\n";
    text.reserve(flashes * 24);
    const int perRow = 1000;
    for (int i = 0; i < flashes; ++i)
        text += 'X' + QByteArray::number((i % perRow) * 2000) + 'Y' + QByteArray::number((i / perRow) * 5000) + "D03*\n";
    return text + "M02*\n";
}

// Holes on a 0.5 mm grid, 400 to a row, with three bits taking turns by row.
QByteArray drillFile(int holes)
{
    QByteArray text = "M48\nMETRIC,TZ\nT1C0.8\nT2C1.0\nT3C1.2\n%\n";
    text.reserve(holes * 20);
    const int perRow = 400;
    for (int i = 0; i < holes; ++i) {
        if (i % perRow == 0)
            text += 'T' + QByteArray::number(1 + (i / perRow) % 3) + '\n';
        text += 'X' + QByteArray::number((i % perRow) * 0.5, 'f', 1) + 'Y' + QByteArray::number((i / perRow) * 0.5, 'f', 1) + '\n';
    }
    return text + "M30\n";
}

// Runs the program once and prints its figures; false when it failed.
bool runLayer(const QString& name, const QString& layerSwitch, const QString& input, const QStringList& options)
{
    const QByteArray program = QByteArrayLiteral(PCB2GCODE_PROGRAM);
    std::vector<QByteArray> arguments{program, layerSwitch.toUtf8(), input.toUtf8()};
    for (const QString& option : options)
        arguments.push_back(option.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    // The program's own line about the file it wrote is not a figure.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.constData(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::printf("%s: cannot start the program\n", qPrintable(name));
        return false;
    }
    // wait4 gives this one child's peak memory.
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf("%s: the program failed\n", qPrintable(name));
        return false;
    }
    QFile output(layerSwitch.mid(2) + QStringLiteral(".ngc"));
    output.open(QIODevice::ReadOnly);
    const int lines = output.readAll().count('\n');
    std::printf("%s (%lld bytes): %.3f s wall, peak memory %.1f MB, %d output lines\n", qPrintable(name),
                QFileInfo(input).size(), seconds, double(usage.ru_maxrss) / 1024, lines);
    return true;
}

bool writeFile(const QString& name, const QByteArray& text)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// A panel outline: boards of 20 x 15 mm, 3 mm apart, each with two holes of 3 mm, each board's
// edge drawn twice and every second board crossed by a bar of 2.5 x 5 mm over its left edge (a
// lug that joins its area): loops to sort, some drawn twice, some to unite.
QByteArray outlinePanel(int side)
{
    QByteArray text = "%FSLAX24Y24*%\n%MOMM*%\n%ADD10C,0.1*%\nG75*\nD10*\n";
    const auto xy = [](double x, double y) -> QByteArray { return 'X' + QByteArray::number(qRound(x * 10000)) + 'Y' + QByteArray::number(qRound(y * 10000)); };
    const auto rectangle = [&](double x, double y, double w, double h) -> QByteArray {
        return xy(x, y) + "D02*" + xy(x + w, y) + "D01*" + xy(x + w, y + h) + "D01*" + xy(x, y + h) + "D01*" + xy(x, y) + "D01*\n";
    };
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            const double x = column * 23;
            const double y = row * 18;
            text += rectangle(x, y, 20, 15) + rectangle(x, y, 20, 15);
            for (const double hx : {5.0, 15.0})
                text += xy(x + hx + 1.5, y + 7.5) + "D02*G03" + xy(x + hx + 1.5, y + 7.5) + "I-15000J0D01*G01*\n";
            if ((row + column) % 2 == 1)
                text += rectangle(x - 0.5, y + 5, 2.5, 5);
        }
    return text + "M02*\n";
}

} // namespace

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
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 1;
    const int flashes = Bench::size(1000000, 10000);
    const int holes = Bench::size(200000, 2000);
    const QString flashFile = folder.filePath(QStringLiteral("flashes.gbr"));
    const QString holeFile = folder.filePath(QStringLiteral("holes.drl"));
    const int panelSide = Bench::size(20, 5);
    const QString panelFile = folder.filePath(QStringLiteral("panel.gbr"));
    if (!writeFile(flashFile, flashLayer(flashes)) || !writeFile(holeFile, drillFile(holes))
        || !writeFile(panelFile, outlinePanel(panelSide)))
        return 1;
    std::printf("cores: %d\n", QThread::idealThreadCount());
    const bool ran = runLayer(QFileInfo(layer).fileName(), QStringLiteral("--front"), layer, PcbStandinArguments::copper())
        && runLayer(QString::number(flashes) + QStringLiteral(" flashes"), QStringLiteral("--front"), flashFile, PcbStandinArguments::copper())
        && runLayer(QString::number(holes) + QStringLiteral(" holes"), QStringLiteral("--drill"), holeFile, PcbStandinArguments::drill())
        && runLayer(QString::number(panelSide * panelSide) + QStringLiteral(" boards"), QStringLiteral("--outline"), panelFile,
                    PcbStandinArguments::outline());
    return ran ? 0 : 1;
}
