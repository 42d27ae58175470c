/*
 * Parses each non-empty line into a record, then derives the path; skipped lines make record
 * indexes differ from line indexes.
 */
#include "vantrell/view3d/PreviewProgram.h"

PreviewProgram PreviewProgram::fromLines(const QStringList& lines)
{
    PreviewProgram program;
    program.records.reserve(lines.size());
    for (const QString& line : lines)
        if (!line.isEmpty())
            program.records.append(GcodeWordParser(line));
    program.path = ToolPath(program.records);
    return program;
}
