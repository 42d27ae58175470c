// The pie menu: its geometry in the middle of the view, the item selected by the angle of the
// cursor between 0.08 and 0.5 of the pie's side, and the painting of base, segments and centre
// disc into an image (saved as "sketchvane-pie.png" in the temporary folder).
#include "sketchvane/editor/UiPie.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include "tests/support/TestMain.h"

namespace {

const QColor Colors[] = {QColor("#ff3838"), QColor("#3ae374"), QColor("#17c0eb"), QColor("#7158e2")};
const QColor Hovered("#000080");

// A pie of n items, item i with the id 100 + i and the i-th colour.
void fill(UiPie& pie, int n)
{
    for (int i = 0; i < n; ++i)
        pie.addItem(UiPieItem(QString(), UserBaseEvent(100 + i), QStringLiteral("Item %1").arg(i),
                              QKeySequence(Qt::Key_T), Colors[i % 4], Hovered));
}

// Paints the pie alone on a white image of the view's size, as the view would.
QImage paint(UiPie& pie, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The camera's transform, which the pie sets aside.
    painter.translate(37, -12);
    painter.scale(3.5, 3.5);
    pie.render(&painter);
    return image;
}

// The index of the selected item, or -1.
int selectedIndex(const UiPie& pie)
{
    return pie.getSelected() ? int(pie.getSelected() - pie.getItems().data()) : -1;
}

} // namespace

class TestUiPie : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newPieIsHiddenAboveEverything();
    void geometryFollowsTheView_data();
    void geometryFollowsTheView();
    void selectionByAngle_data();
    void selectionByAngle();
    void selectionByDistance_data();
    void selectionByDistance();
    void selectionStaysUntilNextCursor();
    void pieWithoutItemsSelectsNothing();
    void paintsSegmentsAndDisc();
};

void TestUiPie::newPieIsHiddenAboveEverything()
{
    UiPie pie;
    QCOMPARE(pie.zLevel, 10);
    QVERIFY(!pie.visible);
    QVERIFY(!pie.getSelected());
    pie.show();
    QVERIFY(pie.visible);
    pie.hide();
    QVERIFY(!pie.visible);
}

void TestUiPie::geometryFollowsTheView_data()
{
    QTest::addColumn<QSize>("view");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<QRectF>("square");
    QTest::newRow("800 x 600") << QSize(800, 600) << QPointF(400, 300) << QRectF(109, 9, 582, 582);
    QTest::newRow("upright") << QSize(400, 1000) << QPointF(200, 500) << QRectF(6, 306, 388, 388);
}

void TestUiPie::geometryFollowsTheView()
{
    QFETCH(QSize, view);
    QFETCH(QPointF, centre);
    QFETCH(QRectF, square);
    UiPie pie;
    fill(pie, 3);
    pie.selectItem(5, 5);
    paint(pie, view);
    QCOMPARE(pie.getCentre(), centre);
    QCOMPARE(pie.getPieRect(), square);
}

void TestUiPie::selectionByAngle_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<int>("selected");
    // Screen offsets from the centre; y grows downwards, angles count counter-clockwise.
    QTest::newRow("4 items, 0 degrees: the fourth") << 4 << QPoint(200, 0) << 3;
    QTest::newRow("4 items, 90 degrees: the first") << 4 << QPoint(0, -200) << 0;
    QTest::newRow("4 items, 180 degrees: the second") << 4 << QPoint(-200, 0) << 1;
    QTest::newRow("4 items, 270 degrees: the third") << 4 << QPoint(0, 200) << 2;
    QTest::newRow("4 items, 359.7 degrees: the third") << 4 << QPoint(200, 1) << 2;
    // tan 120 degrees is no ratio of whole pixels: 119.78 and 120.03 degrees.
    QTest::newRow("3 items, just below 120 degrees: the third") << 3 << QPoint(-99, -173) << 2;
    QTest::newRow("3 items, just past 120 degrees: the first") << 3 << QPoint(-100, -173) << 0;
    QTest::newRow("3 items, 240 degrees: the second") << 3 << QPoint(-100, 174) << 1;
    QTest::newRow("1 item, anywhere") << 1 << QPoint(-150, 60) << 0;
}

void TestUiPie::selectionByAngle()
{
    QFETCH(int, items);
    QFETCH(QPoint, offset);
    QFETCH(int, selected);
    UiPie pie;
    fill(pie, items);
    paint(pie, QSize(800, 600));
    pie.selectItem(400 + offset.x(), 300 + offset.y());
    QCOMPARE(selectedIndex(pie), selected);
}

void TestUiPie::selectionByDistance_data()
{
    QTest::addColumn<QSize>("view");
    QTest::addColumn<int>("distance");
    QTest::addColumn<bool>("selects");
    // Side 582: the outer limit 291 is a whole pixel.
    QTest::newRow("at 0.5 of the side") << QSize(800, 600) << 291 << true;
    QTest::newRow("past 0.5 of the side") << QSize(800, 600) << 292 << false;
    // Side 1212.5: the inner limit 0.08 x 1212.5 = 97 is a whole pixel.
    QTest::newRow("at 0.08 of the side") << QSize(1250, 1250) << 97 << true;
    QTest::newRow("closer than 0.08 of the side") << QSize(1250, 1250) << 96 << false;
    QTest::newRow("in the centre") << QSize(800, 600) << 0 << false;
}

void TestUiPie::selectionByDistance()
{
    QFETCH(QSize, view);
    QFETCH(int, distance);
    QFETCH(bool, selects);
    UiPie pie;
    fill(pie, 4);
    paint(pie, view);
    const QPoint centre = pie.getCentre().toPoint();
    // Straight up: the first item.
    pie.selectItem(centre.x(), centre.y() - distance);
    QCOMPARE(selectedIndex(pie), selects ? 0 : -1);
}

void TestUiPie::selectionStaysUntilNextCursor()
{
    UiPie pie;
    fill(pie, 4);
    paint(pie, QSize(800, 600));
    pie.selectItem(400, 100);
    pie.show();
    pie.hide();
    QCOMPARE(selectedIndex(pie), 0);
    pie.selectItem(400, 500);
    QCOMPARE(selectedIndex(pie), 2);
    pie.selectItem(1000, 300);
    QCOMPARE(selectedIndex(pie), -1);
}

void TestUiPie::pieWithoutItemsSelectsNothing()
{
    UiPie pie;
    const QImage image = paint(pie, QSize(300, 300));
    pie.selectItem(150, 50);
    QVERIFY(!pie.getSelected());
    // Base and centre disc only: grey all over the pie, white outside it.
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
    const QColor base = image.pixelColor(150, 40);
    QVERIFY2(qAbs(base.red() - base.green()) < 3 && qAbs(base.green() - base.blue()) < 3, qPrintable(base.name()));
}

void TestUiPie::paintsSegmentsAndDisc()
{
    UiPie pie;
    fill(pie, 4);
    paint(pie, QSize(800, 600));
    pie.selectItem(600, 300);
    const QImage image = paint(pie, QSize(800, 600));
    image.save(QDir::temp().filePath(QStringLiteral("sketchvane-pie.png")));
    // Item i covers [(i + 1) x 90, (i + 2) x 90): look inside each segment, off its label.
    const auto at = [&image](double angle, double radius) {
        return image.pixelColor(QPointF(400 + radius * qCos(qDegreesToRadians(angle)),
                                        300 - radius * qSin(qDegreesToRadians(angle)))
                                    .toPoint());
    };
    QCOMPARE(at(100, 200), Colors[0]);
    QCOMPARE(at(190, 200), Colors[1]);
    QCOMPARE(at(280, 200), Colors[2]);
    // The fourth item, at 0 degrees, is selected.
    QCOMPARE(at(10, 200), Hovered);
    // Outside the segments, on the base: grey; beyond the pie: white.
    const QColor rim = at(45, 287);
    QVERIFY2(rim.red() == rim.green() && rim.green() == rim.blue() && rim.red() < 250, qPrintable(rim.name()));
    QCOMPARE(image.pixelColor(50, 300), QColor(Qt::white));
    // The centre disc: light grey in the middle.
    const QColor disc = image.pixelColor(400, 300);
    QVERIFY2(disc.red() > 240 && disc.red() == disc.green() && disc.green() == disc.blue(), qPrintable(disc.name()));
    // Labels are black text along the middle of each segment: the fourth's at 45 degrees.
    int dark = 0;
    for (int x = 500; x < 580; ++x)
        for (int y = 120; y < 200; ++y)
            dark += image.pixelColor(x, y).value() < 60;
    QVERIFY2(dark > 100, qPrintable(QString::number(dark)));
}

TEST_MAIN(TestUiPie)
#include "tst_UiPie.moc"
