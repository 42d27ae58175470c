#pragma once

#include <QLoggingCategory>

// Debug output of Sketchvane's CAM side (container, tool modes, path selector); off unless
// enabled with QT_LOGGING_RULES="sketchvane.cam.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcSketchvaneCam)
