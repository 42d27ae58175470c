#include "sketchvane/base/StringToDouble.h"

#include <QString>
#include <QTest>

class TestStringToDouble : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void convert_data();
    void convert();
};

void TestStringToDouble::convert_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("point") << "2.5" << true << 2.5;
    QTest::newRow("comma") << "2,5" << true << 2.5;
    QTest::newRow("negative comma") << "-0,125" << true << -0.125;
    QTest::newRow("blanks around") << "  12,75 " << true << 12.75;
    QTest::newRow("whole") << "7" << true << 7.0;
    QTest::newRow("point and comma") << "1.000,5" << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("word") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("unit after number") << "3mm" << false << 0.0;
}

void TestStringToDouble::convert()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    double result = 99.0;
    QCOMPARE(stringToDouble(text, result), ok);
    QCOMPARE(result, value);
}

QTEST_GUILESS_MAIN(TestStringToDouble)
#include "tst_StringToDouble.moc"
