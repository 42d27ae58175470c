// StrukturGraph's hand-over of its connected pieces to the CAD container. Kept apart from
// StrukturGraph.cpp, which the fuzzing build takes without the editor.
#include "sketchvane/model/StrukturGraph.h"

#include "sketchvane/editor/CADMode.h"
#include "sketchvane/model/ModelLog.h"

void StrukturGraph::splitUnconnectedGraphsAndAddToCAD(CADMode* cad)
{
    qCDebug(lcSketchvaneModel) << "StrukturGraph::splitUnconnectedGraphsAndAddToCAD";
    if (!cad) {
        qCDebug(lcSketchvaneModel) << "StrukturGraph::splitUnconnectedGraphsAndAddToCAD" << "null_ptr";
        return;
    }
    for (std::unique_ptr<StrukturGraph>& piece : splitIntoConnectedGraphs())
        cad->addGraph(piece.release());
    qCDebug(lcSketchvaneModel) << "StrukturGraph::splitUnconnectedGraphsAndAddToCAD" << "remove empty graphs";
    // May destroy this graph, when it had no nodes: nothing may follow.
    cad->removeEmptyGraphs();
}
