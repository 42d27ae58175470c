#include "sketchvane/Mode/CAM/CAMTabMode.h"

#include "sketchvane/cam/CamLog.h"

CAMTabMode::CAMTabMode() = default;

void CAMTabMode::active()
{
    appear(tr("<p><strong>Tab</strong></p>"));
    qCDebug(lcSketchvaneCam) << "CAMTabMode::active";
}

void CAMTabMode::deactivate()
{
    disappear();
    qCDebug(lcSketchvaneCam) << "CAMTabMode::deactivate";
}

void CAMTabMode::getNodePath(Struktur* start, QPointF, Struktur* end, QPointF, std::vector<Node*> path)
{
    qCDebug(lcSketchvaneCam) << "CAMTabMode::getNodePath" << (start != nullptr) << (end != nullptr) << path.size();
}
