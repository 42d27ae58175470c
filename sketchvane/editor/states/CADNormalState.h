#pragma once

#include "sketchvane/editor/states/BasicCadMainState.h"

// CAD with no tool: its pie is the CAD main pie.
class CADNormalState : public BasicCadMainState
{
    Q_OBJECT
public:
    explicit CADNormalState(QState* parent);

protected:
    void initSpecific() override;
};
