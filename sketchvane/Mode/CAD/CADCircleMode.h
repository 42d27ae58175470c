#pragma once

#include "sketchvane/Mode/CAD/CADToolMode.h"

// The circle tool: arcs and circles through picked points, by contour (start, end, a point on
// the arc) or, switched with Q, from the centre. For now it shows its hint for the mode while
// its state is active and follows its state's gesture in the debug log; the drawing itself
// arrives with the tool.
class CADCircleMode : public CADToolMode
{
    Q_OBJECT
public:
    CADCircleMode();

    // Binds a circle tool state (CADDrawCircleState): its gesture signals to the slots of the
    // same names, its entry to aktivate, its end and exit to deaktivate.
    void connectToState(QObject* state);

    bool isCenterMode() const { return centerMode; }

public Q_SLOTS:
    void startCircle();
    void secondPoint();
    void thirdPoint();
    void curLocation(int x, int y);
    // Switches between contour and centre mode and shows the mode's hint.
    void changeMode();
    void cancleCurAction();
    void aktivate();
    void deaktivate();

private:
    // The next point stored is the centre.
    bool centerMode = false;
};
