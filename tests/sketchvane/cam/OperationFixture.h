#pragma once

// What the tests of the cut, pocket and engrave operations share: a layer and a cutter to stamp
// on an operation, contours made in one line, the tab graphs a test must free, and the G-code
// checker with the layer's heights.
#include "sketchvane/cam/BasicGcode.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/DMFraeser.h"
#include "sketchvane/model/StrukturGraph.h"
#include "tests/sketchvane/cam/CamFixture.h"
#include "tests/support/CamGcodeChecker.h"

#include <QTest>
#include <initializer_list>
#include <memory>

namespace OperationFixture {

// A layer from `start` to `end` and an end mill of the given diameter, depth per pass and feed
// (cut width 50 %), stamped on the operations given to stamp().
struct Machining
{
    Machining(double start, double end, double diameter, double depth, double feed = 800.0)
    {
        layer.setStartHeight(start);
        layer.setEndHeight(end);
        layer.setColor(QColor(255, 0, 0, 128));
        cutter = CamFixture::cutter(0, 1, QStringLiteral("Holz"), diameter, 10000);
        cutter.depth = depth;
        cutter.feedrate = feed;
        cutter.cut_width = 50.0;
    }

    void stamp(BasicGcode& operation)
    {
        operation.setLayer(&layer);
        operation.setCutter(&cutter);
    }

    // Stamps the operation, adds the polygons and calculates it, as the tool modes do.
    void calculate(BasicGcode& operation, const std::vector<GcodePolygon>& polygons)
    {
        stamp(operation);
        operation.addPolygons(polygons);
        operation.calculate();
    }

    // The heights the checker holds the text to.
    CamGcodeCheck::Heights heights(std::vector<double> tabHeights = {}) const
    {
        CamGcodeCheck::Heights result;
        result.start = layer.getStartHeight();
        result.end = layer.getEndHeight();
        result.depth = cutter.depth;
        for (const double tab : tabHeights)
            result.tabTops.push_back(layer.getEndHeight() + tab);
        return result;
    }

    CAMLayer layer;
    DMFraeser cutter;
};

// A closed polygon through the points, the first repeated at the end.
inline GcodePolygon closed(std::initializer_list<QPointF> points)
{
    GcodePolygon polygon;
    for (const QPointF& point : points)
        polygon << point;
    polygon << *points.begin();
    return polygon;
}

// A closed axis-parallel rectangle, corners in drawing order from its top left.
inline GcodePolygon rectangle(double x, double y, double width, double height)
{
    return closed({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}});
}

// Tab graphs handed out by a cut, which the CAM container would own.
using OwnedGraphs = std::vector<std::unique_ptr<StrukturGraph>>;
inline void own(OwnedGraphs& owned, const std::vector<StrukturGraph*>& graphs)
{
    for (StrukturGraph* graph : graphs) {
        bool known = false;
        for (const auto& held : owned)
            known = known || held.get() == graph;
        if (!known)
            owned.emplace_back(graph);
    }
}

// Fails the test with every problem the checker finds in the text.
inline bool passesChecker(const QString& text, const CamGcodeCheck::Heights& heights)
{
    const QStringList problems = CamGcodeCheck::checkText(text, heights);
    if (!problems.isEmpty())
        qWarning().noquote() << problems.join(QLatin1Char('\n'));
    return problems.isEmpty();
}

// The values of the Z words of every line that starts with the prefix, in order.
inline QStringList zWords(const QString& text, const QString& prefix)
{
    QStringList values;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix))
            values << line.mid(prefix.size());
    }
    return values;
}

} // namespace OperationFixture

Q_DECLARE_METATYPE(GcodePolygon)
