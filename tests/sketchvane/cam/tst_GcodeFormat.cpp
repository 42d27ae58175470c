// The numbers of Sketchvane's G-code: coordinates with Y negated, heights, the clearance lift in
// six significant digits that never turn into exponent notation, and the two feeds.
#include "sketchvane/cam/GcodeFormat.h"

#include <QRandomGenerator>
#include <QTest>
#include "tests/support/TestMain.h"
#include <cmath>

// Each _data() slot supplies the rows for the test of the same name, with expected texts written
// out by hand. The last test has no table and compares with Qt's own conversion instead.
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
    void fixedMatchesPlainConversion();
};

void TestGcodeFormat::point_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("words");
    QTest::newRow("y negated") << QPointF(12.5, 3.25) << "X12.500 Y-3.250";
    QTest::newRow("negative drawing y") << QPointF(-1, -2) << "X-1.000 Y2.000";
    QTest::newRow("rounded to thousandths") << QPointF(0.0004, 1.23456) << "X0.000 Y-1.235";
    // Negating 0 gives -0.0, which a plain conversion would print as "-0.000".
    QTest::newRow("zero y without sign") << QPointF(0, 0) << "X0.000 Y0.000";
    // Both values round to zero from below, x directly and y after its negation, so the sign has
    // to be judged on the rounded text and not on the value.
    QTest::newRow("tiny negative x without sign") << QPointF(-0.0001, 0.0001) << "X0.000 Y0.000";
    QTest::newRow("large") << QPointF(1e7, 2.5e6) << "X10000000.000 Y-2500000.000";
}

void TestGcodeFormat::point()
{
    QFETCH(QPointF, point);
    QFETCH(QString, words);
    QCOMPARE(GcodeFormat::xy(point), words);
    // The single functions must give the same words as xy(), which writes both at once.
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
    // The lift is the safe height plus 3; a summand this small vanishes in the addition and leaves
    // exactly 3.
    QTest::newRow("smallest positive normal") << 2.2250738585072014e-308 << "G0 Z3\n";
    QTest::newRow("six digits") << 2.1234567 << "G0 Z5.12346\n";
    QTest::newRow("just below a million") << 999993.0 << "G0 Z999996\n";
    // 'g' would write these as 1e+06, 1.23457e+06 and 1e-07.
    QTest::newRow("a million") << 999997.0 << "G0 Z1000000\n";
    // The sum 1234567 has seven digits; rounding to six significant ones gives 1234570, with a
    // zero filling the last place.
    QTest::newRow("over a million") << 1234564.0 << "G0 Z1234570\n";
    QTest::newRow("tiny") << -2.9999999 << "G0 Z0.0000001\n";
    // Leading zeros do not count as significant digits, so the small remainder of the sum keeps
    // its digits 123.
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
    // A tenth would be 5, but the plunge feed never falls below 10.
    QTest::newRow("50") << 50.0 << "10" << "50";
    // Both feeds are cut off, not rounded: 105.7 gives 105, and its tenth 10.57 gives 10.
    QTest::newRow("105.7") << 105.7 << "10" << "105";
    QTest::newRow("1999.9") << 1999.9 << "199" << "1999";
    QTest::newRow("zero") << 0.0 << "10" << "0";
    // Both results exceed a 32-bit int, so a conversion through int would spoil them.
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

// The numbers are written without the library's conversion where that is safe; on random values
// of every size, halves and exact ties among them, the text is the library's own.
void TestGcodeFormat::fixedMatchesPlainConversion()
{
    const auto plain = [](double value, int decimals) {
        QString text = QString::number(value, 'f', decimals);
        // The minus goes only if all other characters are zeros or the point: "-0.000" has four
        // zeros and one point, five of six characters. "-0.001" and "-inf" keep theirs.
        if (text.startsWith('-') && text.count('0') + text.count('.') == text.size() - 1)
            text.remove(0, 1);
        return text;
    };
    // The fixed seed repeats the same values in every run, so a failure can be reproduced.
    QRandomGenerator random(35);
    for (int i = 0; i < 200000; ++i) {
        double value = 0.0;
        switch (i % 4) {
        case 0: // any size
            // The exponent runs from -35 to 34, so the values stay below 2^34, about 1.7e10.
            value = std::ldexp(random.generateDouble(), int(random.bounded(70)) - 35);
            break;
        case 1: // drawing coordinates with four decimals, as the offsetter gives them
            value = double(qint64(random.bounded(2000000000)) - 1000000000) / 1e4;
            break;
        case 2: // exact binary fractions: ties of the last digit among them
            // Multiples of 1/64 are exact in binary, so 0.125 at two decimals is a true tie.
            value = double(qint64(random.bounded(1 << 24)) - (1 << 23)) / 64.0;
            break;
        default: // near half a thousandth
            // The value lies on a half thousandth, as 0.0005, or 1e-12 to either side, where a
            // careless rounding step would tip the wrong way.
            value = (double(qint64(random.bounded(2000000)) - 1000000) + 0.5) / 1000.0 + (random.bounded(3) - 1) * 1e-12;
            break;
        }
        // 7 shares no factor with 4, so the change of sign reaches all four kinds of value.
        if (i % 7 == 0)
            value = -value;
        const int decimals = int(random.bounded(8));
        QCOMPARE(GcodeFormat::fixed(value, decimals), plain(value, decimals));
        // The division by 3 gives y a long fraction, and its sign opposes that of x.
        const QPointF point(value, -value / 3);
        QCOMPARE(GcodeFormat::xy(point), "X" + plain(point.x(), 3) + " Y" + plain(-point.y(), 3));
    }
    // Values the random part hardly meets: signed zeros, infinities, no number, and
    // 999999999.9996, which gains a digit when rounded to 1000000000.000.
    for (const double edge : {0.0, -0.0, 1e9, -1e9, 999999999.9996, std::nan(""), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), 0.0005, -0.0005, 2.5, -2.5})
        QCOMPARE(GcodeFormat::fixed(edge, 3), plain(edge, 3));
}

TEST_GUILESS_MAIN(TestGcodeFormat)
#include "tst_GcodeFormat.moc"
