#pragma once

#include "sketchvane/editor/UiPie.h"

#include <QState>

// A CAM pie menu and the state in which it can be opened: a left press (4) shows the pie, the
// release (5) hides it, which sends the selected item's event; cursor positions select. The
// state never finishes: an item's event leaves it. The pie goes into the scene when the state
// is built; the subclass adds the items.
class CAMPieState : public QState
{
    Q_OBJECT
public:
    UiPie* getPie() { return &pie; }

protected:
    explicit CAMPieState(QState* parent);

    UiPie pie;
};
