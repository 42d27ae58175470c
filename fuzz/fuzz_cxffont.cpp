// Feeds arbitrary text through the CXF font reader, then draws every glyph it kept, unplaced and
// placed by a chain that turns, mirrors and scales, and bounds it through that chain.
#include "sketchvane/Utilities/Font/FontCXF.h"
#include "sketchvane/Utilities/Font/GlyphCXF.h"

#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <cstddef>
#include <cstdint>

namespace {

// Reaches every glyph the font kept through its public lookup.
void drawAll(FontCXF& font, QPainter& painter)
{
    QTransform turn;
    turn.rotate(30);
    const TransformChain chain{turn, QTransform::fromScale(-2, 0.5), QTransform::fromTranslate(10, 20)};
    for (uint code = 0; code <= 0xFFFF; ++code) {
        Glyph* glyph = font.getGlyph(QChar(static_cast<ushort>(code)));
        if (!glyph)
            continue;
        glyph->render(&painter, nullptr);
        glyph->render(&painter, &chain);
        glyph->getTransformedBounds(&chain);
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QTextStream stream(&bytes);
    FontCXF font;
    font.read(&stream);
    if (font.glyphCount() == 0)
        return 0;
    QImage image(32, 32, QImage::Format_ARGB32);
    QPainter painter(&image);
    drawAll(font, painter);
    return 0;
}
