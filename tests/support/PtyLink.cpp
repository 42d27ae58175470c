/*
 * Carries bytes between the simulated controller and whichever client opens the slave side of a
 * pseudo-terminal. After open(), a timer polls until the hang-up clears; then reading is enabled
 * and the timer stops, until the loss of the client turns this round again. Outgoing bytes gather
 * in one buffer, which is written as far as the kernel takes it, with a notifier for the rest. The
 * teardown shared by a failed open, close() and the destructor sets the descriptor to -1, which
 * the read and write loops test on each pass.
 */
#include "tests/support/PtyLink.h"

#include "tests/support/GrblSimLog.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace GrblSim {

namespace {

constexpr int clientPollMs = 10;

// Outside raw mode the terminal layer could echo input and translate line ends, so the "\r\n"
// after a reply might arrive changed.
bool makeRaw(int fd)
{
    termios tio{};
    if (tcgetattr(fd, &tio) != 0)
        return false;
    cfmakeraw(&tio);
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

} // namespace

PtyLink::PtyLink(QObject* parent) : Link(parent)
{
    connect(&clientPoll, &QTimer::timeout, this, &PtyLink::checkForClient);
}

PtyLink::~PtyLink()
{
    // Unlike close(), this emits no signal while the object is being destroyed.
    release();
}

bool PtyLink::open()
{
    // Non-blocking, because the read and write loops run until the kernel reports EAGAIN; a
    // blocking master would stall the event loop there.
    master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    char name[128];
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0
        || ptsname_r(master, name, sizeof name) != 0 || !makeRaw(master)) {
        qCWarning(lcGrblSim) << "cannot open a pseudo-terminal:" << strerror(errno);
        release();
        return false;
    }
    path = QString::fromLocal8Bit(name);
    // Raw mode for the slave side too; closing it again leaves the master in its hang-up state.
    const int slave = ::open(name, O_RDWR | O_NOCTTY);
    const bool slaveRaw = slave >= 0 && makeRaw(slave);
    if (slave >= 0)
        ::close(slave);
    if (!slaveRaw) {
        qCWarning(lcGrblSim) << "cannot set up" << path << strerror(errno);
        release();
        return false;
    }
    // Off until a client is there: a hung-up master counts as readable all the time, so the
    // notifier would fire without pause.
    reader = new QSocketNotifier(master, QSocketNotifier::Read, this);
    reader->setEnabled(false);
    connect(reader, &QSocketNotifier::activated, this, &PtyLink::readAvailable);
    // Enabled only while bytes are waiting, since a master with room in its buffer is always
    // writable.
    writer = new QSocketNotifier(master, QSocketNotifier::Write, this);
    writer->setEnabled(false);
    connect(writer, &QSocketNotifier::activated, this, &PtyLink::writeUnwritten);
    clientPoll.start(clientPollMs);
    qCDebug(lcGrblSim) << "pseudo-terminal" << path;
    return true;
}

void PtyLink::write(const QByteArray& bytes)
{
    if (master < 0)
        return;
    unwritten.append(bytes);
    if (!answeringRead)
        writeUnwritten();
}

void PtyLink::close()
{
    if (master < 0)
        return;
    // Remembered first, as release() clears the flag; receivers of the signal then find the link
    // already closed.
    const bool hadClient = clientOpen;
    release();
    if (hadClient)
        Q_EMIT clientDisconnected();
}

void PtyLink::readAvailable()
{
    char buffer[4096];
    // A receiver of received() may close the link, so the descriptor is tested again before each
    // read.
    while (master >= 0) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n > 0) {
            answeringRead = true;
            Q_EMIT received(QByteArray(buffer, int(n)));
            answeringRead = false;
            writeUnwritten();
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            if (n == 0 || errno != EAGAIN)
                lostClient(); // EIO: the last client closed the slave
            return;
        }
    }
}

void PtyLink::writeUnwritten()
{
    while (master >= 0 && !unwritten.isEmpty()) {
        // The kernel may take only part: if 100 of 300 bytes go, the other 200 move to the front
        // for the next pass.
        const ssize_t n = ::write(master, unwritten.constData(), size_t(unwritten.size()));
        if (n > 0) {
            unwritten.remove(0, int(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            if (errno != EAGAIN)
                unwritten.clear();
            break;
        }
    }
    if (writer)
        writer->setEnabled(master >= 0 && !unwritten.isEmpty());
}

void PtyLink::checkForClient()
{
    // The zero timeout makes this return at once. POLLHUP is reported without being asked for, and
    // its absence means that a client holds the slave open.
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 0) < 0 || (p.revents & POLLHUP))
        return;
    clientPoll.stop();
    clientOpen = true;
    reader->setEnabled(true);
    qCDebug(lcGrblSim) << "client opened" << path;
    Q_EMIT clientConnected();
}

// The master stays open, so the next client can use the same path.
void PtyLink::lostClient()
{
    reader->setEnabled(false);
    clientOpen = false;
    qCDebug(lcGrblSim) << "client closed" << path;
    clientPoll.start(clientPollMs);
    Q_EMIT clientDisconnected();
}

// May run twice, as when close() is followed by the destructor: the second time there is no
// descriptor left to close.
void PtyLink::release()
{
    clientPoll.stop();
    clientOpen = false;
    unwritten.clear();
    // The notifiers may be the callers; they go with this object.
    if (reader)
        reader->setEnabled(false);
    if (writer)
        writer->setEnabled(false);
    if (master >= 0)
        ::close(master);
    master = -1;
}

} // namespace GrblSim
