#pragma once

#include "sketchvane/Mode/CAD/CADToolMode.h"

// The text tool: stroke text laid along a line or an arc. For now it shows its hint while its
// state is active and follows its state's gesture in the debug log; the text itself arrives
// with the tool.
class CADTextMode : public CADToolMode
{
    Q_OBJECT
public:
    CADTextMode();

    // Binds a text tool state (CADDrawTextState): its startText to startPath, its other gesture
    // signals to the slots of the same names, its entry to aktivate, its end and exit to
    // deaktivate.
    void connectToState(QObject* state);

public Q_SLOTS:
    void startPath();
    void nextPoint();
    void curLocation(int x, int y);
    void cancleCurAction();
    void aktivate();
    void deaktivate();
};
