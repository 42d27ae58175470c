#include "sketchvane/cam/CAMLayer.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ElementOut.h"
#include "sketchvane/cam/BasicGcode.h"
#include "sketchvane/cam/CamLog.h"
#include "sketchvane/cam/DMFraeser.h"
#include "sketchvane/cam/GcodeFormat.h"

#include <QDomDocument>
#include <QDomElement>
#include <QHash>

int CAMLayer::layerCounter = 0;

namespace {

// A layer's colour is half transparent, so that the drawing shows through its operations.
const double LayerAlpha = 0.5;
// The rapid move to the top of the machine (Z 0 in machine coordinates) that opens and closes
// every cutter's block.
const QString MachineTop = QStringLiteral("G53 G0 Z0\n");

// A text for a G-code comment, which ends at the line's end: a line break in it would start a
// line of its own that the controller executes, so every control character becomes a blank.
QString asCommentText(QString text)
{
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return text;
}

// Spindle off, change to the cutter's tool, spindle on at its speed.
QString toolChange(const DMFraeser& cutter)
{
    return MachineTop + QLatin1String("M5\n") + QStringLiteral("T %1\n").arg(cutter.tool_nr)
        + QStringLiteral("M6;  %1 %2\n").arg(asCommentText(cutter.material), GcodeFormat::fixed(cutter.diameter, 6))
        + QStringLiteral("S %1\n").arg(GcodeFormat::fixed(cutter.speed, 0)) + QLatin1String("G0 G53 Z0\nM3\n");
}

} // namespace

CAMLayer::CAMLayer() : nr(++layerCounter)
{
}

CAMLayer::~CAMLayer() = default;

void CAMLayer::addGcode(BasicGcode* gcode)
{
    if (!gcode)
        return;
    std::unique_ptr<BasicGcode>& slot = gcodes_[gcode->getNr()];
    if (slot.get() != gcode)
        slot.reset(gcode);
}

void CAMLayer::removeGcode(BasicGcode* gcode)
{
    if (gcode)
        gcodes_.erase(gcode->getNr());
}

std::vector<BasicGcode*> CAMLayer::getGcodes() const
{
    std::vector<BasicGcode*> list;
    list.reserve(gcodes_.size());
    for (const auto& entry : gcodes_)
        list.push_back(entry.second.get());
    return list;
}

void CAMLayer::setSafeHeight(double height)
{
    safe_height_ = height;
    for (const auto& entry : gcodes_)
        entry.second->setSafeHeight(height);
}

void CAMLayer::setTypeVisible(int type, bool visible)
{
    for (const auto& entry : gcodes_) {
        if (entry.second->getType() == type)
            entry.second->visible = visible;
    }
}

void CAMLayer::render(QPainter* painter)
{
    for (const auto& entry : gcodes_) {
        if (entry.second->visible)
            entry.second->render(painter);
    }
}

void CAMLayer::drawnParts(const QTransform& transform, std::vector<DrawnPart>& parts)
{
    for (const auto& entry : gcodes_) {
        BasicGcode* gcode = entry.second.get();
        if (!gcode->visible)
            continue;
        DrawnPart part{gcode, gcode->drawingKey(), QRectF(), false};
        part.bounded = gcode->drawnBounds(transform, part.stamp, part.bounds);
        parts.push_back(part);
    }
}

QString CAMLayer::exportToString()
{
    QString text;
    exportTo([&text](const QString& piece) { text += piece; });
    return text;
}

void CAMLayer::exportTo(const TextSink& write)
{
    qCDebug(lcSketchvaneCam) << "CAMLayer::exportToString";
    // One pass over the operations in ascending number sorts them into the carried-over
    // cutter's block and one block per further cutter, in the order of each cutter's first use.
    std::vector<BasicGcode*> carriedOver;
    std::vector<std::pair<DMFraeser*, std::vector<BasicGcode*>>> blocks;
    QHash<DMFraeser*, size_t> blockOf;
    for (const auto& entry : gcodes_) {
        BasicGcode* gcode = entry.second.get();
        DMFraeser* cutter = gcode->getCutter();
        if (!cutter) {
            // Without a cutter there is no tool to change to, and no data to cut with.
            qCDebug(lcSketchvaneCam) << "CAMLayer::exportToString" << "operation without cutter left out" << entry.first;
            continue;
        }
        if (cutter == previous_cutter_) {
            carriedOver.push_back(gcode);
            continue;
        }
        const auto found = blockOf.constFind(cutter);
        if (found != blockOf.constEnd()) {
            blocks[*found].second.push_back(gcode);
        } else {
            blockOf.insert(cutter, blocks.size());
            blocks.push_back({cutter, {gcode}});
        }
    }

    // The cutter of the layer before is still in the spindle and running: no tool change.
    if (previous_cutter_) {
        write(MachineTop);
        writeBlock(write, carriedOver);
        write(MachineTop);
    }
    for (const auto& block : blocks) {
        write(toolChange(*block.first));
        writeBlock(write, block.second);
        write(MachineTop);
    }
    last_cutter_ = blocks.empty() ? previous_cutter_ : blocks.back().first;
}

void CAMLayer::writeBlock(const TextSink& write, const std::vector<BasicGcode*>& gcodes)
{
    bool started = false;
    for (BasicGcode* gcode : gcodes) {
        if (!started) {
            const QString move = gcode->startMove();
            if (!move.isEmpty()) {
                write(move);
                started = true;
            }
        }
        write(gcode->exportToString());
    }
}

void CAMLayer::writeElement(ElementOut& parent)
{
    {
        ElementOut element(parent, "CAMLayer");
        element.attribute("nr", nr);
        element.attribute("name", name);
        element.attribute("start_h_", start_h_);
        element.attribute("end_h_", end_h_);
        element.attribute("color_", color_.name());
    }
    // The operations are the layer element's siblings, in ascending number.
    for (const auto& entry : gcodes_)
        entry.second->writeElement(parent);
}

bool CAMLayer::loadFromXML(QDomNode& node)
{
    qCDebug(lcSketchvaneCam) << "CAMLayer::loadFromXML" << "load Layer from xml";
    const QDomElement element = node.toElement();
    if (element.isNull())
        return false;
    readAttributes(ElementIn(element));
    return true;
}

void CAMLayer::readAttributes(const ElementIn& element)
{
    nr = element.integer("nr", 0);
    name = element.text("name");
    start_h_ = element.number("start_h_");
    end_h_ = element.number("end_h_");
    color_ = QColor(element.text("color_", QStringLiteral("#000000")));
    color_.setAlphaF(LayerAlpha);
}

int CAMLayer::getMaxLayerNr()
{
    return layerCounter;
}

void CAMLayer::setMaxLayerNr(int value)
{
    layerCounter = value;
}
