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
    // kept: the frame before the reset. afterReset: the frame as the controller said it stands
    // now (a start-up line may have set a tool length or G92 offset). reportsInches: the
    // controller prints positions and offsets in inches ("$13=1").
    FrameRestore(const WorkFrame& kept, const WorkFrame& afterReset, bool reportsInches)
        : kept(kept), afterReset(afterReset), reportsInches(reportsInches)
    {
    }

    // The reply to "$G" right after the reset, before anything is restored.
    void modesAfterReset(const QStringList& reply);
    // The restore gives a G92 offset back: its zero line needs the machine position.
    bool needsPosition() const { return kept.hasG92(); }
    // The lines that make the frame again: units, system, tool length offset and, when G92 held
    // something, the zero line (WorkFrame::zeroLine) that gives it back where the machine stands
    // (machinePosition, needed then). A tool length or G92 offset that the kept frame lacks and
    // the controller holds now is cancelled.
    QList<QByteArray> restoreLines(const Coordinates& machinePosition);
    // The replies to "$#" and "$G" after the restore hold the kept frame: its system, its tool
    // length offset and its G92 offset (the kept work offset less the stored offset of the
    // system and the tool length; without G92, the stored offset and the tool length make the
    // kept work offset), each within the rounding the numbers went through (matches).
    bool readBackMatches(const QStringList& parameters, const QStringList& modes) const;
    // A value read back equals the expected one, both of about this size (mm): they differ by no
    // more than the rounding they went through. The controller prints every number rounded to its
    // print step (0.001 mm, or 0.0001 inch), and the expected value is made of up to three printed
    // numbers (the work offset before the reset, the machine position of the zero line, the
    // stored offset) while the value read back is printed once more: four half steps, and half
    // the last decimal of the zero line. It computes in single precision, which adds a few units
    // of a float's last place at that size, and prints inches converted with its own factor.
    bool matches(double readBack, double expected, double size) const;
    // After a restore that matches: the units as the start-up lines left them.
    QList<QByteArray> keepLines() const;
    // After one that does not: G92 and the tool length offset cleared, the system and the units
    // as they were after the reset.
    QList<QByteArray> undoLines() const;

private:
    // The numbers of the "$#" line "[name:x,y,z]" (or "[TLO:z]") in millimetres; empty when the
    // reply has none.
    QList<double> parameter(const QStringList& reply, const QString& name) const;

    WorkFrame kept;
    WorkFrame afterReset;
    bool reportsInches;
    Coordinates machine{};
};

} // namespace GRBL
