#pragma once

#include "sketchvane/cam/BasicGcode.h"

#include <vector>

class StrukturGraph;

// Cuts a part out along closed contours: the tool centre runs half a cutter diameter outside
// each contour (the part stays whole) or inside it (a hole), in depth passes from the layer's
// start height down to its end height. Every tool path becomes a tab graph, a closed loop of
// tab points and tab lines; a tab line with a tab height keeps the cutter that high above the
// layer's end height, so that the part stays attached to the stock. The CAM container takes
// the tab graphs over; the cut only points to them.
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
    // Builds one tab graph per output path when there are none yet, then returns the list. The
    // caller takes ownership of graphs it has not had before.
    std::vector<StrukturGraph*> getTabGraphs();
    // The tab graphs made or read so far; builds none.
    const std::vector<StrukturGraph*>& builtTabGraphs() const { return tab_graphs_; }
    // Drops the graph from the tab graphs; its owner has deleted it or is about to.
    void forgetTabGraph(StrukturGraph* graph);

    // Per tab graph: the lift, the rapid move to its start, the rapid move to half a millimetre
    // above the layer's start height (followed, the first time, by the plunge feed, so that the
    // feed is set before the first feed move), then one pass per depth around the loop, rising to the
    // tab top over every tab line that reaches above the pass. Empty when the cutter's data
    // make no passes; a tab graph that is not one closed loop is left out.
    QString exportToString() override;
    // The rapid move to the start of the first tab graph; empty without tab graphs and when
    // exportToString() writes nothing.
    QString startMove() override;
    QString exportProblem() const override;

    // "CutGcode" with "outside", every tab graph and then "BasicGcode".
    void writeElement(ElementOut& parent) override;
    // Reads "outside", every "StrukturGraph" as a new tab graph (numbered from the graph
    // counter) and the "BasicGcode" part. Without a tab graph the "BasicGcode" part is still
    // read but the result is false.
    bool loadFromXML(QDomNode& node) override;
    // The same from the element the reader is in, read to its end.
    void readXml(XmlReader& reader) override;

    // The band the cutter sweeps along every output path, then every tab graph's loop with a
    // gap over each tab line.
    void render(QPainter* painter) override;
    // With the revisions of the tab graphs, whose loops it draws.
    uint64_t drawingKey() const override;

    // true: the path runs outside the contour; false: inside.
    bool outside = true;

private:
    // One walk around a tab graph: from its lowest-numbered node along its lowest-numbered
    // connection, at every node on along the next connection by number, back to the start.
    struct Step
    {
        // The position of the node the connection leads to, and the connection's tab height.
        QPointF to;
        double tabHeight;
    };
    struct Walk
    {
        QPointF start;
        std::vector<Step> steps;
    };
    // False, with a log line, when the graph is not one closed loop (a node without exactly two
    // connections, or a loop that leaves nodes or connections out): such a walk would never end.
    static bool walk(const StrukturGraph& graph, Walk& result);
    // The text of a walk that every pass repeats: the start point's "X.. Y.." and the line
    // "X.. Y..\n" of every step, one after the other, with where each step's line ends.
    struct WalkText
    {
        QString start;
        QString stepLines;
        std::vector<int> stepEnds;
    };
    static WalkText walkText(const Walk& walk);
    // Appends one pass at height z around the walk.
    void writePass(QString& text, const Walk& walk, const WalkText& walkText, double z) const;
    // How many tab graphs are not one closed loop.
    int brokenTabGraphs() const;

    std::vector<StrukturGraph*> tab_graphs_;
    // Contours of the last calculate() that gave nothing because they could not be offset.
    int failed_contours_ = 0;
};
