#pragma once

#include <QLoggingCategory>

// Debug output of the 3D view; off unless enabled with QT_LOGGING_RULES="vantrell.view3d.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcView3d)
