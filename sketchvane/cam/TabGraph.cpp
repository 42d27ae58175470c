/*
 * Draws and measures the graph from shared path values until makeElements() turns them into
 * elements and drops its share.
 */
#include "sketchvane/cam/TabGraph.h"

#include <cmath>

TabGraph::TabGraph(std::shared_ptr<const std::vector<TabPath>> paths, size_t index)
    : StrukturGraph(0), paths_(std::move(paths)), index_(index)
{
    nr = waitingValues().nr;
    visible = true;
    letElementsWait();
}

void TabGraph::makeElements()
{
    // Must come before the reset, after which waitingValues() would dereference null.
    waitingValues().addElementsTo(*this);
    paths_.reset();
}

void TabGraph::renderWaiting(QPainter* painter)
{
    waitingValues().render(painter);
}

void TabGraph::waitingExtent(Extent& extent, double& dotRadius) const
{
    // The extent is replaced, but dotRadius only grows: 2 passed in and a radius of -3 give 3.
    const TabPath& values = waitingValues();
    extent = values.extent();
    for (const TabPath::Point& point : values.points)
        dotRadius = std::max(dotRadius, std::fabs(point.radius));
}
