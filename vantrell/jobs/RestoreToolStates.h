#pragma once

#include "vantrell/jobs/GcodeState.h"
#include "vantrell/jobs/ProgramResume.h"
#include "vantrell/jobs/ProgramTrack.h"

#include <QStringList>

// Sends the modal state saved by GrblParseState back to the controller after a tool change, so
// the program resumes with its own coordinate system, plane, units, distance and feed modes,
// spindle, coolant, feed and speed, whatever the change and the probing set meanwhile.
//
// After a change inside a program the tool also goes back to where the program left it before
// the program goes on (ProgramResume::approach): up to the machine's top, the frame of the
// positions restored, across, spindle and coolant on as they were, down, and the rest of the
// state. The spindle never starts at the change position, where the program's next move would
// otherwise begin.
class RestoreToolStates : public GcodeState
{
    Q_OBJECT
public:
    explicit RestoreToolStates(QState* parent = nullptr);

    // Makes the step take the tool back to the place in the program before it restores.
    void setReturn(ProgramPlace place);

    // The restore lines of the words of a parser-state report, in report order and written
    // together: only the words named above, never the motion mode or the tool. A word whose
    // modal group already stands in a line (M7 and M8 both on) starts the next line, because
    // the controller refuses two words of one group in a line. No such word: one empty line.
    static QStringList restoreLines(const QStringList& words);
    // The restored words of a report in the three parts of an approach, each part as restore
    // lines (none for an empty part); the rest part also holds the motion mode where it can
    // stand alone (G0, G80, G1 with a feed), since the moves back leave their own.
    static ProgramResume::Modal restoreParts(const QStringList& words);

protected:
    void onEntry(QEvent* event) override;

private:
    ProgramPlace place;
};
