#pragma once

#include "vantrell/jobs/GcodeProjectEvent.h"

#include <QVector3D>

// The jog event (id 2): the jog vector a jog dialog posts into its state machine.
class JogToPositionEvent : public GcodeProjectEvent
{
public:
    static constexpr int Id = 2;

    explicit JogToPositionEvent(const QVector3D& vector);

    QVector3D getVector() const { return vector; }

private:
    QVector3D vector;
};
