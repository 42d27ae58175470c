// Binary STL files told from ASCII ones and turned into ASCII STL text: the size rule with its
// edges, the text of a small file written out, the numbers against Qt's own formatting, and a file
// of several blocks.
#include "vantrell/workflows/BinaryStl.h"

#include <QRandomGenerator>
#include <QTest>
#include "tests/support/TestMain.h"
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A binary STL: the header, the count as stated, then `records` facet records whose floats are
// the facet's number plus 0.5 × their place (normal x, y, z, then the vertices).
QByteArray binaryStl(quint32 count, int records, int extraBytes = 0)
{
    // The header is filled with 'h', so the file does not begin with "solid" as an ASCII STL does.
    // With the four count bytes appended below, the facet records start at byte 84.
    QByteArray bytes(80, 'h');
    char stated[4];
    // The count is written as given, even when it differs from `records`; the mismatch rows of the
    // table depend on that.
    qToLittleEndian(count, stated);
    bytes.append(stated, 4);
    for (int facet = 0; facet < records; ++facet) {
        // Facet 2, for example, gets the normal 2 2.5 3 and a last vertex of 6.5 7 7.5, so a value
        // in the text shows which facet and place it came from.
        for (int place = 0; place < 12; ++place) {
            const float value = float(facet) + 0.5f * float(place);
            quint32 bits;
            std::memcpy(&bits, &value, 4);
            char le[4];
            qToLittleEndian(bits, le);
            bytes.append(le, 4);
        }
        // The two attribute bytes bring a record to 12 × 4 + 2 = 50 bytes. The length is passed
        // because the zeros would otherwise end the string at once.
        bytes.append("\0\0", 2);
    }
    bytes.append(QByteArray(extraBytes, 'x'));
    return bytes;
}

// Only the floats, in file byte order: a caller building a facet record has to add the two
// attribute bytes itself.
QByteArray floats(std::initializer_list<float> values)
{
    QByteArray bytes;
    for (float value : values) {
        char le[4];
        quint32 bits;
        std::memcpy(&bits, &value, 4);
        qToLittleEndian(bits, le);
        bytes.append(le, 4);
    }
    return bytes;
}

QString joinedText(const QByteArray& bytes)
{
    return BinaryStl::joined(BinaryStl::asciiBlocks(bytes));
}

} // namespace

class TestBinaryStl : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void binaryOrAscii_data();
    void binaryOrAscii();
    void textOfTwoFacets();
    void numbersAsQtWritesThem();
    void manyBlocks();
};

// Each row is decided by the bytes after the first 84, divided by the count in whole numbers,
// which must give 50. Three facets with 10 bytes more give 160 / 3 = 53, and a count of 4 over
// three records gives 150 / 4 = 37; both are refused. A count of 0 passes only when nothing
// follows it.
void TestBinaryStl::binaryOrAscii_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("binary");

    QTest::newRow("3 facets") << binaryStl(3, 3) << true;
    QTest::newRow("1 facet") << binaryStl(1, 1) << true;
    QTest::newRow("count 0, header only (84 bytes)") << binaryStl(0, 0) << true;
    QTest::newRow("count 0 with a record") << binaryStl(0, 1) << false;
    QTest::newRow("83 bytes") << binaryStl(0, 0).left(83) << false;
    QTest::newRow("empty") << QByteArray() << false;
    // (51 × 50 + 50) / 51 is 50 in whole numbers: still binary.
    QTest::newRow("51 facets and one record more") << binaryStl(51, 52) << true;
    // One facet below the edge: 51 × 50 / 50 is 51, so the surplus record is noticed.
    QTest::newRow("50 facets and one record more") << binaryStl(50, 51) << false;
    QTest::newRow("3 facets and 10 bytes") << binaryStl(3, 3, 10) << false;
    QTest::newRow("count larger than the records") << binaryStl(4, 3) << false;
    // Bytes 80 to 83 are spaces here, which read as a count far larger than the file could hold.
    QTest::newRow("ASCII STL") << QByteArray("solid cube\n" + QByteArray(200, ' ') + "\nendsolid cube\n") << false;
}

void TestBinaryStl::binaryOrAscii()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, binary);
    QCOMPARE(BinaryStl::isBinary(bytes), binary);
}

void TestBinaryStl::textOfTwoFacets()
{
    QByteArray bytes(80, '\0');
    bytes.append(QByteArray("\x02\0\0\0", 4));
    // The values cover rounding to six digits, the exponent form and negative zero, which is
    // expected as plain 0. The attribute bytes "ab" must not show up in the text.
    bytes.append(floats({0, 0, 1, 12.5f, 1.0f / 3, 1e-5f, -2, 100000, 1234567, 0.1f, -0.0f, 3e38f}) + "ab");
    bytes.append(floats({1, 0, 0, 5, 6, 7, 8, 9, 10, 11, 12, 13}) + "cd");
    QCOMPARE(joinedText(bytes), QStringLiteral("solid name\n"
                                               "facet normal  0 0 1\n"
                                               "outer loop\n"
                                               "vertex 12.5 0.333333 1e-05\n"
                                               "vertex -2 100000 1.23457e+06\n"
                                               "vertex 0.1 0 3e+38\n"
                                               "endloop\n"
                                               "endfacet\n"
                                               "facet normal  1 0 0\n"
                                               "outer loop\n"
                                               "vertex 5 6 7\n"
                                               "vertex 8 9 10\n"
                                               "vertex 11 12 13\n"
                                               "endloop\n"
                                               "endfacet\n"
                                               "endsolid name\n"));
    QCOMPARE(BinaryStl::headerCount(bytes), 2u);
    // Room for more is only reserved, not written.
    QCOMPARE(BinaryStl::joined(BinaryStl::asciiBlocks(bytes), 1).size(), joinedText(bytes).size());
}

void TestBinaryStl::numbersAsQtWritesThem()
{
    // Random bit patterns cover every exponent; the listed values the edges of the format.
    QList<float> values{0.0f, -0.0f, 1e-4f, 9.99999e-5f, 999999.5f, 1e6f, 123456.5f,
                        std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::lowest(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    QRandomGenerator random(24);
    for (int i = 0; i < 200000; ++i) {
        const quint32 bits = random.generate();
        float value;
        // Copying the bits, rather than converting the number, lets NaNs, infinities and denormals
        // turn up too.
        std::memcpy(&value, &bits, 4);
        values.append(value);
    }
    for (float value : values) {
        QByteArray text;
        BinaryStl::appendNumber(text, value);
        const QString expected = QString::number(double(value), 'g', 6);
        // Texts are compared, not numbers, since a NaN is unequal even to itself.
        if (QString::fromLatin1(text) != expected)
            QFAIL(qPrintable(QStringLiteral("%1 written as %2, Qt writes %3")
                                 .arg(double(value), 0, 'g', 17)
                                 .arg(QString::fromLatin1(text), expected)));
    }
}

void TestBinaryStl::manyBlocks()
{
    // More facets than one block holds, the last block short.
    const int facets = 16384 * 2 + 3;
    const QByteArray bytes = binaryStl(quint32(facets), facets);
    QVERIFY(BinaryStl::isBinary(bytes));
    const QStringList lines = joinedText(bytes).split(QLatin1Char('\n'));
    // Seven lines per facet, the solid and endsolid lines, and the empty piece after the final
    // line break: 2 + 32771 × 7 + 1 = 229400.
    QCOMPARE(lines.size(), 2 + facets * 7 + 1);
    QCOMPARE(lines.last(), QString());
    QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("endsolid name"));
    // Facet 16384, the first of the second block, and the last facet.
    QCOMPARE(lines.mid(1 + 16384 * 7, 7), (QStringList{"facet normal  16384 16384.5 16385", "outer loop",
                                                        "vertex 16385.5 16386 16386.5", "vertex 16387 16387.5 16388",
                                                        "vertex 16388.5 16389 16389.5", "endloop", "endfacet"}));
    // Facets count from 0, so the last is 32770, the third and final one in the short block.
    QCOMPARE(lines.at(1 + (facets - 1) * 7), QStringLiteral("facet normal  32770 32770.5 32771"));
}

TEST_MAIN(TestBinaryStl)
#include "tst_BinaryStl.moc"
