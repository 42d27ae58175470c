// Builds the job of a loaded program of 1,000,000 rows (ModelGcode::getMainState, what Start does)
// and prints the time, the resident memory per row that the job adds, and the peak while
// building. Also prints how long releasing the job takes, which the next Start pays.
#include "vantrell/jobs/ModelGcode.h"
#include "vantrell/jobs/ProjectMainState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <unistd.h>

namespace {

// A field of /proc/self/status in bytes, "VmRSS" or "VmHWM" (the peak since the last reset).
qint64 statusBytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// Makes VmHWM start again from the present resident size.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Short cuts and rapid moves with a comment line every 200 rows and an expression every 1000.
QString programLine(int i)
{
    if (i % 200 == 0)
        return QStringLiteral("(pass %1)").arg(i / 200);
    if (i % 1000 == 1)
        return QStringLiteral("G1 Z[-0.5*%1] F200").arg(i % 7);
    if (i % 200 == 2)
        return QStringLiteral("G0 X%1 Y%2").arg((i * 37) % 1000 / 10.0).arg((i * 53) % 1000 / 10.0);
    const double x = (qint64(i) * 7919) % 100000 / 1000.0;
    const double y = (qint64(i) * 104729) % 100000 / 1000.0;
    return QStringLiteral("G1 X%1 Y%2 F800").arg(x, 0, 'f', 3).arg(y, 0, 'f', 3);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The builder reads the settings file of the working directory: none here.
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const int total = 1000000;

    ModelGcode model;
    model.insertRows(0, total);
    model.insertColumns(0, 2);
    for (int i = 0; i < total; ++i)
        model.setData(model.index(i, 0), programLine(i), Qt::EditRole);
    const qint64 before = statusBytes("VmRSS");
    resetPeak();

    QElapsedTimer timer;
    timer.start();
    ProjectMainState* job = model.getMainState(-1);
    const double buildSeconds = double(timer.nsecsElapsed()) / 1e9;
    const qint64 after = statusBytes("VmRSS");
    const qint64 peak = statusBytes("VmHWM");

    timer.restart();
    delete job;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double releaseSeconds = double(timer.nsecsElapsed()) / 1e9;

    std::printf("cores: %d\n", QThread::idealThreadCount());
    std::printf("job of %d rows built in %.0f ms (%.3f us/row)\n", total, buildSeconds * 1e3,
                buildSeconds * 1e6 / total);
    std::printf("resident memory added by the job: %.1f bytes/row\n", double(after - before) / total);
    std::printf("peak resident memory while building: %.1f bytes/row above the loaded model\n",
                double(peak - before) / total);
    std::printf("job released in %.0f ms\n", releaseSeconds * 1e3);
    return 0;
}
