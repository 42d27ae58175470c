/*
 * Reads a G-code program in the constructor and records both what breaks the rules and what it
 * measures on the way, such as contours, holes, passes and tabs. checkLines applies the rules for
 * single lines, then the check for the program's kind goes through the same lines again for their
 * sequence. code strips the comments from a line and words splits it into letters and values. The
 * getters hand out what these checks left in the members; outlineLoops combines the passes, tabs
 * and paths when it is called.
 */
#include "tests/support/PcbProgramContract.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace {

// The farthest any coordinate may lie from zero.
const double kReach = 500;

// The line without its bracketed comments, trimmed. A plain scan instead of a regular expression:
// the examples' programs have tens of thousands of lines, checked twice each.
QString code(const QString& line)
{
    QString result;
    result.reserve(line.size());
    for (int i = 0; i < line.size(); ++i) {
        // An opening bracket without a closing one stays in the text, where words then rejects it;
        // "M5 (Spindle off.)" becomes "M5".
        const int close = line.at(i) == QLatin1Char('(') ? line.indexOf(QLatin1Char(')'), i + 1) : -1;
        if (close < 0)
            result += line.at(i);
        else
            i = close;
    }
    return result.trimmed();
}

bool isDigit(const QString& text, int i)
{
    return i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9');
}

// Where the number starting at `from` ends: an optional sign, digits, and a point followed by
// digits (the point only with digits after it); `from` when there is no number.
int numberEnd(const QString& text, int from)
{
    int i = from;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    const int digits = i;
    while (isDigit(text, i))
        ++i;
    if (i < text.size() && text.at(i) == QLatin1Char('.') && isDigit(text, i + 1)) {
        i += 2;
        while (isDigit(text, i))
            ++i;
    }
    // A lone sign or a lone point is no number; ".5" is one, and for "5." the number ends before
    // the point.
    return i > digits ? i : from;
}

// Letter → value of a code line such as "G01 X1 Y2"; false when a word is not a capital letter and
// a number (blanks may stand between them and between words).
bool words(const QString& text, QHash<QChar, double>& result, QString& order)
{
    bool clean = true;
    for (int i = 0; i < text.size();) {
        const QChar letter = text.at(i);
        int at = i + 1;
        while (at < text.size() && text.at(at).isSpace())
            ++at;
        const int end = letter >= QLatin1Char('A') && letter <= QLatin1Char('Z') ? numberEnd(text, at) : at;
        if (end > at) {
            // A letter that comes twice keeps its last value here but stands twice in order: "G01
            // X1 Y2" gives G=1, X=1, Y=2 and the order "GXY".
            result.insert(letter, text.midRef(at, end - at).toDouble());
            order += letter;
            i = end;
        } else {
            // Blanks are skipped; another character spoils the line, but the scan goes on so that
            // later words are still collected.
            clean = clean && letter.isSpace();
            ++i;
        }
    }
    return clean;
}

bool harmless(const QString& line)
{
    const QString c = code(line);
    return c.isEmpty() || c == QLatin1String("G04 P0") || c == QLatin1String("G4 P0");
}

} // namespace

PcbProgramContract::PcbProgramContract(const QString& program, Kind kind, const QRectF& board)
    : kind(kind), board(board)
{
    QStringList lines = program.split(QLatin1Char('\n'));
    // A final newline leaves an empty last element, which would shift the end lines that
    // checkCopper looks for.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() < 3) {
        fault(0, QStringLiteral("fewer than three lines"));
        return;
    }
    checkLines(lines);
    switch (kind) {
    case Kind::Copper:
        checkCopper(lines);
        break;
    case Kind::Drill:
        checkDrill(lines);
        break;
    case Kind::Outline:
        checkOutline(lines);
        break;
    }
}

// Takes the index of the line counted from 0 and reports it from 1. Stops at 20 entries, so a
// program that is wrong throughout does not fill the list with thousands.
void PcbProgramContract::fault(int line, const QString& text)
{
    if (found.size() < 20)
        found.append(QStringLiteral("line ") + QString::number(line + 1) + QStringLiteral(": ") + text);
}

// Holds each line to the rules that need no neighbour, apart from G21, which must have come by the
// time of the first move, and gathers the extent.
void PcbProgramContract::checkLines(const QStringList& lines)
{
    bool metric = false;
    bool first = true;
    for (int i = 0; i < lines.size(); ++i) {
        const QString c = code(lines.at(i));
        if (c.isEmpty())
            continue;
        QHash<QChar, double> w;
        QString order;
        if (!words(c, w, order)) {
            fault(i, QStringLiteral("not a G-code line: ") + lines.at(i));
            continue;
        }
        if (w.contains(QLatin1Char('G')) && w.value(QLatin1Char('G')) == 21)
            metric = true;
        const bool move = w.contains(QLatin1Char('X')) || w.contains(QLatin1Char('Y')) || w.contains(QLatin1Char('Z'));
        if (move && !metric)
            fault(i, QStringLiteral("a move before G21"));
        if (move) {
            // The G word is not carried over from earlier lines: a move such as "X5 Y3" gets -1
            // and is a fault.
            const int g = w.contains(QLatin1Char('G')) ? int(w.value(QLatin1Char('G'))) : -1;
            if (g != 0 && g != 1)
                fault(i, QStringLiteral("a move that is not G00 or G01: ") + lines.at(i));
            for (const QChar letter : qAsConst(order))
                if (!QStringLiteral("GXYZF").contains(letter))
                    fault(i, QStringLiteral("a move with the word ") + letter);
        }
        for (const QChar axis : {QLatin1Char('X'), QLatin1Char('Y')})
            if (std::fabs(w.value(axis)) > kReach)
                fault(i, QStringLiteral("beyond ±500: ") + lines.at(i));
        // "F300" alone passes for each kind; in a drill program "G1 Z-2.1 F300" does too, since
        // its letters are exactly GZF.
        if (w.contains(QLatin1Char('F')) && order != QLatin1String("F") && !(kind == Kind::Drill && order == QLatin1String("GZF")))
            fault(i, QStringLiteral("a feed not on a line of its own: ") + lines.at(i));
        if (w.contains(QLatin1Char('G')) && (w.value(QLatin1Char('G')) == 64 || w.value(QLatin1Char('G')) == 81))
            fault(i, QStringLiteral("G64 or G81: ") + lines.at(i));
        if (kind != Kind::Drill
            && (w.contains(QLatin1Char('T')) || (w.contains(QLatin1Char('M')) && (w.value(QLatin1Char('M')) == 6 || w.value(QLatin1Char('M')) == 0))))
            fault(i, QStringLiteral("a tool change or stop: ") + lines.at(i));
        // Where the tool goes into the board: feed moves, and the holes of a drill program.
        const double g = w.value(QLatin1Char('G'), -1);
        // G0 counts in a drill program because the tool goes to a hole with G0 X Y and plunges
        // there.
        if ((g == 1 || (kind == Kind::Drill && g == 0)) && (w.contains(QLatin1Char('X')) || w.contains(QLatin1Char('Y')))) {
            const QPointF p(w.value(QLatin1Char('X')), w.value(QLatin1Char('Y')));
            if (!board.contains(p))
                fault(i, QStringLiteral("a feed move off the board: ") + lines.at(i));
            // The first point sets the extent; growing it from the default rectangle would draw in
            // the origin.
            if (first)
                extent = QRectF(p, p);
            extent.setLeft(qMin(extent.left(), p.x()));
            extent.setRight(qMax(extent.right(), p.x()));
            extent.setTop(qMin(extent.top(), p.y()));
            extent.setBottom(qMax(extent.bottom(), p.y()));
            first = false;
        }
    }
}

// Looks at the twelve header lines, the last three lines and then each plunge with its neighbours.
// The contours are sought from index 12 on, so header lines are not taken for them.
void PcbProgramContract::checkCopper(const QStringList& lines)
{
    for (int i = 0; i < 12 && i < lines.size(); ++i) {
        if (lines.at(i).trimmed().isEmpty())
            fault(i, QStringLiteral("an empty header line"));
        if ((i < 3 || i == 11) && !harmless(lines.at(i)))
            fault(i, QStringLiteral("a header line that a reader drops does something: ") + lines.at(i));
    }
    const int n = lines.size();
    if (n < 3 || code(lines.at(n - 1)) != QLatin1String("M2") || code(lines.at(n - 2)) != QLatin1String("M5")
        || !code(lines.at(n - 3)).startsWith(QLatin1String("G00 Z")))
        fault(n - 1, QStringLiteral("the program does not end with the retract, M5 and M2"));
    for (int i = 12; i < n; ++i) {
        const QString c = code(lines.at(i));
        if (c.startsWith(QLatin1String("G01 X"))) {
            // Moves before the first plunge have no contour to join. For "G01 X1.5 Y2" the text
            // from index 4 is "X1.5 Y2"; it splits at the blank and each part loses its letter.
            if (!paths.isEmpty()) {
                const QStringList xy = c.mid(4).split(QLatin1Char(' '));
                paths.last().append(QPointF(xy.value(0).mid(1).toDouble(), xy.value(1).mid(1).toDouble()));
            }
            continue;
        }
        if (!c.startsWith(QLatin1String("G01 Z")))
            continue;
        ++plunges;
        paths.append(QVector<QPointF>());
        if (i < 3 || i + 1 >= n || !code(lines.at(i - 1)).startsWith(QLatin1Char('F'))
            || !code(lines.at(i - 2)).startsWith(QLatin1String("G00 X")) || !code(lines.at(i - 3)).startsWith(QLatin1String("G00 Z"))
            || !code(lines.at(i + 1)).startsWith(QLatin1Char('F')))
            fault(i, QStringLiteral("a contour not begun with G00 Z, G00 X Y, F, G01 Z, F"));
    }
    if (plunges == 0)
        fault(0, QStringLiteral("no contour"));
}

void PcbProgramContract::checkDrill(const QStringList& lines)
{
    static const QRegularExpression message(QStringLiteral("^\\(MSG, Change tool bit to drill size ([0-9.]+mm)\\)$"));
    for (int i = 0; i < lines.size(); ++i) {
        const QString c = code(lines.at(i));
        // Matched against the raw line, as code would remove the whole message with its brackets;
        // a message ending in "size 0.8mm)" gives the size "0.8mm".
        const QRegularExpressionMatch m = message.match(lines.at(i));
        if (m.hasMatch()) {
            blocks.append({m.captured(1), 0});
            if (i == 0 || code(lines.at(i - 1)) != QLatin1String("M5"))
                fault(i, QStringLiteral("a tool change with the spindle not stopped"));
            // value gives an empty string past the end of the list, so a change in the last lines
            // is a fault and not a read out of range. The M6 and M0 lines are compared with their
            // comments.
            if (lines.value(i + 1) != QLatin1String("M6 (Tool change.)") || lines.value(i + 2) != QLatin1String("M0 (Temporary machine stop.)")
                || code(lines.value(i + 3)) != QLatin1String("M3"))
                fault(i, QStringLiteral("a tool change not followed by M6, M0 and M3"));
            continue;
        }
        if (c.contains(QLatin1Char('T')) || c.startsWith(QLatin1String("G81")))
            fault(i, QStringLiteral("a T word or canned cycle: ") + lines.at(i));
        if (!c.startsWith(QLatin1String("G0 X")))
            continue;
        if (blocks.isEmpty()) {
            fault(i, QStringLiteral("a hole before the first tool change"));
            continue;
        }
        ++blocks.last().holes;
        if (!code(lines.value(i + 1)).startsWith(QLatin1String("G1 Z")) || !code(lines.value(i + 1)).contains(QLatin1String(" F"))
            || !code(lines.value(i + 2)).startsWith(QLatin1String("G0 Z")))
            fault(i, QStringLiteral("a hole not drilled as G0 X Y, G1 Z F, G0 Z"));
    }
    if (blocks.isEmpty())
        fault(0, QStringLiteral("no tool"));
}

// Follows the cutter through the program: at is its position, start the start of the path, z its
// height and depth that of the current pass. In a pass at -1.6, a lift to -0.9 begins a tab, a
// move of 0.7 at that height adds to its length, and the return to -1.6 appends 0.7 to tabs.
void PcbProgramContract::checkOutline(const QStringList& lines)
{
    double z = 0;
    double depth = 0;
    bool cutting = false;
    QPointF at;
    QPointF start;
    double tabLength = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString c = code(lines.at(i));
        QHash<QChar, double> w;
        QString order;
        words(c, w, order);
        if (c.startsWith(QLatin1String("G00 X"))) {
            if (cutting)
                fault(i, QStringLiteral("a rapid move at cutting depth"));
            // A path is recorded by the index of its first pass; two rapid moves without a pass
            // between them open only one path.
            if (loopStarts.isEmpty() || loopStarts.last() < depths.size())
                loopStarts.append(depths.size());
            at = start = QPointF(w.value(QLatin1Char('X')), w.value(QLatin1Char('Y')));
        } else if (c.startsWith(QLatin1String("G00 Z"))) {
            if (cutting && at != start)
                fault(i, QStringLiteral("a pass that does not close"));
            // With the cutter up, the next plunge at the start point counts as a new pass at
            // whatever depth, so a path may begin at -0.5 after the last one ended at -1.6.
            cutting = false;
        } else if (c.startsWith(QLatin1String("G01 Z"))) {
            const double to = w.value(QLatin1Char('Z'));
            if (at == start && (!cutting || to < depth)) {
                // A new pass begins at the start point, deeper than the last.
                if (cutting && at != start)
                    fault(i, QStringLiteral("a pass that does not close"));
                depths.append(to);
                tabCounts.append(0);
                depth = to;
                cutting = true;
            } else if (to > depth) {
                ++tabCounts.last();
                tabLength = 0;
            } else if (to < depth) {
                fault(i, QStringLiteral("a plunge away from the start point"));
            } else if (tabLength > 0) {
                tabs.append(tabLength);
                tabLength = 0;
            }
            z = to;
        } else if (c.startsWith(QLatin1String("G01 X"))) {
            const QPointF to(w.value(QLatin1Char('X')), w.value(QLatin1Char('Y')));
            if (z > depth)
                tabLength += std::hypot(to.x() - at.x(), to.y() - at.y());
            // The first move of a pass opens its list, so list and pass share an index as long as
            // each pass has a move.
            if (paths.size() < depths.size())
                paths.append(QVector<QPointF>());
            paths.last().append(to);
            at = to;
        }
    }
    if (depths.isEmpty())
        fault(0, QStringLiteral("no pass"));
}

QVector<PcbProgramContract::OutlineLoop> PcbProgramContract::outlineLoops() const
{
    QVector<OutlineLoop> loops;
    for (int k = 0; k < loopStarts.size(); ++k) {
        // With loopStarts 0 and 4 and eight passes, the first path has passes 0 to 3 and the
        // second 4 to 7.
        const int end = k + 1 < loopStarts.size() ? loopStarts.at(k + 1) : depths.size();
        if (end <= loopStarts.at(k) || end > paths.size())
            continue;
        OutlineLoop loop;
        loop.passes = end - loopStarts.at(k);
        // The last pass stands for the deepest, since a pass begun without a retract must go
        // deeper than the one before.
        loop.tabs = tabCounts.at(end - 1);
        loop.box = boxOf(paths.at(end - 1));
        loops.append(loop);
    }
    return loops;
}

// Starts from the first point and not from zero, so the origin does not widen the box. Top is the
// smaller Y, as in QRectF: the points (0, 5) and (10, -5) give top -5 and height 10.
QRectF PcbProgramContract::boxOf(const QVector<QPointF>& points)
{
    if (points.isEmpty())
        return {};
    double left = points.first().x();
    double right = left;
    double top = points.first().y();
    double bottom = top;
    for (const QPointF& p : points) {
        left = qMin(left, p.x());
        right = qMax(right, p.x());
        top = qMin(top, p.y());
        bottom = qMax(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}
