#pragma once

#include "vantrell/jobs/GcodeLineData.h"
#include "vantrell/jobs/ProgramResume.h"

#include <QSharedPointer>
#include <QVector>

// The rows of one job's program followed in job order, for the steps that need to know where the
// program has left the tool: the set-up of "Start at Line" and the return after each tool
// change. Each row is followed once, when a step first asks past it, so building a job of a
// million rows costs nothing here, and the steps of one job share one track.
class ProgramTrack
{
public:
    explicit ProgramTrack(QVector<GcodeLineData> rows);
    ~ProgramTrack();

    // What the rows before end leave behind. Asked in job order, end never goes back.
    const ProgramResume& before(int end);

private:
    QVector<GcodeLineData> rows;
    int followed = 0;
    ProgramResume resume;
};

// A place in a job's program: before the row end of the track's rows.
struct ProgramPlace
{
    QSharedPointer<ProgramTrack> track;
    int end = 0;
};
