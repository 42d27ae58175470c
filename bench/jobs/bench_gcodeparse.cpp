// Loads a program of 1,000,000 lines into the table model the way the file loader does, and
// prints the time per line and the resident memory per loaded line beyond the program text.
// The program imitates a real engraving job: runs of short G1 cuts, rapid moves, arcs, ";" and
// parenthesised comments, line numbers here and there and a few bracketed expressions.
#include "bench/support/BenchSupport.h"
#include "vantrell/jobs/ModelGcode.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

namespace {

// Builds the whole program text first, then times three uses of one model in turn: filling it line
// by line, making the raw send text of each row, and fetching one screen of rows as HTML. The last
// two read what the fill stored, so they must follow it; one timer is restarted for each stage.
QByteArray makeProgram(int lines)
{
    QByteArray program;
    program.reserve(lines * 30);
    quint32 seed = 1;
    for (int i = 0; i < lines; ++i) {
        const int k = i % 400;
        if (k == 0)
            program += "; Path " + QByteArray::number(i / 400) + '\n';
        else if (k == 1)
            program += "G0 X" + Bench::coordinate(seed, 100) + " Y" + Bench::coordinate(seed, 100) + '\n';
        else if (k == 2)
            program += "G1 Z-1.0000 F127 (plunge)\n";
        else if (k == 3)
            program += "G1 Z[-1*0.5] F127\n";
        else if (k % 50 == 7)
            program += "G2 X" + Bench::coordinate(seed, 100) + " Y" + Bench::coordinate(seed, 100) + " I"
                       + Bench::coordinate(seed, 5) + " J" + Bench::coordinate(seed, 5) + '\n';
        else if (k % 97 == 11)
            program += "N" + QByteArray::number(i) + " G1 X" + Bench::coordinate(seed, 100) + " Y"
                       + Bench::coordinate(seed, 100) + " F1016\n";
        else if (k == 399)
            program += "G0 Z1.0000\n";
        else
            program += "G1 X" + Bench::coordinate(seed, 100) + " Y" + Bench::coordinate(seed, 100) + '\n';
    }
    return program;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int total = Bench::size(1000000, 10000);
    const QByteArray program = makeProgram(total);
    // Each program line ends in a newline, so the split yields one empty entry after the last
    // line; the loops stop at total and do not reach it.
    const QList<QByteArray> lines = program.split('\n');
    // Read once the text and its split lines are in memory, so that the difference from the later
    // reading leaves them out.
    const qint64 before = Bench::statusBytes("VmRSS");

    ModelGcode model;
    QElapsedTimer timer;
    timer.start();
    model.insertRows(0, total);
    model.insertColumns(0, 2);
    for (int i = 0; i < total; ++i)
        model.setData(model.index(i, 0), QString::fromLatin1(lines.at(i)), Qt::EditRole);
    const double loadSeconds = double(timer.nsecsElapsed()) / 1e9;
    const qint64 after = Bench::statusBytes("VmRSS");

    timer.restart();
    // Printed with the timing, so that the texts made in the loop count as used.
    qint64 sendBytes = 0;
    for (int i = 0; i < total; ++i)
        sendBytes += model.getLine(i).toRawSendText().size();
    const double sendSeconds = double(timer.nsecsElapsed()) / 1e9;

    timer.restart();
    qint64 htmlBytes = 0;
    // Starts at the middle row: with 1,000,000 lines that is row 500,000, where k is 0, so the
    // screen holds a comment, a rapid move, an arc and a numbered line among the cuts. The bound
    // keeps total / 2 + i below total.
    for (int i = 0; i < qMin(50, total / 2); ++i)
        htmlBytes += model.data(model.index(total / 2 + i, 0)).toString().size();
    const double screenSeconds = double(timer.nsecsElapsed()) / 1e9;

    std::printf("cores: %d\n", QThread::idealThreadCount());
    std::printf("program: %d lines, %d bytes (%.1f bytes/line)\n", total, int(program.size()),
                double(program.size()) / total);
    std::printf("parsed into the model in %.3f s: %.3f us/line\n", loadSeconds, loadSeconds * 1e6 / total);
    std::printf("resident memory of the loaded model: %.1f bytes/line\n", double(after - before) / total);
    std::printf("raw send form of every line: %.3f us/line [%lld]\n", sendSeconds * 1e6 / total, sendBytes);
    std::printf("HTML of a screen of 50 rows: %.3f ms [%lld]\n", screenSeconds * 1e3, htmlBytes);
    return 0;
}
