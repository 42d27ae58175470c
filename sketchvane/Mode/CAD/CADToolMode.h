#pragma once

#include "sketchvane/base/RenderObject.h"

#include <memory>

class CADMode;
class Selector;

// What the four CAD tools share: the CAD container's selector and the container itself, both
// handed over by the container when it builds them. A tool draws its preview through the scene,
// invisible until its state makes it active (aktivate), when it shows its hint in the main
// widget's info line.
class CADToolMode : public RenderObject
{
    Q_OBJECT
public:
    void setSelector(std::shared_ptr<Selector> selector);
    void setCadMode(CADMode* cadMode);

protected:
    explicit CADToolMode(int zLevel);
    // Shows the hint in the info line and repaints.
    static void showHint(const QString& hint);
    // The tool's state was entered: shows the hint and the tool.
    void appear(const QString& hint);
    // The tool's state was left: empties the info line and hides the tool.
    void disappear();

    std::shared_ptr<Selector> selector;
    CADMode* cadMode = nullptr;
};
