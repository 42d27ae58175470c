#pragma once

// What the CAM tests share: the counters as after a fresh start, an operation with fixed text,
// and cutters and layers made in one line.
#include "sketchvane/cam/BasicGcode.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/DMFraeser.h"
#include "sketchvane/model/Extent.h"

#include <QDomDocument>
#include <QLocale>
#include <QPainter>
#include <QtMath>
#include <cmath>

namespace CamFixture {

// A closed square contour with its corner at (x, y).
inline GcodePolygon square(double x, double y, double side)
{
    GcodePolygon polygon;
    polygon << QPointF(x, y) << QPointF(x + side, y) << QPointF(x + side, y + side) << QPointF(x, y + side)
            << QPointF(x, y);
    return polygon;
}

// A closed contour of `points` points on the circle, the first repeated as the last.
inline GcodePolygon circle(QPointF centre, double radius, int points)
{
    GcodePolygon polygon;
    for (int i = 0; i < points; ++i)
        polygon << centre + radius * QPointF(std::cos(2 * M_PI * i / points), std::sin(2 * M_PI * i / points));
    polygon << polygon.first();
    return polygon;
}

// The tab graphs of every cut filed so far opened, as the tab tool's cursor passing over all of
// them opens them.
inline void openAllTabGraphs(CAMMode& cam)
{
    cam.openTabGraphs(Extent(QPointF(-1e12, -1e12), QPointF(1e12, 1e12)));
}

// The operation, layer and cutter counters as after a fresh start.
inline void resetCounters()
{
    BasicGcode::setMaxGcodeNr(0);
    CAMLayer::setMaxLayerNr(0);
    DMFraeser::setMaxCutterNr(0);
}

// An operation with a fixed start move and text, whose tool path is its input and which fills
// its tool path in its pen colour.
class TextOperation : public BasicGcode
{
public:
    explicit TextOperation(QString start = QString(), QString text = QString(), int type = Cut)
        : BasicGcode(type), start(std::move(start)), text(std::move(text))
    {
    }

    void calculate() override
    {
        output_polygons_ = input_polygons_;
        drawingChanged();
    }
    void render(QPainter* painter) override
    {
        BasicGcode::render(painter);
        painter->setBrush(pen.color());
        for (const GcodePolygon& polygon : output_polygons_)
            painter->drawPolygon(polygon);
    }
    QString startMove() override { return start; }
    QString exportToString() override { return text; }

    QString start;
    QString text;
};

// Every field of a cutter in declaration order, numbers in their shortest exact form.
inline QString describe(const DMFraeser& cutter)
{
    const auto number = [](double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); };
    return QStringLiteral("id=%1 nr=%2 tool_nr=%3 diameter=%4 angle=%5 depth=%6 feedrate=%7 speed=%8 cut_width=%9")
               .arg(cutter.id)
               .arg(cutter.nr)
               .arg(cutter.tool_nr)
               .arg(number(cutter.diameter), number(cutter.angle), number(cutter.depth), number(cutter.feedrate),
                    number(cutter.speed), number(cutter.cut_width))
        + QStringLiteral(" type=%1 material=%2").arg(cutter.type).arg(cutter.material);
}

// The root element of the XML text.
inline QDomElement parse(QDomDocument& document, const QString& xml)
{
    document.setContent(xml);
    return document.documentElement();
}

// The element that the object writes under a new root of the given name, by default the
// element that holds the project's cutter and layer tiles.
inline QDomElement written(SaveableObject& object, QDomDocument& document,
                           const QString& root = QStringLiteral("Fraeser_Layer"))
{
    document = QDomDocument();
    QDomElement parent = document.createElement(root);
    document.appendChild(parent);
    object.getXML(parent, document);
    return parent.firstChildElement();
}

// A numbered end mill with the data that the tool change writes.
inline DMFraeser cutter(int nr, int tool, const QString& material, double diameter, double speed)
{
    DMFraeser made(-1, DMFraeser::EndMill, 0.0, diameter, 40.0, speed, 800.0, 1.0, material, tool);
    made.nr = nr;
    return made;
}

} // namespace CamFixture
