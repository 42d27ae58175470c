#pragma once

#include "sketchvane/cam/BasicGcode.h"
#include "sketchvane/cam/TabPath.h"

#include <memory>
#include <set>
#include <vector>

class StrukturGraph;
class TabPathReading;

// Cuts a part out along closed contours: the tool centre runs half a cutter diameter outside
// each contour (the part stays whole) or inside it (a hole), in depth passes from the layer's
// start height down to its end height. Every tool path becomes a tab path, a closed loop of
// points and lines held as plain values; a line with a tab height keeps the cutter that high
// above the layer's end height, so that the part stays attached to the stock. The holding-tab
// tool edits tab graphs made from the tab paths while it is open; the CAM container owns
// those graphs, the cut only points to them, and their state goes back into the tab paths when
// the tool closes them. A tab graph makes its points and lines only when something asks for
// them (the tool picking near it); until then it shares its tab path's values.
class GcodeCut : public BasicGcode
{
public:
    GcodeCut();
    // Frees only the list of tab graphs: the CAM container owns them.
    ~GcodeCut() override;

    // Offsets every input contour by half the cutter's diameter, outwards or inwards, and
    // keeps every resulting closed path as output, in the order the offsetter gives them. A
    // contour that cannot be offset (coordinates that are no numbers, a diameter that is none,
    // the offsetter giving up) gives nothing and is reported by exportProblem().
    void calculate() override;
    // calculate() for every cut, the offsetting of the cuts side by side on the global pool;
    // waits for them all.
    static void calculateEach(const std::vector<GcodeCut*>& cuts);
    // Makes one tab path per output path (numbered as new tab graphs) when there are none yet.
    void makeTabPaths();
    // makeTabPaths() for every cut: numbered in the order of the cuts, made side by side on the
    // global pool; waits for them all.
    static void makeTabPathsOfEach(const std::vector<GcodeCut*>& cuts);
    // The tab paths, with the state of the open tab graphs.
    const std::vector<TabPath>& tabPaths() const;
    // Numbers every tab path whose number is in `inUse` anew from the graph counter, passing
    // over the numbers in use, and enters every path's number into `inUse`: the tab paths of a
    // project read keep the numbers they were saved with where these are free.
    void keepTabNumbersApart(std::set<uint32_t>& inUse);
    // Makes the tab paths when there are none, and a tab graph of each when none is open, its
    // elements waiting; returns the open tab graphs. The caller takes ownership of graphs it has
    // not had before.
    std::vector<StrukturGraph*> getTabGraphs();
    // The open tab graphs; opens none.
    const std::vector<StrukturGraph*>& builtTabGraphs() const { return tab_graphs_; }
    // Takes the state of the open tab graphs into the tab paths and closes them: the caller
    // deletes the graphs returned.
    std::vector<StrukturGraph*> closeTabGraphs();
    // Drops the open tab graph and its tab path; its owner has deleted it or is about to.
    void forgetTabGraph(StrukturGraph* graph);
    // Whether a point or line of a settled tab path may lie in the area: one that cannot be
    // bounded (coordinates that are no numbers) may lie anywhere.
    bool tabPathsMayTouch(const Extent& area) const;

    // Per tab path: the lift, the rapid move to its start, the rapid move to half a millimetre
    // above the layer's start height (followed, the first time, by the plunge feed, so that the
    // feed is set before the first feed move), then one pass per depth around the loop, rising to the
    // tab top over every line that reaches above the pass. Empty when the cutter's data
    // make no passes; a tab path that is not one closed loop is left out.
    QString exportToString() override;
    // The rapid move to the start of the first tab path; empty without tab paths and when
    // exportToString() writes nothing.
    QString startMove() override;
    QString exportProblem() const override;

    // "CutGcode" with "outside", every tab path as a tab graph and then "BasicGcode".
    ElementWriter elementWriter() const override;
    // Reads "outside", every "StrukturGraph" as a new tab path (numbered from the graph
    // counter) and the "BasicGcode" part. Without a tab graph the "BasicGcode" part is still
    // read but the result is false.
    bool loadFromXML(QDomNode& node) override;
    // The same from the element the reader is in, read to its end.
    void readXml(XmlReader& reader) override;
    // The tab paths' values are taken on the pool.
    void startReading(XmlReader& reader) override;
    void waitForReading() override;
    void finishReading() override;

    // The band the cutter sweeps along every output path, then every tab path's loop with a
    // gap over each tab line; while no tab graph is open, the tab paths' points and lines too.
    void render(QPainter* painter) override;
    // With the state of the tab paths and the revisions of the open tab graphs.
    uint64_t drawingKey() const override;

    // true: the path runs outside the contour; false: inside.
    bool outside = true;

    // While one lives, each cut takes the values of its edited tab graphs once, however often an
    // export asks for them (its start move, its text, the check of its loops): nothing edits a
    // graph while the export runs. GUI thread only.
    class ExportPass
    {
    public:
        ExportPass();
        ~ExportPass();
        ExportPass(const ExportPass&) = delete;
        ExportPass& operator=(const ExportPass&) = delete;

    private:
        uint64_t outer_;
    };

protected:
    // The output paths and the tab paths, whose dots and strokes reach a few pixels beyond.
    Extent drawnExtent(double& marginPixels) const override;

private:
    // The output paths of a calculate() and how many contours gave none.
    struct Offsets
    {
        std::vector<GcodePolygon> paths;
        int failed = 0;
    };
    // The offsetting of calculate(); reads the cut alone, so runs on any thread.
    Offsets offsetContours() const;
    void takeOffsets(Offsets offsets);
    // The text of a walk that every pass repeats: the start point's "X.. Y.." and the line
    // "X.. Y..\n" of every step, one after the other, with where each step's line ends.
    struct WalkText
    {
        QString start;
        QString stepLines;
        std::vector<int> stepEnds;
    };
    static WalkText walkText(const TabPath::Walk& walk);
    // Appends one pass at height z around the walk.
    void writePass(QString& text, const TabPath::Walk& walk, const WalkText& walkText, double z) const;
    // Whether every open tab graph still waits as the settled tab path of its place.
    bool graphsStandForTabPaths() const;
    // The values of an open tab graph of a cut.
    static TabPath valuesOf(const StrukturGraph& graph);
    // The values of every open tab graph, in their order.
    std::vector<TabPath> graphValues() const;
    // How many tab paths are not one closed loop.
    int brokenTabPaths() const;
    // Replaces the tab paths; the drawing key follows.
    void setTabPaths(std::vector<TabPath> paths);
    // The tab paths as tabPaths() gives them, to be kept: made anew while tab graphs are open,
    // else the settled ones themselves.
    std::shared_ptr<const std::vector<TabPath>> sharedTabPaths() const;

    // The settled tab paths, parallel to tab_graphs_ while graphs are open; shared with the
    // element writers taken, so replaced whole, never changed in place.
    std::shared_ptr<const std::vector<TabPath>> tab_paths_ = std::make_shared<const std::vector<TabPath>>();
    // While tab graphs have elements: their values, taken on every use but once per export pass,
    // the pass they were taken in.
    mutable std::vector<TabPath> open_paths_;
    mutable uint64_t open_paths_pass_ = 0;
    std::vector<StrukturGraph*> tab_graphs_;
    // The extent of each settled tab path with anything in it, made when they are replaced: the
    // tab tool asks on every cursor move which cuts lie under the cursor.
    std::vector<Extent> tab_path_extents_;
    // Counts every replacement of the tab paths.
    uint64_t tab_paths_changes_ = 0;
    // Contours of the last calculate() that gave nothing because they could not be offset.
    int failed_contours_ = 0;
    // The tab paths being made between startReading() and finishReading().
    std::unique_ptr<TabPathReading> reading_;
};
