/*
 * Probes a tool on the length sensor and stores the height for the first or the current tool, as
 * the flag given at construction says. Entering the step clears the old height, checks the
 * distance and queues approach, probe and retract; the probe's answer then calls toolProbed, which
 * stores the result.
 */
#include "vantrell/jobs/ToolProbeState.h"

#include "vantrell/grbl/GcodeNumber.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/grbl/Probe.h"
#include "vantrell/jobs/JobsLog.h"
#include "vantrell/jobs/SettingsToolChange.h"
#include "vantrell/settings/Machine_Settings.h"

#include <QVector4D>

using GRBL::Message::GrblMessage;
using GRBL::Message::GrblMessagePtr;
using GRBL::Message::Probe;

namespace {

// GRBL setting of the Z axis' maximum travel.
constexpr int ZTravelSetting = 132;

} // namespace

ToolProbeState::ToolProbeState(QState* parent) : ToolProbeState(false, parent) {}

ToolProbeState::ToolProbeState(bool first, QState* parent) : GcodeState(parent), first(first) {}

ToolProbeState::~ToolProbeState() = default;

// With 80 mm of travel and the sensor at -30 the move is -80 + 30 = -50, ending at machine Z -80.
double ToolProbeState::probeDistance(double zTravel, double sensorZ)
{
    return -zTravel - sensorZ;
}

void ToolProbeState::onEntry(QEvent*)
{
    qCDebug(lcJobs) << (first ? "FirstToolProbeState::onEntry" : "ToolProbeState::onEntry");
    SettingsToolChange* settings = Maschine::instance()->getSettingsToolChange();
    if (!settings)
        return;
    // Cleared before the check and the probe, so a stopped or failed measurement cannot leave the
    // previous tool's height in use.
    if (first)
        settings->clearFirst_z();
    else
        settings->clearCurrent_z();

    const Machine_Settings* machine = Maschine::instance()->getMachine_settings();
    // Without machine settings the travel counts as 0; a sensor at -30 then gives +30, which the
    // next check stops.
    const double distance = probeDistance(machine ? machine->getSettingValue(ZTravelSetting) : 0, settings->getProbeZ());
    const QString length = GRBL::formatGcodeNumber(distance);
    // The negated comparison also catches NaN, and the text check catches a distance that rounds
    // to zero in the G-code.
    if (!(distance < 0) || length == QLatin1String("0")) {
        Q_EMIT setInfoWidget(nullptr);
        SettingsToolChange::abortToolChange(
            tr("Tool length probing stopped: the probe move of %1 mm would not go down. "
               "Check the Z travel ($132) and the Z of the tool length probing position.")
                .arg(length));
        return;
    }

    QVector<GrblMessagePtr> list;
    const QStringList moves = settings->getProbeGcode();
    for (const QString& line : moves)
        list.append(lineMessage(line));
    result = QSharedPointer<QVector4D>::create();
    probe = GRBL::Message::makeMessage<Probe>(result.data());
    // G91 makes Z the length of the move rather than a target position.
    probe->setData(QStringLiteral("G38.2 F300 G91 Z%1").arg(length).toUtf8());
    connect(probe.data(), &GrblMessage::msgFinished, this, &ToolProbeState::toolProbed);
    // The message lives on in the link when a replaced job deletes this step: it keeps the
    // vector it writes into.
    connect(probe.data(), &QObject::destroyed, [keep = result] {});
    list.append(probe);
    // The probe line leaves relative distances behind: the retract returns to absolute ones.
    list.append(lineMessage(QStringLiteral("G0 G90 G21 G53 Z0")));
    setMessages(std::move(list));
    send();
}

void ToolProbeState::toolProbed()
{
    SettingsToolChange* settings = Maschine::instance()->getSettingsToolChange();
    // On failure the height stays empty, so GetToolOffsetGcode returns no lines.
    if (!probe->isSuccessful() || !settings) {
        qCDebug(lcJobs) << (first ? "FirstToolProbeState::toolProbed" : "ToolProbeState::toolProbed") << "failed";
        return;
    }
    const double z = result->z();
    if (first) {
        qCDebug(lcJobs) << "FirstToolProbeState::toolProbed" << z;
        settings->setFirst_z(z);
    } else {
        settings->setCurrent_z(z);
    }
}
