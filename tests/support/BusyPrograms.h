#pragma once

#include <QProcess>
#include <QStringList>

#include <memory>
#include <vector>

// Programs that keep processors busy while they live, as other work does on a loaded machine:
// each a shell that loops without end. Started from the calling thread, they may run only where
// it may (a child takes its starter's processor affinity).
class BusyPrograms
{
public:
    explicit BusyPrograms(int count)
    {
        for (int i = 0; i < count; ++i) {
            programs.push_back(std::make_unique<QProcess>());
            programs.back()->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        }
    }
    ~BusyPrograms()
    {
        for (auto& program : programs) {
            program->kill();
            program->waitForFinished();
        }
    }
    BusyPrograms(const BusyPrograms&) = delete;
    BusyPrograms& operator=(const BusyPrograms&) = delete;

    // Whether every one of them runs.
    bool started()
    {
        for (auto& program : programs) {
            if (!program->waitForStarted())
                return false;
        }
        return true;
    }

private:
    std::vector<std::unique_ptr<QProcess>> programs;
};
