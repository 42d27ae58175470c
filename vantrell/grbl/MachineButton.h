#pragma once

#include "vantrell/grbl/GrblMaschine.h"

#include <QPushButton>

// One large button of the machine selection dialog, standing for one machine record.
class MachineButton : public QPushButton
{
    Q_OBJECT
public:
    MachineButton(const GrblMaschine& machine, QWidget* parent);

public Q_SLOTS:
    void machineClicked();

Q_SIGNALS:
    void selected(GrblMaschine machine);

private:
    GrblMaschine machine;
};
