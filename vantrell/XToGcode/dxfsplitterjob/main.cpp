// The DXF splitter's job program, which Vantrell runs from "Module/DXF" for each pocket and
// contour: reads one job (SplitterJobWire) from its standard input, runs it and writes its records
// on its standard output: the pocket's rings as they are made, the program's size and the program
// as it is written, then the result. The splitter kills it when the job must end (a cancel, its
// time limit), which ends the polygon work at once and frees its memory. Exit code 0 once the
// result is written; 2 for input that is not a job; 1 when the output cannot be written.
#include "vantrell/XToGcode/SplitterJob.h"
#include "vantrell/XToGcode/SplitterJobWire.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// What the pipe to Vantrell holds at most, as far as the system allows: the fewer times the splitter
// must be given a processor to take a large program, the less a busy machine delays the hand-over.
const int kPipeBytes = 1024 * 1024;

// Writes all of `head` and then all of `content` to the standard output; false when it cannot.
bool writeOut(const QByteArray& head, const char* content = nullptr, qint64 contentBytes = 0)
{
    iovec parts[2] = {{const_cast<char*>(head.constData()), size_t(head.size())},
                      {const_cast<char*>(content), size_t(contentBytes)}};
    int first = 0;
    while (first < 2) {
        const ssize_t written = ::writev(STDOUT_FILENO, parts + first, 2 - first);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 || (written == 0 && parts[first].iov_len > 0))
            return false;
        size_t done = size_t(written);
        while (first < 2 && done >= parts[first].iov_len) {
            done -= parts[first].iov_len;
            ++first;
        }
        if (first < 2) {
            parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + done;
            parts[first].iov_len -= done;
        }
    }
    return true;
}

// Writes a piece of the program as records, straight from where it lies.
bool writeProgram(const QByteArray& piece)
{
    for (int at = 0; at < piece.size(); at += SplitterJobWire::ProgramPieceBytes) {
        const int bytes = std::min(piece.size() - at, SplitterJobWire::ProgramPieceBytes);
        if (!writeOut(SplitterJobWire::programPieceHead(bytes), piece.constData() + at, bytes))
            return false;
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
    // The job lives for one run: memory it frees is kept for its next allocations instead of
    // being given back and faulted in again.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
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
    // Where the system allows less room, the pipe keeps what it has.
    fcntl(STDOUT_FILENO, F_SETPIPE_SZ, kPipeBytes);
    SplitterJob job(settings, std::move(shapes));
    bool written = true;
    // The program's size goes before its first piece, so that the splitter takes its room once.
    bool sizeWritten = false;
    job.run([&written](int rings) { written = written && writeOut(SplitterJobWire::ringsRecord(rings)); },
            [&written, &sizeWritten](const QByteArray& piece, qint64 programBytes) {
                written = written && (sizeWritten || writeOut(SplitterJobWire::programSizeRecord(programBytes)));
                sizeWritten = true;
                return written = written && writeProgram(piece);
            },
            SplitterJobWire::ProgramPieceBytes);
    if (!written || !writeOut(SplitterJobWire::resultRecord(job.refusal(), processorNs()))) {
        std::fputs("dxfsplitterjob: cannot write the standard output\n", stderr);
        return 1;
    }
    return 0;
}
