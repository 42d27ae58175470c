#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the event loop normally when the process is asked to terminate (SIGTERM, as at logout or
// shutdown, or SIGINT from a terminal), so that the application announces that it quits and the
// drawing is autosaved as when the window is closed. A request that comes before the
// application's loop runs (while a box of the start-up runs a loop of its own, which the request
// ends, or while the last project is read) ends that loop as soon as it runs. One per process.
class QuitOnSignal : public QObject
{
    Q_OBJECT
public:
    explicit QuitOnSignal(QObject* parent = nullptr);
    ~QuitOnSignal() override;

    // Runs the application's event loop (QCoreApplication::exec) and returns its exit code.
    int exec();
    // Whether the process was asked to terminate: long work without the event loop (reading a
    // project) stops at once, and the loop ends when it runs.
    static bool asked();

private:
    void quit();

    QSocketNotifier* notifier = nullptr;
    bool requested = false;
};
