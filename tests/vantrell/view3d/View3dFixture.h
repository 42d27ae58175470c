#pragma once

// What the 3D view tests share: the components of an entity, the named parts of a scene, the
// G-code page's program as the scene holds it, vectors compared to written-out values within a
// tolerance, the real programs of tests/data/cncjs, the feed-move plane of a program without feed
// moves and a camera placed as the 3D view places one.
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/view3d/MoveableObject.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QVector3D>
#include <QVector4D>
#include <Qt3DCore/QEntity>
#include <Qt3DRender/QCamera>
#include <Qt3DRender/QGeometry>
#include <Qt3DRender/QGeometryRenderer>
#include <cfloat>

namespace View3dFixture {

// The entity's one component of the type; null when it has none or several.
template<typename T>
T* component(const Qt3DCore::QEntity* entity)
{
    const QVector<T*> found = entity->componentsOfType<T>();
    return found.size() == 1 ? found.first() : nullptr;
}

// The geometry of the G-code page's program; the program must be shown.
inline const Qt3DRender::QGeometry* programGeometry(const GcodeRender& render)
{
    return render.gcodePreview.getEntities().first()->componentsOfType<Qt3DRender::QGeometryRenderer>().first()->geometry();
}

// The direct child of the root with the name; null when there is none.
inline Qt3DCore::QEntity* part(const Qt3DCore::QEntity* root, const char* name)
{
    return root->findChild<Qt3DCore::QEntity*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

inline QString text(const QVector3D& v)
{
    // + 0.0f writes -0 as 0.
    return QStringLiteral("(%1, %2, %3)").arg(v.x() + 0.0f).arg(v.y() + 0.0f).arg(v.z() + 0.0f);
}

inline bool near(const QVector3D& a, const QVector3D& b, float tolerance = 1e-3f)
{
    return a.distanceToPoint(b) <= tolerance;
}

// The non-empty lines of a program of tests/data/cncjs.
inline QStringList cncjsProgram(const char* name)
{
    QFile file(qEnvironmentVariable("VANTRELL_SOURCE_DIR") + QStringLiteral("/tests/data/cncjs/")
               + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", name);
    QStringList lines;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty())
            lines.append(QString::fromUtf8(line));
    return lines;
}

// The feed-move plane of a program with no feed moves: an empty rectangle.
inline const QVector4D NothingFed(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);

// A camera as the 3D view places one.
inline void place(Qt3DRender::QCamera* camera, const QVector3D& position, const QVector3D& viewCentre, const QVector3D& up)
{
    camera->setPosition(position);
    camera->setViewCenter(viewCentre);
    camera->setUpVector(up);
}

} // namespace View3dFixture

// Compares two vectors within the tolerance of near() and names both when they differ.
#define VIEW3D_COMPARE_NEAR(actual, expected)                                                                    \
    QVERIFY2(View3dFixture::near((actual), (expected)),                                                          \
             qPrintable(View3dFixture::text(actual) + QLatin1String(" != ") + View3dFixture::text(expected)))
