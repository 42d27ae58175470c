#pragma once

// Work on a worker thread (packing, reading, pick indexes) runs below the GUI thread: on a busy
// machine of few processors the window then gets its turns first, and the work takes what is
// left. Called at the start of a worker's work: lowers the calling thread's scheduling priority
// (its niceness a step above the program's) once; a thread cannot raise it again, so pool
// threads stay lowered. Does nothing on the GUI thread, which may run a pooled task itself while
// it waits for it, nor while a WorkersAtGuiPriority lives.
void runBelowGui();

// While one lives, work on worker threads runs at the program's own priority, as the GUI thread's
// does: the program quits, no window waits for its turns, and the last save is not to be slowed
// by other programs' work. As lowered threads cannot be raised again, the global pool's threads
// are ended as one begins and as it ends, when none is busy, so that the pool's tasks run on new
// threads at the priority then in force.
class WorkersAtGuiPriority
{
public:
    WorkersAtGuiPriority();
    ~WorkersAtGuiPriority();
    WorkersAtGuiPriority(const WorkersAtGuiPriority&) = delete;
    WorkersAtGuiPriority& operator=(const WorkersAtGuiPriority&) = delete;
};
