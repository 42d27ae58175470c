#pragma once

#include <cstdint>

// One process-wide numbering of drawing elements (nodes, connections or graphs): a counter that
// holds the next number to give and an offset added to every number, given or loaded. The CAD
// container saves the counter with the drawing, restores it after loading and zeroes both for a
// new drawing, so a number is never given twice in one drawing.
class DrawingNumbering
{
public:
    // The number of a new element; the counter moves on.
    uint32_t next() { return counter_++ + offset_; }
    // The first of `count` numbers in a row, as `count` calls of next() give them.
    uint32_t nextRow(uint32_t count)
    {
        const uint32_t first = counter_ + offset_;
        counter_ += count;
        return first;
    }
    // The number of an element loaded with its saved number; the counter stays.
    uint32_t loaded(uint32_t saved) const { return saved + offset_; }

    uint32_t counter() const { return counter_; }
    void setCounter(uint32_t value) { counter_ = value; }
    void setOffset(uint32_t value) { offset_ = value; }

private:
    uint32_t counter_ = 0;
    uint32_t offset_ = 0;
};
