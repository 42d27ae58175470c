#pragma once

#include "vantrell/grbl/Coordinates.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace GRBL {

// The work frame the controller holds, as far as the controller has told it: the active
// coordinate system (G54-G59), the tool length offset (G43.1), whether a G92 offset is set, and
// the work coordinate offset (WCO) of its status reports, which is the active system's stored
// offset plus the G92 offset plus, on Z, the tool length offset. Every reset of the controller
// clears the G92 and tool length offsets and selects G54 again; the stored offsets of G54-G59
// stay. Learned from the lines the controller answered "ok", its parser-state reports ("[GC:…]")
// and its status reports, never from what a line was meant to do before the controller took it.
class WorkFrame
{
public:
    // The controller was reset: G54, millimetres, no G92 or tool length offset. Its offset is
    // not known until a report has given it.
    void controllerReset();
    // A line the controller answered "ok". A start-up line stored with "$N0=" or "$N1=" is run
    // as it is stored.
    void lineAccepted(const QByteArray& line);
    // The controller was reset while these lines were unanswered: one that changes the frame may
    // have entered its parser (which takes such a line, and reports its offset, before the motion
    // ahead of it has finished), so the frame it held is not known.
    void resetOver(const QList<QByteArray>& unanswered);
    // The reply to "$G": its parser-state line "[GC:G0 G54 G17 G21 …]".
    void modesReported(const QStringList& reply);
    // A status report; carriedOffset when it held a "WCO:" field, offset its value.
    void reported(bool carriedOffset, const Coordinates& offset);
    // The controller's report units changed ("$13"): the offset reported before may have been
    // read in the other units, and is known again from the next report that carries one.
    void reportUnitsChanged();

    // G54 + system is active.
    int system() const { return activeSystem; }
    // G20 is active (from the lines answered and the parser-state reports).
    bool inInches() const { return inches; }
    double toolLength() const { return toolOffset; }
    bool hasG92() const { return g92Set; }
    Coordinates offset() const { return workOffset; }
    // A report since the controller's last reset gave the offset.
    bool offsetReportedSinceReset() const { return offsetSinceReset; }
    // The work offset of the last report holds since the controller's last reset and every change
    // of the frame since (a report came after the line that made it), and every part is known.
    bool isKnown() const { return offsetCurrent && toolKnown && !changeUnanswered; }
    // A line that changes the frame was unanswered when the controller was reset.
    bool hadChangeUnanswered() const { return changeUnanswered; }
    // A reset clears something of it: a system other than G54, a tool length offset, a G92
    // offset, or what a line unanswered at the reset may have changed.
    bool holdsWhatResetClears() const
    {
        return activeSystem != 0 || toolOffset != 0 || g92Set || !toolKnown || changeUnanswered;
    }
    // The line that gives the G92 offset back when the machine stands at machinePosition, once
    // the system and the tool length offset are made again: the work position there, as it was,
    // to the last digit the controller printed (ZeroDecimals in millimetres).
    QByteArray zeroLine(const Coordinates& machinePosition) const;
    static constexpr int ZeroDecimals = 4;

private:
    int activeSystem = 0;
    double toolOffset = 0;
    bool toolKnown = true;
    bool inches = false;
    bool g92Set = false;
    Coordinates workOffset{};
    bool offsetSinceReset = false;
    bool offsetCurrent = false;
    bool changeUnanswered = false;
};

} // namespace GRBL
