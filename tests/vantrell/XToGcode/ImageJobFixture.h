#pragma once

// Image relief records built the way the image page builds them, and jobs started and waited for
// the way it waits for them.
#include "vantrell/XToGcode/ImageToGcode.h"

#include <QCoreApplication>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QTest>

#include <functional>

namespace ImageJobFixture {

constexpr int JobTimeout = 240000;

using Pixels = std::vector<std::vector<quint8>>;

// A picture of `columns` × `rows` whose grey value at (x, y) is grey(x, y).
inline Pixels picture(int columns, int rows, const std::function<int(int, int)>& grey)
{
    Pixels pixels(static_cast<std::size_t>(columns), std::vector<quint8>(static_cast<std::size_t>(rows)));
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y)
            pixels[std::size_t(x)][std::size_t(y)] = quint8(grey(x, y));
    return pixels;
}

// The grey values of an image, [x][y], as the page takes them from its 8-bit grey copy.
inline Pixels picture(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    return picture(grey.width(), grey.height(), [&grey](int x, int y) { return grey.constScanLine(y)[x]; });
}

// A record for `pixels` placed as `width` × `height` mm, with the footprint of a `diameter` mm
// cutter; passes along Y only, 1 mm apart, white cut deepest to `depth` mm; feed 800, speed 12000.
inline ImageStats record(Pixels pixels, float width, float height, float diameter, float depth = 2.55f)
{
    ImageStats s;
    s.sizePx = QPoint(int(pixels.size()), pixels.empty() ? 0 : int(pixels[0].size()));
    s.pixels = std::move(pixels);
    s.sizeMM = QVector2D(width, height);
    s.diameter = diameter;
    s.kernel.set2DKernel(width / float(s.sizePx.x()), diameter);
    s.reliefDepth = depth;
    s.feedrate = 800;
    s.speed = 12000;
    s.linesY = true;
    s.lineStep = 1;
    return s;
}

struct Result
{
    QString gcode;
    ReliefHeights::Map heights;
    // Every calcProgress value, in order of arrival.
    QList<int> progress;
    int reports = 0;
    bool refused = false;
};

// Runs a job through start() and returns once gcodeGenerated() has arrived in this thread
// (`reports` 0 when it did not).
inline Result run(const ImageStats& stats, bool referenceHeights = false)
{
    ImageToGcode job;
    job.setReferenceHeights(referenceHeights);
    QObject receiver;
    Result result;
    QObject::connect(&job, &ImageToGcode::calcProgress, &receiver, [&result](int value) { result.progress << value; });
    QObject::connect(&job, &ImageToGcode::gcodeGenerated, &receiver, [&result] { ++result.reports; });
    if (!job.start(&stats)) {
        result.refused = true;
        return result;
    }
    if (!QTest::qWaitFor([&] { return result.reports > 0 && !job.isRunning(); }, JobTimeout))
        return result;
    QCoreApplication::processEvents();
    result.gcode = job.gcode();
    result.heights = job.heightMap();
    return result;
}

// The heights as text, one row of the picture per entry, two decimals each.
inline QStringList heightRows(const ReliefHeights::Map& heights)
{
    QStringList rows;
    for (std::size_t y = 0; !heights.empty() && y < heights[0].size(); ++y) {
        QStringList row;
        for (const auto& column : heights)
            row << QString::number(double(column[y]), 'f', 2);
        rows << row.join(' ');
    }
    return rows;
}

} // namespace ImageJobFixture
