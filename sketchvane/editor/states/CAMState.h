#pragma once

#include <QState>

class CAMCutState;
class CAMEngraveState;
class CAMPieCutState;
class CAMPieMainState;
class CAMPocketState;
class CAMTabState;
class ViewRegion;

// The CAM half of the UI state machine: initially two parallel regions, the tools and the view
// (zoom and pan). The tools start at the CAM main pie; "Fräsen" (28) leads to the cut pie, whose
// items start the cut, pocket, engrave and tab tools; a right press (3) steps back, 16 starts
// CAM over. Every entry has the drawing's graphs recompute their simple and closed flags, which
// the path selector relies on.
class CAMState : public QState
{
    Q_OBJECT
public:
    explicit CAMState(QState* parent);

    CAMPieMainState* getMainPieState() const { return mainPie; }
    CAMPieCutState* getCutPieState() const { return cutPie; }
    CAMCutState* getCutState() const { return cut; }
    CAMPocketState* getPocketState() const { return pocket; }
    CAMEngraveState* getEngraveState() const { return engrave; }
    CAMTabState* getTabState() const { return tab; }
    ViewRegion* getViewRegion() const { return viewRegion; }

protected:
    void onEntry(QEvent* event) override;

private Q_SLOTS:
    // Shows the export dialog of the CAM container, once it is registered.
    void showExport();

private:
    CAMPieMainState* mainPie;
    CAMPieCutState* cutPie;
    CAMCutState* cut;
    CAMPocketState* pocket;
    CAMEngraveState* engrave;
    CAMTabState* tab;
    ViewRegion* viewRegion;
};
