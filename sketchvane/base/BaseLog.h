#pragma once

#include <QLoggingCategory>

// Debug output of Sketchvane's shared base types; off unless enabled with
// QT_LOGGING_RULES="sketchvane.base.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcSketchvaneBase)
