#pragma once

#include <QLoggingCategory>

// Debug output of Sketchvane's drawing editor (view, scene, picking, CAD container and tools);
// off unless enabled with QT_LOGGING_RULES="sketchvane.editor.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcSketchvaneEditor)
