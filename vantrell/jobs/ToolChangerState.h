#pragma once

#include "vantrell/jobs/GcodeState.h"

#include <functional>

class SettingsToolChange;

// What the two steps of the automatic tool changer share: a tool's G-code sent as job lines,
// then a marker dwell whose answer means that the changer has finished the move. While the move
// runs, the settings key "toolchange_state" holds "unkown", so an interrupted change is noticed
// when the work page next opens.
class ToolChangerState : public GcodeState
{
    Q_OBJECT
public:
    // The value of "toolchange_state" while a tool is being parked or fetched.
    static const QString UnknownState;

    explicit ToolChangerState(QState* parent = nullptr);

protected:
    // The tool-change settings of the hub; null when none are registered.
    static SettingsToolChange* settings();
    // Stops spindle and coolant, hands the lines to the link as job lines (bracketed expressions
    // are evaluated when written, a T word sets the next tool), then the marker, and the closing
    // dwell; without lines only the closing dwell. The marker's answer calls moved when the
    // controller accepted every line. Then marks the changer's state unknown: the marker cannot
    // be answered before that.
    void sendToolGcode(const QStringList& lines, const std::function<void()>& moved);
};
