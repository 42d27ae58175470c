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

// The mapping of one scan line, in place; each pixel premultiplied when `premultiplied`.
void mapLine(QRgb* line, int width, int background, int visibility, bool premultiplied)
{
    const std::vector<uchar>& lightness = lightnessTable();
    const uint opaque = uint(std::clamp(visibility, 0, 255)) << 24;
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = line[x];
        const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
        const int high = std::max({r, g, b});
        const int low = std::min({r, g, b});
        const uint alpha = lightness[size_t(high * 256 + low)] < background ? opaque : 0u;
        // Never less transparent than the picture itself: its own clear pixels (often stored
        // black) stay clear.
        const QRgb mapped = (pixel & 0x00ffffffu) | std::min(alpha, pixel & 0xff000000u);
        line[x] = premultiplied ? qPremultiply(mapped) : mapped;
    }
}

} // namespace

QImage pictureTransparency(const QImage& picture, int background, int visibility)
{
    QImage mapped = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < mapped.height(); ++y)
        mapLine(reinterpret_cast<QRgb*>(mapped.scanLine(y)), mapped.width(), background, visibility, false);
    return mapped;
}

bool showTransparency(QImage& picture, int background, int visibility, const std::atomic<bool>* stop)
{
    picture.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        // A band of a few megabytes at most between two looks.
        if (stop && y % 256 == 0 && stop->load())
            return false;
        mapLine(reinterpret_cast<QRgb*>(picture.scanLine(y)), picture.width(), background, visibility, true);
    }
    picture.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return true;
}
