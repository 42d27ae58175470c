/*
 * Renders points, lines, arcs, images and length labels onto a small white image and checks which
 * pixels take colour. The painting tests go through Canvas, which scales drawing units by 10, so
 * widths and sizes kept in screen pixels can be told from those that grow with the zoom.
 * Construction and label layout are checked from values alone, without painting. Each test builds
 * its own shapes and canvas, so no state passes from one to the next.
 */
#include "sketchvane/model/RCircle.h"
#include "sketchvane/model/RImage.h"
#include "sketchvane/model/RLine.h"
#include "sketchvane/model/RLineBemassung.h"
#include "sketchvane/model/RPoint.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include "tests/support/TestMain.h"

namespace {

// A white canvas of 100 x 100 pixels painted at zoom 10: drawing point (x, y) is pixel
// (10x, 10y).
class Canvas
{
public:
    Canvas() : image(100, 100, QImage::Format_RGB32) { image.fill(Qt::white); }

    // The painter is local, so painting has ended by the time the caller reads pixels. Rendering
    // may change the shape, as the pen widths read after it show, hence the non-const reference.
    void paint(RenderObject& drawable)
    {
        QPainter painter(&image);
        painter.scale(10, 10);
        drawable.render(&painter);
    }
    // Takes image pixels, not drawing units: drawing point (5, 5) is at(50, 50).
    QColor at(int x, int y) const { return image.pixelColor(x, y); }
    // Whether any pixel of the rectangle is not white.
    bool inked(const QRect& rect) const
    {
        // QRect's bottom and right are inclusive, so QRect(0, 0, 100, 48) covers rows 0 to 47. The
        // rectangle must lie within the image, as pixel() has no valid result outside it.
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    }

    // Public so that a test can open a painter with other render hints on it.
    QImage image;
};

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds.
class TestPrimitives : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void constructorPens();
    void pointKeepsItsPixelSize();
    void pointBelowAPixelIsLeftOut_data();
    void pointBelowAPixelIsLeftOut();
    void lineIsThreePixelsWide();
    void arcIsDrawnAlongItsSpan();
    void imageStandsOnItsBottomLeftCorner();
    void labelLayout_data();
    void labelLayout();
    void labelIsDrawnAboveARightwardLine();
};

void TestPrimitives::constructorPens()
{
    const RPoint point(1, 2, 4, Qt::red);
    QCOMPARE(point.pen.color(), QColor(Qt::red));
    QCOMPARE(point.pen.brush(), QBrush(Qt::red));
    QCOMPARE(point.position(), QPointF(1, 2));
    QCOMPARE(point.size(), 4.0);
    const RPoint bare;
    QCOMPARE(bare.pen, QPen());
    QCOMPARE(bare.size(), 0.0);

    const RLine line(1, 2, 3, 4, Qt::blue);
    // Width 2 is the state before any rendering; lineIsThreePixelsWide reads 0.3 from the pen
    // after painting.
    QCOMPARE(line.pen, QPen(QBrush(Qt::blue), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QCOMPARE(line.line(), QLineF(1, 2, 3, 4));
    QCOMPARE(RLine().pen, QPen());

    RLine measured(0, 0, 1, 0, Qt::black);
    const RLineBemassung label(&measured, 10, 20, Qt::darkGreen);
    QCOMPARE(label.pen, QPen(QBrush(Qt::darkGreen), 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QCOMPARE(label.zLevel, 5);

    const RImage image;
    QCOMPARE(image.zLevel, -10);
    QVERIFY(image.image().isNull());
    QVERIFY(image.rect().isNull());
}

void TestPrimitives::pointKeepsItsPixelSize()
{
    // Size 4 at zoom 10 is a disc of 0.4 drawing units: 4 pixels.
    RPoint point(5, 5, 4, Qt::red);
    Canvas canvas;
    canvas.paint(point);
    QCOMPARE(canvas.at(50, 50), QColor(Qt::red));
    // The size acts as a radius: pixels 3 away from the centre are red and those 5 away are white.
    // Pixel 54, at the rim, is left unchecked.
    QCOMPARE(canvas.at(53, 50), QColor(Qt::red));
    QCOMPARE(canvas.at(50, 47), QColor(Qt::red));
    QCOMPARE(canvas.at(55, 50), QColor(Qt::white));
    QCOMPARE(canvas.at(50, 45), QColor(Qt::white));
}

void TestPrimitives::pointBelowAPixelIsLeftOut_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("0.3 pixels") << 0.3 << false;
    QTest::newRow("just under half a pixel") << 0.49 << false;
    QTest::newRow("half a pixel: one across") << 0.5 << true;
    // The sign does not count: -0.5 is drawn just as 0.5 is.
    QTest::newRow("negative, one across") << -0.5 << true;
    QTest::newRow("two pixels") << 2.0 << true;
}

void TestPrimitives::pointBelowAPixelIsLeftOut()
{
    QFETCH(double, size);
    QFETCH(bool, drawn);
    RPoint point(5, 5, size, Qt::red);
    Canvas canvas;
    // Antialiased, as the view draws: a disc of a pixel across inks the pixels it touches.
    QPainter painter(&canvas.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(10, 10);
    point.render(&painter);
    // This painter is still in scope, so it is ended by hand before the pixels are read.
    painter.end();
    QCOMPARE(canvas.inked(QRect(45, 45, 10, 10)), drawn);
}

void TestPrimitives::lineIsThreePixelsWide()
{
    RLine line(1, 5, 9, 5, Qt::blue);
    Canvas canvas;
    canvas.paint(line);
    // Three pixels at zoom 10 are 3 / 10 = 0.3 drawing units. The width is set while rendering, so
    // this has to follow paint().
    QCOMPARE(line.pen.widthF(), 0.3);
    // Covers rows 0 to 47, and the last check starts at row 53; rows 48 and 52, next to the line's
    // edges, are left open.
    QVERIFY(!canvas.inked(QRect(0, 0, 100, 48)));
    QCOMPARE(canvas.at(50, 49), QColor(Qt::blue));
    QCOMPARE(canvas.at(50, 50), QColor(Qt::blue));
    QCOMPARE(canvas.at(50, 51), QColor(Qt::blue));
    QVERIFY(!canvas.inked(QRect(0, 53, 100, 47)));
}

void TestPrimitives::arcIsDrawnAlongItsSpan()
{
    // A quarter around (5, 5) of radius 3 from 0 to 90 degrees: the upper right of the circle.
    RCircle arc(QPointF(5, 5), QPointF(8, 5), 90, Qt::magenta);
    Canvas canvas;
    canvas.paint(arc);
    QCOMPARE(arc.pen.widthF(), 0.3);
    // The arc's middle is at 5 + 3 * cos 45° = 7.12 across and 5 - 2.12 = 2.88 down, pixel (71,
    // 28), inside columns 69 to 72 and rows 27 to 30.
    QVERIFY(canvas.inked(QRect(69, 27, 4, 4))); // at 45 degrees
    QVERIFY(!canvas.inked(QRect(27, 69, 4, 4))); // at 225 degrees
    QVERIFY(!canvas.inked(QRect(69, 69, 4, 4))); // at 315 degrees
    QVERIFY(!canvas.inked(QRect(45, 45, 10, 10))); // not filled
}

void TestPrimitives::imageStandsOnItsBottomLeftCorner()
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    RImage image;
    image.setImage(picture);
    // The rectangle, not the 2 x 2 pixels of the picture, gives the drawn size: 4 x 2 units.
    image.setRect(QRectF(0, 0, 4, 2));
    image.setPosition(QPointF(1, 6));
    Canvas canvas;
    canvas.paint(image);
    // Drawing x 1..5, y 4..6: pixels x 10..49, y 40..59.
    QCOMPARE(canvas.at(30, 50), QColor(Qt::red));
    QCOMPARE(canvas.at(11, 41), QColor(Qt::red));
    QCOMPARE(canvas.at(48, 58), QColor(Qt::red));
    QVERIFY(!canvas.inked(QRect(0, 0, 100, 39)));
    QVERIFY(!canvas.inked(QRect(0, 61, 100, 39)));
    QVERIFY(!canvas.inked(QRect(51, 0, 49, 100)));
}

void TestPrimitives::labelLayout_data()
{
    QTest::addColumn<QLineF>("measured");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QRectF>("textRect");
    QTest::addColumn<QString>("text");
    // Zoom 2, translation (100, 50), pixel size 20: each line is 20 pixels long, 3 x 20 = 60
    // pixels of room at one side of the text.
    QTest::newRow("right") << QLineF(0, 0, 10, 0) << 0.0 << int(Qt::AlignRight)
                           << QRectF(QPointF(-80, -44), QPointF(20, -2)) << "10.000";
    // Turned over, the text stays readable and the side room moves past the start point: the
    // rectangle runs from -20 to 20 + 60 = 80. The rotation is compared as a plain number, so 0
    // would not pass for 360.
    QTest::newRow("left turns over without rotation") << QLineF(0, 0, -10, 0) << 360.0 << int(Qt::AlignLeft)
                                                      << QRectF(QPointF(-20, -44), QPointF(80, -2)) << "10.000";
    QTest::newRow("up the screen turns over") << QLineF(0, 0, 0, -10) << 90.0 << int(Qt::AlignLeft)
                                              << QRectF(QPointF(-20, -44), QPointF(80, -2)) << "10.000";
    QTest::newRow("down the screen turns over") << QLineF(0, 0, 0, 10) << 270.0 << int(Qt::AlignLeft)
                                                << QRectF(QPointF(-20, -44), QPointF(80, -2)) << "10.000";
    QTest::newRow("up and right") << QLineF(0, 0, 6, -8) << 360.0 - 53.13010235415598 << int(Qt::AlignRight)
                                  << QRectF(QPointF(-80, -44), QPointF(20, -2)) << "10.000";
    // The text gives the length in drawing units, rounded, while the rectangle uses pixels:
    // 1.23456 * 2 = 2.46912.
    QTest::newRow("three decimals") << QLineF(0, 0, 1.23456, 0) << 0.0 << int(Qt::AlignRight)
                                    << QRectF(QPointF(-60 - 2.46912, -44), QPointF(2.46912, -2)) << "1.235";
}

void TestPrimitives::labelLayout()
{
    QFETCH(QLineF, measured);
    QFETCH(double, rotation);
    QFETCH(int, alignment);
    QFETCH(QRectF, textRect);
    QFETCH(QString, text);
    // Shifted by (3, 4) so that the origin differs from the view's translation; the expected
    // rectangles are relative to that origin.
    RLine line(measured.x1() + 3, measured.y1() + 4, measured.x2() + 3, measured.y2() + 4, Qt::black);
    const RLineBemassung label(&line, 10, 20, Qt::black);
    QTransform view;
    view.translate(100, 50);
    // Scaling comes after translate() so that points are scaled first: 3 * 2 + 100 = 106. The
    // other way round would give (3 + 100) * 2 = 206.
    view.scale(2, 2);
    const RLineBemassung::Layout layout = label.layout(view);
    QCOMPARE(layout.origin, QPointF(106, 58)); // the start point (3, 4) in pixels
    // An absolute tolerance, because QCOMPARE's relative one is of no use against an expected 0.
    QVERIFY(std::abs(layout.rotation - rotation) < 1e-9);
    QCOMPARE(int(layout.alignment), alignment);
    QCOMPARE(layout.textRect, textRect);
    QCOMPARE(layout.text, text);
}

void TestPrimitives::labelIsDrawnAboveARightwardLine()
{
    RLine line(1, 8, 8, 8, Qt::black);
    RLineBemassung label(&line, 10, 20, Qt::black);
    Canvas canvas;
    canvas.paint(label);
    // Right-aligned, ending at the line's end point (80, 80) pixels, 2 to 44 pixels above it.
    QVERIFY(canvas.inked(QRect(40, 36, 41, 43)));
    QVERIFY(!canvas.inked(QRect(82, 0, 18, 100)));
    QVERIFY(!canvas.inked(QRect(0, 80, 100, 20)));
}

TEST_MAIN(TestPrimitives)
#include "tst_Primitives.moc"
