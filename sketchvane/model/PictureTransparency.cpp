#include "sketchvane/model/PictureTransparency.h"

#include <QColor>
#include <algorithm>
#include <vector>

namespace {

// QColor's lightness depends only on the largest and the smallest of the three components:
// the table holds it for every pair, index largest * 256 + smallest.
const std::vector<uchar>& lightnessTable()
{
    static const std::vector<uchar> table = [] {
        std::vector<uchar> values(256 * 256, 0);
        for (int high = 0; high < 256; ++high)
            for (int low = 0; low <= high; ++low)
                values[size_t(high * 256 + low)] = uchar(QColor(high, low, low).lightness());
        return values;
    }();
    return table;
}

} // namespace

QImage pictureTransparency(const QImage& picture, int background, int visibility)
{
    QImage mapped = picture.convertToFormat(QImage::Format_ARGB32);
    const std::vector<uchar>& lightness = lightnessTable();
    const uint opaque = uint(std::clamp(visibility, 0, 255)) << 24;
    for (int y = 0; y < mapped.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(mapped.scanLine(y));
        for (int x = 0; x < mapped.width(); ++x) {
            const QRgb pixel = line[x];
            const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
            const int high = std::max({r, g, b});
            const int low = std::min({r, g, b});
            const uint alpha = lightness[size_t(high * 256 + low)] < background ? opaque : 0u;
            // Never less transparent than the picture itself: its own clear pixels (often stored
            // black) stay clear.
            line[x] = (pixel & 0x00ffffffu) | std::min(alpha, pixel & 0xff000000u);
        }
    }
    return mapped;
}
