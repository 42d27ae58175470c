// The 3D page's job preview on a scene root, with the program's alert dialog: the job's plane,
// its free area on the table, drags kept on the table through the entity's own signal, the
// "too large" alert, and the table changing under the job.
#include "View3dFixture.h"
#include "tests/support/AlertText.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/view3d/MoveableObject.h"
#include "vantrell/view3d/STLRenderHelper.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include "tests/support/TestMain.h"
#include <Qt3DExtras/QPlaneMesh>
#include <cfloat>
#include <memory>

using View3dFixture::component;

namespace {

// G1 points from X 10 to 110 and Y 20 to 70.
const QStringList Job{"G0 X10 Y20 Z5", "G1 Z-1 F300", "G1 X110", "G1 Y70", "G1 X10", "G1 Y20", "G0 Z5"};
// 350 long along X, from X 0.
const QStringList LongJob{"G0 X0 Y0", "G1 Z-1", "G1 X350", "G1 Y20"};

// A preview under its own root on the 300 x 480 table, the alert dialog emptied.
struct JobScene
{
    JobScene()
    {
        preview.setParentEntity(root.get());
        preview.changeTable(300, 480, 25, 25);
        InfoDialog::instance()->setInfoText(QString());
        InfoDialog::instance()->hide();
    }
    // The job's entity, as a drag in the window reaches it.
    MoveableObject* entity() const { return root->findChild<MoveableObject*>(); }
    QVector3D drag(const QVector3D& proposal) const
    {
        Q_EMIT entity()->translationUpdate(proposal, entity());
        return preview.getPosition();
    }

    std::unique_ptr<Qt3DCore::QEntity> root = std::make_unique<Qt3DCore::QEntity>();
    STLRenderHelper preview;
};

} // namespace

class TestSTLRenderHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadedJob();
    void freeArea();
    void dragsStayOnTheTable_data();
    void dragsStayOnTheTable();
    void jobLargerThanTheTable();
    void jobWithoutFeedMovesFits();
    void tableChangesUnderTheJob();
    void height();
};

void TestSTLRenderHelper::loadedJob()
{
    JobScene scene;
    QCOMPARE(scene.preview.getPosition(), QVector3D(0, 0, 0));
    scene.preview.setGcode(Job);
    QCOMPARE(scene.preview.getGcode().size(), Job.size());
    QCOMPARE(scene.preview.getGcode().at(2).getLine(), QStringLiteral("G1 X110"));
    QCOMPARE(scene.preview.getBoundingBox(), QVector4D(10, 20, 110, 70));
    QCOMPARE(scene.preview.getPosition(), QVector3D(0, 0, 0));
    QVERIFY(alertText().isEmpty());
    // The translucent plane under the job's extents moves with the job.
    auto* plane = scene.entity()->findChild<Qt3DCore::QEntity*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(plane);
    QCOMPARE(component<Qt3DExtras::QPlaneMesh>(plane)->width(), 100.0f);
    QCOMPARE(component<Qt3DExtras::QPlaneMesh>(plane)->height(), 50.0f);

    scene.preview.setPosition(QVector3D(400, 50, 400));
    QCOMPARE(scene.preview.getPosition(), QVector3D(400, 50, 400)); // not kept on the table
    scene.preview.disable();
    QVERIFY(!scene.entity()->isEnabled());
    scene.preview.enable();
    QVERIFY(scene.entity()->isEnabled());
}

void TestSTLRenderHelper::freeArea()
{
    JobScene scene;
    scene.preview.setGcode(Job);
    const QRectF area = scene.preview.getFreeArea();
    QCOMPARE(area.left(), -10.0);
    QCOMPARE(area.right(), 190.0);
    QCOMPARE(area.top(), -410.0);
    QCOMPARE(area.bottom(), 20.0);
}

void TestSTLRenderHelper::dragsStayOnTheTable_data()
{
    QTest::addColumn<QVector3D>("proposal");
    QTest::addColumn<QVector3D>("placement");
    QTest::newRow("inside: taken") << QVector3D(50, 50, -100) << QVector3D(50, 50, -100);
    QTest::newRow("towards -X: stops at -10") << QVector3D(-11, 50, -100) << QVector3D(-10, 50, -100);
    QTest::newRow("towards +X: stops at 190") << QVector3D(500, 50, -100) << QVector3D(190, 50, -100);
    QTest::newRow("towards -Y: stops at 20") << QVector3D(0, 50, 30) << QVector3D(0, 50, 20);
    QTest::newRow("towards +Y: stops at -410") << QVector3D(0, 50, -500) << QVector3D(0, 50, -410);
    QTest::newRow("the height is not touched") << QVector3D(-50, 7, 50) << QVector3D(-10, 7, 20);
}

void TestSTLRenderHelper::dragsStayOnTheTable()
{
    QFETCH(QVector3D, proposal);
    QFETCH(QVector3D, placement);
    JobScene scene;
    scene.preview.setGcode(Job);
    QSignalSpy moved(&scene.preview, &STLRenderHelper::posChanged);
    QCOMPARE(scene.drag(proposal), placement);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.at(0).at(0).value<QVector3D>(), placement);
    // The page asks the same way, without an entity.
    QCOMPARE(scene.preview.setTranslationMObject(proposal, nullptr), placement);
    QCOMPARE(moved.size(), 2);
}

void TestSTLRenderHelper::jobLargerThanTheTable()
{
    JobScene scene;
    scene.preview.setGcode(LongJob);
    QCOMPARE(alertText(), QStringLiteral("Fräsobjekt zu groß!"));
    QVERIFY(InfoDialog::instance()->isVisible());
    // Loaded where it was put, not moved.
    QCOMPARE(scene.preview.getGcode().size(), LongJob.size());
    QCOMPARE(scene.preview.getPosition(), QVector3D(0, 0, 0));
    // A drag puts its maximum X on the table's end and raises no second alert.
    QCOMPARE(scene.drag(QVector3D(10, 50, -100)), QVector3D(-50, 50, -100));
    QCOMPARE(scene.drag(QVector3D(-80, 50, -100)), QVector3D(-50, 50, -100));
    QCOMPARE(alertText(), QStringLiteral("Fräsobjekt zu groß!"));
}

void TestSTLRenderHelper::jobWithoutFeedMovesFits()
{
    JobScene scene;
    scene.preview.setGcode({"G0 X0 Y0", "G0 X900 Y900"});
    QCOMPARE(scene.preview.getBoundingBox(), QVector4D(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX));
    QVERIFY(alertText().isEmpty());
    QVERIFY(!InfoDialog::instance()->isVisible());
}

void TestSTLRenderHelper::tableChangesUnderTheJob()
{
    JobScene scene;
    scene.preview.setGcode(Job);
    scene.drag(QVector3D(150, 50, -300));
    QCOMPARE(scene.preview.getPosition(), QVector3D(150, 50, -300));
    // The job no longer fits where it stands: it stays until the next drag step.
    scene.preview.changeTable(200, 200, 10, 10);
    QCOMPARE(scene.preview.getPosition(), QVector3D(150, 50, -300));
    QCOMPARE(scene.preview.getFreeArea(), QRectF(QPointF(-10, -130), QPointF(90, 20)));
    QCOMPARE(scene.drag(QVector3D(150, 50, -300)), QVector3D(90, 50, -130));
}

void TestSTLRenderHelper::height()
{
    JobScene scene;
    scene.preview.setGcode(Job);
    scene.preview.setPosition(QVector3D(10, 50, -20));
    scene.preview.setHeight(QVector3D(2, 5.4f, 3));
    QCOMPARE(scene.preview.getPosition(), QVector3D(12, 5.4f, -17));
}

TEST_MAIN(TestSTLRenderHelper)
#include "tst_STLRenderHelper.moc"
