#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

// Tells a child program that waits for something that may never come (a file system that does
// not answer, a box nobody sees) from one that other work on a busy machine only starves: the
// program stands still when, for a whole window by the clock, its threads and those of its
// descendants have neither run on a processor nor waited for one, beyond a trace (a hundredth of
// the window: a thread that reports now and then how far the work is). A starved program waits
// for a processor all the time and never stands still. Looked at a few times a second.
//
// Where what the program asked of the processors cannot be read (a system without /proc, or one
// that hides other programs there), nothing tells a standstill from work: the window then counts by
// the clock alone, from the program's start, and clockUnreadable() says so.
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
    // Looks at the running program `pid` now; whether it has stood still for the window, or (see
    // clockUnreadable) run for the window by the clock.
    bool lookAtProgram(qint64 pid);
    // Whether the last look could not read what the program asked of the processors.
    bool clockUnreadable() const { return unreadable; }

private:
    qint64 window;
    // Since when the program has stood still, and what it had run and waited then.
    QElapsedTimer still;
    qint64 demandThen = 0;
    // Whether a thread was ready to run at the last look.
    bool readyBefore = false;
    bool unreadable = false;
};
