#pragma once

#include "vantrell/XToGcode/ConverterWorker.h"
#include "vantrell/XToGcode/ImageStats.h"
#include "vantrell/XToGcode/ReliefHeights.h"

#include <QObject>
#include <QString>

// Turns a grey picture into a relief-milling program. For every pixel it finds the height at which
// the cutter rests on the highest surface under its footprint (ReliefHeights), then writes raster
// passes across the picture, along Y, along X or both, in alternating directions, two decimals a
// number. The program starts the spindle and ends with "G53 G0 Z0"; it does not stop the spindle
// (the job that runs it does).
//
// A job runs on a thread of the global pool, which hands blocks of columns to a pool of its own;
// calcProgress() and gcodeGenerated() are emitted from that thread. A job whose record cannot make
// a program (see Problem) gives an empty one; every height written lies within
// [-|reliefDepth|, 0].
class ImageToGcode : public QObject
{
    Q_OBJECT
public:
    // Why a record cannot make a program.
    enum class Problem {
        None,
        NoLineStep,   // lineStep is not above 0: the passes would never end
        NoImage,      // no pixels
        PixelsNotSized,  // pixels do not hold sizePx columns of sizePx rows
        NoFootprint,  // the kernel is empty or lacks its centre cell
        NotFinite,    // reliefDepth or sizeMM is infinite or not a number
    };
    static Problem check(const ImageStats& stats);

    // Milliseconds the stages of the last job took.
    struct StageTimes
    {
        double heights = 0;
        double text = 0;
    };

    explicit ImageToGcode(QObject* parent = nullptr);
    // Waits for a running job.
    ~ImageToGcode() override;

    // Starts a job with the record, which must stay alive and unchanged until gcodeGenerated(), and
    // returns at once: true, or false while a job runs (from start() until gcodeGenerated()).
    bool start(const ImageStats* stats);
    bool isRunning() const { return worker.isRunning(); }

    // The last job's program, one line after another, each ending in a line feed; empty when the
    // record could not make one. Read it after gcodeGenerated().
    const QString& gcode() const { return text; }
    // The last job's tool heights, [column][row], mm.
    const ReliefHeights::Map& heightMap() const { return heights; }
    const StageTimes& lastStageTimes() const { return times; }

    // For tests and the benchmark: every height by the footprint loop, as the disc filter's check.
    void setReferenceHeights(bool on) { referenceOnly = on; }

Q_SIGNALS:
    // Percent of the pixels handed out to the pool; never 0, the last one 100.
    void calcProgress(int value);
    void gcodeGenerated();

private:
    void getMap(const ImageStats* stats);
    void computeHeights(const ImageStats& stats);
    void getGcode(const ImageStats& stats);

    QString text;
    ReliefHeights::Map heights;
    ConverterWorker worker;
    StageTimes times;
    bool referenceOnly = false;
};
