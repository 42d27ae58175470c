/*
 * Stores a job's request text and kind once, at construction.
 */
#include "vantrell/workflows/TcpJob.h"

TcpJob::TcpJob(int kind, const QString& request) : request(request), kind(kind) {}
