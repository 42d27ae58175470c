/*
 * Gathers the first fault of a reading through one pointer shared by all threads: the constructor
 * sets it, the static functions find the living object by it, and the destructor clears it. Faults
 * noted while it is null are dropped.
 */
#include "sketchvane/base/ValueFaults.h"

#include <QLatin1String>
#include <atomic>

namespace {

std::atomic<ValueFaults*> noting{nullptr};

// A value of thousands of digits is named by its beginning.
QString shown(const QString& value)
{
    const int Shown = 40;
    return value.size() > Shown ? value.left(Shown) + QStringLiteral("…") : value;
}

} // namespace

ValueFaults::ValueFaults()
{
    noting = this;
}

ValueFaults::~ValueFaults()
{
    // Threads that note must be done by now: note goes on using the object it has loaded.
    noting = nullptr;
}

void ValueFaults::noteNoNumber(const QString& element, const char* attribute, const QString& value)
{
    // Spares building the text when nothing would keep it.
    if (noting)
        note(tr("the value %1=\"%2\" of an element %3 is not a number").arg(QLatin1String(attribute), shown(value), element));
}

void ValueFaults::noteNoInteger(const QString& element, const char* attribute, const QString& value)
{
    if (noting)
        note(tr("the value %1=\"%2\" of an element %3 is not a whole number in range")
                 .arg(QLatin1String(attribute), shown(value), element));
}

void ValueFaults::note(const QString& fault)
{
    // Loaded once, so that the test and the use see the same object.
    ValueFaults* faults = noting;
    if (!faults)
        return;
    const std::lock_guard<std::mutex> guard(faults->lock);
    // Among several threads, the first to get the lock counts.
    if (faults->found.isEmpty())
        faults->found = fault;
}

QString ValueFaults::first() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return found;
}
