#include "vantrell/app/TextFit.h"

#include <QWidget>

namespace TextFit {

namespace {

// Below this a text is hard to read; one that does not fit even so is cut off.
constexpr int SmallestPixels = 9;

bool allFit(const QList<QWidget*>& widgets, int width)
{
    for (const QWidget* widget : widgets)
        if (widget->sizeHint().width() > width)
            return false;
    return true;
}

} // namespace

int fitFont(const QList<QWidget*>& widgets, int width, int wanted, const std::function<void(int pixels)>& apply)
{
    int pixels = wanted;
    apply(pixels);
    while (pixels > SmallestPixels && !allFit(widgets, width))
        apply(--pixels);
    return pixels;
}

} // namespace TextFit
