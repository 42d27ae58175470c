#pragma once

#include <QProcess>

// A child program started under a memory bound of its own (ProgramMemoryLimit::boundThisProcess),
// set in the child before the program runs.
class BoundedProcess : public QProcess
{
public:
    explicit BoundedProcess(qint64 memoryLimitBytes) : memoryLimit(memoryLimitBytes) {}

protected:
    // Runs in the child, between its start and the program.
    void setupChildProcess() override;

private:
    const qint64 memoryLimit;
};
