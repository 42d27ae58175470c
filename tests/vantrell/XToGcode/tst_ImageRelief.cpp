// Real pictures of other projects through the image relief converter, and a converted picture
// run on the simulated controller.
#include "ControllerStream.h"
#include "ImageJobFixture.h"
#include "tests/support/TestData.h"

#include <QFileInfo>
#include <QImage>
#include <QTest>
#include "tests/support/TestMain.h"

#include <cmath>

using namespace ImageJobFixture;

namespace {

QImage load(const QString& file)
{
    return QImage(testDataFile(file));
}

} // namespace

class TestImageRelief : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void realPictures_data();
    void realPictures();
    void convertedPictureRunsOnTheController();
};

void TestImageRelief::realPictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("invert");
    const QString gerbv = "usr/share/doc/gerbv/examples/";
    const QString shapes = "usr/share/PrusaSlicer/shapes/";
    QTest::newRow("thermal/bpB.png") << gerbv + "thermal/bpB.png" << false;
    QTest::newRow("thermal/dsp.png, black deepest") << gerbv + "thermal/dsp.png" << true;
    QTest::newRow("exposure/example.jpg") << gerbv + "exposure/example.jpg" << false;
    QTest::newRow("bunny.png") << shapes + "bunny.png" << true;
    QTest::newRow("torus.png") << shapes + "torus.png" << false;
    QTest::newRow("M3x10_screw.png") << shapes + "M3x10_screw.png" << true;
}

void TestImageRelief::realPictures()
{
    QFETCH(QString, file);
    QFETCH(bool, invert);
    const QImage image = load(file);
    QVERIFY2(!image.isNull(), qPrintable(testDataFile(file)));
    // 60 mm wide, height by the picture's aspect, a 1 mm cutter, passes both ways.
    const float width = 60;
    const float height = width * float(image.height()) / float(image.width());
    ImageStats s = record(picture(image), width, height, 1, 3);
    s.invert = invert;
    s.linesX = true;
    s.lineStep = 0.5f;
    QVERIFY(ReliefHeights(s).discFilterApplies());
    const Result fast = run(s);
    const Result reference = run(s, true);
    QCOMPARE(fast.reports, 1);
    QVERIFY(fast.gcode == reference.gcode);
    const QStringList lines = fast.gcode.split('\n');
    QCOMPARE(lines.mid(0, 5), (QStringList{"G0 Z5", "G0 X0 Y0", "F800", "S12000", "M3"}));
    QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"G53 G0 Z0", ""}));
    // 120 passes along Y, passes along X every half millimetre of the height.
    QCOMPARE(fast.gcode.count("G0 Z5\n") - 1, 120 + int(std::ceil(height / 0.5f)));
    // Every height within the relief, never below the picture's own surface at that pixel (the
    // cutter rests on the highest point under it), and the relief not flat.
    const float k = 3.0f / 255;
    float lowest = 0;
    float highest = -3;
    for (std::size_t x = 0; x < fast.heights.size(); ++x) {
        for (std::size_t y = 0; y < fast.heights[x].size(); ++y) {
            const float h = fast.heights[x][y];
            const int g = s.pixels[x][y];
            const float own = std::max(-3.0f, invert ? -(float(255 - g) * k) : -(float(g) * k));
            QVERIFY2(h <= 0 && h >= own, qPrintable(QString("%1 at %2, %3").arg(double(h)).arg(x).arg(y)));
            lowest = std::min(lowest, h);
            highest = std::max(highest, h);
        }
    }
    qInfo("%s: %d × %d pixels, %d lines, heights %.2f … %.2f", qPrintable(file), image.width(), image.height(),
          int(lines.size()) - 1, double(lowest), double(highest));
    QVERIFY(highest - lowest > 0.5f);
}

void TestImageRelief::convertedPictureRunsOnTheController()
{
    const QImage image = load("usr/share/doc/gerbv/examples/exposure/example.jpg");
    QVERIFY(!image.isNull());
    ImageStats s = record(picture(image.scaled(100, 80)), 50, 40, 1, 3);
    s.linesX = true;
    const Result r = run(s);
    QCOMPARE(r.reports, 1);
    const QStringList lines = r.gcode.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5 + 50 * 82 + 40 * 102 + 1);

    QCOMPARE(streamToController(lines, JobTimeout), QString());
}

TEST_GUILESS_MAIN(TestImageRelief)
#include "tst_ImageRelief.moc"
