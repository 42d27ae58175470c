/*
 * Turns SIGTERM and SIGINT into a normal end of the Qt event loop. The handler sets a flag and
 * writes a byte to a socket pair; the notifier on the other end then calls quit() in the event
 * loop, where Qt code may run. The flag serves asked(), while the member requested lets exec()
 * honour an early request.
 */
#include "sketchvane/model/QuitOnSignal.h"

#include "sketchvane/model/ModelLog.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler writes one byte into the first socket; the event loop reads the second.
int signalSockets[2] = {-1, -1};
// Set by the signal handler, which may only store into a lock-free atomic.
std::atomic<bool> terminationAsked{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onTerminate(int)
{
    terminationAsked = true;
    const char byte = 1;
    // A failed write is ignored, as a handler can do little about it; the flag is already set.
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}

} // namespace

QuitOnSignal::QuitOnSignal(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0) {
        qCWarning(lcSketchvaneModel) << "QuitOnSignal" << "no socket pair: termination signals end the program at once";
        return;
    }
    notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &QuitOnSignal::quit);
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Installed last, so that the handler finds open sockets.
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

QuitOnSignal::~QuitOnSignal()
{
    if (!notifier)
        return;
    // The default handling returns before the sockets close, so that the handler cannot write to a
    // closed descriptor.
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    ::close(signalSockets[0]);
    ::close(signalSockets[1]);
    signalSockets[0] = signalSockets[1] = -1;
}

void QuitOnSignal::quit()
{
    char byte = 0;
    // Takes the byte out, or the notifier would fire again at once.
    [[maybe_unused]] const ssize_t read = ::read(signalSockets[1], &byte, 1);
    qCDebug(lcSketchvaneModel) << "QuitOnSignal::quit";
    requested = true;
    QCoreApplication::quit();
}

int QuitOnSignal::exec()
{
    // QCoreApplication::exec forgets a quit that came before it.
    if (requested)
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    return QCoreApplication::exec();
}

bool QuitOnSignal::asked()
{
    return terminationAsked;
}
