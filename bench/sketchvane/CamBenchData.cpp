/*
 * Makes CAM test data from generated polylines and fills a CAM side with it. Closed graphs are
 * laid out on a grid, each is walked round into a list of points, and cuts and engravings are made
 * from these lists. Layers and cutters are loaded first, because operations are stamped with the
 * ones selected in the dialog. Cuts are calculated as a batch, engravings one at a time.
 */
#include "bench/sketchvane/CamBenchData.h"

#include "bench/sketchvane/DrawingGenerator.h"
#include "sketchvane/base/Processors.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/DMLayerasButton.h"
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/cam/GcodeEngrave.h"
#include "sketchvane/model/StrukturConnection.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The closed polyline of a generated graph as a contour: its loop walked from its first node,
// arcs as their points, closed by the first point again.
GcodePolygon contourOf(StrukturGraph& graph)
{
    GcodePolygon contour;
    Node* start = graph.getNodes().begin()->second.get();
    Node* node = start;
    Connection* connection = start->connections.begin()->second;
    do {
        for (const QPointF& point : StrukturConnection::of(connection)->asPointPath(node))
            contour << point;
        node = connection->otherEnd(node);
        // A node of a closed polyline has two connections, so the one not just walked leads on.
        // The walk ends on reaching the start node again.
        for (const auto& entry : node->connections) {
            if (entry.second != connection) {
                connection = entry.second;
                break;
            }
        }
    } while (node != start);
    contour << contour.first();
    return contour;
}

} // namespace

namespace Bench {

DMFraeser endMill(int nr, double diameter)
{
    DMFraeser cutter(-1, DMFraeser::EndMill, 0.0, diameter, 40.0, 12000, 800.0, 1.0, QStringLiteral("Holz"), nr + 1);
    cutter.nr = nr;
    return cutter;
}

std::vector<GcodePolygon> generatedContours(int count)
{
    std::vector<GcodePolygon> contours;
    contours.reserve(size_t(count));
    for (const std::unique_ptr<StrukturGraph>& graph : contourGraphs(count))
        contours.push_back(contourOf(*graph));
    // The graphs are already destroyed here: the temporary vector holding them lives only as long
    // as the loop.
    StrukturGraph::resetDrawingCountersForTest();
    return contours;
}

std::vector<std::unique_ptr<StrukturGraph>> contourGraphs(int count)
{
    std::vector<std::unique_ptr<StrukturGraph>> graphs;
    graphs.reserve(size_t(count));
    const int columns = int(std::ceil(std::sqrt(double(count))));
    for (int i = 0; i < count; ++i) {
        // Ten graphs give 4 columns, so graph 5 starts at column 1, row 1, which is (40, 40).
        const QPointF start((i % columns) * 40.0, (i / columns) * 40.0);
        // The seed depends on the index alone: a larger count may move a contour on the grid but
        // doesn't change its random values.
        graphs.push_back(makePolyline(12, start, true, quint32(i + 1)));
    }
    return graphs;
}

void fillCamSide(CAMMode& cam, int layers, int cuts, int engravings)
{
    const int cutters = 4;
    DialogSelectLayerAndCutter& dialog = cam.getSelectDialog();
    // The layers take their numbers from the layer counter, which an earlier project may have left
    // anywhere.
    std::vector<int> layerNrs;
    for (int i = 0; i < layers; ++i) {
        auto* tile = new DMLayerasButton(QStringLiteral("Ebene %1").arg(i + 1), 0.0, -3.0,
                                         QColor::fromHsv(i * 360 / layers, 255, 220));
        layerNrs.push_back(tile->layer.getNr());
        dialog.newLayer(tile);
    }
    for (int i = 0; i < cutters; ++i)
        dialog.loadCutter(endMill(i, 1.0 + 0.5 * i));
    DMFraeser::setMaxCutterNr(cutters);
    // At least one contour is made even without cuts, since the engravings take theirs modulo the
    // number of contours.
    const std::vector<GcodePolygon> contours = generatedContours(std::max(cuts, 1));
    std::vector<GcodeCut*> cutOuts;
    cutOuts.reserve(size_t(cuts));
    for (int i = 0; i < cuts; ++i) {
        // Must come before initGcode, which stamps the selection. With ten layers, cut 13 goes to
        // the fourth layer and cutter 1.
        cam.getSelectDialog().externSelectLayerAndCutter(layerNrs[size_t(i % layers)], i % cutters);
        auto* cut = new GcodeCut();
        cam.initGcode(cut);
        cut->outside = i % 2 == 0;
        cut->addPolygon(contours[size_t(i)]);
        cutOuts.push_back(cut);
    }
    GcodeCut::calculateEach(cutOuts);
    GcodeCut::makeTabPathsOfEach(cutOuts);
    for (GcodeCut* cut : cutOuts)
        cam.addGcode(cut);
    for (int i = 0; i < engravings; ++i) {
        GcodePolygon path = contours[size_t(i) % contours.size()];
        // The contour ends with its first point repeated; dropping that from the copy leaves the
        // path open.
        path.removeLast();
        cam.addGcode(made<GcodeEngrave>(cam, layerNrs[size_t(i % layers)], i % cutters, path));
    }
}

size_t operationsOf(const CAMMode& cam)
{
    size_t count = 0;
    for (const auto& entry : cam.getLayers())
        count += entry.second->getGcodes().size();
    return count;
}

void poolOfAvailableProcessors()
{
    const int processors = availableProcessors();
    // Only lowers the limit: a pool of 16 threads goes down to 4 on 4 processors, while one of 2
    // stays at 2.
    if (processors < QThreadPool::globalInstance()->maxThreadCount())
        QThreadPool::globalInstance()->setMaxThreadCount(processors);
    std::printf("cores: %d, of them for this program: %d\n", QThread::idealThreadCount(), processors);
}

} // namespace Bench
