#pragma once

#include "vantrell/XToGcode/ImageStats.h"

#include <QtGlobal>

#include <array>
#include <vector>

// The tool heights of an image relief: for every pixel the height, 0 at the material surface and
// negative below, at which a flat-ended cutter centred there rests on the highest surface under
// its footprint. A grey value g gives the surface -g·k (white deepest) or -(255 - g)·k (black
// deepest), k = |reliefDepth| ÷ 255, never below -|reliefDepth|; footprint cells outside the tool
// circle lie outsideOffset lower; cells beyond the picture do not count.
//
// Two ways give the same floats bit for bit. The reference visits the n × n footprint for every
// pixel. The disc filter uses that inside cells give the surface itself and outside cells only
// -|reliefDepth| while the centre cell counts: the height is then the highest surface over the
// inside cells, the surface falls as the grey value moves towards the deepest end, so it is the
// surface of the extreme grey value over the disc. That extreme is a running maximum down each
// column for each run length the disc has, combined across the disc's columns: n operations per
// pixel instead of n².
//
// Both work on blocks of columns, so that blocks can run in parallel; each writes only its own
// columns of the map.
class ReliefHeights
{
public:
    using Map = std::vector<std::vector<float>>;

    // Reads the job's picture, footprint, depth and grey end; `stats` must stay unchanged while
    // the object is used. The picture must hold sizePx columns of sizePx rows.
    explicit ReliefHeights(const ImageStats& stats);

    // True when the disc filter gives the reference's heights for this job: a relief shallower
    // than outsideOffset, a footprint whose cells are inside (offset 0) or lie deeper than the
    // relief, whose inside cells form one run per footprint column, and whose centre is inside.
    bool discFilterApplies() const { return discApplies; }
    // How many columns of overlap a block of the disc filter reads beyond its own on each side.
    int discReach() const { return reachX; }

    // Heights of columns [first, last) into `map` (sized to the picture), by the reference rule.
    void referenceColumns(int first, int last, Map& map) const;
    // The same by the disc filter; only when discFilterApplies().
    void discColumns(int first, int last, Map& map) const;

private:
    // The run of inside cells of one footprint column: rows dy = `lo` … `lo` + `length` - 1.
    struct Run
    {
        int dx;
        int lo;
        int length;
        // Index of `length` in `lengths`.
        int lengthIndex;
    };

    float surface(int grey) const;
    // The height one footprint cell offers: its surface minus its offset, within [-depth, 0].
    float clamped(float height) const;
    // Grey value as a rank: the higher the rank, the higher the surface.
    quint8 rank(quint8 grey) const { return invert ? grey : quint8(255 - grey); }
    void prepareDisc();

    const ImageStats& stats;
    int columns;
    int rows;
    float depth;
    float k;
    bool invert;

    bool discApplies = false;
    std::vector<Run> runs;
    // The run lengths the disc has, ascending.
    std::vector<int> lengths;
    int reachX = 0;
    int reachY = 0;
    // The height of each rank.
    std::array<float, 256> heightOfRank{};
};
