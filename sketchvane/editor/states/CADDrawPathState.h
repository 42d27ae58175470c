#pragma once

#include "sketchvane/editor/states/CADToolState.h"

// The path tool's gesture: the first left press starts a path at the cursor, every further one
// adds a point; a right press while drawing cancels the path. X and Y held lock the axes.
class CADDrawPathState : public CADToolState
{
    Q_OBJECT
public:
    explicit CADDrawPathState(QState* parent);

Q_SIGNALS:
    void startPath(int x, int y);
    void addPoint(int x, int y);
    void lockX();
    void lockY();
    void unlockX();
    void unlockY();

protected Q_SLOTS:
    void getScreenPos(int x, int y) override;

private Q_SLOTS:
    void HstartPath();
    void HaddPoint();

private:
    // The last cursor position received.
    int lastX = 0;
    int lastY = 0;
};
