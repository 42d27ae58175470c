#include "sketchvane/editor/GraphPickIndex.h"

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
// A build that may be stopped looks at its stop flag every this many elements.
const uint32_t StopCheckEvery = 1024;

} // namespace

std::shared_ptr<DistanceObject> GraphPickIndex::Element::handle() const
{
    if (nodeEntry)
        return std::shared_ptr<DistanceObject>(*nodeEntry, object);
    return std::shared_ptr<DistanceObject>(*connectionEntry, object);
}

GraphPickIndex::GraphPickIndex(const StrukturGraph& graph, const std::atomic<bool>* stop)
{
    // Whether to give up, asked every StopCheckEvery elements; an index given up holds nothing.
    const auto stopped = [this, stop](size_t done) {
        if (!stop || done % StopCheckEvery != 0 || !stop->load(std::memory_order_relaxed))
            return false;
        interrupted_ = true;
        elements.clear();
        return true;
    };
    elements.reserve(graph.getNodes().size() + graph.getConnections().size());
    for (const auto& entry : graph.getNodes()) {
        if (stopped(elements.size()))
            return;
        StrukturPoint* point = StrukturPoint::of(entry.second.get());
        elements.push_back({&entry.second, nullptr, point, Extent(point->position(), point->position())});
    }
    for (const auto& entry : graph.getConnections()) {
        if (stopped(elements.size()))
            return;
        StrukturConnection* connection = StrukturConnection::of(entry.second.get());
        elements.push_back({nullptr, &entry.second, connection, connection->extent()});
    }
    for (const Element& element : elements) {
        if (element.extent.isFinite())
            bounds.add(element.extent);
        else
            anyUnbounded = true;
    }
    if (elements.empty() || bounds.isEmpty())
        return;

    const double width = bounds.right - bounds.left;
    const double height = bounds.bottom - bounds.top;
    // Square cells that hold about ElementsPerCell elements of an even spread; a drawing that
    // is a single line or point gets cells along its length.
    const double elementCount = double(elements.size());
    cellSize = std::max({std::sqrt(width * height * ElementsPerCell / elementCount),
                         std::max(width, height) * ElementsPerCell / elementCount, 1e-9});
    const double side = std::max(1.0, std::sqrt(elementCount * MaxCellsPerElement));
    const auto cellsAlong = [&](double length) {
        return int(std::min({std::floor(length / cellSize) + 1.0, double(MaxCellsPerSide), side}));
    };
    columns = cellsAlong(width);
    rows = cellsAlong(height);
    cellSize = std::max({cellSize, width / columns, height / rows});
    originX = bounds.left;
    originY = bounds.top;

    // Each element's cells once; then two passes: count the items of each cell, then place
    // them. Elements go in ascending order, so each cell lists them ascending.
    struct Cells
    {
        int left, right, top, bottom;
    };
    std::vector<Cells> spans(elements.size());
    for (uint32_t i = 0; i < elements.size(); ++i) {
        const Extent& extent = elements[i].extent;
        Cells& cells = spans[i];
        if (!extent.isFinite()) {
            cells.left = -1;
            continue;
        }
        cells = {column(extent.left), column(extent.right), row(extent.top), row(extent.bottom)};
        if ((cells.right - cells.left + 1) * (cells.bottom - cells.top + 1) > MaxCellsOfElement)
            cells.left = -1;
    }
    const size_t cellCount = size_t(columns) * size_t(rows);
    std::vector<uint32_t> counts(cellCount + 1, 0);
    const auto forCells = [this](const Cells& cells, auto&& visit) {
        for (int r = cells.top; r <= cells.bottom; ++r)
            for (int c = cells.left; c <= cells.right; ++c)
                visit(size_t(r) * size_t(columns) + size_t(c));
    };
    for (uint32_t i = 0; i < elements.size(); ++i) {
        if (spans[i].left < 0)
            wide.push_back(i);
        else
            forCells(spans[i], [&counts](size_t cell) { ++counts[cell + 1]; });
    }
    for (size_t cell = 0; cell < cellCount; ++cell)
        counts[cell + 1] += counts[cell];
    cellStart = counts;
    cellItems.resize(cellStart.back());
    for (uint32_t i = 0; i < elements.size(); ++i)
        if (spans[i].left >= 0)
            forCells(spans[i], [&](size_t cell) { cellItems[counts[cell]++] = i; });
}

int GraphPickIndex::column(double x) const
{
    const double cell = std::floor((x - originX) / cellSize);
    return cell < 0 ? 0 : cell >= columns ? columns - 1 : int(cell);
}

int GraphPickIndex::row(double y) const
{
    const double cell = std::floor((y - originY) / cellSize);
    return cell < 0 ? 0 : cell >= rows ? rows - 1 : int(cell);
}

bool GraphPickIndex::mayTouch(const Extent& area) const
{
    return anyUnbounded || bounds.touches(area);
}

void GraphPickIndex::near(const Extent& area, std::vector<const Element*>& found) const
{
    const auto touches = [&area](const Element& element) {
        return !element.extent.isFinite() || element.extent.touches(area);
    };
    if (elements.empty())
        return;
    const bool finite = area.isFinite() && columns > 0;
    const double cellsAsked = finite ? double(column(area.right) - column(area.left) + 1)
                                           * double(row(area.bottom) - row(area.top) + 1)
                                     : 0.0;
    if (!finite || cellsAsked >= WalkShareOfCells * double(columns) * double(rows)) {
        for (const Element& element : elements)
            if (!finite || touches(element))
                found.push_back(&element);
        return;
    }
    numbers.clear();
    for (int r = row(area.top); r <= row(area.bottom); ++r)
        for (int c = column(area.left); c <= column(area.right); ++c) {
            const size_t cell = size_t(r) * size_t(columns) + size_t(c);
            for (uint32_t k = cellStart[cell]; k < cellStart[cell + 1]; ++k)
                if (touches(elements[cellItems[k]]))
                    numbers.push_back(cellItems[k]);
        }
    for (uint32_t i : wide)
        if (touches(elements[i]))
            numbers.push_back(i);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (uint32_t i : numbers)
        found.push_back(&elements[i]);
}
