#pragma once

#include <QWidget>

// Placeholder of the PCB settings page: the signals the hub connects to the 3D view; registers
// itself in the hub.
class Pcb_Settings : public QWidget
{
    Q_OBJECT
public:
    explicit Pcb_Settings(QWidget* parent = nullptr);

Q_SIGNALS:
    // Millimetres; for the size, z is the board thickness.
    void pcbPositionChanged(float x, float y, float z);
    void pcbSizeChanged(float x, float y, float z);
    void pcbProbePositionChanged(float x, float y, float z);
};
