// The PCB preview on a scene root, with the program's alert dialog: the dropped line 11 and the
// normaliser of the copper layers, the job kept on the board with the outline cutter's margin
// while the origin handle is dragged, the "too large" alerts, the board's position and size, and
// the second side turned over.
#include "View3dFixture.h"
#include "tests/support/AlertText.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/view3d/MoveableObject.h"
#include "vantrell/view3d/PcbRenderHelper.h"

#include <QLabel>
#include <QTest>
#include "tests/support/TestMain.h"
#include <Qt3DCore/QTransform>
#include <cfloat>
#include <cmath>
#include <memory>

using Layer = PcbRenderHelper::Layer;
Q_DECLARE_METATYPE(PcbRenderHelper::Layer)

namespace {

// A copper layer as the converter writes it: three header lines, then a path whose G1 points
// span X 5 to 45 and Y 5 to 25. Line 11 is a move far outside it.
const QStringList Copper{
    "( header 1 )", "( header 2 )", "( header 3 )", "G0 Z2",        "G0 X5 Y5",         "G1 Z-0.05 F200",
    "G1 X9 Y5",     "G1 X9 Y9",     "G1 X45 Y9",    "G1 X45 Y25",   "G1 X5 Y25",        "G1 X77 Y66",
    "G1 X5 Y5",     "G0 Z2",
};
// An outline on the copper's extents.
const QStringList Outline{"G0 X5 Y5", "G1 Z-1.6", "G1 X45", "G1 Y25", "G1 X5", "G1 Y5", "G0 Z5"};
// 120 wide, from X 0.
const QStringList Wide{"( a )", "( b )", "( c )", "G0 X0 Y5", "G1 Z-0.1", "G1 X120", "G1 Y25", "G0 Z2"};

// A preview under its own root on a 100 x 80 board 1.6 thick at the table's origin, the alert
// dialog emptied.
struct BoardScene
{
    BoardScene()
    {
        preview.setRootEntity(root.get());
        handle = root->findChild<MoveableObject*>();
        preview.pcbSizeChanged(100, 80, 1.6f);
        InfoDialog::instance()->setInfoText(QString());
        InfoDialog::instance()->hide();
    }
    void load(Layer layer, const QStringList& lines)
    {
        switch (layer) {
        case PcbRenderHelper::TopLayout:
            preview.setLayout(lines);
            break;
        case PcbRenderHelper::Drill:
            preview.setDrill(lines);
            break;
        case PcbRenderHelper::Outline:
            preview.setOutline(lines);
            break;
        case PcbRenderHelper::SecondSide:
            preview.setSecondSide(lines);
            break;
        }
    }
    // The layer's entity; those released by a clear or a new load go first.
    MoveableObject* entityOf(Layer layer) const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (auto* entity : root->findChildren<MoveableObject*>())
            if (entity != handle && &entity->getOwner()->getGcode() == &preview.getGcode(layer))
                return entity;
        return nullptr;
    }
    QVector3D at(Layer layer) const
    {
        MoveableObject* entity = entityOf(layer);
        return entity ? entity->getTranslation() : QVector3D(NAN, NAN, NAN);
    }
    void drag(const QVector3D& proposal) { Q_EMIT handle->translationUpdate(proposal, handle); }

    std::unique_ptr<Qt3DCore::QEntity> root = std::make_unique<Qt3DCore::QEntity>();
    PcbRenderHelper preview;
    MoveableObject* handle = nullptr;
};

bool hasMoveTo(const QVector<GcodeWordParser>& records, float x, float y)
{
    for (const GcodeWordParser& record : records)
        if (record.contains(QLatin1Char('X')) && record.value(QLatin1Char('X')) == x
            && record.value(QLatin1Char('Y')) == y)
            return true;
    return false;
}

} // namespace

class TestPcbRenderHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void originHandle();
    void line11_data();
    void line11();
    void dragLimits_data();
    void dragLimits();
    void layerLargerThanTheBoard_data();
    void layerLargerThanTheBoard();
    void layerWithoutFeedMovesFits();
    void boardPosition();
    void secondSideTurnedOver();
    void clearingTheSecondSide();
    void positionOfTheFirstLayer();
};

void TestPcbRenderHelper::originHandle()
{
    BoardScene scene;
    QVERIFY(scene.handle);
    QCOMPARE(scene.root->findChildren<MoveableObject*>().size(), 1);
    QCOMPARE(scene.handle->getTranslation(), QVector3D(0, 0, 0));
    QCOMPARE(scene.preview.getBoundingBox(), QVector4D(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX));
    QCOMPARE(scene.preview.getPosition(), QVector3D(0, 0, 0));
    scene.preview.disable();
    QVERIFY(!scene.handle->isEnabled());
    // A layer loaded while the preview is off stays hidden.
    scene.load(PcbRenderHelper::Drill, Outline);
    QVERIFY(!scene.entityOf(PcbRenderHelper::Drill)->isEnabled());
    scene.preview.enable();
    QVERIFY(scene.handle->isEnabled());
    QVERIFY(scene.entityOf(PcbRenderHelper::Drill)->isEnabled());
}

void TestPcbRenderHelper::line11_data()
{
    QTest::addColumn<Layer>("layer");
    QTest::addColumn<bool>("normalised");
    QTest::newRow("top layout") << PcbRenderHelper::TopLayout << true;
    QTest::newRow("second side") << PcbRenderHelper::SecondSide << true;
    QTest::newRow("drill") << PcbRenderHelper::Drill << false;
    QTest::newRow("outline") << PcbRenderHelper::Outline << false;
}

void TestPcbRenderHelper::line11()
{
    QFETCH(Layer, layer);
    QFETCH(bool, normalised);
    BoardScene scene;
    QStringList withBlank = Copper;
    withBlank.insert(13, QString());
    scene.load(layer, withBlank);
    const QVector<GcodeWordParser>& records = scene.preview.getGcode(layer);
    QCOMPARE(hasMoveTo(records, 77, 66), !normalised);
    if (normalised) {
        // The normaliser's lines: the retract first, the header gone, every move absolute.
        QCOMPARE(records.first().getLine(), QStringLiteral("G0 Z15"));
        QCOMPARE(records.at(1).getLine(), QStringLiteral("G0 X 0Y 0Z 2"));
        QCOMPARE(records.at(2).getLine(), QStringLiteral("G0 X 5Y 5Z 2"));
        QCOMPARE(records.last().getLine(), QStringLiteral("G0 X 5Y 5Z 2"));
        QCOMPARE(scene.preview.getBoundingBox(), QVector4D(5, 5, 45, 25));
    } else {
        // Unchanged, without the empty line.
        QCOMPARE(records.size(), Copper.size());
        for (int i = 0; i < records.size(); ++i)
            QCOMPARE(records.at(i).getLine(), Copper.at(i));
        QCOMPARE(scene.preview.getBoundingBox(), QVector4D(5, 5, 77, 66));
    }
}

void TestPcbRenderHelper::dragLimits_data()
{
    QTest::addColumn<bool>("outline");
    QTest::addColumn<bool>("secondSide");
    QTest::addColumn<QVector3D>("lowest");  // dragged far towards -X and -Y
    QTest::addColumn<QVector3D>("highest"); // dragged far towards +X and +Y

    // Board 100 x 80 at the origin, job X 5..45, Y 5..25.
    QTest::newRow("layout alone: no margin") << false << false << QVector3D(-5, 0, 5) << QVector3D(55, 0, -55);
    QTest::newRow("with an outline: margin 2") << true << false << QVector3D(-3, 0, 3) << QVector3D(53, 0, -53);
    QTest::newRow("with a second side: margin 10") << true << true << QVector3D(5, 0, -5) << QVector3D(45, 0, -45);
}

void TestPcbRenderHelper::dragLimits()
{
    QFETCH(bool, outline);
    QFETCH(bool, secondSide);
    QFETCH(QVector3D, lowest);
    QFETCH(QVector3D, highest);
    BoardScene scene;
    scene.load(PcbRenderHelper::TopLayout, Copper);
    if (outline)
        scene.load(PcbRenderHelper::Outline, Outline);
    if (secondSide)
        scene.load(PcbRenderHelper::SecondSide, Copper);

    scene.drag(QVector3D(-200, 0, 200));
    QCOMPARE(scene.handle->getTranslation(), lowest);
    QCOMPARE(scene.at(PcbRenderHelper::TopLayout), lowest);
    scene.drag(QVector3D(200, 0, -200));
    QCOMPARE(scene.handle->getTranslation(), highest);
    QCOMPARE(scene.at(PcbRenderHelper::TopLayout), highest);
    if (outline)
        QCOMPARE(scene.at(PcbRenderHelper::Outline), highest);
    QCOMPARE(scene.preview.getPosition(), highest);
    // The records stay the lines as loaded.
    QCOMPARE(scene.preview.getGcode(PcbRenderHelper::TopLayout).at(2).getLine(), QStringLiteral("G0 X 5Y 5Z 2"));
}

void TestPcbRenderHelper::layerLargerThanTheBoard_data()
{
    QTest::addColumn<Layer>("layer");
    QTest::addColumn<QString>("alert");
    QTest::newRow("top layout") << PcbRenderHelper::TopLayout << "PCB Layout zu groß!";
    QTest::newRow("second side") << PcbRenderHelper::SecondSide << "PCB Layout zweite Seite zu groß!";
    QTest::newRow("drill") << PcbRenderHelper::Drill << "PCB Drill zu groß!";
    QTest::newRow("outline") << PcbRenderHelper::Outline << "PCB Outline zu groß!";
}

void TestPcbRenderHelper::layerLargerThanTheBoard()
{
    QFETCH(Layer, layer);
    QFETCH(QString, alert);
    BoardScene scene;
    scene.load(layer, Wide);
    QCOMPARE(alertText(), alert);
    QVERIFY(InfoDialog::instance()->isVisible());
    QVERIFY(!scene.preview.getGcode(layer).isEmpty());
    if (layer == PcbRenderHelper::TopLayout) {
        // Loaded and placed with its maximum X edge on the board's edge (X 0..120 at -20).
        QCOMPARE(scene.handle->getTranslation(), QVector3D(-20, 0, 0));
        QCOMPARE(scene.at(layer), QVector3D(-20, 0, 0));
        scene.drag(QVector3D(30, 0, -10));
        QCOMPARE(scene.at(layer), QVector3D(-20, 0, -10));
        QCOMPARE(alertText(), alert);
    }
}

void TestPcbRenderHelper::layerWithoutFeedMovesFits()
{
    BoardScene scene;
    scene.load(PcbRenderHelper::Drill, {"G0 X0 Y0", "G0 X500 Y500"});
    QVERIFY(alertText().isEmpty());
    QVERIFY(!InfoDialog::instance()->isVisible());
}

void TestPcbRenderHelper::boardPosition()
{
    BoardScene scene;
    scene.load(PcbRenderHelper::TopLayout, Copper);
    const QVector3D placed = scene.at(PcbRenderHelper::TopLayout);
    scene.preview.pcbPositionChanged(20, 30, 0);
    VIEW3D_COMPARE_NEAR(scene.handle->getTranslation(), QVector3D(20, 1.8f, -30));
    QCOMPARE(scene.at(PcbRenderHelper::TopLayout), placed);
    // The next drag keeps the job on the moved board, at its height.
    scene.drag(QVector3D(0, 1.8f, 0));
    VIEW3D_COMPARE_NEAR(scene.at(PcbRenderHelper::TopLayout), QVector3D(15, 1.8f, -25));
    // A new size moves nothing, but bounds the next drag.
    scene.preview.pcbSizeChanged(50, 40, 2);
    VIEW3D_COMPARE_NEAR(scene.at(PcbRenderHelper::TopLayout), QVector3D(15, 1.8f, -25));
    VIEW3D_COMPARE_NEAR(scene.handle->getTranslation(), QVector3D(15, 1.8f, -25));
    scene.drag(QVector3D(100, 1.8f, -100));
    VIEW3D_COMPARE_NEAR(scene.at(PcbRenderHelper::TopLayout), QVector3D(25, 1.8f, -45));
}

void TestPcbRenderHelper::secondSideTurnedOver()
{
    BoardScene scene;
    scene.preview.pcbPositionChanged(0, 0, 0);
    scene.load(PcbRenderHelper::SecondSide, Copper);
    // Margin 10: the handle's (0, 1.8, 0) is kept at (5, 1.8, -5).
    VIEW3D_COMPARE_NEAR(scene.handle->getTranslation(), QVector3D(5, 1.8f, -5));
    // Mirrored about the middle of X 5..45, drawn from the board's underside.
    MoveableObject* side = scene.entityOf(PcbRenderHelper::SecondSide);
    VIEW3D_COMPARE_NEAR(side->getTranslation(), QVector3D(55, 0.3f, -5));
    QVERIFY(qFuzzyCompare(side->getTransform()->rotation(), QQuaternion::fromAxisAndAngle(0, 0, 1, 180)));
    const QVector3D drawn = side->getTransform()->matrix().map(QVector3D(5, -0.05f, -5));
    VIEW3D_COMPARE_NEAR(drawn, QVector3D(50, 0.35f, -10));
}

void TestPcbRenderHelper::clearingTheSecondSide()
{
    BoardScene scene;
    scene.load(PcbRenderHelper::TopLayout, Copper);
    scene.load(PcbRenderHelper::Outline, Outline);
    scene.load(PcbRenderHelper::SecondSide, Copper);
    scene.drag(QVector3D(-200, 0, 200));
    QCOMPARE(scene.at(PcbRenderHelper::TopLayout), QVector3D(5, 0, -5));
    scene.preview.clearSecondSide();
    QVERIFY(scene.preview.getGcode(PcbRenderHelper::SecondSide).isEmpty());
    // The margin falls back to the outline's 2 at the next drag.
    QCOMPARE(scene.at(PcbRenderHelper::TopLayout), QVector3D(5, 0, -5));
    scene.drag(QVector3D(-200, 0, 200));
    QCOMPARE(scene.at(PcbRenderHelper::TopLayout), QVector3D(-3, 0, 3));
    scene.preview.clearOutline();
    scene.load(PcbRenderHelper::Drill, Outline);
    QCOMPARE(scene.at(PcbRenderHelper::TopLayout), QVector3D(-3, 0, 3));
    scene.drag(QVector3D(-200, 0, 200));
    QCOMPARE(scene.at(PcbRenderHelper::TopLayout), QVector3D(-5, 0, 5));
}

void TestPcbRenderHelper::positionOfTheFirstLayer()
{
    BoardScene scene;
    scene.load(PcbRenderHelper::Drill, Outline);
    scene.drag(QVector3D(20, 0, -20));
    QCOMPARE(scene.preview.getPosition(), QVector3D(20, 0, -20));
    scene.load(PcbRenderHelper::TopLayout, Copper);
    QCOMPARE(scene.preview.getPosition(), QVector3D(20, 0, -20));
    scene.preview.clearLayout();
    scene.preview.clearDrill();
    QCOMPARE(scene.preview.getPosition(), QVector3D(0, 0, 0));
}

TEST_MAIN(TestPcbRenderHelper)
#include "tst_PcbRenderHelper.moc"
