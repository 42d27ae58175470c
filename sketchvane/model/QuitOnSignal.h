#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the event loop normally when the process is asked to terminate (SIGTERM, as at logout or
// shutdown, or SIGINT from a terminal), so that the application announces that it quits and the
// drawing is autosaved as when the window is closed. One per process.
class QuitOnSignal : public QObject
{
    Q_OBJECT
public:
    explicit QuitOnSignal(QObject* parent = nullptr);
    ~QuitOnSignal() override;

private:
    void quit();

    QSocketNotifier* notifier = nullptr;
};
