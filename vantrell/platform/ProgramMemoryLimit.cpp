/*
 * Adds up the resident memory of a program's process tree from /proc, compares the sum with the
 * limit and keeps the largest sum seen. Separately, static functions have the kernel bound one
 * process's address space. The two share no state, so a caller passes the limit to the bound
 * itself.
 */
#include "vantrell/platform/ProgramMemoryLimit.h"

#include "vantrell/platform/ProcessorTimeLimit.h"

#include <QFile>

#include <algorithm>

#include <sys/resource.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PROGRAM_MEMORY_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PROGRAM_MEMORY_SANITIZED 1
#endif

namespace {

// "VmRSS:     1234 kB" of /proc/<pid>/status, in bytes; -1 when it cannot be read.
qint64 programResidentBytes(const QString& folder)
{
    QFile status(folder + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = status.readAll();
    const int at = text.indexOf("\nVmRSS:");
    if (at < 0)
        // A process that has ended but is not yet waited for holds no memory.
        return text.isEmpty() ? -1 : 0;
    const int end = text.indexOf('\n', at + 1);
    // The seven characters skipped are the newline and "VmRSS:"; "1234 kB" gives 1234 * 1024 =
    // 1263616 bytes.
    return text.mid(at + 7, end - at - 7).trimmed().split(' ').first().toLongLong() * 1024;
}

} // namespace

bool ProgramMemoryLimit::lookAtProgram(qint64 pid)
{
    const qint64 bytes = processTreeBytes(pid);
    // A missing process gives -1, which leaves the largest as it was.
    largest = std::max(largest, bytes);
    return bytes > limit;
}

qint64 ProgramMemoryLimit::processTreeBytes(qint64 pid)
{
    const QStringList folders = ProcessorTimeLimit::processTreeFolders(pid);
    if (folders.isEmpty())
        return -1;
    qint64 total = 0;
    // A descendant that ends after the listing reads as -1 and counts as 0.
    for (const QString& folder : folders)
        total += std::max<qint64>(0, programResidentBytes(folder));
    return total;
}

void ProgramMemoryLimit::boundThisProcess(qint64 limitBytes)
{
    // To prlimit, pid 0 means the calling process.
    boundProcess(0, limitBytes);
}

void ProgramMemoryLimit::boundProcess(qint64 pid, qint64 limitBytes)
{
#ifndef PROGRAM_MEMORY_SANITIZED
    if (limitBytes <= 0)
        return;
    // Soft and hard limit are equal, so an unprivileged program cannot raise its bound again.
    const rlimit bound{rlim_t(limitBytes) * 2, rlim_t(limitBytes) * 2};
    // A plain system call, also in a child between its start and its program.
    prlimit(pid_t(pid), RLIMIT_AS, &bound, nullptr);
#else
    Q_UNUSED(pid)
    Q_UNUSED(limitBytes)
#endif
}

bool ProgramMemoryLimit::saysOutOfMemory(const QByteArray& output)
{
    return output.contains("MemoryError") || output.contains("std::bad_alloc")
           || output.contains("Cannot allocate memory");
}

QString ProgramMemoryLimit::megabytes(qint64 bytes)
{
    // Whole division rounds down: 1999999 bytes give "1 MB".
    return QStringLiteral("%1 MB").arg(bytes / 1000000);
}
