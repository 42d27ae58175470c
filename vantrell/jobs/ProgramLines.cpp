/*
 * Turns a range of program rows into messages one call at a time behind a forward-moving cursor,
 * so the step's messages need not all be built up front.
 */
#include "vantrell/jobs/ProgramLines.h"

#include "vantrell/jobs/GrblBrowserMessage.h"
#include "vantrell/jobs/ModelGcode.h"

ProgramLines::ProgramLines(ModelGcode* model, QVector<GcodeLineData> rows, int begin, int end, bool toolChange)
    : model(model), rows(std::move(rows)), nextRow(begin), end(end), toolChange(toolChange)
{
}

ProgramLines::~ProgramLines()
{
    // The last holder of a replaced program's rows may be this source.
    releaseProgramRows(std::move(rows));
}

GRBL::Message::GrblMessagePtr ProgramLines::next()
{
    while (nextRow < end) {
        const int row = nextRow++;
        const GcodeLineData& line = rows.at(row);
        // The share is of the whole program, not of this step: row 50 of 200 gives 25 even when
        // the step begins there.
        const int rowPercent = progressPercent(row, rows.size());
        if (rowPercent != percent) {
            percent = rowPercent;
            progress = QString::number(percent) + QLatin1Char('%');
        }
        const int skippedWord = toolChange ? line.toolChangeWord() : -1;
        if (GRBL::Message::GrblMessagePtr message = buildRowMessage(line, skippedWord, model, row, progress))
            return message;
    }
    return {};
}

GRBL::LineSourcePtr ProgramLines::copy() const
{
    // Starts at nextRow, so the copy yields only rows not yet taken here, and advancing one leaves
    // the other in place.
    return GRBL::LineSourcePtr(new ProgramLines(model, rows, nextRow, end, toolChange));
}
