/*
 * Defines the model's logging category with info as its default threshold.
 */
#include "sketchvane/model/ModelLog.h"

Q_LOGGING_CATEGORY(lcSketchvaneModel, "sketchvane.model", QtInfoMsg)
