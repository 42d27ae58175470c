#include "sketchvane/cam/TabPathReading.h"

#include "sketchvane/base/WorkerPriority.h"
#include "sketchvane/model/StrukturGraph.h"

#include <QtConcurrent>
#include <iterator>
#include <utility>

TabPathReading::~TabPathReading()
{
    waitForPool();
    // Paths never taken (a project refused) go under the lock the pool wrote them under.
    const std::lock_guard<std::mutex> lock(handOver);
    gathered.clear();
    made.clear();
}

void TabPathReading::gather(XmlReader& reader)
{
    TabPath::Gathered read = TabPath::gather(reader);
    savedNrs.push_back(read.savedNr());
    {
        const std::lock_guard<std::mutex> lock(handOver);
        gathered.push_back(std::move(read));
        made.emplace_back();
    }
    making.push_back(QtConcurrent::run([&read = gathered.back(), &path = made.back(), this] {
        runBelowGui();
        TabPath::Gathered taken;
        {
            const std::lock_guard<std::mutex> lock(handOver);
            // The attributes go as soon as they are taken: they hold the reader's room.
            taken = std::move(read);
            read = TabPath::Gathered();
        }
        TabPath result = taken.make();
        const std::lock_guard<std::mutex> lock(handOver);
        path = std::move(result);
    }));
}

std::vector<TabPath> TabPathReading::take()
{
    waitForPool();
    const std::lock_guard<std::mutex> lock(handOver);
    std::vector<TabPath> paths(std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
    gathered.clear();
    made.clear();
    for (size_t i = 0; i < paths.size(); ++i)
        paths[i].nr = savedNrs[i] ? *savedNrs[i] : StrukturGraph::newNr();
    savedNrs.clear();
    return paths;
}

void TabPathReading::waitForPool()
{
    for (QFuture<void>& future : making)
        future.waitForFinished();
    making.clear();
    // What the pool did before it last let go of the lock is seen through it, also by a checker
    // of threads, which does not see the pool's waiting.
    const std::lock_guard<std::mutex> lock(handOver);
}
