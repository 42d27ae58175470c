#pragma once

#include "sketchvane/cam/BasicGcode.h"

// Runs the cutter centre exactly along the selected paths, open or closed, in depth passes from
// the layer's start height down to its end height that alternate in direction, so that the tool
// never returns to a path's start between passes.
class GcodeEngrave : public BasicGcode
{
public:
    GcodeEngrave();

    // The output is a copy of the input; the pen takes the layer's colour.
    void calculate() override;

    // Per path: the lift, the rapid move to its first point, then the passes, forward and
    // backward in turn, each plunging by one depth where the one before ended. Empty when the
    // cutter's data make no passes; a path with a point that is no number is left out.
    QString exportToString() override;
    // The rapid move to the first point of the first path that the export writes.
    QString startMove() override;
    QString exportProblem() const override;

    // "EngraveGcode" around "BasicGcode".
    ElementWriter elementWriter() const override;
    // Reads the "BasicGcode" part; true in every case.
    bool loadFromXML(QDomNode& node) override;
    void readXml(XmlReader& reader) override;

    // Every output path as a polyline as wide as the cutter.
    void render(QPainter* painter) override;

private:
    // Appends one pass along the path at height z.
    void writePass(QString& text, const GcodePolygon& path, double z, bool forward, bool first) const;
    // Whether the export writes the path: it has points and every one is a number.
    static bool writable(const GcodePolygon& path);
};
