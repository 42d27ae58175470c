#include "vantrell/workflows/BinaryStl.h"

#include "vantrell/grbl/WorkPool.h"

#include <QtConcurrent>
#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Standard binary STL layout.
constexpr qint64 kStlHeaderBytes = 80;
constexpr qint64 kStlCountBytes = 4;
constexpr qint64 kStlFacetsStart = kStlHeaderBytes + kStlCountBytes;
constexpr qint64 kStlFacetBytes = 50;
// Facets converted by one task.
constexpr qint64 kFacetsPerBlock = 16384;
// About the text of one facet, to reserve a block at once.
constexpr qint64 kCharsPerFacet = 200;
// The longest text a QString holds.
constexpr qint64 kMaxTextChars = (qint64(1) << 30) - 64;

float littleEndianFloat(const char* at)
{
    const quint32 bits = qFromLittleEndian<quint32>(at);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Whether the value lies exactly halfway between two numbers of six significant digits: its exact
// decimal form has seven, the last a 5. A float's seven-digit neighbour that is not exactly it
// differs by far more than a double's rounding, so reading the digits back tells.
bool isTie(double value)
{
    char digits[32];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific, 6);
    const char* exponent = std::find(digits, end.ptr, 'e');
    if (exponent == end.ptr || exponent[-1] != '5')
        return false;
    double back = 0;
    std::from_chars(digits, end.ptr, back);
    return back == value;
}

void appendTriple(QByteArray& text, const char* at)
{
    BinaryStl::appendNumber(text, littleEndianFloat(at));
    text += ' ';
    BinaryStl::appendNumber(text, littleEndianFloat(at + 4));
    text += ' ';
    BinaryStl::appendNumber(text, littleEndianFloat(at + 8));
    text += '\n';
}

} // namespace

namespace BinaryStl {

quint32 headerCount(const QByteArray& bytes)
{
    return bytes.size() < kStlFacetsStart ? 0 : qFromLittleEndian<quint32>(bytes.constData() + kStlHeaderBytes);
}

bool isBinary(const QByteArray& bytes)
{
    const qint64 size = bytes.size();
    if (size < kStlFacetsStart)
        return false;
    const quint32 count = headerCount(bytes);
    const qint64 facetBytes = size - kStlFacetsStart;
    if (count == 0)
        return facetBytes == 0;
    return facetBytes % kStlFacetBytes == 0 && facetBytes / qint64(count) == kStlFacetBytes;
}

void appendNumber(QByteArray& text, float value)
{
    // Qt writes a negative zero as "0".
    const double widened = value == 0 ? 0.0 : double(value);
    if (!std::isfinite(widened) || isTie(widened)) {
        text += QByteArray::number(widened, 'g', 6);
        return;
    }
    // Six significant digits, the shortest form, as printf's "%.6g" and Qt's 'g' write it (they
    // differ only on exact ties, which Qt rounds away from zero).
    char digits[32];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, widened, std::chars_format::general, 6);
    text.append(digits, int(end.ptr - digits));
}

QVector<QByteArray> asciiBlocks(const QByteArray& bytes)
{
    const qint64 facets = bytes.size() < kStlFacetsStart ? 0 : (bytes.size() - kStlFacetsStart) / kStlFacetBytes;
    // The header's line, one block per kFacetsPerBlock facets, the closing line.
    QVector<QByteArray> blocks(int((facets + kFacetsPerBlock - 1) / kFacetsPerBlock) + 2);
    blocks.first() = QByteArrayLiteral("solid name\n");
    blocks.last() = QByteArrayLiteral("endsolid name\n");
    const char* data = bytes.constData() + kStlFacetsStart;
    QByteArray* facetBlocks = blocks.data() + 1;
    // The blocks are written on the work pool (Qt's global pool is the 3D view's); a block not
    // yet started when its turn to be waited for comes is written by the waiting thread itself.
    QVector<QFuture<void>> written;
    for (qint64 first = 0; first < facets; first += kFacetsPerBlock)
        written.append(QtConcurrent::run(WorkPool::instance(), [data, facets, facetBlocks, first] {
            const qint64 last = std::min(facets, first + kFacetsPerBlock);
            QByteArray& text = facetBlocks[first / kFacetsPerBlock];
            text.reserve(int((last - first) * kCharsPerFacet));
            for (qint64 i = first; i < last; ++i) {
                const char* facet = data + i * kStlFacetBytes;
                text += "facet normal  ";
                appendTriple(text, facet);
                text += "outer loop\n";
                for (int corner = 1; corner <= 3; ++corner) {
                    text += "vertex ";
                    appendTriple(text, facet + corner * 12);
                }
                text += "endloop\nendfacet\n";
            }
        }));
    for (QFuture<void>& block : written)
        block.waitForFinished();
    return blocks;
}

QString joined(const QVector<QByteArray>& blocks, int spare)
{
    qint64 length = spare;
    for (const QByteArray& block : blocks)
        length += block.size();
    if (length > kMaxTextChars)
        return QString();
    QString text;
    text.reserve(int(length));
    for (const QByteArray& block : blocks)
        text += QLatin1String(block);
    return text;
}

} // namespace BinaryStl
