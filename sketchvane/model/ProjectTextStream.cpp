#include "sketchvane/model/ProjectTextStream.h"

#include "sketchvane/base/GuiBreath.h"
#include "sketchvane/base/WorkerPriority.h"

#include <pthread.h>

namespace {

// Pieces unpacked ahead of the reading, at most.
const size_t PiecesAhead = 8;

} // namespace

ProjectTextStream::ProjectTextStream(QByteArray bytes)
    : unpacker(std::move(bytes)), worker(&ProjectTextStream::unpack, this)
{
}

ProjectTextStream::~ProjectTextStream()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    changed.notify_all();
    worker.join();
}

void ProjectTextStream::unpack()
{
    // Named, so that its processor time can be told apart.
    pthread_setname_np(pthread_self(), "unpacking");
    runBelowGui();
    for (;;) {
        QByteArray piece = unpacker.next();
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [this] { return stopping || discarding || ready.size() < PiecesAhead; });
        if (stopping)
            return;
        const bool last = piece.isEmpty();
        if (!discarding)
            ready.push_back(std::move(piece));
        if (last) {
            ended = true;
            guard.unlock();
            changed.notify_all();
            return;
        }
        guard.unlock();
        changed.notify_all();
    }
}

QByteArray ProjectTextStream::next()
{
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [this] { return !ready.empty() || ended; });
    if (ready.empty())
        return QByteArray();
    QByteArray piece = std::move(ready.front());
    // The empty piece at the end stays, for every later call.
    if (!piece.isEmpty())
        ready.pop_front();
    guard.unlock();
    changed.notify_all();
    return piece;
}

bool ProjectTextStream::whole(QString* reason)
{
    {
        std::unique_lock<std::mutex> guard(lock);
        discarding = true;
        ready.clear();
        changed.notify_all();
        // The unpacking thread runs below the window's priority: on processors that other
        // programs keep busy it can fall seconds behind, and the window goes on meanwhile, the
        // lock let go.
        GuiBreath::waitGivingTurns(changed, guard, [this] { return ended; });
    }
    return unpacker.whole(reason);
}
