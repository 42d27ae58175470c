#pragma once

#include "sketchvane/editor/states/CAMSelectorState.h"

#include <QState>

// What the four CAM tool states share: initially a parallel state holding the tool's path
// selection. Each tool state owns its CAM tool mode, switched on while the state is active
// (the tool before its selector), and routes the selector's results to it.
class CAMToolState : public QState
{
    Q_OBJECT
public:
    CAMSelectorState* getSelectorState() const { return selectorState; }

protected:
    explicit CAMToolState(QState* parent);

    // Switches the mode with the state: active() on entry, deactivate() on exit.
    template<typename Mode>
    void switchWithState(Mode* mode)
    {
        connect(this, &QState::entered, mode, &Mode::active);
        connect(this, &QState::exited, mode, &Mode::deactivate);
    }
    // Hands the selector's polygons to the mode; the selector takes closed and open paths.
    template<typename Mode>
    void routePolygons(Mode* mode)
    {
        CamSelectorMode* selector = selectorState->getMode();
        connect(selector, &CamSelectorMode::emitPolygon, mode, &Mode::addPolygon);
        connect(selector, &CamSelectorMode::emitPolygons, mode, &Mode::addPolygons);
        selector->acceptClosed = true;
        selector->acceptOpen = true;
    }

    QState* regions;
    CAMSelectorState* selectorState;
};
