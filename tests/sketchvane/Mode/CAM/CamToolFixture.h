#pragma once

// The CAM tools driven through the central widget as the user drives them: drawings put into
// the CAD container, the CAM tool state entered, then real mouse and key events at the widget
// pixels of drawing points. The view shows drawing units 1:1 (zoom 1, no shift) unless a test
// zooms.
#include "tests/sketchvane/editor/ToolFixture.h"

#include "sketchvane/Mode/CAM/CamSelectorMode.h"
#include "sketchvane/cam/BasicGcode.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/DMFraeserAsButton.h"
#include "sketchvane/cam/DMLayerasButton.h"
#include "sketchvane/cam/GcodePocket.h"
#include "sketchvane/cam/PocketNode.h"
#include "tests/sketchvane/cam/CamFixture.h"
#include "sketchvane/editor/states/CAMCutState.h"
#include "sketchvane/editor/states/CAMEngraveState.h"
#include "sketchvane/editor/states/CAMPocketState.h"
#include "sketchvane/editor/states/CAMTabState.h"

#include <QPolygonF>
#include <QStringList>

namespace CamToolFixture {

// A closed loop through the points, as a graph of its own: nodes and then lines in the order
// given, the last line back to the first point.
inline StrukturGraph* addLoop(CADMode* cad, std::initializer_list<QPointF> points)
{
    auto graph = std::make_unique<StrukturGraph>();
    std::vector<StrukturPoint*> nodes;
    for (QPointF p : points)
        nodes.push_back(DrawingFixture::addPoint(*graph, p.x(), p.y()));
    for (size_t i = 0; i < nodes.size(); ++i)
        DrawingFixture::addLine(*graph, nodes[i], nodes[(i + 1) % nodes.size()]);
    StrukturGraph* added = graph.get();
    cad->addGraph(graph.release());
    return added;
}

// "(x,y) (x,y) ...", for comparing paths as written-out text.
inline QString describe(const QPolygonF& polygon)
{
    QStringList points;
    for (QPointF p : polygon)
        points << QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
    return points.join(QLatin1Char(' '));
}

// What a path selector handed on, as text, in order.
class SelectionLog : public QObject
{
public:
    explicit SelectionLog(CamSelectorMode* selector)
    {
        connect(selector, &CamSelectorMode::emitPolygon, this,
                [this](const GcodePolygon& polygon) { seen << QStringLiteral("polygon ") + describe(polygon); });
        connect(selector, &CamSelectorMode::emitPolygons, this, [this](const std::vector<GcodePolygon>& polygons) {
            QStringList texts;
            for (const GcodePolygon& polygon : polygons)
                texts << describe(polygon);
            seen << QStringLiteral("polygons ") + texts.join(QStringLiteral(" | "));
        });
    }
    QStringList take()
    {
        QStringList taken = seen;
        seen.clear();
        return taken;
    }

private:
    QStringList seen;
};

// The hold time stretched so that every click ends well within it, however slow the machine.
const double ClickTimerScale = 200;
// The hold time shrunk for a rectangle gesture.
const double HoldTimerScale = 0.2;

class CamEditor : public ToolFixture::ToolEditor
{
public:
    CamEditor() { TimerScale::setForTest(ClickTimerScale); }

    // The tool state by its user event (CutTool, EngraveTool, PocketTool, TabTool), entered from
    // the CAD side as the buttons do.
    void enterTool(int toolId)
    {
        send({UserEventId::GoToCam, UserEventId::OpenCutPie, toolId});
        settle();
    }
    CAMMode* cam() const { return ModuleRegistry::instance()->getCamMode(); }
    // A new layer from 0 down to `end` and an end mill of the diameter (tool 1, feed 800, depth
    // per pass 1), both made current; the layer.
    CAMLayer* chooseLayerAndCutter(const QString& name, double end, double diameter)
    {
        DialogSelectLayerAndCutter& dialog = cam()->getSelectDialog();
        auto* tile = new DMLayerasButton(name, 0.0, end, QColor(40, 120, 200));
        dialog.newLayer(tile);
        const int cutterNr = int(dialog.cutterButtons().size());
        dialog.loadCutter(CamFixture::cutter(cutterNr, 1, QStringLiteral("Holz"), diameter, 12000));
        dialog.externSelectLayerAndCutter(tile->layer.getNr(), cutterNr);
        return &tile->layer;
    }
    // The operations filed in the layer, as "kind: input contours".
    static QStringList operationsOf(const CAMLayer* layer)
    {
        QStringList kinds;
        for (BasicGcode* gcode : layer->getGcodes()) {
            QStringList inputs;
            if (gcode->getType() == BasicGcode::Pocket) {
                // The pocket files its contours in its containment tree.
                for (const auto& child : static_cast<GcodePocket*>(gcode)->getRoot().children)
                    inputs << describe(*child->polygon);
            } else {
                for (const GcodePolygon& polygon : gcode->getInputPolygons())
                    inputs << describe(polygon);
            }
            kinds << QStringLiteral("%1: %2").arg(gcode->getType()).arg(inputs.join(QStringLiteral(" | ")));
        }
        return kinds;
    }
    // Leaves the tool for the cut pie, as a right press does.
    void leaveTool()
    {
        click(QPoint(5, 5), Qt::RightButton);
        settle();
    }
    // Leaves the tool and starts another one from the cut pie.
    void switchTool(int toolId)
    {
        leaveTool();
        send({toolId});
        settle();
    }
    // Two clicks at one place: the whole drawing under them.
    void takeWholeAt(QPointF p)
    {
        clickAt(p);
        clickAt(p);
    }

    CAMCutState* cutState() { return camState()->getCutState(); }
    CAMEngraveState* engraveState() { return camState()->getEngraveState(); }
    CAMPocketState* pocketState() { return camState()->getPocketState(); }
    CAMTabState* tabState() { return camState()->getTabState(); }

    // A click well within the hold time: press, release, let the machine handle both.
    void clickAt(QPointF p)
    {
        pressAt(p);
        releaseAt(p);
    }
    // A rectangle gesture: press at `from`, hold until the selector draws a rectangle, drag to
    // `to`, release there.
    bool dragRectangle(CamSelectorMode* selector, QPointF from, QPointF to)
    {
        TimerScale::setForTest(HoldTimerScale);
        pressAt(from);
        const bool held = QTest::qWaitFor([selector] { return selector->isRectMode(); });
        TimerScale::setForTest(ClickTimerScale);
        moveTo(at(to), Qt::LeftButton);
        settle();
        releaseAt(to);
        return held;
    }
    // The colour of the widget pixel showing the drawing point, as "#rrggbb".
    QString colourAt(QPointF p) { return paint().pixelColor(at(p)).name(); }
};

} // namespace CamToolFixture
