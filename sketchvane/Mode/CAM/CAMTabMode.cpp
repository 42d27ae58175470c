#include "sketchvane/Mode/CAM/CAMTabMode.h"

#include "sketchvane/cam/CamLog.h"

CAMTabMode::CAMTabMode() = default;

void CAMTabMode::active()
{
    showHint(tr("<p><strong>Tab</strong></p>"));
    visible = true;
    qCDebug(lcSketchvaneCam) << "CAMTabMode::active";
}

void CAMTabMode::deactivate()
{
    showHint(QString());
    visible = false;
    qCDebug(lcSketchvaneCam) << "CAMTabMode::deactivate";
}
