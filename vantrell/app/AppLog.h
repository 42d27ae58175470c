#pragma once

#include <QLoggingCategory>

// Debug output of the application shell; off unless enabled with QT_LOGGING_RULES="vantrell.app.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcApp)
