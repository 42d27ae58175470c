#pragma once

#include "sketchvane/base/RenderObject.h"

#include <memory>

class CADMode;
class CAMMode;
class Selector;

// The path picker of the CAM tools, drawn above the drawing and hidden until its state is
// active. It picks on the drawing through the CAD container's selector, or, once switched with
// useCamSelector (the holding-tab tool), on the cut operations' tab graphs through the CAM
// container's. Made after the main widget registered: it puts itself into the scene and
// registers, and the registry attaches the CAM container, then the CAD container.
class CamSelectorMode : public RenderObject
{
    Q_OBJECT
public:
    CamSelectorMode();

    // Stores the container; takes its selector when switched to the tab graphs.
    void setCamMode(CAMMode* camMode);
    // Takes the CAD container's selector unless switched to the tab graphs.
    void setCadMode(CADMode* cadMode);
    // Picks on the tab graphs from now on, whichever container comes first.
    void useCamSelector();

    std::shared_ptr<Selector> getSelector() const { return selector; }
    CAMMode* getCamMode() const { return camModePtr; }

    // Whether a rectangle selection takes closed, and open, simple graphs; the owning state
    // sets them.
    bool acceptClosed = true;
    bool acceptOpen = true;

private:
    std::shared_ptr<Selector> selector;
    CAMMode* camModePtr = nullptr;
    bool camSelectorFlag = false;
};
