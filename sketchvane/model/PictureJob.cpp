#include "sketchvane/model/PictureJob.h"

#include "sketchvane/base/WorkerPriority.h"

#include <QCoreApplication>

PictureJob::PictureJob(Work work)
{
    connect(qApp, &QCoreApplication::aboutToQuit, this, &PictureJob::stop);
    thread = std::thread([this, work = std::move(work)] {
        runBelowGui();
        work(stopped, done);
        // Dropped when the job is gone before the window's thread gets to it.
        QMetaObject::invokeMethod(this, [this] { Q_EMIT finished(); }, Qt::QueuedConnection);
    });
}

PictureJob::~PictureJob()
{
    stopped = true;
    thread.join();
}
