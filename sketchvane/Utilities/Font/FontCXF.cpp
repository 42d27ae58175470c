/*
 * Reads a stroke font from text, one line at a time. load opens the file and hands a stream to
 * read, which picks out the header values and passes a line starting with "[" on to loadGlyph. The
 * glyph then takes its own lines off the same stream, so read goes on behind the block.
 */
#include "sketchvane/Utilities/Font/FontCXF.h"

#include "sketchvane/Utilities/Font/GlyphCXF.h"
#include "sketchvane/model/ModelLog.h"

#include <QFile>
#include <QTextStream>

namespace {

// The header value after `key`, trimmed.
QString headerValue(const QString& line, const QString& key)
{
    QString rest = line;
    return rest.remove(key).trimmed();
}

// A header number: 0 when it is no number ("3,5" included).
double headerNumber(const QString& line, const QString& key)
{
    // The default of the font survives only when the header line is absent; an unreadable value
    // replaces it by 0.
    return headerValue(line, key).toDouble();
}

}

bool FontCXF::load(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcSketchvaneModel) << "FontCXF::load" << "cannot open" << path;
        return false;
    }
    QTextStream stream(&file);
    read(&stream);
    // True says only that the file could be opened, even if it held no usable glyph.
    return true;
}

void FontCXF::read(QTextStream* stream)
{
    static const QString nameKey = QStringLiteral("# Name:");
    static const QString encodingKey = QStringLiteral("# Encoding:");
    static const QString letterKey = QStringLiteral("# LetterSpacing:");
    static const QString wordKey = QStringLiteral("# WordSpacing:");
    static const QString lineKey = QStringLiteral("# LineSpacingFactor:");
    while (!stream->atEnd()) {
        const QString line = stream->readLine();
        if (line.contains(nameKey))
            name_ = headerValue(line, nameKey);
        else if (line.contains(encodingKey))
            encoding_ = headerValue(line, encodingKey);
        else if (line.contains(letterKey))
            letterSpacing_ = headerNumber(line, letterKey);
        else if (line.contains(wordKey))
            wordSpacing_ = headerNumber(line, wordKey);
        else if (line.contains(lineKey))
            lineSpacingFactor_ = headerNumber(line, lineKey);
        else if (line.startsWith(QLatin1Char('[')))
            loadGlyph(line, stream);
    }
}

void FontCXF::loadGlyph(const QString& line, QTextStream* stream)
{
    auto glyph = std::make_unique<GlyphCXF>();
    if (!glyph->load(line, stream)) {
        // A rejected header leaves the stream where it was, so read steps over the lines of that
        // block itself.
        qCDebug(lcSketchvaneModel) << "FontCXF::loadGlyph" << line << " cant load Glyph";
        return;
    }
    const QChar character = glyph->character();
    glyphs_.emplace(character, std::move(glyph));
}
