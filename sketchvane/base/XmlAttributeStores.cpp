/*
 * Lends out stores whose deleter brings them back to a list for the next take. The deleter holds
 * this object only weakly, so a store released later is simply deleted. The lock guards the list
 * alone, so stores may be taken and released on different threads.
 */
#include "sketchvane/base/XmlAttributeStores.h"

#include <QtGlobal>

std::shared_ptr<XmlAttributeStore> XmlAttributeStores::take(int attributes, int bytes)
{
    std::unique_ptr<XmlAttributeStore> store;
    // Kept stores have exactly the standard room, so a larger request gets a new one.
    if (attributes <= ListRoom && bytes <= ByteRoom) {
        std::lock_guard<std::mutex> guard(lock);
        if (!kept.empty()) {
            store = std::move(kept.back());
            kept.pop_back();
        }
    }
    if (!store) {
        store = std::make_unique<XmlAttributeStore>();
        store->listRoom = qMax(ListRoom, attributes);
        store->byteRoom = qMax(ByteRoom, bytes);
        store->list.reset(new XmlAttribute[size_t(store->listRoom)]);
        store->bytes.reset(new char[size_t(store->byteRoom)]);
    }
    // A reused store still carries the counts of its last use.
    store->listUsed = 0;
    store->bytesUsed = 0;
    return std::shared_ptr<XmlAttributeStore>(store.release(), [stores = weak_from_this()](XmlAttributeStore* used) {
        if (const std::shared_ptr<XmlAttributeStores> owner = stores.lock())
            owner->giveBack(used);
        else
            delete used;
    });
}

void XmlAttributeStores::giveBack(XmlAttributeStore* store)
{
    // Frees the store on every path that does not keep it: one of unusual size, or one too many.
    std::unique_ptr<XmlAttributeStore> returned(store);
    if (store->listRoom != ListRoom || store->byteRoom != ByteRoom)
        return;
    std::lock_guard<std::mutex> guard(lock);
    if (kept.size() < Kept)
        kept.push_back(std::move(returned));
}
