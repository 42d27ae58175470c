// Loading G-code files into the G-code page: what the reading task makes of a file (comments,
// the 70-character rule, rows and send lines), and how the page takes the result: the unchanged
// file, a superseded read, a failed read, the file button while reading. This test also runs under
// ThreadSanitizer (scripts/test.sh): the reading task is the page's only code off the GUI thread.
#include "vantrell/app/InfoDialog.h"
#include "vantrell/app/Mode_Gcode.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/GcodeBrowser.h"
#include "vantrell/view3d/GcodeRender.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

namespace {

constexpr int Timeout = 30000;

// The table's lines, as written.
QStringList rows(const ModelGcode* model)
{
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row)
        lines.append(model->data(model->index(row, 0), Qt::EditRole).toString());
    return lines;
}

// The "File Error" boxes on screen, newest last.
QList<QMessageBox*> errorBoxes()
{
    QList<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget))
            if (box->isVisible() && box->windowTitle() == QLatin1String("File Error"))
                boxes.append(box);
    return boxes;
}

QString alertText()
{
    return InfoDialog::instance()->findChild<QLabel*>(QStringLiteral("infotext"))->text();
}

} // namespace

class TestGcodeLoad : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void cleanupTestCase();
    void readFile_data();
    void readFile();
    void tooLongLine();
    void missingFile();
    void modelBelongsToGuiThread();
    void loadShowsProgram();
    void loadShowsPreview();
    void unchangedFileNotReadAgain();
    void changedOrResetFileReadAgain();
    void openFailureKeepsProgram();
    void failedLoadLeavesNothingLoaded();
    void supersededReadIgnored();
    void fileButtonDisabledWhileReading();
    void fileDialog();

private:
    // Writes the file into the test's folder and returns its path.
    QString write(const QString& name, const QByteArray& content);
    // Opens the file on the page and waits for the end of the read.
    void load(const QString& path);

    QTemporaryDir dir;
    GcodeBrowser* browser = nullptr;
    Mode_Gcode* page = nullptr;
};

void TestGcodeLoad::init()
{
    browser = new GcodeBrowser;
    page = new Mode_Gcode;
    InfoDialog::instance()->hide();
    InfoDialog::instance()->setInfoText(QString());
}

void TestGcodeLoad::cleanup()
{
    PromptSeam::setAnswerer({});
    delete page;
    delete browser;
    for (QMessageBox* box : errorBoxes())
        box->close();
    QThreadPool::globalInstance()->waitForDone();
}

void TestGcodeLoad::cleanupTestCase()
{
    Maschine::shutdown();
}

QString TestGcodeLoad::write(const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestGcodeLoad::load(const QString& path)
{
    page->openFile(path);
    QVERIFY(page->isReading());
    QTRY_VERIFY_WITH_TIMEOUT(!page->isReading(), Timeout);
}

void TestGcodeLoad::readFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<QStringList>("send");

    const QString seventy = QStringLiteral("G1 X") + QString(66, QLatin1Char('1'));
    QTest::newRow("70 characters pass") << seventy.toUtf8() << QStringList{seventy} << QStringList{seventy};
    const QString longRaw = QStringLiteral("G1 X1 (") + QString(80, QLatin1Char('c')) + QLatin1Char(')');
    QTest::newRow("long only with its comment") << longRaw.toUtf8() << QStringList{longRaw}
                                                << QStringList{QStringLiteral("G1 X1 ")};
    QTest::newRow("nested comment") << QByteArray("G0 X1 (outer (inner) text)\nG1 Y2")
                                    << QStringList{"G0 X1 (outer (inner) text)", "G1 Y2"}
                                    << QStringList{"G0 X1 ", "G1 Y2"};
    QTest::newRow("three deep") << QByteArray("G0 (a(b(c)d)e)X2") << QStringList{"G0 (a(b(c)d)e)X2"}
                                << QStringList{"G0 X2"};
    QTest::newRow("comment-only line") << QByteArray("G0 X1\n(just a comment)\nG0 X2")
                                       << QStringList{"G0 X1", "(just a comment)", "G0 X2"}
                                       << QStringList{"G0 X1", "G0 X2"};
    QTest::newRow("blank lines") << QByteArray("\nG0 X1\n\n") << QStringList{"", "G0 X1", ""}
                                 << QStringList{"G0 X1"};
    QTest::newRow("unclosed comment stays") << QByteArray("G0 X1 (open") << QStringList{"G0 X1 (open"}
                                            << QStringList{"G0 X1 (open"};
    QTest::newRow("stray closing parenthesis") << QByteArray("G0 X1 ) (c)") << QStringList{"G0 X1 ) (c)"}
                                               << QStringList{"G0 X1 ) "};
    QTest::newRow("CRLF line ends") << QByteArray("G0 X1\r\nG1 Y2\r\n") << QStringList{"G0 X1", "G1 Y2"}
                                    << QStringList{"G0 X1", "G1 Y2"};
    QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList();
}

void TestGcodeLoad::readFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, table);
    QFETCH(QStringList, send);
    const GcodeFileContent result = Mode_Gcode::readFile(write(QStringLiteral("program.gcode"), content));
    QCOMPARE(result.error, QString());
    QVERIFY(result.model);
    QCOMPARE(rows(result.model.data()), table);
    QCOMPARE(result.sendLines, send);
}

void TestGcodeLoad::tooLongLine()
{
    // Blanks count: 71 characters once the comment is gone.
    const QString line = QStringLiteral("G0") + QString(68, QLatin1Char(' ')) + QLatin1Char('X');
    const GcodeFileContent result = Mode_Gcode::readFile(
        write(QStringLiteral("long.nc"), "G0 X1\n" + line.toUtf8() + " (gone)\nG0 X2\n"));
    QCOMPARE(result.error, QStringLiteral("This line:") + line + QLatin1Char(' ')
                               + QStringLiteral(" is too long max 70 chars per line"));
    QVERIFY(result.model);
    QCOMPARE(result.model->rowCount(), 0);
    QVERIFY(result.sendLines.isEmpty());
}

void TestGcodeLoad::missingFile()
{
    QFile missing(dir.filePath(QStringLiteral("missing.gcode")));
    missing.open(QIODevice::ReadOnly);
    const GcodeFileContent result = Mode_Gcode::readFile(missing.fileName());
    QCOMPARE(result.error, missing.errorString());
    QVERIFY(!result.model);
}

void TestGcodeLoad::modelBelongsToGuiThread()
{
    load(write(QStringLiteral("a.gcode"), "G0 X1\nG0 X2\n"));
    QVERIFY(page->getModel());
    QCOMPARE(page->getModel()->thread(), QThread::currentThread());
}

void TestGcodeLoad::loadShowsProgram()
{
    load(write(QStringLiteral("a.gcode"), "G21 (mm)\nG0 X1\n"));
    QVERIFY(page->isLoaded());
    QCOMPARE(rows(page->getModel()), (QStringList{"G21 (mm)", "G0 X1"}));
    QCOMPARE(page->getSendLines(), (QStringList{"G21 ", "G0 X1"}));
    auto* view = browser->findChild<QTableView*>(QStringLiteral("tableView"));
    QCOMPARE(view->model(), page->getModel());
    QVERIFY(errorBoxes().isEmpty());
}

void TestGcodeLoad::loadShowsPreview()
{
    GcodeRender render;
    const auto previewed = [&render] {
        QStringList lines;
        for (const GcodeWordParser& record : render.gcodePreview.getGcode())
            lines.append(record.getLine());
        return lines;
    };
    load(write(QStringLiteral("a.gcode"), "G21 (mm)\nG0 X1 Y2\n\nG1 X3 Y4\n"));
    QCOMPARE(previewed(), (QStringList{"G21 ", "G0 X1 Y2", "G1 X3 Y4"}));
    QCOMPARE(render.gcodePreview.getPosition(), QVector3D(0, 50, 0));
    // A file that cannot be opened leaves the preview as it was.
    load(dir.filePath(QStringLiteral("missing.gcode")));
    QCOMPARE(previewed(), (QStringList{"G21 ", "G0 X1 Y2", "G1 X3 Y4"}));
    // A refused file shows an empty program.
    load(write(QStringLiteral("long.gcode"), "G0 X1\n" + QByteArray(71, 'X') + '\n'));
    QVERIFY(previewed().isEmpty());
    QCOMPARE(render.gcodePreview.getEntities().size(), 1);
}

void TestGcodeLoad::unchangedFileNotReadAgain()
{
    const QString path = write(QStringLiteral("a.gcode"), "G0 X1\n");
    load(path);
    const ModelGcode* first = page->getModel();
    page->openFile(path);
    QVERIFY(!page->isReading());
    QCOMPARE(page->getModel(), first);
    QVERIFY(page->isLoaded());
}

void TestGcodeLoad::changedOrResetFileReadAgain()
{
    const QString path = write(QStringLiteral("a.gcode"), "G0 X1\n");
    load(path);
    // A new modification time.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QFileInfo(path).lastModified().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    load(path);
    // A new size with the time put back.
    const QDateTime time = QFileInfo(path).lastModified();
    write(QStringLiteral("a.gcode"), "G0 X1\nG0 X2\n");
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    file.close();
    load(path);
    QCOMPARE(page->getModel()->rowCount(), 2);
    // The page's reset forgets the file but keeps the program.
    page->reset();
    QVERIFY(page->isLoaded());
    load(path);
}

void TestGcodeLoad::openFailureKeepsProgram()
{
    load(write(QStringLiteral("a.gcode"), "G0 X1\n"));
    const ModelGcode* program = page->getModel();
    const QString later = dir.filePath(QStringLiteral("later.gcode"));
    load(later);
    QCOMPARE(errorBoxes().size(), 1);
    QFile missing(later);
    missing.open(QIODevice::ReadOnly);
    QCOMPARE(errorBoxes().at(0)->text(), missing.errorString());
    QCOMPARE(page->getModel(), program);
    QVERIFY(page->isLoaded());
    // The failed file was not remembered: once it exists it is read.
    write(QStringLiteral("later.gcode"), "G0 X3\nG0 X4\n");
    load(later);
    QCOMPARE(page->getModel()->rowCount(), 2);
}

void TestGcodeLoad::failedLoadLeavesNothingLoaded()
{
    load(write(QStringLiteral("a.gcode"), "G0 X1\n"));
    const QString path = write(QStringLiteral("long.gcode"), "G0 X1\n" + QByteArray(71, 'X') + '\n');
    load(path);
    QCOMPARE(errorBoxes().size(), 1);
    QVERIFY(errorBoxes().at(0)->text().startsWith(QLatin1String("This line:XXXX")));
    QVERIFY(!page->isLoaded());
    QCOMPARE(page->getModel()->rowCount(), 0);
    QVERIFY(page->getSendLines().isEmpty());
    auto* view = browser->findChild<QTableView*>(QStringLiteral("tableView"));
    QCOMPARE(view->model(), page->getModel());
    // Start finds no program.
    page->playPause();
    QVERIFY(alertText().startsWith(QLatin1String("Please select a GCODE")));
    QVERIFY(!page->isRunning());
    QVERIFY(page->isPaused());
    // The refused file is read again when asked again.
    page->openFile(path);
    QVERIFY(page->isReading());
    QTRY_VERIFY_WITH_TIMEOUT(!page->isReading(), Timeout);
}

void TestGcodeLoad::supersededReadIgnored()
{
    QByteArray big;
    for (int i = 0; i < 20000; ++i)
        big += "G1 X" + QByteArray::number(i % 100) + " Y1 (row)\n";
    const QString bigFile = write(QStringLiteral("big.gcode"), big);
    const QString smallFile = write(QStringLiteral("small.gcode"), "G0 X1\n");
    page->openFile(bigFile);
    page->openFile(smallFile);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isReading(), Timeout);
    QCOMPARE(rows(page->getModel()), QStringList{"G0 X1"});
    // The end of the first read arrives, if at all, after the second: it changes nothing.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(rows(page->getModel()), QStringList{"G0 X1"});
    QCOMPARE(page->getSendLines(), QStringList{"G0 X1"});
    QVERIFY(page->isLoaded());
    // The first file was never taken, so it is read when asked again.
    page->openFile(bigFile);
    QVERIFY(page->isReading());
    QTRY_VERIFY_WITH_TIMEOUT(!page->isReading(), Timeout);
    QCOMPARE(page->getModel()->rowCount(), 20000);
}

void TestGcodeLoad::fileButtonDisabledWhileReading()
{
    auto* button = page->findChild<QPushButton*>(QStringLiteral("button_file"));
    QVERIFY(button->isEnabled());
    page->openFile(write(QStringLiteral("a.gcode"), "G0 X1\n"));
    QVERIFY(!button->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), Timeout);
    // Refused files and failed opens give the button back too.
    page->openFile(dir.filePath(QStringLiteral("missing.gcode")));
    QVERIFY(!button->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), Timeout);
}

void TestGcodeLoad::fileDialog()
{
    const QString path = write(QStringLiteral("a.ngc"), "G0 X1\n");
    QList<PromptSeam::Request> asked;
    bool accept = false;
    PromptSeam::setAnswerer([&](const PromptSeam::Request& request, QString* answer) {
        asked.append(request);
        *answer = path;
        return accept;
    });
    auto* button = page->findChild<QPushButton*>(QStringLiteral("button_file"));
    // Cancelled: nothing happens.
    button->click();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).kind, PromptSeam::Kind::OpenFile);
    QCOMPARE(asked.at(0).title, QStringLiteral("Open file"));
    QCOMPARE(asked.at(0).text, QDir::rootPath());
    QCOMPARE(asked.at(0).label, QStringLiteral("Gcode Files (*.gcode *.ngc *.txt *.nc);;All Files (*.*)"));
    QVERIFY(!page->isReading());
    QVERIFY(!page->getModel());
    accept = true;
    button->click();
    QVERIFY(page->isReading());
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), Timeout);
    QCOMPARE(rows(page->getModel()), QStringList{"G0 X1"});
}

QTEST_MAIN(TestGcodeLoad)
#include "tst_GcodeLoad.moc"
