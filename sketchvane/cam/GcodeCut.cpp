#include "sketchvane/cam/GcodeCut.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/XmlReader.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/cam/DMFraeser.h"
#include "sketchvane/cam/GcodeFormat.h"
#include "sketchvane/cam/OffsetPath.h"
#include "sketchvane/model/StrukturGraph.h"
#include "sketchvane/model/StrukturTabLine.h"
#include "sketchvane/model/StrukturTabPoint.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Marker radius of the points of a fresh tab graph.
const double TabPointRadius = 3.0;
// The rapid approach ends this far above the layer's start height.
const double ApproachAboveStart = 0.5;
// A height no pass reaches: the first line of every pass sets its height.
const double NoHeightYet = 10000.0;
// The swept band is drawn this opaque under the tool path.
const double BandAlpha = 0.25;

QPointF positionOf(const Node* node)
{
    return static_cast<const StrukturPoint*>(static_cast<const StrukturNode*>(node))->position();
}

double tabHeightOf(const Connection* connection)
{
    const auto* line = dynamic_cast<const StrukturTabLine*>(connection);
    return line ? line->tabHeight : 0.0;
}

} // namespace

GcodeCut::GcodeCut() : BasicGcode(Cut)
{
}

GcodeCut::~GcodeCut() = default;

void GcodeCut::calculate()
{
    if (layer_)
        pen.setColor(layer_->getColor());
    output_polygons_.clear();
    failed_contours_ = 0;
    const double diameter = cutter_ ? cutter_->diameter : 0.0;
    for (const GcodePolygon& contour : input_polygons_) {
        ClipperLib::Path path;
        ClipperLib::Paths result;
        ClipperLib::ClipperOffset offsetter(2.0, 0.25);
        const double delta = (outside ? 0.5 : -0.5) * diameter * scale_;
        if (!std::isfinite(delta) || !OffsetPath::toPath(contour, scale_, false, path)) {
            qCDebug(lcSketchvaneCam) << "GcodeCut::calculate" << "contour or diameter is no number";
            ++failed_contours_;
            continue;
        }
        offsetter.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        if (!OffsetPath::execute(offsetter, delta, result)) {
            ++failed_contours_;
            continue;
        }
        for (const ClipperLib::Path& offset : result)
            output_polygons_.push_back(OffsetPath::toPolygon(offset, scale_));
    }
}

std::vector<StrukturGraph*> GcodeCut::getTabGraphs()
{
    if (!tab_graphs_.empty())
        return tab_graphs_;
    QColor colour = pen.color();
    colour.setAlphaF(1.0);
    for (const GcodePolygon& path : output_polygons_) {
        if (path.isEmpty())
            continue;
        auto* graph = new StrukturGraph();
        graph->visible = true;
        auto first = std::make_shared<StrukturTabPoint>(path.first().x(), path.first().y(), TabPointRadius, colour);
        graph->addNode(first);
        StrukturTabPoint* previous = first.get();
        for (int i = 1; i < path.size(); ++i) {
            const QPointF& point = path.at(i);
            qCDebug(lcSketchvaneCam) << "GcodeCut::getTabGraphs" << point;
            auto node = std::make_shared<StrukturTabPoint>(point.x(), point.y(), TabPointRadius, colour);
            auto line = std::make_shared<StrukturTabLine>(previous, node.get(), colour);
            graph->addNode(node);
            graph->addConnection(line);
            previous = node.get();
        }
        // The path ends on its first point again: this zero-length line closes the loop.
        if (previous != first.get())
            graph->addConnection(std::make_shared<StrukturTabLine>(previous, first.get(), colour));
        tab_graphs_.push_back(graph);
        qCDebug(lcSketchvaneCam) << "GcodeCut::getTabGraphs" << "add";
    }
    return tab_graphs_;
}

void GcodeCut::forgetTabGraph(StrukturGraph* graph)
{
    tab_graphs_.erase(std::remove(tab_graphs_.begin(), tab_graphs_.end(), graph), tab_graphs_.end());
}

bool GcodeCut::walk(const StrukturGraph& graph, Walk& result)
{
    result.steps.clear();
    const Graph::NodeMap& nodes = graph.getNodes();
    const size_t connections = graph.getConnections().size();
    // Walking on from nodes of two connections each returns to the start without passing any
    // node twice; when it has taken as many steps as the graph has nodes and connections, it has
    // been through all of them, and the graph is one closed loop.
    bool loop = !nodes.empty() && connections == nodes.size();
    if (loop) {
        const Node* start = nodes.begin()->second.get();
        result.start = positionOf(start);
        result.steps.reserve(connections);
        const Node* node = start;
        const Connection* arrivedBy = nullptr;
        for (;;) {
            if (node->connections.size() != 2 || result.steps.size() == connections) {
                loop = false;
                break;
            }
            // Out of the start along its lower-numbered connection, out of every other node
            // along the connection it was not reached by.
            const auto lower = node->connections.begin();
            const Connection* connection =
                !arrivedBy || lower->first != arrivedBy->nr ? lower->second : std::next(lower)->second;
            node = connection->otherEnd(node);
            result.steps.push_back({positionOf(node), tabHeightOf(connection)});
            arrivedBy = connection;
            if (node == start)
                break;
        }
        loop = loop && result.steps.size() == connections;
    }
    if (!loop) {
        qCDebug(lcSketchvaneCam) << "GcodeCut::walk" << "tab graph" << graph.nr << "is not one closed loop";
        result.steps.clear();
    }
    return loop;
}

GcodeCut::WalkText GcodeCut::walkText(const Walk& walk)
{
    WalkText text;
    text.start = GcodeFormat::xy(walk.start);
    text.stepEnds.reserve(walk.steps.size());
    text.stepLines.reserve(int(walk.steps.size()) * 20);
    for (const auto& step : walk.steps) {
        GcodeFormat::appendXY(text.stepLines, step.to);
        text.stepLines += QLatin1Char('\n');
        text.stepEnds.push_back(text.stepLines.size());
    }
    return text;
}

void GcodeCut::writePass(QString& text, const Walk& walk, const WalkText& walkText, double z) const
{
    const QString plunge = QLatin1Char('F') + GcodeFormat::plungeFeed(cutter_->feedrate) + QLatin1Char('\n');
    const QString feed = QLatin1Char('F') + GcodeFormat::feed(cutter_->feedrate) + QLatin1Char('\n');
    const double end = layer_->getEndHeight();
    text += QLatin1String("G1 ") + walkText.start + QLatin1Char('\n');
    double written = NoHeightYet;
    // The step lines between two height changes go out in one piece.
    int unwritten = 0;
    for (size_t i = 0; i < walk.steps.size(); ++i) {
        const double target = std::max(z, end + walk.steps[i].tabHeight);
        if (target != written) {
            const int lineStart = i == 0 ? 0 : walkText.stepEnds[i - 1];
            text += walkText.stepLines.midRef(unwritten, lineStart - unwritten);
            unwritten = lineStart;
            text += plunge;
            text += QLatin1String("G1 Z") + GcodeFormat::height(target) + QLatin1Char('\n');
            text += feed;
            written = target;
        }
    }
    text += walkText.stepLines.midRef(unwritten);
}

QString GcodeCut::exportToString()
{
    qCDebug(lcSketchvaneCam) << "GcodeCut::exportToString" << tab_graphs_.size();
    QString text;
    const std::vector<double> heights = layer_ ? passHeights(layer_->getStartHeight()) : std::vector<double>();
    if (heights.empty())
        return text;
    const QString lift = GcodeFormat::lift(safe_height_);
    const QString approach =
        QLatin1String("G0 Z") + GcodeFormat::general(layer_->getStartHeight() + ApproachAboveStart) + QLatin1Char('\n');
    Walk loop;
    bool feedSet = false;
    for (const StrukturGraph* graph : tab_graphs_) {
        if (!walk(*graph, loop))
            continue;
        const WalkText lines = walkText(loop);
        text += lift;
        text += QLatin1String("G0 ") + lines.start + QLatin1Char('\n');
        text += approach;
        // A pass begins with a feed move to its start; GRBL refuses a feed move before any
        // feed was set (error:22), and a cut may be the first operation of a file.
        if (!feedSet) {
            text += QLatin1Char('F') + GcodeFormat::plungeFeed(cutter_->feedrate) + QLatin1Char('\n');
            feedSet = true;
        }
        for (const double z : heights) {
            qCDebug(lcSketchvaneCam) << "GcodeCut::exportToString" << z;
            writePass(text, loop, lines, z);
            qCDebug(lcSketchvaneCam) << "GcodeCut::exportToString" << (z > layer_->getEndHeight());
        }
    }
    qCDebug(lcSketchvaneCam) << "GcodeCut::exportToString" << "export done";
    return text;
}

QString GcodeCut::startMove()
{
    if (tab_graphs_.empty() || !cutterProblem().isEmpty())
        return QString();
    // The start of the first graph that the export writes.
    Walk loop;
    for (const StrukturGraph* graph : tab_graphs_) {
        if (walk(*graph, loop))
            return QLatin1String("G0 ") + GcodeFormat::xy(loop.start) + QLatin1Char('\n');
    }
    return QString();
}

int GcodeCut::brokenTabGraphs() const
{
    int broken = 0;
    Walk loop;
    for (const StrukturGraph* graph : tab_graphs_) {
        if (!walk(*graph, loop))
            ++broken;
    }
    return broken;
}

QString GcodeCut::exportProblem() const
{
    const QString problem = cutterProblem();
    if (!problem.isEmpty())
        return problemText(problem);
    if (failed_contours_ > 0) {
        return problemText(QCoreApplication::translate("GcodeCut", "%n Kontur(en) ließen sich nicht versetzen", "",
                                                       failed_contours_));
    }
    const int broken = brokenTabGraphs();
    if (broken > 0) {
        return problemText(QCoreApplication::translate(
            "GcodeCut", "%n Haltesteg-Graph(en) sind keine geschlossene Schleife und fehlen", "", broken));
    }
    return QString();
}

void GcodeCut::writeElement(ElementOut& parent)
{
    ElementOut element(parent, "CutGcode");
    element.attribute("outside", outside ? 1 : 0);
    for (StrukturGraph* graph : tab_graphs_)
        element.append(*graph);
    BasicGcode::writeElement(element);
}

bool GcodeCut::loadFromXML(QDomNode& node)
{
    qCDebug(lcSketchvaneCam) << "GcodeCut::loadFromXML" << "load StrukturLine from xml";
    const QDomElement element = node.toElement();
    if (element.isNull())
        return false;
    outside = element.attribute(QStringLiteral("outside"), QStringLiteral("0")).toInt() != 0;
    const QDomElement firstGraph = element.firstChildElement(QStringLiteral("StrukturGraph"));
    for (QDomElement child = firstGraph; !child.isNull(); child = child.nextSiblingElement(QStringLiteral("StrukturGraph"))) {
        auto* graph = new StrukturGraph();
        graph->loadFromXML(child);
        tab_graphs_.push_back(graph);
    }
    // The operation's numbers, layer and cutter are read even without tab graphs.
    QDomElement basic = element.firstChildElement(QStringLiteral("BasicGcode"));
    BasicGcode::loadFromXML(basic);
    return !firstGraph.isNull();
}

void GcodeCut::readXml(XmlReader& reader)
{
    qCDebug(lcSketchvaneCam) << "GcodeCut::loadFromXML" << "load StrukturLine from xml";
    outside = ElementIn(reader.attributes()).text("outside", QStringLiteral("0")).toInt() != 0;
    readChildren(reader, [this](XmlReader& child) {
        if (child.name() != QLatin1String("StrukturGraph")) {
            child.skip();
            return;
        }
        auto* graph = new StrukturGraph();
        graph->readXml(child);
        tab_graphs_.push_back(graph);
    });
}

void GcodeCut::render(QPainter* painter)
{
    const double width = cutter_ ? std::fabs(cutter_->diameter) : 0.0;
    QPen band = pen;
    QColor colour = band.color();
    colour.setAlphaF(BandAlpha);
    band.setColor(colour);
    painter->setPen(pathPen(band, width, painter));
    for (const GcodePolygon& path : output_polygons_)
        painter->drawPolyline(path);

    painter->setPen(pathPen(pen, width, painter));
    Walk loop;
    for (const StrukturGraph* graph : tab_graphs_) {
        if (!walk(*graph, loop))
            continue;
        QPolygonF piece;
        piece << loop.start;
        for (const Step& step : loop.steps) {
            if (step.tabHeight != 0.0) {
                if (piece.size() > 1)
                    painter->drawPolyline(piece);
                piece.clear();
            }
            piece << step.to;
        }
        if (piece.size() > 1)
            painter->drawPolyline(piece);
    }
}

uint64_t GcodeCut::drawingKey() const
{
    uint64_t key = BasicGcode::drawingKey();
    for (const StrukturGraph* graph : tab_graphs_)
        key = mixedKey(mixedKey(key, reinterpret_cast<uintptr_t>(graph)), graph->revision());
    return key;
}
