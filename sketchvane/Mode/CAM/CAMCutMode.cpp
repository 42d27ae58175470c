#include "sketchvane/Mode/CAM/CAMCutMode.h"

#include "sketchvane/cam/CamLog.h"

CAMCutMode::CAMCutMode() = default;

void CAMCutMode::changeMode()
{
    qCDebug(lcSketchvaneCam) << "CAMCutMode::changeMode";
    outside = !outside;
    showModeHint();
}

void CAMCutMode::active()
{
    showModeHint();
    visible = true;
    qCDebug(lcSketchvaneCam) << "CAMCutMode::active";
}

void CAMCutMode::deactivate()
{
    qCDebug(lcSketchvaneCam) << "CAMCutMode::deactivate";
    showHint(QString());
    visible = false;
}

void CAMCutMode::showModeHint()
{
    showHint(outside ? tr("<p><strong>Ausschneiden:</strong> außen   &nbsp;   Taste Q:innen</p>")
                     : tr("<p><strong>Ausschneiden:</strong> innen   &nbsp;   Taste Q:außen</p>"));
}
