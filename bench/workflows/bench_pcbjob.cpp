// The milling list of a PCB side (offscreen unless a platform is chosen): a copper layer loaded
// on the PCB page as the user does (the converter program, the normaliser, the preview), the job
// started without a controller so that its probing grid is built, the grid's probes answered with
// a tilted board, then the top engraving built from the previewed records, every cutting move
// corrected by the probed surface. Prints the records, the messages built, the time in ms and µs
// per message, and the resident memory the list takes per message. The layer is the test data's
// hellboard front copper, its moves repeated to 100,000 records; the quick mode takes an 11 kB
// layer and 1,000 records. Debug output of the workflows stays off, as in normal use.
// Needs the test-data step's files.
#include "bench/support/BenchSupport.h"
#include "bench/workflows/PcbBench.h"
#include "tests/vantrell/workflows/PcbFixture.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/grbl/Probe.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/workflows/Mode_PCB.h"
#include "vantrell/workflows/Pcb_Settings.h"
#include "vantrell/workflows/ProbeGrid.h"
#include "vantrell/workflows/TcpSender.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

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

    {
        GcodeRender render;
        TcpSender tcp;
        Mode_PCB page;
        page.setInterface(&tcp, &render, nullptr);
        Pcb_Settings settings;
        PcbFixture::FileDialogs dialogs(layer);
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("button_top_layout")), Qt::LeftButton);
        auto* label = page.findChild<QLabel*>(QStringLiteral("Label_TopLayout"));
        if (!QTest::qWaitFor([label] { return label->text() == QLatin1String("Done."); }, 600000)) {
            std::printf("no conversion\n");
            return 1;
        }
        // The layer's moves repeated up to the size wanted, handed to the page as the remote
        // service hands a layer (the copper header's twelve lines first).
        const QVector<GcodeWordParser> converted = render.pcbPreview.getGcode(PcbRenderHelper::TopLayout);
        const int wanted = Bench::size(100000, 1000);
        QStringList program;
        for (int i = 0; i < 12; ++i)
            program << QStringLiteral("( header )");
        for (int i = 0; program.size() < wanted + 12; ++i)
            program << converted.at(i % converted.size()).getLine();
        QMetaObject::invokeMethod(&page, "tcpLayout", Q_ARG(QString, program.join(QLatin1Char('\n'))));
        const int records = render.pcbPreview.getGcode(PcbRenderHelper::TopLayout).size();

        // Started without a controller: the lists are built, nothing is sent.
        if (!page.get_gcode()) {
            std::printf("the job did not start\n");
            return 1;
        }
        ProbeGrid* grid = page.getProbeGrid();
        const QList<GRBL::Message::GrblMessagePtr> probing = grid->buildProbeMessages(-40);
        int point = 0;
        for (const GRBL::Message::GrblMessagePtr& message : probing) {
            if (!qobject_cast<GRBL::Message::Probe*>(message.data()))
                continue;
            const QVector4D& p = grid->getPoints().at(point++);
            message->setResponse({QStringLiteral("[PRB:0.000,0.000,%1:1]").arg(-30.0 + 0.001 * p.x() - 0.0005 * p.y(), 0, 'f', 3),
                                  QStringLiteral("ok")});
        }
        const int before = page.getMessages().size();

        std::printf("cores: %d\n", QThread::idealThreadCount());
        std::printf("%s converted, %d records repeated to %d, grid of %d x %d points\n",
                    qPrintable(QFileInfo(layer).fileName()), converted.size(), records, grid->columnCount(),
                    grid->rowCount());
        Bench::resetPeak();
        const qint64 rss = Bench::statusBytes("VmRSS");
        QElapsedTimer clock;
        clock.start();
        const double cpuBefore = Bench::threadCpuMs();
        if (!page.buildTopEngraving()) {
            std::printf("no usable height\n");
            return 1;
        }
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        const double cpu = Bench::threadCpuMs() - cpuBefore;
        const int built = page.getMessages().size() - before;
        const qint64 bytes = Bench::statusBytes("VmRSS") - rss;
        std::printf("top engraving: %d messages in %.1f ms (%.1f ms CPU), %.2f µs per message (target: under 2)\n",
                    built, ms, cpu, ms * 1000.0 / built);
        std::printf("memory: %.0f bytes per message (target: under 500)\n", double(bytes) / built);
        page.reset();
    }
    Maschine::shutdown();
    return 0;
}
