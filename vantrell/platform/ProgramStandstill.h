#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

// Tells a child program that waits for something that may never come (a file system that does
// not answer, a box nobody sees) from one that other work on a busy machine only starves: the
// program stands still when, for a whole window by the clock, its threads and those of its
// descendants have neither run on a processor nor waited for one, beyond a trace (a hundredth of
// the window: a thread that reports now and then how far the work is). A starved program waits
// for a processor all the time and never stands still. Looked at a few times a second.
class ProgramStandstill
{
public:
    // What a program may use of the window and still stand still, in parts of the window.
    static constexpr int TraceDivisor = 100;

    explicit ProgramStandstill(qint64 windowMs) : window(windowMs) {}

    // For the next program.
    void setWindowMs(qint64 milliseconds) { window = milliseconds; }
    qint64 windowMs() const { return window; }
    // A new program: the clock starts.
    void restart();
    // Looks at the program `pid` now (a program that is gone does not count); whether it has stood
    // still for the window.
    bool lookAtProgram(qint64 pid);

private:
    qint64 window;
    // Since when the program has stood still, and what it had run and waited then.
    QElapsedTimer still;
    qint64 demandThen = 0;
    // Whether a thread was ready to run at the last look.
    bool readyBefore = false;
};
