/*
 * Defines the category with an info threshold, which silences qCDebug by default.
 */
#include "vantrell/view3d/View3dLog.h"

Q_LOGGING_CATEGORY(lcView3d, "vantrell.view3d", QtInfoMsg)
