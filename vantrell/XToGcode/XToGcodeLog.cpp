/*
 * Defines the converters' logging category, with info as its lowest default level.
 */
#include "vantrell/XToGcode/XToGcodeLog.h"

Q_LOGGING_CATEGORY(lcXToGcode, "vantrell.xtogcode", QtInfoMsg)
