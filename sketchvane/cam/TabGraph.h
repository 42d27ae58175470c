#pragma once

#include "sketchvane/cam/TabPath.h"
#include "sketchvane/model/StrukturGraph.h"

#include <memory>
#include <vector>

// The tab graph of one of a cut's tab paths for the holding-tab tool. Its points and lines wait
// as the path's values, which it shares with the cut, until the tool picks near it or anything
// else asks for its elements; until then it draws and bounds itself from the values, so that
// opening the tab graphs of a whole project makes no element of them. Numbered as the path.
class TabGraph : public StrukturGraph
{
public:
    // The path at `index` of `paths`.
    TabGraph(std::shared_ptr<const std::vector<TabPath>> paths, size_t index);

    // The values the elements wait as; only while they wait.
    const TabPath& waitingValues() const { return (*paths_)[index_]; }

protected:
    void makeElements() override;
    void renderWaiting(QPainter* painter) override;
    void waitingExtent(Extent& extent, double& dotRadius) const override;

private:
    std::shared_ptr<const std::vector<TabPath>> paths_;
    size_t index_;
};
