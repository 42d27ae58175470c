/*
 * Checks how Gcoderenderhelper turns program lines into one entity below a scene root, with a line
 * path, a material and, on request, a board plane as its child. A new program swaps the entity,
 * and the old one is deleted only when the event loop runs, so tests watch it through a QPointer.
 * Moving, flipping, hiding and clearing act on the current entity and must do nothing harmful when
 * there is none. The bounding box of the feed moves links the parts: it gives the plane its size
 * and the flip its shift.
 */
#include "View3dFixture.h"
#include "vantrell/view3d/Gcoderenderhelper.h"
#include "vantrell/view3d/MoveableObject.h"
#include "vantrell/view3d/PathGeometry.h"

#include <QPointer>
#include <QTest>
#include "tests/support/TestMain.h"
#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QPhongAlphaMaterial>
#include <Qt3DExtras/QPhongMaterial>
#include <Qt3DExtras/QPlaneMesh>
#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <Qt3DRender/QGeometryRenderer>
#include <cfloat>
#include <memory>

using View3dFixture::component;
using View3dFixture::NothingFed;

namespace {

// A preview under its own scene root.
struct Scene
{
    // The member initialisers have run before this body, so the root exists. The parent has to be
    // set before the first program, because the entity is created below it.
    Scene() { preview.setParentEntity(root.get()); }
    // The root is destroyed after the preview, as the 3D view host orders it.
    std::unique_ptr<Qt3DCore::QEntity> root = std::make_unique<Qt3DCore::QEntity>();
    Gcoderenderhelper preview;
};

} // namespace

// Each test builds its own Scene on the stack, so no program, position or enabled state passes
// from one test to the next.
class TestGcoderenderhelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void programEntity();
    void nextProgramReplacesTheEntity();
    void emptyProgram();
    void clear();
    void heightAndPosition();
    void flip();
    void boundingBox_data();
    void boundingBox();
    void boardPlane();
    void enableAndDisable();
    void sceneDestroyedFirst();
};

void TestGcoderenderhelper::programEntity()
{
    Scene scene;
    const QStringList lines{"G0 X0 Y0", "", "G1 X10 Y5 Z-1", "", "(end)"};
    scene.preview.setGcode(lines);
    QCOMPARE(scene.preview.getGcode().size(), 3);
    QCOMPARE(scene.preview.getGcode().at(1).getLine(), QStringLiteral("G1 X10 Y5 Z-1"));
    QCOMPARE(scene.preview.getGcode().at(2).getLine(), QStringLiteral("(end)"));

    QCOMPARE(scene.preview.getEntities().size(), 1);
    MoveableObject* entity = scene.preview.getEntities().first();
    QCOMPARE(entity->parent(), scene.root.get());
    QCOMPARE(entity->getOwner(), &scene.preview);
    QCOMPARE(scene.preview.getPosition(), QVector3D(0, 0, 0));

    auto* renderer = component<Qt3DRender::QGeometryRenderer>(entity);
    QVERIFY(renderer);
    auto* geometry = qobject_cast<PathGeometry*>(renderer->geometry());
    QVERIFY(geometry);
    QCOMPARE(geometry->vertexCount(), 3);
    // The renderer's count has to follow the geometry's, since it decides how much of the buffer
    // is drawn; a line strip joins each vertex to the one before it.
    QCOMPARE(renderer->vertexCount(), 3);
    QCOMPARE(renderer->primitiveType(), Qt3DRender::QGeometryRenderer::LineStrip);
    QCOMPARE(renderer->instanceCount(), 1);
    QCOMPARE(renderer->indexOffset(), 0);
    QCOMPARE(renderer->firstInstance(), 0);
    QVERIFY(!renderer->primitiveRestartEnabled());

    auto* material = component<Qt3DExtras::QPhongMaterial>(entity);
    QVERIFY(material);
    QCOMPARE(material->diffuse(), QColor(255, 97, 48));
    QCOMPARE(material->specular(), QColor(255, 97, 48));
    QCOMPARE(material->shininess(), 1.0f);
}

void TestGcoderenderhelper::nextProgramReplacesTheEntity()
{
    Scene scene;
    scene.preview.setGcode({"G0 X0 Y0", "G1 X1"});
    // A QPointer turns null when its object is deleted, so it can be tested later without touching
    // freed memory.
    const QPointer<MoveableObject> first = scene.preview.getEntities().first();
    scene.preview.setGcode({"G0 X0 Y0", "G1 X2", "G1 X3"});
    QCOMPARE(scene.preview.getEntities().size(), 1);
    QVERIFY(scene.preview.getEntities().first() != first);
    QCOMPARE(scene.preview.getGcode().size(), 3);
    // The old entity goes at the next pass of the event loop.
    QTRY_VERIFY(first.isNull());
    // Only valid after the wait above, since the replaced entity may still hang below the root
    // until its deletion has run.
    QCOMPARE(scene.root->childNodes().size(), 1);
}

void TestGcoderenderhelper::emptyProgram()
{
    Scene scene;
    scene.preview.setGcode({});
    QVERIFY(scene.preview.getGcode().isEmpty());
    QCOMPARE(scene.preview.getEntities().size(), 1);
    auto* renderer = component<Qt3DRender::QGeometryRenderer>(scene.preview.getEntities().first());
    QCOMPARE(renderer->vertexCount(), 1);
    // Twelve zero bytes are three floats of four bytes, one vertex at the origin. Even an empty
    // program thus keeps an entity with a buffer that is not empty.
    const QByteArray origin(12, '\0');
    QCOMPARE(static_cast<PathGeometry*>(renderer->geometry())->attributes().at(0)->buffer()->data(), origin);
}

void TestGcoderenderhelper::clear()
{
    Scene scene;
    scene.preview.setGcode({"G0 X0 Y0", "G1 X1"});
    scene.preview.setBoardPlane(QVector4D(0, 0, 1, 1));
    const QPointer<MoveableObject> entity = scene.preview.getEntities().first();
    scene.preview.clear();
    QVERIFY(scene.preview.getGcode().isEmpty());
    QVERIFY(scene.preview.getEntities().isEmpty());
    // The deletion is deferred, so the entity has to be disabled at once or the cleared program
    // could still be drawn until the event loop runs.
    QVERIFY(!entity->isEnabled());
    QCOMPARE(scene.preview.getPosition(), QVector3D(0, 0, 0));
    QCOMPARE(scene.preview.getBoundingBox(), NothingFed);
    QTRY_VERIFY(entity.isNull());
    // Nothing left to place, turn or plane.
    scene.preview.setTranslation(QVector3D(1, 2, 3));
    // With no entity left, these calls must neither fail nor create one; the root stays without
    // children.
    scene.preview.flip();
    scene.preview.setBoardPlane(QVector4D(0, 0, 1, 1));
    QVERIFY(scene.root->childNodes().isEmpty());
}

void TestGcoderenderhelper::heightAndPosition()
{
    Scene scene;
    scene.preview.setGcode({"G0 X0 Y0", "G1 X1"});
    scene.preview.setTranslation(QVector3D(10, 50, -20));
    QCOMPARE(scene.preview.getPosition(), QVector3D(10, 50, -20));
    scene.preview.setHeight(QVector3D(2, 5, 3));
    // Despite its name, setHeight() moves all three axes: x and z are added to the old position,
    // 10 + 2 and -20 + 3, while y is replaced, 50 by 5.
    QCOMPARE(scene.preview.getPosition(), QVector3D(12, 5, -17));
    QCOMPARE(scene.preview.getEntities().first()->getTranslation(), QVector3D(12, 5, -17));
}

void TestGcoderenderhelper::flip()
{
    Scene scene;
    // The G1 to X10 is needed although the tool already stands there: the end of a rapid move does
    // not count as fed, so without it the lowest X would be 60.
    scene.preview.setGcode({"G0 X10 Y0", "G1 X10 Y0", "G1 X60 Y0"});
    scene.preview.setTranslation(QVector3D(0, 0.3f, 0));
    scene.preview.flip();
    MoveableObject* entity = scene.preview.getEntities().first();
    // The shift is the lowest plus the highest fed X, 10 + 60. Half a turn about z makes x
    // negative, and adding 70 puts the path back over the same range, mirrored.
    QCOMPARE(entity->getTranslation(), QVector3D(70, 0.3f, 0));
    QCOMPARE(entity->getTransform()->rotation(), QQuaternion::fromAxisAndAngle(0, 0, 1, 180));
    // X = 10 is drawn at scene x 60 and X = 60 at 10; heights change sign.
    const QMatrix4x4 matrix = entity->getTransform()->matrix();
    // For the points mapped here, x becomes 70 - x and y becomes 0.3 - y, so a cut at -1 ends at
    // 1.3. The tolerance is for the rounding in the rotation.
    QVERIFY(matrix.map(QVector3D(10, 0, 0)).distanceToPoint(QVector3D(60, 0.3f, 0)) < 1e-4);
    QVERIFY(matrix.map(QVector3D(60, -1, 0)).distanceToPoint(QVector3D(10, 1.3f, 0)) < 1e-4);
    // A second flip sets the same rotation again; the translation shifts once more.
    scene.preview.flip();
    QCOMPARE(entity->getTransform()->rotation(), QQuaternion::fromAxisAndAngle(0, 0, 1, 180));
}

void TestGcoderenderhelper::boundingBox_data()
{
    QTest::addColumn<QStringList>("program");
    QTest::addColumn<QVector4D>("box");
    // The box is low x, low y, high x, high y over the end points of G1 moves. Neither the rapid
    // ends at -5 and 100 nor the point where the first feed starts widens it.
    QTest::newRow("feed moves") << QStringList{"G0 X-5 Y-5", "G1 X10 Y20", "G1 X40 Y60", "G0 X100 Y100"}
                                << QVector4D(10, 20, 40, 60);
    // The arc is not counted as a feed move either, so the box stays as it was before a program.
    QTest::newRow("no feed moves") << QStringList{"G0 X1 Y1", "G2 X3 Y1 I1"} << NothingFed;
}

void TestGcoderenderhelper::boundingBox()
{
    QFETCH(QStringList, program);
    QFETCH(QVector4D, box);
    Scene scene;
    QCOMPARE(scene.preview.getBoundingBox(), NothingFed);
    scene.preview.setGcode(program);
    QCOMPARE(scene.preview.getBoundingBox(), box);
}

void TestGcoderenderhelper::boardPlane()
{
    Scene scene;
    scene.preview.setGcode({"G0 X0 Y0", "G1 X10 Y20", "G1 X40 Y60"});
    MoveableObject* entity = scene.preview.getEntities().first();
    scene.preview.setBoardPlane(scene.preview.getBoundingBox());
    const QList<Qt3DCore::QEntity*> planes =
        entity->findChildren<Qt3DCore::QEntity*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(planes.size(), 1);
    Qt3DCore::QEntity* plane = planes.first();
    auto* mesh = component<Qt3DExtras::QPlaneMesh>(plane);
    auto* transform = component<Qt3DCore::QTransform>(plane);
    auto* material = component<Qt3DExtras::QPhongAlphaMaterial>(plane);
    QVERIFY(mesh && transform && material);
    QCOMPARE(mesh->width(), 30.0f);
    QCOMPARE(mesh->height(), 40.0f);
    // The box (10, 20, 40, 60) has its centre at (25, 40). Program Y runs along negative scene z,
    // hence -40, and the plane lies 0.1 below the path's zero height.
    QCOMPARE(transform->translation(), QVector3D(25, -0.1f, -40));
    QCOMPARE(transform->scale(), 1.0f);
    // The material keeps its alpha in the colours as well.
    QCOMPARE(material->diffuse().rgb(), QColor(216, 156, 23).rgb());
    // rgb() reports a colour as opaque whatever its alpha, so these comparisons cover red, green
    // and blue only; alpha() is checked separately.
    QCOMPARE(material->specular().rgb(), QColor(216, 156, 23).rgb());
    QCOMPARE(material->shininess(), 5.0f);
    QCOMPARE(material->alpha(), 0.6f);

    // Later calls resize the same plane; an empty rectangle gives no plane to see, never an
    // infinite one.
    scene.preview.setBoardPlane(QVector4D(-2, -2, 52, 72));
    // Comparing the pointers proves that the plane was reused, which also keeps mesh and transform
    // valid for the checks that follow. The new centre is (50 / 2, 70 / 2), so z is -35.
    QCOMPARE(entity->findChildren<Qt3DCore::QEntity*>(QString(), Qt::FindDirectChildrenOnly), planes);
    QCOMPARE(mesh->width(), 54.0f);
    QCOMPARE(mesh->height(), 74.0f);
    QCOMPARE(transform->translation(), QVector3D(25, -0.1f, -35));
    scene.preview.setBoardPlane(NothingFed);
    QCOMPARE(mesh->width(), 0.0f);
    QCOMPARE(mesh->height(), 0.0f);
    QCOMPARE(transform->translation(), QVector3D(0, -0.1f, 0));
}

void TestGcoderenderhelper::enableAndDisable()
{
    Scene scene;
    scene.preview.setGcode({"G0 X0 Y0", "G1 X10 Y20"});
    scene.preview.setBoardPlane(scene.preview.getBoundingBox());
    MoveableObject* entity = scene.preview.getEntities().first();
    auto* plane = entity->findChild<Qt3DCore::QEntity*>(QString(), Qt::FindDirectChildrenOnly);
    scene.preview.disable();
    QVERIFY(!entity->isEnabled());
    // A node's enabled flag is its own and is not taken over from the parent, so the plane has to
    // be switched along with the entity.
    QVERIFY(!plane->isEnabled());
    scene.preview.enable();
    QVERIFY(entity->isEnabled());
    QVERIFY(plane->isEnabled());

    // A program shown while the preview is disabled stays hidden until it is enabled.
    scene.preview.disable();
    scene.preview.setGcode({"G0 X0 Y0", "G1 X10 Y20"});
    scene.preview.setBoardPlane(scene.preview.getBoundingBox());
    MoveableObject* hidden = scene.preview.getEntities().first();
    QVERIFY(!hidden->isEnabled());
    // The plane is created after disable() too, so it must pick up the hidden state by itself.
    QVERIFY(!hidden->findChild<Qt3DCore::QEntity*>(QString(), Qt::FindDirectChildrenOnly)->isEnabled());
    scene.preview.enable();
    QVERIFY(hidden->isEnabled());
}

void TestGcoderenderhelper::sceneDestroyedFirst()
{
    Scene scene;
    scene.preview.setGcode({"G0 X0 Y0", "G1 X10 Y20"});
    scene.preview.setBoardPlane(scene.preview.getBoundingBox());
    // Reverses the order that Scene normally keeps: the root deletes the entity as its child while
    // the preview still lives. The preview must notice, or its list would hold a dangling pointer.
    scene.root.reset();
    QVERIFY(scene.preview.getEntities().isEmpty());
    QCOMPARE(scene.preview.getPosition(), QVector3D(0, 0, 0));
    // Both calls would reach for the entity if it were still listed; they have to return quietly
    // instead.
    scene.preview.enable();
    scene.preview.clear();
}

TEST_MAIN(TestGcoderenderhelper)
#include "tst_Gcoderenderhelper.moc"
