// Builds the job of a loaded program of 1,000,000 rows (ModelGcode::getMainState, what Start does)
// and prints the time, the resident memory per row that the job adds, and the peak while
// building. Also prints how long releasing the job takes, which the next Start pays, and how
// long the job takes from its last row ("Start at Line" there): the rows before it are followed
// for where they leave the tool, as the return after a tool change near the end does.
#include "bench/support/BenchSupport.h"
#include "vantrell/jobs/ModelGcode.h"
#include "vantrell/jobs/ProjectMainState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The builder reads the settings file of the working directory: none here.
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const int total = Bench::size(1000000, 10000);

    ModelGcode model;
    model.insertRows(0, total);
    model.insertColumns(0, 2);
    for (int i = 0; i < total; ++i)
        model.setData(model.index(i, 0), QString::fromLatin1(Bench::programLine(i)), Qt::EditRole);
    const qint64 before = Bench::statusBytes("VmRSS");
    Bench::resetPeak();

    QElapsedTimer timer;
    timer.start();
    ProjectMainState* job = model.getMainState(-1);
    const double buildSeconds = double(timer.nsecsElapsed()) / 1e9;
    const qint64 after = Bench::statusBytes("VmRSS");
    const qint64 peak = Bench::statusBytes("VmHWM");

    timer.restart();
    delete job;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double releaseSeconds = double(timer.nsecsElapsed()) / 1e9;

    timer.restart();
    delete model.getMainState(total - 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double lastRowSeconds = double(timer.nsecsElapsed()) / 1e9;

    std::printf("cores: %d\n", QThread::idealThreadCount());
    std::printf("job of %d rows built in %.0f ms (%.3f us/row)\n", total, buildSeconds * 1e3,
                buildSeconds * 1e6 / total);
    std::printf("resident memory added by the job: %.1f bytes/row\n", double(after - before) / total);
    std::printf("peak resident memory while building: %.1f bytes/row above the loaded model\n",
                double(peak - before) / total);
    std::printf("job released in %.0f ms\n", releaseSeconds * 1e3);
    std::printf("job from the last row, with the %d rows before it followed, built and released in %.0f ms\n",
                total - 1, lastRowSeconds * 1e3);
    return 0;
}
