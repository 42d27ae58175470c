#pragma once

#include "sketchvane/Mode/CAD/CADToolMode.h"

// The delete tool: removes what is clicked or framed. For now it shows its hint while its state
// is active and follows its state's gesture in the debug log; the deleting itself arrives with
// the tool.
class CADDeleteMode : public CADToolMode
{
    Q_OBJECT
public:
    CADDeleteMode();

    // Binds a delete tool state (CADDeleteState): its gesture signals to the slots of the same
    // names, its entry to aktivate, its end and exit to deaktivate.
    void connectToState(QObject* state);

public Q_SLOTS:
    void startDelete();
    void deleteOne();
    void startDeleteArea();
    void deleteArea();
    void curLocation(int x, int y);
    void cancleCurAction();
    void aktivate();
    void deaktivate();
};
