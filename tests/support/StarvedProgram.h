#pragma once

// A machine too busy to give a program much of a processor: one processor (the first this process
// may use) is kept busy by three programs that loop without end, and the starved program is moved
// onto that processor at the lowest priority. It then runs about a two-hundredth of the time (less
// than ProgramStandstill's trace) and waits for the processor the rest, as a program does beside
// much other work. The program must belong to this program's session: each session has a share of
// the processors of its own.
#include <QDir>
#include <QProcess>

#include <sched.h>
#include <sys/resource.h>

class StarvedProgram
{
public:
    StarvedProgram()
    {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        sched_getaffinity(0, sizeof allowed, &allowed);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &allowed)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        for (QProcess& program : busy)
            program.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
    }
    ~StarvedProgram()
    {
        for (QProcess& program : busy) {
            program.kill();
            program.waitForFinished();
        }
    }
    StarvedProgram(const StarvedProgram&) = delete;
    StarvedProgram& operator=(const StarvedProgram&) = delete;

    // Whether the busy programs run on their processor.
    bool started()
    {
        for (QProcess& program : busy) {
            if (!program.waitForStarted() || sched_setaffinity(pid_t(program.processId()), sizeof one, &one) != 0)
                return false;
        }
        return true;
    }

    // Starves every thread that the program `pid` has now; whether it could.
    bool starve(qint64 pid)
    {
        const QStringList threads =
            QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& thread : threads) {
            const pid_t tid = pid_t(thread.toLongLong());
            if (sched_setaffinity(tid, sizeof one, &one) != 0 || setpriority(PRIO_PROCESS, id_t(tid), 19) != 0)
                return false;
        }
        return !threads.isEmpty();
    }

private:
    cpu_set_t one{};
    QProcess busy[3];
};
