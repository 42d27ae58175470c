// Opening a large CAM project through the program: a project is built in the central widget
// (10 layers, 4 cutters, cut-outs with their tab paths and engravings), written by the autosave
// that quitting runs (its time and peak resident memory), and opened by the start-up of a new
// central widget, which loads it as the last project: time, processor time of the GUI thread and
// of all threads, peak resident memory above what was resident before, and whether every
// operation and tab path came back; then the processor time of each kind of thread, and the floor
// under it: the same file only unpacked, and its text only parsed by expat (without handlers, on
// one thread), which no reading of these bytes can go below. Two projects: 1,000 cut-outs with
// 10,000 engravings, and 10,000 cut-outs with 1,000 engravings, whose text is far above 512 MB.
// Then projects whose one value, or one text, is 20 and 100 MB long: a value longer than any tag
// of a project is refused where it stands (the rest of the file is only unpacked), a text is read
// in pieces in time in proportion to its length. Runs in a temporary working folder. The quick
// mode takes 20 cut-outs with 200 engravings and 200 with 20, and values of 2 and 10 MB.
//
// Run under "taskset -c 0,1" it shows the open on two processors: the global pool then has as many
// threads as the processors it may use, as on a machine of two.
#include "bench/sketchvane/CamBenchData.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/ThreadKindClock.h"
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/ProjectFile.h"
#include "sketchvane/model/Project.h"
#include "sketchvane/model/Sketchvane.h"
#include "sketchvane/model/SketchvanePrompt.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <expat.h>
#include <malloc.h>

namespace {

const int LayerCount = 10;
const char Temp[] = "Projects/temp";

// Messages the program gave so far.
int messages = 0;

// Turns the event loop until the start-up has read the last project.
void lastProjectRead(Sketchvane& widget)
{
    while (widget.getProject()->lastProjectPending())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

// Operations and tab paths of the CAM side.
QString countsOf(const CAMMode& cam)
{
    size_t tabPaths = 0;
    for (const GcodeCut* cut : cam.cuts())
        tabPaths += cut->tabPaths().size();
    return QStringLiteral("%1 operations, %2 tab paths").arg(Bench::operationsOf(cam)).arg(tabPaths);
}

// The length of the text the file holds, as its first four bytes declare it (modulo 4 GiB).
quint32 declaredText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(4);
    return head.size() < 4 ? 0 : qFromBigEndian<quint32>(head.constData());
}

// What reading the file costs at the least: its text unpacked, and parsed by expat alone.
void printFloor(const QString& path)
{
    QByteArray bytes;
    QByteArray text;
    QString reason;
    double cpu = Bench::threadCpuMs();
    if (!ProjectFile::readBytes(path, &bytes, &reason) || !ProjectFile::unpack(bytes, &text, &reason)) {
        std::printf("  floor not measured: %s\n", qPrintable(reason));
        return;
    }
    const double unpacking = (Bench::threadCpuMs() - cpu) / 1e3;
    cpu = Bench::threadCpuMs();
    XML_Parser parser = XML_ParserCreate(nullptr);
    const int Slice = 1 << 20;
    bool sound = true;
    for (int at = 0; sound && at < text.size(); at += Slice) {
        const int length = qMin(Slice, text.size() - at);
        sound = XML_Parse(parser, text.constData() + at, length, at + length == text.size()) == XML_STATUS_OK;
    }
    XML_ParserFree(parser);
    std::printf("  the floor, on one thread: unpacking alone %.2f s, expat alone over the text %.2f s%s\n", unpacking,
                (Bench::threadCpuMs() - cpu) / 1e3, sound ? "" : " (it refused the text)");
}

void openProject(int cuts, int engravings)
{
    QString saved;
    {
        Sketchvane widget;
        // Until the start-up has read the last project (none here) nothing is saved.
        lastProjectRead(widget);
        CAMMode& cam = *ModuleRegistry::instance()->getCamMode();
        QElapsedTimer timer;
        timer.start();
        Bench::fillCamSide(cam, LayerCount, cuts, engravings);
        saved = countsOf(cam);
        std::printf("%d cut-outs with tabs and %d engravings (%s), made in %.1f s\n", cuts, engravings, qPrintable(saved),
                    double(timer.nsecsElapsed()) / 1e9);
        malloc_trim(0);
        const qint64 before = Bench::statusBytes("VmRSS");
        Bench::resetPeak();
        timer.start();
        widget.getProject()->saveTemp();
        Bench::require(declaredText(QLatin1String(Temp)) > 0, "the autosave of quitting wrote no project");
        std::printf("  written by the autosave of quitting: %.2f s, peak +%.0f MB; file %.1f MB, text %.1f MB\n",
                    double(timer.nsecsElapsed()) / 1e9, megabytes(Bench::statusBytes("VmHWM") - before),
                    megabytes(QFileInfo(QLatin1String(Temp)).size()), megabytes(declaredText(QLatin1String(Temp))));
    }
    ModuleRegistry::resetForTest();
    malloc_trim(0);
    const qint64 before = Bench::statusBytes("VmRSS");
    Bench::resetPeak();
    QElapsedTimer timer;
    timer.start();
    const double guiCpu = Bench::threadCpuMs();
    const double allCpu = Bench::processCpuMs();
    Bench::ThreadKindClock threads;
    threads.start();
    {
        // Its start-up loads the last project, the autosave file, once the event loop runs.
        Sketchvane widget;
        lastProjectRead(widget);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        const double guiSeconds = (Bench::threadCpuMs() - guiCpu) / 1e3;
        const double allSeconds = (Bench::processCpuMs() - allCpu) / 1e3;
        const qint64 peak = Bench::statusBytes("VmHWM") - before;
        const QString opened = countsOf(*ModuleRegistry::instance()->getCamMode());
        std::printf("  opened by the start-up: %.2f s (target under 2 s for 11,000 operations; processor time %.2f s on "
                    "the GUI thread, %.2f s in all threads), peak +%.0f MB (target under 500 MB), %s\n",
                    seconds, guiSeconds, allSeconds, megabytes(peak),
                    opened == saved ? "every operation and tab path back" : qPrintable(QStringLiteral("ONLY ") + opened));
        Bench::require(opened == saved, "the start-up did not open every operation and tab path saved");
        std::printf("  processor time by thread: %s\n", qPrintable(threads.stop()));
    }
    ModuleRegistry::resetForTest();
    printFloor(QLatin1String(Temp));
    QFile::remove(QLatin1String(Temp));
}

// A project whose INFO element holds megabytes of 'x' in its name or as its text, read by the
// start-up: the name is refused, the text passed over.
void openLongValue(int megabytes)
{
    const QByteArray run(megabytes * 1024 * 1024, 'x');
    for (const bool asValue : {true, false}) {
        const QByteArray info = asValue ? QByteArray("<INFO Version=\"1.0\" Name=\"" + run + "\"/>")
                                        : QByteArray("<INFO Version=\"1.0\" Name=\"\">" + run + "</INFO>");
        QFile file(QString::fromLatin1(Temp));
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(ProjectFile::pack({"<!DOCTYPE VantrellDrawFile>\n<VantrellDrawFile>\n ", info, "\n</VantrellDrawFile>\n"}));
        file.close();
        QElapsedTimer timer;
        timer.start();
        const double allCpu = Bench::processCpuMs();
        const int messagesBefore = messages;
        {
            Sketchvane widget;
            lastProjectRead(widget);
        }
        // The value is refused with a message, the text opened without one.
        Bench::require((messages > messagesBefore) == asValue, asValue ? "the long value was not refused"
                                                                      : "the long text was not opened");
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        std::printf("project with a %s of %d MB %s by the start-up: %.2f s (%.3f s per MB; processor time %.2f s in "
                    "all threads)\n",
                    asValue ? "value" : "text", megabytes, asValue ? "refused" : "opened", seconds, seconds / megabytes,
                    (Bench::processCpuMs() - allCpu) / 1e3);
        ModuleRegistry::resetForTest();
    }
    QFile::remove(QLatin1String(Temp));
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // A project refused is named, not waited on.
    SketchvanePrompt::setAnswerer([](const SketchvanePrompt::Request& request, QString*) {
        std::printf("  message: %s\n", qPrintable(request.text));
        ++messages;
        return true;
    });
    Bench::poolOfAvailableProcessors();
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    openProject(Bench::size(1000, 20), Bench::size(10000, 200));
    openProject(Bench::size(10000, 200), Bench::size(1000, 20));
    openLongValue(Bench::size(20, 2));
    openLongValue(Bench::size(100, 10));
    return Bench::exitStatus();
}
