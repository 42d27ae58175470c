/*
 * Defines the settings logging category, enabled from info level upward.
 */
#include "vantrell/settings/SettingsLog.h"

Q_LOGGING_CATEGORY(lcSettings, "vantrell.settings", QtInfoMsg)
