#include "vantrell/XToGcode/WatchedProgram.h"

#include "vantrell/XToGcode/XToGcodeLog.h"
#include "vantrell/platform/ProcessorTimeLimit.h"
#include "vantrell/platform/ProgramMemoryLimit.h"
#include "vantrell/platform/ProgramKill.h"

#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <algorithm>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How often the end of a program that has closed its output is looked for.
const int kWatchedEndLookMs = 1;

// Writes to a program's input without the signal that an input the program has closed raises:
// a program that ends before it has read all must not end this one.
ssize_t writeWithoutSignal(int fd, const char* data, size_t bytes)
{
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pendingBefore;
    sigpending(&pendingBefore);
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &mask);
    const ssize_t written = ::write(fd, data, bytes);
    const int error = errno;
    sigset_t pending;
    sigpending(&pending);
    // The signal this write raised is taken here; one that was there before stays.
    if (written < 0 && error == EPIPE && sigismember(&pending, SIGPIPE) && !sigismember(&pendingBefore, SIGPIPE)) {
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    errno = error;
    return written;
}

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

WatchedProgram::~WatchedProgram()
{
    kill();
}

bool WatchedProgram::start(const QString& program, const QProcessEnvironment& environment, qint64 memoryLimitBytes)
{
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        qCDebug(lcXToGcode) << "WatchedProgram: no pipe for" << program << ::strerror(errno);
        closeFd(in[0]);
        closeFd(in[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The program starts with no signal blocked or ignored that its own work needs.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const QByteArray path = QFile::encodeName(program);
    char* const arguments[] = {const_cast<char*>(path.constData()), nullptr};
    QByteArrayList variables;
    for (const QString& variable : environment.toStringList())
        variables.append(variable.toLocal8Bit());
    std::vector<char*> variablesGiven;
    for (QByteArray& variable : variables)
        variablesGiven.push_back(variable.data());
    variablesGiven.push_back(nullptr);
    const int failed = ::posix_spawn(&pid, path.constData(), &actions, &attributes, arguments, variablesGiven.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(in[0]);
    ::close(out[1]);
    inputFd = in[1];
    outputFd = out[0];
    if (failed != 0) {
        qCDebug(lcXToGcode) << "WatchedProgram: cannot start" << program << ::strerror(failed);
        pid = 0;
        closeFd(inputFd);
        closeFd(outputFd);
        return false;
    }
    // The spawn returns once the program is loading, before it has done any work of its own.
    ProgramMemoryLimit::boundProcess(pid, memoryLimitBytes);
    // Waits are the poll's: neither end holds this thread.
    ::fcntl(inputFd, F_SETFL, O_NONBLOCK);
    ::fcntl(outputFd, F_SETFL, O_NONBLOCK);
    return true;
}

void WatchedProgram::setInput(const QByteArray& bytes)
{
    input = bytes;
    inputWritten = 0;
    inputSet = true;
    writeInput();
}

void WatchedProgram::writeInput()
{
    while (inputFd >= 0 && inputWritten < input.size()) {
        const ssize_t written =
            writeWithoutSignal(inputFd, input.constData() + inputWritten, size_t(input.size() - inputWritten));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno == EAGAIN)
            return;
        if (written <= 0) {
            // The program has closed its input: it takes no more of it.
            closeInput();
            return;
        }
        inputWritten += written;
    }
    closeInput();
}

void WatchedProgram::closeInput()
{
    closeFd(inputFd);
    input.clear();
}

bool WatchedProgram::readOutput(const Room& room, const Took& took, const QDeadlineTimer& deadline)
{
    while (outputFd >= 0) {
        qint64 bytes = 0;
        char* to = room(&bytes);
        const ssize_t read = ::read(outputFd, to, size_t(bytes));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0 && errno == EAGAIN)
            return true;
        if (read <= 0) {
            // Its end, or an output that cannot be read any more.
            closeFd(outputFd);
            return true;
        }
        if (!took(read))
            return false;
        // A program that writes without a pause still lets its watcher look at the time.
        if (deadline.hasExpired())
            return true;
    }
    return true;
}

bool WatchedProgram::waitForEnd(int milliseconds, const Room& room, const Took& took)
{
    const QDeadlineTimer deadline(milliseconds);
    bool wanted = true;
    // One look at least, however short the wait.
    do {
        pollfd ends[2];
        nfds_t count = 0;
        if (outputFd >= 0)
            ends[count++] = {outputFd, POLLIN, 0};
        if (inputFd >= 0)
            ends[count++] = {inputFd, POLLOUT, 0};
        // With its output closed, the program is about to end: its end is looked for often.
        const qint64 wait = std::min<qint64>(deadline.remainingTime(), count > 0 ? milliseconds : kWatchedEndLookMs);
        if (::poll(ends, count, int(std::max<qint64>(wait, 0))) < 0 && errno != EINTR)
            break;
        if (inputSet)
            writeInput();
        wanted = readOutput(room, took, deadline);
    } while (wanted && !hasEnded() && !deadline.hasExpired());
    if (!hasEnded())
        return false;
    // All it wrote before its end.
    if (wanted)
        readOutput(room, took, QDeadlineTimer(QDeadlineTimer::Forever));
    return true;
}

bool WatchedProgram::hasEnded()
{
    if (pid <= 0 || ended)
        return ended;
    pid_t waited = 0;
    do
        waited = ::waitpid(pid, &status, WNOHANG);
    while (waited < 0 && errno == EINTR);
    ended = waited == pid || waited < 0;
    // Taken by someone else, its end tells nothing good.
    if (waited < 0)
        status = -1;
    return ended;
}

qint64 WatchedProgram::processorNs() const
{
    if (pid <= 0 || ended)
        return -1;
    return ProcessorTimeLimit::processTreeNs(pid);
}

bool WatchedProgram::endedWell() const
{
    return pid > 0 && ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void WatchedProgram::kill()
{
    closeInput();
    closeFd(outputFd);
    if (pid <= 0 || hasEnded())
        return;
    ::kill(pid, SIGKILL);
    const QDeadlineTimer deadline(ProgramKill::WaitMs);
    while (!hasEnded() && !deadline.hasExpired())
        QThread::msleep(kWatchedEndLookMs);
    if (ended)
        return;
    qCDebug(lcXToGcode) << "WatchedProgram: program" << pid << "is held by the system; it is left to end";
    // Its end is still waited for, so that it leaves nothing behind.
    std::thread([program = pid] {
        int ignored = 0;
        while (::waitpid(program, &ignored, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    ended = true;
}
