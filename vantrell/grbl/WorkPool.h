#pragma once

class QThreadPool;

// The threads that run the program's long work: reading files, building the 3D preview, the
// converters' jobs, freeing a large program. Qt 3D runs the jobs of every frame of the 3D view on
// Qt's global pool and holds the window until they have run: work queued there would hold the
// window still for as long as it runs, all of a mesh job where the pool has one or two threads.
class WorkPool
{
public:
    // Made at the first call; the application object's end waits for its work, as it does for
    // Qt's global pool.
    static QThreadPool* instance();
};
