#include "vantrell/XToGcode/ReliefHeights.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

ReliefHeights::ReliefHeights(const ImageStats& stats)
    : stats(stats), columns(int(stats.pixels.size())), rows(stats.pixels.empty() ? 0 : int(stats.pixels[0].size())),
      depth(std::fabs(stats.reliefDepth)), k(depth / 255), invert(stats.invert)
{
    prepareDisc();
}

float ReliefHeights::surface(int grey) const
{
    return invert ? -(float(255 - grey) * k) : -(float(grey) * k);
}

float ReliefHeights::clamped(float height) const
{
    if (height > 0)
        return 0;
    return height < -depth ? -depth : height;
}

void ReliefHeights::prepareDisc()
{
    if (!(depth < ImageKernelGenerator::outsideOffset))
        return;
    // The inside cells' row offsets by column offset.
    std::map<int, std::vector<int>> inside;
    bool centre = false;
    for (const auto& cells : stats.kernel.grid()) {
        for (const KernelElement& e : cells) {
            if (e.zOffset == 0 && !std::signbit(e.zOffset)) {
                inside[e.dx].push_back(e.dy);
                centre = centre || (e.dx == 0 && e.dy == 0);
            } else if (!(e.zOffset > depth)) {
                return;
            }
        }
    }
    if (!centre)
        return;
    for (auto& [dx, offsets] : inside) {
        std::sort(offsets.begin(), offsets.end());
        offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
        if (offsets.back() - offsets.front() + 1 != int(offsets.size()))
            return;
        // Cells that can never lie in the picture are left out.
        const int lo = std::max(offsets.front(), 1 - rows);
        const int hi = std::min(offsets.back(), rows - 1);
        if (std::abs(dx) > columns - 1 || lo > hi)
            continue;
        runs.push_back({dx, lo, hi - lo + 1, 0});
        lengths.push_back(hi - lo + 1);
        reachX = std::max(reachX, std::abs(dx));
        reachY = std::max({reachY, -lo, hi});
    }
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    for (Run& run : runs)
        run.lengthIndex = int(std::lower_bound(lengths.begin(), lengths.end(), run.length) - lengths.begin());
    for (int r = 0; r < 256; ++r)
        heightOfRank[std::size_t(r)] = clamped(surface(invert ? r : 255 - r));
    discApplies = true;
}

void ReliefHeights::referenceColumns(int first, int last, Map& map) const
{
    for (int x = first; x < last; ++x) {
        for (int y = 0; y < rows; ++y) {
            float best = -1000000.0f;
            for (const auto& cells : stats.kernel.grid()) {
                for (const KernelElement& e : cells) {
                    const int cx = x + e.dx;
                    const int cy = y + e.dy;
                    if (cx < 0 || cx > columns - 1 || cy < 0 || cy > rows - 1)
                        continue;
                    const float c = clamped(surface(stats.pixels[std::size_t(cx)][std::size_t(cy)]) - e.zOffset);
                    if (c > best)
                        best = c;
                }
            }
            // The centre cell alone lifts `best` to -depth or above; only offsets that are not
            // numbers could leave it lower.
            map[std::size_t(x)][std::size_t(y)] = best < -depth ? -depth : best;
        }
    }
}

void ReliefHeights::discColumns(int first, int last, Map& map) const
{
    // Each source column as ranks with reachY rows of rank 0 above and below (rank 0 never raises
    // a maximum, and the centre cell always counts), and for each run length the running maximum
    // from every padded row down over that many rows. The columns the disc around the current
    // output column reaches are kept in a ring of `window` slots.
    const std::size_t padded = std::size_t(rows + 2 * reachY);
    const int window = 2 * reachX + 1;
    const std::size_t perColumn = lengths.size() * padded;
    std::vector<quint8> ring(std::size_t(window) * perColumn);
    std::vector<quint8> ranks(padded, 0);
    std::vector<quint8> running(padded);
    std::vector<quint8> top(static_cast<std::size_t>(rows));

    const auto slot = [&](int column) { return ring.data() + std::size_t(column % window) * perColumn; };
    const auto load = [&](int column) {
        const std::vector<quint8>& grey = stats.pixels[std::size_t(column)];
        for (int y = 0; y < rows; ++y)
            ranks[std::size_t(reachY + y)] = rank(grey[std::size_t(y)]);
        running = ranks;
        quint8* out = slot(column);
        // running[y] is the maximum over `length` rows from y; rows too near the end for the
        // length are never read.
        std::size_t length = 1;
        for (int wanted : lengths) {
            for (; length < std::size_t(wanted); ++length)
                for (std::size_t y = 0; y + length < padded; ++y)
                    running[y] = std::max(running[y], ranks[y + length]);
            std::copy(running.begin(), running.end(), out);
            out += padded;
        }
    };

    for (int c = std::max(0, first - reachX); c < std::min(columns, first + reachX); ++c)
        load(c);
    for (int x = first; x < last; ++x) {
        if (x + reachX < columns)
            load(x + reachX);
        std::fill(top.begin(), top.end(), quint8(0));
        for (const Run& run : runs) {
            const int c = x + run.dx;
            if (c < 0 || c > columns - 1)
                continue;
            const quint8* from = slot(c) + std::size_t(run.lengthIndex) * padded + std::size_t(reachY + run.lo);
            for (std::size_t y = 0; y < top.size(); ++y)
                top[y] = std::max(top[y], from[y]);
        }
        std::vector<float>& heights = map[std::size_t(x)];
        for (std::size_t y = 0; y < top.size(); ++y)
            heights[y] = heightOfRank[top[y]];
    }
}
