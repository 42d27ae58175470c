/*
 * Builds XML text in one growing byte buffer and cuts it into blocks at element starts. Calls
 * write through the raw pointers cursor and limit after checking the room between them; makeRoom
 * sets both anew, because a resize can move the buffer. A start tag stays unclosed until a child,
 * text or the element's end arrives, so attributes have to come straight after startElement.
 * Doubles take an exact 128-bit path, with std::to_chars as the fallback.
 */
#include "sketchvane/base/XmlTextFormatter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// A compiler extension of GCC and Clang, hence the marker that keeps the pedantic check quiet.
__extension__ typedef unsigned __int128 Wide;

constexpr int Digits = 17;
constexpr int MaxScale = 22;

constexpr Wide powerOfTen(int n)
{
    return n == 0 ? Wide(1) : 10 * powerOfTen(n - 1);
}

// Powers of ten up to 10^22: times a 53-bit significand they stay below 2^127.
constexpr Wide PowersOfTen[MaxScale + 1] = {
    powerOfTen(0),  powerOfTen(1),  powerOfTen(2),  powerOfTen(3),  powerOfTen(4),  powerOfTen(5),
    powerOfTen(6),  powerOfTen(7),  powerOfTen(8),  powerOfTen(9),  powerOfTen(10), powerOfTen(11),
    powerOfTen(12), powerOfTen(13), powerOfTen(14), powerOfTen(15), powerOfTen(16), powerOfTen(17),
    powerOfTen(18), powerOfTen(19), powerOfTen(20), powerOfTen(21), powerOfTen(22)};

// The 17 significant digits of |value| rounded to nearest, ties to even (as printf rounds the
// exact binary value), and the decimal exponent of the first; false where the exact arithmetic
// does not fit 128 bits (zero, values below about 1e-6 or from 2^53 up, not finite).
bool seventeenDigits(double value, uint64_t* digits, int* exponent)
{
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    const int biased = int((bits >> 52) & 0x7FF);
    // A field of 0 means zero or a subnormal, which lack the implicit bit added below; 0x7FF means
    // infinity or NaN.
    if (biased == 0 || biased == 0x7FF)
        return false;
    // |value| = significand * 2^-shift exactly.
    const uint64_t significand = (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
    // 1075 is the exponent bias 1023 plus the 52 fraction bits: for 1.0 the field is 1023, the
    // significand 2^52 and the shift 52.
    const int shift = 1075 - biased;
    // The rounding below shifts by shift - 1, so the shift must be at least 1; values from 2^52 up
    // go to the fallback.
    if (shift < 1 || shift > 120)
        return false;
    // The logarithm is itself rounded and may miss by one next to a power of ten; the loop moves
    // the estimate until the whole part has exactly 17 digits.
    int decimal = int(std::floor(std::log10(std::fabs(value))));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int scale = Digits - 1 - decimal;
        if (scale < 0 || scale > MaxScale)
            return false;
        // |value| * 10^scale, split into its whole part and the remainder.
        const Wide scaled = Wide(significand) * PowersOfTen[scale];
        Wide whole = scaled >> shift;
        if (whole >= PowersOfTen[Digits]) {
            ++decimal;
            continue;
        }
        if (whole < PowersOfTen[Digits - 1]) {
            --decimal;
            continue;
        }
        const Wide remainder = scaled - (whole << shift);
        const Wide half = Wide(1) << (shift - 1);
        // The remainder is exact, so a tie is a true tie: an odd last digit goes up, an even one
        // stays.
        if (remainder > half || (remainder == half && (whole & 1)))
            ++whole;
        // Rounding up 99999999999999999 gives an 18th digit; it becomes a 1 followed by zeros,
        // with the exponent one higher.
        if (whole == PowersOfTen[Digits]) {
            whole = PowersOfTen[Digits - 1];
            ++decimal;
        }
        *digits = uint64_t(whole);
        *exponent = decimal;
        return true;
    }
    return false;
}

// `value` as printf's "%.17g" writes it; `text` holds at least 32 characters.
char* writeNumber(double value, char* text)
{
    uint64_t whole = 0;
    int exponent = 0;
    if (!seventeenDigits(value, &whole, &exponent))
        return std::to_chars(text, text + 32, value, std::chars_format::general, Digits).ptr;
    char digits[Digits];
    for (int i = Digits - 1; i >= 0; --i) {
        digits[i] = char('0' + whole % 10);
        whole /= 10;
    }
    int used = Digits;
    while (used > 1 && digits[used - 1] == '0')
        --used;
    char* out = text;
    if (std::signbit(value))
        *out++ = '-';
    // The limits of %g, whose exponent has at least two digits: 2^-17 comes out as
    // 7.62939453125e-06.
    if (exponent < -4 || exponent >= Digits) {
        *out++ = digits[0];
        if (used > 1) {
            *out++ = '.';
            memcpy(out, digits + 1, size_t(used - 1));
            out += used - 1;
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude >= 100)
            *out++ = char('0' + magnitude / 100);
        *out++ = char('0' + magnitude / 10 % 10);
        *out++ = char('0' + magnitude % 10);
        return out;
    }
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        // For 0.03125 the exponent is -2, so one zero goes between the point and the digits 3125.
        for (int i = exponent + 1; i < 0; ++i)
            *out++ = '0';
        memcpy(out, digits, size_t(used));
        return out + used;
    }
    // The whole part is every digit up to the exponent's, zeros included.
    const int wholeDigits = exponent + 1;
    // For 100 the exponent is 2 and used is 1: three digits are copied from the array and no point
    // follows.
    memcpy(out, digits, size_t(wholeDigits));
    out += wholeDigits;
    if (used > wholeDigits) {
        *out++ = '.';
        memcpy(out, digits + wholeDigits, size_t(used - wholeDigits));
        out += used - wholeDigits;
    }
    return out;
}

} // namespace

XmlTextFormatter::XmlTextFormatter(const QByteArray& prologue, BlockSink sink) : sink(std::move(sink))
{
    put(prologue.constData(), prologue.size());
}

void XmlTextFormatter::makeRoom(int bytes)
{
    // Taken before the resize, since the cursor may point into freed memory after it.
    const int used = usedBytes();
    // A block is cut at the next element start after BlockBytes, so it runs over a little; the
    // extra eighth takes that up without growing the buffer again.
    out.resize(std::max({used + bytes, 2 * out.size(), BlockBytes + BlockBytes / 8}));
    cursor = out.data() + used;
    limit = out.data() + out.size();
}

QByteArray XmlTextFormatter::written()
{
    out.resize(usedBytes());
    QByteArray done = std::move(out);
    out = QByteArray();
    // With both pointers null the room is zero, so the next put allocates through makeRoom.
    cursor = limit = nullptr;
    return done;
}

void XmlTextFormatter::completeBlock()
{
    if (!sink) {
        blocks.push_back(written());
        return;
    }
    out = sink(written());
    // The returned block is resized to its whole capacity so that the cursor may write there.
    // Without capacity the pointers stay null, as written() left them.
    if (out.capacity() > 0) {
        out.resize(out.capacity());
        cursor = out.data();
        limit = cursor + out.size();
    }
}

std::vector<QByteArray> XmlTextFormatter::takeBlocks()
{
    blocks.push_back(written());
    return std::move(blocks);
}

void XmlTextFormatter::closeStartTag()
{
    if (inStartTag) {
        put('>');
        inStartTag = false;
    }
}

void XmlTextFormatter::newLine()
{
    // The check for used bytes comes first, as cursor[-1] does not exist in an empty block.
    if (usedBytes() > 0 && cursor[-1] != '\n')
        put('\n');
    const int indent = int(open.size());
    if (indent == 0)
        return; // the root: no room may have been made yet
    if (limit - cursor < indent)
        makeRoom(indent);
    memset(cursor, ' ', size_t(indent));
    cursor += indent;
}

void XmlTextFormatter::startElement(const char* tag)
{
    start(tag, int(qstrlen(tag)));
}

void XmlTextFormatter::startElement(const QString& tag)
{
    const QByteArray name = tag.toUtf8();
    start(name.constData(), name.size());
}

void XmlTextFormatter::start(const char* tag, int length)
{
    closeStartTag();
    newLine();
    // Checked after the line break and indent, so these end the old block and the new one begins
    // with '<'.
    if (usedBytes() >= BlockBytes)
        completeBlock();
    put('<');
    put(tag, length);
    open.emplace_back(tag, size_t(length));
    inStartTag = true;
    hasChildElements = false;
    hasText = false;
}

void XmlTextFormatter::writeAttribute(const char* name, const char* value, int length)
{
    const int nameLength = int(strlen(name));
    // The 4 are the space, the equals sign and two quotes; this one check covers the unchecked
    // writes below.
    if (limit - cursor < nameLength + length + 4)
        makeRoom(nameLength + length + 4);
    *cursor++ = ' ';
    memcpy(cursor, name, size_t(nameLength));
    cursor += nameLength;
    *cursor++ = '=';
    *cursor++ = '"';
    memcpy(cursor, value, size_t(length));
    cursor += length;
    *cursor++ = '"';
}

void XmlTextFormatter::attribute(const char* name, const QString& value)
{
    put(' ');
    put(name, int(strlen(name)));
    put("=\"", 2);
    appendEscaped(value, true);
    put('"');
}

void XmlTextFormatter::attribute(const QString& name, const QString& value)
{
    attribute(name.toUtf8().constData(), value);
}

void XmlTextFormatter::attribute(const char* name, double value)
{
    // %.17g, the way a document writes a double.
    char text[32];
    writeAttribute(name, text, int(writeNumber(value, text) - text));
}

void XmlTextFormatter::attribute(const char* name, qint64 value)
{
    // The longest value, -9223372036854775808, has 20 characters; to_chars adds no terminator, so
    // the length is passed on.
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    writeAttribute(name, text, int(end - text));
}

void XmlTextFormatter::colour(const char* name, QRgb value)
{
    static const char digits[] = "0123456789abcdef";
    char text[7] = {'#'};
    // Takes the hex digits from bit 20 down, leaving out the alpha in the top byte: 0xff3366cc
    // gives #3366cc.
    for (int i = 0; i < 6; ++i)
        text[1 + i] = digits[(value >> (20 - 4 * i)) & 0xF];
    writeAttribute(name, text, 7);
}

void XmlTextFormatter::characters(const QString& text)
{
    closeStartTag();
    appendEscaped(text, false);
    hasText = true;
}

void XmlTextFormatter::cdata(const QString& text)
{
    closeStartTag();
    put("<![CDATA[");
    put(text.toUtf8());
    put("]]>");
    hasText = true;
}

void XmlTextFormatter::endElement()
{
    // There must be an open element, as both branches take the last name off the list.
    if (inStartTag) {
        open.pop_back();
        put("/>");
        inStartTag = false;
    } else {
        const std::string name = std::move(open.back());
        // Removed before newLine, so that the end tag gets the same indent as its start tag.
        open.pop_back();
        if (hasChildElements && !hasText)
            newLine();
        put("</");
        put(name.data(), int(name.size()));
        put('>');
    }
    // The parent now has a child element, and its end tag goes on a line of its own.
    hasChildElements = true;
    // The flags are not kept per level: once a child ends, text the parent had before it no longer
    // counts.
    hasText = false;
}

void XmlTextFormatter::endDocument()
{
    while (!open.empty())
        endElement();
    put('\n');
}

void XmlTextFormatter::appendEscaped(const QString& text, bool inAttribute)
{
    const QByteArray utf8 = text.toUtf8();
    // Going byte by byte works because UTF-8 uses bytes from 0x80 up for all characters beyond
    // ASCII.
    for (const char c : utf8) {
        switch (c) {
        case '&':
            put("&amp;");
            break;
        case '<':
            put("&lt;");
            break;
        case '>':
            put("&gt;");
            break;
        case '"':
            put(inAttribute ? "&quot;" : "\"");
            break;
        case '\n':
            put(inAttribute ? "&#10;" : "\n");
            break;
        case '\r':
            // A reference in plain text too, because XML parsers turn a bare carriage return into
            // a line feed.
            put("&#13;");
            break;
        case '\t':
            put(inAttribute ? "&#9;" : "\t");
            break;
        default:
            put(c);
        }
    }
}
