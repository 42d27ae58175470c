#pragma once

#include "vantrell/grbl/LineSource.h"
#include "vantrell/jobs/GcodeLineData.h"

#include <QPointer>
#include <QString>
#include <QVector>

class ModelGcode;

// The rows begin to end - 1 of a loaded program as the lines of one job step. The rows are the
// program as it was when the job was built (shared with the model, not copied); each row's message
// is made when the link is about to write it and reports to the row while the model exists. With
// tool change, an M6 row (which ends the step) goes out without its M6 word. Rows with nothing to
// send are passed over.
class ProgramLines : public GRBL::LineSource
{
public:
    ProgramLines(ModelGcode* model, QVector<GcodeLineData> rows, int begin, int end, bool toolChange);
    ~ProgramLines() override;

    GRBL::Message::GrblMessagePtr next() override;
    GRBL::LineSourcePtr copy() const override;

private:
    QPointer<ModelGcode> model;
    QVector<GcodeLineData> rows;
    int nextRow;
    int end;
    bool toolChange;
    // Neighbouring rows mostly report the same progress: their messages share one text.
    int percent = -1;
    QString progress;
};
