#include "vantrell/XToGcode/ImageToGcode.h"

#include "vantrell/XToGcode/StageClock.h"
#include "vantrell/XToGcode/XToGcodeLog.h"
#include "vantrell/grbl/GcodeNumber.h"

#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <unordered_map>

namespace {

QString reliefTwoDecimals(float value)
{
    return QString::number(double(value), 'f', 2);
}

// The two-decimal text of each height, made once: a relief has few distinct heights (one per grey
// value), and formatting is the costly part of writing millions of lines.
class ReliefHeightTexts
{
public:
    const QString& operator()(float height)
    {
        quint32 bits;
        std::memcpy(&bits, &height, sizeof bits);
        auto found = texts.find(bits);
        if (found == texts.end())
            found = texts.emplace(bits, reliefTwoDecimals(height)).first;
        return found->second;
    }

private:
    std::unordered_map<quint32, QString> texts;
};

// Calls pass(s, index) for the pass positions s = 0, step, 2·step … below `limit` whose picture
// index trunc(s × count ÷ limit) lies within [0, count - 1], and returns how many it called. A
// step too small to move s any more ends the passes.
template <typename Pass>
int forEachReliefPass(float limit, float step, int count, Pass pass)
{
    int passes = 0;
    for (float s = 0; s < limit;) {
        const int index = int(s * float(count) / limit);
        if (index >= 0 && index <= count - 1) {
            pass(s, index);
            ++passes;
        }
        const float next = s + step;
        if (!(next > s))
            break;
        s = next;
    }
    return passes;
}

const char* reliefProblemText(ImageToGcode::Problem problem)
{
    switch (problem) {
    case ImageToGcode::Problem::None:
        break;
    case ImageToGcode::Problem::NoLineStep:
        return "the line step is not above 0";
    case ImageToGcode::Problem::NoImage:
        return "the picture is empty";
    case ImageToGcode::Problem::PixelsNotSized:
        return "the pixels do not match the picture's size";
    case ImageToGcode::Problem::NoFootprint:
        return "the cutter has no footprint";
    case ImageToGcode::Problem::NotFinite:
        return "the relief depth or size is not a number";
    }
    return "";
}

} // namespace

ImageToGcode::Problem ImageToGcode::check(const ImageStats& stats)
{
    if (!(stats.lineStep > 0))
        return Problem::NoLineStep;
    if (stats.pixels.empty() || stats.sizePx.x() <= 0 || stats.sizePx.y() <= 0)
        return Problem::NoImage;
    if (int(stats.pixels.size()) != stats.sizePx.x())
        return Problem::PixelsNotSized;
    for (const auto& column : stats.pixels)
        if (int(column.size()) != stats.sizePx.y())
            return Problem::PixelsNotSized;
    bool centre = false;
    for (const auto& cells : stats.kernel.grid())
        for (const KernelElement& e : cells)
            centre = centre || (e.dx == 0 && e.dy == 0);
    if (!centre)
        return Problem::NoFootprint;
    if (!std::isfinite(stats.reliefDepth) || !std::isfinite(stats.sizeMM.x()) || !std::isfinite(stats.sizeMM.y()))
        return Problem::NotFinite;
    return Problem::None;
}

ImageToGcode::ImageToGcode(QObject* parent) : QObject(parent) {}

ImageToGcode::~ImageToGcode()
{
    worker.wait();
}

bool ImageToGcode::start(const ImageStats* stats)
{
    if (!stats)
        return false;
    if (!worker.start([this, stats] { getMap(stats); })) {
        qCDebug(lcXToGcode) << "ImageToGcode::start: a job is running; not started";
        return false;
    }
    return true;
}

void ImageToGcode::getMap(const ImageStats* stats)
{
    qCDebug(lcXToGcode) << "ImageToGcode::getMap";
    times = StageTimes();
    text = QString();
    heights = ReliefHeights::Map();
    const Problem problem = check(*stats);
    if (problem != Problem::None) {
        qCDebug(lcXToGcode) << "ImageToGcode: no program:" << reliefProblemText(problem);
    } else {
        try {
            StageClock clock;
            computeHeights(*stats);
            times.heights = clock.lap();
            getGcode(*stats);
            times.text = clock.lap();
        } catch (const std::exception& e) {
            // Out of memory, in this thread or in a block task: no program rather than part of one.
            qCDebug(lcXToGcode) << "ImageToGcode: the job failed:" << e.what();
            text = QString();
            heights = ReliefHeights::Map();
        }
    }
    worker.finish();
    Q_EMIT gcodeGenerated();
}

void ImageToGcode::computeHeights(const ImageStats& stats)
{
    const int columns = int(stats.pixels.size());
    const int rows = int(stats.pixels[0].size());
    // Sized before the first block starts: no entry moves while blocks write theirs.
    heights.assign(std::size_t(columns), std::vector<float>(std::size_t(rows)));
    const ReliefHeights relief(stats);
    const bool disc = !referenceOnly && relief.discFilterApplies();

    QThreadPool pool;
    // A few blocks per thread, so that the threads finish together; a block of the disc filter
    // reads discReach() columns beyond each side, so it is made several times as wide.
    const int threads = std::max(1, pool.maxThreadCount());
    int width = (columns + 4 * threads - 1) / (4 * threads);
    if (disc)
        width = std::max(width, 4 * relief.discReach());
    width = std::max(width, 1);

    // The blocks, laid out before the first one starts; each keeps what it threw (an exception
    // escaping a pool thread would end the program).
    struct Block
    {
        int first;
        int last;
        std::exception_ptr error;
    };
    std::vector<Block> blocks;
    for (int first = 0; first < columns; first += width)
        blocks.push_back({first, std::min(columns, first + width), nullptr});
    const auto work = [this, &relief, disc](Block& block) {
        try {
            if (disc)
                relief.discColumns(block.first, block.last, heights);
            else
                relief.referenceColumns(block.first, block.last, heights);
        } catch (...) {
            block.error = std::current_exception();
        }
    };

    const float total = float(rows) * float(columns);
    qint64 handedOut = 0;
    int lastPercent = 0;
    for (Block& block : blocks) {
        pool.start([block = &block, work = &work] { (*work)(*block); });
        handedOut += qint64(block.last - block.first) * rows;
        const int percent = int(float(handedOut) / total * 100.0f);
        if (percent != lastPercent) {
            lastPercent = percent;
            Q_EMIT calcProgress(percent);
        }
    }
    pool.waitForDone();
    for (const Block& block : blocks)
        if (block.error)
            std::rethrow_exception(block.error);
}

void ImageToGcode::getGcode(const ImageStats& stats)
{
    qCDebug(lcXToGcode) << "Image to gcode getGcode";
    text = QString();
    const float width = stats.sizeMM.x();
    const float height = stats.sizeMM.y();
    const int columns = stats.sizePx.x();
    const int rows = stats.sizePx.y();
    const float px = width / float(columns);
    const float py = height / float(rows);
    const float step = stats.lineStep;
    const bool alongY = stats.linesY && width > 0;
    const bool alongX = stats.linesX && height > 0;
    const auto none = [](float, int) {};
    const int passesY = alongY ? forEachReliefPass(width, step, columns, none) : 0;
    const int passesX = alongX ? forEachReliefPass(height, step, rows, none) : 0;

    // The coordinates along a pass, formatted once.
    std::vector<QString> yTexts(alongY ? std::size_t(rows) : 0);
    for (std::size_t j = 0; j < yTexts.size(); ++j)
        yTexts[j] = reliefTwoDecimals(float(j) * py);
    std::vector<QString> xTexts(alongX ? std::size_t(columns) : 0);
    for (std::size_t i = 0; i < xTexts.size(); ++i)
        xTexts[i] = reliefTwoDecimals(float(i) * px);

    // Room for the whole text at once: a line along a pass is "G1 Y… Z…\n" or "G1 X… Z…\n", a
    // height no longer than the deepest one or "-0.00"; each pass adds a lift and a start line.
    const auto longest = [](const std::vector<QString>& texts) {
        int size = 0;
        for (const QString& t : texts)
            size = std::max(size, int(t.size()));
        return size;
    };
    const qint64 heightSize = std::max(5, int(reliefTwoDecimals(-std::fabs(stats.reliefDepth)).size()));
    const qint64 passExtra = 48;
    const qint64 size = 64 + qint64(passesY) * (passExtra + rows * (8 + longest(yTexts) + heightSize))
                        + qint64(passesX) * (passExtra + columns * (8 + longest(xTexts) + heightSize));
    text.reserve(int(std::min<qint64>(size, std::numeric_limits<int>::max() / 2)));

    const QLatin1String lift("G0 Z5\n");
    const QLatin1String newline("\n");
    const QLatin1String moveX("G1 X");
    const QLatin1String lineY("G1 Y");
    const QLatin1String andY(" Y");
    const QLatin1String andZ(" Z");
    ReliefHeightTexts heightText;

    text += lift;
    text += QLatin1String("G0 X0 Y0\n");
    text += QLatin1String("F") + GRBL::formatGcodeNumber(double(stats.feedrate)) + newline;
    text += QLatin1String("S") + GRBL::formatGcodeNumber(double(stats.speed)) + newline;
    text += QLatin1String("M3\n");

    // Picture row r lies at Y = (R - 1 - r)·py in these passes: the bottom row at Y 0.
    bool forward = true;
    if (alongY) {
        forEachReliefPass(width, step, columns, [&](float s, int column) {
            const std::vector<float>& map = heights[std::size_t(column)];
            const auto line = [&](int j) {
                text += lineY;
                text += yTexts[std::size_t(j)];
                text += andZ;
                text += heightText(map[std::size_t(rows - 1 - j)]);
                text += newline;
            };
            text += lift;
            text += moveX;
            text += reliefTwoDecimals(s);
            if (forward) {
                text += QLatin1String(" Y0\n");
                for (int j = 0; j < rows; ++j)
                    line(j);
            } else {
                text += andY;
                text += yTexts[std::size_t(rows - 1)];
                text += newline;
                for (int j = rows - 1; j >= 0; --j)
                    line(j);
            }
            forward = !forward;
        });
    }

    // These passes lie at Y = |H - s|: picture row r one row pitch higher than in the passes
    // along Y.
    forward = true;
    if (alongX) {
        const QString backwardStart = GRBL::formatGcodeNumber(double(float(columns - 1) * px));
        forEachReliefPass(height, step, rows, [&](float s, int row) {
            const auto line = [&](int i) {
                text += moveX;
                text += xTexts[std::size_t(i)];
                text += andZ;
                text += heightText(heights[std::size_t(i)][std::size_t(row)]);
                text += newline;
            };
            const QString y = reliefTwoDecimals(std::fabs(height - s));
            text += lift;
            if (forward) {
                text += QLatin1String("G1 X0 Y");
                text += y;
                text += newline;
                for (int i = 0; i < columns; ++i)
                    line(i);
            } else {
                text += moveX;
                text += backwardStart;
                text += andY;
                text += y;
                text += newline;
                for (int i = columns - 1; i >= 0; --i)
                    line(i);
            }
            forward = !forward;
        });
    }
    text += QLatin1String("G53 G0 Z0\n");
}
