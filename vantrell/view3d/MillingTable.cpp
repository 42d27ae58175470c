#include "vantrell/view3d/MillingTable.h"

MillingTable::MillingTable(QObject* parent) : QObject(parent) {}

bool MillingTable::toggleRedrawMarker()
{
    redrawMarker = !redrawMarker;
    return redrawMarker;
}

void MillingTable::changeTable(float, float, float, float) {}

void MillingTable::changePCBSize(float, float, float) {}

void MillingTable::changeProbePosition(float, float, float) {}

void MillingTable::changePCBPosition(float, float, float) {}
