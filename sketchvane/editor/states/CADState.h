#pragma once

#include <QState>

class CADDrawState;
class CADNormalState;

// The CAD half of the UI state machine: the normal state (initially) and the drawing state.
// 30 starts drawing, 13 starts drawing with the drawing pie open; 15 while drawing starts CAD
// over; when either state finishes, the normal state begins again.
class CADState : public QState
{
    Q_OBJECT
public:
    explicit CADState(QState* parent);

    CADNormalState* getNormalState() const { return normal; }
    CADDrawState* getDrawState() const { return draw; }

private:
    CADNormalState* normal;
    CADDrawState* draw;
};
