#pragma once

#include <QImage>
#include <atomic>

// The transparency mapping of a background picture: a copy in ARGB32 with every pixel's colour
// kept and its alpha replaced: `visibility` where the colour's lightness (HSL, 0 to 255, as
// QColor::lightness) is below `background`, else 0; but never more than the pixel's own alpha, so
// the mapping makes a picture more transparent, never less (an opaque picture maps to exactly
// those values). Works row by row on the scan lines with a lightness table, pixel for pixel what
// QColor gives.
QImage pictureTransparency(const QImage& picture, int background, int visibility);

// The same mapping done in the picture's own memory, for the picture as it is shown: `picture`, in
// ARGB32 as decoded, becomes ARGB32_Premultiplied, each pixel what pictureTransparency gives,
// premultiplied. Stops between two bands of scan lines once `stop` is set: false then, and the
// picture is of no use.
bool showTransparency(QImage& picture, int background, int visibility, const std::atomic<bool>* stop = nullptr);
