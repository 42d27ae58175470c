#pragma once

// Work on a worker thread (packing, reading, pick indexes) runs below the GUI thread: on a busy
// machine of few processors the window then gets its turns first, and the work takes what is
// left. Called at the start of a worker's work: lowers the calling thread's scheduling priority
// (its niceness a step above the program's) once; a thread cannot raise it again, so pool
// threads stay lowered. Does nothing on the GUI thread, which may run a pooled task itself while
// it waits for it.
void runBelowGui();
