/*
 * Lays a back-and-forth grid of probe points over a job's bounding box, turns it into probing
 * messages and interpolates the probed heights into a Z correction. The constructor fixes the
 * points once; buildProbeMessages() passes out addresses into that array and the replies put the
 * heights there, so the array must not be resized afterwards. heightAt() gives useful corrections
 * only once the replies are in: it picks a cell, takes three of its corners and intersects their
 * plane.
 */
#include "vantrell/workflows/ProbeGrid.h"

#include "vantrell/grbl/Probe.h"
#include "vantrell/workflows/WorkflowsLog.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The largest step between probe points, in millimetres.
const float kGridStepLimit = 10.0f;
// Corners closer together than this (in square millimetres of the X/Y plane) span no plane.
const float kGridFlatDeterminant = 1e-9f;

// Fixed notation keeps exponents out of the G-code: 0.00001 becomes 0.000010, not 1e-05.
QString gridNumber(float value)
{
    return QString::number(value, 'f', 6);
}

float planarDistance(const QVector3D& a, float x, float y)
{
    return std::hypot(a.x() - x, a.y() - y);
}

} // namespace

ProbeGrid::ProbeGrid(float x0, float y0, float x1, float y1, QVector3D machineOrigin)
    : machineOrigin(machineOrigin), x0(x0), y0(y0)
{
    // The extra 0.001 keeps a box without width from collapsing: its two columns still lie 0.001
    // apart, so a cell's corners can span a plane.
    const float x1p = float(double(x1) + 0.001);
    const float y1p = float(double(y1) + 0.001);
    stepX = fitStep(kGridStepLimit, x1p - x0);
    stepY = fitStep(kGridStepLimit, y1p - y0);

    float y = y0;
    float d = stepY;
    // For a box from 0 to 25, stepX is about 8.337 and x takes 0, 8.337, 16.674 and 25.011, the
    // last cut to 25.001.
    for (float x = x0; x < stepX + x1p; x += stepX) {
        rows = 0;
        while (y < stepY + y1p && y > y0 - stepY) {
            points.append(QVector4D(std::min(x, x1p), std::max(y0, std::min(y, y1p)), 0, 0));
            ++rows;
            y += d;
        }
        // The next column starts at the edge just reached, not at the overshot y. Columns in both
        // directions get equally many points, which pointIndex() relies on.
        y = d > 0 ? y1p : y0;
        d = -d;
        ++columns;
    }
    qCDebug(lcWorkflows) << "Steps" << columns;
    qCDebug(lcWorkflows) << "Step size " << stepX;
}

// The added 0.01 puts the step after the last one clearly past the constructor's loop bounds,
// where rounding could otherwise append a duplicate point.
float ProbeGrid::fitStep(float limit, float length)
{
    const float span = length + 0.01f;
    for (int n = 1; n <= 9999; ++n)
        if (span / float(n) <= limit)
            return span / float(n);
    return span / 10000.0f;
}

// Odd columns are stored from high Y to low: with 4 rows, column 1, row 0 is 1 * 4 + (3 - 0) = 7.
int ProbeGrid::pointIndex(int column, int row) const
{
    column = std::max(0, std::min(column, columns - 1));
    row = std::max(0, std::min(row, rows - 1));
    return column % 2 == 0 ? column * rows + row : column * rows + (rows - 1 - row);
}

QString ProbeGrid::depthText(float depth)
{
    return std::isnan(depth) ? QStringLiteral("-66") : QString::number(depth, 'f', 2);
}

void ProbeGrid::addMessage(const QString& text)
{
    auto message = GRBL::Message::makeMessage<GRBL::Message::GrblMessage>(int(GRBL::Message::GrblMessage::Queued));
    message->setData(text.toUtf8());
    messages.append(message);
}

void ProbeGrid::addProbe(const QString& text, int point)
{
    auto probe = GRBL::Message::makeMessage<GRBL::Message::Probe>(&points[point]);
    probe->setData(text.toUtf8());
    messages.append(probe);
}

QList<GRBL::Message::GrblMessagePtr> ProbeGrid::buildProbeMessages(float firstDepth)
{
    if (!messages.isEmpty() || points.isEmpty())
        return messages;
    // G92.1 clears the offsets so that the first move can add the machine origin; the G92 after
    // that move gives the spot its program coordinates.
    for (const char* line : {"M5\n", "G21\n", "G90\n", "G92.1\n"})
        addMessage(QLatin1String(line));
    const QVector4D& first = points.first();
    addMessage(QStringLiteral("G0 X") + gridNumber(first.x() + machineOrigin.x()) + QStringLiteral(" Y")
               + gridNumber(first.y() + machineOrigin.y()) + QLatin1Char('\n'));
    addMessage(QStringLiteral("G92 X") + gridNumber(first.x()) + QStringLiteral(" Y") + gridNumber(first.y())
               + QLatin1Char('\n'));
    addProbe(QStringLiteral("G38.2 Z") + depthText(firstDepth) + QStringLiteral(" F100\n"), 0);
    // Each contact becomes Z0, so the lift and the probe's limit count from the previous point and
    // height differences do not add up across the board.
    for (int i = 1; i < points.size(); ++i) {
        addMessage(QStringLiteral("G92 Z0\n"));
        addMessage(QStringLiteral("G0 Z2\n"));
        addMessage(QStringLiteral("G0 X") + gridNumber(points[i].x()) + QStringLiteral(" Y")
                   + gridNumber(points[i].y()) + QLatin1Char('\n'));
        addProbe(QStringLiteral("G38.2 Z-4.0 F100\n"), i);
    }
    addMessage(QStringLiteral("G0 Z10\n"));
    return messages;
}

// Follows a vertical ray from q to the plane; det is twice the signed area of the triangle seen
// from above. With p1 (10, 0, 1), p2 (0, 10, 0), p3 (0, 0, 0) and q (5, 0, 0), det is -100, the
// dot product -50 and the height 0.5.
float ProbeGrid::planeHeight(const QVector3D& p1, const QVector3D& p2, const QVector3D& p3, const QVector3D& q)
{
    const QVector3D e1 = p1 - p3;
    const QVector3D e2 = p2 - p3;
    const QVector3D p = QVector3D::crossProduct(QVector3D(0, 0, 1), e2);
    const float det = QVector3D::dotProduct(e1, p);
    if (std::abs(det) < kGridFlatDeterminant)
        return std::numeric_limits<float>::quiet_NaN();
    const QVector3D t = q - p3;
    const QVector3D qq = QVector3D::crossProduct(t, e1);
    return q.z() + QVector3D::dotProduct(e2, qq) * (1.0f / det);
}

float ProbeGrid::heightAt(float x, float y) const
{
    qCDebug(lcWorkflows).noquote() << "X:" + QString::number(x, 'g', 6) + "Y:" + QString::number(y, 'g', 6);
    // The cell of the point; a point off the grid takes the nearest cell, so that its four
    // corners stay apart.
    const int c = std::max(0, std::min(int((x - x0) / stepX), columns - 2));
    const int r = std::max(0, std::min(int((y - y0) / stepY), rows - 2));
    int corners[3] = {pointIndex(c, r), pointIndex(c + 1, r), pointIndex(c, r + 1)};
    // The diagonal corner starts as the one left out; each swap below leaves the farther of two
    // corners here, and a tie changes nothing.
    int dropped = pointIndex(c + 1, r + 1);
    qCDebug(lcWorkflows) << corners[0] << corners[1] << corners[2] << dropped;
    // The corner farthest from the point is left out.
    for (int& corner : corners)
        if (planarDistance(points[corner].toVector3D(), x, y) > planarDistance(points[dropped].toVector3D(), x, y))
            std::swap(corner, dropped);
    const QVector3D p1 = points[corners[0]].toVector3D();
    const QVector3D p2 = points[corners[1]].toVector3D();
    const QVector3D p3 = points[corners[2]].toVector3D();
    float height = planeHeight(p1, p2, p3, QVector3D(x, y, 0));
    if (std::isnan(height)) {
        const QVector3D* nearest = &p1;
        for (const QVector3D* corner : {&p2, &p3})
            if (planarDistance(*corner, x, y) < planarDistance(*nearest, x, y))
                nearest = corner;
        height = nearest->z();
    }
    qCDebug(lcWorkflows) << "V3" << p1 << p2 << p3 << height;
    return height - points.first().z();
}

QVector3D ProbeGrid::firstPoint() const
{
    return points.isEmpty() ? QVector3D() : points.first().toVector3D();
}

float ProbeGrid::firstHeight() const
{
    return points.isEmpty() ? 0.0f : points.first().z();
}

void ProbeGrid::dumpPoints() const
{
    if (!lcWorkflows().isDebugEnabled())
        return;
    for (const QVector4D& point : points)
        qCDebug(lcWorkflows) << point.toVector3D();
    const QVector3D first = firstPoint();
    const QVector3D sample = first + QVector3D(stepX * 0.5f, stepY * 0.5f, 0);
    qCDebug(lcWorkflows) << first << sample << heightAt(sample.x(), sample.y());
}
