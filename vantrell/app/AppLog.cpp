/*
 * Defines the application shell's logging category; info and above show by default.
 */
#include "vantrell/app/AppLog.h"

Q_LOGGING_CATEGORY(lcApp, "vantrell.app", QtInfoMsg)
