#pragma once

#include "vantrell/XToGcode/SplitterJob.h"

#include <QByteArray>
#include <QVector>

#include <polyclipping/clipper.hpp>

// What DXFSplitter and its job's program (dxfsplitterjob) say to each other through the program's
// standard input and output. The splitter writes the job, its values and its shapes, on the
// program's input and closes it. The program writes records: while it makes a pocket, the number
// of rings made so far after each ring; at its end the result: why there is no program, if there
// is none, the processor time the job used and the program, which takes the rest of the record. A
// record is its kind (one byte), the length of its content (four bytes, most significant first)
// and the content.
class SplitterJobWire
{
public:
    // The job as the splitter writes it.
    static QByteArray jobInput(const SplitterJob::Settings& settings, const QVector<ClipperLib::Paths>& shapes);
    // False when `input` is not one whole job.
    static bool readJobInput(const QByteArray& input, SplitterJob::Settings* settings,
                             QVector<ClipperLib::Paths>* shapes);

    static QByteArray ringsRecord(int rings);
    static QByteArray resultRecord(const SplitterJob::Refusal& refusal, const QByteArray& program, qint64 processorNs);

    // The job's result as the program tells it.
    struct Result
    {
        SplitterJob::Refusal refusal;
        QByteArray program;
        qint64 processorNs = 0;
    };

    // Reads the records of the program's output as it comes, in pieces of any size.
    class Reader
    {
    public:
        // Takes the next piece; false once the output holds something that is no record.
        bool add(const QByteArray& output);
        // The rings of the last count read; 0 before the first.
        int rings() const { return ringCount; }
        // Whether the result has been read; it is the last record.
        bool hasResult() const { return resultRead; }
        const Result& result() const { return jobResult; }

    private:
        // Takes the result whose content starts at `start` of what was read and ends with it;
        // false when it is none.
        bool takeResult(int start);

        QByteArray pending;
        bool broken = false;
        int ringCount = 0;
        bool resultRead = false;
        Result jobResult;
    };
};
