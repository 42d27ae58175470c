#pragma once

#include "vantrell/grbl/WorkFrame.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace GRBL {

// Makes a work frame kept across a reset again on the controller, and checks it. The reset left
// G54, no G92 and no tool length offset, and then the controller may have run its start-up lines,
// which can select inches or another system: the restore states its units and its system
// explicitly, reads the frame back ("$#" and "$G") and compares it with the kept one. What does
// not match is undone, so that a frame not restored is never left half made. Either way the
// units come back as the controller had them after its start-up lines.
class FrameRestore
{
public:
    // Within this much (mm) a value read back matches.
    static constexpr double Tolerance = 0.001;

    explicit FrameRestore(const WorkFrame& kept) : kept(kept) {}

    // The reply to "$G" right after the reset, before anything is restored.
    void modesAfterReset(const QStringList& reply);
    // The restore gives a G92 offset back: its zero line needs the machine position.
    bool needsPosition() const { return kept.hasG92(); }
    // The lines that make the frame again: units, system, tool length offset and, when G92 held
    // something, the zero line (WorkFrame::zeroLine) that gives it back.
    QList<QByteArray> restoreLines(const QByteArray& zeroLine) const;
    // The replies to "$#" and "$G" after the restore hold the kept frame: its system, its tool
    // length offset and its G92 offset (the kept work offset less the stored offset of the
    // system and the tool length; without G92, the stored offset and the tool length make the
    // kept work offset), each within the tolerance.
    bool readBackMatches(const QStringList& parameters, const QStringList& modes) const;
    // After a restore that matches: the units as the start-up lines left them.
    QList<QByteArray> keepLines() const;
    // After one that does not: G92 and the tool length offset cleared, the system and the units
    // as they were after the reset.
    QList<QByteArray> undoLines() const;

private:
    WorkFrame kept;
    WorkFrame afterReset;
};

} // namespace GRBL
