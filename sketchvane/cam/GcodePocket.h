#pragma once

#include "sketchvane/cam/BasicGcode.h"
#include "sketchvane/cam/PocketNode.h"

#include <functional>
#include <memory>
#include <vector>

namespace ClipperLib {
class ClipperOffset;
}

// Clears the area inside closed contours down to the layer's end height, leaving islands
// standing. The contours form a containment tree; every region (an outer contour with its
// holes) is offset inwards again and again by one stepover into rings, and the export follows
// the rings in chains, feeding straight from one ring to the next wherever the two run side by
// side at one stepover. It does not use the input and output lists of its base.
class GcodePocket : public BasicGcode
{
public:
    GcodePocket();
    ~GcodePocket() override;

    // Files a copy of a closed contour (first point equal to the last) in the tree; false, and
    // nothing kept, for one that is not closed. Otherwise the result of filing it: false when
    // it lies neither inside the root square nor around it (kept and saved, but in no region).
    bool addPolygon(const GcodePolygon& polygon) override;
    // addPolygon() for each, in order.
    void addPolygons(const std::vector<GcodePolygon>& polygons) override;
    // The rings of every region afresh from the tree. Nothing when the cutter's diameter and
    // stepover make no rings (reported by exportProblem()); a region whose contours cannot be
    // offset gets none either, and is reported.
    void calculate() override;

    // Per region: one lift per chain, then every pass through all chains of the region.
    QString exportToString() override;
    // The rapid move to the start of the first chain of the export.
    QString startMove() override;
    QString exportProblem() const override;

    // "PocketGcode": the contours under "InputPoly", the ring sequences under "SplitPoly",
    // then "BasicGcode".
    ElementWriter elementWriter() const override;
    // Rebuilds the tree from the contours and reads the rings as they were saved. False for a
    // null element or one without "InputPoly".
    bool loadFromXML(QDomNode& node) override;
    // The same from the element the reader is in, read to its end.
    void readXml(XmlReader& reader) override;

    // Every ring as a polyline as wide as the cutter.
    void render(QPainter* painter) override;

    // Whether ring b runs beside ring a at one stepover at both its ends, so that the tool may
    // feed from a's end straight to b's start.
    bool isNeighbor(const GcodePolygon& a, const GcodePolygon& b) const;

    const PocketNode& getRoot() const { return root_; }
    // One ring sequence per region: the paths of the first offset, then of the second, ...
    const std::vector<std::vector<GcodePolygon>>& getRingSequences() const { return ring_sequences_; }

protected:
    // The rings.
    Extent drawnExtent(double& marginPixels) const override;

private:
    // Reads the "SplitPoly" element the reader is in, to its end, into the ring sequences.
    void readRingSequences(XmlReader& reader);
    // Hands every child of the element the reader is in to `read`, from the first one of the
    // tag on; skips those before it.
    static void readFromFirst(XmlReader& reader, const char* tag, const std::function<void(XmlReader&)>& read);

    // The ends of a ring that isNeighbor compares.
    struct RingEnds
    {
        bool usable = false;
        QPointF first, second, last, beforeLast;
        // Unit vectors from the first point to the second and from the last to the one before.
        QPointF startDirection, endDirection;
    };
    static RingEnds endsOf(const GcodePolygon& ring);
    static bool neighbours(const RingEnds& a, const RingEnds& b, double stepover);
    double stepover() const;
    // Why the cutter makes no rings; empty when it does.
    QString ringProblem() const;

    // Adds the region of `node` to the offsetter: its contour clockwise, its holes counter-
    // clockwise; pushes the islands inside the holes onto the stack. False when a contour
    // cannot be offset.
    bool calcGcodeNodeSplit(PocketNode* node, ClipperLib::ClipperOffset& offsetter, std::vector<PocketNode*>& stack);
    // Appends the region's ring sequence: offsets by half a diameter, then one stepover more
    // each time, until nothing is left.
    void makeRings(ClipperLib::ClipperOffset& offsetter);
    // Appends one chain to the template: the first of the remaining rings, then, as long as one
    // of the remaining rings is its neighbour, the first such ring, fed to without lifting.
    // `remaining` indexes `rings` and `ends`; the chain's rings leave it.
    void exportPolySplit(QString& text, std::vector<size_t>& remaining, const std::vector<const GcodePolygon*>& rings,
                         const std::vector<RingEnds>& ends) const;
    QString exportToStringSplit();

    // First the root square, then every contour filed, in order of addition.
    std::vector<std::unique_ptr<GcodePolygon>> owned_polygons_;
    PocketNode root_;
    std::vector<std::vector<GcodePolygon>> ring_sequences_;
    // Of the last calculate(): the cutter made no rings; regions whose contours could not be
    // offset.
    bool no_rings_ = false;
    int failed_regions_ = 0;
};
