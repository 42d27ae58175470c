// The view painted into an image: a white background, the two axes in #fffa65 and the grey grid
// lines and dots, as in the program's window; the drawing's lines over a background picture at
// the levels a picture takes (new, and loaded from a project).
#include "ViewFixture.h"
#include "sketchvane/model/RImage.h"
#include "tests/sketchvane/model/DrawingFixture.h"

#include <QtTest>
#include "tests/support/TestMain.h"

using ViewFixture::Program;

class TestViewPaint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { ViewFixture::freshStart(); }
    void backgroundAxesAndGrid();
    void linesOverBackgroundPicture_data();
    void linesOverBackgroundPicture();
};

void TestViewPaint::backgroundAxesAndGrid()
{
    Program program(QSize(1000, 700));
    // The origin at the centre of pixel (100, 100); zoom 1: grid lines every 500 pixels, dots
    // every 50.
    program.camera()->setTranslation(100.5, 100.5);
    const QImage image = program.paint();
    image.save(QDir::temp().filePath(QStringLiteral("sketchvane-view.png")));

    QCOMPARE(image.pixelColor(333, 222), QColor(255, 255, 255));
    // The axes are three pixels wide; the grid (above them) has a line along each axis.
    const QColor axis(QStringLiteral("#fffa65"));
    QCOMPARE(image.pixelColor(777, 99), axis);
    QCOMPARE(image.pixelColor(777, 101), axis);
    QCOMPARE(image.pixelColor(99, 555), axis);
    const QColor line(150, 150, 150);
    QCOMPARE(image.pixelColor(777, 100), line);
    QCOMPARE(image.pixelColor(100, 555), line);
    // The grid line at x = 500 of the drawing, one pixel wide, and a dot at (50, 50).
    QCOMPARE(image.pixelColor(600, 333), line);
    QCOMPARE(image.pixelColor(599, 333), QColor(255, 255, 255));
    QCOMPARE(image.pixelColor(150, 150), QColor(170, 170, 170));
}

void TestViewPaint::linesOverBackgroundPicture_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QColor>("crossing");
    const QColor line(0, 0, 255);
    QTest::newRow("new picture, level -10") << -10 << line;
    QTest::newRow("loaded picture, level 2") << 2 << line;
    // The drawing's own level: a background picture is drawn first in its level.
    QTest::newRow("picture at the drawing's level 5") << 5 << line;
    QTest::newRow("picture above the drawing, level 6") << 6 << QColor(255, 0, 0);
}

void TestViewPaint::linesOverBackgroundPicture()
{
    QFETCH(int, level);
    QFETCH(QColor, crossing);
    Program program(QSize(400, 300));
    program.camera()->setTranslation(0.5, 0.5);
    // A red picture of 200 x 200 mm from (50, 50) to (250, 250), a blue line across it at y 150.
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    RImage picture;
    picture.zLevel = level;
    picture.setImage(red);
    picture.setRect(QRectF(0, 0, 200, 200));
    picture.setPosition(QPointF(50, 250));
    program.scene()->addObject(&picture);
    auto graph = std::make_unique<StrukturGraph>();
    StrukturPoint* a = DrawingFixture::addPoint(*graph, 20, 150, QColor(0, 0, 255));
    StrukturPoint* b = DrawingFixture::addPoint(*graph, 380, 150, QColor(0, 0, 255));
    DrawingFixture::addLine(*graph, a, b, QColor(0, 0, 255));
    program.cad()->addGraph(graph.release());
    const QImage image = program.paint();
    image.save(QDir::temp().filePath(QStringLiteral("sketchvane-picture.png")));
    QCOMPARE(image.pixelColor(130, 110), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(150, 150), crossing);
    QCOMPARE(image.pixelColor(300, 150), QColor(0, 0, 255));
    program.scene()->removeObject(&picture);
}

TEST_MAIN(TestViewPaint)
#include "tst_ViewPaint.moc"
