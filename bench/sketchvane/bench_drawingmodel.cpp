// The drawing model on a generated drawing of 100,000 segments (lines and arcs in polylines):
// resident memory per segment, writing the drawing's XML and reading it back, and the path
// search along one polyline of 100,000 segments. The quick mode takes 1,000.
#include "bench/sketchvane/DrawingGenerator.h"
#include "bench/support/BenchSupport.h"
#include "sketchvane/model/StrukturNode.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace {

// Times and measures the drawing model in three independent steps, each of which builds its own
// data through the Bench generators, so none relies on what another left behind. Each step prints
// one line with its figures beside their target. The XML and path steps also compare a count with
// the expected one and append a warning in capitals when it differs. These warnings are text only:
// the exit status stays 0, so a caller has to read the output.
double secondsSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

void memoryPerSegment(int segments)
{
    const qint64 before = Bench::statusBytes("VmRSS");
    StrukturGraphMap drawing = Bench::makeDrawing(segments);
    // Has to be read while the drawing is still alive, since the figure is the growth in resident
    // memory between the two readings.
    const qint64 after = Bench::statusBytes("VmRSS");
    size_t nodes = 0;
    size_t connections = 0;
    for (const auto& entry : drawing) {
        nodes += entry.second->getNodes().size();
        connections += entry.second->getConnections().size();
    }
    // A segment is one connection, so nodes and graphs are charged to the connections: growth of
    // 150,000,000 bytes over 100,000 connections prints 1500.
    std::printf("memory: %zu connections, %zu nodes in %zu graphs: %.0f bytes per segment "
                "(target under 1536)\n",
                connections, nodes, drawing.size(), double(after - before) / double(connections));
}

void xmlRoundTrip(int segments)
{
    StrukturGraphMap drawing = Bench::makeDrawing(segments);

    QElapsedTimer timer;
    timer.start();
    QDomDocument document;
    QDomElement cad = document.createElement(QStringLiteral("CAD"));
    document.appendChild(cad);
    for (const auto& entry : drawing)
        entry.second->getXML(cad, document);
    const QString text = document.toString();
    const double writeSeconds = secondsSince(timer);

    timer.restart();
    QDomDocument parsed;
    parsed.setContent(text);
    StrukturGraphMap read;
    for (QDomElement element = parsed.documentElement().firstChildElement(QStringLiteral("StrukturGraph"));
         !element.isNull(); element = element.nextSiblingElement(QStringLiteral("StrukturGraph"))) {
        auto graph = std::make_unique<StrukturGraph>(element.attribute(QStringLiteral("nr")).toUInt());
        graph->loadFromXML(element);
        // The key is the number the graph holds after loading. A second graph with the same number
        // would replace the first, and the connection count below would then fall short.
        const uint32_t nr = graph->nr;
        read[nr] = std::move(graph);
    }
    const double readSeconds = secondsSince(timer);

    size_t connections = 0;
    for (const auto& entry : read)
        connections += entry.second->getConnections().size();
    std::printf("xml: %d segments, %.1f MB of text: getXML + toString %.3f s, parse + loadFromXML "
                "%.3f s, together %.3f s (target under 0.3 s)%s\n",
                segments, text.toUtf8().size() / 1e6, writeSeconds, readSeconds,
                writeSeconds + readSeconds, connections == size_t(segments) ? "" : " READ BACK WRONG");
}

void pathSearch(int segments)
{
    const std::unique_ptr<StrukturGraph> chain = Bench::makePolyline(segments, QPointF(0, 0), false, 7);
    // The first and last entries of the node map are taken as the two ends of the chain; the check
    // below relies on this, as only a path from end to end has as many entries as the chain has
    // nodes.
    Struktur* first = StrukturNode::of(chain->getNodes().begin()->second.get());
    Struktur* last = StrukturNode::of(chain->getNodes().rbegin()->second.get());
    double best = 1e9;
    size_t length = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        length = chain->findPath(first, last).size();
        best = std::min(best, secondsSince(timer));
    }
    std::printf("findPath + backtrack along a chain of %zu nodes: %.2f ms, best of 5 (target "
                "under 20 ms)%s\n",
                chain->getNodes().size(), best * 1e3,
                length == chain->getNodes().size() ? "" : " WRONG PATH");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int segments = Bench::size(100000, 1000);
    std::printf("cores: %d\n", QThread::idealThreadCount());
    // Runs first, because memory freed by the other steps may stay with the process and be reused,
    // which would make the growth look too small.
    memoryPerSegment(segments);
    xmlRoundTrip(segments);
    pathSearch(segments);
    return 0;
}
