#include "vantrell/grbl/Maschine.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/view3d/MoveableObject.h"

#include <QTest>
#include <Qt3DCore/QEntity>
#include <Qt3DCore/QTransform>
#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <Qt3DRender/QGeometry>
#include <Qt3DRender/QGeometryRenderer>

class TestGcodeRender : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void sceneExistsFromConstruction();
    void gcodeProgramFloatsAboveTheOrigin();
    void otherKindsLeaveTheProgram_data();
    void otherKindsLeaveTheProgram();
};

void TestGcodeRender::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestGcodeRender::sceneExistsFromConstruction()
{
    GcodeRender render;
    QVERIFY(render.getRootEntity());
    QVERIFY(!render.getRootEntity()->parent());
    QVERIFY(render.gcodePreview.getEntities().isEmpty());
    QCOMPARE(Maschine::instance()->getGcodeRender(), &render);
}

void TestGcodeRender::gcodeProgramFloatsAboveTheOrigin()
{
    GcodeRender render;
    render.setGcode({"G0 X10 Y20", "G1 X30 Y20 Z-1"}, GcodeRender::KindGcode);
    QCOMPARE(render.gcodePreview.getGcode().size(), 2);
    QCOMPARE(render.gcodePreview.getEntities().size(), 1);
    MoveableObject* entity = render.gcodePreview.getEntities().first();
    QCOMPARE(entity->parent(), render.getRootEntity());
    QCOMPARE(entity->getTranslation(), QVector3D(0, 50, 0));
    // The feed to Z-1 ends at scene height 49.
    const auto* renderer = entity->componentsOfType<Qt3DRender::QGeometryRenderer>().first();
    const QByteArray bytes = renderer->geometry()->attributes().at(0)->buffer()->data();
    const auto* last = reinterpret_cast<const float*>(bytes.constData()) + 6;
    QCOMPARE(entity->getTransform()->matrix().map(QVector3D(last[0], last[1], last[2])), QVector3D(30, 49, -20));
}

void TestGcodeRender::otherKindsLeaveTheProgram_data()
{
    QTest::addColumn<int>("kind");
    for (int kind : {1, 2, 3, 4, 5, 6, -1})
        QTest::newRow(qPrintable(QString::number(kind))) << kind;
}

void TestGcodeRender::otherKindsLeaveTheProgram()
{
    QFETCH(int, kind);
    GcodeRender render;
    render.setGcode({"G0 X1 Y1"}, GcodeRender::KindGcode);
    MoveableObject* entity = render.gcodePreview.getEntities().first();
    render.setGcode({"G0 X5 Y5", "G1 X6"}, kind);
    QCOMPARE(render.gcodePreview.getEntities(), QVector<MoveableObject*>{entity});
    QCOMPARE(render.gcodePreview.getGcode().size(), 1);
    QCOMPARE(render.gcodePreview.getGcode().first().getLine(), QStringLiteral("G0 X1 Y1"));
}

QTEST_MAIN(TestGcodeRender)
#include "tst_GcodeRender.moc"
