#pragma once

#include <QLoggingCategory>

// Debug output of Sketchvane's drawing model; off unless enabled with
// QT_LOGGING_RULES="sketchvane.model.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcSketchvaneModel)
