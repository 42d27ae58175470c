/*
 * Reads one CXF character block into points and strokes and draws it placed by a chain of
 * transforms. load checks the header, takes element lines off the stream up to an empty line and
 * settles the bounds at the end. The points stay in font units as loaded, and strokes refer to
 * them by index, while drawing with a chain overwrites the stroke geometry kept in the elements.
 * Arcs widen bounds_ as they are read, because they can reach beyond their end points, so
 * calculateBounds has to run after the last element.
 */
#include "sketchvane/Utilities/Font/GlyphCXF.h"

#include "sketchvane/model/ModelLog.h"

#include <QPainter>
#include <QPolygonF>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>

GlyphCXF::~GlyphCXF() = default;

bool GlyphCXF::load(QString line, QTextStream* stream)
{
    if (!loadMeta(line)) {
        qCDebug(lcSketchvaneModel) << "GlyphCXF::load" << "no glyph header" << line;
        return false;
    }
    while (!stream->atEnd()) {
        const QString elementLine = stream->readLine();
        if (elementLine.isEmpty())
            break;
        loadElement(elementLine);
    }
    calculateBounds();
    // A header followed by no usable element gives false, and FontCXF::loadGlyph then drops the
    // glyph.
    return !points_.empty();
}

bool GlyphCXF::loadMeta(const QString& line)
{
    static const QRegularExpression header(QStringLiteral("\\[([0-9A-Fa-f]{4,4})\\]\\s*(.*)?"));
    const QRegularExpressionMatch match =
        header.match(line, 0, QRegularExpression::NormalMatch,
                     QRegularExpression::AnchoredMatchOption);
    if (!match.hasMatch())
        return false;
    // For "[0041] A" the capture is "0041", which is 65, the letter A; the text behind the bracket
    // is not used.
    character_ = QChar(static_cast<ushort>(match.captured(1).toUInt(nullptr, 16)));
    return true;
}

void GlyphCXF::loadElement(const QString& line)
{
    static const QRegularExpression element(QStringLiteral("(L|A|AR|PL|PLC) ([0-9,+\\-.e]*)"));
    const QRegularExpressionMatch match = element.match(line);
    if (!match.hasMatch())
        return;
    const QString type = match.captured(1);
    const QStringList parts = match.captured(2).split(QLatin1Char(','));
    std::vector<double> v;
    v.reserve(static_cast<std::size_t>(parts.size()));
    // A part that is no number becomes 0 and still counts: "L 1,,3,4" has four values and runs
    // from (1, 0) to (3, -4) once y is negated.
    for (const QString& part : parts)
        v.push_back(part.toDouble());
    qCDebug(lcSketchvaneModel) << "GlyphCXF::loadData" << type << v.size();
    if (type == QLatin1String("L")) {
        if (v.size() == 4)
            addLine(v);
    } else if (type == QLatin1String("A") || type == QLatin1String("AR")) {
        if (v.size() == 5)
            addArc(v, type == QLatin1String("AR"));
    } else if (v.size() > 1) {
        addPolyLine(v, type == QLatin1String("PLC"));
    }
}

// Points are only added at the end, so an index handed out stays valid. Equal positions are not
// merged; each gets an index of its own.
int GlyphCXF::appendPoint(QPointF p)
{
    points_.push_back(p);
    return static_cast<int>(points_.size()) - 1;
}

void GlyphCXF::addLine(const std::vector<double>& v)
{
    auto line = std::make_unique<GlyphCXFLine>();
    line->startIndex_ = appendPoint(QPointF(v[0], -v[1]));
    line->endIndex_ = appendPoint(QPointF(v[2], -v[3]));
    line->rline_.setLine(v[0], -v[1], v[2], -v[3]);
    elements_.push_back(std::move(line));
}

void GlyphCXF::addArc(const std::vector<double>& v, bool clockwise)
{
    double a1 = v[3];
    double a2 = v[4];
    // Moves the end angle so that the span has the sign of the turning direction: "A" from 270 to
    // 90 becomes 270 to 450, a span of 180, and "AR" from 90 to 270 becomes 90 to -90, a span of
    // -180. Equal angles stay equal and give a span of 0.
    if (!clockwise && a1 > a2)
        a2 += 360.0;
    if (clockwise && a2 > a1)
        a2 -= 360.0;
    auto arc = std::make_unique<GlyphCXFArc>();
    arc->center_ = QPointF(v[0], -v[1]);
    arc->startAngle_ = a1;
    arc->endAngle_ = a2;
    arc->span_ = a2 - a1;
    arc->radius_ = v[2];
    arc->arc_.setFromAngles(arc->center_, arc->radius_, a1, a2);
    bounds_ = bounds_.united(arc->arc_.arcBoundingRect());
    arc->startIndex_ = appendPoint(arc->arc_.startPoint());
    // isFullCircle reads span_, which must be set by now. When no second point is added, the last
    // index is that of the start point.
    if (!arc->isFullCircle())
        appendPoint(arc->arc_.endPoint());
    arc->endIndex_ = static_cast<int>(points_.size()) - 1;
    elements_.push_back(std::move(arc));
}

// The values come in threes: x, y and the bulge of the segment that leaves this vertex. That
// segment waits in pending until the next vertex supplies its end, so neighbouring segments share
// one point index.
void GlyphCXF::addPolyLine(const std::vector<double>& v, bool closed)
{
    auto polyLine = std::make_unique<GlyphCXFPolyLine>();
    std::unique_ptr<GlyphCXFBase> pending;
    std::size_t vertices = 0;
    // Only whole triples count: nine values give k = 0, 3 and 6, while eight give 0 and 3 and the
    // last two are left out. The size test comes first because size() - 2 would wrap around for
    // fewer than two values.
    for (std::size_t k = 0; v.size() >= 3 && k < v.size() - 2; k += 3) {
        const int index = appendPoint(QPointF(v[k], -v[k + 1]));
        ++vertices;
        if (pending) {
            pending->endIndex_ = index;
            finishSegment(polyLine.get(), std::move(pending));
        }
        if (v[k + 2] != 0.0) {
            auto lineArc = std::make_unique<GlyphCXFLineArc>();
            lineArc->bulge_ = v[k + 2];
            pending = std::move(lineArc);
        } else {
            pending = std::make_unique<GlyphCXFLine>();
        }
        pending->startIndex_ = index;
    }
    // The segment pending from the last vertex is led back to the first one: three vertices give
    // three segments for "PLC". For "PL" it is discarded, which leaves two.
    if (closed) {
        // A closed polyline needs a first segment to close onto.
        if (vertices < 2) {
            qCDebug(lcSketchvaneModel) << "GlyphCXF::loadData" << "closed polyline of"
                                       << vertices << "vertices dropped";
            return;
        }
        pending->endIndex_ = polyLine->segments_.front()->startIndex_;
        finishSegment(polyLine.get(), std::move(pending));
    }
    elements_.push_back(std::move(polyLine));
}

// Needs both indices set and both points present in points_. Takes over the segment and appends
// it, so calls have to come in drawing order.
void GlyphCXF::finishSegment(GlyphCXFPolyLine* polyLine, std::unique_ptr<GlyphCXFBase> segment)
{
    const QPointF start = points_[static_cast<std::size_t>(segment->startIndex_)];
    const QPointF end = points_[static_cast<std::size_t>(segment->endIndex_)];
    if (segment->type_ == GlyphCXFBase::Line) {
        static_cast<GlyphCXFLine*>(segment.get())->rline_.setLine(start.x(), start.y(), end.x(),
                                                                  end.y());
    } else {
        auto* lineArc = static_cast<GlyphCXFLineArc*>(segment.get());
        // A bulge of 0.5 gives a span of 90 degrees, a bulge of -1 a half circle in the other
        // direction.
        lineArc->arc_.setFromStartEnd(start, end, lineArc->bulge_ * 180.0);
        bounds_ = bounds_.united(lineArc->arc_.arcBoundingRect());
    }
    polyLine->segments_.push_back(std::move(segment));
}

void GlyphCXF::calculateBounds()
{
    if (!points_.empty()) {
        double left = points_.front().x();
        double right = left;
        double top = points_.front().y();
        double bottom = top;
        for (const QPointF& p : points_) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        const QRectF pointBox(QPointF(left, top), QPointF(right, bottom));
        // A box of zero width or height is null to QRectF::united; keep it all the same.
        bounds_ = bounds_.isNull() ? pointBox : bounds_.united(pointBox);
    }
    // The part of the bounds above the baseline: bounds from (0, -9) to (4, 2) give a box from (0,
    // -9) to (4, 0) with its centre at (2, -4.5).
    upperBox_ = QRectF(bounds_.topLeft(), QPointF(bounds_.right(), 0.0));
    upperCenter_ = upperBox_.center();
}

// Multiplies the transforms in chain order, since in Qt the left factor acts first. Scaling by (1,
// -1) has the determinant -1: a mirror reverses the way an arc turns from start to end, so its
// span must change sign. Without a chain, or with a determinant of 0, the result is 1.
double GlyphCXF::spanSense(const TransformChain* chain)
{
    QTransform whole;
    if (chain) {
        for (const QTransform& transform : *chain)
            whole = whole * transform;
    }
    return whole.determinant() < 0.0 ? -1.0 : 1.0;
}

std::vector<GlyphCXF::ArcPiece> GlyphCXF::placedArc(const TransformChain* chain,
                                                    const GlyphCXFArc& arc) const
{
    const double sense = spanSense(chain);
    const QPointF start = mapThrough(chain, points_[static_cast<std::size_t>(arc.startIndex_)]);
    if (arc.isFullCircle()) {
        const QPointF opposite = mapThrough(chain, arc.oppositePoint());
        // The two ends of a full circle coincide and cannot fix an arc, hence two halves. Each
        // spans 180 degrees however large the stored span is; only its sign and the mirroring
        // matter.
        const double half = (arc.span_ < 0.0 ? -180.0 : 180.0) * sense;
        return {ArcPiece{start, opposite, half}, ArcPiece{opposite, start, half}};
    }
    const QPointF end = mapThrough(chain, points_[static_cast<std::size_t>(arc.endIndex_)]);
    return {ArcPiece{start, end, arc.span_ * sense}};
}

// Lines and bulged arcs are rebuilt from points_ at each call, so an earlier placing leaves no
// trace in them. Only their end points go through the chain; the bulge is kept and gets its sign
// from sense.
void GlyphCXF::transformElement(const TransformChain* chain, GlyphCXFBase* element,
                                double sense)
{
    switch (element->type_) {
    case GlyphCXFBase::Line: {
        auto* line = static_cast<GlyphCXFLine*>(element);
        const QPointF a = mapThrough(chain, points_[static_cast<std::size_t>(line->startIndex_)]);
        const QPointF b = mapThrough(chain, points_[static_cast<std::size_t>(line->endIndex_)]);
        line->rline_.setLine(a.x(), a.y(), b.x(), b.y());
        break;
    }
    case GlyphCXFBase::LineArc: {
        auto* lineArc = static_cast<GlyphCXFLineArc*>(element);
        lineArc->arc_.setFromStartEnd(
            mapThrough(chain, points_[static_cast<std::size_t>(lineArc->startIndex_)]),
            mapThrough(chain, points_[static_cast<std::size_t>(lineArc->endIndex_)]),
            lineArc->bulge_ * 180.0 * sense);
        break;
    }
    case GlyphCXFBase::Arc: {
        auto* arc = static_cast<GlyphCXFArc*>(element);
        const std::vector<ArcPiece> pieces = placedArc(chain, *arc);
        arc->arc_.setFromStartEnd(pieces[0].start, pieces[0].end, pieces[0].span);
        if (pieces.size() > 1) {
            // Made when a full circle is first placed and reused at later repaints.
            if (!arc->second_)
                arc->second_ = std::make_unique<RCircle>();
            arc->second_->setFromStartEnd(pieces[1].start, pieces[1].end, pieces[1].span);
        }
        break;
    }
    case GlyphCXFBase::PolyLine:
        for (const auto& segment : static_cast<GlyphCXFPolyLine*>(element)->segments_)
            transformElement(chain, segment.get(), sense);
        break;
    default:
        break;
    }
}

void GlyphCXF::render(QPainter* painter, const TransformChain* chain)
{
    // The dots of RPoint(x, y, 3, Qt::magenta) (discs of radius 3 pixels), drawn at once as
    // round points: the preview draws every point of every letter at each repaint.
    QPolygonF dots;
    dots.reserve(static_cast<int>(points_.size()));
    for (const QPointF& p : points_)
        dots << mapThrough(chain, p);
    // A cosmetic pen keeps its width in pixels whatever the painter's scale, so width 6 with a
    // round cap gives the radius of 3.
    QPen dotPen(QBrush(Qt::magenta), 6.0, Qt::SolidLine, Qt::RoundCap);
    dotPen.setCosmetic(true);
    painter->setPen(dotPen);
    painter->drawPoints(dots);
    // Worked out once here and passed down, so that the chain is not multiplied out again for each
    // line or polyline segment.
    const double sense = chain ? spanSense(chain) : 1.0;
    for (const auto& element : elements_) {
        if (chain)
            transformElement(chain, element.get(), sense);
        element->render(painter);
    }
}
