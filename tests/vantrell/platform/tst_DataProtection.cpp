// The stand-in for the system's data protection: what opens a blob and what does not, the blob's
// layout, and the installation secret's file. Runs under a temporary HOME with its own machine id.
#include "tests/support/TestFiles.h"
#include "vantrell/platform/DataProtection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include "tests/support/TestMain.h"

namespace {

// Seals data with protect(), changes one thing the key or the blob depends on, and checks whether
// unprotect() still opens it. A blob opens only with the same entropy, machine id and installation
// secret it was made with. The tests share two files: the machine id, which init() writes afresh,
// and the secret, which stays from one test to the next unless a test removes it. The sample is 36
// characters and a closing zero byte; its length of 37 is given because a plain C string would
// lose that zero.
const QByteArray Data("0f4e6a3c-5d0b-4c47-9a38-3d6f1f0e2b11\0", 37);

} // namespace

class TestDataProtection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void opensWithSameKeyAndEntropy_data();
    void opensWithSameKeyAndEntropy();
    void refuses_data();
    void refuses();
    void secretIsMadeOnceAndPrivate();
    void nothingWithoutMachineId();

private:
    QString home;
    // The path of the test's machine id file, not the id itself.
    QString machineId;
};

void TestDataProtection::initTestCase()
{
    home = QDir::currentPath() + QStringLiteral("/home");
    QVERIFY(QDir().mkpath(home));
    qputenv("HOME", home.toUtf8());
    // These variables take precedence over HOME in QStandardPaths, so a value from the user's
    // session would lead out of the test's folder.
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    // Later tests delete and damage the file at this path, so it must lie in the test's home
    // before any of them runs.
    QVERIFY(DataProtection::secretPath().startsWith(home + QLatin1Char('/')));
    // The default path can be checked only here, before it is replaced for the remaining tests.
    QCOMPARE(DataProtection::machineIdPath(), QStringLiteral("/etc/machine-id"));
    machineId = QDir::currentPath() + QStringLiteral("/machine-id");
    DataProtection::setMachineIdPath(machineId);
}

void TestDataProtection::init()
{
    // Runs before each test and each data row, so an id that one of them changed, emptied or
    // removed does not reach the next.
    QVERIFY(TestFiles::write(machineId, "4c4c4544003957108052b4c04f4e4d32\n"));
}

void TestDataProtection::opensWithSameKeyAndEntropy_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("entropy");

    // No entropy is written here as a single zero byte; the row with empty data passes an array
    // without any bytes instead.
    QTest::newRow("identifier, no entropy") << Data << QByteArray(1, '\0');
    QTest::newRow("identifier, password") << Data << QByteArray("s3cr3t-pass\0", 12);
    QTest::newRow("empty data") << QByteArray() << QByteArray();
    // The data begins with a zero byte, so code that took it for a C string would seal nothing.
    QTest::newRow("binary data") << QByteArray("\x00\xff\x80\x01", 4) << QByteArray("\xff", 1);
}

void TestDataProtection::opensWithSameKeyAndEntropy()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, entropy);
    QByteArray blob;
    QVERIFY(DataProtection::protect(data, entropy, &blob));
    // Magic, version, nonce, ciphertext, tag: the data never stands in the blob as it is.
    QCOMPARE(blob.size(), 4 + 1 + 12 + data.size() + 16);
    // The literal is five bytes long: four of magic and the version 1.
    QVERIFY(blob.startsWith("VTDP\x01"));
    // Very short data could turn up among random bytes by chance, so only data longer than 8 bytes
    // is searched for.
    if (data.size() > 8)
        QVERIFY(!blob.contains(data.left(8)));
    QByteArray opened;
    QVERIFY(DataProtection::unprotect(blob, entropy, &opened));
    QCOMPARE(opened, data);

    // A fresh nonce each time: the same data never gives the same blob.
    QByteArray again;
    QVERIFY(DataProtection::protect(data, entropy, &again));
    QVERIFY(again != blob);
}

void TestDataProtection::refuses_data()
{
    QTest::addColumn<QString>("change");

    QTest::newRow("another entropy") << "entropy";
    QTest::newRow("entropy left out") << "no entropy";
    QTest::newRow("another computer") << "machine id";
    QTest::newRow("another installation") << "secret";
    QTest::newRow("a bit flipped in the data") << "cipher";
    QTest::newRow("a bit flipped in the tag") << "tag";
    QTest::newRow("the version changed") << "version";
    QTest::newRow("cut short") << "short";
}

void TestDataProtection::refuses()
{
    QFETCH(QString, change);
    QByteArray blob;
    const QByteArray entropy("pass-1\0", 7);
    QVERIFY(DataProtection::protect(Data, entropy, &blob));
    QByteArray usedEntropy = entropy;
    // The offsets follow the layout: the version is byte 4, the ciphertext starts at 4 + 1 + 12 =
    // 17, so byte 20 lies within it, and the last 16 bytes are the tag.
    if (change == QLatin1String("entropy"))
        usedEntropy = QByteArray("pass-2\0", 7);
    else if (change == QLatin1String("no entropy"))
        usedEntropy = QByteArray(1, '\0');
    else if (change == QLatin1String("machine id"))
        QVERIFY(TestFiles::write(machineId, "9f0e1d2c3b4a59687766554433221100\n"));
    else if (change == QLatin1String("secret"))
        QVERIFY(QFile::remove(DataProtection::secretPath())); // another installation makes its own
    else if (change == QLatin1String("cipher"))
        blob[20] = char(blob.at(20) ^ 0x01);
    else if (change == QLatin1String("tag"))
        blob[blob.size() - 1] = char(blob.at(blob.size() - 1) ^ 0x80);
    else if (change == QLatin1String("version"))
        blob[4] = 2;
    else if (change == QLatin1String("short"))
        blob.chop(1);
    // Opening does not make a secret, so without this call the blob would fail for want of any
    // secret. With it, the failure comes from a different one.
    if (change == QLatin1String("secret")) {
        QByteArray other;
        QVERIFY(DataProtection::protect("x", QByteArray(), &other)); // makes the new secret
    }

    // Starts with content, so the check below shows that a failed opening empties its output.
    QByteArray opened = "left over";
    QVERIFY(!DataProtection::unprotect(blob, usedEntropy, &opened));
    QVERIFY(opened.isEmpty());
}

void TestDataProtection::secretIsMadeOnceAndPrivate()
{
    const QString path = DataProtection::secretPath();
    // An earlier test may have left a secret, and this one has to start without any.
    QFile::remove(path);
    QByteArray blob;
    // The made-up blob tried next has the right magic and version and 45 bytes, more than the 33
    // of sealed empty data, so it is not simply too short.
    QByteArray opened;
    // Opening never makes a secret: without one nothing can open.
    QVERIFY(!DataProtection::unprotect("VTDP\x01" + QByteArray(40, 'x'), QByteArray(), &opened));
    QVERIFY(!QFileInfo::exists(path));

    QVERIFY(DataProtection::protect(Data, QByteArray(), &blob));
    const QByteArray secret = TestFiles::read(path);
    QCOMPARE(secret.size(), 32);
    // On Unix Qt reports a file's permissions both for its owner and for the current user, so both
    // pairs are expected. The mask also takes in group and others, and any bit set there fails the
    // comparison.
    QCOMPARE(QFileInfo(path).permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    const QFile::Permissions folder = QFileInfo(QFileInfo(path).path()).permissions();
    QVERIFY(!(folder & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther)));

    // Later uses keep it.
    QVERIFY(DataProtection::protect(Data, QByteArray(), &blob));
    QCOMPARE(TestFiles::read(path), secret);

    // A damaged secret is not replaced: it fails until someone looks.
    QVERIFY(TestFiles::write(path, secret.left(31)));
    // The secret is now 31 bytes, one short of the 32 it was made with.
    QVERIFY(!DataProtection::protect(Data, QByteArray(), &blob));
    QVERIFY(blob.isEmpty());
    QCOMPARE(TestFiles::read(path), secret.left(31));
    // The damaged secret would make protect() fail in the next test, so it is removed.
    QVERIFY(QFile::remove(path));
}

void TestDataProtection::nothingWithoutMachineId()
{
    QByteArray blob;
    QVERIFY(DataProtection::protect(Data, QByteArray(), &blob));
    // A file holding only a line break counts as having no id, just like the missing file tried at
    // the end.
    QVERIFY(TestFiles::write(machineId, "\n"));
    QByteArray other;
    QVERIFY(!DataProtection::protect(Data, QByteArray(), &other));
    QByteArray opened;
    // The blob was sealed while the id was valid, so only the id can be the reason it no longer
    // opens.
    QVERIFY(!DataProtection::unprotect(blob, QByteArray(), &opened));
    QVERIFY(QFile::remove(machineId));
    QVERIFY(!DataProtection::unprotect(blob, QByteArray(), &opened));
}

TEST_GUILESS_MAIN(TestDataProtection)
#include "tst_DataProtection.moc"
