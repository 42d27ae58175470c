/*
 * Defines the logging category; debug messages stay off by default.
 */
#include "vantrell/grbl/GrblLog.h"

Q_LOGGING_CATEGORY(lcGrbl, "vantrell.grbl", QtInfoMsg)
