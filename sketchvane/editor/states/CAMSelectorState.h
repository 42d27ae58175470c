#pragma once

#include "sketchvane/Mode/CAM/CamSelectorMode.h"

#include <QState>
#include <QTimer>

// The path selection of a CAM tool, driving its path selector: a left press starts the gesture;
// a release within 250 ms makes it a click, and the next press selects; a press held longer
// becomes a rectangle, which the release selects. The selector's "selection done" (25) ends a
// pressed or clicked gesture. Entering the state switches the selector on, leaving it off.
class CAMSelectorState : public QState
{
    Q_OBJECT
public:
    explicit CAMSelectorState(QState* parent);

    CamSelectorMode* getMode() { return &mode; }

private Q_SLOTS:
    void startTimer();

private:
    CamSelectorMode mode;
    // Press-and-hold: a timeout while still pressed starts the rectangle.
    QTimer timer;
};
