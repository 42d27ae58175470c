// The import pages' file reader on real files of the working folder: the dialog answered through
// the prompt seam, the read on the global pool, the text without empty lines, the "File Error" box
// of a failed read (through the seam as well) and the data it leaves.
#include "vantrell/app/PromptSeam.h"
#include "vantrell/workflows/FileReaderAsync.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include "tests/support/TestMain.h"

namespace {

// Returns the absolute path. A helper with a return value cannot use QVERIFY, so a failed write
// ends the whole run. The file is closed, and its bytes flushed, before the caller gets the path;
// a folder within the name must exist already.
QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir::current().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Answers file dialogs with `path` (empty: cancelled) and records every prompt.
struct Prompts
{
    explicit Prompts(const QString& path)
    {
        // The answerer holds this object's address, so the object has to stay where it is and the
        // destructor must take the answerer away.
        PromptSeam::setAnswerer([this, path](const PromptSeam::Request& request, QString* answer) {
            asked.append(request);
            *answer = path;
            // False stands for a cancelled file dialog. Other prompts, such as the error box, are
            // always confirmed.
            return request.kind == PromptSeam::Kind::OpenFile ? !path.isEmpty() : true;
        });
    }
    // Clears whatever answerer is set, not just its own. Two of these must therefore not overlap:
    // the end of the older one would silence the newer.
    ~Prompts() { PromptSeam::setAnswerer(nullptr); }
    QList<PromptSeam::Request> asked;
};

} // namespace

class TestFileReaderAsync : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textWithoutEmptyLines_data();
    void textWithoutEmptyLines();
    void failedReadLeavesNothing();
    void cancelReadsNothing();
    void dialogOpensAtTheLastFile();
    void setFileText_data();
    void setFileText();
};

// The rule behind the rows: empty lines go, each remaining line ends with exactly one line feed,
// and carriage returns and byte order marks vanish.
void TestFileReaderAsync::textWithoutEmptyLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // The last line has no line feed in the file and gains one in the text.
    QTest::newRow("blank lines") << QByteArray("a\n\nb\n\n\nc") << QStringLiteral("a\nb\nc\n");
    QTest::newRow("windows line ends") << QByteArray("a\r\nb\r\n\r\nc\r\n") << QStringLiteral("a\nb\nc\n");
    QTest::newRow("a line of blanks stays") << QByteArray("a\n  \nb\n") << QStringLiteral("a\n  \nb\n");
    // No lines, hence no line feed either; setFileText differs here and stores one for an empty
    // text.
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xef\xbb\xbfsolid \xc3\xa4\n") << QStringLiteral("solid \u00e4\n");
    // The explicit length is needed because the bytes contain zeros, at which the constructor
    // would otherwise stop. After the mark come x, two line feeds and y, two bytes each.
    QTest::newRow("UTF-16 with its mark") << QByteArray("\xff\xfex\x00\n\x00\n\x00y\x00", 10) << QStringLiteral("x\ny\n");
}

void TestFileReaderAsync::textWithoutEmptyLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const QString path = writeFile(QStringLiteral("lines.txt"), bytes);
    Prompts prompts(path);
    FileReaderAsync reader;
    QCOMPARE(reader.getFileName(), QString());
    QSignalSpy readed(&reader, &FileReaderAsync::fileReaded);
    reader.openFile();
    // The read has finished when openFile returns; the signal comes from the event loop.
    QCOMPARE(reader.getFileData(), bytes);
    QTRY_COMPARE(readed.size(), 1);
    QCOMPARE(reader.getFileText(), text);
    QCOMPARE(reader.getFileName(), QStringLiteral("lines.txt"));
    // Only the dialog: no error box.
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked.first().title, QStringLiteral("Open file"));
    QCOMPARE(prompts.asked.first().label, QStringLiteral("All files (*.*)"));
}

void TestFileReaderAsync::failedReadLeavesNothing()
{
    FileReaderAsync reader;
    QSignalSpy readed(&reader, &FileReaderAsync::fileReaded);
    {
        // The block ends this answerer before the loop below installs its own.
        Prompts prompts(writeFile(QStringLiteral("first.stl"), "solid a\nendsolid a\n"));
        reader.openFile();
        QTRY_COMPARE(readed.size(), 1);
    }
    // A path that does not exist and the working folder itself, each with the reason expected in
    // the box.
    const QList<QPair<QString, QString>> failures{
        {QDir::current().filePath(QStringLiteral("gone.stl")), QStringLiteral("No such file or directory")},
        {QDir::currentPath(), QStringLiteral("file to open is a directory")}};
    for (const auto& failure : failures) {
        Prompts prompts(failure.first);
        reader.openFile();
        // A failed read sends the signal too: the good read counted 1, so the failures bring it to
        // 2 and then 3.
        QTRY_COMPARE(readed.size(), 2 + failures.indexOf(failure));
        // The file dialog first, then the error box.
        QCOMPARE(prompts.asked.size(), 2);
        QCOMPARE(int(prompts.asked.last().kind), int(PromptSeam::Kind::Information));
        QCOMPARE(prompts.asked.last().title, QStringLiteral("File Error"));
        QCOMPARE(prompts.asked.last().text, failure.second);
        // The failed file's name, and nothing of the file before it.
        QCOMPARE(reader.getFileName(), failure.first.section(QLatin1Char('/'), -1));
        QCOMPARE(reader.getFileData(), QByteArray());
        QCOMPARE(reader.getFileText(), QString());
    }
}

void TestFileReaderAsync::cancelReadsNothing()
{
    FileReaderAsync reader;
    QSignalSpy readed(&reader, &FileReaderAsync::fileReaded);
    {
        Prompts prompts(writeFile(QStringLiteral("kept.dxf"), "0\nSECTION\n"));
        reader.openFile();
        QTRY_COMPARE(readed.size(), 1);
    }
    // Braces, because with parentheses this line would declare a function.
    Prompts prompts{QString()};
    reader.openFile();
    // Gives a queued signal the chance to arrive; without it the unchanged count would prove
    // nothing.
    QCoreApplication::processEvents();
    QCOMPARE(readed.size(), 1);
    QCOMPARE(reader.getFileName(), QStringLiteral("kept.dxf"));
    QCOMPARE(reader.getFileText(), QStringLiteral("0\nSECTION\n"));
    // The next dialog still starts at the file read last.
    reader.openFile();
    // A dialog's request carries its starting path as the text.
    QCOMPARE(prompts.asked.last().text, QDir::current().filePath(QStringLiteral("kept.dxf")));
}

void TestFileReaderAsync::dialogOpensAtTheLastFile()
{
    FileReaderAsync reader;
    reader.setFilter(QStringLiteral("STL Files (*.stl);;All Files (*.*)"));
    const QString first = writeFile(QStringLiteral("one.stl"), "x\n");
    // Opening a file for writing does not create its folder.
    QDir().mkpath(QStringLiteral("sub"));
    const QString second = writeFile(QStringLiteral("sub/two.stl"), "y\n");
    QStringList starts;
    for (const QString& path : {first, second, first}) {
        Prompts prompts(path);
        reader.openFile();
        starts.append(prompts.asked.first().text);
        QCOMPARE(prompts.asked.first().label, QStringLiteral("STL Files (*.stl);;All Files (*.*)"));
    }
    // Each dialog starts at the file chosen before it: the root while nothing has been read, then
    // one.stl, then two.stl. The third choice would show only in a fourth dialog.
    QCOMPARE(starts, (QStringList{QStringLiteral("/"), first, second}));
}

// Unlike a file that is read, a text set directly keeps its empty lines and always gains one line
// feed at the end, even when it has one already or is empty.
void TestFileReaderAsync::setFileText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");

    QTest::newRow("two lines gain a line feed") << "a\nb" << "a\nb\n";
    QTest::newRow("a final line feed gains a second") << "a\nb\n" << "a\nb\n\n";
    QTest::newRow("empty parts kept") << "a\n\n\nb" << "a\n\n\nb\n";
    QTest::newRow("empty text") << "" << "\n";
}

void TestFileReaderAsync::setFileText()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    FileReaderAsync reader;
    reader.setFileText(text);
    QCOMPARE(reader.getFileText(), stored);
    // Only the text is set; the raw data stays empty, so the two need not match.
    QCOMPARE(reader.getFileData(), QByteArray());
}

TEST_MAIN(TestFileReaderAsync)
#include "tst_FileReaderAsync.moc"
