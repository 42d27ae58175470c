#pragma once

#include "vantrell/XToGcode/ConverterWorker.h"
#include "vantrell/XToGcode/STL_Slicer/STLSlicerSettings.h"
#include "vantrell/XToGcode/STL_Slicer/src/MeshElements.h"
#include "vantrell/XToGcode/STL_Slicer/src/SliceLayer.h"

#include "vantrell/platform/ProcessorTimeLimit.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <clipper.hpp>
#include <vector>

namespace STLSlicerN {

// One mesh job: turns an STL or OBJ mesh into a 3-axis program that mills the mesh's relief out
// of a block, top down, layer by layer. The job runs on a thread of the global pool: it loads the
// mesh, chooses its slice heights, plans the layers, slices, lets the cutter make the paths, adds
// facing layers above a mesh lower than the block and writes the program; then it emits
// gcodeGenerated() from that thread. A job that cannot make a program (an unreadable or empty
// mesh, a cutter without diameter or steps, a program larger than the machine's table, a mesh
// beyond any machine's reach) gives an empty one and names the reason in failure(). The program
// reaches beyond the mesh by the cutter's outline (Cutter::outlineReach): the table check holds
// the mesh with that margin before slicing, and the paths made before they are written.
// A job reports its progress in per cent (calcProgress), can be cancelled, and ends with a failure
// when its threads use more processor time than its limit. Diagnostics go to the converters' log.
class STLSlicer : public QObject
{
    Q_OBJECT
public:
    // Milliseconds each stage of the last job took.
    struct StageTimes
    {
        double load = 0;
        double heights = 0;
        double plan = 0;
        double slice = 0;
        double cutter = 0;
        double write = 0;
    };

    // What a job derives from its record once.
    struct JobValues
    {
        // How deep the job cuts below the block's top.
        float cutDepth = 0;
        // The roughing step.
        float depthStep = 0;
        float finishStep = 0;
        // False when the record sets no limit (negative cut height).
        bool limited = true;
        // The depth the planner may plan down to.
        float maxDepth(float meshHeight) const { return limited ? cutDepth : meshHeight; }
    };
    static JobValues jobValues(const STLSlicerSettings& settings);

    explicit STLSlicer(QObject* parent = nullptr);
    // Cancels a running job and waits for its end: nobody can read its program any more, and
    // a closing window must not wait for a long job to run to its end.
    ~STLSlicer() override;

    // How much processor time a job may use, its threads together, before it stops with a failure.
    static constexpr int DefaultTimeLimitMs = 10 * 60 * 1000;

    // Starts a job with the record and returns at once; refused while a job runs.
    void start(STLSlicerSettings* settings);
    // Asks a running job to stop; it ends soon with an empty program and a failure.
    void cancel()
    {
        if (worker.isRunning())
            cancelled = true;
    }
    void setTimeLimit(int milliseconds) { limit.setLimitMs(milliseconds); }
    // The machine's table in millimetres, which the program must fit; 0: not known, and only
    // the reach of any machine counts. Set it before start().
    void setTable(float x, float y)
    {
        tableX = x;
        tableY = y;
    }
    // The job itself, on the calling thread.
    void calculate(STLSlicerSettings* settings);

    // The last job's program: its lines joined with line feeds, none after the last. Read it after
    // gcodeGenerated().
    const QString& gcode() const { return program; }
    // Why the last job gave no program, for the user; empty when it gave one.
    const QString& failure() const { return reason; }
    bool isRunning() const { return worker.isRunning(); }
    const StageTimes& lastStageTimes() const { return times; }

    // Appends the program's lines: the header, each layer's paths from the highest layer down
    // (path list i belongs to slice height and layer N-1-i of N), each path written from the last
    // to the first, and the trailer. Layers more than `thickness` + 0.7 mm below the top end it.
    void writeGcode(float feedrate, float speed, const std::vector<ClipperLib::Paths>& pathLists,
                    const std::vector<float>& sliceHeights, const MeshBounds& bounds, float thickness,
                    const std::vector<SliceLayer>& layers, QStringList& lines) const;

    // For tests: the cutter's pool threads instead of its default (0: the default).
    void setCutterThreads(int count) { cutterThreads = count; }

Q_SIGNALS:
    void gcodeGenerated();
    // Per cent of the job done; emitted from the job's threads.
    void calcProgress(int value);

private:
    // Makes the program's lines; returns the reason when it cannot.
    QString produce(const STLSlicerSettings& settings, QStringList& lines);
    // Called by every thread of the job: each call adds its thread's processor time.
    bool stopAsked() { return cancelled || limit.look(); }
    // The reason for a stop that stopAsked() answered.
    QString stopReason() const;
    // Why a program of these lengths (mm) is not made for a mesh of `meshSize`: the table.
    QString tableRefusal(const QString& meshSize, double programX, double programY, float diameter) const;

    QString program;
    QString reason;
    std::atomic<bool> cancelled{false};
    ProcessorTimeLimit limit{DefaultTimeLimitMs};
    float tableX = 0;
    float tableY = 0;
    // Integer path units per millimetre.
    float scale = 1000.0f;
    ConverterWorker worker;
    StageTimes times;
    int cutterThreads = 0;
};

} // namespace STLSlicerN
