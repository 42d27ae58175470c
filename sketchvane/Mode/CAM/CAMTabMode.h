#pragma once

#include "sketchvane/Mode/CAM/CAMBasicMode.h"

#include <QPointF>
#include <vector>

class Node;
class Struktur;

// The holding-tab tool, which marks stretches of a cut's contour with tabs of a height in
// millimetres, 2 until the user sets another. So far it shows its hint while its state is active.
class CAMTabMode : public CAMBasicMode
{
    Q_OBJECT
public:
    CAMTabMode();

    double getTabHeight() const { return tabHeight; }

public Q_SLOTS:
    void active();
    void deactivate();
    // The path between two picks on a cut's tab graph; the tabs along it arrive with the cut
    // operations.
    void getNodePath(Struktur* start, QPointF startPoint, Struktur* end, QPointF endPoint, std::vector<Node*> path);

private:
    double tabHeight = 2.0;
};
