#pragma once

#include "vantrell/view3d/GcodeWordParser.h"
#include "vantrell/view3d/ToolPath.h"

#include <QVector4D>
#include <Qt3DRender/QGeometry>

namespace Qt3DRender {
class QAttribute;
class QBuffer;
} // namespace Qt3DRender

// The tool path of one program (see ToolPath) as the vertex buffer that the preview draws as a
// single line strip: one float3 position per vertex, tightly packed, and one upward normal for the
// whole path. The path is built from the records here, or built beforehand on another thread and
// handed over, which only shares its bytes with the buffer. The scene's bounding volume of the
// path is found from the two corners of its box, not from every vertex.
class PathGeometry : public Qt3DRender::QGeometry
{
    Q_OBJECT
public:
    explicit PathGeometry(Qt3DCore::QNode* parent = nullptr);
    ~PathGeometry() override;

    // Builds the path of the records into the vertex buffer; meant to be called once per geometry.
    void setGcode(const QVector<GcodeWordParser>& records);
    // Puts a path built beforehand into the vertex buffer.
    void setPath(const ToolPath& built);
    int vertexCount() const { return path.vertexCount(); }
    // (minX, minY, maxX, maxY) in G-code X and Y over the end points of the G1 moves; without G1
    // moves (FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX).
    QVector4D getExtents() const { return path.getExtents(); }

private:
    Qt3DRender::QBuffer* buffer;
    Qt3DRender::QAttribute* positionAttribute;
    // The lowest and the highest corner of the path's box.
    Qt3DRender::QBuffer* cornerBuffer;
    Qt3DRender::QAttribute* cornerAttribute;
    // The buffer shares the path's bytes.
    ToolPath path;
};
