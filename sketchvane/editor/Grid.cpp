#include "sketchvane/editor/Grid.h"

#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/ModuleRegistry.h"

#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The zoom above which each finer spacing takes over, finest first.
const struct
{
    double aboveZoom;
    double spacing;
} GridSteps[] = {{500.0, 0.5}, {50.0, 5.0}, {5.0, 50.0}};
const double CoarsestSpacing = 500.0;
// Dots mark every tenth of the spacing; their radius is a 25th of the dot step.
const double DotsPerLine = 10.0;
const double DotRadiusPerStep = 1.0 / 25.0;

const QColor LineColor(150, 150, 150, 255);
const QColor DotColor(170, 170, 170, 255);

// The multiples of `step` from the first one at or after `from` toward zero, while they stay
// below `to`. Counted rather than summed up, so that far from the origin, where adding a step
// no longer changes a coordinate, the walk still ends.
struct Steps
{
    Steps(double from, double to, double step) : first(step * std::trunc(from / step)), step(step)
    {
        const double span = std::ceil((to - first) / step);
        count = span > 0 ? qint64(std::min(span, MaxSteps)) : 0;
    }
    double at(qint64 i) const { return first + double(i) * step; }

    // More than any view shows: the spacing keeps the dot step above 25 pixels.
    static constexpr double MaxSteps = 1e5;
    double first;
    double step;
    qint64 count;
};

} // namespace

Grid::Grid()
{
    zLevel = 2;
}

double Grid::spacingFor(double zoom)
{
    for (const auto& step : GridSteps)
        if (zoom > step.aboveZoom)
            return step.spacing;
    return CoarsestSpacing;
}

void Grid::render(QPainter* painter)
{
    RenderEngine2D* view = ModuleRegistry::instance()->getRenderEngine();
    if (!view)
        return;
    const Camera* camera = view->getCamera();
    const QPointF topLeft = camera->topLeftWorld();
    const double zoom = camera->getZoom();
    const double x0 = topLeft.x();
    const double y0 = topLeft.y();
    const double x1 = (view->width() - 1) / zoom + x0;
    const double y1 = (view->height() - 1) / zoom + y0;
    spacing = spacingFor(zoom);

    painter->setPen(QPen(LineColor, 0));
    painter->setBrush(Qt::NoBrush);
    const Steps columns(x0, x1, spacing);
    for (qint64 i = 0; i < columns.count; ++i)
        painter->drawLine(QLineF(columns.at(i), y0, columns.at(i), y1));
    const Steps rows(y0, y1, spacing);
    for (qint64 i = 0; i < rows.count; ++i)
        painter->drawLine(QLineF(x0, rows.at(i), x1, rows.at(i)));

    const double step = spacing / DotsPerLine;
    const double radius = step * DotRadiusPerStep;
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(DotColor, Qt::SolidPattern));
    const Steps dotColumns(x0, x1, step);
    const Steps dotRows(y0, y1, step);
    for (qint64 i = 0; i < dotColumns.count; ++i)
        for (qint64 j = 0; j < dotRows.count; ++j)
            painter->drawEllipse(QPointF(dotColumns.at(i), dotRows.at(j)), radius, radius);
}

double Grid::getDistance(QPointF p, std::shared_ptr<DistanceObject>& nearest)
{
    const double step = spacing / DotsPerLine;
    // Halves round upwards (-2.5 to -2, 2.5 to 3).
    const auto snapped = [step](double v) { return std::floor(v / step + 0.5) * step; };
    snapPoint = QPointF(snapped(p.x()), snapped(p.y()));
    nearest = shared_from_this();
    return QLineF(p, snapPoint).length();
}
