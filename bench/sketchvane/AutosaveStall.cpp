/*
 * Measures how long a background autosave holds up the event loop: a zero-interval timer fires as
 * the loop turns, and the longest gap between two firings is the result.
 */
#include "bench/sketchvane/AutosaveStall.h"

#include "sketchvane/model/Project.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

namespace Bench {

double longestStallOfBackgroundAutosave(Project* project, const QString& file)
{
    // Events posted before are not the autosave's.
    QCoreApplication::processEvents();
    QElapsedTimer sinceTurn;
    double longest = 0.0;
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, [&] {
        longest = std::max(longest, double(sinceTurn.nsecsElapsed()) / 1e6);
        sinceTurn.start();
    });
    turn.start(0);
    sinceTurn.start();
    // Queued rather than called, so that the save starts inside the loop and its time falls
    // between two firings.
    QTimer::singleShot(0, project, &Project::saveTempInBackground);
    while (!QFileInfo::exists(file))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return longest;
}

} // namespace Bench
