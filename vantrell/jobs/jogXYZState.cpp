/*
 * Hands the vector of a jog event to the jog step that owns it whenever one of the region's states
 * is entered.
 */
#include "vantrell/jobs/jogXYZState.h"

#include "vantrell/jobs/JogToPositionEvent.h"

jogXYZState::jogXYZState(QVector3D* vector, QState* parent) : ProjectState(parent), vector(vector) {}

bool jogXYZState::takeVector(const QEvent* event, QVector3D& vector)
{
    if (!event || event->type() != GcodeProjectEvent::EventType)
        return false;
    const auto* jog = dynamic_cast<const JogToPositionEvent*>(event);
    if (!jog)
        return false;
    vector = jog->getVector();
    return true;
}

void jogXYZState::onEntry(QEvent* event)
{
    // The result is ignored because entry through any other event must keep the current vector.
    takeVector(event, *vector);
}
