#pragma once

#include "vantrell/jobs/ToolChangerState.h"

// Fetches the next tool (SettingsToolChange::getNextTool) with its fetch G-code and records it as
// the tool in the spindle. When the changer has finished, its state is known again. Without a
// next tool it sends nothing and leaves the state unknown.
class GetToolState : public ToolChangerState
{
    Q_OBJECT
public:
    explicit GetToolState(QState* parent = nullptr);

public Q_SLOTS:
    // The fetch lines are answered.
    void toolGot();

protected:
    void onEntry(QEvent* event) override;

private:
    QString tool;
};
