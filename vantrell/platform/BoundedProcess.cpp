/*
 * Bounds the child's memory from inside the child, leaving the parent's limit alone.
 */
#include "vantrell/platform/BoundedProcess.h"

#include "vantrell/platform/ProgramMemoryLimit.h"

void BoundedProcess::setupChildProcess()
{
    ProgramMemoryLimit::boundThisProcess(memoryLimit);
}
