#pragma once

#include <QFuture>
#include <QObject>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// Project work that takes long (opening, saving, the autosave of quitting) while the window goes
// on answering. From the moment the work starts the user's input to the program's windows is
// dropped (keys, mouse, wheel, drops, closing a window), so that the drawing stays as the work
// found it; painting and timers go on. After half a second a box says what is being done, with
// the share done when it is known, and a Cancel button when the work can stop. Work on a worker
// thread is waited for in an event loop (waitFor); work on the GUI thread gives the window a turn
// between its steps (turn, also through GuiBreath while the object lives).
class ProjectProgress : public QObject
{
    Q_OBJECT
public:
    // The box is shown after this long.
    static const int ShowMs = 500;

    ProjectProgress(const QString& title, const QString& text, bool cancellable);
    ~ProjectProgress() override;

    // The share done, from 0 to 1, asked for at each turn; without it the bar only moves.
    void setShare(std::function<double()> share);
    bool cancelled() const { return cancelAsked; }
    // The work can no longer stop: the Cancel button goes.
    void endCancel();
    // Handles the events waiting: painting, timers, the box.
    void turn();
    // Turns the event loop until the future is finished.
    void waitFor(const QFuture<void>& future);
    // Whether project work is running now.
    static bool running();

Q_SIGNALS:
    // The user asked to cancel.
    void cancelRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showBox();
    void showShare();
    // Whether the event goes to the box or one of its widgets.
    bool forBox(QObject* watched) const;

    std::unique_ptr<QWidget> box;
    QLabel* label = nullptr;
    QProgressBar* bar = nullptr;
    QPushButton* cancelButton = nullptr;
    std::function<double()> share;
    bool cancelAsked = false;
    std::function<void()> previousTurn;
};
