#pragma once

#include "sketchvane/base/DistanceObject.h"
#include "sketchvane/base/RenderObject.h"

#include <memory>

// The background grid of the 2D view and its snap points. The line spacing follows the zoom in
// decades (500, 50, 5 or 0.5 drawing units) with a dot at every tenth of it; a point snaps to
// the nearest dot of the spacing last drawn. It hands out shared references to itself, so it
// must be owned by a shared pointer.
class Grid : public RenderObject, public DistanceObject, public std::enable_shared_from_this<Grid>
{
public:
    Grid();

    // The spacing for a zoom.
    static double spacingFor(double zoom);

    // Lines and dots over the view's visible area; remembers the spacing.
    void render(QPainter* painter) override;
    // Snaps p to the nearest dot, which becomes the snap point, reports the grid as nearest and
    // returns the distance to the dot.
    double getDistance(QPointF p, std::shared_ptr<DistanceObject>& nearest) override;

    // The spacing of the last render (5 before the first).
    double getSpacing() const { return spacing; }

private:
    double spacing = 5.0;
};
