// The Motor Driver tab of the machine settings: builds its six driver pages (three of 2800 and
// three of 3217 pixels at construction) in a tab widget as the form does, polishes and lays them
// out as the first showing does, builds the whole machine settings page, and hands the page
// 10,000 kit-board replies of every kind. Prints the best time of each step (wall clock and CPU
// time of the thread) and the time per reply.
#include "bench/support/BenchSupport.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/MachineDriverSettings.h"
#include "vantrell/settings/Machine_Settings.h"
#include "vantrell/settings/MaschineDriverSettingTMC2590.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLayout>
#include <QTabWidget>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace {

double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Polishes every widget (style sheets) and lays the tab out, as showing it the first time does.
void polishAndLayOut(QWidget* top)
{
    top->ensurePolished();
    for (QWidget* widget : top->findChildren<QWidget*>())
        widget->ensurePolished();
    if (top->layout())
        top->layout()->activate();
    top->adjustSize();
}

} // namespace

int main(int argc, char* argv[])
{
    // Widgets without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = Bench::size(10, 1);
    const int replies = Bench::size(10000, 1000);

    double buildBest = 1e9;
    double buildCpuBest = 1e9;
    double polishBest = 1e9;
    double pageBest = 1e9;
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        timer.start();
        const double cpuBefore = Bench::threadCpuMs();
        QTabWidget tabs;
        for (const char* axis : {"X", "Y", "Z"})
            tabs.addTab(new MachineDriverSettings, QStringLiteral("Driver %1").arg(QLatin1String(axis)));
        for (const char* axis : {"X", "Y", "Z"})
            tabs.addTab(new MaschineDriverSettingTMC2590, QStringLiteral("Driver %1").arg(QLatin1String(axis)));
        buildBest = std::min(buildBest, elapsedMs(timer));
        buildCpuBest = std::min(buildCpuBest, Bench::threadCpuMs() - cpuBefore);
        timer.start();
        polishAndLayOut(&tabs);
        polishBest = std::min(polishBest, elapsedMs(timer));
    }
    for (int round = 0; round < rounds; ++round) {
        timer.start();
        Machine_Settings page;
        pageBest = std::min(pageBest, elapsedMs(timer));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Replies as a kit board sends them: version, read-backs of both driver kinds, statuses of both
    // kinds, the power-supply answer.
    const QStringList kinds{
        QStringLiteral("(VRX:Version|3)"),
        QStringLiteral("(VRX:Driver1G|00111101010101100111000000101011)"),
        QStringLiteral("(VRX:Driver2G|516|590276|655360|787743|917520)"),
        QStringLiteral("(VRX:Driver3|10000000000000001100100000000001)"),
        QStringLiteral("(VRX:Driver1|8390672)"),
        QStringLiteral("(VRX:Driver3G|00000000000000010100000000000000)"),
        QStringLiteral("(VRX:Driver2|0)"),
        QStringLiteral("(VRX:P|1)"),
    };
    Machine_Settings page;
    double replyBest = 1e9;
    for (int round = 0; round < std::max(1, rounds / 2); ++round) {
        timer.start();
        for (int i = 0; i < replies; ++i)
            page.getUsbVantrellMessage(kinds.at(i % kinds.size()));
        replyBest = std::min(replyBest, elapsedMs(timer));
    }

    std::printf("cores: %d\n", QThread::idealThreadCount());
    std::printf("six driver pages built in a tab widget: %.1f ms (%.1f ms CPU); polished and laid out: %.1f ms"
                " (best of %d)\n",
                buildBest, buildCpuBest, polishBest, rounds);
    std::printf("whole machine settings page built: %.1f ms\n", pageBest);
    std::printf("%d kit-board replies dispatched: %.1f ms, %.2f us each\n", replies, replyBest,
                replyBest * 1e3 / replies);
    Maschine::shutdown();
    return 0;
}
