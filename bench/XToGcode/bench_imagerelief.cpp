// The image relief converter on a generated picture of 2000 × 2000 pixels at 0.05 mm a pixel
// (100 × 100 mm), with a 1 mm and a 3 mm cutter (footprints of 21 and 61 pixels), passes along X
// 0.1 mm apart: every height by the footprint loop (the reference) and by the disc filter.
//
// Prints for each run the ms of the heights and of the text, the total, the peak resident
// memory, the program's size, and whether the disc filter's text is the reference's.
//
// First, a picture file of 24 million pixels (6000 × 4000, 300 × 200 mm, 3 mm cutter, passes
// along X 0.5 mm apart) from its PNG to the program as the image page runs it: read by the
// relief picture reader, its grey values into the job record, the relief (goal: under 10 s and
// 1 GB). 600 × 400 in the quick mode.
//
// Usage: bench_imagerelief [pixels per side]   (default 2000; 200 in the quick mode)
#include "bench/support/BenchSupport.h"
#include "vantrell/XToGcode/ImageToGcode.h"
#include "vantrell/XToGcode/ReliefPictureReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <cstdio>

namespace {

constexpr float pixelSize = 0.05f;

// The values both cases share: the relief's size at `pixelSize`, depth, feed, speed, passes
// along X `lineStep` apart.
void setJob(ImageStats& s, QPoint sizePx, float lineStep)
{
    s.sizePx = sizePx;
    s.sizeMM = QVector2D(float(sizePx.x()) * pixelSize, float(sizePx.y()) * pixelSize);
    s.reliefDepth = 3;
    s.feedrate = 800;
    s.speed = 12000;
    s.linesX = true;
    s.lineStep = lineStep;
}

// A relief with smooth slopes, flat plateaus and sharp steps: rings, a ramp and a few blocks.
ImageStats picture(int side)
{
    ImageStats s;
    s.pixels.assign(std::size_t(side), std::vector<quint8>(std::size_t(side)));
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            const double u = double(x) / side;
            const double v = double(y) / side;
            double g = 128 + 60 * std::sin(40 * std::hypot(u - 0.5, v - 0.5)) + 50 * (u - v);
            if ((x / (side / 8 + 1) + y / (side / 6 + 1)) % 5 == 0)
                g = 240;
            s.pixels[std::size_t(x)][std::size_t(y)] = quint8(std::lround(std::clamp(g, 0.0, 255.0)));
        }
    }
    setJob(s, QPoint(side, side), 0.1f);
    return s;
}

QString runJob(const ImageStats& s, bool reference, const char* what)
{
    ImageToGcode job;
    job.setReferenceHeights(reference);
    QEventLoop loop;
    QObject::connect(&job, &ImageToGcode::gcodeGenerated, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    Bench::resetPeak();
    const qint64 before = Bench::statusBytes("VmRSS");
    QElapsedTimer clock;
    clock.start();
    job.start(&s);
    loop.exec();
    const double total = double(clock.nsecsElapsed()) / 1e6;
    const ImageToGcode::StageTimes& t = job.lastStageTimes();
    std::printf("%s, %s: heights %.0f ms, text %.0f ms; total %.0f ms; peak resident %.0f MB (%.0f MB before); "
                "program %d lines, %.1f MB\n",
                what, reference ? "reference" : "disc filter", t.heights, t.text, total,
                double(Bench::statusBytes("VmHWM")) / 1e6, double(before) / 1e6, int(job.gcode().count('\n')),
                double(job.gcode().size()) / 1e6);
    std::fflush(stdout);
    return job.gcode();
}

// The picture file case (see the top): its time and peak resident memory.
bool pictureFileJob(int width, int height)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    {
        QImage image(width, height, QImage::Format_Grayscale8);
        for (int y = 0; y < height; ++y) {
            uchar* line = image.scanLine(y);
            for (int x = 0; x < width; ++x)
                line[x] = uchar((x / 7 + y / 5) % 256);
        }
        image.save(path);
    }
    Bench::resetPeak();
    const qint64 before = Bench::statusBytes("VmRSS");
    QElapsedTimer clock;
    clock.start();
    QString message;
    const QImage grey = ReliefPictureReader::grey(ReliefPictureReader::read(path, &message));
    const double readMs = double(clock.nsecsElapsed()) / 1e6;
    if (grey.isNull())
        return false;
    ImageStats s;
    s.pixels.assign(std::size_t(grey.width()), std::vector<quint8>(std::size_t(grey.height())));
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            s.pixels[std::size_t(x)][std::size_t(y)] = line[x];
    }
    setJob(s, QPoint(grey.width(), grey.height()), 0.5f);
    s.diameter = 3;
    s.kernel.set2DKernel(pixelSize, s.diameter);
    ImageToGcode job;
    QEventLoop loop;
    QObject::connect(&job, &ImageToGcode::gcodeGenerated, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    job.start(&s);
    loop.exec();
    const double total = double(clock.nsecsElapsed()) / 1e6;
    std::printf("picture file of %d × %d pixels (%.1f million): read %.0f ms, total %.0f ms (goal < 10000 ms); "
                "peak resident %.0f MB (%.0f MB before; goal < 1000 MB); program %d lines\n",
                width, height, double(width) * height / 1e6, readMs, total, double(Bench::statusBytes("VmHWM")) / 1e6,
                double(before) / 1e6, int(job.gcode().count('\n')));
    std::fflush(stdout);
    return !job.gcode().isEmpty();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int side = argc > 1 ? QByteArray(argv[1]).toInt() : Bench::size(2000, 200);
    std::printf("bench_imagerelief: cores %d; %d × %d pixels at %.2f mm\n", QThread::idealThreadCount(), side, side,
                double(pixelSize));
    if (!pictureFileJob(Bench::size(6000, 600), Bench::size(4000, 400)))
        return 1;
    ImageStats s = picture(side);
    for (const float diameter : {1.0f, 3.0f}) {
        s.diameter = diameter;
        s.kernel.set2DKernel(s.sizeMM.x() / float(side), diameter);
        const QByteArray what = QByteArray::number(double(diameter)) + " mm cutter ("
                                + QByteArray::number(int(s.kernel.grid().size())) + " pixels)";
        const QString reference = runJob(s, true, what.constData());
        const QString fast = runJob(s, false, what.constData());
        std::printf("%s: text of the disc filter %s\n", what.constData(),
                    fast == reference && !fast.isEmpty() ? "identical to the reference" : "DIFFERENT");
    }
    return 0;
}
