#pragma once

#include <QLoggingCategory>

// Debug output of the machine link; off unless enabled with QT_LOGGING_RULES="vantrell.grbl.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcGrbl)
