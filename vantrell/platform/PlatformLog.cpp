#include "vantrell/platform/PlatformLog.h"

// The info threshold mutes qCDebug output unless logging rules enable it.
Q_LOGGING_CATEGORY(lcPlatform, "vantrell.platform", QtInfoMsg)
