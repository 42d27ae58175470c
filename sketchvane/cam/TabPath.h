#pragma once

#include "sketchvane/base/XmlAttributes.h"
#include "sketchvane/model/Extent.h"

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class ElementOut;
class GcodePolygon;
class QPainter;
class StrukturGraph;
class XmlReader;

// One tool path of a cut with its holding tabs, held as plain values: its points and the lines
// between them, each with its number, its tab height (0: no tab) and what its file element
// carries, in ascending number. The holding-tab tool edits a tab graph made from it
// (TabGraph) and hands the result back (fromGraph); saving, loading, drawing and the export
// work on the values alone. A path whose lines are not one closed loop is kept as it was read,
// so that it is written back unchanged, but gives no walk.
class TabPath
{
public:
    // What a point and a line have alike.
    struct Element
    {
        uint32_t nr = 0;
        double tabHeight = 0.0;
        QColor colour = Qt::black;
        int zLevel = 5;
        bool visible = true;
        // A tab element; false for a plain drawing element, which has no tab height.
        bool tab = true;
    };
    struct Point : Element
    {
        QPointF position;
        double radius = 5.0;
    };
    struct Line : Element
    {
        // The numbers of the end points.
        uint32_t node1 = 0;
        uint32_t node2 = 0;
        QLineF line;
    };
    // One step of the walk around the loop: the point reached and the tab height of the line
    // that leads there.
    struct Step
    {
        QPointF to;
        double tabHeight;
    };
    struct Walk
    {
        QPointF start;
        std::vector<Step> steps;
    };

    // The numbers of a tab path made from a closed path: its own and the first of its points'
    // and of its lines', which follow in a row.
    struct Numbers
    {
        uint32_t graph = 0;
        uint32_t firstPoint = 0;
        uint32_t firstLine = 0;
    };
    // Takes the numbers of the tab path of the path from the graph, node and connection counters
    // as a new tab graph would take them. Where the counters are kept: the GUI thread.
    static Numbers newNumbers(const GcodePolygon& path);
    // The loop along the points of a closed path (which repeats its first point as its last),
    // without tabs, under numbers newNumbers() took for it: a point per path point, a line from
    // each to the next and a zero-length line from the last back to the first. Points of
    // radius 3, everything in `colour`. Touches no counter: runs on any thread.
    static TabPath fromPolygon(const GcodePolygon& path, const QColor& colour, const Numbers& numbers);
    // The values of a tab graph's points and lines; arcs are left out.
    static TabPath fromGraph(const StrukturGraph& graph);
    // Adds the points and lines to an empty graph as tab graph elements under their own numbers.
    void addElementsTo(StrukturGraph& graph) const;

    // "StrukturGraph" with its "StrukturConnections" and "StrukturNodes", as a tab graph writes
    // itself.
    void writeElement(ElementOut& parent) const;
    // A "StrukturGraph" element as read, the values of its points and lines not yet taken from
    // their attributes: gathered by the reader's thread, made into the path on any thread.
    class Gathered
    {
    public:
        // The path, as readXml reads it.
        TabPath make() const;
        // The number the graph was saved with, when it has one.
        std::optional<uint32_t> savedNr() const { return nr; }

    private:
        friend class TabPath;
        struct Element
        {
            // The attributes of the element and, for a tab element, of its first point or line
            // element.
            XmlAttributes outer;
            std::optional<XmlAttributes> inner;
            bool tab = false;
        };
        std::vector<Element> lines;
        std::vector<Element> points;
        // The stores the attributes stand in.
        std::vector<XmlAttributeHolder> holders;
        bool nodesRead = false;
        std::optional<uint32_t> nr;
    };

    // Reads the "StrukturGraph" element the reader is in, to its end, as a tab graph reads
    // itself: numbered from the graph counter; lines whose end points are missing and arcs are
    // left out; of two elements of one number the later stays. Without "StrukturNodes" the path
    // stays empty.
    void readXml(XmlReader& reader);
    // The element read to its end as readXml reads it, without a number yet: a project being
    // read numbers its paths once it is known to be sound and is taken over, with the numbers
    // they were saved with where these are free.
    static Gathered gather(XmlReader& reader);

    // From the lowest-numbered point along its lowest-numbered line, at every point on along
    // the other line, back to the start. False (steps empty) when the lines are not one closed
    // loop through every point: a point without exactly two lines, or a loop that leaves
    // points or lines out.
    bool walk(Walk& result) const;
    // The dots of the points and the strokes of the lines that have no tab, as the tab graph
    // draws them.
    void render(QPainter* painter) const;
    // The box of the points and the lines' ends; empty without any.
    Extent extent() const;
    // How far render() draws beyond extent(), in screen pixels: the largest dot and half a
    // stroke, with the antialiasing around them.
    double marginPixels() const;

    // The highest point and line numbers, 0 for none.
    uint32_t highestPointNr() const { return points.empty() ? 0 : points.back().nr; }
    uint32_t highestLineNr() const { return lines.empty() ? 0 : lines.back().nr; }

    uint32_t nr = 0;
    std::vector<Point> points;
    std::vector<Line> lines;

private:
    // The lines of every point, ascending: those of point i at lineIndex[first[i]] up to
    // lineIndex[first[i + 1]]. A line from a point to itself counts once.
    struct Adjacency
    {
        std::vector<uint32_t> first;
        std::vector<uint32_t> lineIndex;
    };
    Adjacency adjacency() const;
    // Whether line i runs from point i to the next point, the last line back to the first: the
    // order of a path made from a tool path and not edited since.
    bool inPointOrder() const;
    // The index of the point of the number, or -1.
    int pointIndex(uint32_t number) const;
    // Sorts points and lines by number, keeps the later of two of one number and drops lines
    // whose end points are missing.
    void settle();
};
