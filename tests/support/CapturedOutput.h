#pragma once

// What the process writes to its standard output and standard error while `work` runs: both
// descriptors point into a temporary file meanwhile, so writes of every thread and of child
// processes that inherit them are caught, whatever writes them (printf, std::cout, Qt's default
// message handler or the test framework's).
#include <QByteArray>
#include <QTemporaryFile>

#include <cstdio>
#include <functional>
#include <iostream>
#include <unistd.h>

inline QByteArray capturedOutput(const std::function<void()>& work)
{
    QTemporaryFile file;
    if (!file.open())
        return QByteArrayLiteral("(no file to capture the output in)");
    const auto flushAll = [] {
        std::cout.flush();
        std::cerr.flush();
        std::fflush(stdout);
        std::fflush(stderr);
    };
    flushAll();
    const int savedOut = ::dup(STDOUT_FILENO);
    const int savedErr = ::dup(STDERR_FILENO);
    ::dup2(file.handle(), STDOUT_FILENO);
    ::dup2(file.handle(), STDERR_FILENO);
    work();
    flushAll();
    ::dup2(savedOut, STDOUT_FILENO);
    ::dup2(savedErr, STDERR_FILENO);
    ::close(savedOut);
    ::close(savedErr);
    file.seek(0);
    return file.readAll();
}
