#pragma once

#include <vector>

// One cell of the cutter's footprint on the pixel grid.
struct KernelElement
{
    float x = 0;        // the cell's centre within the grid, mm
    float y = 0;
    int dx = 0;         // the cell's offset from the grid's centre, in columns
    int dy = 0;         // and in rows
    float zOffset = 0;  // mm below the tool's height: 0 inside the tool circle, outsideOffset outside
};

// The footprint of a flat-ended cutter on a picture's pixel grid: an odd n × n grid of cells, the
// cells whose centre lies within the tool circle marked as inside.
class ImageKernelGenerator
{
public:
    // The height offset of a cell outside the tool circle: far below any relief.
    static constexpr float outsideOffset = 300.0f;
    // The widest footprint, in cells: 4 million cells.
    static constexpr int maxSize = 2001;

    // Builds the grid for pixels of `pixelSize` mm and a cutter of `diameter` mm: n = ceil(diameter
    // ÷ pixelSize), at least 1, made odd; a cell whose centre lies on the circle is inside. A pixel
    // size of 0 leaves the grid as it was; a ratio that is not a number or gives more than maxSize
    // cells leaves it empty.
    void set2DKernel(float pixelSize, float diameter);

    // n rows of n cells; the row index is the column offset, the index within a row the row offset.
    const std::vector<std::vector<KernelElement>>& grid() const { return cells; }
    // For tests: a footprint of one's own.
    void setGrid(std::vector<std::vector<KernelElement>> grid) { cells = std::move(grid); }

private:
    std::vector<std::vector<KernelElement>> cells;
};
