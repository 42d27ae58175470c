// The CAM operations in the 2D view, painted into images: an operation drawn piece by piece (as
// the view draws the sharp picture after a zoom, each piece clipped) gives the pixels of the
// operation drawn whole, also where its long tool paths are stroked only near a piece; the kept
// picture of the CAM layers after each kind of change (the delete dialog's pulse, operations
// hidden, deleted or added, a zoom drawn in pieces) has the pixels of a scene that draws
// everything anew; and a change of one operation draws again only the operations where it lies.
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/DMFraeser.h"
#include "sketchvane/editor/RenderScene.h"
#include "tests/sketchvane/cam/CamSceneFixture.h"
#include "tests/sketchvane/cam/OperationFixture.h"
#include "tests/sketchvane/editor/ScenePictures.h"
#include "tests/sketchvane/editor/ViewFixture.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include "tests/support/TestMain.h"

namespace CamDrawingTest {

const QSize DrawingSize(420, 300);

// The pen the delete dialog's pulse gives an operation: its colour lightened, cross-hatched.
void pulse(BasicGcode* gcode, int lighter)
{
    gcode->pen.setBrush(QBrush(gcode->pen.color().lighter(lighter), Qt::DiagCrossPattern));
}

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The operation drawn under the transform into an image of the size, within the clip when one is
// given, as the view's picture draws it: after other drawables, which may have left a brush.
void drawInto(QImage& image, BasicGcode& gcode, const QTransform& transform, const QRect& clip = QRect())
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::black);
    if (!clip.isNull())
        painter.setClipRect(clip);
    painter.setWorldTransform(transform);
    gcode.render(&painter);
}

QImage frame(RenderScene& scene, const QTransform& transform)
{
    return ScenePictures::painted(scene, transform, DrawingSize);
}

QImage sharpFrame(RenderScene& scene, const QTransform& transform)
{
    return ScenePictures::settled(scene, transform, DrawingSize);
}

enum class Change {
    Nothing,
    Pulse,
    PulseAgain,
    PulseEnds,
    TypeHidden,
    OperationDeleted,
    OperationAdded,
    LayerHidden,
    Zoom,
    PulseWhileSharpening
};

} // namespace CamDrawingTest

using namespace CamDrawingTest;

class TestCAMDrawing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        ViewFixture::freshStart();
        CamFixture::resetCounters();
    }
    void operationInPiecesAsWhole_data();
    void operationInPiecesAsWhole();
    void keptPictureAsDrawnAnew_data();
    void keptPictureAsDrawnAnew();
    void changeDrawsOnlyWhereTheOperationLies();
};

void TestCAMDrawing::operationInPiecesAsWhole_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("pulsing");
    // The operations' pens have round ends and corners; square ends and mitred corners reach
    // further beyond the path.
    QTest::addColumn<bool>("sharpEnds");
    // Pens under a pixel are hairlines, which Qt draws another way; wider pens are outlined.
    QTest::newRow("cut, hairline") << "cut" << 2.0 << 0.4 << false << false;
    QTest::newRow("cut, a pen of 1.2 pixels") << "cut" << 2.0 << 0.6 << false << false;
    QTest::newRow("cut, 8 pixels") << "cut" << 2.0 << 4.0 << false << false;
    QTest::newRow("cut, 80 pixels, pulsing") << "cut" << 2.0 << 40.0 << true << false;
    QTest::newRow("engraving, 3 pixels") << "engraving" << 0.5 << 6.0 << false << false;
    QTest::newRow("engraving, 3 pixels, pulsing") << "engraving" << 0.5 << 6.0 << true << false;
    QTest::newRow("engraving, 30 pixels, square ends and mitred corners") << "engraving" << 0.5 << 60.0 << false << true;
    QTest::newRow("pocket, 6 pixels") << "pocket" << 2.0 << 3.0 << false << false;
}

void TestCAMDrawing::operationInPiecesAsWhole()
{
    QFETCH(QString, kind);
    QFETCH(double, diameter);
    QFETCH(double, zoom);
    QFETCH(bool, pulsing);
    QFETCH(bool, sharpEnds);
    OperationFixture::Machining machining(0, -3, diameter, 1);
    std::unique_ptr<BasicGcode> gcode;
    if (kind == QLatin1String("cut"))
        gcode = std::make_unique<GcodeCut>();
    else if (kind == QLatin1String("pocket"))
        gcode = std::make_unique<GcodePocket>();
    else
        gcode = std::make_unique<GcodeEngrave>();
    // A circle of fine arcs, as the offsetter makes them, about 200 pixels across; with sharp
    // ends a star of a few long spikes instead.
    const double radius = 100.0 / zoom;
    GcodePolygon path = CamFixture::circle(QPointF(radius + 1, radius + 1), radius, 500);
    if (sharpEnds) {
        path.clear();
        for (int i = 0; i < 9; ++i)
            path << QPointF(radius + 1, radius + 1)
                        + (i % 2 ? 0.2 : 1.0) * radius * QPointF(std::cos(i * 0.7), std::sin(i * 0.7));
        gcode->pen.setCapStyle(Qt::SquareCap);
        gcode->pen.setJoinStyle(Qt::MiterJoin);
        gcode->pen.setMiterLimit(4.0);
    }
    machining.calculate(*gcode, {path});
    if (auto* cut = dynamic_cast<GcodeCut*>(gcode.get()))
        cut->makeTabPaths();
    if (pulsing)
        pulse(gcode.get(), 130);

    // The operation whole inside the image: every stretch of its paths is stroked, as before
    // pieces existed. Then, under the same transform, piece by piece, and into a smaller image
    // that shows part of it.
    const QTransform transform = QTransform::fromTranslate(7.25, 5.5).scale(zoom, zoom);
    const int side = int(std::ceil((2 * radius + 2) * zoom + 20));
    QImage whole = blank(QSize(side, side));
    drawInto(whole, *gcode, transform);
    QImage pieces = blank(whole.size());
    for (int y = 0; y < side; y += 32)
        for (int x = 0; x < side; x += 32)
            drawInto(pieces, *gcode, transform, QRect(x, y, 32, 32));
    QImage part = blank(QSize(side / 2, side / 3));
    drawInto(part, *gcode, transform);

    QVERIFY(whole != blank(whole.size()));
    QCOMPARE(pieces, whole);
    QCOMPARE(part, whole.copy(part.rect()));
}

void TestCAMDrawing::keptPictureAsDrawnAnew_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("nothing") << int(Change::Nothing);
    QTest::newRow("pulse of the cut") << int(Change::Pulse);
    QTest::newRow("pulse goes on") << int(Change::PulseAgain);
    QTest::newRow("pulse ends") << int(Change::PulseEnds);
    QTest::newRow("engravings hidden") << int(Change::TypeHidden);
    QTest::newRow("engraving deleted") << int(Change::OperationDeleted);
    QTest::newRow("engraving added") << int(Change::OperationAdded);
    QTest::newRow("layer hidden") << int(Change::LayerHidden);
    QTest::newRow("zoom") << int(Change::Zoom);
    QTest::newRow("pulse while the zoomed picture is drawn sharp") << int(Change::PulseWhileSharpening);
}

void TestCAMDrawing::keptPictureAsDrawnAnew()
{
    QFETCH(int, change);
    ViewFixture::Program program;
    CamSceneFixture::Project project(*ModuleRegistry::instance()->getCamMode(), *program.cad());
    CAMMode& cam = project.cam;
    // The layers and the drawing, with a scene of their own; one piece a frame, so that changes
    // meet a picture that is still being drawn sharp.
    RenderScene scene;
    scene.setPieceTime(std::chrono::milliseconds(0));
    for (const auto& entry : cam.getLayers())
        scene.addObject(entry.second);
    for (const auto& entry : program.cad()->getGraphs())
        scene.addObject(entry.second.get());
    QTransform transform = QTransform::fromTranslate(-20.5, 3.25).scale(2.5, 2.5);
    sharpFrame(scene, transform);
    const QTransform zoomed = QTransform::fromTranslate(-60.5, -30.75).scale(3.25, 3.25);

    switch (Change(change)) {
    case Change::Nothing:
        break;
    case Change::Pulse:
        pulse(project.cut, 115);
        break;
    case Change::PulseAgain:
        pulse(project.cut, 115);
        sharpFrame(scene, transform);
        pulse(project.cut, 85);
        break;
    case Change::PulseEnds:
        pulse(project.cut, 115);
        sharpFrame(scene, transform);
        project.cut->pen.setColor(project.cut->getLayer()->getColor());
        break;
    case Change::TypeHidden:
        project.cut->getLayer()->setTypeVisible(BasicGcode::Engrave, false);
        break;
    case Change::OperationDeleted:
        cam.removeGcode(project.circleEngraving);
        break;
    case Change::OperationAdded:
        project.file<GcodeEngrave>(1, 1, CamFixture::square(30, 30, 20));
        break;
    case Change::LayerHidden:
        project.pocket->getLayer()->visible = false;
        break;
    case Change::Zoom:
        transform = zoomed;
        break;
    case Change::PulseWhileSharpening:
        frame(scene, zoomed);
        QVERIFY(scene.refining());
        pulse(project.squareEngraving, 115);
        transform = zoomed;
        break;
    }

    const QImage kept = sharpFrame(scene, transform);
    RenderScene anew;
    for (const auto& entry : cam.getLayers())
        anew.addObject(entry.second);
    for (const auto& entry : program.cad()->getGraphs())
        anew.addObject(entry.second.get());
    const QImage expected = sharpFrame(anew, transform);
    QCOMPARE(kept, expected);
}

void TestCAMDrawing::changeDrawsOnlyWhereTheOperationLies()
{
    ViewFixture::Program program;
    CamSceneFixture::Project project(*ModuleRegistry::instance()->getCamMode(), *program.cad());
    program.camera()->setZoom(3.0);
    program.paint();
    QCOMPARE(project.renders(), QList<int>({1, 1, 1, 1}));

    // The square's engraving lies apart from the others: only it is drawn again, frame by frame.
    pulse(project.squareEngraving, 115);
    program.paint();
    QCOMPARE(project.renders(), QList<int>({1, 1, 2, 1}));
    pulse(project.squareEngraving, 130);
    program.paint();
    QCOMPARE(project.renders(), QList<int>({1, 1, 3, 1}));
    // The cut and the engraving along it lie on one circle: where one changes, both are drawn.
    pulse(project.cut, 115);
    program.paint();
    QCOMPARE(project.renders(), QList<int>({2, 2, 3, 1}));
    // Nothing changed: nothing is drawn.
    program.paint();
    QCOMPARE(project.renders(), QList<int>({2, 2, 3, 1}));
}

TEST_MAIN(TestCAMDrawing)
#include "tst_CAMDrawing.moc"
