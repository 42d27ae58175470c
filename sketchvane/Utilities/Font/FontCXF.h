#pragma once

#include "sketchvane/Utilities/Font/Font.h"

class QTextStream;

// A font read from a CXF file: header lines "# Name:", "# Encoding:", "# LetterSpacing:",
// "# WordSpacing:", "# LineSpacingFactor:" and one block per character, headed "[XXXX]" with the
// character's four-digit hexadecimal UTF-16 code and ended by an empty line.
class FontCXF : public Font
{
public:
    bool load(QString path) override;
    // Reads the whole font from the stream.
    void read(QTextStream* stream);

private:
    // Reads the block headed by `line`; a glyph that does not load, or a character already
    // present, is dropped.
    void loadGlyph(const QString& line, QTextStream* stream);
};
