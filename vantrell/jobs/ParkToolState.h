#pragma once

#include "vantrell/jobs/ToolChangerState.h"

// Parks the tool in the spindle ("toolchange_currenttool") with its park G-code. When the
// changer has finished, no tool is in the spindle and the changer's state is known again. Without
// a current tool it sends nothing and leaves the state unknown.
class ParkToolState : public ToolChangerState
{
    Q_OBJECT
public:
    explicit ParkToolState(QState* parent = nullptr);

public Q_SLOTS:
    // The park lines are answered.
    void toolParked();

protected:
    void onEntry(QEvent* event) override;
};
