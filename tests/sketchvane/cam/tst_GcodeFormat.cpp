// The numbers of Sketchvane's G-code: coordinates with Y negated, heights, the clearance lift in
// six significant digits that never turn into exponent notation, and the two feeds.
#include "sketchvane/cam/GcodeFormat.h"

#include <QTest>

class TestGcodeFormat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void point_data();
    void point();
    void height_data();
    void height();
    void lift_data();
    void lift();
    void feeds_data();
    void feeds();
};

void TestGcodeFormat::point_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("words");
    QTest::newRow("y negated") << QPointF(12.5, 3.25) << "X12.500 Y-3.250";
    QTest::newRow("negative drawing y") << QPointF(-1, -2) << "X-1.000 Y2.000";
    QTest::newRow("rounded to thousandths") << QPointF(0.0004, 1.23456) << "X0.000 Y-1.235";
    QTest::newRow("zero y without sign") << QPointF(0, 0) << "X0.000 Y0.000";
    QTest::newRow("tiny negative x without sign") << QPointF(-0.0001, 0.0001) << "X0.000 Y0.000";
    QTest::newRow("large") << QPointF(1e7, 2.5e6) << "X10000000.000 Y-2500000.000";
}

void TestGcodeFormat::point()
{
    QFETCH(QPointF, point);
    QFETCH(QString, words);
    QCOMPARE(GcodeFormat::xy(point), words);
    QCOMPARE(QStringLiteral("X%1 Y%2").arg(GcodeFormat::x(point.x()), GcodeFormat::y(point.y())), words);
}

void TestGcodeFormat::height_data()
{
    QTest::addColumn<double>("z");
    QTest::addColumn<QString>("text");
    QTest::newRow("pass") << -1.2 << "-1.200";
    QTest::newRow("rounded") << -2.4000000000000004 << "-2.400";
    QTest::newRow("zero") << 0.0 << "0.000";
    QTest::newRow("negative zero") << -0.0 << "0.000";
}

void TestGcodeFormat::height()
{
    QFETCH(double, z);
    QFETCH(QString, text);
    QCOMPARE(GcodeFormat::height(z), text);
}

void TestGcodeFormat::lift_data()
{
    QTest::addColumn<double>("safeHeight");
    QTest::addColumn<QString>("line");
    QTest::newRow("zero") << 0.0 << "G0 Z3\n";
    QTest::newRow("half") << 12.5 << "G0 Z15.5\n";
    QTest::newRow("smallest positive normal") << 2.2250738585072014e-308 << "G0 Z3\n";
    QTest::newRow("six digits") << 2.1234567 << "G0 Z5.12346\n";
    QTest::newRow("just below a million") << 999993.0 << "G0 Z999996\n";
    // 'g' would write these as 1e+06, 1.23457e+06 and 1e-07.
    QTest::newRow("a million") << 999997.0 << "G0 Z1000000\n";
    QTest::newRow("over a million") << 1234564.0 << "G0 Z1234570\n";
    QTest::newRow("tiny") << -2.9999999 << "G0 Z0.0000001\n";
    QTest::newRow("tiny negative") << -3.0000123 << "G0 Z-0.0000123\n";
    QTest::newRow("exactly zero") << -3.0 << "G0 Z0\n";
}

void TestGcodeFormat::lift()
{
    QFETCH(double, safeHeight);
    QFETCH(QString, line);
    QCOMPARE(GcodeFormat::lift(safeHeight), line);
}

void TestGcodeFormat::feeds_data()
{
    QTest::addColumn<double>("feedrate");
    QTest::addColumn<QString>("plunge");
    QTest::addColumn<QString>("feed");
    QTest::newRow("800") << 800.0 << "80" << "800";
    QTest::newRow("50") << 50.0 << "10" << "50";
    QTest::newRow("105.7") << 105.7 << "10" << "105";
    QTest::newRow("1999.9") << 1999.9 << "199" << "1999";
    QTest::newRow("zero") << 0.0 << "10" << "0";
    QTest::newRow("beyond int") << 3e10 << "3000000000" << "30000000000";
}

void TestGcodeFormat::feeds()
{
    QFETCH(double, feedrate);
    QFETCH(QString, plunge);
    QFETCH(QString, feed);
    QCOMPARE(GcodeFormat::plungeFeed(feedrate), plunge);
    QCOMPARE(GcodeFormat::feed(feedrate), feed);
}

QTEST_GUILESS_MAIN(TestGcodeFormat)
#include "tst_GcodeFormat.moc"
