#include "sketchvane/editor/states/CAMTabState.h"

#include "sketchvane/base/Struktur.h"
#include "sketchvane/model/Node.h"

CAMTabState::CAMTabState(QState* parent) : CAMToolState(parent)
{
    switchWithState(&mode);
    CamSelectorMode* selector = selectorState->getMode();
    connect(selector, &CamSelectorMode::emitNodePath, &mode, &CAMTabMode::getNodePath);
    // Tabs go on stretches of the cuts' own contours, picked one path at a time.
    selector->acceptClosed = false;
    selector->acceptOpen = false;
    selector->useCamSelector();
}
