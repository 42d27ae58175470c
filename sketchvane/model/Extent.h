#pragma once

#include <QPointF>
#include <cmath>
#include <limits>

// An axis-parallel box in drawing units, edges included, that may shrink to a segment or a
// single point (which QRectF treats as null and drops from unions and intersections). Empty
// until a point is added. The bounds of drawing elements and graphs, the visible area of a
// repaint and the cells of the pick index are compared with it.
class Extent
{
public:
    Extent() = default;
    // The box of two corners, in any order.
    Extent(QPointF a, QPointF b)
    {
        add(a);
        add(b);
    }

    void add(QPointF p)
    {
        left = std::fmin(left, p.x());
        right = std::fmax(right, p.x());
        top = std::fmin(top, p.y());
        bottom = std::fmax(bottom, p.y());
        // fmin and fmax pass over NaN; a box of such a point can hold nothing for sure.
        finite = finite && std::isfinite(p.x()) && std::isfinite(p.y());
    }
    void add(const Extent& other)
    {
        if (other.isEmpty())
            return;
        add(QPointF(other.left, other.top));
        add(QPointF(other.right, other.bottom));
        finite = finite && other.finite;
    }
    // Grown by `margin` on every side.
    Extent grown(double margin) const
    {
        Extent result = *this;
        result.left -= margin;
        result.top -= margin;
        result.right += margin;
        result.bottom += margin;
        return result;
    }

    bool isEmpty() const { return !(left <= right && top <= bottom); }
    // False when a corner is infinite or a point added was not a number: such a box bounds
    // nothing, and whoever culls by it must keep what it belongs to.
    bool isFinite() const { return finite && std::isfinite(left + right + top + bottom); }
    // Whether the two boxes share a point, edges included.
    bool touches(const Extent& other) const
    {
        return left <= other.right && other.left <= right && top <= other.bottom
               && other.top <= bottom;
    }

    double left = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();

private:
    bool finite = true;
};
