/*
 * Checks the text written for G-code numbers and the reading of M command numbers, with exact
 * expected results. Qt Test calls each `_data` slot first, then runs the slot of the same name
 * once per row, so a case is added as a row alone. Column names and types must match what the test
 * slot fetches.
 */
#include "vantrell/grbl/GcodeNumber.h"

#include <QTest>
#include "tests/support/TestMain.h"
#include <limits>

class TestGcodeNumber : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void format_data();
    void format();
    void fixedDecimals_data();
    void fixedDecimals();
    void mCommand_data();
    void mCommand();
};

void TestGcodeNumber::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Where QString::number(v, 'g', 6) writes no exponent, the text is the same.
    QTest::newRow("integer") << 10.0 << "10";
    QTest::newRow("half") << 20.5 << "20.5";
    QTest::newRow("negative") << -3.0 << "-3";
    QTest::newRow("six digits") << 123.4567 << "123.457";
    // 0.1f widens to about 0.10000000149; six significant digits drop that tail.
    QTest::newRow("float widened") << double(0.1f) << "0.1";
    QTest::newRow("small plain") << 0.000123456 << "0.000123456";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("below one million") << 999999.0 << "999999";
    // Never an exponent.
    QTest::newRow("million") << 1234567.0 << "1234567";
    QTest::newRow("large negative") << -2.5e7 << "-25000000";
    QTest::newRow("tiny") << 0.00005 << "0.00005";
    QTest::newRow("residue") << 1.4e-15 << "0";
    // The sign must go with the value: the result is "0", not "-0".
    QTest::newRow("negative residue") << -2.38e-7 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("not finite") << std::numeric_limits<double>::infinity() << "0";
}

void TestGcodeNumber::format()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    const QString formatted = GRBL::formatGcodeNumber(value);
    QCOMPARE(formatted, text);
    QVERIFY(!formatted.contains('e'));
}

void TestGcodeNumber::fixedDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text"); // with at most four decimals
    QTest::newRow("above a thousand") << -1234.5678 << "-1234.5678";
    QTest::newRow("above ten thousand") << 12345.6789 << "12345.6789";
    // Binary subtraction need not give exactly -19.999; rounding to four decimals hides the error.
    QTest::newRow("difference of printed numbers") << -20.0 - (-0.001) + 0.0 << "-19.999";
    QTest::newRow("rounded") << 3.13436 << "3.1344";
    QTest::newRow("trailing zeros") << -20.0 << "-20";
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("below the last decimal") << -0.00004 << "0";
    QTest::newRow("millions, no exponent") << 2.5e7 << "25000000";
    QTest::newRow("not finite") << std::numeric_limits<double>::quiet_NaN() << "0";
}

void TestGcodeNumber::fixedDecimals()
{
    QFETCH(double, value);
    // The 4 caps the decimals without padding to them: 0.5 stays "0.5", and -20.0 gives "-20".
    QTEST(GRBL::formatGcodeNumber(value, 4), "text");
}

void TestGcodeNumber::mCommand_data()
{
    QTest::addColumn<QString>("value");
    // -1: the controller takes no M command from it.
    QTest::addColumn<int>("command");
    QTest::newRow("plain") << "6" << 6;
    QTest::newRow("leading zero") << "06" << 6;
    QTest::newRow("leading zeros") << "006" << 6;
    QTest::newRow("fraction of zeros") << "6.0" << 6;
    QTest::newRow("plus sign") << "+6" << 6;
    // 0.004 is less than a hundredth and is ignored, whereas the 0.01 in "6.01" gets the word
    // refused.
    QTest::newRow("fraction below a hundredth") << "6.004" << 6;
    QTest::newRow("program end") << "030.00" << 30;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("sixty") << "60" << 60;
    QTest::newRow("a tenth: refused") << "6.1" << -1;
    QTest::newRow("a hundredth: refused") << "6.01" << -1;
    QTest::newRow("negative") << "-6" << -1;
    // 262 is 256 + 6, so cutting it to one byte would turn it into M6; it must be refused instead.
    QTest::newRow("beyond a byte") << "262" << -1;
    // Nine digits: the first eight are zeros and the 6 is never reached, so the result is 0.
    QTest::newRow("only eight digits are read") << "000000006" << 0;
    QTest::newRow("no digits") << "." << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("not a number in full") << "6A" << -1;
    QTest::newRow("exponent") << "6e0" << -1;
}

// An M word's value read as the controller reads it.
void TestGcodeNumber::mCommand()
{
    QFETCH(QString, value);
    QFETCH(int, command);
    // An empty result becomes -1, which cannot be mistaken for a command because the accepted rows
    // expect 0 or more.
    QCOMPARE(GRBL::mCommand(value).value_or(-1), command);
}

TEST_GUILESS_MAIN(TestGcodeNumber)
#include "tst_GcodeNumber.moc"
