// The view painted into an image: a white background, the two axes in #fffa65 and the grey grid
// lines and dots, as in the program's window.
#include "ViewFixture.h"

#include <QtTest>

using ViewFixture::Program;

class TestViewPaint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { ViewFixture::freshStart(); }
    void backgroundAxesAndGrid();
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

QTEST_MAIN(TestViewPaint)
#include "tst_ViewPaint.moc"
