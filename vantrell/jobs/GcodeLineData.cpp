#include "vantrell/jobs/GcodeLineData.h"

#include "vantrell/grbl/GcodeNumber.h"

#include <QVarLengthArray>

#include <algorithm>

struct GcodeLineData::Details : QSharedData
{
    QStringList comments;
    QStringList errors;
    QStringList toolTips;
    QStringList expressions;
};

namespace {

// The letters that end the token before them and start a new one. No other token can hold
// one, which is what lets a record keep its tokens run together.
bool isTokenLetter(QChar c)
{
    switch (c.unicode()) {
    case 'E': case 'F': case 'G': case 'I': case 'J': case 'K': case 'L': case 'M':
    case 'N': case 'P': case 'R': case 'S': case 'T': case 'X': case 'Y': case 'Z':
        return true;
    default:
        return false;
    }
}

// The mark "%" that opens and closes a program on tape; the controller never sees it.
bool isProgramMark(const QChar* p, int n)
{
    return n == 1 && p[0] == QLatin1Char('%');
}

// Every run of white space inside the line stands before a token letter: the tokens of the line
// are then its non-blank runs, each cut again before a token letter.
bool blanksOnlyBeforeTokens(const QString& line)
{
    const QChar* s = line.constData();
    const int n = line.size();
    bool begun = false;
    for (int i = 0; i < n; ++i) {
        if (!s[i].isSpace()) {
            begun = true;
            continue;
        }
        int j = i;
        while (j < n && s[j].isSpace())
            ++j;
        if (begun && j < n && !isTokenLetter(s[j]))
            return false;
        i = j - 1;
    }
    return true;
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// The value reads as a floating-point number in the C locale. The plain decimal forms that make
// up nearly every program are recognised here; everything else is left to Qt's number parser.
bool isNumber(const QChar* p, int n)
{
    int i = (n > 0 && p[0] == QLatin1Char('-')) ? 1 : 0;
    int digits = 0;
    bool point = false;
    // Short enough that neither overflow nor underflow can make Qt reject it.
    bool plain = n <= 16;
    for (; plain && i < n; ++i) {
        if (isDigit(p[i]))
            ++digits;
        else if (p[i] == QLatin1Char('.') && !point)
            point = true;
        else
            plain = false;
    }
    if (plain && digits > 0)
        return true;
    bool ok = false;
    QString::fromRawData(p, n).toDouble(&ok);
    return ok;
}

bool isNumber(const QStringRef& value)
{
    return isNumber(value.constData(), value.size());
}

// The span of one kind of word or comment in the highlighted form.
void appendSpan(QString& html, QLatin1String cls, const QString& content)
{
    html += QLatin1String("<span class=\"") % cls % QLatin1String("\">")
            % content.toHtmlEscaped() % QLatin1String(" </span>");
}

// The number of the expression a placeholder value names; -1 when it names none.
int expressionNumber(const QStringRef& value, int count)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    return (ok && n >= 0 && n < count) ? n : -1;
}

} // namespace

GcodeLineData::GcodeLineData() = default;
GcodeLineData::GcodeLineData(const GcodeLineData& other) = default;
GcodeLineData::GcodeLineData(GcodeLineData&& other) noexcept = default;
GcodeLineData& GcodeLineData::operator=(const GcodeLineData& other) = default;
GcodeLineData& GcodeLineData::operator=(GcodeLineData&& other) noexcept = default;
GcodeLineData::~GcodeLineData() = default;

GcodeLineData::GcodeLineData(const QString& line)
{
    parse(line);
}

GcodeLineData::Details& GcodeLineData::details()
{
    if (!extra)
        extra = new Details;
    return *extra;
}

void GcodeLineData::parse(const QString& line)
{
    text = line;
    if (line.isEmpty())
        return;
    QStringList expressions;
    QStringList comments;
    QStringList errors;

    QString work = line.contains(QLatin1Char('['))
                       ? extractExpressions(line, expressions)
                       : line;
    work = removeComments(work, &comments);
    work = std::move(work).toUpper();

    // Tokens: the text from the first "$" on is one token, placed first; the text before it is
    // cut before each token letter. White space never stays inside a token.
    const int dollar = work.indexOf(QLatin1Char('$'));
    const int walkEnd = dollar < 0 ? work.size() : dollar;
    const QChar* s = work.constData();
    QVarLengthArray<QChar, 128> buf;
    QVarLengthArray<int, 24> starts;
    starts.append(0);
    for (int i = 0; i < walkEnd; ++i) {
        const QChar c = s[i];
        if (c.isSpace())
            continue;
        if (buf.size() > starts.last() && isTokenLetter(c))
            starts.append(buf.size());
        buf.append(c);
    }
    if (buf.size() == starts.last())
        starts.removeLast();
    const int walked = starts.size();
    starts.append(buf.size());

    const bool settings = dollar >= 0;
    if (settings && walked > 0)
        errors.append(QStringLiteral("$ only Settings allowed"));

    // Checks one token with the first character of the token after it (null for the last);
    // returns whether the token is kept as a word. A word whose letter the parser does not know
    // is kept all the same: it goes to the controller as written, which answers it, so that no
    // word of a line is ever lost. Only the program mark "%" is no word at all.
    auto check = [&errors](const QChar* p, int n, QChar next) {
        const QChar letter = p[0];
        if (!isTokenLetter(letter) && letter != QLatin1Char('$')) {
            errors.append(QLatin1String("Unsupported Identifier:") % letter);
            return !isProgramMark(p, n);
        }
        if (letter != QLatin1Char('E') && letter != QLatin1Char('$') && next != QLatin1Char('E')
            && !isNumber(p + 1, n - 1))
            errors.append(letter % QLatin1String(" needs a number:") % QString(p + 1, n - 1));
        return true;
    };
    auto walkedFirst = [&](int k) { return k < walked ? buf[starts[k]] : QChar(); };
    if (settings)
        check(s + dollar, work.size() - dollar, walkedFirst(0));
    // Only the first walked token can fail to start with a token letter.
    int kept = 0;
    for (int k = 0; k < walked; ++k) {
        if (!check(buf.constData() + starts[k], starts[k + 1] - starts[k], walkedFirst(k + 1)) && k == 0)
            kept = starts[1];
    }

    // Most lines are upper case and have blanks only between their words: their own text then
    // reads as the tokens (see forEachWord) and the record needs no second copy.
    if (kept == 0 && !settings && expressions.isEmpty() && comments.isEmpty() && work == text
        && blanksOnlyBeforeTokens(text))
        words = text;
    else if (settings)
        words = QString(buf.constData() + kept, buf.size() - kept) % QStringRef(&work, dollar, work.size() - dollar);
    else
        words = QString(buf.constData() + kept, buf.size() - kept);

    if (!expressions.isEmpty() || !comments.isEmpty() || !errors.isEmpty()) {
        Details& d = details();
        d.expressions = expressions;
        d.comments = comments;
        d.errors = errors;
    }
}

QString GcodeLineData::extractExpressions(const QString& line, QStringList& expressions)
{
    // Bracket groups that hold no brackets of their own are marked first, so the groups around
    // them follow: the marked text is that of every matched bracket pair, and an unbalanced
    // bracket is never marked. Marked runs that touch form one expression.
    QVarLengthArray<int, 8> open;
    QVarLengthArray<QPair<int, int>, 4> runs;
    const QChar* s = line.constData();
    for (int i = 0; i < line.size(); ++i) {
        if (s[i] == QLatin1Char('[')) {
            open.append(i);
        } else if (s[i] == QLatin1Char(']') && !open.isEmpty()) {
            const int start = open.last();
            open.removeLast();
            while (!runs.isEmpty() && runs.last().first > start)
                runs.removeLast();
            if (!runs.isEmpty() && runs.last().second + 1 == start)
                runs.last().second = i;
            else
                runs.append({start, i});
        }
    }
    QString result;
    int from = 0;
    for (int k = 0; k < runs.size(); ++k) {
        const QPair<int, int>& run = runs[k];
        expressions.append(line.mid(run.first, run.second - run.first + 1));
        result += QStringRef(&line, from, run.first - from) % QLatin1Char('E') % QString::number(k);
        from = run.second + 1;
    }
    result += QStringRef(&line, from, line.size() - from);
    return result;
}

QString GcodeLineData::removeComments(const QString& line, QStringList* comments)
{
    if (!line.contains(QLatin1Char('(')) && !line.contains(QLatin1Char(';')))
        return line;
    // A parenthesised text without inner parentheses is removed first, so a comment that held
    // one is stored without it, after it.
    QString rest;
    rest.reserve(line.size());
    QVarLengthArray<int, 8> open;
    for (const QChar c : line) {
        if (c == QLatin1Char(')') && !open.isEmpty()) {
            const int start = open.last();
            open.removeLast();
            if (comments)
                comments->append(QStringRef(&rest, start, rest.size() - start) % c);
            rest.truncate(start);
            continue;
        }
        if (c == QLatin1Char('('))
            open.append(rest.size());
        rest.append(c);
    }
    // What is left from a ";" or from a "(" that was never closed is comment to the end of the
    // line, as the controller reads it: a "(" before the first word opens a comment too.
    int cut = rest.indexOf(QLatin1Char(';'));
    if (!open.isEmpty() && (cut < 0 || open.first() < cut))
        cut = open.first();
    if (cut >= 0) {
        if (comments)
            comments->append(rest.mid(cut));
        rest.truncate(cut);
    }
    return rest;
}

template<typename F>
void GcodeLineData::forEachWord(F f) const
{
    const int dollar = words.indexOf(QLatin1Char('$'));
    int index = 0;
    if (dollar >= 0 && !f(index++, QLatin1Char('$'), QStringRef(&words, dollar + 1, words.size() - dollar - 1)))
        return;
    // The tokens are read again as the parser cut them: before a token letter, and (where the
    // record keeps the line's own text) at white space, which then stands only before a token.
    const int end = dollar < 0 ? words.size() : dollar;
    const QChar* s = words.constData();
    for (int i = 0; i < end;) {
        if (s[i].isSpace()) {
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < end && !isTokenLetter(s[j]) && !s[j].isSpace())
            ++j;
        if (!f(index++, s[i], QStringRef(&words, i + 1, j - i - 1)))
            return;
        i = j;
    }
}

QList<GcodeLineData::Word> GcodeLineData::getWords() const
{
    QList<Word> list;
    forEachWord([&list](int, QChar letter, const QStringRef& value) {
        list.append({QString(letter), value.toString()});
        return true;
    });
    return list;
}

QStringList GcodeLineData::getComments() const
{
    return extra ? extra->comments : QStringList();
}

QStringList GcodeLineData::getErrors() const
{
    return extra ? extra->errors : QStringList();
}

QStringList GcodeLineData::getToolTips() const
{
    return extra ? extra->toolTips : QStringList();
}

void GcodeLineData::setToolTips(const QStringList& tips)
{
    details().toolTips = tips;
}

bool GcodeLineData::hasExpression() const
{
    bool found = false;
    forEachWord([&found](int, QChar letter, const QStringRef& value) {
        found = letter == QLatin1Char('E') && isNumber(value);
        return !found;
    });
    return found;
}

bool GcodeLineData::isSettingsLine() const
{
    return words.contains(QLatin1Char('$'));
}

int GcodeLineData::expressionCount() const
{
    return extra ? extra->expressions.size() : 0;
}

QString GcodeLineData::getExpression(int n) const
{
    return (n >= 0 && n < expressionCount()) ? extra->expressions.at(n) : QString();
}

bool GcodeLineData::hasWord(const QString& letter, const QString& value) const
{
    bool found = false;
    forEachWord([&](int, QChar l, const QStringRef& v) {
        found = letter.size() == 1 && l == letter.at(0) && v == value;
        return !found;
    });
    return found;
}

bool GcodeLineData::findWord(QChar letter, QString* value) const
{
    // A token letter never stands inside a value: without the letter in the tokens there is no
    // such word. Most lines have no T word, and every row is checked for one at Start.
    if (!words.contains(letter))
        return false;
    bool found = false;
    forEachWord([&](int, QChar l, const QStringRef& v) {
        found = l == letter;
        if (found && value)
            *value = v.toString();
        return !found;
    });
    return found;
}

int GcodeLineData::toolChangeWord() const
{
    if (!words.contains(QLatin1Char('M')))
        return -1;
    int found = -1;
    forEachWord([&found](int index, QChar letter, const QStringRef& value) {
        if (letter == QLatin1Char('M') && GRBL::mCommand(value) == 6)
            found = index;
        return found < 0;
    });
    return found;
}

QString GcodeLineData::toHtml() const
{
    QString html;
    forEachWord([this, &html](int, QChar letter, const QStringRef& value) {
        switch (letter.unicode()) {
        case 'G': case 'L': case 'M': case 'F': case 'S': case 'P':
            appendSpan(html, QLatin1String("black"), letter % value);
            break;
        case 'X': case 'Y': case 'Z': case 'I': case 'J': case 'K': case 'R':
            appendSpan(html, QLatin1String("coordinate"), letter % value);
            break;
        case 'N': case '$':
            appendSpan(html, QLatin1String("linenr"), letter % value);
            break;
        case 'T':
            appendSpan(html, QLatin1String("toolchange"), letter % value);
            break;
        case 'E': {
            // A placeholder shows its expression; an E word that names none shows itself.
            const int n = expressionNumber(value, expressionCount());
            appendSpan(html, QLatin1String("black"), n >= 0 ? extra->expressions.at(n) : letter % value);
            break;
        }
        default:
            // A word the parser does not know: it is sent as written, and shown as an error.
            appendSpan(html, QLatin1String("error"), letter % value);
            break;
        }
        return true;
    });
    for (const QString& comment : getComments())
        appendSpan(html, QLatin1String("comment"), comment);
    return html;
}

QString GcodeLineData::toRawSendText(int skippedWord) const
{
    // Most lines have neither line numbers nor a settings token: their tokens, run together, are
    // the send form.
    if (skippedWord >= 0 || words.contains(QLatin1Char('N')) || words.contains(QLatin1Char('$')))
        return sendText(nullptr, nullptr, skippedWord);
    const auto blank = [](QChar c) { return c.isSpace(); };
    if (std::none_of(words.cbegin(), words.cend(), blank))
        return words;
    QString send(words.size(), Qt::Uninitialized);
    send.truncate(int(std::remove_copy_if(words.cbegin(), words.cend(), send.begin(), blank) - send.begin()));
    return send;
}

int GcodeLineData::sendLength() const
{
    int length = 0;
    forEachWord([this, &length](int, QChar letter, const QStringRef& value) {
        if (letter == QLatin1Char('N'))
            return true;
        const int n = letter == QLatin1Char('E') ? expressionNumber(value, expressionCount()) : -1;
        length += n >= 0 ? extra->expressions.at(n).size() : 1 + value.size();
        return true;
    });
    return length;
}

QString GcodeLineData::toSendText(const Evaluator& evaluate, QString* failedExpression, int skippedWord) const
{
    return sendText(&evaluate, failedExpression, skippedWord);
}

QString GcodeLineData::sendText(const Evaluator* evaluate, QString* failedExpression, int skippedWord) const
{
    QString send;
    send.reserve(words.size());
    QString failed;
    bool fit = true;
    bool bareLetter = false;
    forEachWord([&](int index, QChar letter, const QStringRef& value) {
        if (index == skippedWord || letter == QLatin1Char('N'))
            return true;
        if (letter != QLatin1Char('E') || !evaluate) {
            send += letter % value;
            bareLetter = value.isEmpty();
            return true;
        }
        const int n = expressionNumber(value, expressionCount());
        bool ok = n >= 0;
        const QString result = ok ? (*evaluate)(extra->expressions.at(n), &ok) : QString();
        if (!ok || (bareLetter && result.isEmpty())) {
            failed = n >= 0 ? extra->expressions.at(n) : letter % value;
            fit = false;
            return fit;
        }
        send += result;
        bareLetter = false;
        return true;
    });
    if (fit)
        return send;
    if (failedExpression)
        *failedExpression = failed;
    return QString();
}
