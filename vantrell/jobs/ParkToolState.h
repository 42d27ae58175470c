#pragma once

#include "vantrell/jobs/GcodeState.h"

// The step that parks the tool in the spindle at the end of a job run with tool change.
// Placeholder until the tool changer's steps are built: it sends only its closing dwell.
class ParkToolState : public GcodeState
{
    Q_OBJECT
public:
    explicit ParkToolState(QState* parent = nullptr);
};
