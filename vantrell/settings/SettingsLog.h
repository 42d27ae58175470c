#pragma once

#include <QLoggingCategory>

// Debug output of the machine configuration; off unless enabled with QT_LOGGING_RULES="vantrell.settings.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
