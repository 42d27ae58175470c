// Feeds arbitrary text, line by line, through the G-code word records, the tool-path geometry and
// the normaliser. The records are checked against a plain reading of the cutting rules (one step
// after the other, as the rules are written), which the single-pass parser must agree with; the
// geometry must stay finite and the normaliser must write its own lines without exponents.
#include "vantrell/view3d/GcodeNormalizer.h"
#include "vantrell/view3d/PathGeometry.h"

#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

struct Reference
{
    QStringList words;
    QMap<QString, float> map;
    int unit = 0;
};

Reference referenceParse(const QString& text)
{
    static const QString letters = QStringLiteral("FGIJKLMNPRSTXYZ");
    Reference r;
    QString word;
    for (const QChar c : text.toUpper()) {
        word = word.trimmed();
        if (c == QLatin1Char(';'))
            break;
        if (!word.isEmpty()) {
            const QChar low(ushort(c.unicode() & 0xFF));
            if (low == QLatin1Char('('))
                break;
            if (letters.contains(low)) {
                r.words.append(word);
                word.clear();
            }
        }
        word.append(c);
    }
    if (!word.isEmpty())
        r.words.append(word);
    for (const QString& w : qAsConst(r.words)) {
        float value = w.mid(1).toFloat();
        if (!std::isfinite(value))
            value = 0;
        r.map.insert(w.left(1), value);
        if (w.at(0) == QLatin1Char('G') && (std::trunc(value) == 20 || std::trunc(value) == 21))
            r.unit = int(std::trunc(value));
    }
    return r;
}

bool finite(const QVector4D& v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()) && std::isfinite(v.w());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Long feed moves give one normalised line per 5 mm; a few kilobytes of program suffice.
    if (size > 4096)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    QVector<GcodeWordParser> records;
    QSet<QString> given;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const GcodeWordParser record(line);
        const Reference r = referenceParse(line);
        require(record.getLine() == line);
        require(record.getWords() == r.map);
        require(record.getCommand() == r.words.value(0));
        require(record.unitWord() == r.unit);
        for (auto it = r.map.cbegin(); it != r.map.cend(); ++it)
            require(record.contains(it.key().at(0)) && record.value(it.key().at(0)) == it.value());
        const GcodeWordParser copy = record;
        require(copy.getWords() == r.map);
        if (!line.isEmpty()) {
            records.append(record);
            given.insert(line);
        }
    }

    PathGeometry geometry;
    geometry.setGcode(records);
    const QByteArray bytes = geometry.attributes().at(0)->buffer()->data();
    require(bytes.size() == geometry.vertexCount() * 12 && geometry.vertexCount() >= 1);
    const auto* floats = reinterpret_cast<const float*>(bytes.constData());
    for (int i = 0; i < bytes.size() / 4; ++i)
        require(std::isfinite(floats[i]));
    require(finite(geometry.getExtents()));

    GcodeNormalizer normalizer;
    normalizer.run(records);
    const QStringList lines = normalizer.getLines();
    require(lines.value(0) == QLatin1String("G0 Z15"));
    for (const QString& line : lines)
        if (!given.contains(line))
            require(!line.contains(QLatin1Char('e')) && !line.contains(QLatin1String("inf"))
                    && !line.contains(QLatin1String("nan")));
    return 0;
}
