#pragma once

#include "vantrell/jobs/GcodeState.h"

// Applies the tool-length offset of the tool just measured against the job's first tool
// (G43.1). While either height is unmeasured (a probe failed or never ran) it applies nothing:
// the change is stopped instead.
class SetToolOffsetState : public GcodeState
{
    Q_OBJECT
public:
    explicit SetToolOffsetState(QState* parent = nullptr);

protected:
    void onEntry(QEvent* event) override;
};
