/*
 * Selects ToolProbeState's reference measurement by passing true to its constructor.
 */
#include "vantrell/jobs/FirstToolProbeState.h"

FirstToolProbeState::FirstToolProbeState(QState* parent) : ToolProbeState(true, parent) {}
