#include "vantrell/view3d/PathGeometry.h"

#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>

PathGeometry::PathGeometry(Qt3DCore::QNode* parent)
    : Qt3DRender::QGeometry(parent),
      buffer(new Qt3DRender::QBuffer(this)),
      positionAttribute(new Qt3DRender::QAttribute(this)),
      cornerBuffer(new Qt3DRender::QBuffer(this)),
      cornerAttribute(new Qt3DRender::QAttribute(this))
{
    positionAttribute->setName(Qt3DRender::QAttribute::defaultPositionAttributeName());
    positionAttribute->setVertexBaseType(Qt3DRender::QAttribute::Float);
    positionAttribute->setVertexSize(ToolPath::FloatsPerVertex);
    positionAttribute->setAttributeType(Qt3DRender::QAttribute::VertexAttribute);
    positionAttribute->setByteStride(0);
    positionAttribute->setBuffer(buffer);
    addAttribute(positionAttribute);

    // Lit materials need a normal. The path has one for all its vertices (read once per instance),
    // facing up, so that the light from above shows it in its material's colour.
    auto* normalBuffer = new Qt3DRender::QBuffer(this);
    const float up[ToolPath::FloatsPerVertex] = {0, 1, 0};
    normalBuffer->setData(QByteArray(reinterpret_cast<const char*>(up), sizeof up));
    auto* normal = new Qt3DRender::QAttribute(this);
    normal->setName(Qt3DRender::QAttribute::defaultNormalAttributeName());
    normal->setVertexBaseType(Qt3DRender::QAttribute::Float);
    normal->setVertexSize(ToolPath::FloatsPerVertex);
    normal->setAttributeType(Qt3DRender::QAttribute::VertexAttribute);
    normal->setBuffer(normalBuffer);
    normal->setCount(1);
    normal->setDivisor(1);
    addAttribute(normal);

    // Qt 3D makes the bounding sphere it culls with from the points of this attribute. From every
    // vertex, a million of them took a frame's time or more, which the window waited for; the
    // sphere through the two corners of the path's box holds the whole path as well, and the
    // geometry's extents are the corners either way. Not drawn: it is not one of the geometry's
    // attributes.
    cornerAttribute->setName(QStringLiteral("boxCorner"));
    cornerAttribute->setVertexBaseType(Qt3DRender::QAttribute::Float);
    cornerAttribute->setVertexSize(ToolPath::FloatsPerVertex);
    cornerAttribute->setAttributeType(Qt3DRender::QAttribute::VertexAttribute);
    cornerAttribute->setBuffer(cornerBuffer);
    setBoundingVolumePositionAttribute(cornerAttribute);
}

PathGeometry::~PathGeometry() = default;

void PathGeometry::setGcode(const QVector<GcodeWordParser>& records)
{
    setPath(ToolPath(records));
}

void PathGeometry::setPath(const ToolPath& built)
{
    path = built;
    buffer->setData(path.vertexBytes());
    positionAttribute->setCount(uint(path.vertexCount()));
    const QVector3D low = path.lowestCorner();
    const QVector3D high = path.highestCorner();
    const float corners[2 * ToolPath::FloatsPerVertex] = {low.x(), low.y(), low.z(), high.x(), high.y(), high.z()};
    cornerBuffer->setData(QByteArray(reinterpret_cast<const char*>(corners), sizeof corners));
    cornerAttribute->setCount(path.vertexCount() > 0 ? 2 : 0);
}
