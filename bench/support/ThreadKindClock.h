#pragma once

#include <QString>
#include <atomic>
#include <map>
#include <thread>

namespace Bench {

// The processor time of the program's threads between start() and stop(), summed by kind: the
// thread's name (threads that end on the way count with what they had used when last looked
// at, every few milliseconds), the main thread as "GUI thread". Threads that run the whole time
// count only what they used in between.
class ThreadKindClock
{
public:
    ThreadKindClock() = default;
    ~ThreadKindClock();
    ThreadKindClock(const ThreadKindClock&) = delete;
    ThreadKindClock& operator=(const ThreadKindClock&) = delete;

    void start();
    // Stops looking; the seconds and threads of each kind, as "kind (threads) seconds, ...".
    QString stop();

private:
    struct Seen
    {
        QString kind;
        double startSeconds = -1.0;
        double lastSeconds = 0.0;
    };
    void look(bool first);

    std::map<int, Seen> threads;
    std::atomic<bool> looking{false};
    std::thread looker;
    int lookerId = 0;
};

} // namespace Bench
