#include "vantrell/jobs/ProgramTrack.h"

#include "vantrell/jobs/ModelGcode.h"

ProgramTrack::ProgramTrack(QVector<GcodeLineData> rows) : rows(std::move(rows)) {}

ProgramTrack::~ProgramTrack()
{
    // The last holder of a replaced program's rows may be this track.
    releaseProgramRows(std::move(rows));
}

const ProgramResume& ProgramTrack::before(int end)
{
    for (const int last = qMin(end, rows.size()); followed < last; ++followed)
        resume.follow(rows.at(followed));
    return resume;
}
