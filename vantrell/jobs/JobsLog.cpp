/*
 * Defines the logging category the job steps write to.
 */
#include "vantrell/jobs/JobsLog.h"

Q_LOGGING_CATEGORY(lcJobs, "vantrell.jobs", QtInfoMsg)
