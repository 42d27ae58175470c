#pragma once

#include <QLoggingCategory>

// Debug output of the G-code jobs; off unless enabled with QT_LOGGING_RULES="vantrell.jobs.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcJobs)
