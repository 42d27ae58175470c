#pragma once

#include "sketchvane/base/RenderObject.h"

class CAMMode;

// Base of the CAM tool modes (cut, engrave, pocket, holding tabs): a drawable that registers
// with the registry when it is made and is attached to the CAM container, and put into the
// scene, as soon as that container is known. Invisible until its tool state is active.
class CAMBasicMode : public RenderObject
{
    Q_OBJECT
public:
    // Stores the container and puts the mode into the view's scene for good.
    void setCamMode(CAMMode* camMode);
    CAMMode* getCamMode() const { return camMode; }

protected Q_SLOTS:
    // The project is about to build a new drawing or to load one, which empties the CAM side
    // with its layers and cutters: a mode drops what it is gathering. The base has nothing.
    virtual void drawingReset();

protected:
    CAMBasicMode();
    // Shows the hint in the main widget's info line.
    static void showHint(const QString& hint);
    // The tool's state was entered: shows the hint and the mode.
    void appear(const QString& hint);
    // The tool's state was left: empties the info line and hides the mode.
    void disappear();
    // Whether a layer and a cutter are current for a new operation. Without them it says so in
    // the info line and opens the layer-and-cutter dialog again: no operation may be made
    // without both.
    bool layerAndCutterChosen();

    CAMMode* camMode = nullptr;
};
