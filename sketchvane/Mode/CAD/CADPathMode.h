#pragma once

#include "sketchvane/Mode/CAD/CADToolMode.h"

// The path tool: polylines of lines, joined to the nodes and connections they start or end on.
// For now it shows its hint while its state is active and follows its state's gesture in the
// debug log; the drawing itself arrives with the tool.
class CADPathMode : public CADToolMode
{
    Q_OBJECT
public:
    CADPathMode();

    // Binds a path tool state (CADDrawPathState): its gesture signals to the slots of the same
    // names, its entry to aktivate, its end and exit to deaktivate.
    void connectToState(QObject* state);

public Q_SLOTS:
    void startPath(int x, int y);
    void addPoint(int x, int y);
    void curLocation(int x, int y);
    void lockX();
    void lockY();
    void unlockX();
    void unlockY();
    void cancleCurAction();
    void aktivate();
    void deaktivate();
};
