#include "sketchvane/Mode/CAM/CAMPocketMode.h"

#include "sketchvane/cam/CamLog.h"

CAMPocketMode::CAMPocketMode() = default;

void CAMPocketMode::active()
{
    showHint(tr("<p><strong>Tasche</strong> </p>"));
    visible = true;
    qCDebug(lcSketchvaneCam) << "CAMPocketMode::active";
}

void CAMPocketMode::deactivate()
{
    showHint(QString());
    qCDebug(lcSketchvaneCam) << "CAMPocketMode::deactivate";
    visible = false;
}
