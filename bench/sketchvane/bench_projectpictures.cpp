// Opening projects whose drawing holds one background picture, by the start-up of the main window
// shown, which reads it as the last project and draws the picture in its view: a picture of 100
// million pixels as a PNG of 8 and of 16 bits a channel (RGBA) and of 1 bit a pixel, and as a JPEG,
// each beside the size of its project file; the time, the processor time, the peak resident memory
// above what was resident before and what stays held once it is shown, and the longest the
// window's thread went without turning its event loop from the window's first frame until the
// picture was drawn. On an X display (tests/on-own-display.sh) the view paints for real, with
// OpenGL, as the user sees it. Then SVG drawings of 4000 × 4000 pixels: 19,999 small shapes
// (decoded), 200,000 translucent circles (refused for their number) and 19,999 of them (refused
// once they have taken a picture's processor time). Runs in a temporary working folder. The quick
// mode takes pictures of a million pixels and skips the drawing that takes its processor time.
#include "bench/support/BenchSupport.h"
#include "bench/support/StallMeter.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/MainWindow.h"
#include "sketchvane/model/DialogImage.h"
#include "sketchvane/model/DialogImport.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/PictureDecoder.h"
#include "sketchvane/model/Project.h"
#include "sketchvane/model/Sketchvane.h"
#include "sketchvane/model/SketchvanePrompt.h"
#include "tests/sketchvane/model/CraftedProject.h"
#include "tests/support/PaintCount.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>

namespace {

const char Temp[] = "Projects/temp";

// Messages the program gave so far.
int messages = 0;

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

QByteArray projectOf(const QByteArray& name, const QByteArray& file)
{
    // Shown in the view's first frame.
    return CraftedProject::pack("<!DOCTYPE VantrellDrawFile>\n<VantrellDrawFile>\n <CAD>\n  <Importer>\n   <Image name=\"" + name
                                    + "\" width=\"400\" heigth=\"400\" pos_x=\"10\" pos_y=\"-420\" visible=\"1\"><![CDATA[",
                                file.toBase64(), 1, "]]></Image>\n  </Importer>\n </CAD>\n</VantrellDrawFile>\n");
}

QByteArray jpegFile(int side)
{
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(qRgb(200, 180, 40));
    QByteArray bytes;
    QBuffer file(&bytes);
    file.open(QIODevice::WriteOnly);
    picture.save(&file, "JPG");
    return bytes;
}

QByteArray drawing(int side, const QByteArray& shape, int count)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + QByteArray::number(side) + "\" height=\""
           + QByteArray::number(side) + "\">" + shape.repeated(count) + "</svg>";
}

// Opens the project of the one picture by the start-up of a central widget and prints what it cost;
// `before` is the figure the build before the wave measured.
void openPicture(const char* what, const QByteArray& name, const QByteArray& file, bool shown, const QString& earlier)
{
    {
        QFile project{QString::fromLatin1(Temp)};
        Bench::require(project.open(QIODevice::WriteOnly) && project.write(projectOf(name, file)) > 0, "no project written");
    }
    const qint64 fileBytes = QFileInfo(QLatin1String(Temp)).size();
    ModuleRegistry::resetForTest();
    malloc_trim(0);
    const qint64 before = Bench::statusBytes("VmRSS");
    Bench::resetPeak();
    const int messagesBefore = messages;
    QElapsedTimer timer;
    timer.start();
    const double cpu = Bench::processCpuMs();
    MainWindow window;
    auto* widget = static_cast<Sketchvane*>(window.centralWidget());
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    // From the view's first frame until it has drawn what was opened.
    PaintCount frames(ModuleRegistry::instance()->getRenderEngine());
    Bench::StallMeter stalls;
    bool measuring = false;
    while (widget->getProject()->lastProjectPending() || frames.seen == 0) {
        if (!measuring && frames.seen > 0) {
            measuring = true;
            stalls.start();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    if (!measuring)
        stalls.start();
    const int shownFrames = frames.seen;
    ModuleRegistry::instance()->updateView();
    while (frames.seen == shownFrames)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double longestHoldMs = stalls.stopMs();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const double cpuSeconds = (Bench::processCpuMs() - cpu) / 1e3;
    const qint64 peak = Bench::statusBytes("VmHWM") - before;
    const qint64 held = Bench::statusBytes("VmRSS") - before;
    const QVector<DialogImage*> rows = ModuleRegistry::instance()->getCadMode()->getImportDialog()->images();
    const QSize size = rows.isEmpty() ? QSize() : rows.first()->pictureSize();
    std::printf("%s: project file %.1f KB; %s in %.2f s (processor time %.2f s), peak +%.0f MB, held +%.0f MB, "
                "longest hold of the window's thread %.0f ms%s\n",
                what, double(fileBytes) / 1024.0,
                size.isEmpty() ? "refused" : qPrintable(QStringLiteral("%1 × %2 pixels shown").arg(size.width()).arg(size.height())),
                seconds, cpuSeconds, megabytes(peak), megabytes(held), longestHoldMs, qPrintable(Bench::besideBeforeWave(earlier)));
    Bench::require(shown == !size.isEmpty() && shown == (messages == messagesBefore),
                   shown ? "the picture was not shown" : "the picture was not refused");
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    SketchvanePrompt::setAnswerer([](const SketchvanePrompt::Request& request, QString*) {
        std::printf("  message: %s\n", qPrintable(request.text));
        ++messages;
        return true;
    });
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    QDir().mkpath(QStringLiteral("Projects"));
    const int side = Bench::size(10000, 1000);
    openPicture("PNG, RGBA of 8 bits a channel", "rgba8.png", CraftedProject::blankPng(side, side, 8, 6), true,
                QStringLiteral("peak +1.56 GB"));
    openPicture("PNG, RGBA of 16 bits a channel", "rgba16.png", CraftedProject::blankPng(side, side, 16, 6), true,
                QStringLiteral("peak +1.95 GB"));
    openPicture("PNG, 1 bit a pixel", "mono.png", CraftedProject::blankPng(side, side, 1, 0), true,
                QStringLiteral("peak +1.19 GB"));
    openPicture("JPEG", "photo.jpg", jpegFile(side), true, QStringLiteral("peak +1.27 GB for a JPEG header of 9999 × 10000"));
    openPicture("SVG of 19,999 small shapes, 4000 × 4000 pixels", "shapes.svg",
                drawing(4000, "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"#204080\"/>", 19999), true,
                QStringLiteral("decoded"));
    const QByteArray circle("<circle cx=\"2000\" cy=\"2000\" r=\"1900\" fill=\"#204080\" fill-opacity=\"0.1\"/>");
    openPicture("SVG of 200,000 translucent circles, 4000 × 4000 pixels", "circles.svg", drawing(4000, circle, 200000), false,
                QStringLiteral("no result in 120 s"));
    if (!Bench::quick())
        openPicture("SVG of 19,999 translucent circles, 4000 × 4000 pixels", "circles.svg", drawing(4000, circle, 19999), false,
                    QStringLiteral("no result in 120 s"));
    return Bench::exitStatus();
}
