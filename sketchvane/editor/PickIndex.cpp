#include "sketchvane/editor/PickIndex.h"

#include "sketchvane/model/StrukturConnection.h"
#include "sketchvane/model/StrukturPoint.h"

#include <algorithm>
#include <cmath>

namespace {

// About this many elements share a cell of the index.
const double ElementsPerCell = 2.0;
// Cells per side at most, and per element: the grid stays small beside the drawing.
const int MaxCellsPerSide = 4096;
const double MaxCellsPerElement = 4.0;
// An element whose extent would fill more cells is asked on every query instead.
const int MaxCellsOfElement = 64;
// From this share of the cells on, a query walks the element list rather than the cells.
const double WalkShareOfCells = 0.25;

} // namespace

std::shared_ptr<DistanceObject> PickIndex::Element::handle() const
{
    if (nodeEntry)
        return std::shared_ptr<DistanceObject>(*nodeEntry, object);
    return std::shared_ptr<DistanceObject>(*connectionEntry, object);
}

void PickIndex::update(const StrukturGraphMap* graphs)
{
    if (built && graphs == source && generation == Graph::drawingGeneration()
        && (!graphs || graphs->size() == graphCount))
        return;
    source = graphs;
    generation = Graph::drawingGeneration();
    graphCount = graphs ? graphs->size() : 0;
    built = true;
    elements_.clear();
    cellStart.clear();
    cellItems.clear();
    wide.clear();
    columns = rows = 0;
    if (graphs)
        build(*graphs);
}

void PickIndex::build(const StrukturGraphMap& graphs)
{
    Extent all;
    for (const auto& graphEntry : graphs) {
        const StrukturGraph& graph = *graphEntry.second;
        for (const auto& entry : graph.getNodes()) {
            StrukturPoint* point = StrukturPoint::of(entry.second.get());
            elements_.push_back({&entry.second, nullptr, point, Extent(point->position(), point->position())});
        }
        for (const auto& entry : graph.getConnections()) {
            StrukturConnection* connection = StrukturConnection::of(entry.second.get());
            elements_.push_back({nullptr, &entry.second, connection, connection->extent()});
        }
    }
    for (const Element& element : elements_)
        if (element.extent.isFinite())
            all.add(element.extent);
    if (elements_.empty() || all.isEmpty())
        return;

    const double width = all.right - all.left;
    const double height = all.bottom - all.top;
    const double count = double(elements_.size());
    // Square cells that hold about ElementsPerCell elements of an even spread; a drawing that
    // is a single line or point gets cells along its length.
    cellSize = std::max({std::sqrt(width * height * ElementsPerCell / count),
                         std::max(width, height) * ElementsPerCell / count, 1e-9});
    const double side = std::max(1.0, std::sqrt(count * MaxCellsPerElement));
    const auto cellsAlong = [&](double length) {
        return int(std::min({std::floor(length / cellSize) + 1.0, double(MaxCellsPerSide), side}));
    };
    columns = cellsAlong(width);
    rows = cellsAlong(height);
    cellSize = std::max({cellSize, width / columns, height / rows});
    originX = all.left;
    originY = all.top;

    // Two passes: count the items of each cell, then place them; elements go in ascending
    // order, so each cell lists them ascending.
    const size_t cells = size_t(columns) * size_t(rows);
    std::vector<uint32_t> counts(cells + 1, 0);
    const auto forCells = [this](const Extent& extent, auto&& visit) {
        for (int r = row(extent.top); r <= row(extent.bottom); ++r)
            for (int c = column(extent.left); c <= column(extent.right); ++c)
                visit(size_t(r) * size_t(columns) + size_t(c));
    };
    const auto isWide = [this](const Extent& extent) {
        return !extent.isFinite()
               || (column(extent.right) - column(extent.left) + 1) * (row(extent.bottom) - row(extent.top) + 1)
                      > MaxCellsOfElement;
    };
    for (uint32_t i = 0; i < elements_.size(); ++i) {
        const Extent& extent = elements_[i].extent;
        if (isWide(extent))
            wide.push_back(i);
        else
            forCells(extent, [&counts](size_t cell) { ++counts[cell + 1]; });
    }
    for (size_t cell = 0; cell < cells; ++cell)
        counts[cell + 1] += counts[cell];
    cellStart = counts;
    cellItems.resize(cellStart.back());
    for (uint32_t i = 0; i < elements_.size(); ++i) {
        const Extent& extent = elements_[i].extent;
        if (!isWide(extent))
            forCells(extent, [&](size_t cell) { cellItems[counts[cell]++] = i; });
    }
}

int PickIndex::column(double x) const
{
    const double cell = std::floor((x - originX) / cellSize);
    return cell < 0 ? 0 : cell >= columns ? columns - 1 : int(cell);
}

int PickIndex::row(double y) const
{
    const double cell = std::floor((y - originY) / cellSize);
    return cell < 0 ? 0 : cell >= rows ? rows - 1 : int(cell);
}

void PickIndex::near(const Extent& area, std::vector<uint32_t>& found) const
{
    found.clear();
    const auto touches = [&area](const Element& element) {
        return !element.extent.isFinite() || element.extent.touches(area);
    };
    if (elements_.empty())
        return;
    const bool finite = area.isFinite() && columns > 0;
    const double cellsAsked = finite ? double(column(area.right) - column(area.left) + 1)
                                           * double(row(area.bottom) - row(area.top) + 1)
                                     : 0.0;
    if (!finite || cellsAsked >= WalkShareOfCells * double(columns) * double(rows)) {
        for (uint32_t i = 0; i < elements_.size(); ++i)
            if (!finite || touches(elements_[i]))
                found.push_back(i);
        return;
    }
    for (int r = row(area.top); r <= row(area.bottom); ++r)
        for (int c = column(area.left); c <= column(area.right); ++c) {
            const size_t cell = size_t(r) * size_t(columns) + size_t(c);
            for (uint32_t k = cellStart[cell]; k < cellStart[cell + 1]; ++k)
                if (touches(elements_[cellItems[k]]))
                    found.push_back(cellItems[k]);
        }
    for (uint32_t i : wide)
        if (touches(elements_[i]))
            found.push_back(i);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
}
