// The FluidNC page on a large configuration: builds the settings tree from a 2,000-line "$CD"
// dump, opens every item (which makes every row and heading widget), and answers 100,000 value
// questions by path, as the jog and probe states ask them through the machine settings page.
// Prints the time per tree and per dump line, for opening everything, and per question.
#include "bench/support/BenchSupport.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/FormFluidNCSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

namespace {

// A configuration of `count` lines in the form FluidNC prints: machines of three axes, each
// with values, a homing section and a driver section.
QStringList dump(int count, QStringList& paths)
{
    QStringList lines{QStringLiteral("name: Bench"), QStringLiteral("board: Bench board")};
    const char* values[] = {"steps_per_mm: 250.000", "max_rate_mm_per_min: 2500.000",
                            "acceleration_mm_per_sec2: 250.000", "max_travel_mm: 300.000", "soft_limits: false"};
    const char* homing[] = {"cycle: 2", "mpos_mm: 0.000", "feed_mm_per_min: 25.000", "seek_mm_per_min: 500.000"};
    const char* driver[] = {"cs_pin: i2so.3", "run_amps: 1.500", "hold_amps: 0.500", "microsteps: 16",
                            "DRVCTRL: 516", "CHOPCONF: 590276"};
    for (int machine = 0; lines.size() < count; ++machine) {
        const QString prefix = machine == 0 ? QStringLiteral("axes") : QStringLiteral("axes%1").arg(machine);
        lines << prefix + QLatin1Char(':');
        for (const char* axis : {"x", "y", "z"}) {
            const QString axisPath = prefix + QLatin1Char('/') + QLatin1String(axis) + QLatin1Char('/');
            lines << QStringLiteral("  ") + QLatin1String(axis) + QLatin1Char(':');
            for (const char* value : values) {
                lines << QStringLiteral("    ") + QLatin1String(value);
                paths << axisPath + QString::fromLatin1(value).section(QLatin1Char(':'), 0, 0);
            }
            lines << QStringLiteral("    homing:");
            for (const char* value : homing)
                lines << QStringLiteral("      ") + QLatin1String(value);
            lines << QStringLiteral("    motor0:") << QStringLiteral("      tmc_2590:");
            for (const char* value : driver)
                lines << QStringLiteral("        ") + QLatin1String(value);
        }
    }
    lines = lines.mid(0, count);
    lines << QStringLiteral("ok");
    return lines;
}

} // namespace

int main(int argc, char* argv[])
{
    // Widgets without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lineCount = Bench::size(2000, 200);
    const int questions = Bench::size(100000, 10000);
    const int rounds = Bench::size(5, 1);
    QStringList paths;
    const QStringList lines = dump(lineCount, paths);

    double best = 1e9;
    double bestCpu = 1e9;
    {
        FormFluidNCSettings page;
        QElapsedTimer timer;
        for (int round = 0; round < rounds; ++round) {
            // What a FluidNC banner and the next ready link do before the dump arrives: empty the
            // tree (no sender here, so nothing is sent).
            page.fluidNcDetected();
            page.machineReady();
            // What the event loop does meanwhile: lays out and polishes, deletes the old rows.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            timer.start();
            const double cpuBefore = Bench::threadCpuMs();
            page.buildSettingsTree(lines);
            best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
            bestCpu = std::min(bestCpu, Bench::threadCpuMs() - cpuBefore);
        }

        // The rows come into view as the user opens their sections: all of them at once here.
        QTreeWidget* tree = page.findChild<QTreeWidget*>(QStringLiteral("treeWidget_Settings"));
        timer.start();
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            (*it)->setExpanded(true);
        const double openMs = double(timer.nsecsElapsed()) / 1e6;

        // Every fifth question asks for a path the configuration does not have.
        QStringList asked;
        for (int i = 0; i < questions; ++i)
            asked << (i % 5 == 4 ? QStringLiteral("axes/w/max_travel_mm") : paths.at(i % paths.size()));
        int found = 0;
        timer.start();
        for (const QString& path : qAsConst(asked))
            found += page.getValueForSetting(path).isEmpty() ? 0 : 1;
        const double lookupNs = double(timer.nsecsElapsed()) / questions;

        std::printf("cores: %d\n", QThread::idealThreadCount());
        std::printf("settings tree of %d dump lines built in %.1f ms, %.1f ms CPU (best of %d, %.1f us/line)\n",
                    lineCount, best, bestCpu, rounds, best * 1e3 / lineCount);
        std::printf("every item opened, every row made: %.1f ms\n", openMs);
        std::printf("%d value questions by path: %.0f ns each (%d answered)\n", questions, lookupNs, found);
    }
    Maschine::shutdown();
    return 0;
}
