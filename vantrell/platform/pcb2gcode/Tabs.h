#pragma once

namespace PcbStandin {

// The tabs that hold a piece of board while the cutter goes round it: `count` of them spread
// along the path, each taking `span` millimetres of it (the tab's width plus the cutter's
// diameter), over which the cutter stays above the tabs' height.
struct Tabs
{
    int count = 0;
    double span = 0;

    // Whether they leave at least half of a path this long (mm) cut through.
    bool fitOn(double pathLength) const { return count * span <= pathLength / 2; }
};

} // namespace PcbStandin
