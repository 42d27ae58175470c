// The DXF splitter's job program, which Vantrell runs from "Module/DXF" for each pocket and
// contour: reads one job (SplitterJobWire) from its standard input, runs it and writes its records
// on its standard output: the pocket's rings as they are made, then the result. The splitter kills
// it when the job must end (a cancel, its time limit), which ends the polygon work at once and
// frees its memory. Exit code 0 once the result is written; 2 for input that is not a job; 1 when
// the output cannot be written.
#include "vantrell/XToGcode/SplitterJob.h"
#include "vantrell/XToGcode/SplitterJobWire.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Writes all of `bytes` to the standard output; false when it cannot.
bool writeOut(const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

qint64 processorNs()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

int main()
{
    // Nothing of the work outlives Vantrell: killed with it. Vantrell ended before this line
    // leaves the job's input cut short, which is refused below.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        std::fputs("dxfsplitterjob: cannot read the standard input\n", stderr);
        return 2;
    }
    SplitterJob::Settings settings;
    QVector<ClipperLib::Paths> shapes;
    if (!SplitterJobWire::readJobInput(input.readAll(), &settings, &shapes)) {
        std::fputs("dxfsplitterjob: the input is not a job\n", stderr);
        return 2;
    }
    SplitterJob job(settings, std::move(shapes));
    bool written = true;
    job.run([&written](int rings) { written = written && writeOut(SplitterJobWire::ringsRecord(rings)); });
    if (!written || !writeOut(SplitterJobWire::resultRecord(job.refusal(), job.gcode(), processorNs()))) {
        std::fputs("dxfsplitterjob: cannot write the standard output\n", stderr);
        return 1;
    }
    return 0;
}
