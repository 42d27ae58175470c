#include "vantrell/jobs/ParkToolState.h"

ParkToolState::ParkToolState(QState* parent) : GcodeState(parent) {}
