/*
 * Clears closed contours by offsetting them inwards into rings and writing these as G-code.
 * Contours are filed in a containment tree, whose nodes point to polygons held in owned_polygons_.
 * calculate() walks that tree region by region and fills ring_sequences_, the one list that
 * export, start move, saving and drawing take their rings from; loading fills it directly, without
 * calculating. The export first builds a text template of ring chains for each region, with marks
 * in place of the heights, and then stamps it out once per pass.
 */
#include "sketchvane/cam/GcodePocket.h"

#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/XmlReader.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/cam/DMFraeser.h"
#include "sketchvane/cam/GcodeFormat.h"
#include "sketchvane/cam/OffsetPath.h"
#include "sketchvane/cam/PathStroke.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QLineF>
#include <QPainter>
#include <cmath>

namespace {

// The root square of the tree lies this far out in every direction, in millimetres.
const double RootHalfSize = 1000000.0;
// The pocket's own half-transparent blue until it takes its layer's colour.
const int PocketAlpha = 50;
// Offsets reaching further inward than this many millimetres end a region's rings.
const double DeepestOffset = 100000.0;
// How far two directions or distances may differ for two rings to count as neighbours.
const double NeighbourTolerance = 0.01;
// The placeholders of the chain template: the pass height and one depth per pass above it.
const QChar PassHeightMark(QLatin1Char('#'));
// Both marks are characters that no G-code word written here contains, so replacing them in the
// finished chain text can hit nothing else.
const QChar AbovePassMark(0x00A7);

// The polygons of a new pocket: the root square alone.
std::vector<std::unique_ptr<GcodePolygon>> rootSquareOnly()
{
    // Five points, as the first is repeated to close the square like the contours filed in it.
    auto square = std::make_unique<GcodePolygon>();
    *square << QPointF(-RootHalfSize, -RootHalfSize) << QPointF(-RootHalfSize, RootHalfSize)
            << QPointF(RootHalfSize, RootHalfSize) << QPointF(RootHalfSize, -RootHalfSize)
            << QPointF(-RootHalfSize, -RootHalfSize);
    std::vector<std::unique_ptr<GcodePolygon>> polygons;
    polygons.push_back(std::move(square));
    return polygons;
}

// The unit vector from a to b; not a number for a == b, which then matches nothing.
QPointF direction(QPointF a, QPointF b)
{
    const QPointF d = b - a;
    return d / std::hypot(d.x(), d.y());
}

// For unit vectors a difference of 0.01 is an angle of about 0.57 degrees. A direction that is not
// a number fails the comparison and so equals nothing.
bool sameDirection(QPointF a, QPointF b)
{
    const QPointF d = a - b;
    return std::hypot(d.x(), d.y()) < NeighbourTolerance;
}

// The distance from `from` along the perpendicular of the direction `along` to the line
// through b1 and b2; not a number when the two lines are parallel.
double perpendicularDistance(QPointF from, QPointF along, QPointF b1, QPointF b2)
{
    // Turns the direction by a quarter and meets the other line with it. From (0, 0) along (1, 0),
    // the line through (3, 5) and (4, 5) is met at (0, 5), which gives 5.
    const QLineF perpendicular(from, from + QPointF(-along.y(), along.x()));
    QPointF meeting;
    // Only parallel lines are turned away. A meeting point beyond the ends of the two segments
    // counts as well, since both stand for endless lines.
    if (perpendicular.intersects(QLineF(b1, b2), &meeting) == QLineF::NoIntersection)
        return std::nan("");
    return QLineF(from, meeting).length();
}

} // namespace

// root_ is built from the first owned polygon, so owned_polygons_ must stay declared before root_
// in the class: members are initialised in the order of declaration.
GcodePocket::GcodePocket()
    : BasicGcode(Pocket), owned_polygons_(rootSquareOnly()), root_(owned_polygons_.front().get())
{
    // QPen hands out its colour by value, so the changed copy has to be set again.
    QColor colour = pen.color();
    colour.setAlpha(PocketAlpha);
    pen.setColor(colour);
}

GcodePocket::~GcodePocket() = default;

bool GcodePocket::addPolygon(const GcodePolygon& polygon)
{
    if (polygon.isEmpty() || polygon.first() != polygon.last())
        return false;
    auto copy = std::make_unique<GcodePolygon>();
    *copy << polygon;
    // The tree gets the raw pointer. Since each polygon has its own heap allocation, that pointer
    // stays valid when the vector grows; removing an entry here would leave its node dangling.
    owned_polygons_.push_back(std::move(copy));
    return root_.addGcodePolygon(owned_polygons_.back().get());
}

void GcodePocket::addPolygons(const std::vector<GcodePolygon>& polygons)
{
    for (const GcodePolygon& polygon : polygons)
        addPolygon(polygon);
}

// cut_width is a percentage of the diameter: 40 with a 6 mm cutter gives 2.4 mm.
double GcodePocket::stepover() const
{
    return cutter_ ? cutter_->cut_width / 100.0 * cutter_->diameter : 0.0;
}

QString GcodePocket::ringProblem() const
{
    if (!cutter_)
        return QCoreApplication::translate("GcodePocket", "ohne Fräser");
    const double step = stepover();
    // The conditions are written as !(x > 0) so that NaN is refused too. The lower bound on the
    // step also keeps the loop in makeRings() finite, because each round moves inwards by at least
    // that much.
    if (!(cutter_->diameter > 0.0) || !std::isfinite(cutter_->diameter) || !(cutter_->cut_width > 0.0)
        || !std::isfinite(step) || step < MinimumDepth) {
        return QCoreApplication::translate("GcodePocket",
                                           "Durchmesser und Bahnabstand des Fräsers ergeben keine Bahnen");
    }
    return QString();
}

void GcodePocket::calculate()
{
    if (layer_)
        pen.setColor(layer_->getColor());
    // The old rings go before the cutter is checked, so a cutter that makes no rings leaves none
    // from an earlier run to be exported.
    ring_sequences_.clear();
    drawingChanged();
    failed_regions_ = 0;
    const QString problem = ringProblem();
    no_rings_ = !problem.isEmpty();
    if (no_rings_) {
        qCDebug(lcSketchvaneCam) << "GcodePocket::calculate" << "no rings:" << problem;
        return;
    }
    // Holds the outer contours still to be done. The root square is never one itself, only its
    // children are. With A around B around C around D, the first region is A with hole B, and C
    // with hole D follows from the stack.
    std::vector<PocketNode*> stack;
    for (const auto& child : root_.children)
        stack.push_back(child.get());
    while (!stack.empty()) {
        PocketNode* node = stack.back();
        stack.pop_back();
        // Each region needs its own offsetter, because added paths stay in it. The 2.0 is the
        // miter limit, which round joins do not use; the 0.25 is the arc tolerance in scaled
        // units.
        ClipperLib::ClipperOffset offsetter(2.0, 0.25);
        // A region with a contour missing would be cleared through its island or past its edge.
        if (calcGcodeNodeSplit(node, offsetter, stack)) {
            makeRings(offsetter);
        } else {
            qCDebug(lcSketchvaneCam) << "GcodePocket::calculate" << "region left out: a contour is no number";
            ++failed_regions_;
        }
    }
}

bool GcodePocket::calcGcodeNodeSplit(PocketNode* node, ClipperLib::ClipperOffset& offsetter,
                                     std::vector<PocketNode*>& stack)
{
    // A contour that cannot be converted only clears this flag and the walk goes on. The islands
    // still reach the stack, so they get their own rings even when the region around them is left
    // out.
    bool offsettable = true;
    const auto add = [&](GcodePolygon& contour, bool reversed) {
        ClipperLib::Path path;
        if (OffsetPath::toPath(contour, scale_, reversed, path))
            offsetter.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        else
            offsettable = false;
    };
    // The outer contour enters the offsetter clockwise, the holes counter-clockwise.
    qCDebug(lcSketchvaneCam) << "GcodePocket::calcGcodeNodeSplit" << "clockwise" << 1;
    const bool outerClockwise = node->polygon->isClockwise();
    if (outerClockwise)
        qCDebug(lcSketchvaneCam) << "GcodePocket::calcGcodeNodeSplit" << "same orientation";
    // Opposite orientations make one negative delta shrink the outer contour and widen the holes,
    // which keeps the rings clear of the islands from both sides.
    add(*node->polygon, !outerClockwise);
    for (const auto& hole : node->children) {
        qCDebug(lcSketchvaneCam) << "GcodePocket::calcGcodeNodeSplit" << "clockwise" << 0;
        const bool holeClockwise = hole->polygon->isClockwise();
        if (!holeClockwise)
            qCDebug(lcSketchvaneCam) << "GcodePocket::calcGcodeNodeSplit" << "same orientation";
        add(*hole->polygon, holeClockwise);
        // An island inside a hole is solid area to be cleared again, so it becomes the outer
        // contour of a region of its own.
        for (const auto& island : hole->children)
            stack.push_back(island.get());
    }
    return offsettable;
}

void GcodePocket::makeRings(ClipperLib::ClipperOffset& offsetter)
{
    std::vector<GcodePolygon> sequence;
    const double step = scale_ * cutter_->diameter * (cutter_->cut_width / 100.0);
    ClipperLib::Paths result;
    // Every offset is measured from the contours themselves, not from the ring before, so rounding
    // does not add up. A 6 mm cutter at 50 percent gives offsets of 3, 6, 9 mm and so on; the
    // first of half a diameter puts the cutter's edge on the contour.
    for (double delta = -0.5 * cutter_->diameter * scale_; delta >= -DeepestOffset * scale_; delta -= step) {
        if (!OffsetPath::execute(offsetter, delta, result)) {
            ++failed_regions_;
            break;
        }
        if (result.empty())
            break;
        for (const ClipperLib::Path& path : result)
            sequence.push_back(OffsetPath::toPolygon(path, scale_));
    }
    // A region too narrow for the first offset adds an empty sequence, which the export passes
    // over without writing anything.
    ring_sequences_.push_back(std::move(sequence));
}

GcodePocket::RingEnds GcodePocket::endsOf(const GcodePolygon& ring)
{
    RingEnds ends;
    const int count = ring.size();
    // Two points are the least that give a direction. With exactly two, each end serves as the
    // other's neighbour.
    ends.usable = count >= 2;
    if (ends.usable) {
        ends.first = ring.at(0);
        ends.second = ring.at(1);
        ends.last = ring.at(count - 1);
        ends.beforeLast = ring.at(count - 2);
        ends.startDirection = direction(ends.first, ends.second);
        ends.endDirection = direction(ends.last, ends.beforeLast);
    }
    return ends;
}

bool GcodePocket::neighbours(const RingEnds& a, const RingEnds& b, double stepover)
{
    if (!a.usable || !b.usable || !sameDirection(a.startDirection, b.startDirection)
        || !sameDirection(a.endDirection, b.endDirection))
        return false;
    // Distances are taken at right angles to ring a, so it does not matter how far b's end points
    // are shifted along it.
    const double atStart = perpendicularDistance(a.first, a.startDirection, b.first, b.second);
    const double atEnd = perpendicularDistance(a.last, a.endDirection, b.last, b.beforeLast);
    // With a stepover of 3 a distance of 2.995 passes and 3.02 does not. NaN from parallel lines
    // fails these comparisons, so no separate check is needed.
    return stepover - NeighbourTolerance < atStart && atStart < stepover + NeighbourTolerance
        && stepover - NeighbourTolerance < atEnd && atEnd < stepover + NeighbourTolerance;
}

bool GcodePocket::isNeighbor(const GcodePolygon& a, const GcodePolygon& b) const
{
    return neighbours(endsOf(a), endsOf(b), stepover());
}

void GcodePocket::exportPolySplit(QString& text, std::vector<size_t>& remaining,
                                  const std::vector<const GcodePolygon*>& rings,
                                  const std::vector<RingEnds>& ends) const
{
    size_t current = remaining.front();
    // Taken out before the early return below, so that each call shortens the list and the loop in
    // exportToStringSplit() comes to an end.
    remaining.erase(remaining.begin());
    const GcodePolygon* ring = rings[current];
    // A ring without points (only from a damaged file) has nothing to follow.
    if (ring->isEmpty())
        return;
    text += GcodeFormat::lift(safe_height_);
    text += QLatin1String("G0 ") + GcodeFormat::xy(ring->first()) + QLatin1Char('\n');
    text += QLatin1String("F ") + GcodeFormat::plungeFeed(cutter_->feedrate) + QLatin1Char('\n');
    // Rapid down to one depth above the pass, then the plunge feed for the last stretch only. The
    // heights are marks here because the same chain serves every pass.
    text += QLatin1String("G0 Z") + AbovePassMark + QLatin1Char('\n');
    text += QLatin1String("G1 Z") + PassHeightMark + QLatin1Char('\n');
    text += QLatin1String("F ") + GcodeFormat::feed(cutter_->feedrate) + QLatin1Char('\n');
    for (int i = 1; i < ring->size(); ++i) {
        // These lines carry no G word: the G1 of the plunge is modal and still holds. A G0 placed
        // between would turn the cutting moves into rapid ones.
        GcodeFormat::appendXY(text, ring->at(i));
        text += QLatin1Char('\n');
    }
    const double step = stepover();
    for (;;) {
        auto next = remaining.begin();
        // Compares with the ring written last, not with the head of the chain, so a chain can work
        // its way outwards ring by ring. The first match in list order wins.
        while (next != remaining.end() && !neighbours(ends[current], ends[*next], step))
            ++next;
        if (next == remaining.end())
            return;
        current = *next;
        remaining.erase(next);
        qCDebug(lcSketchvaneCam) << "GcodePocket::exportPolySplit" << "Found Neighbor";
        // Begins with the ring's first point, unlike the head of the chain, because the move
        // across to it is itself a cutting move.
        for (const QPointF& point : *rings[current]) {
            GcodeFormat::appendXY(text, point);
            text += QLatin1Char('\n');
        }
    }
}

QString GcodePocket::exportToStringSplit()
{
    QString text;
    const std::vector<double> heights = layer_ ? passHeights(layer_->getStartHeight()) : std::vector<double>();
    // Also guards the use of layer_ and cutter_ further down, so it has to stay ahead of them.
    if (heights.empty())
        return text;
    const double depth = std::fabs(cutter_->depth);
    for (const std::vector<GcodePolygon>& sequence : ring_sequences_) {
        // The innermost ring of the deepest offset first.
        std::vector<const GcodePolygon*> rings;
        std::vector<RingEnds> ends;
        std::vector<size_t> remaining;
        // Calculated sequences run from the outermost offset inwards, so going backwards starts
        // the clearing in the middle. The indices in `remaining` point into `rings` and `ends`,
        // which stay unchanged while chains are taken out.
        for (auto ring = sequence.rbegin(); ring != sequence.rend(); ++ring) {
            remaining.push_back(rings.size());
            rings.push_back(&*ring);
            ends.push_back(endsOf(*ring));
        }
        QString chains;
        while (!remaining.empty()) {
            // Goes to the text and not to the template, so it is written once per chain ahead of
            // the first pass and is not repeated at each height.
            text += GcodeFormat::lift(safe_height_);
            exportPolySplit(chains, remaining, rings, ends);
        }
        // All chains are cut at one height before the next begins. With z = -4 and a depth of 2
        // the marks become "G0 Z-2.000" and "G1 Z-4.000".
        for (const double z : heights) {
            qCDebug(lcSketchvaneCam) << "GcodePocket::exportToStringSplit" << z;
            QString pass = chains;
            pass.replace(PassHeightMark, GcodeFormat::height(z));
            // One depth above the pass, whatever the sign of the stored depth: the rapid move
            // never goes below the material the pass before has cleared.
            pass.replace(AbovePassMark, GcodeFormat::height(z + depth));
            text += pass;
            qCDebug(lcSketchvaneCam) << "GcodePocket::exportToStringSplit" << (z > layer_->getEndHeight());
        }
    }
    return text;
}

QString GcodePocket::exportToString()
{
    return exportToStringSplit();
}

QString GcodePocket::startMove()
{
    if (!cutterProblem().isEmpty())
        return QString();
    for (const std::vector<GcodePolygon>& sequence : ring_sequences_) {
        // Runs backwards like the export and skips empty rings as it does, so both begin at the
        // same point.
        for (auto ring = sequence.rbegin(); ring != sequence.rend(); ++ring) {
            if (!ring->isEmpty())
                return QLatin1String("G0 ") + GcodeFormat::xy(ring->first()) + QLatin1Char('\n');
        }
    }
    return QString();
}

QString GcodePocket::exportProblem() const
{
    QString problem = cutterProblem();
    // no_rings_ is set by calculate() alone, so rings that were loaded are not measured against
    // the cutter until they are calculated afresh.
    if (problem.isEmpty() && no_rings_)
        problem = ringProblem();
    if (problem.isEmpty() && failed_regions_ > 0) {
        problem = QCoreApplication::translate("GcodePocket", "%n Bereich(e) ließen sich nicht versetzen und fehlen", "",
                                              failed_regions_);
    }
    return problem.isEmpty() ? problem : problemText(problem);
}

BasicGcode::ElementWriter GcodePocket::elementWriter() const
{
    // The root square is made with every pocket and not saved.
    std::vector<GcodePolygon> contours;
    contours.reserve(owned_polygons_.size());
    for (size_t i = 1; i < owned_polygons_.size(); ++i)
        contours.push_back(*owned_polygons_[i]);
    // The writer owns copies of contours and rings, so later changes to the pocket do not reach
    // them. It is mutable so that its loops can take them by non-const reference.
    return [contours = std::move(contours), rings = ring_sequences_,
            base = BasicGcode::elementWriter()](ElementOut& parent) mutable {
        ElementOut element(parent, "PocketGcode");
        {
            ElementOut input(element, "InputPoly");
            for (GcodePolygon& contour : contours)
                contour.writeElement(input);
        }
        {
            ElementOut split(element, "SplitPoly");
            for (std::vector<GcodePolygon>& sequence : rings) {
                ElementOut vector(split, "Vector");
                for (GcodePolygon& ring : sequence)
                    ring.writeElement(vector);
            }
        }
        base(element);
    };
}

bool GcodePocket::loadFromXML(QDomNode& node)
{
    qCDebug(lcSketchvaneCam) << "GcodePocket::loadFromXML" << "load PocketGcode from xml";
    const QDomElement element = node.toElement();
    const QDomElement input = element.firstChildElement(QStringLiteral("InputPoly"));
    if (element.isNull() || input.isNull())
        return false;
    // Contours and rings are added to those already held, so this expects a newly made pocket. A
    // contour the tree turns down is still kept and will be saved again.
    for (QDomElement child = input.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto contour = std::make_unique<GcodePolygon>();
        contour->loadFromXML(child);
        owned_polygons_.push_back(std::move(contour));
        root_.addGcodePolygon(owned_polygons_.back().get());
    }
    const QDomElement split = element.firstChildElement(QStringLiteral("SplitPoly"));
    // Only the start looks for the tag; later siblings count whatever they are called. Without
    // "SplitPoly" the element is null and the loop does not run.
    for (QDomElement vector = split.firstChildElement(QStringLiteral("Vector")); !vector.isNull();
         vector = vector.nextSiblingElement()) {
        std::vector<GcodePolygon> sequence;
        for (QDomElement ring = vector.firstChildElement(QStringLiteral("GcodePolygon")); !ring.isNull();
             ring = ring.nextSiblingElement()) {
            GcodePolygon polygon;
            polygon.loadFromXML(ring);
            sequence.push_back(std::move(polygon));
        }
        ring_sequences_.push_back(std::move(sequence));
    }
    drawingChanged();
    QDomElement basic = element.firstChildElement(QStringLiteral("BasicGcode"));
    BasicGcode::loadFromXML(basic);
    return true;
}

void GcodePocket::readXml(XmlReader& reader)
{
    qCDebug(lcSketchvaneCam) << "GcodePocket::loadFromXML" << "load PocketGcode from xml";
    // These flags let only the first element of each name count, as firstChildElement() does in
    // loadFromXML(); repeated ones are skipped.
    bool inputRead = false;
    bool splitRead = false;
    readChildren(reader, [&](XmlReader& child) {
        if (child.name() == QLatin1String("InputPoly") && !inputRead) {
            inputRead = true;
            while (child.nextChild()) {
                auto contour = std::make_unique<GcodePolygon>();
                contour->readXml(child);
                owned_polygons_.push_back(std::move(contour));
                // Asks the vector for the pointer, since `contour` is null after the move. The
                // points are read before filing.
                root_.addGcodePolygon(owned_polygons_.back().get());
            }
        } else if (child.name() == QLatin1String("SplitPoly") && !splitRead) {
            splitRead = true;
            readRingSequences(child);
            drawingChanged();
        } else {
            child.skip();
        }
    });
}

void GcodePocket::readRingSequences(XmlReader& reader)
{
    // Every element from the first "Vector" on is a sequence, and within one every element from
    // the first "GcodePolygon" on a ring, whatever their tags.
    readFromFirst(reader, "Vector", [this](XmlReader& vector) {
        std::vector<GcodePolygon> sequence;
        readFromFirst(vector, "GcodePolygon", [&sequence](XmlReader& element) {
            GcodePolygon ring;
            ring.readXml(element);
            sequence.push_back(std::move(ring));
        });
        ring_sequences_.push_back(std::move(sequence));
    });
}

void GcodePocket::readFromFirst(XmlReader& reader, const char* tag, const std::function<void(XmlReader&)>& read)
{
    // Once set it stays set: of the children Note, Vector, Other, with the tag "Vector", the first
    // is skipped and the other two are read.
    bool reached = false;
    while (reader.nextChild()) {
        reached = reached || reader.name() == QLatin1String(tag);
        if (reached)
            read(reader);
        else
            reader.skip();
    }
}

void GcodePocket::render(QPainter* painter)
{
    painter->setPen(pathPen(pen, cutter_ ? std::fabs(cutter_->diameter) : 0.0, painter));
    const PathStroke stroke(painter);
    for (const std::vector<GcodePolygon>& sequence : ring_sequences_) {
        for (const GcodePolygon& ring : sequence)
            stroke.draw(painter, ring);
    }
}

Extent GcodePocket::drawnExtent(double& marginPixels) const
{
    // Takes in ring points alone. Contours that have been filed but not yet calculated add
    // nothing.
    Extent extent;
    for (const std::vector<GcodePolygon>& sequence : ring_sequences_)
        for (const GcodePolygon& ring : sequence)
            for (const QPointF& point : ring)
                extent.add(point);
    marginPixels = 0.0;
    return extent;
}
