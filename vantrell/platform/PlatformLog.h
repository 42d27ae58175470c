#pragma once

#include <QLoggingCategory>

// Debug output of the platform layer; off unless enabled with QT_LOGGING_RULES="vantrell.platform.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
