/*
 * Defines the simulator's logging category, with debug messages off by default.
 */
#include "tests/support/GrblSimLog.h"

Q_LOGGING_CATEGORY(lcGrblSim, "vantrell.grblsim", QtInfoMsg)
