/*
 * Base behaviour of a font: finds glyphs by character and loads nothing itself.
 */
#include "sketchvane/Utilities/Font/Font.h"

Font::~Font() = default;

Glyph* Font::getGlyph(QChar character)
{
    const auto found = glyphs_.find(character);
    return found == glyphs_.end() ? nullptr : found->second.get();
}

bool Font::load(QString)
{
    return false;
}
