#pragma once

#include "sketchvane/editor/states/CADToolState.h"

#include <QTimer>

// The delete tool's gesture: a left click deletes what is under the cursor (deleteOne); a press
// held 250 ms starts a rectangle (startDeleteArea) whose release deletes what it holds
// (deleteArea). A right press while pressed cancels.
class CADDeleteState : public CADToolState
{
    Q_OBJECT
public:
    explicit CADDeleteState(QState* parent);

Q_SIGNALS:
    void startDelete();
    void deleteOne();
    void startDeleteArea();
    void deleteArea();

private Q_SLOTS:
    void HstartDelete();

private:
    // Press-and-hold: a timeout while still pressed starts the rectangle. Not stopped when the
    // press ends early: its timeout then finds no pressed state.
    QTimer timer;
};
