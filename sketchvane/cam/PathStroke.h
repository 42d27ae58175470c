#pragma once

#include "sketchvane/model/Extent.h"

class QPainter;
class QPen;
class QPolygonF;

// Strokes the tool paths of an operation with the pen set on the painter. A view of a large CAM
// side, or a repaint of a part of it, shows little of each long path: a pen wider than a pixel
// strokes only the stretches of a path that come within its reach of the area the painter can
// change (its device within its clip), together as one path. Each stretch starts and ends out
// of reach of that area, so the area gets the pixels the whole path gives it. A thinner pen,
// which Qt draws as a hairline in another way, and a path with coordinates that are no numbers
// are stroked whole.
class PathStroke
{
public:
    // For the painter with the pen it holds now.
    explicit PathStroke(QPainter* painter);

    void draw(QPainter* painter, const QPolygonF& path) const;

    // How far a stroke `width` wide with the pen's caps and joins reaches beyond its path.
    static double reach(const QPen& pen, double width);

private:
    // The area the pen can change, in drawing coordinates; only while `stretches` holds.
    Extent reached;
    bool stretches = false;
};
