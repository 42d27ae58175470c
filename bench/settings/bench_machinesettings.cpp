// The machine settings page as a whole: builds it (seven tabs, the hosted pages, the six driver
// pages), hands it the controller's 35-line "$$" answer through the link's status object (each
// line parsed as the link does, shown in its edit, $130-$132 defining the script variable), and
// resizes the shown page 100 times (each resize restyles the tab sheet, the worktable fields and
// the reset button, and lays the page out; a resize that keeps the text sizes keeps the sheets),
// before and after the board chose its driver pages. Prints the best time of each (wall clock and CPU time
// of the thread).
#include "bench/support/BenchSupport.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/Machine_Settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <utility>
#include <cstdio>

namespace {

double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// A "$$" answer as a kit board prints it: 34 settings and the closing "ok".
QStringList settingsReport()
{
    const char* const lines[] = {
        "$0=10",        "$1=25",        "$2=0",         "$3=0",         "$4=0",         "$5=0",
        "$6=0",         "$10=1",        "$11=0.010",    "$12=0.002",    "$13=0",        "$20=0",
        "$21=0",        "$22=1",        "$23=0",        "$24=25.000",   "$25=500.000",  "$26=250",
        "$27=1.000",    "$30=1000",     "$31=0",        "$32=0",        "$100=250.000", "$101=250.000",
        "$102=250.000", "$110=2500.000", "$111=2500.000", "$112=2500.000", "$120=250.000", "$121=250.000",
        "$122=250.000", "$130=300.000", "$131=300.000", "$132=80.000",  "ok",
    };
    QStringList report;
    for (const char* line : lines)
        report << QString::fromLatin1(line);
    return report;
}

} // namespace

int main(int argc, char* argv[])
{
    // Widgets without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = Bench::size(10, 1);
    const int resizes = Bench::size(100, 10);
    GRBL::GrblSender sender;
    Maschine::instance()->setSender(&sender);

    double buildBest = 1e9;
    double buildCpuBest = 1e9;
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        timer.start();
        const double cpuBefore = Bench::threadCpuMs();
        Machine_Settings page;
        buildBest = std::min(buildBest, elapsedMs(timer));
        buildCpuBest = std::min(buildCpuBest, Bench::threadCpuMs() - cpuBefore);
    }

    Machine_Settings page;
    const QStringList report = settingsReport();
    double reportBest = 1e9;
    for (int round = 0; round < rounds; ++round) {
        timer.start();
        for (const QString& line : report)
            sender.getStatus()->parseString(line);
        reportBest = std::min(reportBest, elapsedMs(timer));
    }

    page.resize(1000, 800);
    page.show();
    QCoreApplication::processEvents();
    // Every resize a new text size (the style sheets are renewed), then a drag of one pixel at a
    // time (the sheets are renewed every 40 pixels of height).
    const auto resizing = [&](const auto& sizeAt) {
        double best = 1e9;
        double cpuBest = 1e9;
        for (int round = 0; round < std::max(1, rounds / 2); ++round) {
            timer.start();
            const double cpuBefore = Bench::threadCpuMs();
            for (int i = 0; i < resizes; ++i) {
                page.resize(sizeAt(i));
                // The layout that the resize posts, as the event loop runs it.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            }
            best = std::min(best, elapsedMs(timer) / resizes);
            cpuBest = std::min(cpuBest, (Bench::threadCpuMs() - cpuBefore) / resizes);
        }
        return std::make_pair(best, cpuBest);
    };
    const auto restyling = [](int i) { return QSize(900 + (i % 10) * 20, 600 + (i % 7) * 40); };
    const auto dragging = [](int i) { return QSize(1000 + i, 800 + i); };
    const auto allDrivers = resizing(restyling);
    const auto allDriversDrag = resizing(dragging);
    // A kit board with TMC2590 drivers answered: three driver pages remain in the tab widget.
    page.getUsbVantrellMessage(QStringLiteral("(VRX:Version|3)"));
    const auto oneKind = resizing(restyling);

    std::printf("cores: %d\n", QThread::idealThreadCount());
    std::printf("machine settings page built: %.1f ms (%.1f ms CPU, best of %d)\n", buildBest, buildCpuBest, rounds);
    std::printf("\"$$\" answer of %lld lines handled: %.3f ms\n", static_cast<long long>(report.size()), reportBest);
    std::printf("%d resizes of the shown page, each with new style sheets: %.2f ms each (%.2f ms CPU); after the"
                " board chose its driver pages: %.2f ms (%.2f ms CPU)\n",
                resizes, allDrivers.first, allDrivers.second, oneKind.first, oneKind.second);
    std::printf("%d resizes of a drag, one pixel each: %.2f ms each (%.2f ms CPU)\n", resizes, allDriversDrag.first,
                allDriversDrag.second);
    page.hide();
    Maschine::shutdown();
    return 0;
}
