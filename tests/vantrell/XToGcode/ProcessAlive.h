#pragma once

// Whether a process a stand-in program noted still runs: a signal 0 reaches only a live process.
#include <QtGlobal>
#include <csignal>

inline bool processAlive(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}
