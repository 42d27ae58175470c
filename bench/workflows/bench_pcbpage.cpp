// The PCB page loading a copper layer as the user does (offscreen unless a platform is chosen):
// the file button with its dialog answered, the file read, the layer record from the PCB settings
// page, the conversion by the project's converter program in its own process, the copper
// normaliser and the PCB preview. Prints, per run, the wall time from the click to the green row
// and the longest stall of the GUI event loop in that time (the longest gap between two ticks of a
// 1 ms timer), then the largest of the stalls. The layer is the front copper of the test data's
// hellboard example (1.7 MB of Gerber, three runs); the quick mode takes an 11 kB layer once.
// Needs the test-data step's files.
#include "bench/support/BenchSupport.h"
#include "bench/workflows/PcbBench.h"
#include "bench/support/StallMeter.h"
#include "tests/vantrell/workflows/PcbFixture.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/workflows/Mode_PCB.h"
#include "vantrell/workflows/Pcb_Settings.h"
#include "vantrell/workflows/TcpSender.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[])
{
    PcbBench::prepareEnvironment();
    QApplication app(argc, argv);
    const QString layer = PcbBench::copperLayer();
    // The database and settings file go into a folder of their own.
    QTemporaryDir folder;
    if (layer.isEmpty() || !PcbBench::setUp(folder))
        return 1;

    double worstStall = 0;
    {
        // In the order the work page builds them.
        GcodeRender render;
        TcpSender tcp;
        Mode_PCB page;
        page.setInterface(&tcp, &render, nullptr);
        Pcb_Settings settings;
        auto* button = page.findChild<QPushButton*>(QStringLiteral("button_top_layout"));
        auto* label = page.findChild<QLabel*>(QStringLiteral("Label_TopLayout"));
        PcbFixture::FileDialogs dialogs(layer);

        std::printf("cores: %d\n", QThread::idealThreadCount());
        const int runs = Bench::size(3, 1);
        for (int run = 1; run <= runs; ++run) {
            Bench::StallMeter stalls;
            QElapsedTimer wall;
            stalls.start();
            wall.start();
            QTest::mouseClick(button, Qt::LeftButton);
            // The row ends on "Done." or on the converter's failure.
            const auto ended = [label] {
                return label->text() == QLatin1String("Done.")
                       || label->text() == QLatin1String("No results, try uploading a different design.");
            };
            if (!QTest::qWaitFor(ended, 600000) || label->text() != QLatin1String("Done.")) {
                std::printf("no result: %s\n", qPrintable(label->text()));
                return 1;
            }
            const double ms = double(wall.nsecsElapsed()) / 1e6;
            const double stall = stalls.stopMs();
            worstStall = std::max(worstStall, stall);
            std::printf("%s (%lld bytes), run %d: %.0f ms to the green row, %d preview lines, longest GUI stall %.1f ms\n",
                        qPrintable(QFileInfo(layer).fileName()), QFileInfo(layer).size(), run, ms,
                        render.pcbPreview.getGcode(PcbRenderHelper::TopLayout).size(), stall);
        }
    }
    std::printf("longest GUI stall of all runs: %.1f ms (target: under 150 ms)\n", worstStall);
    Maschine::shutdown();
    return 0;
}
