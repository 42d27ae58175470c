#pragma once

#include "vantrell/XToGcode/MachineReach.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// What a DXF drawing holds, read from its group codes before dxf2gcode converts it: the kinds of
// entity it draws, and the first coordinate beyond the reach of any machine. A binary DXF file or
// one that is no DXF at all is left to dxf2gcode: it shows no kinds and nothing out of reach.
class DxfDrawingCheck
{
public:
    explicit DxfDrawingCheck(const QByteArray& drawing);

    // The entities of the ENTITIES section by kind ("LINE", "TEXT", ...) and their counts.
    const QMap<QString, int>& entityKinds() const { return kinds; }
    // The kinds that give dxf2gcode nothing to cut, as "3 TEXT, 1 HATCH"; empty when none.
    QString skippedKinds() const;
    // The entity with a coordinate that is no number or lies beyond MachineReach::Farthest, as
    // "LINE (handle 2F) at line 120"; empty when every coordinate is within reach.
    QString outOfReach() const { return farEntity; }
    // The offending value of outOfReach().
    double farValue() const { return farCoordinate; }

private:
    QMap<QString, int> kinds;
    QString farEntity;
    double farCoordinate = 0;
};
