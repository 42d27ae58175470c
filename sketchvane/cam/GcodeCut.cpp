#include "sketchvane/cam/GcodeCut.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/XmlReader.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/cam/DMFraeser.h"
#include "sketchvane/cam/GcodeFormat.h"
#include "sketchvane/cam/OffsetPath.h"
#include "sketchvane/cam/PathStroke.h"
#include "sketchvane/cam/TabGraph.h"
#include "sketchvane/cam/TabPathReading.h"
#include "sketchvane/model/StrukturGraph.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QPainter>
#include <QtConcurrent>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace {

// The rapid approach ends this far above the layer's start height.
const double ApproachAboveStart = 0.5;
// A height no pass reaches: the first line of every pass sets its height.
const double NoHeightYet = 10000.0;
// Characters a pass writes besides its step lines (its first line, a height change or two), and
// a path besides its passes (lift, approach, first feed): room kept ahead, more is allowed.
const int PassLinesBesidesSteps = 96;
const int PathLinesBesidesPasses = 96;
// The swept band is drawn this opaque under the tool path.
const double BandAlpha = 0.25;

} // namespace

GcodeCut::GcodeCut() : BasicGcode(Cut)
{
}

GcodeCut::~GcodeCut() = default;

namespace {

// Cuts per task on the pool: a small cut's work is about what handing a task over costs.
const size_t CutsPerTask = 16;

// make(i) for every i below count, in tasks of consecutive indices, the results in index order.
// The calling thread makes the first task's share (all of a single cut's) and the global pool
// the others; waiting, the calling thread takes tasks not yet begun itself.
template <typename Result, typename Make>
std::vector<Result> madeOnPool(size_t count, const Make& make)
{
    std::vector<Result> results(count);
    // What the caller made ready for make() and the results are handed over under a lock of this
    // function's own, which, unlike the pool's own hand-over of a task, the thread checker sees:
    // the calling thread takes it once before the tasks are started, each task before it begins.
    std::mutex handOver;
    handOver.lock();
    handOver.unlock();
    const auto makeRange = [&results, &handOver, &make](size_t first, size_t last) {
        handOver.lock();
        handOver.unlock();
        for (size_t i = first; i < last; ++i) {
            Result result = make(i);
            const std::lock_guard<std::mutex> lock(handOver);
            results[i] = std::move(result);
        }
    };
    std::vector<QFuture<void>> tasks;
    tasks.reserve(count / CutsPerTask + 1);
    for (size_t first = CutsPerTask; first < count; first += CutsPerTask)
        tasks.push_back(QtConcurrent::run(makeRange, first, std::min(count, first + CutsPerTask)));
    makeRange(0, std::min(count, CutsPerTask));
    for (QFuture<void>& task : tasks)
        task.waitForFinished();
    const std::lock_guard<std::mutex> lock(handOver);
    return results;
}

} // namespace

void GcodeCut::calculate()
{
    calculateEach({this});
}

void GcodeCut::calculateEach(const std::vector<GcodeCut*>& cuts)
{
    for (GcodeCut* cut : cuts) {
        if (cut->layer_)
            cut->pen.setColor(cut->layer_->getColor());
    }
    std::vector<Offsets> offsets =
        madeOnPool<Offsets>(cuts.size(), [&cuts](size_t i) { return cuts[i]->offsetContours(); });
    for (size_t i = 0; i < cuts.size(); ++i)
        cuts[i]->takeOffsets(std::move(offsets[i]));
}

GcodeCut::Offsets GcodeCut::offsetContours() const
{
    Offsets offsets;
    const double diameter = cutter_ ? cutter_->diameter : 0.0;
    const double delta = (outside ? 0.5 : -0.5) * diameter * scale_;
    for (const GcodePolygon& contour : input_polygons_) {
        ClipperLib::Path path;
        ClipperLib::Paths result;
        ClipperLib::ClipperOffset offsetter(2.0, 0.25);
        if (!std::isfinite(delta) || !OffsetPath::toPath(contour, scale_, false, path)) {
            qCDebug(lcSketchvaneCam) << "GcodeCut::calculate" << "contour or diameter is no number";
            ++offsets.failed;
            continue;
        }
        offsetter.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        if (!OffsetPath::execute(offsetter, delta, result)) {
            ++offsets.failed;
            continue;
        }
        for (const ClipperLib::Path& offset : result)
            offsets.paths.push_back(OffsetPath::toPolygon(offset, scale_));
    }
    return offsets;
}

void GcodeCut::takeOffsets(Offsets offsets)
{
    output_polygons_ = std::move(offsets.paths);
    drawingChanged();
    failed_contours_ = offsets.failed;
}

void GcodeCut::makeTabPaths()
{
    makeTabPathsOfEach({this});
}

void GcodeCut::makeTabPathsOfEach(const std::vector<GcodeCut*>& cuts)
{
    // What each cut's paths are made of, its numbers taken here in the order of the cuts.
    struct Making
    {
        GcodeCut* cut;
        QColor colour;
        std::vector<TabPath::Numbers> numbers;
    };
    std::vector<Making> makings;
    for (GcodeCut* cut : cuts) {
        if (!cut->tab_paths_->empty())
            continue;
        Making& making = makings.emplace_back();
        making.cut = cut;
        making.colour = cut->pen.color();
        making.colour.setAlphaF(1.0);
        for (const GcodePolygon& path : cut->output_polygons_)
            if (!path.isEmpty())
                making.numbers.push_back(TabPath::newNumbers(path));
    }
    std::vector<std::vector<TabPath>> made = madeOnPool<std::vector<TabPath>>(makings.size(), [&makings](size_t i) {
        const Making& making = makings[i];
        std::vector<TabPath> paths;
        paths.reserve(making.numbers.size());
        for (const GcodePolygon& path : making.cut->output_polygons_)
            if (!path.isEmpty())
                paths.push_back(TabPath::fromPolygon(path, making.colour, making.numbers[paths.size()]));
        return paths;
    });
    for (size_t i = 0; i < makings.size(); ++i) {
        qCDebug(lcSketchvaneCam) << "GcodeCut::makeTabPaths" << made[i].size();
        makings[i].cut->setTabPaths(std::move(made[i]));
    }
}

namespace {

// The number of the export pass under way, 0 for none, and the last one given.
uint64_t exportPassUnderWay = 0;
uint64_t exportPassesGiven = 0;

} // namespace

GcodeCut::ExportPass::ExportPass() : outer_(exportPassUnderWay)
{
    exportPassUnderWay = ++exportPassesGiven;
}

GcodeCut::ExportPass::~ExportPass()
{
    exportPassUnderWay = outer_;
}

bool GcodeCut::graphsStandForTabPaths() const
{
    for (size_t i = 0; i < tab_graphs_.size(); ++i) {
        const StrukturGraph* graph = tab_graphs_[i];
        if (!graph->elementsWaiting() || i >= tab_paths_->size()
            || &static_cast<const TabGraph*>(graph)->waitingValues() != &(*tab_paths_)[i])
            return false;
    }
    return true;
}

TabPath GcodeCut::valuesOf(const StrukturGraph& graph)
{
    if (graph.elementsWaiting())
        return static_cast<const TabGraph&>(graph).waitingValues();
    return TabPath::fromGraph(graph);
}

const std::vector<TabPath>& GcodeCut::tabPaths() const
{
    // Graphs whose elements have not been made yet are the tab paths themselves.
    if (graphsStandForTabPaths())
        return *tab_paths_;
    // The others are what the tab tool edits; their values are taken whenever asked for, so
    // nothing depends on every edit announcing itself. An export asks several times while
    // nothing can edit them: it takes them once.
    if (exportPassUnderWay != 0 && open_paths_pass_ == exportPassUnderWay && open_paths_.size() == tab_graphs_.size())
        return open_paths_;
    open_paths_ = graphValues();
    open_paths_pass_ = exportPassUnderWay;
    return open_paths_;
}

std::shared_ptr<const std::vector<TabPath>> GcodeCut::sharedTabPaths() const
{
    if (graphsStandForTabPaths())
        return tab_paths_;
    // Made straight from the graphs: a copy of the values tabPaths() keeps would cost as much again.
    return std::make_shared<std::vector<TabPath>>(graphValues());
}

std::vector<TabPath> GcodeCut::graphValues() const
{
    std::vector<TabPath> paths;
    paths.reserve(tab_graphs_.size());
    for (const StrukturGraph* graph : tab_graphs_)
        paths.push_back(valuesOf(*graph));
    return paths;
}

void GcodeCut::keepTabNumbersApart(std::set<uint32_t>& inUse)
{
    std::vector<TabPath> renumbered;
    for (size_t i = 0; i < tab_paths_->size(); ++i) {
        if (inUse.insert((*tab_paths_)[i].nr).second)
            continue;
        if (renumbered.empty())
            renumbered = *tab_paths_;
        uint32_t fresh = StrukturGraph::newNr();
        while (!inUse.insert(fresh).second)
            fresh = StrukturGraph::newNr();
        renumbered[i].nr = fresh;
    }
    if (!renumbered.empty())
        setTabPaths(std::move(renumbered));
}

void GcodeCut::setTabPaths(std::vector<TabPath> paths)
{
    tab_paths_ = std::make_shared<const std::vector<TabPath>>(std::move(paths));
    ++tab_paths_changes_;
    tab_path_extents_.clear();
    for (const TabPath& path : *tab_paths_)
        if (!path.points.empty() || !path.lines.empty())
            tab_path_extents_.push_back(path.extent());
}

bool GcodeCut::tabPathsMayTouch(const Extent& area) const
{
    return std::any_of(tab_path_extents_.begin(), tab_path_extents_.end(),
                       [&area](const Extent& extent) { return !extent.isFinite() || extent.touches(area); });
}

std::vector<StrukturGraph*> GcodeCut::getTabGraphs()
{
    makeTabPaths();
    if (tab_graphs_.empty()) {
        tab_graphs_.reserve(tab_paths_->size());
        for (size_t i = 0; i < tab_paths_->size(); ++i)
            tab_graphs_.push_back(new TabGraph(tab_paths_, i));
    }
    return tab_graphs_;
}

std::vector<StrukturGraph*> GcodeCut::closeTabGraphs()
{
    if (!graphsStandForTabPaths())
        setTabPaths(graphValues());
    open_paths_.clear();
    std::vector<StrukturGraph*> closed;
    closed.swap(tab_graphs_);
    return closed;
}

void GcodeCut::forgetTabGraph(StrukturGraph* graph)
{
    const auto found = std::find(tab_graphs_.begin(), tab_graphs_.end(), graph);
    if (found == tab_graphs_.end())
        return;
    // The graph may be gone already: its values are not taken.
    const size_t index = size_t(found - tab_graphs_.begin());
    std::vector<TabPath> paths = *tab_paths_;
    paths.erase(paths.begin() + std::ptrdiff_t(index));
    open_paths_.clear();
    tab_graphs_.erase(found);
    setTabPaths(std::move(paths));
}

GcodeCut::WalkText GcodeCut::walkText(const TabPath::Walk& walk)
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

void GcodeCut::writePass(QString& text, const TabPath::Walk& walk, const WalkText& walkText, double z) const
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
    qCDebug(lcSketchvaneCam) << "GcodeCut::exportToString" << tab_paths_->size();
    QString text;
    const std::vector<double> heights = layer_ ? passHeights(layer_->getStartHeight()) : std::vector<double>();
    if (heights.empty())
        return text;
    const QString lift = GcodeFormat::lift(safe_height_);
    const QString approach =
        QLatin1String("G0 Z") + GcodeFormat::general(layer_->getStartHeight() + ApproachAboveStart) + QLatin1Char('\n');
    TabPath::Walk loop;
    bool feedSet = false;
    for (const TabPath& path : tabPaths()) {
        if (!path.walk(loop))
            continue;
        const WalkText lines = walkText(loop);
        // Every pass repeats the walk's lines: room for them all at once instead of growing
        // the text pass by pass, and at least twice the room so far, so that many paths do not
        // copy the text once each.
        const int needed = text.size() + int(heights.size()) * (lines.stepLines.size() + PassLinesBesidesSteps)
                           + PathLinesBesidesPasses;
        if (needed > text.capacity())
            text.reserve(std::max(needed, 2 * text.capacity()));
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
    if (tab_paths_->empty() || !cutterProblem().isEmpty())
        return QString();
    // The start of the first path that the export writes.
    TabPath::Walk loop;
    for (const TabPath& path : tabPaths()) {
        if (path.walk(loop))
            return QLatin1String("G0 ") + GcodeFormat::xy(loop.start) + QLatin1Char('\n');
    }
    return QString();
}

int GcodeCut::brokenTabPaths() const
{
    int broken = 0;
    TabPath::Walk loop;
    for (const TabPath& path : tabPaths()) {
        if (!path.walk(loop))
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
    const int broken = brokenTabPaths();
    if (broken > 0) {
        return problemText(QCoreApplication::translate(
            "GcodeCut", "%n Haltesteg-Graph(en) sind keine geschlossene Schleife und fehlen", "", broken));
    }
    return QString();
}

BasicGcode::ElementWriter GcodeCut::elementWriter() const
{
    return [outside = outside, paths = sharedTabPaths(), base = BasicGcode::elementWriter()](ElementOut& parent) {
        ElementOut element(parent, "CutGcode");
        element.attribute("outside", outside ? 1 : 0);
        for (const TabPath& path : *paths)
            path.writeElement(element);
        base(element);
    };
}

bool GcodeCut::loadFromXML(QDomNode& node)
{
    qCDebug(lcSketchvaneCam) << "GcodeCut::loadFromXML" << "load StrukturLine from xml";
    const QDomElement element = node.toElement();
    if (element.isNull())
        return false;
    outside = ElementIn(element).flag("outside", false);
    const QDomElement firstGraph = element.firstChildElement(QStringLiteral("StrukturGraph"));
    std::vector<TabPath> paths;
    for (QDomElement child = firstGraph; !child.isNull(); child = child.nextSiblingElement(QStringLiteral("StrukturGraph"))) {
        // With the number it was saved with, as a project read from its text keeps it.
        bool numbered = false;
        const uint nr = child.attribute(QStringLiteral("nr")).toUInt(&numbered);
        std::unique_ptr<StrukturGraph> graph = numbered ? std::make_unique<StrukturGraph>(nr) : std::make_unique<StrukturGraph>();
        graph->loadFromXML(child);
        paths.push_back(TabPath::fromGraph(*graph));
    }
    setTabPaths(std::move(paths));
    // The operation's numbers, layer and cutter are read even without tab graphs.
    QDomElement basic = element.firstChildElement(QStringLiteral("BasicGcode"));
    BasicGcode::loadFromXML(basic);
    return !firstGraph.isNull();
}

void GcodeCut::readXml(XmlReader& reader)
{
    startReading(reader);
    finishReading();
}

void GcodeCut::startReading(XmlReader& reader)
{
    qCDebug(lcSketchvaneCam) << "GcodeCut::loadFromXML" << "load StrukturLine from xml";
    outside = ElementIn(reader).flag("outside", false);
    reading_ = std::make_unique<TabPathReading>();
    readChildren(reader, [this](XmlReader& child) {
        if (child.name() == QLatin1String("StrukturGraph"))
            reading_->gather(child);
        else
            child.skip();
    });
}

void GcodeCut::waitForReading()
{
    if (reading_)
        reading_->waitForPool();
}

void GcodeCut::finishReading()
{
    if (!reading_)
        return;
    setTabPaths(reading_->take());
    reading_.reset();
}

void GcodeCut::render(QPainter* painter)
{
    const double width = cutter_ ? std::fabs(cutter_->diameter) : 0.0;
    QPen band = pen;
    QColor colour = band.color();
    colour.setAlphaF(BandAlpha);
    band.setColor(colour);
    painter->setPen(pathPen(band, width, painter));
    // The band's pen and the path's are as wide.
    const PathStroke stroke(painter);
    for (const GcodePolygon& path : output_polygons_)
        stroke.draw(painter, path);

    painter->setPen(pathPen(pen, width, painter));
    TabPath::Walk loop;
    const std::vector<TabPath>& paths = tabPaths();
    for (const TabPath& path : paths) {
        if (!path.walk(loop))
            continue;
        QPolygonF piece;
        piece << loop.start;
        for (const TabPath::Step& step : loop.steps) {
            if (step.tabHeight != 0.0) {
                if (piece.size() > 1)
                    stroke.draw(painter, piece);
                piece.clear();
            }
            piece << step.to;
        }
        if (piece.size() > 1)
            stroke.draw(painter, piece);
    }
    // Open tab graphs draw their points and lines themselves.
    if (tab_graphs_.empty()) {
        for (const TabPath& path : paths)
            path.render(painter);
    }
}

Extent GcodeCut::drawnExtent(double& marginPixels) const
{
    Extent extent = BasicGcode::drawnExtent(marginPixels);
    const std::shared_ptr<const std::vector<TabPath>> paths = sharedTabPaths();
    for (const TabPath& path : *paths) {
        extent.add(path.extent());
        marginPixels = std::max(marginPixels, path.marginPixels());
    }
    return extent;
}

uint64_t GcodeCut::drawingKey() const
{
    uint64_t key = mixedKey(BasicGcode::drawingKey(), tab_paths_changes_);
    for (const StrukturGraph* graph : tab_graphs_)
        key = mixedKey(mixedKey(key, reinterpret_cast<uintptr_t>(graph)), graph->revision());
    return key;
}
