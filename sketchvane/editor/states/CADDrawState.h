#pragma once

#include "sketchvane/editor/states/BasicCadMainState.h"

class CADDeleteState;
class CADDrawCircleState;
class CADDrawPathState;
class CADDrawTextState;

// CAD while drawing: its pie is the drawing pie (W opens it, releasing W closes it), and its
// tools region holds the path, circle, text and delete tools, started from tools idle by 31 to
// 34; a tool that finishes leaves the tools idle.
class CADDrawState : public BasicCadMainState
{
    Q_OBJECT
public:
    explicit CADDrawState(QState* parent);

    // Starts the tool from tools idle on the id; the tool's end returns to tools idle.
    void addToolState(QState* tool, int id);

    CADDrawPathState* getPathState() const { return pathState; }
    CADDrawCircleState* getCircleState() const { return circleState; }
    CADDrawTextState* getTextState() const { return textState; }
    CADDeleteState* getDeleteState() const { return deleteState; }

protected:
    void initSpecific() override;

private:
    CADDrawPathState* pathState = nullptr;
    CADDrawCircleState* circleState = nullptr;
    CADDrawTextState* textState = nullptr;
    CADDeleteState* deleteState = nullptr;
};
