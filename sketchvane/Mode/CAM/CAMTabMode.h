#pragma once

#include "sketchvane/Mode/CAM/CAMBasicMode.h"
#include "sketchvane/Mode/CAM/DialogTabHeigth.h"

#include <QPointF>
#include <vector>

class Node;
class Struktur;
class StrukturTabLine;

// The holding-tab tool. Its path selector picks on the cuts' tab graphs; each pair of picks on
// one tab graph (a start and an end, each a tab point or a spot on a tab line) becomes one tab:
// the lines are split at the two spots, and the new points, the nodes between and every line
// between them take the height of the tab dialog, which the cut's export keeps the cutter above
// its end height. While the tool is active only the cuts are shown, and the tool paths of those
// its path selector came near are open as tab graphs; leaving it takes the graphs' state back
// into the cuts' plain tab paths. It draws nothing itself.
class CAMTabMode : public CAMBasicMode
{
    Q_OBJECT
public:
    CAMTabMode();

    double getTabHeight() const { return tabHeight; }
    DialogTabHeigth& getDialog() { return dialog; }

    // Splits the line at the point into two tab lines meeting in a new tab point of the tab
    // height; the new line towards the first or last node of `path`, when that node is the new
    // point's neighbour, takes the height too.
    void splitLine(Struktur* line, QPointF at, const std::vector<Node*>& path);
    // Splits the line at both points into three tab lines in a row from the line's first node;
    // only the middle one, between the two new points, takes the height.
    void splitLineBetween(Struktur* line, QPointF start, QPointF end);
    // The tab height to the one line two nodes share, when each has exactly two connections.
    void markLine(Node* node, Node* other);

public Q_SLOTS:
    void getNodePath(Struktur* start, QPointF startPoint, Struktur* end, QPointF endPoint, std::vector<Node*> path);
    void active();
    void deactivate();

private:
    double tabHeight = 2.0;
    DialogTabHeigth dialog;
};
