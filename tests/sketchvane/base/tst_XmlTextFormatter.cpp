// Numbers in the project text: each double is written as printf's "%.17g" writes it (17
// significant digits, the exact binary value rounded to nearest with ties to even, trailing zeros
// dropped, an exponent below 1e-4 and from 1e17 on), so that files keep their bytes.
#include "sketchvane/base/XmlTextFormatter.h"

#include <QRandomGenerator>
#include <QtTest>
#include "tests/support/TestMain.h"
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The attributes' texts as the formatter writes them, one element for each value.
QByteArrayList written(const std::vector<double>& values)
{
    XmlTextFormatter text{QByteArray()};
    text.startElement("values");
    for (const double value : values) {
        text.startElement("a");
        text.attribute("x", value);
        text.endElement();
    }
    text.endDocument();
    QByteArray all;
    for (const QByteArray& block : text.takeBlocks())
        all += block;
    QByteArrayList numbers;
    for (int start = all.indexOf('"') + 1; start > 0; start = all.indexOf('"', all.indexOf('"', start) + 1) + 1)
        numbers << all.mid(start, all.indexOf('"', start) - start);
    return numbers;
}

QByteArray printed(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return QByteArray(text);
}

} // namespace

class TestXmlTextFormatter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numberAsPrintfWritesIt_data();
    void numberAsPrintfWritesIt();
    void numbersOfEveryRangeAsPrintfWritesThem();
};

void TestXmlTextFormatter::numberAsPrintfWritesIt_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << 0.0 << QByteArray("0");
    QTest::newRow("negative zero") << -0.0 << QByteArray("-0");
    QTest::newRow("whole") << 1000.0 << QByteArray("1000");
    QTest::newRow("negative whole") << -25.0 << QByteArray("-25");
    QTest::newRow("tenth") << 0.1 << QByteArray("0.10000000000000001");
    QTest::newRow("coordinate") << 123.456 << QByteArray("123.456");
    QTest::newRow("negative coordinate") << -1234.5678 << QByteArray("-1234.5678");
    QTest::newRow("third") << 1.0 / 3.0 << QByteArray("0.33333333333333331");
    QTest::newRow("smallest fixed") << 0.0001 << QByteArray("0.0001");
    QTest::newRow("below 1e-4") << 2.5e-05 << QByteArray("2.5000000000000001e-05");
    QTest::newRow("tiny") << 1e-300 << QByteArray("1e-300");
    QTest::newRow("largest fixed") << 12345678901234567.0 << QByteArray("12345678901234568");
    QTest::newRow("from 1e17") << 1e17 << QByteArray("1e+17");
    QTest::newRow("huge") << -3e200 << QByteArray("-2.9999999999999999e+200");
    // The 18th digit is exactly 5: rounded to the even 17th.
    QTest::newRow("tie down") << 1234567890123456.25 << QByteArray("1234567890123456.2");
    QTest::newRow("tie up") << 1234567890123456.75 << QByteArray("1234567890123456.8");
    QTest::newRow("just below a power of ten") << std::nextafter(100.0, 0.0) << QByteArray("99.999999999999986");
    QTest::newRow("just above a power of ten") << std::nextafter(0.001, 1.0) << QByteArray("0.0010000000000000002");
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QByteArray("inf");
}

void TestXmlTextFormatter::numberAsPrintfWritesIt()
{
    QFETCH(double, value);
    QFETCH(QByteArray, text);
    QCOMPARE(written({value}), QByteArrayList{text});
}

void TestXmlTextFormatter::numbersOfEveryRangeAsPrintfWritesThem()
{
    // Coordinates of a sheet, values of every magnitude, and neighbours of powers of ten.
    QRandomGenerator random(54);
    std::vector<double> values;
    for (int i = 0; i < 100000; ++i) {
        values.push_back(random.bounded(4000.0) - 2000.0);
        values.push_back(std::ldexp(random.bounded(1.0) + 0.5, int(random.bounded(160)) - 80));
        const double power = std::pow(10.0, int(random.bounded(50)) - 25);
        values.push_back(std::nextafter(power, 0.0));
        values.push_back(std::nextafter(power, 1e300));
    }
    const QByteArrayList texts = written(values);
    QCOMPARE(texts.size(), int(values.size()));
    QByteArrayList differing;
    for (size_t i = 0; i < values.size(); ++i)
        if (texts[int(i)] != printed(values[i]))
            differing << printed(values[i]) + " as " + texts[int(i)];
    QVERIFY2(differing.isEmpty(), differing.mid(0, 5).join("; ").constData());
}

TEST_GUILESS_MAIN(TestXmlTextFormatter)
#include "tst_XmlTextFormatter.moc"
