#include "sketchvane/cam/TabPathReading.h"

#include <QtConcurrent>
#include <iterator>
#include <utility>

TabPathReading::~TabPathReading()
{
    waitForPool();
}

void TabPathReading::gather(XmlReader& reader)
{
    gathered.push_back(TabPath::gather(reader));
    made.emplace_back();
    making.push_back(QtConcurrent::run([&read = gathered.back(), &path = made.back(), this] {
        TabPath result = read.make();
        const std::lock_guard<std::mutex> lock(handOver);
        // The attributes go as soon as they are taken: they hold the reader's room.
        read = TabPath::Gathered();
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
    return paths;
}

void TabPathReading::waitForPool()
{
    for (QFuture<void>& future : making)
        future.waitForFinished();
    making.clear();
}
