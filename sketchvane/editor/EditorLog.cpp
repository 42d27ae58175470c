/*
 * Defines the editor's log category, with debug messages off by default.
 */
#include "sketchvane/editor/EditorLog.h"

Q_LOGGING_CATEGORY(lcSketchvaneEditor, "sketchvane.editor", QtInfoMsg)
