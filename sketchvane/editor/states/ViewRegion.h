#pragma once

#include <QState>

class TranslateState;
class ZoomState;

// The region of a CAD or CAM state that zooms and pans the view, beside whatever the tools do:
// idle, one zoom step on a zoom event (1), panning on an arrow-key event (6).
class ViewRegion : public QState
{
    Q_OBJECT
public:
    explicit ViewRegion(QState* parallel);

    QState* getIdle() const { return idle; }
    TranslateState* getTranslateState() const { return translate; }

private:
    QState* idle;
    ZoomState* zoom;
    TranslateState* translate;
};
