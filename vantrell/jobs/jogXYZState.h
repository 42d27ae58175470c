#pragma once

#include "vantrell/jobs/ProjectState.h"

#include <QVector3D>

// One of the two states of a jog step's vector region. A jog event that arrives while a jog line
// is on its way moves the region to its other state, whose entry takes the event's vector into
// the jog step: so the vector can change at any time, and the next jog line uses the newest one.
class jogXYZState : public ProjectState
{
    Q_OBJECT
public:
    // vector: the jog vector of the owning jog step, which outlives this state.
    jogXYZState(QVector3D* vector, QState* parent);

    // Copies the vector of a jog event into vector; false (and vector unchanged) for any other
    // event.
    static bool takeVector(const QEvent* event, QVector3D& vector);

protected:
    void onEntry(QEvent* event) override;

private:
    QVector3D* vector;
};
