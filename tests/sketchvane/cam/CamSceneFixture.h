#pragma once

// A small CAM project as the tools leave it, for the tests of what the 2D view draws: two layers
// and two cutters; a cut with holding tabs around a circle of fine arcs (its tab path has a
// point every few tenths of a millimetre, as the offsetter makes them), an engraving along the
// same circle, an engraving just inside a square beside it and, on the second layer, a pocket in
// a square apart from both. The contours are in the CAD side. Every operation counts how often
// it is drawn.
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/DMLayerasButton.h"
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/cam/GcodeEngrave.h"
#include "sketchvane/cam/GcodePocket.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/model/StrukturLine.h"
#include "sketchvane/model/StrukturPoint.h"
#include "sketchvane/model/StrukturTabLine.h"
#include "tests/sketchvane/cam/CamFixture.h"

#include <QPainter>
#include <memory>

namespace CamSceneFixture {

// An operation of the kind that counts its drawings.
template <typename Kind>
class Counted : public Kind
{
public:
    void render(QPainter* painter) override
    {
        ++renders;
        Kind::render(painter);
    }
    int renders = 0;
};

// The contours, in drawing millimetres.
inline GcodePolygon circleContour() { return CamFixture::circle(QPointF(40, 40), 20, 600); }
inline GcodePolygon squareContour() { return CamFixture::square(80, 25, 30); }
inline GcodePolygon pocketContour() { return CamFixture::square(140, 20, 40); }

struct Project
{
    Project(CAMMode& cam, CADMode& cad) : cam(cam)
    {
        DialogSelectLayerAndCutter& dialog = cam.getSelectDialog();
        dialog.newLayer(new DMLayerasButton(QStringLiteral("Kontur"), 0, -3, QColor(200, 30, 30)));
        dialog.newLayer(new DMLayerasButton(QStringLiteral("Tasche"), 0, -1, QColor(30, 60, 200)));
        dialog.loadCutter(CamFixture::cutter(0, 1, QStringLiteral("Holz"), 2, 12000));
        dialog.loadCutter(CamFixture::cutter(1, 2, QStringLiteral("Holz"), 0.5, 12000));
        DMFraeser::setMaxCutterNr(2);
        cut = file<Counted<GcodeCut>>(1, 0, circleContour());
        GcodePolygon alongCircle = circleContour();
        alongCircle.removeLast();
        circleEngraving = file<Counted<GcodeEngrave>>(1, 1, alongCircle);
        squareEngraving = file<Counted<GcodeEngrave>>(1, 1, CamFixture::square(83, 28, 24));
        pocket = file<Counted<GcodePocket>>(2, 0, pocketContour());
        // The tab tool's work: a tab on every hundredth line of the cut's path.
        CamFixture::openAllTabGraphs(cam);
        for (const auto& entry : cam.getTabGraphs()) {
            int line = 0;
            for (const auto& connection : entry.second->getConnections())
                if (line++ % 100 == 0)
                    static_cast<StrukturTabLine*>(StrukturConnection::of(connection.second.get()))->tabHeight = 1.5;
            entry.second->noteElementsChanged();
        }
        cam.closeTabGraphs();
        // As when a tool ends: choosing a layer showed that one alone.
        cam.showAllLayers();
        for (const GcodePolygon& contour : {circleContour(), squareContour(), pocketContour()})
            cad.addGraph(graphAlong(contour).release());
    }

    template <typename Operation>
    Operation* file(int layer, int cutter, const GcodePolygon& path)
    {
        cam.getSelectDialog().externSelectLayerAndCutter(layer, cutter);
        auto* gcode = new Operation();
        cam.initGcode(gcode);
        gcode->addPolygon(path);
        gcode->calculate();
        return cam.addGcode(gcode) ? gcode : nullptr;
    }

    // A closed drawing along the contour, in black.
    static std::unique_ptr<StrukturGraph> graphAlong(const GcodePolygon& contour)
    {
        auto graph = std::make_unique<StrukturGraph>();
        std::vector<StrukturPoint*> points;
        for (int i = 0; i + 1 < contour.size(); ++i) {
            auto point = std::make_shared<StrukturPoint>(contour[i].x(), contour[i].y(), 3.0, QColor(Qt::black));
            points.push_back(point.get());
            graph->addNode(point);
        }
        for (size_t i = 0; i < points.size(); ++i)
            graph->addConnection(
                std::make_shared<StrukturLine>(points[i], points[(i + 1) % points.size()], QColor(Qt::black)));
        return graph;
    }

    // Every operation's count of drawings, cut, circle engraving, square engraving, pocket.
    QList<int> renders() const
    {
        return {cut->renders, circleEngraving->renders, squareEngraving->renders, pocket->renders};
    }

    CAMMode& cam;
    Counted<GcodeCut>* cut = nullptr;
    Counted<GcodeEngrave>* circleEngraving = nullptr;
    Counted<GcodeEngrave>* squareEngraving = nullptr;
    Counted<GcodePocket>* pocket = nullptr;
};

} // namespace CamSceneFixture
