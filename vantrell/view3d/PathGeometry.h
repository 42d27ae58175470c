#pragma once

#include "vantrell/view3d/GcodeWordParser.h"

#include <QByteArray>
#include <QVector3D>
#include <QVector4D>
#include <Qt3DRender/QGeometry>

namespace Qt3DRender {
class QAttribute;
class QBuffer;
} // namespace Qt3DRender

// The tool path of one program as a vertex buffer that the preview draws as a single line strip
// (one float3 position per vertex, tightly packed; one upward normal for the whole path), with
// the extents of its feed moves.
//
// It reads what a preview needs: G0 and G1 moves, G2 and G3 arcs in R or I/J/K form (about ten
// segments per radian, drawn flat at the start height), G20 and G21, and axis words without a G
// word, which repeat the last motion. Coordinates are always absolute; G90, G91, G92 and every
// other code leave the path alone. Scene coordinates are the 3D view's: scene x = X, scene y = Z
// (up), scene z = -Y. Every vertex is finite, whatever the program holds.
class PathGeometry : public Qt3DRender::QGeometry
{
    Q_OBJECT
public:
    explicit PathGeometry(Qt3DCore::QNode* parent = nullptr);
    ~PathGeometry() override;

    // Builds the path of the records into the vertex buffer; meant to be called once per geometry.
    // The path starts at the first X/Y pair of the program, taken as written; the first three
    // vertices of a path longer than ten are left out.
    void setGcode(const QVector<GcodeWordParser>& records);
    int vertexCount() const;
    // (minX, minY, maxX, maxY) in G-code X and Y over the end points of the G1 moves; arcs and
    // rapid moves do not count. Without G1 moves (FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX).
    QVector4D getExtents() const { return extents; }

private:
    using Motion = GcodeWordParser::Motion;

    // Sets the start position; returns the record the drawing begins with.
    int findStart(const QVector<GcodeWordParser>& records);
    void addMove(Motion motion, const GcodeWordParser& record);
    void addArc(bool clockwise, const GcodeWordParser& record);
    // The programmed end point in millimetres (G-code axes); absent axes keep the last target.
    QVector3D readTarget(const GcodeWordParser& record);
    void appendVertex(const QVector3D& point);
    void widenExtents(const QVector3D& target);

    Qt3DRender::QBuffer* buffer;
    Qt3DRender::QAttribute* positionAttribute;
    // x, y, z floats of every vertex in drawing order; the buffer shares these bytes.
    QByteArray vertices;
    QVector4D extents;
    // The tool position in scene coordinates.
    QVector3D position;
    // The last programmed X, Y, Z in millimetres.
    QVector3D lastTarget;
    Motion motionMode = GcodeWordParser::NoMotion;
    // 1 for millimetres (G21), 25.4 for inches (G20).
    float unitFactor = 1.0f;
};
