#pragma once

#include <QLoggingCategory>

// Debug output of the milling workflows; off unless enabled with
// QT_LOGGING_RULES="vantrell.workflows.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcWorkflows)
