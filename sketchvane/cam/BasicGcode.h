#pragma once

#include "sketchvane/base/GcodePolygon.h"
#include "sketchvane/base/RenderObject.h"
#include "sketchvane/base/SaveableObject.h"
#include "sketchvane/cam/ExportObject.h"
#include "sketchvane/model/Extent.h"

#include <QPen>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

class CAMLayer;
class DMFraeser;
class ElementIn;
class XmlReader;

// One CAM operation of a layer: a cut along closed contours, a pocket or an engraving. It keeps
// the polygons it was made from (input) and the tool-centre paths computed from them (output),
// points to its layer and its cutter without owning them, and is owned by its layer. The kinds
// of operation derive from it and compute, draw, save and export themselves; the base computes
// nothing, draws nothing but its pen and exports nothing. Drawn above the grid and below the
// path selector.
class BasicGcode : public RenderObject, public SaveableObject, public ExportObject
{
public:
    // The type codes, which the project file and the dialogs use.
    enum Type { Cut = 0, Pocket = 1, Engrave = 2 };

    // Numbered from the operation counter; no layer or cutter yet.
    explicit BasicGcode(int type);

    // Writes what elementWriter() gives for the operation as it is now: on a stream that takes
    // the text down, the text is made from those copies later, on the thread that makes it.
    void writeElement(ElementOut& parent) final;
    using ElementWriter = std::function<void(ElementOut&)>;
    // The writer of the operation's element, holding copies of its values as they are now
    // (polygons and paths implicitly shared, so taking them costs next to nothing): it writes
    // the same whatever becomes of the operation afterwards. The base's appends "BasicGcode"
    // (numbers, type, colour) with the input polygons under "BasicPoly" and the output polygons
    // under "GcodePoly"; the kinds' write it inside their own element.
    virtual ElementWriter elementWriter() const;
    // Reads a "BasicGcode" element: its numbers (the layer and cutter numbers count until a
    // layer and a cutter are set), the colour with alpha 128, and every element under
    // "BasicPoly" and "GcodePoly" as a polygon, appended whether or not it holds points. The
    // operation counter is not touched. False only for a null node.
    bool loadFromXML(QDomNode& node) override;
    // The same from the "BasicGcode" element the reader is in, read to its end. The kinds read
    // their own element, which holds it.
    virtual void readXml(XmlReader& reader);
    // Reads the kind's element as readXml does, but may leave part of the work on the global
    // pool: finishReading() waits for it, and the operation is used only after that. A reader of
    // many operations starts them all before it finishes any, so that the pool works while it
    // reads on. The base reads the whole at once.
    virtual void startReading(XmlReader& reader) { readXml(reader); }
    // Waits for what startReading() left to the pool, without finishing.
    virtual void waitForReading() {}
    virtual void finishReading() {}
    // Rebuilds the output from the input. The base has nothing to compute.
    virtual void calculate();
    // Appends a copy to the input and returns whether the polygon was taken; the base takes
    // every polygon.
    virtual bool addPolygon(const GcodePolygon& polygon);
    // Appends copies of all, in order, to the input.
    virtual void addPolygons(const std::vector<GcodePolygon>& polygons);

    void setLayer(CAMLayer* layer) { layer_ = layer; }
    CAMLayer* getLayer() const { return layer_; }
    void setCutter(DMFraeser* cutter) { cutter_ = cutter; }
    DMFraeser* getCutter() const { return cutter_; }
    // The number of the layer or cutter set, else the one read from the project file.
    int getLayerNr() const;
    int getCutterNr() const;

    int getNr() const { return nr; }
    int getType() const { return type; }
    // "Ausschneiden", "Tasche" or "Gravieren"; empty for any other code.
    QString typeName() const;
    // The clearance base of the export: the highest start height of the exported layers.
    void setSafeHeight(double height) { safe_height_ = height; }
    double getSafeHeight() const { return safe_height_; }

    // Why the operation writes no G-code, or part of it is missing, in one line for the user
    // (the export warns with it); empty when the text is complete.
    virtual QString exportProblem() const;

    // A key of everything the operation's drawing depends on: whether it is shown, its pen, its
    // cutter's diameter and its paths (through the revision that drawingChanged() takes); the
    // kinds add what else they draw. No two operations share one, also not one made where
    // another was destroyed. The view keeps a picture of the operations and draws one again
    // only when its key changes.
    virtual uint64_t drawingKey() const;
    // The box, in the painter's device coordinates under `transform`, that render() draws into;
    // false when a path holds coordinates that are no numbers.
    bool drawnBounds(const QTransform& transform, QRectF& bounds) const override;
    // The same for the operation whose drawing key is `key`, without making it again.
    bool drawnBounds(const QTransform& transform, uint64_t key, QRectF& bounds) const;
    // The key with one more value mixed in.
    static uint64_t mixedKey(uint64_t key, uint64_t value);
    // The pen for a path `width` drawing units wide under the painter's scale. A path thinner than
    // a pixel on the screen gets a hairline one pixel wide instead, as opaque as the part of the
    // pixel the path covers: about the same ink at a fraction of the cost of outlining it.
    static QPen pathPen(QPen pen, double width, const QPainter* painter);

    const std::vector<GcodePolygon>& getInputPolygons() const { return input_polygons_; }
    const std::vector<GcodePolygon>& getOutputPolygons() const { return output_polygons_; }

    // The operation counter: the number the next new operation gets.
    static int getMaxGcodeNr();
    static void setMaxGcodeNr(int value);

protected:
    // The area of the drawing that render() draws into, pens aside (BasicGcode: the output
    // polygons), and how many pixels beyond it something drawn at a fixed size on the screen
    // reaches (beyond the pen width, which drawnBounds adds).
    virtual Extent drawnExtent(double& marginPixels) const;
    // The paths drawn changed: the drawing key follows. Every change of the output paths, and
    // of anything else a kind draws from, calls it.
    void drawingChanged();

    // Reads the children of the kind's element the reader is in, to its end: the first
    // "BasicGcode" as the operation's base part, every other child handed to `child`, which
    // reads or skips it.
    void readChildren(XmlReader& reader, const std::function<void(XmlReader&)>& child);

    // The heights of the depth passes from `from` down to the layer's end height: each one
    // depth per pass (whatever its sign) below the one before, the last exactly at the end
    // height; one pass at the end height when `from` is not above it. Empty, with a log line,
    // when there is no layer or cutter or cutterProblem() is not empty: the passes would never
    // reach the end height.
    std::vector<double> passHeights(double from) const;
    // Why the layer's heights and the cutter's depth per pass and feed make no G-code: the depth
    // must be a number of at least MinimumDepth in size, the feed a number of at least 1 mm/min
    // (it is written as a whole number), the heights numbers at most MaximumPasses passes apart.
    // Empty when they make G-code.
    QString cutterProblem() const;
    // "<type name> <nr>: <reason>", the form of every export problem.
    QString problemText(const QString& reason) const;

    // The smallest depth per pass and the smallest stepover in millimetres: below them a pass or
    // ring loop runs so long that it never ends for the user.
    static constexpr double MinimumDepth = 0.001;
    // More depth passes than any real layer needs: a height range of 100 m at 1 mm per pass.
    static constexpr int MaximumPasses = 100000;

    int nr;
    int type;
    std::vector<GcodePolygon> input_polygons_;
    std::vector<GcodePolygon> output_polygons_;
    CAMLayer* layer_ = nullptr;
    DMFraeser* cutter_ = nullptr;
    // Read from the project file; they stand for the layer and the cutter until those are set.
    int layer_nr_ = 0;
    int cutter_nr_ = 0;
    // From millimetres to the integer coordinates of the polygon offsetter; a point becomes
    // (x * scale_, y * scale_) truncated toward zero to 64-bit integers.
    const double scale_ = 10000.0;
    double safe_height_ = 0.0;

private:
    // The numbers and the colour of a "BasicGcode" element.
    void readAttributes(const ElementIn& element);

    // Changes with every change of the paths drawn; taken from one counter of all operations,
    // which may be read on any thread.
    uint64_t drawing_revision_;
    // drawnExtent() as of the revision noted.
    mutable Extent drawn_extent_;
    mutable double drawn_margin_ = 0.0;
    mutable uint64_t extent_revision_ = 0;

    static int gcodeCounter;
};
