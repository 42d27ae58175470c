#pragma once

#include "tests/support/Link.h"

#include <QString>
#include <QTimer>

class QSocketNotifier;

namespace GrblSim {

// The controller's end of a pseudo-terminal; the client opens the slave device like a USB
// serial port. Both sides are in raw mode, so bytes pass unchanged.
//
// A master cannot be told when a client opens the slave; it can only see that no slave is
// open (a hang-up). So the slave is opened and closed once at the start, and while no client
// is there the hang-up is polled until it clears.
class PtyLink : public Link
{
    Q_OBJECT
public:
    explicit PtyLink(QObject* parent = nullptr);
    ~PtyLink() override;

    bool open();
    QString slavePath() const { return path; }

    void write(const QByteArray& bytes) override;
    void close() override; // closes the master: the client's reads and writes fail
    bool hasClient() const override { return clientOpen; }

private:
    void readAvailable();
    void writeUnwritten();
    void checkForClient();
    void lostClient();
    void release();

    int master = -1;
    QString path;
    QSocketNotifier* reader = nullptr;
    QSocketNotifier* writer = nullptr;
    QTimer clientPoll{this};
    QByteArray unwritten; // what the pseudo-terminal's buffer could not take yet
    // While what was read is being answered: the answers go out in one write when the read is
    // done, as a USB serial adapter delivers a controller's replies in packets, not a system call
    // and a kernel hand-over for every "ok".
    bool answeringRead = false;
    bool clientOpen = false;
};

} // namespace GrblSim
