#include "sketchvane/Mode/CAM/CAMEngraveMode.h"

#include "sketchvane/cam/CamLog.h"

CAMEngraveMode::CAMEngraveMode() = default;

void CAMEngraveMode::active()
{
    showHint(tr("<p><strong>Gravieren</strong> </p>"));
    visible = true;
    qCDebug(lcSketchvaneCam) << "CAMEngraveMode::active";
}

void CAMEngraveMode::deactivate()
{
    showHint(QString());
    qCDebug(lcSketchvaneCam) << "CAMEngraveMode::deactivate";
    visible = false;
}
