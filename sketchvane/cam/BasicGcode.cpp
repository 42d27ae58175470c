/*
 * Holds what CAM operations have in common: input and output polygons, layer, cutter, type and
 * pen. It writes them to the project file, reads them back from a DOM tree or a stream reader,
 * names what hinders an export and works out the pass heights. For drawing, drawingKey mixes a
 * revision number with the pen, visibility and cutter diameter, and drawnBounds works out the
 * extent anew when that key differs from the last one. Whoever changes the output paths has to
 * call drawingChanged, or the old bounds stay in use.
 */
#include "sketchvane/cam/BasicGcode.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/XmlReader.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/cam/DMFraeser.h"
#include "sketchvane/cam/PathStroke.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QPainter>
#include <QTransform>
#include <atomic>
#include <cmath>
#include <cstring>

// The next number to give out: after 0 to 4 it stands at 5. Reading an operation overwrites its nr
// without moving the counter, which setMaxGcodeNr can set.
int BasicGcode::gcodeCounter = 0;

namespace {

// The drawing revisions of all operations: never one given twice. Operations are read on the
// global pool too.
std::atomic<uint64_t> drawingRevisions{0};
// Antialiasing reaches a pixel beyond a stroke's edge; a pen thinner than a pixel is drawn a
// pixel wide.
const double AntialiasPixels = 2.0;

// Above the grid (2), below the path selector (6).
const int OperationLevel = 3;
// Operations draw in half-transparent blue until they take their layer's colour.
const QColor OperationColour(0, 0, 255, 128);
// The alpha of a colour read from the project file.
const int LoadedAlpha = 128;

// Display names in type-code order, in the translation context of the drawable base.
const char* const OperationTypeNames[] = {QT_TRANSLATE_NOOP("RenderObject", "Ausschneiden"),
                                          QT_TRANSLATE_NOOP("RenderObject", "Tasche"),
                                          QT_TRANSLATE_NOOP("RenderObject", "Gravieren")};

// Reads every element below `list` as a polygon, whatever its tag and whether or not it reads.
void readPolygons(const QDomElement& list, std::vector<GcodePolygon>& polygons)
{
    // A missing list is a null element without children, so nothing is added.
    for (QDomElement element = list.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        GcodePolygon polygon;
        polygon.loadFromXML(element);
        polygons.push_back(std::move(polygon));
    }
}

// The same for the list element the reader is in.
void readPolygons(XmlReader& reader, std::vector<GcodePolygon>& polygons)
{
    while (reader.nextChild()) {
        GcodePolygon polygon;
        polygon.readXml(reader);
        polygons.push_back(std::move(polygon));
    }
}

} // namespace

BasicGcode::BasicGcode(int type) : nr(gcodeCounter++), type(type), drawing_revision_(++drawingRevisions)
{
    zLevel = OperationLevel;
    pen.setColor(OperationColour);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
}

void BasicGcode::writeElement(ElementOut& parent)
{
    parent.deferred(elementWriter());
}

BasicGcode::ElementWriter BasicGcode::elementWriter() const
{
    // All values are copied now, so the function can run after the operation has changed or gone.
    // It is mutable because writeElement is called on the copied polygons. The colour's name
    // carries no alpha; reading sets LoadedAlpha instead.
    return [nr = nr, layerNr = getLayerNr(), cutterNr = getCutterNr(), type = type, colour = pen.color().name(),
            inputs = input_polygons_, outputs = output_polygons_](ElementOut& parent) mutable {
        ElementOut element(parent, "BasicGcode");
        element.attribute("nr", nr);
        element.attribute("layer_nr", layerNr);
        element.attribute("cutter_nr", cutterNr);
        element.attribute("type", type);
        element.attribute("color_", colour);
        {
            ElementOut input(element, "BasicPoly");
            for (GcodePolygon& polygon : inputs)
                polygon.writeElement(input);
        }
        ElementOut output(element, "GcodePoly");
        for (GcodePolygon& polygon : outputs)
            polygon.writeElement(output);
    };
}

bool BasicGcode::loadFromXML(QDomNode& node)
{
    qCDebug(lcSketchvaneCam) << "BasicGcode::loadFromXML" << "load BasicGcode from xml";
    const QDomElement element = node.toElement();
    // Returns before anything is changed.
    if (element.isNull())
        return false;
    readAttributes(ElementIn(element));
    // Polygons are appended to those already held, not put in their place.
    readPolygons(element.firstChildElement(QStringLiteral("BasicPoly")), input_polygons_);
    qCDebug(lcSketchvaneCam) << "BasicGcode::loadFromXML" << "load BasicGcode Nodes from xml done";
    readPolygons(element.firstChildElement(QStringLiteral("GcodePoly")), output_polygons_);
    drawingChanged();
    qCDebug(lcSketchvaneCam) << "BasicGcode::loadFromXML" << "load Gcodepoly  from xml done";
    return true;
}

void BasicGcode::readXml(XmlReader& reader)
{
    qCDebug(lcSketchvaneCam) << "BasicGcode::loadFromXML" << "load BasicGcode from xml";
    readAttributes(ElementIn(reader));
    bool inputRead = false;
    bool outputRead = false;
    while (reader.nextChild()) {
        // The first list of each name counts and later ones are skipped, which matches
        // firstChildElement in loadFromXML; the order of the two lists does not matter.
        if (reader.name() == QLatin1String("BasicPoly") && !inputRead) {
            inputRead = true;
            readPolygons(reader, input_polygons_);
        } else if (reader.name() == QLatin1String("GcodePoly") && !outputRead) {
            outputRead = true;
            readPolygons(reader, output_polygons_);
            // The extent comes from the output paths, so these need a new revision; the pen colour
            // enters drawingKey by itself.
            drawingChanged();
        } else {
            reader.skip();
        }
    }
}

void BasicGcode::readChildren(XmlReader& reader, const std::function<void(XmlReader&)>& child)
{
    bool basicRead = false;
    while (reader.nextChild()) {
        // The first BasicGcode element fills the common part here; a second one goes to `child`
        // like any other element.
        if (reader.name() == QLatin1String("BasicGcode") && !basicRead) {
            basicRead = true;
            BasicGcode::readXml(reader);
        } else {
            child(reader);
        }
    }
}

void BasicGcode::readAttributes(const ElementIn& element)
{
    const auto integer = [&element](const char* attribute) { return element.integer(attribute, 0); };
    nr = integer("nr");
    layer_nr_ = integer("layer_nr");
    cutter_nr_ = integer("cutter_nr");
    type = integer("type");
    // Without the attribute the colour is black.
    QColor colour(element.text("color_", QStringLiteral("#000000")));
    colour.setAlpha(LoadedAlpha);
    pen.setColor(colour);
}

void BasicGcode::calculate()
{
}

bool BasicGcode::addPolygon(const GcodePolygon& polygon)
{
    input_polygons_.push_back(polygon);
    return true;
}

void BasicGcode::addPolygons(const std::vector<GcodePolygon>& polygons)
{
    // `polygons` must not be input_polygons_ itself, since a vector cannot insert a range of its
    // own elements.
    input_polygons_.insert(input_polygons_.end(), polygons.begin(), polygons.end());
}

int BasicGcode::getLayerNr() const
{
    // The number read from the file serves until a layer is set; from then on the layer's own
    // number counts, even if it changes.
    return layer_ ? layer_->getNr() : layer_nr_;
}

int BasicGcode::getCutterNr() const
{
    return cutter_ ? cutter_->nr : cutter_nr_;
}

QString BasicGcode::typeName() const
{
    // The type may come from the file as any integer, so it is checked before it indexes the
    // table.
    if (type < Cut || type > Engrave)
        return QString();
    return QCoreApplication::translate("RenderObject", OperationTypeNames[type]);
}

QString BasicGcode::exportProblem() const
{
    return QString();
}

QString BasicGcode::cutterProblem() const
{
    if (!layer_ || !cutter_)
        return QCoreApplication::translate("BasicGcode", "ohne Ebene oder Fräser");
    // Tested first because comparisons with NaN are false, so the limits further down would let it
    // through.
    if (!std::isfinite(layer_->getStartHeight()) || !std::isfinite(layer_->getEndHeight()))
        return QCoreApplication::translate("BasicGcode", "die Höhen der Ebene sind keine Zahlen");
    if (!std::isfinite(cutter_->depth) || std::fabs(cutter_->depth) < MinimumDepth)
        return QCoreApplication::translate("BasicGcode", "die Zustellung des Fräsers ist 0 oder keine Zahl");
    if (!std::isfinite(cutter_->feedrate) || cutter_->feedrate < 1.0)
        return QCoreApplication::translate("BasicGcode", "der Vorschub des Fräsers ist unter 1 mm/min oder keine Zahl");
    // Every operation's passes start at the layer's start height.
    const double range = layer_->getStartHeight() - layer_->getEndHeight();
    // A range of 10 with a depth of 2 makes 5 passes. An end above the start gives a negative
    // quotient, which passes the test.
    if (range / std::fabs(cutter_->depth) > MaximumPasses)
        return QCoreApplication::translate("BasicGcode", "mehr als %1 Durchgänge").arg(MaximumPasses);
    return QString();
}

QString BasicGcode::problemText(const QString& reason) const
{
    return QStringLiteral("%1 %2: %3").arg(typeName()).arg(nr).arg(reason);
}

std::vector<double> BasicGcode::passHeights(double from) const
{
    std::vector<double> heights;
    const QString problem = cutterProblem();
    if (!problem.isEmpty()) {
        qCDebug(lcSketchvaneCam) << "BasicGcode::passHeights" << "no passes:" << problem;
        return heights;
    }
    // An empty problem text also means that layer and cutter are set, so both can be used from
    // here on.
    const double step = std::fabs(cutter_->depth);
    const double end = layer_->getEndHeight();
    double z = from;
    // From 0 with step 2 and end -5 the heights are -2, -4 and -5: the last step is cut short to
    // land exactly on the end. A start at or below the end still gives one pass, at the end
    // height.
    do {
        z = std::max(z - step, end);
        heights.push_back(z);
    } while (z > end);
    return heights;
}

int BasicGcode::getMaxGcodeNr()
{
    return gcodeCounter;
}

void BasicGcode::setMaxGcodeNr(int value)
{
    gcodeCounter = value;
}

QPen BasicGcode::pathPen(QPen pen, double width, const QPainter* painter)
{
    // m22 is the vertical scale while the view is not rotated; it is negative where the y axis is
    // flipped.
    const double pixels = width * std::fabs(painter->transform().m22());
    // Width 0 is left out, because scaling the alpha by 0 pixels would make the line vanish.
    if (width > 0.0 && pixels < 1.0) {
        QColor colour = pen.color();
        colour.setAlphaF(colour.alphaF() * pixels);
        pen.setColor(colour);
        // Width 0: Qt's cosmetic pen, one pixel wide at every zoom.
        pen.setWidth(0);
        return pen;
    }
    pen.setWidthF(width);
    return pen;
}

// Key and value are not interchangeable, so a chain of calls has to keep its order.
uint64_t BasicGcode::mixedKey(uint64_t key, uint64_t value)
{
    // The finaliser of splitmix64 over the two: every bit of both reaches every bit of the key.
    uint64_t mixed = key ^ (value + 0x9e3779b97f4a7c15ULL + (key << 6) + (key >> 2));
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
    return mixed ^ (mixed >> 31);
}

void BasicGcode::drawingChanged()
{
    // Taken from the counter shared by all operations, so two of them never have the same
    // revision.
    drawing_revision_ = ++drawingRevisions;
}

Extent BasicGcode::drawnExtent(double& marginPixels) const
{
    Extent extent;
    for (const GcodePolygon& polygon : output_polygons_)
        for (const QPointF& point : polygon)
            extent.add(point);
    // The margin is for reach in pixels, whatever the zoom; plain paths have none. Stroke width is
    // added later, in drawnBounds.
    marginPixels = 0.0;
    return extent;
}

bool BasicGcode::drawnBounds(const QTransform& transform, QRectF& bounds) const
{
    return drawnBounds(transform, drawingKey(), bounds);
}

bool BasicGcode::drawnBounds(const QTransform& transform, uint64_t key, QRectF& bounds) const
{
    if (extent_revision_ != key) {
        drawn_extent_ = drawnExtent(drawn_margin_);
        extent_revision_ = key;
    }
    // Nothing to draw is a valid answer: true with an empty rectangle.
    if (drawn_extent_.isEmpty()) {
        bounds = QRectF();
        return true;
    }
    // False leaves `bounds` untouched and means that no bounds can be given.
    if (!drawn_extent_.isFinite())
        return false;
    // The reach of the widest stroke: the cutter's band, or the pen's own width.
    const double widest = std::max(std::fabs(cutter_ ? cutter_->diameter : 0.0), pen.widthF());
    // The stroke's reach is added in drawing units before mapping, the margin in pixels after it.
    // If the grown extent runs from -1 to 6 at scale 10, it maps to -10 to 60, and a margin of 2
    // makes that -12 to 62.
    const Extent grown = drawn_extent_.grown(PathStroke::reach(pen, widest));
    const double margin = drawn_margin_ + AntialiasPixels;
    bounds = transform.mapRect(QRectF(QPointF(grown.left, grown.top), QPointF(grown.right, grown.bottom)))
                 .adjusted(-margin, -margin, margin, margin);
    return true;
}

uint64_t BasicGcode::drawingKey() const
{
    // The revision stands for the paths; it is taken at every change of them. The view asks for
    // the key of every operation at every frame: it reads only the operation and its pen.
    const auto bitsOf = [](double value) {
        // Comparing bits makes a NaN equal to itself, so it does not force new bounds at every
        // call.
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    };
    uint64_t key = mixedKey(drawing_revision_, visible);
    key = mixedKey(key, pen.color().rgba64());
    key = mixedKey(key, uint64_t(pen.brush().style()) ^ bitsOf(pen.widthF()));
    // Read from the cutter at each call, so a changed diameter shows without drawingChanged; no
    // cutter counts as 0, as in drawnBounds.
    return mixedKey(key, bitsOf(cutter_ ? cutter_->diameter : 0.0));
}
