#pragma once

#include <QObject>
#include <QPointF>
#include <QPolygonF>
#include <QTransform>
#include <QVector>
#include <memory>
#include <vector>

class StrukturGraph;
class StrukturPoint;

// One end of one imported polyline.
struct LineEnd
{
    bool isStart = true;
    // As read from the file (y up, untransformed).
    QPointF point;
    const QPolygonF* line = nullptr;
    std::shared_ptr<StrukturPoint> node;
    LineEnd* partner = nullptr;
    // Creation order, which is also the order of the candidates.
    int index = 0;
};

// Turns the polylines of a DXF import into drawing geometry: every distinct polyline end one
// point (ends closer than 0.001 in x and in y to the earliest end that has no point yet share
// that end's point; there is no chaining through ends that joined it), every interior vertex a
// point of its own, every segment a line; all in one new graph, handed to the CAD container and
// split into its connected pieces. Points go through the preview's transforms, so they land
// where the preview showed them.
//
// Ends are matched through a hash grid of cell 0.001 over the neighbouring cells; the matches
// come in candidate order, so the result is that of comparing each end with every candidate.
class GraphBuilder : public QObject
{
    Q_OBJECT
public:
    static constexpr double Tolerance = 0.001;

    explicit GraphBuilder(QObject* parent = nullptr);
    ~GraphBuilder() override;

    void setMatrices(const QVector<QTransform>& transforms);
    // fillMap, createNodes, buildGraph. The graph goes to the registered CAD container; without
    // one it is kept (takeGraph).
    void build(const QVector<QPolygonF>& lines);

    // The steps of build.
    void fillMap(const QVector<QPolygonF>& lines);
    void createNodes();
    // The candidates within the tolerance of `end`'s point, in candidate order.
    std::vector<LineEnd*> findSamePositionPoints(const LineEnd& end);
    void buildGraph();
    QPointF transformPoint(QPointF point) const;

    // For every end in creation order, the index of the end whose point it took (its anchor).
    std::vector<int> anchors() const;
    // The graph built when no CAD container took it.
    std::unique_ptr<StrukturGraph> takeGraph();

private:
    struct Grid;

    void dropCandidate(const LineEnd& end);

    std::vector<std::unique_ptr<LineEnd>> ends;
    std::vector<std::shared_ptr<StrukturPoint>> endPoints;
    // The preview's five transforms as one.
    QTransform composed;
    std::unique_ptr<Grid> candidates;
    std::unique_ptr<StrukturGraph> unclaimed;
};
