/*
 * Lays an odd square grid of pixels over the cutter's circle and gives each cell its centre, its
 * offset from the middle cell and a height offset that tells inside from outside.
 */
#include "vantrell/XToGcode/ImageKernelGenerator.h"

#include "vantrell/XToGcode/XToGcodeLog.h"

#include <cmath>

void ImageKernelGenerator::set2DKernel(float pixelSize, float diameter)
{
    qCDebug(lcXToGcode) << "ImageKernelGenerator::set2DKernel";
    const float p = pixelSize;
    if (p == 0)
        return;
    const float count = std::ceil(diameter / p);
    // A diameter or pixel size that is not a number, or a footprint too large to hold, gives no
    // grid: a job without a footprint is refused.
    if (std::isnan(count) || count > float(maxSize)) {
        qCDebug(lcXToGcode) << "no footprint for pixel size" << p << "and diameter" << diameter;
        cells.clear();
        return;
    }
    // maxSize is odd, so making an even count odd cannot pass it. A diameter of 3 at 0.5 gives 6,
    // made 7: dx runs from -3 to 3 and centre is 1.75.
    int n = count < 1 ? 1 : int(count);
    if (n % 2 == 0)
        ++n;
    qCDebug(lcXToGcode) << n;
    const int half = n / 2;
    const float centre = float(n) * p / 2;
    const float radius = diameter / 2;
    cells.assign(std::size_t(n), std::vector<KernelElement>(std::size_t(n)));
    for (int i = 0; i < n; ++i) {
        QByteArray marks;
        for (int k = 0; k < n; ++k) {
            KernelElement& e = cells[std::size_t(i)][std::size_t(k)];
            e.x = float(i) * p + p / 2;
            e.y = float(k) * p + p / 2;
            e.dx = i - half;
            e.dy = k - half;
            // In that example the cell i = 0, k = 3 lies 1.75 - 0.25 = 1.5 from the centre, equal
            // to the radius: inside.
            const bool inside = radius >= std::hypot(e.x - centre, e.y - centre);
            e.zOffset = inside ? 0.0f : outsideOffset;
            marks.append(inside ? 'X' : '#');
        }
        qCDebug(lcXToGcode).noquote() << marks;
    }
}
