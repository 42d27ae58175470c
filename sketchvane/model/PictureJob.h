#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <thread>

// A picture made for a row of the import dialog (a file chosen, a transparency mapping) on a
// thread of its own below the window's priority (runBelowGui): the work gets a stop flag, which
// the decoding looks at before each read of the file, and a share done in thousandths. The
// window's thread is told through finished() (queued), and only takes the finished picture then.
// The job stops when the program quits; destroying it stops it and waits for its thread, which
// the next read ends.
class PictureJob : public QObject
{
    Q_OBJECT
public:
    using Work = std::function<void(const std::atomic<bool>& stop, std::atomic<int>& done)>;

    explicit PictureJob(Work work);
    ~PictureJob() override;

    // The work stops at its next read; finished() still comes.
    void stop() { stopped = true; }
    bool stopRequested() const { return stopped; }
    // The share done, from 0 to 1.
    double share() const { return double(done) / 1000.0; }

Q_SIGNALS:
    // The work has ended, stopped or not; emitted on the window's thread.
    void finished();

private:
    std::atomic<bool> stopped{false};
    std::atomic<int> done{0};
    std::thread thread;
};
