#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QVector>

#include <functional>
#include <vector>

#include <polyclipping/clipper.hpp>

// How DXFSplitter turns the drawing's outlines into tool paths.
enum SplitMode : int {
    SplitInfill = 0, // pocket: rings inwards until the area is cleared
    SplitCut = 1,    // contour: one path outside the outline, offset by the cutter radius
};

// The work of one DXFSplitter job once the shapes are read: the area they enclose under the
// even-odd rule, the pocket's rings or the contour, and the program's text. One call of the
// polygon library cannot be stopped in the middle, and on a detailed drawing one offset of the
// whole area can take minutes; so the job runs in a program of its own (dxfsplitterjob), which
// the splitter kills when the job must end: its processor and its memory are free at once.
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

    // Why a job has no tool path or no program. The job's program only tells it; the splitter
    // words it (reasonText) in the user's language.
    struct Refusal
    {
        enum Kind : qint32 {
            None,
            // The polygon library refused the outlines (coordinates out of its range).
            CannotOffset,
            // No closed outline.
            NothingToCut,
            // The pocket's first rings already make the program too large.
            PocketTooLarge,
            // The whole program is too large.
            ProgramTooLarge,
        };
        Kind kind = None;
        // CannotOffset: the polygon library's complaint.
        QString detail;
        // PocketTooLarge: what the rings made so far make; ProgramTooLarge: the program's size.
        qint64 bytes = 0;
        // PocketTooLarge: the share of the pocket those rings clear, in per cent.
        double clearedPercent = 0;
    };

    SplitterJob(const Settings& settings, QVector<ClipperLib::Paths> shapes);

    // Takes the program piece by piece as it is written, each with the whole program's size;
    // false when it cannot, which ends the writing.
    using PieceTaker = std::function<bool(const QByteArray& piece, qint64 programBytes)>;

    // The work: when it returns, the results below are final. A pocket calls `ringMade` with the
    // number of its rings made so far after each ring. With `takePiece`, the program is handed
    // over as it is written, in pieces of about `pieceBytes` (a piece ends after the text that
    // reaches that size), and gcode() stays empty: the job never holds all of it.
    void run(const std::function<void(int rings)>& ringMade = {}, const PieceTaker& takePiece = {},
             int pieceBytes = 0);

    // The program: its lines, each ended by a line feed; empty when there is none, or when it was
    // handed over in pieces.
    const QByteArray& gcode() const { return program; }
    // Why the job has no tool path or no program; kind None when it has both.
    const Refusal& refusal() const { return refused; }

    // The reason of a job with `settings` for the user; empty for none.
    static QString reasonText(const Refusal& refusal, const Settings& settings);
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

    void infill(const std::function<void(int rings)>& ringMade);
    void cut();
    // The area enclosed by the shapes under the even-odd rule.
    ClipperLib::Paths shapeArea() const;
    // The paths at `delta` from `area` (negative inwards), in the order the offsetter gives them.
    static ClipperLib::Paths offset(const ClipperLib::Paths& area, double delta);
    // The cutter's radius in integer polygon units of the input.
    float radius() const;
    // Adds paths found later to the milling order before those found earlier, with their text.
    void addToolPaths(const ClipperLib::Paths& found);
    // Calls `pass` with the depth of every pass in turn, the last one exactly at the depth.
    template<typename Pass>
    void forEachPass(Pass pass) const;
    // Counts the passes and their plunges' bytes.
    void planPasses();
    // The program's size with the paths made so far.
    qint64 programBytes() const;
    // False, with the reason, when the rings made so far already make the program too large;
    // `left` is what is still to be cleared, inside the last ring.
    bool pocketFits(const ClipperLib::Paths& left);
    // False, with the reason, when the program would be too large, or when `takePiece` could not
    // take a piece.
    bool createGcode(const PieceTaker& takePiece, int pieceBytes);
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
    Refusal refused;
};
