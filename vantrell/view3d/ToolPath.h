#pragma once

#include "vantrell/view3d/GcodeWordParser.h"

#include <QByteArray>
#include <QVector3D>
#include <QVector4D>
#include <cfloat>

// The tool path of one program as the bytes of a vertex buffer (x, y, z floats of every vertex,
// tightly packed, in drawing order) and the extents of its feed moves. Building it is the slow part
// of showing a program and touches no scene object, so it runs on any thread; PathGeometry hands
// the bytes to the scene.
//
// It reads what a preview needs: G0 and G1 moves, G2 and G3 arcs in R or I/J/K form (about ten
// segments per radian, drawn flat at the start height), G20 and G21, and axis words without a G
// word, which repeat the last motion. Coordinates are always absolute; G90, G91, G92 and every
// other code leave the path alone. Scene coordinates are the 3D view's: scene x = X, scene y = Z
// (up), scene z = -Y. Every vertex is finite, whatever the program holds.
class ToolPath
{
public:
    static constexpr int FloatsPerVertex = 3;
    static constexpr int BytesPerVertex = FloatsPerVertex * int(sizeof(float));

    // No path: no vertex, no extents.
    ToolPath() = default;
    // The path of the records. It starts at the first X/Y pair of the program, taken as written;
    // the first three vertices of a path longer than ten are left out.
    explicit ToolPath(const QVector<GcodeWordParser>& records);

    const QByteArray& vertexBytes() const { return vertices; }
    int vertexCount() const { return vertices.size() / BytesPerVertex; }
    // (minX, minY, maxX, maxY) in G-code X and Y over the end points of the G1 moves; arcs and
    // rapid moves do not count. Without G1 moves (FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX).
    QVector4D getExtents() const { return extents; }
    // The corners of the box around the vertices in scene coordinates: the lowest and the highest
    // value of each coordinate; both zero without vertices.
    QVector3D lowestCorner() const { return lowest; }
    QVector3D highestCorner() const { return highest; }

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
    void findCorners();

    QByteArray vertices;
    QVector4D extents{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    QVector3D lowest;
    QVector3D highest;
    // While the path is built: the tool position in scene coordinates, the last programmed X, Y, Z
    // in millimetres, the modal motion and the unit factor (1 for millimetres, 25.4 for inches).
    QVector3D position;
    QVector3D lastTarget;
    Motion motionMode = GcodeWordParser::NoMotion;
    float unitFactor = 1.0f;
};
