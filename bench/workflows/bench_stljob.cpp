// The 3D page building and handing over the messages of a large mesh job (offscreen unless a
// platform is chosen): a kind-1 job of 1,000,000 lines (10,000 in the quick mode) in the mesh-job
// preview, started with the touch-off confirmed, so that the page builds one message object per
// line plus its header and tail and hands the list to the link facade, whose status says it is
// ready to send (no transport takes the list on). Prints the preview's load time, then the
// microseconds and the bytes of resident memory per message and the longest stall of the GUI event
// loop meanwhile (the longest gap between two ticks of a 1 ms timer).
#include "bench/support/BenchSupport.h"
#include "bench/support/StallMeter.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/workflows/Mode_STL.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>

namespace {

// A relief job's lines: rows of short feed moves over a 100 × 100 mm field, 0.1 mm apart.
QString meshProgram(int lines)
{
    QString text;
    text.reserve(lines * 28);
    text += QStringLiteral("G0 Z2\nG1 X0 Y0 F800\n");
    for (int i = 2; i < lines; ++i) {
        const int row = i / 1000;
        const int column = i % 1000;
        text += QStringLiteral("G1 X%1 Y%2 Z-%3\n")
                    .arg(column * 0.1, 0, 'f', 1)
                    .arg((row % 1000) * 0.1, 0, 'f', 1)
                    .arg((i % 37) * 0.05, 0, 'f', 2);
    }
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Settings file and database (none here) go into a folder of their own.
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    const int lines = Bench::size(1000000, 10000);
    std::printf("cores: %d\n", QThread::idealThreadCount());
    {
        GcodeRender render;
        Mode_STL page;
        page.setMillingTable(render.getMillingTable());
        page.setInterface(nullptr, &render, nullptr);
        render.stlPreview.changeTable(300, 300, 10, 10);
        GRBL::GrblSender sender;
        sender.getStatus()->setReadyToSend(true);
        page.setSender(&sender);
        int handed = 0;
        QObject::connect(&sender, &GRBL::GrblSender::sendMessages, &page,
                         [&handed](QList<GRBL::Message::GrblMessagePtr> list) { handed = list.size(); });

        QElapsedTimer wall;
        wall.start();
        page.tcpSTL(meshProgram(lines));
        std::printf("%d lines in the preview in %.0f ms\n", render.stlPreview.getGcode().size(),
                    double(wall.nsecsElapsed()) / 1e6);

        QTest::qWait(10);
        const qint64 before = Bench::statusBytes("VmRSS");
        Bench::StallMeter stalls;
        stalls.start();
        QTest::qWait(5);
        wall.restart();
        const double cpuBefore = Bench::threadCpuMs();
        page.sendGcode();
        const double ms = double(wall.nsecsElapsed()) / 1e6;
        const double cpuMs = Bench::threadCpuMs() - cpuBefore;
        QTest::qWait(5);
        const double stall = stalls.stopMs();
        const qint64 after = Bench::statusBytes("VmRSS");
        const int messages = page.jobMessages().size();
        if (messages != lines + 10 || handed != messages) {
            std::printf("built %d messages, handed over %d; expected %d\n", messages, handed, lines + 10);
            return 1;
        }
        std::printf("%d messages built and handed over in %.0f ms (%.0f ms CPU): %.3f us per message "
                    "(target: under 2)\n",
                    messages, ms, cpuMs, ms * 1000.0 / messages);
        std::printf("resident memory of the job: %.1f MB, %.0f bytes per message (target: under 500)\n",
                    double(after - before) / 1e6, double(after - before) / messages);
        std::printf("longest GUI stall: %.1f ms\n", stall);
        page.reset();
    }
    Maschine::shutdown();
    return 0;
}
