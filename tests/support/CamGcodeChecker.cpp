/*
 * Reads G-code twice and gathers what is wrong with it as text. The first reading parses each line
 * and tests it alone, for parser errors and length. The second walks the parsed lines in order and
 * carries the machine's state along (motion mode, last height, whether it stands at the machine's
 * top, whether a feed was set), so a line is judged by those before it. A problem never stops the
 * walk. The whole-file check adds its tests of the first and last lines in front of these results.
 */
#include "tests/support/CamGcodeChecker.h"

#include "vantrell/jobs/GcodeLineData.h"

#include <QRegularExpression>
#include <cmath>

namespace CamGcodeCheck {

namespace {

// Controllers take lines of at most this many characters without their comment.
const int LongestLine = 70;
// The clearance lift reaches this far above the safe height.
const double LiftAboveSafe = 3.0;
// Heights are written with three decimals.
const double Tolerance = 0.0006;

// The lines of a layer's tool-change block, the M6 line fourth.
const int ToolChangeLines = 7;
const int ToolChangeWordLine = 3;
// Matched against the raw lines, so spacing and order count: "T 3" fits, "T3" does not, and the M6
// needs its ";" directly behind it.
const char* const ToolChangePatterns[ToolChangeLines] = {"^G53 G0 Z0$", "^M5$",   "^T \\d+$",    "^M6;.*$",
                                                         "^S \\d+$",    "^G0 G53 Z0$", "^M3$"};

// One parsed line: its words by letter (the last of each letter counts).
struct Line
{
    QString text;
    bool has(QChar letter) const { return value(letter) != nullptr; }
    // The pointer leads into `words` and holds only while the line lives and its words stay
    // unchanged. Null means the letter is missing.
    const QString* value(QChar letter) const
    {
        for (const auto& word : words) {
            if (word.first == letter)
                return &word.second;
        }
        return nullptr;
    }
    // Looks at every word of the letter, since one line may hold several G words, as "G0 G53 Z0"
    // does. Values compare as numbers, so "01" equals 1.
    bool hasWord(QChar letter, double number) const
    {
        for (const auto& word : words) {
            if (word.first == letter && word.second.toDouble() == number)
                return true;
        }
        return false;
    }
    // NaN for a missing letter makes every comparison but != false; the callers' conditions rely
    // on that.
    double number(QChar letter) const
    {
        const QString* text = value(letter);
        return text ? text->toDouble() : std::nan("");
    }
    std::vector<std::pair<QChar, QString>> words;
};

Line parse(const QString& text, QStringList& errors)
{
    Line line;
    line.text = text;
    const GcodeLineData data(text);
    errors = data.getErrors();
    for (const GcodeLineData::Word& word : data.getWords()) {
        // at(0) needs a letter to be there, so a word without one is left out.
        if (!word.first.isEmpty())
            line.words.emplace_back(word.first.at(0).toUpper(), word.second);
    }
    return line;
}

bool toolChangeAround(const QStringList& lines, int m6Line)
{
    // With the M6 at index 10 the block must fill indexes 7 to 13, so at least 14 lines are
    // needed.
    const int first = m6Line - ToolChangeWordLine;
    if (first < 0 || first + ToolChangeLines > lines.size())
        return false;
    for (int i = 0; i < ToolChangeLines; ++i) {
        if (!QRegularExpression(QLatin1String(ToolChangePatterns[i])).match(lines.at(first + i)).hasMatch())
            return false;
    }
    return true;
}

} // namespace

QStringList checkText(const QString& text, const Heights& heights)
{
    QStringList problems;
    // An operation that writes nothing passes.
    if (text.isEmpty())
        return problems;
    if (!text.endsWith(QLatin1Char('\n')))
        problems << QStringLiteral("the text does not end with a line feed");
    QStringList lines = text.split(QLatin1Char('\n'));
    // The split leaves an empty piece behind the final line feed. Only that one goes: blank lines
    // before it are still checked, and `lines` and `parsed` keep the same indexes.
    if (lines.last().isEmpty())
        lines.removeLast();

    std::vector<Line> parsed;
    parsed.reserve(size_t(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        QStringList errors;
        parsed.push_back(parse(lines.at(i), errors));
        const auto fail = [&](const QString& why) {
            problems << QStringLiteral("line %1 '%2': %3").arg(i + 1).arg(lines.at(i), why);
        };
        if (!errors.isEmpty())
            fail(QStringLiteral("the G-code parser rejects it: ") + errors.join(QStringLiteral("; ")));
        if (lines.at(i).section(QLatin1Char(';'), 0, 0).size() > LongestLine)
            fail(QStringLiteral("longer than %1 characters").arg(LongestLine));
    }

    const double top = std::max(heights.start, heights.end);
    const double materialTop = heights.start;
    // With a safe height of 5, rapid X or Y moves need Z 8.
    const double lift = heights.safe + LiftAboveSafe;
    const double depth = std::fabs(heights.depth);
    int motion = -1;
    double z = std::nan("");
    bool atMachineTop = false;
    bool feedSet = false;
    for (int i = 0; i < int(parsed.size()); ++i) {
        const Line& line = parsed[size_t(i)];
        const auto fail = [&](const QString& why) {
            problems << QStringLiteral("line %1 '%2': %3").arg(i + 1).arg(line.text, why);
        };
        if (const QString* feed = line.value(QLatin1Char('F'))) {
            if (!QRegularExpression(QStringLiteral("^[1-9]\\d*$")).match(*feed).hasMatch())
                fail(QStringLiteral("the feed is not a positive whole number"));
            // Set even by a rejected feed, so the moves after it are not reported as well.
            feedSet = true;
        }
        if (line.hasWord(QLatin1Char('M'), 6) && !toolChangeAround(lines, i))
            fail(QStringLiteral("a tool change outside the seven lines of a tool-change block"));
        if (line.hasWord(QLatin1Char('G'), 53)) {
            // A G53 line without Z gives NaN, which differs from 0 and is reported too.
            if (line.number(QLatin1Char('Z')) != 0.0 || line.has(QLatin1Char('X')) || line.has(QLatin1Char('Y')))
                fail(QStringLiteral("a machine-coordinate move other than to the machine's top"));
            atMachineTop = true;
            // Machine coordinates tell nothing about the height in the work's own, so it is
            // unknown until the next Z.
            z = std::nan("");
            continue;
        }
        // The mode is modal: a line without G0 to G3 keeps the one before.
        for (int mode = 0; mode <= 3; ++mode) {
            if (line.hasWord(QLatin1Char('G'), mode))
                motion = mode;
        }
        const bool movesXY = line.has(QLatin1Char('X')) || line.has(QLatin1Char('Y'));
        // GRBL takes a feed only from a line before or the feed move's own line (error:22).
        if (motion >= 1 && !feedSet && (movesXY || line.has(QLatin1Char('Z'))))
            fail(QStringLiteral("a feed move before any feed was set"));
        // Negated rather than written as "<" so that an unknown height (NaN), as at the start of
        // the text, is reported too.
        if (motion == 0 && movesXY && !atMachineTop && !(z >= lift - Tolerance))
            fail(QStringLiteral("a rapid move in X or Y below the clearance height"));
        if (!line.has(QLatin1Char('Z')))
            continue;
        const double height = line.number(QLatin1Char('Z'));
        if (motion == 0) {
            // The next cutting height decides how far down a rapid move may go.
            double pass = std::nan("");
            for (size_t j = size_t(i) + 1; j < parsed.size() && std::isnan(pass); ++j) {
                if (parsed[j].hasWord(QLatin1Char('G'), 1) && parsed[j].has(QLatin1Char('Z')))
                    pass = parsed[j].number(QLatin1Char('Z'));
            }
            // With a depth of 1, the material's top at 0 and the next pass at -3, the pass before
            // cut down to -2: G0 Z-2 passes, G0 Z-2.5 is reported. Without a later G1 Z there is
            // nothing to compare with.
            if (height < lift - Tolerance && !std::isnan(pass) && height < std::min(pass + depth, materialTop) - Tolerance)
                fail(QStringLiteral("a rapid move down into material the next pass at %1 has not cut").arg(pass));
        } else if (motion >= 1) {
            bool tabTop = false;
            for (const double tab : heights.tabTops)
                tabTop = tabTop || std::fabs(height - tab) < Tolerance;
            if (!tabTop && (height < heights.end - Tolerance || height > top + Tolerance))
                fail(QStringLiteral("a cutting height outside the layer"));
        } else {
            fail(QStringLiteral("a Z move without a motion mode"));
        }
        z = height;
        // Only a Z move leaves the machine's top; X and Y moves made there keep it.
        atMachineTop = false;
    }
    return problems;
}

QStringList checkFile(const QString& text, const Heights& heights)
{
    QStringList problems;
    // An empty text fails here and at the end test, though checkText accepts it.
    if (!text.startsWith(QLatin1String("M5\nG21\nG90\n")))
        problems << QStringLiteral("the file does not start with M5, G21, G90");
    if (!text.endsWith(QLatin1String("\nM5\n")))
        problems << QStringLiteral("the file does not end with M5");
    return problems + checkText(text, heights);
}

} // namespace CamGcodeCheck
