/*
 * Turns each selected path into engraving G-code with the cutter centre on the line itself.
 * calculate() copies the input paths to the output list, and the export, the start move, the
 * problem report and the drawing read only that list. exportToString() takes the pass heights from
 * the layer and has writePass() append one pass per height, flipping the direction each time.
 * writable() decides for the export, the start move and the report alike which paths count, so the
 * three agree on what is written.
 */
#include "sketchvane/cam/GcodeEngrave.h"

#include "sketchvane/base/ElementOut.h"
#include "sketchvane/base/XmlReader.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/cam/DMFraeser.h"
#include "sketchvane/cam/GcodeFormat.h"
#include "sketchvane/cam/PathStroke.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QPainter>
#include <cmath>

GcodeEngrave::GcodeEngrave() : BasicGcode(Engrave)
{
}

void GcodeEngrave::calculate()
{
    if (layer_)
        pen.setColor(layer_->getColor());
    output_polygons_ = input_polygons_;
    drawingChanged();
}

// Infinities fail the test as well as NaN. An empty path fails too, so first() and last() may be
// used on a path that has passed.
bool GcodeEngrave::writable(const GcodePolygon& path)
{
    if (path.isEmpty())
        return false;
    for (const QPointF& point : path) {
        if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
            return false;
    }
    return true;
}

// Checks neither path nor cutter: the path must have passed writable() and cutter_ must be set. A
// path of one point gets the plunge but no cutting move.
void GcodeEngrave::writePass(QString& text, const GcodePolygon& path, double z, bool forward, bool first) const
{
    const QString plunge = QLatin1String("F ") + GcodeFormat::plungeFeed(cutter_->feedrate) + QLatin1Char('\n');
    const QString feed = QLatin1String("F ") + GcodeFormat::feed(cutter_->feedrate) + QLatin1Char('\n');
    const int count = path.size();
    const QPointF& entry = forward ? path.first() : path.last();
    if (first) {
        text += GcodeFormat::lift(safe_height_);
        text += QLatin1String("G0 ") + GcodeFormat::xy(entry) + QLatin1Char('\n');
        text += plunge;
    } else {
        // The pass before ended at this point, so no lift is needed: on A, B, C the first pass
        // ends at C and the second enters at C.
        text += QLatin1String("G1 ") + GcodeFormat::xy(entry) + QLatin1Char('\n');
    }
    text += plunge;
    text += QLatin1String("G1 Z") + GcodeFormat::height(z) + QLatin1Char('\n');
    // F stays in force until it is replaced, so the cutting feed may only follow the plunge.
    text += feed;
    // Starts at 1 because the entry point is already reached. With four points a backward pass
    // takes the indices 2, 1, 0.
    for (int i = 1; i < count; ++i) {
        if (forward) {
            text += QLatin1String("G1 ");
            GcodeFormat::appendXY(text, path.at(i));
            text += QLatin1Char('\n');
        } else {
            // Backward moves are written without a blank before Y.
            const QPointF& point = path.at(count - 1 - i);
            text += QLatin1String("G1 X") + GcodeFormat::x(point.x()) + QLatin1Char('Y') + GcodeFormat::y(point.y())
                + QLatin1Char('\n');
        }
    }
}

QString GcodeEngrave::exportToString()
{
    QString text;
    // Like cut-outs and pockets, the passes step down from the layer's start height: an engraving
    // on a raised layer never plunges more than one depth per pass into the material.
    const std::vector<double> heights = layer_ ? passHeights(layer_->getStartHeight()) : std::vector<double>();
    // Without a layer there are no heights, so past this check layer_ is set, as the loop below
    // requires.
    if (heights.empty())
        return text;
    for (const GcodePolygon& path : output_polygons_) {
        if (!writable(path)) {
            if (!path.isEmpty())
                qCDebug(lcSketchvaneCam) << "GcodeEngrave::exportToString" << "path with a point that is no number left out";
            continue;
        }
        bool forward = true;
        bool first = true;
        for (const double z : heights) {
            qCDebug(lcSketchvaneCam) << "GcodeEngrave::exportToString" << z;
            writePass(text, path, z, forward, first);
            qCDebug(lcSketchvaneCam) << "GcodeEngrave::exportToString" << (z > layer_->getEndHeight());
            forward = !forward;
            first = false;
        }
    }
    return text;
}

QString GcodeEngrave::startMove()
{
    if (!cutterProblem().isEmpty())
        return QString();
    // The first pass of a path runs forward, so its first point is where the export begins.
    for (const GcodePolygon& path : output_polygons_) {
        if (writable(path))
            return QLatin1String("G0 ") + GcodeFormat::xy(path.first()) + QLatin1Char('\n');
    }
    return QString();
}

QString GcodeEngrave::exportProblem() const
{
    const QString problem = cutterProblem();
    if (!problem.isEmpty())
        return problemText(problem);
    int unwritable = 0;
    for (const GcodePolygon& path : output_polygons_) {
        // Empty paths are not counted, as leaving them out loses nothing.
        if (!path.isEmpty() && !writable(path))
            ++unwritable;
    }
    if (unwritable > 0) {
        return problemText(QCoreApplication::translate("GcodeEngrave", "%n Pfad(e) mit Punkten, die keine Zahlen sind, fehlen",
                                                       "", unwritable));
    }
    return QString();
}

BasicGcode::ElementWriter GcodeEngrave::elementWriter() const
{
    return [base = BasicGcode::elementWriter()](ElementOut& parent) {
        ElementOut element(parent, "EngraveGcode");
        base(element);
    };
}

bool GcodeEngrave::loadFromXML(QDomNode& node)
{
    QDomElement basic = node.toElement().firstChildElement(QStringLiteral("BasicGcode"));
    BasicGcode::loadFromXML(basic);
    return true;
}

void GcodeEngrave::readXml(XmlReader& reader)
{
    readChildren(reader, [](XmlReader& child) { child.skip(); });
}

void GcodeEngrave::render(QPainter* painter)
{
    // Without a cutter the width passed on is 0.
    painter->setPen(pathPen(pen, cutter_ ? std::fabs(cutter_->diameter) : 0.0, painter));
    const PathStroke stroke(painter);
    for (const GcodePolygon& path : output_polygons_)
        stroke.draw(painter, path);
}
