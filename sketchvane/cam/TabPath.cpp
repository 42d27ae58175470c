#include "sketchvane/cam/TabPath.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/GcodePolygon.h"
#include "sketchvane/base/XmlReader.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/model/DrawableXml.h"
#include "sketchvane/model/Extent.h"
#include "sketchvane/model/RLine.h"
#include "sketchvane/model/StrukturConnection.h"
#include "sketchvane/model/StrukturGraph.h"
#include "sketchvane/model/StrukturNode.h"
#include "sketchvane/model/StrukturTabLine.h"
#include "sketchvane/model/StrukturTabPoint.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Marker radius of the points of a fresh tab path.
const double TabPointRadius = 3.0;
// A dot less than a pixel across is left out, as a drawing point leaves it out.
const double MinimumShownRadius = 0.5;
// Screen pixels: the width of a line's stroke.
const double LineWidthPixels = 3.0;
// Screen pixels beyond an element's own reach that antialiasing may still touch.
const double DrawnMarginPixels = 2.0;

template <typename Kept>
void keepLastOfEachNumber(std::vector<Kept>& elements)
{
    // A path as this program writes it is in strictly ascending number already.
    const auto unordered = std::adjacent_find(elements.begin(), elements.end(),
                                              [](const Kept& a, const Kept& b) { return a.nr >= b.nr; });
    if (unordered == elements.end())
        return;
    std::stable_sort(elements.begin(), elements.end(), [](const Kept& a, const Kept& b) { return a.nr < b.nr; });
    // Of a run of one number the last read stays: it is moved to the front of the run.
    auto out = elements.begin();
    for (auto in = elements.begin(); in != elements.end(); ++in) {
        if (std::next(in) != elements.end() && std::next(in)->nr == in->nr)
            continue;
        *out++ = std::move(*in);
    }
    elements.erase(out, elements.end());
}

void readDrawable(const ElementIn& in, TabPath::Element& element)
{
    readDrawableAttributes(in, element.colour, element.zLevel, element.visible);
}

void writeDrawable(ElementOut& out, const TabPath::Element& element)
{
    writeDrawableAttributes(out, element.colour, element.zLevel, element.visible);
}

void readPointAttributes(const ElementIn& in, TabPath::Point& point)
{
    point.position = QPointF(in.number("x"), in.number("y"));
    readDrawable(in, point);
    point.radius = in.number("radius", "5");
}

void readLineAttributes(const ElementIn& in, TabPath::Line& line)
{
    line.line = QLineF(in.number("x1"), in.number("y1"), in.number("x2"), in.number("y2"));
    readDrawable(in, line);
    line.node1 = in.unsignedNumber("node1_nr");
    line.node2 = in.unsignedNumber("node2_nr");
}

// A drawing element for a point or line of a path: a tab element with its height, or a plain one.
template <typename Plain, typename Tab>
std::shared_ptr<Plain> newElement(const TabPath::Element& values)
{
    if (!values.tab)
        return std::make_shared<Plain>(0);
    auto element = std::make_shared<Tab>(0);
    element->tabHeight = values.tabHeight;
    return element;
}

// The values every point and line of a path takes from its drawing element: number, drawing
// attributes and, for a tab element, the tab height.
template <typename Tab, typename Drawn>
void takeCommonValues(TabPath::Element& values, const Drawn* element)
{
    values.nr = element->nr;
    values.colour = element->pen.color();
    values.zLevel = element->zLevel;
    values.visible = element->visible;
    const auto* tab = dynamic_cast<const Tab*>(element);
    values.tab = tab != nullptr;
    values.tabHeight = tab ? tab->tabHeight : 0.0;
}

// Writes the element of a point or line (`write` into the element it is given): for a tab one
// within its tab element, which holds the tab height and the number.
template <typename Write>
void writeInTabElement(ElementOut& list, const char* tabTag, const TabPath::Element& values, const Write& write)
{
    if (!values.tab) {
        write(list);
        return;
    }
    ElementOut tab(list, tabTag);
    tab.attribute("tab_heigth", values.tabHeight);
    tab.attribute("nr", values.nr);
    write(tab);
}

// The values of the points or lines gathered: number and tab height from the element itself,
// the rest from the element within a tab element, when there is one, or from its own. `plain`
// and `tab` name the elements.
template <typename Gathered, typename Value>
void takeValues(const std::vector<Gathered>& gathered, std::vector<Value>& values, uint32_t (*loadedNr)(uint32_t),
                void (*readAttributes)(const ElementIn&, Value&), QLatin1String plain, QLatin1String tab)
{
    values.reserve(gathered.size());
    for (const Gathered& element : gathered) {
        const ElementIn own(element.outer, element.tab ? tab : plain);
        Value& value = values.emplace_back();
        value.nr = loadedNr(own.unsignedNumber("nr"));
        value.tab = element.tab;
        if (!element.tab) {
            readAttributes(own, value);
            continue;
        }
        value.tabHeight = own.number("tab_heigth");
        if (element.inner)
            readAttributes(ElementIn(*element.inner, plain), value);
    }
}

// The lines of the tab path of a closed path of `points` points: one to every point after the
// first and the closing one, none for a lone point.
uint32_t linesOfLoop(int points)
{
    return points > 1 ? uint32_t(points) : 0;
}

} // namespace

TabPath::Numbers TabPath::newNumbers(const GcodePolygon& path)
{
    Numbers numbers;
    numbers.graph = StrukturGraph::newNr();
    numbers.firstPoint = StrukturNode::newNrs(uint32_t(path.size()));
    numbers.firstLine = StrukturConnection::newNrs(linesOfLoop(path.size()));
    return numbers;
}

TabPath TabPath::fromPolygon(const GcodePolygon& path, const QColor& colour, const Numbers& numbers)
{
    TabPath result;
    result.nr = numbers.graph;
    if (path.isEmpty())
        return result;
    result.points.reserve(size_t(path.size()));
    result.lines.reserve(linesOfLoop(path.size()));
    uint32_t nextPoint = numbers.firstPoint;
    uint32_t nextLine = numbers.firstLine;
    const auto addPoint = [&](QPointF at) {
        Point point;
        point.nr = nextPoint++;
        point.position = at;
        point.radius = TabPointRadius;
        point.colour = colour;
        result.points.push_back(point);
    };
    const auto addLine = [&](const Point& from, const Point& to) {
        Line line;
        line.nr = nextLine++;
        line.node1 = from.nr;
        line.node2 = to.nr;
        line.line = QLineF(from.position, to.position);
        line.colour = colour;
        result.lines.push_back(line);
    };
    addPoint(path.first());
    for (int i = 1; i < path.size(); ++i) {
        addPoint(path.at(i));
        addLine(result.points[size_t(i) - 1], result.points.back());
    }
    // The path ends on its first point again: this zero-length line closes the loop.
    if (result.points.size() > 1)
        addLine(result.points.back(), result.points.front());
    return result;
}

TabPath TabPath::fromGraph(const StrukturGraph& graph)
{
    TabPath result;
    result.nr = graph.nr;
    result.points.reserve(graph.getNodes().size());
    for (const auto& entry : graph.getNodes()) {
        const StrukturPoint* node = StrukturPoint::of(entry.second.get());
        Point point;
        takeCommonValues<StrukturTabPoint>(point, node);
        point.position = node->position();
        point.radius = node->size();
        result.points.push_back(point);
    }
    result.lines.reserve(graph.getConnections().size());
    for (const auto& entry : graph.getConnections()) {
        const auto* connection = dynamic_cast<const StrukturLine*>(StrukturConnection::of(entry.second.get()));
        if (!connection)
            continue;
        Line line;
        takeCommonValues<StrukturTabLine>(line, connection);
        line.node1 = connection->node1->nr;
        line.node2 = connection->node2->nr;
        line.line = connection->line();
        result.lines.push_back(line);
    }
    return result;
}

void TabPath::addElementsTo(StrukturGraph& graph) const
{
    // A pen per colour, shared by the elements of that colour: a path is usually of one colour,
    // and a pen of its own for each of hundreds of thousands of elements is an allocation each.
    QPen pointPen;
    pointPen.setColor(points.empty() ? QColor(Qt::black) : points.front().colour);
    QPen linePen = RLine::strokePen(lines.empty() ? QColor(Qt::black) : lines.front().colour);
    for (const Point& point : points) {
        const std::shared_ptr<StrukturPoint> node = newElement<StrukturPoint, StrukturTabPoint>(point);
        node->nr = point.nr;
        node->setPosition(point.position);
        node->snapPoint = point.position;
        node->setSize(point.radius);
        if (pointPen.color() != point.colour)
            pointPen.setColor(point.colour);
        node->pen = pointPen;
        node->zLevel = point.zLevel;
        node->visible = point.visible;
        graph.addNode(node);
    }
    const Graph::NodeMap& nodes = graph.getNodes();
    for (const Line& line : lines) {
        const std::shared_ptr<StrukturLine> connection = newElement<StrukturLine, StrukturTabLine>(line);
        connection->nr = line.nr;
        connection->setLine(line.line.x1(), line.line.y1(), line.line.x2(), line.line.y2());
        if (linePen.color() != line.colour)
            linePen = RLine::strokePen(line.colour);
        connection->pen = linePen;
        connection->zLevel = line.zLevel;
        connection->visible = line.visible;
        connection->node1 = nodes.at(line.node1).get();
        connection->node2 = nodes.at(line.node2).get();
        graph.addConnection(connection);
    }
}

void TabPath::writeElement(ElementOut& parent) const
{
    ElementOut graph(parent, "StrukturGraph");
    graph.attribute("nr", nr);
    {
        ElementOut list(graph, "StrukturConnections");
        for (const Line& line : lines) {
            const auto writeLine = [&line](ElementOut& owner) {
                ElementOut element(owner, "StrukturLine");
                element.attribute("nr", line.nr);
                element.attribute("x1", line.line.x1());
                element.attribute("y1", line.line.y1());
                element.attribute("x2", line.line.x2());
                element.attribute("y2", line.line.y2());
                element.attribute("node1_nr", line.node1);
                element.attribute("node2_nr", line.node2);
                writeDrawable(element, line);
            };
            writeInTabElement(list, "StrukturTabLine", line, writeLine);
        }
    }
    const Adjacency links = adjacency();
    ElementOut list(graph, "StrukturNodes");
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& point = points[i];
        const auto writePoint = [&](ElementOut& owner) {
            ElementOut element(owner, "StrukturPoint");
            element.attribute("nr", point.nr);
            element.attribute("x", point.position.x());
            element.attribute("y", point.position.y());
            writeDrawable(element, point);
            element.attribute("radius", point.radius);
            for (uint32_t k = links.first[i]; k < links.first[i + 1]; ++k) {
                ElementOut connection(element, "Connection");
                connection.attribute("nr", lines[links.lineIndex[k]].nr);
            }
        };
        writeInTabElement(list, "StrukturTabPoint", point, writePoint);
    }
}

void TabPath::readXml(XmlReader& reader)
{
    *this = gather(reader).make();
    nr = StrukturGraph::newNr();
}

TabPath::Gathered TabPath::gather(XmlReader& reader)
{
    Gathered result;
    bool numbered = false;
    const uint nr = ElementIn(reader).text("nr").toUInt(&numbered);
    if (numbered)
        result.nr = nr;
    // A tab element's values stand in its first child of the name, when it has one.
    const auto gatherInTabElement = [&reader, &result](Gathered::Element& element, const char* name) {
        element.tab = true;
        while (reader.nextChild()) {
            if (!element.inner && reader.name() == QLatin1String(name))
                element.inner = reader.attributes().keptIn(result.holders);
            reader.skip();
        }
    };
    bool connectionsRead = false;
    while (reader.nextChild()) {
        if (reader.name() == QLatin1String("StrukturConnections") && !connectionsRead) {
            connectionsRead = true;
            while (reader.nextChild()) {
                // Only the attributes of elements taken are kept: they hold the reader's room.
                const bool tab = reader.name() == QLatin1String("StrukturTabLine");
                if (!tab && reader.name() != QLatin1String("StrukturLine")) {
                    qCDebug(lcSketchvaneCam) << "TabPath::readXml" << "left out" << reader.name();
                    reader.skip();
                    continue;
                }
                Gathered::Element& line = result.lines.emplace_back();
                line.outer = reader.attributes().keptIn(result.holders);
                if (tab) {
                    gatherInTabElement(line, "StrukturLine");
                    // A tab line without its line element names no end points: it is left out.
                    if (!line.inner)
                        result.lines.pop_back();
                    continue;
                }
                reader.skip();
            }
        } else if (reader.name() == QLatin1String("StrukturNodes") && !result.nodesRead) {
            result.nodesRead = true;
            while (reader.nextChild()) {
                const bool tab = reader.name() == QLatin1String("StrukturTabPoint");
                if (!tab && reader.name() != QLatin1String("StrukturPoint")) {
                    reader.skip();
                    continue;
                }
                Gathered::Element& point = result.points.emplace_back();
                point.outer = reader.attributes().keptIn(result.holders);
                if (tab) {
                    gatherInTabElement(point, "StrukturPoint");
                    continue;
                }
                reader.skip();
            }
        } else {
            reader.skip();
        }
    }
    return result;
}

TabPath TabPath::Gathered::make() const
{
    TabPath path;
    // As a graph: without a node list nothing loads.
    if (!nodesRead)
        return path;
    takeValues(lines, path.lines, &StrukturConnection::loadedNr, &readLineAttributes, QLatin1String("StrukturLine"),
               QLatin1String("StrukturTabLine"));
    takeValues(points, path.points, &StrukturNode::loadedNr, &readPointAttributes, QLatin1String("StrukturPoint"),
               QLatin1String("StrukturTabPoint"));
    path.settle();
    return path;
}

void TabPath::settle()
{
    keepLastOfEachNumber(points);
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [this](const Line& line) {
                                   return pointIndex(line.node1) < 0 || pointIndex(line.node2) < 0;
                               }),
                lines.end());
    keepLastOfEachNumber(lines);
}

int TabPath::pointIndex(uint32_t number) const
{
    // Points are numbered one after the other as a path is made, and split points come after
    // them: nearly every number stands at its offset from the first.
    if (!points.empty() && number >= points.front().nr) {
        const size_t offset = number - points.front().nr;
        if (offset < points.size() && points[offset].nr == number)
            return int(offset);
    }
    const auto found = std::lower_bound(points.begin(), points.end(), number,
                                        [](const Point& point, uint32_t value) { return point.nr < value; });
    return found != points.end() && found->nr == number ? int(found - points.begin()) : -1;
}

TabPath::Adjacency TabPath::adjacency() const
{
    Adjacency result;
    result.first.assign(points.size() + 1, 0);
    std::vector<std::pair<int, int>> ends(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        ends[i] = {pointIndex(lines[i].node1), pointIndex(lines[i].node2)};
        ++result.first[size_t(ends[i].first) + 1];
        if (ends[i].second != ends[i].first)
            ++result.first[size_t(ends[i].second) + 1];
    }
    for (size_t i = 1; i < result.first.size(); ++i)
        result.first[i] += result.first[i - 1];
    result.lineIndex.resize(result.first.back());
    std::vector<uint32_t> filled(result.first.begin(), result.first.end() - 1);
    // Lines in ascending number: every point's list comes out ascending.
    for (size_t i = 0; i < lines.size(); ++i) {
        result.lineIndex[filled[size_t(ends[i].first)]++] = uint32_t(i);
        if (ends[i].second != ends[i].first)
            result.lineIndex[filled[size_t(ends[i].second)]++] = uint32_t(i);
    }
    return result;
}

bool TabPath::inPointOrder() const
{
    const size_t count = points.size();
    if (count < 2 || lines.size() != count)
        return false;
    for (size_t i = 0; i < count; ++i) {
        if (lines[i].node1 != points[i].nr || lines[i].node2 != points[(i + 1) % count].nr)
            return false;
    }
    return true;
}

bool TabPath::walk(Walk& result) const
{
    result.steps.clear();
    // The walk of a path as made from a tool path runs in point order: from the first point
    // along line 0, the lower of its two, and on along line i out of point i.
    if (inPointOrder()) {
        result.start = points.front().position;
        result.steps.reserve(lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            result.steps.push_back({points[(i + 1) % points.size()].position, line.tab ? line.tabHeight : 0.0});
        }
        return true;
    }
    // Walking on from points of two lines each returns to the start without passing any point
    // twice; when it has taken as many steps as the path has points and lines, it has been
    // through all of them, and the lines are one closed loop.
    bool loop = !points.empty() && lines.size() == points.size();
    if (loop) {
        const Adjacency links = adjacency();
        result.start = points.front().position;
        result.steps.reserve(lines.size());
        size_t point = 0;
        int arrivedBy = -1;
        for (;;) {
            if (links.first[point + 1] - links.first[point] != 2 || result.steps.size() == lines.size()) {
                loop = false;
                break;
            }
            // Out of the start along its lower-numbered line, out of every other point along
            // the line it was not reached by.
            const uint32_t lower = links.lineIndex[links.first[point]];
            const uint32_t taken = int(lower) != arrivedBy ? lower : links.lineIndex[links.first[point] + 1];
            const Line& line = lines[taken];
            const uint32_t next = line.node1 == points[point].nr ? line.node2 : line.node1;
            point = size_t(pointIndex(next));
            result.steps.push_back({points[point].position, line.tab ? line.tabHeight : 0.0});
            arrivedBy = int(taken);
            if (point == 0)
                break;
        }
        loop = loop && result.steps.size() == lines.size();
    }
    if (!loop) {
        qCDebug(lcSketchvaneCam) << "TabPath::walk" << "tab path" << nr << "is not one closed loop";
        result.steps.clear();
    }
    return loop;
}

Extent TabPath::extent() const
{
    Extent box;
    for (const Point& point : points)
        box.add(point.position);
    for (const Line& line : lines) {
        box.add(line.line.p1());
        box.add(line.line.p2());
    }
    return box;
}

double TabPath::marginPixels() const
{
    double dot = 0.0;
    for (const Point& point : points)
        dot = std::max(dot, std::fabs(point.radius));
    return std::max(dot, LineWidthPixels / 2.0) + DrawnMarginPixels;
}

void TabPath::render(QPainter* painter) const
{
    const double scale = painter->transform().m22();
    // What lies wholly outside the painted area is passed over: a view zoomed into a part of a
    // large CAM side draws only the tool paths there.
    Extent area;
    const bool culling = StrukturGraph::paintedArea(painter, area);
    const auto shows = [&](const Extent& box, double marginPixels) {
        return !culling || !box.isFinite() || box.grown(marginPixels / scale).touches(area);
    };
    // The pen and brush change only where the colour does: a path is usually of one colour.
    painter->setPen(Qt::NoPen);
    QColor brush;
    for (const Point& point : points) {
        if ((point.tab && point.tabHeight != 0.0) || !(std::fabs(point.radius) >= MinimumShownRadius)
            || !shows(Extent(point.position, point.position), std::fabs(point.radius) + DrawnMarginPixels))
            continue;
        if (point.colour != brush || painter->brush().style() == Qt::NoBrush) {
            brush = point.colour;
            painter->setBrush(brush);
        }
        painter->drawEllipse(point.position, point.radius / scale, point.radius / scale);
    }
    painter->setBrush(Qt::NoBrush);
    QColor stroke;
    for (const Line& line : lines) {
        if ((line.tab && line.tabHeight != 0.0)
            || !shows(Extent(line.line.p1(), line.line.p2()), LineWidthPixels + DrawnMarginPixels))
            continue;
        if (line.colour != stroke || painter->pen().style() == Qt::NoPen) {
            stroke = line.colour;
            QPen pen = RLine::strokePen(stroke);
            pen.setWidthF(LineWidthPixels / scale);
            painter->setPen(pen);
        }
        painter->drawLines(&line.line, 1);
    }
}
