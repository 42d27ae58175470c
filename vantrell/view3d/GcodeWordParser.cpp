#include "vantrell/view3d/GcodeWordParser.h"

#include <QVarLengthArray>
#include <cmath>

namespace {

// One word as the cut finds it in the upper-cased text, by index: the key, the characters after
// it other than white space (from restBegin to last; gapped when white space interrupted them)
// and, on the line's last word only, one final white-space character that the word keeps.
// A word of white space alone (a line of blanks) has only that final character.
struct CutWord
{
    int key = -1;
    int restBegin = -1;
    int last = -1;
    bool gapped = false;
    int trailing = -1;
};

bool startsWord(QChar c)
{
    // The low byte decides, so a few letters beyond ASCII start words as well.
    switch (c.unicode() & 0xFF) {
    case 'F': case 'G': case 'I': case 'J': case 'K': case 'L': case 'M': case 'N':
    case 'P': case 'R': case 'S': case 'T': case 'X': case 'Y': case 'Z':
        return true;
    default:
        return false;
    }
}

// Hands each word of the upper-cased text, in order, to sink(const CutWord&), which returns
// false to stop the cut.
template<typename Sink>
void cutWords(const QChar* text, int size, Sink sink)
{
    CutWord word;
    bool gapPending = false;
    for (int i = 0; i < size; ++i) {
        const QChar c = text[i];
        // A semicolon starts a comment that runs to the end of the line.
        if (c == QLatin1Char(';')) {
            if (word.key >= 0)
                sink(word);
            return;
        }
        // Only a word that holds more than white space can end here.
        if (word.key >= 0) {
            if ((c.unicode() & 0xFF) == '(') {
                sink(word);
                return;
            }
            if (startsWord(c)) {
                if (!sink(word))
                    return;
                word = CutWord();
                gapPending = false;
            }
        }
        if (c.isSpace()) {
            gapPending = word.restBegin >= 0;
            continue;
        }
        if (word.key < 0)
            word.key = i;
        else if (word.restBegin < 0)
            word.restBegin = i;
        else if (gapPending)
            word.gapped = true;
        gapPending = false;
        word.last = i;
    }
    if (size > 0) {
        if (text[size - 1].isSpace())
            word.trailing = size - 1;
        sink(word);
    }
}

// Runs parse over the text upper-cased. Plain ASCII, nearly every program, changes only in a-z;
// any other text gets Qt's full upper-casing.
template<typename Parse>
void withUpperCase(const QString& text, Parse parse)
{
    const QChar* chars = text.constData();
    const int size = text.size();
    bool lower = false;
    for (int i = 0; i < size; ++i) {
        const ushort u = chars[i].unicode();
        if (u >= 0x80) {
            const QString upper = text.toUpper();
            parse(upper.constData(), upper.size());
            return;
        }
        lower = lower || (u >= 'a' && u <= 'z');
    }
    if (!lower) {
        parse(chars, size);
        return;
    }
    QVarLengthArray<QChar, 128> upper(size);
    for (int i = 0; i < size; ++i) {
        const ushort u = chars[i].unicode();
        upper[i] = QChar(u >= 'a' && u <= 'z' ? ushort(u - 'a' + 'A') : u);
    }
    parse(upper.constData(), size);
}

// A number as QString::toFloat reads it, 0 when it does not read one or the value is not finite.
float readNumber(const QString& text)
{
    const float value = text.toFloat();
    return std::isfinite(value) ? value : 0.0f;
}

// The common forms (sign, at most 15 digits, one point) are read here, all others by Qt. With so
// few digits the mantissa and the power of ten are exact doubles, so the one division rounds
// exactly as Qt's conversion does, and the float made from it is the same.
float readNumber(const QChar* text, int size)
{
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int MaxDigits = 15;
    int i = 0;
    const bool negative = size > 0 && text[0] == QLatin1Char('-');
    if (size > 0 && (negative || text[0] == QLatin1Char('+')))
        ++i;
    quint64 mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (; i < size; ++i) {
        const ushort u = text[i].unicode();
        if (u >= '0' && u <= '9') {
            if (++digits > MaxDigits)
                break;
            mantissa = mantissa * 10 + (u - '0');
            decimals += point;
        } else if (u == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (i < size || digits == 0)
        return readNumber(QString(text, size));
    const double value = double(mantissa) / powersOfTen[decimals];
    return float(negative ? -value : value);
}

QChar keyOf(const QChar* text, const CutWord& word)
{
    return text[word.key >= 0 ? word.key : word.trailing];
}

float valueOf(const QChar* text, const CutWord& word)
{
    // A word without characters after its key reads as the empty text: 0.
    if (word.restBegin < 0)
        return 0.0f;
    if (!word.gapped)
        return readNumber(text + word.restBegin, word.last - word.restBegin + 1);
    QString rest;
    for (int i = word.restBegin; i <= word.last; ++i)
        if (!text[i].isSpace())
            rest += text[i];
    return readNumber(rest);
}

} // namespace

GcodeWordParser::GcodeWordParser(const QString& text) : line(text)
{
    withUpperCase(text, [this](const QChar* upper, int size) {
        cutWords(upper, size, [this, upper](const CutWord& word) {
            store(keyOf(upper, word).unicode(), valueOf(upper, word));
            return true;
        });
    });
}

QString GcodeWordParser::getCommand() const
{
    QString command;
    withUpperCase(line, [&command](const QChar* upper, int size) {
        cutWords(upper, size, [&command, upper](const CutWord& word) {
            if (word.key >= 0)
                for (int i = word.key; i <= word.last; ++i)
                    if (!upper[i].isSpace())
                        command += upper[i];
            if (word.trailing >= 0)
                command += upper[word.trailing];
            return false;
        });
    });
    return command;
}

QMap<QString, float> GcodeWordParser::getWords() const
{
    QMap<QString, float> words;
    for (int i = 0; i < wordCount + moreWords.size(); ++i)
        words.insert(QString(QChar(keyAt(i))), valueAt(i));
    return words;
}

bool GcodeWordParser::contains(QChar key) const
{
    return indexOf(key.unicode()) >= 0;
}

float GcodeWordParser::value(QChar key) const
{
    const int at = indexOf(key.unicode());
    return at >= 0 ? valueAt(at) : 0.0f;
}

bool GcodeWordParser::hasAxis() const
{
    return contains(QLatin1Char('X')) || contains(QLatin1Char('Y')) || contains(QLatin1Char('Z'));
}

GcodeWordParser::Motion GcodeWordParser::motion() const
{
    if (!contains(QLatin1Char('G')))
        return NoMotion;
    const float code = std::trunc(value(QLatin1Char('G')));
    return code >= Rapid && code <= ArcCounterClockwise ? Motion(int(code)) : NoMotion;
}

void GcodeWordParser::store(char16_t key, float value)
{
    const int at = indexOf(key);
    if (at >= InlineWords) {
        moreWords[at - InlineWords].value = value;
    } else if (at >= 0) {
        values[at] = value;
    } else if (wordCount < InlineWords) {
        keys[wordCount] = key;
        values[wordCount] = value;
        ++wordCount;
    } else {
        moreWords.append({key, value});
    }
    if (key == u'G') {
        const float code = std::trunc(value);
        if (code == 20.0f || code == 21.0f)
            unit = quint8(code);
    }
}

int GcodeWordParser::indexOf(char16_t key) const
{
    for (int i = 0; i < wordCount; ++i)
        if (keys[i] == key)
            return i;
    for (int i = 0; i < moreWords.size(); ++i)
        if (moreWords.at(i).key == key)
            return InlineWords + i;
    return -1;
}

char16_t GcodeWordParser::keyAt(int index) const
{
    return index < InlineWords ? keys[index] : moreWords.at(index - InlineWords).key;
}

float GcodeWordParser::valueAt(int index) const
{
    return index < InlineWords ? values[index] : moreWords.at(index - InlineWords).value;
}
