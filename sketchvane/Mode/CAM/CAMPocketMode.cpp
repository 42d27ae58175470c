#include "sketchvane/Mode/CAM/CAMPocketMode.h"

#include "sketchvane/cam/CamLog.h"

CAMPocketMode::CAMPocketMode() = default;

void CAMPocketMode::active()
{
    appear(tr("<p><strong>Tasche</strong> </p>"));
    qCDebug(lcSketchvaneCam) << "CAMPocketMode::active";
}

void CAMPocketMode::deactivate()
{
    disappear();
    qCDebug(lcSketchvaneCam) << "CAMPocketMode::deactivate";
}
