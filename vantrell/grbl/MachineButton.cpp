/*
 * A push button that keeps its own copy of one machine record and hands that record out again on
 * each click.
 */
#include "vantrell/grbl/MachineButton.h"

MachineButton::MachineButton(const GrblMaschine& machine, QWidget* parent)
    : QPushButton(parent), machine(machine)
{
    connect(this, &QPushButton::clicked, this, &MachineButton::machineClicked);
    setText(machine.getName());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMinimumSize(100, 100);
}

void MachineButton::machineClicked()
{
    Q_EMIT selected(machine);
}
