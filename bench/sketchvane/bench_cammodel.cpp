// The CAM model: the "BasicGcode" element of one operation with 1,000,000 points (half input
// contours, half tool paths) written and read back, with the peak memory per point; and the
// G-code text of a layer of 10,000 operations over 100 cutters, 2 KB each. The quick mode takes
// 10,000 points and 100 operations over 10 cutters.
#include "bench/support/BenchSupport.h"
#include "tests/sketchvane/cam/CamFixture.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>

using CamFixture::TextOperation;

namespace {

// main runs two measurements that share no data. The first lets an operation calculate its tool
// paths from generated rings, sends it through XML text into a second operation, and then makes a
// similar trip with bare DOM calls, so that the DOM's share of the time can be seen. The second
// fills a layer with text operations and times the making of its whole text. A round trip that
// fails its check is marked in the printed line, while the exit code stays 0.
const int PointsPerPolygon = 1000;

double secondsSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// Closed wavy rings of drawing coordinates with four decimals, as offsetting makes them.
std::vector<GcodePolygon> rings(int count)
{
    std::vector<GcodePolygon> list(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r) {
        GcodePolygon& ring = list[size_t(r)];
        ring.reserve(PointsPerPolygon);
        // Forty rings make a row, 25 apart: ring 85 sits in column 5 of row 2, at (125, 50). The
        // radius reaches 10.5 at most, so neighbours never touch.
        const QPointF centre(r % 40 * 25.0, r / 40 * 25.0);
        // The loop makes 999 points and the first one is appended again to close the ring, which
        // gives exactly PointsPerPolygon. The angle is divided by 999 for the same reason, so the
        // closing step is as long as the others.
        for (int i = 0; i + 1 < PointsPerPolygon; ++i) {
            const double angle = 2 * M_PI * i / (PointsPerPolygon - 1);
            const double radius = 10.0 + 0.5 * std::sin(7 * angle);
            // Scaling by 1e4, rounding and scaling back keeps four decimals: 12.345678 becomes
            // 12.3457.
            ring << QPointF(std::round((centre.x() + radius * std::cos(angle)) * 1e4) / 1e4,
                            std::round((centre.y() + radius * std::sin(angle)) * 1e4) / 1e4);
        }
        ring << ring.first();
        // Only the flag alternates; the points run the same way round in every ring.
        ring.clockwise = r % 2 == 0;
    }
    return list;
}

// The closing point of a ring counts as well, so a ring adds 1000.
size_t pointsOf(const std::vector<GcodePolygon>& polygons)
{
    size_t points = 0;
    for (const GcodePolygon& polygon : polygons)
        points += size_t(polygon.size());
    return points;
}

// The same element tree built, written, parsed and walked with the DOM's own calls alone: what
// the DOM costs without any code of ours.
void bareDom(const std::vector<GcodePolygon>& polygons, size_t total)
{
    // total has to be twice the points in polygons, because the tree is built from two copies of
    // them; otherwise the count at the end reports a mismatch.
    QElapsedTimer timer;
    timer.start();
    QString text;
    {
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("BasicPoly"));
        document.appendChild(root);
        for (int copy = 0; copy < 2; ++copy) {
            for (const GcodePolygon& polygon : polygons) {
                QDomElement element = document.createElement(QStringLiteral("GcodePolygon"));
                root.appendChild(element);
                element.setAttribute(QStringLiteral("clockwise"), int(polygon.clockwise));
                for (const QPointF& p : polygon) {
                    QDomElement point = document.createElement(QStringLiteral("Point"));
                    element.appendChild(point);
                    point.setAttribute(QStringLiteral("x"), p.x());
                    point.setAttribute(QStringLiteral("y"), p.y());
                }
            }
        }
        text = document.toString();
    }
    const double writeSeconds = secondsSince(timer);
    timer.restart();
    size_t read = 0;
    {
        QDomDocument document;
        // The result of the parse is not looked at here: a text that fails to parse leaves no
        // points to walk, and the count then differs from total.
        document.setContent(text);
        for (QDomElement element = document.documentElement().firstChildElement(); !element.isNull();
             element = element.nextSiblingElement()) {
            for (QDomElement point = element.firstChildElement(); !point.isNull(); point = point.nextSiblingElement()) {
                const QPointF p(point.attribute(QStringLiteral("x")).toDouble(), point.attribute(QStringLiteral("y")).toDouble());
                // Using both coordinates in the test makes the walk depend on each converted
                // number, so the conversions cannot be dropped as unused.
                read += std::isfinite(p.x() + p.y()) ? 1 : 0;
            }
        }
    }
    const double readSeconds = secondsSince(timer);
    std::printf("  the DOM alone, same %zu points: build + toString %.3f s, parse + walk %.3f s, together %.3f s%s\n",
                total, writeSeconds, readSeconds, writeSeconds + readSeconds, read == total ? "" : " READ BACK WRONG");
}

void xmlRoundTrip(int points)
{
    // Half of the polygons are input: 1,000,000 points make 1000 polygons and thus 500 rings. The
    // minimum of 2 keeps at least one ring for small arguments, which the comparison of last
    // points needs.
    const int polygons = std::max(2, points / PointsPerPolygon);
    TextOperation operation;
    operation.addPolygons(rings(polygons / 2));
    operation.calculate();
    const size_t total = pointsOf(operation.getInputPolygons()) + pointsOf(operation.getOutputPolygons());
    // The base is read once the operation exists, so its own points are not counted in either
    // peak. The reading peak does include the text, which is still held then.
    const qint64 base = Bench::statusBytes("VmRSS");

    Bench::resetPeak();
    QElapsedTimer timer;
    timer.start();
    QString text;
    {
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("CutGcode"));
        document.appendChild(root);
        operation.getXML(root, document);
        text = document.toString();
    }
    const double writeSeconds = secondsSince(timer);
    const qint64 writePeak = Bench::statusBytes("VmHWM") - base;

    Bench::resetPeak();
    timer.restart();
    TextOperation read;
    {
        QDomDocument document;
        document.setContent(text);
        // getXML was given the root element to write into, so the operation's element is looked up
        // as a child of the root.
        QDomElement element = document.documentElement().firstChildElement(QStringLiteral("BasicGcode"));
        read.loadFromXML(element);
    }
    const double readSeconds = secondsSince(timer);
    const qint64 readPeak = Bench::statusBytes("VmHWM") - base;

    // The check covers the number of points and the last point of the last tool path, not every
    // coordinate. The count comes first, so an operation that was read back empty never reaches
    // back().
    const bool same = pointsOf(read.getInputPolygons()) + pointsOf(read.getOutputPolygons()) == total
        && read.getOutputPolygons().back().last() == operation.getOutputPolygons().back().last();
    std::printf("BasicGcode xml: %zu points, %.1f MB of text: getXML + toString %.3f s, parse + loadFromXML "
                "%.3f s, together %.3f s (target under 2 s); peak %.0f bytes per point writing, %.0f "
                "reading%s\n",
                total, text.toUtf8().size() / 1e6, writeSeconds, readSeconds, writeSeconds + readSeconds,
                double(writePeak) / double(total), double(readPeak) / double(total), same ? "" : " READ BACK WRONG");
    // The input polygons go in alone, since bareDom writes them twice to match the total of input
    // and output.
    bareDom(operation.getInputPolygons(), total);
}

void layerText(int operations, int cutters)
{
    // The operations keep pointers to these cutters, so the list is complete before the first
    // address is taken and is not changed afterwards.
    std::deque<DMFraeser> tools;
    for (int c = 0; c < cutters; ++c)
        tools.push_back(CamFixture::cutter(c, c + 1, QStringLiteral("Holz"), 3, 12000));
    // About 2 KB of moves per operation.
    QString moves;
    // A line such as "X100.500 Y-200.250" has 19 characters with its line break, so the loop stops
    // after 108 lines at 2052 characters.
    for (int i = 0; moves.size() < 2048; ++i)
        moves += QStringLiteral("X%1.500 Y-%2.250\n").arg(100 + i).arg(200 + i);
    CAMLayer layer;
    for (int i = 0; i < operations; ++i) {
        auto* operation = new TextOperation(QStringLiteral("G0 X1.000 Y-1.000\n"), moves);
        // Every cutter's operations spread over the whole layer.
        operation->setCutter(&tools[size_t(i % cutters)]);
        layer.addGcode(operation);
    }
    double best = 1e9;
    int length = 0;
    for (int run = 0; run < 5; ++run) {
        // Every run starts with no cutter from an earlier layer, so all five export under the same
        // condition.
        layer.setPreviousCutter(nullptr);
        QElapsedTimer timer;
        timer.start();
        // The size counts characters, not bytes. The text is a temporary that is freed within this
        // statement, so releasing it is timed too.
        length = layer.exportToString().size();
        best = std::min(best, secondsSince(timer));
    }
    std::printf("layer text: %d operations over %d cutters, %.1f MB: %.1f ms, best of 5 (target under "
                "50 ms)\n",
                operations, cutters, length / 1e6, best * 1e3);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::printf("cores: %d\n", QThread::idealThreadCount());
    // The XML part measures memory and runs first, before the layer's operations and texts take up
    // any.
    xmlRoundTrip(Bench::size(1000000, 10000));
    layerText(Bench::size(10000, 100), Bench::size(100, 10));
    return 0;
}
