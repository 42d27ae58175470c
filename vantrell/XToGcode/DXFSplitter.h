#pragma once

#include "vantrell/XToGcode/SplitterJob.h"
#include "vantrell/platform/ProcessorTimeLimit.h"
#include "vantrell/platform/ProgramMemoryLimit.h"
#include "vantrell/platform/ProgramStandstill.h"
#include "vantrell/view3d/GcodeWordParser.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>

#include <polyclipping/clipper.hpp>

class WatchedProgram;

// Turns dxf2gcode's export of a pocket or contour job (the drawing's contours at a depth of
// practically zero, one block of lines per shape) into the milling program: it collects the
// shapes, makes each a polygon, combines them under the even-odd rule (a shape inside another is
// a hole, one inside a hole an island again), offsets the area by the cutter radius and writes
// G-code that mills every path at each depth pass, down to the depth.
//
// The work runs on a thread of the global pool, which starts the job's program ("Module/DXF/
// dxfsplitterjob" of the installation), reads the shapes while it starts, hands it the rest, a
// SplitterJob, and waits for it, reading the program it writes straight into the program's room;
// finished() reports the end through the event loop, after which getGcode() holds the program. A
// job whose cutter diameter is not above 0, or whose depth per pass is not above 0 while the depth
// is, gives the empty program. A job reports its progress (the pocket's rings, its processor time,
// the job program's included) at least every second. It ends early, with the empty program and a
// reason (getError), when it is cancelled or uses more processor time than its limit (or, where
// that cannot be read, than ten times the limit by the clock), when its program holds more memory
// than its memory limit or writes what is no job's output (a flood of ring counts is stopped at
// the first count that does not follow the last, and at the latest where the program's bound ends
// a pocket's rings), or when its program stands still
// (see ProgramStandstill), within a fraction of a second even in the middle of one offset of a
// detailed drawing: the job's program is killed, so nothing of the work goes on and its memory is
// free at once. It also ends with a reason when its program would be larger than the largest it
// may write (the reason names the size, or for a pocket what its first rings already make), when
// the job's program cannot be started or stops without its result; a drawing without a closed
// outline gives no tool path, and getError says so.
class DXFSplitter : public QObject
{
    Q_OBJECT
public:
    // `installationDir`: the folder holding "Module"; the application's folder unless a test
    // gives another.
    explicit DXFSplitter(QObject* parent = nullptr,
                         const QString& installationDir = QCoreApplication::applicationDirPath());
    static constexpr int DefaultTimeLimitMs = 60000;
    // The largest program a job writes: its preview and its job hold every line.
    static constexpr qint64 DefaultMaxProgramBytes = 64000000;
    // The memory a job's program may hold, resident, it and its descendants together.
    static constexpr qint64 DefaultMemoryLimitBytes = 2000000000;

    // Cancels a running job and waits for its end, which comes at once: its program is killed.
    ~DXFSplitter() override;

    // Starts a job on `lines` (dxf2gcode's export without its first four lines) in millimetres
    // (feed mm/min, speed rev/min, depth positive downwards); `mode` a SplitMode. Refused, with
    // false, while a job runs: a job runs from here until its finished().
    bool split(const QStringList& lines, float feed, float speed, float depth, float depthPerPass,
               float toolDiameter, int mode);
    // The program of the last finished job: its lines, each ended by a line feed.
    QByteArray getGcode() const;
    // The same program one line per element, for those who take it so (the preview).
    QStringList getGcodeLines() const;
    bool isRunning() const { return running; }
    // The SplitMode of the running or last job.
    int splitMode() const { return settings.mode; }
    // Why the last finished job has no tool path, for the user; empty when it has some.
    QString getError() const { return running ? QString() : error; }
    // Ends the running job soon; its finished() still comes, with the empty program.
    void cancel() { cancelled = true; }
    // How much processor time a job may use before it ends with the empty program; for the
    // next split().
    void setTimeLimit(int milliseconds) { limit.setLimitMs(milliseconds); }
    // How much memory a job's program may hold before the job ends with the empty program; for
    // the next split().
    void setMemoryLimit(qint64 bytes) { memory.setLimitBytes(bytes); }
    int timeLimitMs() const { return int(limit.limitMs()); }
    // The largest program a job may write; for the next split().
    void setMaxProgramBytes(qint64 bytes) { maxProgramBytes = std::min<qint64>(bytes, std::numeric_limits<int>::max()); }

Q_SIGNALS:
    void finished();
    // The job works on: the pocket's rings made so far (0 for a contour) and the processor time
    // it has used, in whole seconds. Emitted by the worker, so it arrives queued.
    void progress(int rings, int seconds);

private Q_SLOTS:
    void pathSplitted();

private:
    // The worker: collects the shapes, then watches the job's program that makes the tool paths
    // and the program, and takes its results.
    void run();
    // Watches the job's program, which has its shapes, and takes its program and reason.
    void runJob(WatchedProgram& job);
    // False when the job must end before all shapes are read.
    bool initPath();
    void processShape();
    // Whether the job must end now: cancelled or out of processor time (the reason goes to
    // `error`). While the job's program runs, this thread only watches it: its own time then is
    // not the work's, and is not counted (on a busy machine or in a checking build the watching
    // alone could use up the limit of a program that waits).
    bool mustStop(bool watchingProgram = false);

    // Held by the worker from its start to its end, and by the GUI thread while it fills the
    // members below for a job and when it takes them over after the job: hand-overs that a
    // thread checker can follow (it cannot see Qt's own locks).
    std::mutex members;
    QStringList lines;
    QVector<ClipperLib::Paths> shapePaths;
    QVector<GcodeWordParser> shapeLines;
    QByteArray gcode;
    // The job's values, handed to its SplitterJob.
    SplitterJob::Settings settings;
    // The program that runs the job (SplitterJob), an absolute path.
    QString jobProgram;
    // The job's values allow a program (see the class comment).
    bool valid = false;
    QString error;
    // From split() until finished(); the GUI thread's own, as is the next.
    bool running = false;
    qint64 maxProgramBytes = DefaultMaxProgramBytes;
    std::atomic<bool> cancelled{false};
    ProcessorTimeLimit limit{DefaultTimeLimitMs};
    // A job's program that neither computes nor waits for a processor for WallClockFactor times
    // the limit waits for something that never comes: it is stopped.
    ProgramStandstill standstill{qint64(DefaultTimeLimitMs) * ProcessorTimeLimit::WallClockFactor};
    // Looked at each time the worker looks at the job; the job's program is also bounded by the
    // system from its start.
    ProgramMemoryLimit memory{DefaultMemoryLimitBytes};
    QFutureWatcher<void> watcher;
    QFuture<void> future;
};
