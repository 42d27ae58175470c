// The G-code page with large programs, on the work page (offscreen unless a platform is chosen).
//
// Loading: writes a program of 1,000,000 lines (about 25 MB) to disk, opens it the way the file
// button does and prints the wall time from the start of the read to the end of filereaded (the
// model filled and handed to the browser) and to the 3D preview shown (its records and tool path
// are made on a worker thread after the read, then handed to the work page's 3D view), the peak
// resident memory of the process, and the longest stall of the GUI event loop while loading (the
// longest gap between two ticks of a 1 ms timer, up to 200 ms after the preview shows, so that the
// browser's first paint counts). A second load of another file of the same size replaces the
// first program, whose model and preview are then released. Then a large program (8,000,000
// lines, about 200 MB) is loaded on a fresh page, to show that it fits in memory. Each load also
// prints the growth of the peak resident memory per row of the program (for the second load it
// includes the first program, still held while the second is read).
//
// Before the loads it prints what this machine charges for touching the row header's fresh memory
// once, the part of the first load's stall that the program cannot avoid.
//
// Streaming: runs a program on the simulated controller with instant replies (on the same event
// loop) from Start to the completion of the job's last line, with the rows marked, the browser
// scrolling and the progress chip updated, and prints the lines per second; then once more with
// the browser's "Auto Scroll" switched off.
//
// Usage: bench_gcodeload [lines] [streamed lines] [large lines]   (defaults 1000000, 50000 and
// 8000000; 5000, 500 and 20000 in the quick mode)
#include "bench/support/BenchSupport.h"
#include "bench/support/StallMeter.h"
#include "tests/support/Qt3dEngineLeaks.h"
#include "tests/vantrell/jobs/JobFixture.h"
#include "vantrell/app/Interface.h"
#include "vantrell/app/Mode_Gcode.h"
#include "vantrell/grbl/WorkPool.h"
#include "vantrell/jobs/GcodeBrowser.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/view3d/MoveableObject.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QToolButton>
#include <Qt3DRender/QGeometryRenderer>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <sys/mman.h>

namespace {

qint64 writeProgram(const QString& path, int lines, bool expressions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray block;
    for (int i = 0; i < lines; ++i) {
        // A streamed program has no expressions: each would wait for an empty receive buffer.
        block += expressions || i % 1000 != 1 ? Bench::programLine(i) : QByteArray("G1 Z-0.5 F200");
        block += '\n';
        if (block.size() > (1 << 20)) {
            file.write(block);
            block.clear();
        }
    }
    file.write(block);
    return file.size();
}

// Lets the event loop run for the given time.
void runFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void load(Mode_Gcode* page, const QString& path, const char* what, int lines)
{
    const Gcoderenderhelper& preview = Maschine::instance()->getGcodeRender()->gcodePreview;
    const QVector<MoveableObject*> shownBefore = preview.getEntities();
    Bench::StallMeter stalls;
    Bench::resetPeak();
    const qint64 before = Bench::statusBytes("VmRSS");
    stalls.start();
    QElapsedTimer wall;
    wall.start();
    page->openFile(path);
    while (page->isReading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    while (preview.getEntities() == shownBefore)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double previewSeconds = double(wall.nsecsElapsed()) / 1e9;
    runFor(200);
    const double stall = stalls.stopMs();
    if (!page->isLoaded() || page->getModel()->rowCount() != lines)
        qFatal("the program was not loaded");
    const qint64 peak = Bench::statusBytes("VmHWM");
    const auto* renderer = preview.getEntities().first()->componentsOfType<Qt3DRender::QGeometryRenderer>().first();
    std::printf("%s: %d lines to filereaded in %.3f s, 3D preview (%d records, %d vertices) shown after %.3f s; "
                "longest event-loop stall %.1f ms; peak resident %.0f MB (%.0f MB before), %.0f bytes per row\n",
                what, lines, seconds, int(preview.getGcode().size()), renderer->vertexCount(), previewSeconds,
                stall, double(peak) / 1e6, double(before) / 1e6, double(peak - before) / lines);
    std::fflush(stdout);
}

void stream(int lines, const QString& path, bool autoScroll)
{
    JobFixture::Link link;
    if (!link.open())
        qFatal("the simulated controller did not unlock");
    Interface work;
    work.setSender(&link.sender);
    work.resize(1280, 800);
    work.show();
    work.findChild<QToolButton*>(QStringLiteral("button_gcode"))->click();
    work.findChild<GcodeBrowser*>()->findChild<QAbstractButton*>(QStringLiteral("radioButton"))->setChecked(autoScroll);
    Mode_Gcode* page = work.findChild<Mode_Gcode*>(QStringLiteral("GCODE"));
    page->openFile(path);
    while (page->isReading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    Bench::StallMeter stalls;
    stalls.start();
    QElapsedTimer wall;
    wall.start();
    work.findChild<QToolButton*>(QStringLiteral("button_play_pause"))->click();
    while (page->isRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    const double stall = stalls.stopMs();
    const QString chip = work.findChild<QToolButton*>(QStringLiteral("button_time"))->text();
    const ModelGcode* model = page->getModel();
    int marked = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        marked += JobFixture::status(*model, row) == QLatin1String("ok");
    std::printf("streaming, auto-scroll %s: %d lines (%d rows marked ok, chip \"%s\") from Start to the end of "
                "the job in %.2f s: %.0f lines/s; longest event-loop stall %.1f ms\n",
                autoScroll ? "on" : "off", lines, marked, qPrintable(chip), seconds, lines / seconds, stall);
    std::fflush(stdout);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(widget))
            widget->close();
}

// What this machine charges for memory touched the first time: showing a program makes the
// table's row header write a fresh block of about 8 B a row on the GUI thread (Qt keeps one record
// per row and has no way to reserve it), so the first load's stall cannot be below this figure.
void printFirstTouch(int lines)
{
    const size_t bytes = size_t(lines) * 8;
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return;
    QElapsedTimer clock;
    clock.start();
    for (size_t at = 0; at < bytes; at += 4096)
        static_cast<volatile char*>(block)[at] = 1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    munmap(block, bytes);
    std::printf("fresh memory on this machine: first touch of %.1f MB (the row header of %d rows) in %.1f ms, "
                "%.1f us a 4 KB page\n",
                double(bytes) / 1e6, lines, ms, ms * 1000 * 4096 / double(bytes));
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? QByteArray(argv[1]).toInt() : Bench::size(1000000, 5000);
    const int streamed = argc > 2 ? QByteArray(argv[2]).toInt() : Bench::size(50000, 500);
    const int large = argc > 3 ? QByteArray(argv[3]).toInt() : Bench::size(8000000, 20000);
    // The page reads and writes its settings in the working directory.
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    std::printf("bench_gcodeload: cores %d\n", QThread::idealThreadCount());

    const QString first = dir.filePath(QStringLiteral("first.gcode"));
    const QString second = dir.filePath(QStringLiteral("second.gcode"));
    const qint64 bytes = writeProgram(first, lines, true);
    writeProgram(second, lines, true);
    std::printf("program: %d lines, %.1f MB\n", lines, double(bytes) / 1e6);
    const auto onWorkPage = [](const std::function<void(Mode_Gcode*)>& loads) {
        {
            Interface work;
            work.resize(1280, 800);
            work.show();
            work.findChild<QToolButton*>(QStringLiteral("button_gcode"))->click();
            runFor(100);
            loads(work.findChild<Mode_Gcode*>(QStringLiteral("GCODE")));
        }
        // The programs are freed, partly on worker threads; the memory goes back to the system.
        WorkPool::instance()->waitForDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        malloc_trim(0);
    };
    printFirstTouch(lines);
    onWorkPage([&](Mode_Gcode* page) {
        load(page, first, "first load", lines);
        load(page, second, "second load (replaces the first)", lines);
    });
    QFile::remove(first);
    QFile::remove(second);
    const QString largeProgram = dir.filePath(QStringLiteral("large.gcode"));
    const qint64 largeBytes = writeProgram(largeProgram, large, true);
    std::printf("large program: %d lines, %.1f MB\n", large, double(largeBytes) / 1e6);
    onWorkPage([&](Mode_Gcode* page) { load(page, largeProgram, "large load", large); });
    QFile::remove(largeProgram);
    const QString streamedProgram = dir.filePath(QStringLiteral("streamed.gcode"));
    writeProgram(streamedProgram, streamed, false);
    stream(streamed, streamedProgram, true);
    stream(streamed, streamedProgram, false);
    Maschine::shutdown();
    return 0;
}
