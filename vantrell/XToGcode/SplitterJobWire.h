#pragma once

#include "vantrell/XToGcode/SplitterJob.h"

#include <QByteArray>
#include <QVector>

#include <polyclipping/clipper.hpp>

// What DXFSplitter and its job's program (dxfsplitterjob) say to each other through the program's
// standard input and output. The splitter writes the job, its values and its shapes, on the
// program's input and closes it. The program writes records: while it makes a pocket, the number
// of rings made so far after each ring; then the program's size and the program it made, in
// pieces, as it writes it; at its end the result: why there is no program, if there is none, and
// the processor time the job used. A record is its kind (one byte), the length of its content
// (four bytes, most significant first) and the content.
class SplitterJobWire
{
public:
    // The program comes in pieces of at most this size, written as it is made, so that neither
    // side ever holds it twice. No record is longer: a count of rings is four bytes, a size eight,
    // a result a few dozen. A head that says more is no record (a program that writes something
    // else, or a broken pipe), and the reader refuses it before it takes anything of its content.
    static constexpr int ProgramPieceBytes = 256 * 1024;
    static constexpr int MaxRecordBytes = ProgramPieceBytes;

    // The job as the splitter writes it.
    static QByteArray jobInput(const SplitterJob::Settings& settings, const QVector<ClipperLib::Paths>& shapes);
    // False when `input` is not one whole job.
    static bool readJobInput(const QByteArray& input, SplitterJob::Settings* settings,
                             QVector<ClipperLib::Paths>* shapes);

    static QByteArray ringsRecord(int rings);
    // The program's whole size, told once before its first piece.
    static QByteArray programSizeRecord(qint64 programBytes);
    // The head of a record that holds `piece` of the program: the piece follows it as it is.
    static QByteArray programPieceHead(int pieceBytes);
    static QByteArray resultRecord(const SplitterJob::Refusal& refusal, qint64 processorNs);

    // The job's result as the program tells it.
    struct Result
    {
        SplitterJob::Refusal refusal;
        QByteArray program;
        qint64 processorNs = 0;
    };

    // Reads the records of the program's output as it comes, in pieces of any size. The program
    // is gathered where it stays: its room is taken once, at the size the job tells, and its pieces
    // are read straight into it (room(), took()).
    class Reader
    {
    public:
        // `maxProgramBytes`: the largest program the job may write; more is no job's output.
        explicit Reader(qint64 maxProgramBytes) : maxProgram(maxProgramBytes) {}
        // Takes the next piece; false once the output holds something that is no record.
        bool add(const QByteArray& output) { return add(output.constData(), output.size()); }
        // Where the next bytes of the output may go, up to `*bytes` of them: inside a piece of the
        // program, the program's own room; else a room of the reader's. Then took() tells how many
        // went there.
        char* room(qint64* bytes);
        // Takes the `bytes` that went into the last room(); false once the output holds something
        // that is no record.
        bool took(qint64 bytes);
        // The rings of the last count read; 0 before the first.
        int rings() const { return ringCount; }
        // Whether the result has been read, with nothing after it: it is the last record.
        bool hasResult() const { return resultRead && !broken; }
        const Result& result() const { return jobResult; }
        // The memory the reader holds for records not yet whole, and for the program read so far.
        qint64 heldBytes() const
        {
            return partial.capacity() + jobResult.program.capacity() + ownRoom.capacity();
        }

    private:
        bool add(const char* data, qint64 bytes);
        // Takes a record's head once it is whole; false when it is no record's.
        bool takeHead();
        // Takes the whole content of a count, a size or a result from `partial`; false when it is
        // none.
        bool takeRecord();
        // Whether the record being read is a piece of the program, whose content goes straight
        // into it.
        bool inProgramPiece() const;

        const qint64 maxProgram;
        // The head of the record being read, then its content unless it is a piece of the program.
        QByteArray partial;
        // Where the output goes outside the program's pieces.
        QByteArray ownRoom;
        bool roomInProgram = false;
        char kind = 0;
        // Bytes of the record's content still to come; -1 while its head is read.
        qint64 contentLeft = -1;
        // The program's size as the job told it (-1 before), and how much of it has come.
        qint64 programSize = -1;
        qint64 programRead = 0;
        bool broken = false;
        int ringCount = 0;
        bool resultRead = false;
        Result jobResult;
    };
};
