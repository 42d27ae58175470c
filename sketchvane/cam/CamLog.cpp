/*
 * Defines the CAM logging category; info messages and above pass by default.
 */
#include "sketchvane/cam/CamLog.h"

Q_LOGGING_CATEGORY(lcSketchvaneCam, "sketchvane.cam", QtInfoMsg)
