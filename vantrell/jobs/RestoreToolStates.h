#pragma once

#include "vantrell/jobs/GcodeState.h"

#include <QStringList>

// Sends the modal state saved by GrblParseState back to the controller after a tool change, so
// the program resumes with its own coordinate system, plane, units, distance and feed modes,
// spindle, coolant, feed and speed, whatever the change and the probing set meanwhile.
class RestoreToolStates : public GcodeState
{
    Q_OBJECT
public:
    explicit RestoreToolStates(QState* parent = nullptr);

    // The restore lines of the words of a parser-state report, in report order and written
    // together: only the words named above, never the motion mode or the tool. A word whose
    // modal group already stands in a line (M7 and M8 both on) starts the next line, because
    // the controller refuses two words of one group in a line. No such word: one empty line.
    static QStringList restoreLines(const QStringList& words);

protected:
    void onEntry(QEvent* event) override;
};
