#pragma once

#include "vantrell/jobs/GcodeState.h"

#include <QSharedPointer>

class QVector4D;
namespace GRBL {
namespace Message {
class Probe;
}
} // namespace GRBL

// Measures the tool just changed on the tool-length sensor: moves above the sensor, probes down
// and retracts in absolute machine coordinates, and stores the probed machine Z as the current
// height of the tool-change settings. The probe runs from the sensor's height down to machine
// Z = -$132; a move that would not go down is never sent: the change is stopped instead. Only a
// successful probe stores a height, so a failed one leaves it unmeasured.
class ToolProbeState : public GcodeState
{
    Q_OBJECT
public:
    explicit ToolProbeState(QState* parent = nullptr);
    ~ToolProbeState() override;

    // The length of the probe move from the sensor's Z down to -zTravel; negative when it goes down.
    static double probeDistance(double zTravel, double sensorZ);

public Q_SLOTS:
    // The probe line is answered.
    void toolProbed();

protected:
    // first: measures the job's first tool, whose height is the reference.
    ToolProbeState(bool first, QState* parent);
    void onEntry(QEvent* event) override;

private:
    const bool first;
    QSharedPointer<GRBL::Message::Probe> probe;
    // Written by the probe message, which may be answered after this step is gone.
    QSharedPointer<QVector4D> result;
};
