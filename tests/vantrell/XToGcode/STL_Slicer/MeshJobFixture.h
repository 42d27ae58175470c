#pragma once

// A mesh job started and waited for the way the STL page does it.
#include "MeshFixtures.h"
#include "vantrell/XToGcode/STL_Slicer/STLSlicer.h"

#include <QCoreApplication>
#include <QSizeF>
#include <QTest>

namespace MeshJobFixture {

constexpr int JobTimeout = 240000;

// Runs a job through start() and returns its program once gcodeGenerated() has arrived in this
// thread ("(no gcodeGenerated)" when it did not); `signalCount` counts the signals that arrived,
// `failure` receives the job's reason for giving no program. threads: the cutter's pool (0: its
// default); table: the machine's table in millimetres (empty: not known).
inline QString runJob(STLSlicerN::STLSlicerSettings& settings, int threads = 0, int* signalCount = nullptr,
                      QString* failure = nullptr, const QSizeF& table = QSizeF())
{
    STLSlicerN::STLSlicer job;
    job.setCutterThreads(threads);
    job.setTable(float(table.width()), float(table.height()));
    QObject receiver;
    int arrived = 0;
    QObject::connect(&job, &STLSlicerN::STLSlicer::gcodeGenerated, &receiver, [&arrived] { ++arrived; });
    job.start(&settings);
    if (!QTest::qWaitFor([&] { return arrived > 0 && !job.isRunning(); }, JobTimeout))
        return QStringLiteral("(no gcodeGenerated)");
    QCoreApplication::processEvents();
    if (signalCount)
        *signalCount = arrived;
    if (failure)
        *failure = job.failure();
    return job.gcode();
}

} // namespace MeshJobFixture
