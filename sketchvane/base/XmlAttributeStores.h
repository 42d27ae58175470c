#pragma once

#include "sketchvane/base/XmlAttributes.h"

#include <memory>
#include <mutex>
#include <vector>

// Stores of attributes, each handed back here once nothing points into it any more and filled
// again: fresh room for every store would cost the system's page faults each time. Stores that
// outlive this go to the system.
class XmlAttributeStores : public std::enable_shared_from_this<XmlAttributeStores>
{
public:
    // An empty store with room for at least this many attributes and bytes.
    std::shared_ptr<XmlAttributeStore> take(int attributes, int bytes);

private:
    void giveBack(XmlAttributeStore* store);

    // The room of a store, unless an element needs more; each part below the size for which the
    // system's allocator maps pages of their own.
    static constexpr int ListRoom = 2048;
    static constexpr int ByteRoom = 64 * 1024;
    // Stores kept for reuse, at most.
    static constexpr size_t Kept = 512;

    std::mutex lock;
    std::vector<std::unique_ptr<XmlAttributeStore>> kept;
};
