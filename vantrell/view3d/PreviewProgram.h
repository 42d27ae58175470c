#pragma once

#include "vantrell/view3d/GcodeWordParser.h"
#include "vantrell/view3d/ToolPath.h"

#include <QStringList>
#include <QVector>

// A program made ready for a preview: one record per non-empty line and the tool path of those
// records. Making it is the slow part of showing a program (a million lines take a good part of a
// second) and touches no scene object, so it is done on a worker thread; the preview
// (Gcoderenderhelper::setProgram) then only puts it into the scene, in the GUI thread.
struct PreviewProgram
{
    static PreviewProgram fromLines(const QStringList& lines);

    QVector<GcodeWordParser> records;
    ToolPath path;
};
