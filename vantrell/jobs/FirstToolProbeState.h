#pragma once

#include "vantrell/jobs/ToolProbeState.h"

// Measures the job's first tool like ToolProbeState, but stores its height as the reference
// against which every later tool's offset is computed.
class FirstToolProbeState : public ToolProbeState
{
    Q_OBJECT
public:
    explicit FirstToolProbeState(QState* parent = nullptr);
};
