#pragma once

#include "vantrell/jobs/GcodeLineData.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// Parses the lines of a program on worker threads of its own while the file is still being read:
// the reader hands over slices of lines in file order, and takes the parsed slices back in the
// same order. A slice comes as one text, its lines joined by "\n", so that the reader makes no
// string per line: a program of a million lines takes a good part of its time getting the memory
// of its rows, which the workers now share. The global thread pool, whose threads the 3D view
// waits for every frame, stays free.
//
// The slices go through a lock of the standard library rather than through Qt's futures, so that
// a thread checker can follow every hand-over.
class GcodeSliceParser
{
public:
    // Lines per slice: enough to make a slice's hand-over cheap, few enough to keep every worker
    // busy on a program of some ten thousand lines.
    static constexpr int SliceLines = 8192;

    struct Slice
    {
        // The parsed lines, one per line handed over.
        QVector<GcodeLineData> rows;
        // The comment-free lines that hold anything: the 3D preview's input.
        QStringList previewLines;
        // The index (in the slice) of the first line that sends more than the limit; -1 when none.
        int tooLong = -1;
        // Some line of the slice sends anything.
        bool sends = false;
    };

    // maxLineLength: the characters a line may send.
    explicit GcodeSliceParser(int maxLineLength);
    // Stops the workers; slices not taken are dropped.
    ~GcodeSliceParser();
    GcodeSliceParser(const GcodeSliceParser&) = delete;
    GcodeSliceParser& operator=(const GcodeSliceParser&) = delete;

    // Queues the next slice: count lines joined by "\n" (which no line holds).
    void add(QString lines, int count);
    // The oldest slice not taken yet, once parsed; call it only as often as add.
    Slice take();
    // Some slice parsed so far holds a line that sends too much: reading on cannot help.
    bool refused() const { return tooLongSeen; }

private:
    struct Job
    {
        QString lines;
        int count = 0;
        Slice parsed;
        bool done = false;
    };

    void work();
    Slice parse(const QString& lines, int count);

    const int maxLineLength;
    std::mutex lock;
    std::condition_variable queued;
    std::condition_variable finished;
    // Slices handed over and not taken yet, oldest first; the first `next` of them are being
    // parsed or are parsed.
    std::deque<Job> jobs;
    std::size_t next = 0;
    bool stopping = false;
    std::atomic<bool> tooLongSeen{false};
    std::vector<std::thread> workers;
};
