/*
 * Lets a state machine take a transition when a job event carries the awaited id.
 */
#include "vantrell/jobs/GcodeProjectTransition.h"

#include "vantrell/jobs/GcodeProjectEvent.h"

GcodeProjectTransition::GcodeProjectTransition(int id) : id(id) {}

bool GcodeProjectTransition::eventTest(QEvent* event)
{
    if (event->type() != GcodeProjectEvent::EventType)
        return false;
    // The type number alone does not prove the class, so a failed cast counts as no match.
    const auto* jobEvent = dynamic_cast<const GcodeProjectEvent*>(event);
    return jobEvent && jobEvent->matches(id);
}

void GcodeProjectTransition::onTransition(QEvent*) {}
