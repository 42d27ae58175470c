#include "vantrell/app/GcodeSliceParser.h"

#include <QThread>

namespace {

// Workers at most: more would only take turns with the GUI thread and the 3D view's jobs.
constexpr int MaxWorkers = 4;

int workerCount()
{
    return qBound(1, QThread::idealThreadCount() - 1, MaxWorkers);
}

} // namespace

GcodeSliceParser::GcodeSliceParser(int maxLineLength) : maxLineLength(maxLineLength) {}

GcodeSliceParser::~GcodeSliceParser()
{
    {
        const std::lock_guard<std::mutex> hold(lock);
        stopping = true;
    }
    queued.notify_all();
    for (std::thread& worker : workers)
        worker.join();
}

void GcodeSliceParser::add(QString lines, int count)
{
    {
        const std::lock_guard<std::mutex> hold(lock);
        jobs.push_back(Job{std::move(lines), count, Slice(), false});
    }
    // A worker per slice until there are enough: a short program needs no more than one.
    if (int(workers.size()) < workerCount())
        workers.emplace_back([this] { work(); });
    queued.notify_one();
}

GcodeSliceParser::Slice GcodeSliceParser::take()
{
    std::unique_lock<std::mutex> hold(lock);
    finished.wait(hold, [this] { return jobs.front().done; });
    Slice slice = std::move(jobs.front().parsed);
    jobs.pop_front();
    --next;
    return slice;
}

void GcodeSliceParser::work()
{
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        queued.wait(hold, [this] { return stopping || next < jobs.size(); });
        if (stopping)
            return;
        // The reader only drops a slice once it is done, so the job stays where it is.
        Job& job = jobs[next++];
        hold.unlock();
        Slice parsed = parse(job.lines, job.count);
        hold.lock();
        job.parsed = std::move(parsed);
        job.lines = QString();
        job.done = true;
        finished.notify_all();
    }
}

GcodeSliceParser::Slice GcodeSliceParser::parse(const QString& lines, int count)
{
    Slice slice;
    slice.rows.reserve(count);
    int start = 0;
    for (int i = 0; i < count; ++i) {
        const int end = i + 1 < count ? lines.indexOf(QLatin1Char('\n'), start) : lines.size();
        GcodeLineData row(lines.mid(start, end - start));
        start = end + 1;
        const int length = row.sendLength();
        if (length > maxLineLength) {
            slice.rows.append(std::move(row));
            slice.tooLong = i;
            tooLongSeen = true;
            break;
        }
        slice.sends = slice.sends || length > 0;
        // A line without comments is its own text.
        const QString stripped = GcodeLineData::removeComments(row.getText());
        if (!stripped.isEmpty())
            slice.previewLines.append(stripped);
        slice.rows.append(std::move(row));
    }
    return slice;
}
