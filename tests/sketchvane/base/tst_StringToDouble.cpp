/*
 * Checks two ways of turning text into a double: stringToDouble, for what is typed into a form,
 * and ElementIn::number, for attributes of a file. The first takes a comma as decimal point, the
 * second does not; both give 0 for what is no finite number. Form input reports failure through
 * the return value, file input through a ValueFaults object that is alive during the read. File
 * values are read once from a DOM element and once from the stream reader, and both must agree.
 */
#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/StringToDouble.h"
#include "sketchvane/base/ValueFaults.h"

#include <QDomDocument>
#include <QString>
#include <QTest>
#include "tests/support/TestMain.h"

class TestStringToDouble : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void convert_data();
    void convert();
    void fileNumbers_data();
    void fileNumbers();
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
    // A point and a comma together are refused, not read as a thousands mark and a decimal mark.
    QTest::newRow("point and comma") << "1.000,5" << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("word") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("unit after number") << "3mm" << false << 0.0;
    // Not numbers a form may take: they would reach the G-code as "nan" and "inf".
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("NaN") << "NaN" << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("minus inf") << "-inf" << false << 0.0;
    QTest::newRow("too large") << "1e999" << false << 0.0;
    // The comma is accepted here, but the number is beyond a double, so the text still fails.
    QTest::newRow("too large with comma") << "-1,5e999" << false << 0.0;
}

void TestStringToDouble::convert()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // Neither 0 nor a value of any row, so the rows that fail show that the result is set to 0 and
    // not left alone.
    double result = 99.0;
    QCOMPARE(stringToDouble(text, result), ok);
    QCOMPARE(result, value);
}

void TestStringToDouble::fileNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("faulty");
    QTest::newRow("point") << "-1.25" << -1.25 << false;
    QTest::newRow("as the DOM writes") << "0.10000000000000001" << 0.1 << false;
    QTest::newRow("exponent") << "1e-07" << 1e-7 << false;
    QTest::newRow("blanks around") << " 3 " << 3.0 << false;
    // The same text is 2.5 for a form; in a file it is a fault.
    QTest::newRow("comma is no decimal point") << "2,5" << 0.0 << true;
    QTest::newRow("word") << "abc" << 0.0 << true;
    QTest::newRow("empty") << "" << 0.0 << true;
    QTest::newRow("nan") << "nan" << 0.0 << true;
    QTest::newRow("inf") << "+Inf" << 0.0 << true;
    QTest::newRow("too large") << "-1e400" << 0.0 << true;
}

void TestStringToDouble::fileNumbers()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, faulty);
    // The message quotes the text as it stands, as in: the value x="abc" of an element P is not a
    // number.
    const QString expectedFault =
        faulty ? QStringLiteral("the value x=\"%1\" of an element P is not a number").arg(text) : QString();
    // From a document and from the stream reader alike; a missing attribute is its fallback.
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("P"));
    element.setAttribute(QStringLiteral("x"), text);
    {
        ValueFaults faults;
        QCOMPARE(ElementIn(element).number("x"), value);
        // The attribute y is absent, so its fallback "5" is read. It notes no fault, and so the
        // list stays empty in the sound rows.
        QCOMPARE(ElementIn(element).number("y", "5"), 5.0);
        QCOMPARE(faults.first(), expectedFault);
    }
    // The text goes between the quotes unescaped, so a row must hold no quote, ampersand or
    // less-than.
    XmlReader reader("<P x=\"" + text.toUtf8() + "\"/>");
    QVERIFY(reader.nextChild());
    {
        // A new object in a scope of its own, so the fault noted while the DOM element was read
        // cannot pass for one from the stream reader.
        ValueFaults faults;
        QCOMPARE(ElementIn(reader).number("x"), value);
        QCOMPARE(ElementIn(reader).number("y", "5"), 5.0);
        QCOMPARE(faults.first(), expectedFault);
    }
    // Without a project being read nothing is noted, and the value is 0 all the same.
    QCOMPARE(ElementIn(element).number("x"), value);
}

TEST_GUILESS_MAIN(TestStringToDouble)
#include "tst_StringToDouble.moc"
