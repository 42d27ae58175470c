#pragma once

#include "sketchvane/Utilities/Font/Glyph.h"

#include <QChar>
#include <QString>

#include <map>
#include <memory>

// A stroke font: one glyph per character with the spacing values of the file's header. Built
// once by its loader and unchanged afterwards.
class Font
{
public:
    // Spacing of a file whose header leaves a value out.
    static constexpr double DefaultLetterSpacing = 3.0;
    static constexpr double DefaultWordSpacing = 6.75;
    static constexpr double DefaultLineSpacingFactor = 1.0;

    virtual ~Font();
    // The glyph of the character, null when the font has none.
    virtual Glyph* getGlyph(QChar character);
    // Reads the font file; false when it cannot be read at all.
    virtual bool load(QString path);

    double getLineSpacingFactor() const { return lineSpacingFactor_; }
    double getWordSpacing() const { return wordSpacing_; }
    double getLetterSpacing() const { return letterSpacing_; }
    QString getName() const { return name_; }
    QString getEncoding() const { return encoding_; }
    std::size_t glyphCount() const { return glyphs_.size(); }

protected:
    std::map<QChar, std::unique_ptr<Glyph>> glyphs_;
    QString name_;
    QString encoding_;
    double lineSpacingFactor_ = DefaultLineSpacingFactor;
    double wordSpacing_ = DefaultWordSpacing;
    double letterSpacing_ = DefaultLetterSpacing;
};
