#pragma once

#include <QState>

class PieState;
class ViewRegion;

// What the CAD normal state and the CAD drawing state share: a pie state, a final state and,
// initially, two parallel regions: the tools (idle, and in the drawing state the tool states)
// and the view (zoom and pan). A left press (4) in tools idle opens the pie, a right press (3)
// finishes the state; when the pie closes the tools are idle again.
class BasicCadMainState : public QState
{
    Q_OBJECT
public:
    PieState* getPieState() const { return pieState; }
    QState* getToolsIdle() const { return toolsIdle; }
    ViewRegion* getViewRegion() const { return viewRegion; }

protected:
    explicit BasicCadMainState(QState* parent);
    // The part of construction that differs between the two states; each runs its own once,
    // from its constructor.
    virtual void initSpecific() = 0;

    PieState* pieState;
    ViewRegion* viewRegion;
    QState* toolsIdle;
    QState* toolsRegion;
};
