#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

// Checks a program of the PCB layer converter against what the rest of Vantrell reads back:
// millimetres (G21); absolute G00/G01 moves with X, Y and Z only, arcs already straight, no
// coordinate beyond ±500; feeds on lines of their own; feed moves (and holes) only over the board.
// Copper: at least twelve header lines of which the first three and the twelfth do nothing,
// one plunge pattern per contour, no tool changes or stops, and the end retract, M5, M2.
// Drill: per bit the message, the exact tool-change and stop lines and M3, each hole down and
// up again, the spindle stopped before each change, no canned cycle. Outline: closed paths, each
// cut in passes of its own from one rapid move to its start, with the tabs found on the way.
class PcbProgramContract
{
public:
    enum class Kind { Copper, Drill, Outline };

    struct DrillBlock
    {
        QString size; // as the message gives it, e.g. "0.8mm"
        int holes = 0;
    };

    // `board`: where feed moves may go, in millimetres.
    PcbProgramContract(const QString& program, Kind kind, const QRectF& board);

    // What does not hold, one line each; empty when the program keeps the contract.
    QStringList faults() const { return found; }
    // Copper: the contours (plunges to the working depth).
    int contours() const { return plunges; }
    // Drill: the bits in order.
    QVector<DrillBlock> drillBlocks() const { return blocks; }
    // Outline: each closed path in the order cut, with the passes it is cut in and the tabs
    // crossed in its deepest pass.
    struct OutlineLoop
    {
        QRectF box; // of the deepest pass
        int passes = 0;
        int tabs = 0;
    };
    QVector<OutlineLoop> outlineLoops() const;
    // Outline: the depth of each pass of every path, the tabs crossed in each, and each tab's
    // length.
    QVector<double> passDepths() const { return depths; }
    QVector<int> tabsPerPass() const { return tabCounts; }
    QVector<double> tabLengths() const { return tabs; }
    // The extent of all feed moves' end points (of the holes in a drill program).
    QRectF cutExtent() const { return extent; }
    // The feed moves' end points of each copper contour or outline pass.
    QVector<QVector<QPointF>> cutPaths() const { return paths; }

    // The smallest box around points; an empty box for none.
    static QRectF boxOf(const QVector<QPointF>& points);

private:
    void checkLines(const QStringList& lines);
    void checkCopper(const QStringList& lines);
    void checkDrill(const QStringList& lines);
    void checkOutline(const QStringList& lines);
    void fault(int line, const QString& text);

    Kind kind;
    QRectF board;
    QStringList found;
    int plunges = 0;
    QVector<DrillBlock> blocks;
    QVector<double> depths;
    QVector<int> tabCounts;
    QVector<double> tabs;
    QRectF extent;
    QVector<QVector<QPointF>> paths;
    // Outline: the number of the first pass of each path.
    QVector<int> loopStarts;
};
