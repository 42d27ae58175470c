#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QVector>

#include <atomic>
#include <vector>

#include <polyclipping/clipper.hpp>

// The work of one DXFSplitter job once the shapes are read: the area they enclose under the
// even-odd rule, the pocket's rings or the contour, and the program's text. One call of the
// polygon library cannot be stopped in the middle, and on a detailed drawing one offset of the
// whole area can take minutes; so the job runs on a thread that its splitter may give up
// (AbandonableThread). It holds copies of everything it uses, and between its steps it ends as
// soon as it is told to stop.
//
// A pocket's program grows with every ring; a job whose program the rings made so far already
// make larger than the largest it may write ends there, long before its last ring.
class SplitterJob
{
    Q_DECLARE_TR_FUNCTIONS(SplitterJob)
public:
    struct Settings
    {
        float feed = 0;
        float speed = 0;
        float depth = 0;
        float depthPerPass = 0;
        float toolDiameter = 0;
        int mode = 0; // SplitMode
        bool inch = false;
        // Input units to integer polygon units.
        int scale = 1;
        qint64 maxProgramBytes = 0;
    };

    SplitterJob(const Settings& settings, QVector<ClipperLib::Paths> shapes);

    // The work, on the job's thread: when it returns, the results below are final.
    void run();
    // From any thread: the job ends after its current step, without a program.
    void stop() { stopped = true; }
    // The pocket's rings made so far; from any thread.
    int rings() const { return ringCount; }

    // The paths to mill, in milling order.
    const ClipperLib::Paths& toolPaths() const { return paths; }
    // The program: its lines, each ended by a line feed; empty when there is none.
    const QByteArray& gcode() const { return program; }
    // Why the job has no tool path or no program, for the user; empty when it has both.
    const QString& error() const { return reason; }

    // A program's size for the user: in bytes below a megabyte, else in megabytes.
    static QString sizeText(qint64 bytes);

private:
    // One path's text in every pass: the rapid move to its start, then (after the pass's plunge)
    // its feed moves, back to the start.
    struct PathText
    {
        QByteArray lead;
        QByteArray body;
    };

    void infill();
    void cut();
    // The area enclosed by the shapes under the even-odd rule.
    ClipperLib::Paths shapeArea() const;
    // The paths at `delta` from `area` (negative inwards), in the order the offsetter gives them.
    static ClipperLib::Paths offset(const ClipperLib::Paths& area, double delta);
    // The cutter's radius in integer polygon units of the input.
    float radius() const;
    // Adds paths found later to the milling order before those found earlier, with their text.
    void addToolPaths(const ClipperLib::Paths& found);
    // Calls `pass` with the depth of every pass in turn, the last one exactly at the depth;
    // false when the job must end first.
    template<typename Pass>
    bool forEachPass(Pass pass) const;
    // Counts the passes and their plunges' bytes; false when the job must end first.
    bool planPasses();
    // The program's size with the paths made so far.
    qint64 programBytes() const;
    // False, with the reason, when the rings made so far already make the program too large;
    // `left` is what is still to be cleared, inside the last ring.
    bool pocketFits(const ClipperLib::Paths& left);
    // False when the job must end or its program would be too large (the reason in `reason`).
    bool createGcode();
    QByteArray header() const;
    // The rapid move up to the height between paths, before the first path and each next one.
    QByteArray safeHeight() const;
    // The input's units in one millimetre: depths, heights and feed are given in millimetres.
    float unitsPerMm() const;
    QByteArray footer() const;
    QByteArray plunge(float z) const;
    // "X… Y…" of a path point in the input's units.
    QByteArray point(const ClipperLib::IntPoint& p) const;

    const Settings settings;
    const QVector<ClipperLib::Paths> shapes;
    std::atomic<bool> stopped{false};
    std::atomic<int> ringCount{0};
    // In reverse milling order while they are made; turned round when the last is made.
    ClipperLib::Paths paths;
    // The text of each path of `paths`, in the order the paths were made, while one pass fits
    // in a program.
    std::vector<PathText> texts;
    // What one pass writes without its plunges, and how many passes there are with how many
    // bytes of plunges.
    qint64 passBytes = 0;
    qint64 passes = 0;
    qint64 plungeBytes = 0;
    // The net area of the shapes, in square polygon units.
    double areaSize = 0;
    QByteArray program;
    QString reason;
};
