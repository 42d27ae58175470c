/*
 * Defines the logging category with info as its lowest default level.
 */
#include "sketchvane/base/BaseLog.h"

Q_LOGGING_CATEGORY(lcSketchvaneBase, "sketchvane.base", QtInfoMsg)
