// Loading G-code files into the G-code page: what the reading task makes of a file (line ends,
// text encodings, comments, rows and send lines) and which files it refuses (a line that sends
// more than 70 characters, files that are not text or send nothing), and how the page takes the
// result: a refused file keeps the program shown, the unchanged file, a superseded read, a
// failed read, the file button while reading, and the 3D preview, made on a worker thread, of
// which only the newest program's shows. This test also runs under ThreadSanitizer
// (scripts/test.sh): the reading task and the making of the 3D preview run off the GUI thread.
#include "tests/support/AlertText.h"
#include "tests/support/PoolGate.h"
#include "tests/support/TimeFactor.h"
#include "vantrell/app/GcodeTextReader.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/app/Mode_Gcode.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/grbl/WorkPool.h"
#include "vantrell/jobs/GcodeBrowser.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/view3d/MoveableObject.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include "tests/support/TestMain.h"
#include <QThreadPool>
#include <Qt3DCore/QTransform>
#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <Qt3DRender/QGeometry>
#include <Qt3DRender/QGeometryRenderer>

using QMapIntByteArray = QMap<int, QByteArray>;
using TestTiming::Timeout;

namespace {

// The table's lines, as written.
QStringList rows(const ModelGcode* model)
{
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row)
        lines.append(model->data(model->index(row, 0), Qt::EditRole).toString());
    return lines;
}

// The lines of the records the G-code page's preview shows.
QStringList previewed(const GcodeRender& render)
{
    QStringList lines;
    for (const GcodeWordParser& record : render.gcodePreview.getGcode())
        lines.append(record.getLine());
    return lines;
}

// The vertices of the preview's one entity, as drawn in the scene (its placement applied).
QVector<QVector3D> drawnPath(const GcodeRender& render)
{
    const MoveableObject* entity = render.gcodePreview.getEntities().first();
    const auto* renderer = entity->componentsOfType<Qt3DRender::QGeometryRenderer>().first();
    const QByteArray bytes = renderer->geometry()->attributes().at(0)->buffer()->data();
    const auto* floats = reinterpret_cast<const float*>(bytes.constData());
    QVector<QVector3D> points;
    for (int i = 0; i < renderer->vertexCount(); ++i)
        points.append(entity->getTransform()->matrix().map(QVector3D(floats[3 * i], floats[3 * i + 1], floats[3 * i + 2])));
    return points;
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
    void lineEndsAcrossBlocks();
    void longProgram_data();
    void longProgram();
    void refused_data();
    void refused();
    void refusedFileKeepsProgram();
    void refusedFirstFileLeavesNothingLoaded();
    void missingFile();
    void modelBelongsToGuiThread();
    void readsWhileQtsPoolIsBusy();
    void loadShowsProgram();
    void loadShowsPreview();
    void previewOfReplacedProgramDropped();
    void unchangedFileNotReadAgain();
    void changedOrResetFileReadAgain();
    void openFailureKeepsProgram();
    void supersededReadIgnored();
    void fileButtonDisabledWhileReading();
    void fileDialog();

private:
    // Writes the file into the test's folder and returns its path.
    QString write(const QString& name, const QByteArray& content);
    // Opens the file on the page and waits for the end of the read.
    void load(const QString& path);
    // Waits for every task of the pool, then delivers what they posted: the reads' and the 3D
    // previews' ends.
    static void settle();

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
    WorkPool::instance()->waitForDone();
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

void TestGcodeLoad::settle()
{
    WorkPool::instance()->waitForDone();
    QCoreApplication::sendPostedEvents();
}

void TestGcodeLoad::readFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<QStringList>("send");

    const QString seventy = QStringLiteral("G1X") + QString(67, QLatin1Char('1'));
    QTest::newRow("70 characters to send pass") << seventy.toUtf8() << QStringList{seventy} << QStringList{seventy};
    const QString spaced = QStringLiteral("N10 G1  X") + QString(67, QLatin1Char('1')) + QStringLiteral("   ");
    QTest::newRow("blanks and line numbers not counted") << spaced.toUtf8() << QStringList{spaced}
                                                         << QStringList{spaced};
    const QString longRaw = QStringLiteral("G1 X1 (") + QString(80, QLatin1Char('c')) + QLatin1Char(')');
    QTest::newRow("long only with its comment") << longRaw.toUtf8() << QStringList{longRaw}
                                                << QStringList{QStringLiteral("G1 X1 ")};
    const QString slicer = QStringLiteral(";generated by a slicer: ") + QString(200, QLatin1Char('m'));
    QTest::newRow("long only with a semicolon comment")
        << (slicer + QStringLiteral("\nG1 X1 ; ") + QString(90, QLatin1Char('n'))).toUtf8()
        << QStringList{slicer, QStringLiteral("G1 X1 ; ") + QString(90, QLatin1Char('n'))}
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
    QTest::newRow("unclosed comment to the end") << QByteArray("G0 X1 (open\n(X10 Y10")
                                                 << QStringList{"G0 X1 (open", "(X10 Y10"}
                                                 << QStringList{"G0 X1 "};
    QTest::newRow("stray closing parenthesis") << QByteArray("G0 X1 ) (c)") << QStringList{"G0 X1 ) (c)"}
                                               << QStringList{"G0 X1 ) "};
    QTest::newRow("CRLF line ends") << QByteArray("G0 X1\r\nG1 Y2\r\n") << QStringList{"G0 X1", "G1 Y2"}
                                    << QStringList{"G0 X1", "G1 Y2"};
    QTest::newRow("CR line ends") << QByteArray("G0 Z5\rX10 Y10\r") << QStringList{"G0 Z5", "X10 Y10"}
                                  << QStringList{"G0 Z5", "X10 Y10"};
    QTest::newRow("CR CR LF line ends") << QByteArray("G0 Z5\r\r\nX10 Y10\r\r\n")
                                        << QStringList{"G0 Z5", "X10 Y10"} << QStringList{"G0 Z5", "X10 Y10"};
    QTest::newRow("mixed line ends") << QByteArray("G0 X1\rG0 X2\nG0 X3\r\nG0 X4\r\rG0 X5")
                                     << QStringList{"G0 X1", "G0 X2", "G0 X3", "G0 X4", "", "G0 X5"}
                                     << QStringList{"G0 X1", "G0 X2", "G0 X3", "G0 X4", "G0 X5"};
    QTest::newRow("tabs and page ends are blanks") << QByteArray("G0\tX1\f\v") << QStringList{"G0\tX1\f\v"}
                                                   << QStringList{"G0\tX1\f\v"};
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBFG0 X1 (Fr\xC3\xA4ser)\n")
                                                << QStringList{QString::fromUtf8("G0 X1 (Fr\xC3\xA4ser)")}
                                                << QStringList{"G0 X1 "};
    const QString wide = QString::fromUtf8("G0 X1 (Fr\xC3\xA4ser)\r\nG1 Y2");
    QByteArray little("\xFF\xFE");
    QByteArray big("\xFE\xFF");
    for (const QChar c : wide) {
        little += char(c.unicode() & 0xFF);
        little += char(c.unicode() >> 8);
        big += char(c.unicode() >> 8);
        big += char(c.unicode() & 0xFF);
    }
    QTest::newRow("UTF-16 little-endian with byte-order mark")
        << little << QStringList{QString::fromUtf8("G0 X1 (Fr\xC3\xA4ser)"), "G1 Y2"} << QStringList{"G0 X1 ", "G1 Y2"};
    QTest::newRow("UTF-16 big-endian with byte-order mark")
        << big << QStringList{QString::fromUtf8("G0 X1 (Fr\xC3\xA4ser)"), "G1 Y2"} << QStringList{"G0 X1 ", "G1 Y2"};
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

void TestGcodeLoad::lineEndsAcrossBlocks()
{
    // The reader takes the file a megabyte at a time: line ends and characters that straddle a
    // block boundary stay whole.
    const int block = int(GcodeTextReader::DefaultBlockSize);
    for (const QByteArray& end : {QByteArray("\r"), QByteArray("\r\n"), QByteArray("\r\r\n")}) {
        // The first line ends from up to 9 bytes before the boundary on, so that the boundary
        // falls inside the line end once and inside the two bytes of the "ä" once.
        for (int before = 0; before < 10; ++before) {
            QByteArray content(block - 5 - before, ' ');
            content += "G0 X1" + end + "G0 X\xC3\xA4" + end + "G0 X3";
            const GcodeFileContent result = Mode_Gcode::readFile(write(QStringLiteral("blocks.gcode"), content));
            QVERIFY2(result.model, qPrintable(result.error));
            const QStringList table = rows(result.model.data());
            QCOMPARE(table.size(), 3);
            QCOMPARE(table.at(0).trimmed(), QStringLiteral("G0 X1"));
            QCOMPARE(table.mid(1), (QStringList{QString::fromUtf8("G0 X\xC3\xA4"), "G0 X3"}));
        }
    }
}

void TestGcodeLoad::longProgram_data()
{
    // A program of 20000 lines, parsed in parts on several threads: the rows stay in file order
    // and the first refused line of the file is the one named, whichever part it falls in.
    QTest::addColumn<QMap<int, QByteArray>>("replaced");
    QTest::addColumn<QString>("message");

    const QByteArray seventyOne = "G1 X" + QByteArray(68, '2');
    QTest::newRow("every line, in order") << QMap<int, QByteArray>() << QString();
    QTest::newRow("too long near the end")
        << QMap<int, QByteArray>{{17001, seventyOne}, {19999, seventyOne + "3"}}
        << QString::fromUtf8("Line 17001 is too long: 71 characters to send, at most 70 per line.\n" + seventyOne);
    QTest::newRow("too long before a control character")
        << QMap<int, QByteArray>{{9000, seventyOne}, {12345, "G0 X\x1B"}}
        << QString::fromUtf8("Line 9000 is too long: 71 characters to send, at most 70 per line.\n" + seventyOne);
    QTest::newRow("control character before a line too long")
        << QMap<int, QByteArray>{{12345, "G0 X\x1B"}, {15000, seventyOne}}
        << QStringLiteral("This is not a G-code text file\nLine 12345 holds a control character.");
}

void TestGcodeLoad::longProgram()
{
    QFETCH(QMapIntByteArray, replaced);
    QFETCH(QString, message);
    constexpr int Lines = 20000;
    QByteArray content;
    QStringList table;
    QStringList send;
    for (int number = 1; number <= Lines; ++number) {
        // Every hundredth line is a comment, which the preview does not get.
        const QByteArray written = number % 100 == 0 ? QByteArray("(part " + QByteArray::number(number) + ")")
                                                     : QByteArray("G1 X" + QByteArray::number(number));
        const QByteArray line = replaced.value(number, written);
        content += line;
        content += number % 2 ? "\n" : "\r\n";
        table.append(QString::fromLatin1(line));
        if (number % 100 != 0)
            send.append(QString::fromLatin1(line));
    }
    const GcodeFileContent result = Mode_Gcode::readFile(write(QStringLiteral("long.gcode"), content));
    QCOMPARE(result.error, message);
    if (!message.isEmpty()) {
        QVERIFY(!result.model);
        QVERIFY(result.sendLines.isEmpty());
        return;
    }
    QVERIFY(result.model);
    QCOMPARE(rows(result.model.data()), table);
    QCOMPARE(result.sendLines, send);
}

void TestGcodeLoad::refused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    const QByteArray seventyOne = "G1 X" + QByteArray(68, '1');
    QTest::newRow("71 characters to send")
        << QByteArray("G0 X1\n" + seventyOne + " (c)\nG0 X2\n")
        << QString::fromUtf8("Line 2 is too long: 71 characters to send, at most 70 per line.\n" + seventyOne
                             + " (c)");
    // A megabyte in one line: the box shows its start only.
    const QByteArray huge = "G1 X" + QByteArray(1000000, '1');
    QTest::newRow("a megabyte line")
        << QByteArray("(start)\n" + huge)
        << QStringLiteral("Line 2 is too long: 1000003 characters to send, at most 70 per line.\nG1 X")
               + QString(76, QLatin1Char('1')) + QChar(0x2026);
    const QString notText = QStringLiteral("This is not a G-code text file\nLine %1 holds a control character.");
    QTest::newRow("NUL inside a line") << QByteArray("G0 X1\nG0X1\0Y2\n", 14) << notText.arg(2);
    QTest::newRow("escape character") << QByteArray("G0 X1\n\x1B[1mG0\n") << notText.arg(2);
    QTest::newRow("DEL") << QByteArray("G0 X1\x7F\n") << notText.arg(1);
    QByteArray binary("\x89PNG\r\n\x1A\n", 8);
    binary += QByteArray(64, '\0');
    QTest::newRow("binary renamed .nc") << binary << notText.arg(2);
    QByteArray utf16;
    for (const char c : QByteArray("G0 X1\r\nG1 Y2\r\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    QTest::newRow("UTF-16 without byte-order mark") << utf16 << notText.arg(1);
    const QString empty = QStringLiteral("The file holds no G-code");
    QTest::newRow("empty file") << QByteArray() << empty;
    QTest::newRow("blank lines only") << QByteArray("\n  \r\n\t\n") << empty;
    QTest::newRow("comments only") << QByteArray("(header)\n; note\n(open\nN10\n%\n") << empty;
}

void TestGcodeLoad::refused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const GcodeFileContent result = Mode_Gcode::readFile(write(QStringLiteral("refused.nc"), content));
    QCOMPARE(result.error, message);
    QVERIFY(!result.model);
    QVERIFY(result.sendLines.isEmpty());
}

void TestGcodeLoad::refusedFileKeepsProgram()
{
    load(write(QStringLiteral("a.gcode"), "G0 X1\nG0 X2\nG0 X3\n"));
    const ModelGcode* program = page->getModel();
    auto* startLine = browser->findChild<QLineEdit*>(QStringLiteral("lineEdit_startzeile"));
    startLine->setText(QStringLiteral("2"));
    const QString path = write(QStringLiteral("long.gcode"), "G0 X1\n" + QByteArray(71, 'X') + '\n');
    load(path);
    QCOMPARE(errorBoxes().size(), 1);
    QVERIFY(errorBoxes().at(0)->text().startsWith(QLatin1String("Line 2 is too long: 71 characters")));
    QCOMPARE(errorBoxes().at(0)->textFormat(), Qt::PlainText);
    QCOMPARE(page->getModel(), program);
    QVERIFY(page->isLoaded());
    QCOMPARE(rows(page->getModel()), (QStringList{"G0 X1", "G0 X2", "G0 X3"}));
    QCOMPARE(page->getSendLines(), (QStringList{"G0 X1", "G0 X2", "G0 X3"}));
    auto* view = browser->findChild<QTableView*>(QStringLiteral("tableView"));
    QCOMPARE(view->model(), program);
    QCOMPARE(startLine->text(), QStringLiteral("2"));
    // The refused file is read again when asked again.
    page->openFile(path);
    QVERIFY(page->isReading());
    QTRY_VERIFY_WITH_TIMEOUT(!page->isReading(), Timeout);
    QCOMPARE(errorBoxes().size(), 2);
    QCOMPARE(page->getModel(), program);
}

void TestGcodeLoad::refusedFirstFileLeavesNothingLoaded()
{
    load(write(QStringLiteral("empty.gcode"), "(nothing)\n"));
    QCOMPARE(errorBoxes().size(), 1);
    QCOMPARE(errorBoxes().at(0)->text(), QStringLiteral("The file holds no G-code"));
    QVERIFY(!page->isLoaded());
    QVERIFY(!page->getModel());
    // Start finds no program.
    page->playPause();
    QVERIFY(alertText().startsWith(QLatin1String("Please select a GCODE")));
    QVERIFY(!page->isRunning());
    QVERIFY(page->isPaused());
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

// Qt 3D runs the jobs of each frame of the 3D view on Qt's global pool and holds the window
// until they have run: the read runs on the work pool, so neither waits for the other.
void TestGcodeLoad::readsWhileQtsPoolIsBusy()
{
    PoolGate gate(QThreadPool::globalInstance());
    load(write(QStringLiteral("a.gcode"), "G0 X1\nG0 X2\n"));
    QVERIFY(page->isLoaded());
    QCOMPARE(rows(page->getModel()), (QStringList{"G0 X1", "G0 X2"}));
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
    const auto previewed = [&render] { return ::previewed(render); };
    load(write(QStringLiteral("a.gcode"), "G21 (mm)\nG0 X1 Y2\n\nG1 X3 Y4\n"));
    QTRY_COMPARE_WITH_TIMEOUT(previewed(), (QStringList{"G21 ", "G0 X1 Y2", "G1 X3 Y4"}), Timeout);
    QCOMPARE(render.gcodePreview.getPosition(), QVector3D(0, 50, 0));
    // A file that cannot be opened leaves the preview as it was.
    load(dir.filePath(QStringLiteral("missing.gcode")));
    settle();
    QCOMPARE(previewed(), (QStringList{"G21 ", "G0 X1 Y2", "G1 X3 Y4"}));
    // So does a refused file.
    load(write(QStringLiteral("long.gcode"), "G0 X1\n" + QByteArray(71, 'X') + '\n'));
    settle();
    QCOMPARE(previewed(), (QStringList{"G21 ", "G0 X1 Y2", "G1 X3 Y4"}));
}

void TestGcodeLoad::previewOfReplacedProgramDropped()
{
    GcodeRender render;
    QByteArrayList big;
    for (int i = 0; i < 100000; ++i)
        big.append("G1 X" + QByteArray::number(i % 100) + " Y1 (row)\n");
    const QString bigFile = write(QStringLiteral("big.gcode"), big.join());
    const QString smallFile = write(QStringLiteral("small.gcode"), "G0 X10 Y20\nG1 X30 Y20 Z-1 (cut)\n");
    // The large program is loaded and its preview is being made when the small one replaces it.
    load(bigFile);
    QCOMPARE(page->getModel()->rowCount(), 100000);
    load(smallFile);
    QCOMPARE(rows(page->getModel()), (QStringList{"G0 X10 Y20", "G1 X30 Y20 Z-1 (cut)"}));
    QCOMPARE(page->getSendLines(), (QStringList{"G0 X10 Y20", "G1 X30 Y20 Z-1 "}));
    // The preview of the newer program appears, drawn at height 50 above the origin.
    QTRY_COMPARE_WITH_TIMEOUT(previewed(render), (QStringList{"G0 X10 Y20", "G1 X30 Y20 Z-1 "}), Timeout);
    QCOMPARE(render.gcodePreview.getEntities().size(), 1);
    MoveableObject* shown = render.gcodePreview.getEntities().first();
    QCOMPARE(drawnPath(render), (QVector<QVector3D>{{10, 50, -20}, {10, 50, -20}, {30, 49, -20}}));
    QCOMPARE(render.gcodePreview.getBoundingBox(), QVector4D(30, 20, 30, 20));
    // The end of the overtaken preview, however late, leaves it alone, and so the loaded program.
    settle();
    QCOMPARE(previewed(render), (QStringList{"G0 X10 Y20", "G1 X30 Y20 Z-1 "}));
    QCOMPARE(render.gcodePreview.getEntities(), QVector<MoveableObject*>{shown});
    QCOMPARE(page->getSendLines(), (QStringList{"G0 X10 Y20", "G1 X30 Y20 Z-1 "}));
    QVERIFY(page->isLoaded());
    // Loaded on its own, the large program replaces it: 100,000 moves after the start, less the
    // first three vertices.
    load(bigFile);
    QTRY_COMPARE_WITH_TIMEOUT(render.gcodePreview.getGcode().size(), 100000, Timeout);
    QCOMPARE(render.gcodePreview.getGcode().last().getLine(), QStringLiteral("G1 X99 Y1 "));
    const QVector<QVector3D> path = drawnPath(render);
    QCOMPARE(path.size(), 99998);
    QCOMPARE(path.first(), QVector3D(2, 50, -1));
    QCOMPARE(path.last(), QVector3D(99, 50, -1));
    QCOMPARE(render.gcodePreview.getBoundingBox(), QVector4D(0, 1, 99, 1));
    QCOMPARE(render.gcodePreview.getPosition(), QVector3D(0, 50, 0));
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

void TestGcodeLoad::supersededReadIgnored()
{
    QByteArrayList big;
    for (int i = 0; i < 20000; ++i)
        big.append("G1 X" + QByteArray::number(i % 100) + " Y1 (row)\n");
    const QString bigFile = write(QStringLiteral("big.gcode"), big.join());
    const QString smallFile = write(QStringLiteral("small.gcode"), "G0 X1\n");
    page->openFile(bigFile);
    page->openFile(smallFile);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isReading(), Timeout);
    QCOMPARE(rows(page->getModel()), QStringList{"G0 X1"});
    // The end of the first read arrives, if at all, after the second: it changes nothing.
    WorkPool::instance()->waitForDone();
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

TEST_MAIN(TestGcodeLoad)
#include "tst_GcodeLoad.moc"
