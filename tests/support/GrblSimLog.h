#pragma once

#include <QLoggingCategory>

// Debug output of the simulated controller; enable with QT_LOGGING_RULES="vantrell.grblsim.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcGrblSim)
