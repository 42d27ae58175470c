/*
 * Defines the logging category with info as its lowest default level.
 */
#include "vantrell/workflows/WorkflowsLog.h"

Q_LOGGING_CATEGORY(lcWorkflows, "vantrell.workflows", QtInfoMsg)
