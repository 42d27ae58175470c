/*
 * Keeps the id given at construction and compares it with an awaited one.
 */
#include "vantrell/jobs/GcodeProjectEvent.h"

GcodeProjectEvent::GcodeProjectEvent(int id) : QEvent(EventType), id(id) {}

bool GcodeProjectEvent::matches(int id) const
{
    return id == this->id;
}
