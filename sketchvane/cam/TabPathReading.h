#pragma once

#include "sketchvane/cam/TabPath.h"

#include <QFuture>
#include <deque>
#include <mutex>
#include <vector>

class XmlReader;

// The tab paths of a cut being read: the reader's thread gathers each "StrukturGraph" element's
// attributes, and the global pool takes the path's values from them (most of the reading of a
// large cut) while the reader goes on, through the rest of the cut and through the operations
// after it.
class TabPathReading
{
public:
    TabPathReading() = default;
    // Waits for the pool: its work points into this.
    ~TabPathReading();
    TabPathReading(const TabPathReading&) = delete;
    TabPathReading& operator=(const TabPathReading&) = delete;

    // Gathers the "StrukturGraph" element the reader is in, to its end, as TabPath::readXml
    // reads it, and has the pool make its path.
    void gather(XmlReader& reader);
    // Every path gathered, in the order read, once the pool has made them all, with the number
    // it was saved with, or else one from the graph counter now.
    std::vector<TabPath> take();
    // Waits until the pool has made every path gathered.
    void waitForPool();

private:
    // Deques, so that what the pool works on stays put.
    std::deque<TabPath::Gathered> gathered;
    std::deque<TabPath> made;
    std::vector<QFuture<void>> making;
    // The numbers the paths were saved with, in the order read.
    std::vector<std::optional<uint32_t>> savedNrs;
    // The gathered attributes and the paths are handed over under a lock of this class's own,
    // which, unlike the pool's waiting, the thread checker sees.
    std::mutex handOver;
};
