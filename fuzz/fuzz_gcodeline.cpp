// Feeds arbitrary text through the G-code line parser and its renderings, and checks the parser
// against a plain reading of its rules (repeated regular-expression matching, one step after the
// other), which the single-pass parser must agree with on every input.
#include "vantrell/jobs/GcodeLineData.h"

#include <QRegularExpression>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// What the plain reading finds in one line. The entry point compares each field with the
// GcodeLineData built from the same text, and the two must agree even in the order of the list
// entries.
struct Reference
{
    QList<GcodeLineData::Word> words;
    QStringList expressions;
    QStringList comments;
    QStringList errors;
    // Set by an E word with a numeric value, whether the E stands for a cut-out bracket group or
    // was typed, as in "E5".
    bool hasExpression = false;
    bool settingsLine = false;
};

// Replaces each outermost bracket group by "E" and its index in the list. Groups that touch share
// one unbroken run of the mask and so become one expression: "X[1+[2]]" gives "XE0", and "[1][2]"
// gives a single "E0".
QString referenceExtractExpressions(const QString& line, QStringList& expressions)
{
    static const QRegularExpression group(QStringLiteral("\\[[^\\[\\]]*\\]"));
    QString work = line;
    QString mask(line.size(), QLatin1Char('0'));
    for (QRegularExpressionMatch m = group.match(work); m.hasMatch(); m = group.match(work)) {
        // Zeros of equal length keep the positions in step with the line and take the brackets
        // away, so the enclosing group matches next and the loop ends.
        for (int i = m.capturedStart(); i < m.capturedEnd(); ++i) {
            work[i] = QLatin1Char('0');
            mask[i] = QLatin1Char('1');
        }
    }
    QString result = line;
    // Positions in the mask refer to the original line, so this carries the length change so far.
    // In "X[1]Y[22]" the first placeholder shortens the text by one, and the group at 5 is
    // replaced at 4.
    int shift = 0;
    for (int i = 0; i < mask.size();) {
        if (mask.at(i) != QLatin1Char('1')) {
            ++i;
            continue;
        }
        int j = i;
        while (j < mask.size() && mask.at(j) == QLatin1Char('1'))
            ++j;
        const QString placeholder = QLatin1Char('E') + QString::number(expressions.size());
        expressions.append(line.mid(i, j - i));
        result.replace(i + shift, j - i, placeholder);
        shift += placeholder.size() - (j - i);
        i = j;
    }
    return result;
}

// Innermost comments go first, so "(a(b)c)" is listed as "(b)" and then "(ac)".
QString referenceRemoveComments(QString work, QStringList& comments)
{
    static const QRegularExpression comment(QStringLiteral("\\([^\\(\\)]*\\)"));
    for (QRegularExpressionMatch m = comment.match(work); m.hasMatch(); m = comment.match(work)) {
        comments.append(m.captured());
        work.remove(m.capturedStart(), m.capturedLength());
    }
    // The rest of the line is comment from a ";" or from a "(" that no ")" closed, whichever
    // comes first.
    const int semicolon = work.indexOf(QLatin1Char(';'));
    const int open = work.indexOf(QLatin1Char('('));
    // A missing mark is -1, which a bare minimum would pick. With both missing the cut stays
    // negative and the text whole.
    const int cut = semicolon < 0 ? open : open < 0 ? semicolon : qMin(semicolon, open);
    if (cut >= 0) {
        comments.append(work.mid(cut));
        work.truncate(cut);
    }
    return work;
}

// The token must not be empty. The next token is empty for the last one.
void referenceCheck(Reference& r, const QString& token, const QString& next)
{
    const QChar letter = token.at(0);
    const QString value = token.mid(1);
    if (!QStringLiteral("GFMXYZKJINPRLTSE$").contains(letter)) {
        // Kept and sent as written, all but the program mark.
        r.errors.append(QStringLiteral("Unsupported Identifier:") + letter);
        if (token != QLatin1String("%"))
            r.words.append({QString(letter), value});
        return;
    }
    bool numeric = false;
    value.toDouble(&numeric);
    if (numeric && letter == QLatin1Char('E'))
        r.hasExpression = true;
    // A letter without a number is accepted before a placeholder: "X[1]" arrives as "X" followed
    // by "E0".
    if (!numeric && letter != QLatin1Char('E') && letter != QLatin1Char('$') && !next.startsWith(QLatin1Char('E')))
        r.errors.append(letter + QStringLiteral(" needs a number:") + value);
    r.words.append({QString(letter), value});
}

// Expressions leave before comments, so a bracket group inside a comment is still listed and the
// comment holds its placeholder.
Reference referenceParse(const QString& line)
{
    Reference r;
    if (line.isEmpty())
        return r;
    QString work = referenceExtractExpressions(line, r.expressions);

    // Upper case comes last, so comments and expressions keep their spelling.
    work = referenceRemoveComments(work, r.comments).toUpper();

    QStringList tokens;
    const int dollar = work.indexOf(QLatin1Char('$'));
    if (dollar >= 0) {
        // Everything from the first "$" is one token and goes to the front: "G1 $5" gives "$5",
        // then "G1".
        tokens.append(work.mid(dollar));
        r.settingsLine = true;
        work.truncate(dollar);
    }
    QString current;
    for (const QChar c : qAsConst(work)) {
        // Trimming before every character also drops blanks inside a word, so "X1 0" becomes
        // "X10".
        current = current.trimmed();
        // Other letters do not split: "G1A2" stays one token and is reported as lacking a number.
        if (!current.isEmpty() && QStringLiteral("EFGIJKLMNPRSTXYZ").contains(c)) {
            tokens.append(current);
            current.clear();
        }
        current.append(c);
    }
    current = current.trimmed();
    if (!current.isEmpty())
        tokens.append(current);
    if (tokens.isEmpty())
        return r;
    if (r.settingsLine && tokens.size() > 1)
        r.errors.append(QStringLiteral("$ only Settings allowed"));
    for (int i = 0; i < tokens.size(); ++i)
        referenceCheck(r, tokens.at(i), i + 1 < tokens.size() ? tokens.at(i + 1) : QString());
    return r;
}

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const GcodeLineData line(text);
    const Reference r = referenceParse(text);
    require(line.getText() == text);
    require(line.getWords() == r.words);
    require(line.getComments() == r.comments);
    require(line.getErrors() == r.errors);
    require(line.hasExpression() == r.hasExpression);
    require(line.isSettingsLine() == r.settingsLine);
    require(line.expressionCount() == r.expressions.size());
    QString raw;
    for (const GcodeLineData::Word& w : r.words) {
        if (w.first != QLatin1String("N"))
            raw += w.first + w.second;
    }
    require(line.toRawSendText() == raw);
    int length = 0;
    for (const GcodeLineData::Word& w : r.words) {
        bool number = false;
        const int n = w.second.toInt(&number);
        const bool placeholder = w.first == QLatin1String("E") && number && n >= 0 && n < r.expressions.size();
        // A placeholder counts with the length of its expression: "X[1+2]" gives 1 + 5 = 6. An E
        // whose index is out of range counts as written.
        if (w.first != QLatin1String("N"))
            length += placeholder ? r.expressions.at(n).size() : 1 + w.second.size();
    }
    require(line.sendLength() == length);
    QStringList removed;
    QStringList referenceRemoved;
    // This runs on the raw text, with brackets and case untouched, unlike the removal inside the
    // parse.
    require(GcodeLineData::removeComments(text, &removed) == referenceRemoveComments(text, referenceRemoved));
    require(removed == referenceRemoved);
    for (int i = 0; i < r.expressions.size(); ++i)
        require(line.getExpression(i) == r.expressions.at(i));

    line.toHtml();
    line.toRawSendText(line.toolChangeWord());
    // Evaluations that give a value, none, or are broken off.
    int calls = 0;
    // Call 1 gives "1", call 2 succeeds with an empty string, and call 3 reports failure.
    line.toSendText([&calls](const QString&, bool* ok) {
        ++calls;
        *ok = calls % 3 != 0;
        return calls % 2 ? QStringLiteral("1") : QString();
    });
    // Tool tips set on a copy must not show up in the original.
    GcodeLineData copy = line;
    copy.setToolTips({text});
    require(line.getToolTips().isEmpty());
    return 0;
}
