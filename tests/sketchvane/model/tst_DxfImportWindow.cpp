// The DXF dialog as a real window on an X server of its own while the project's converter runs on
// real drawings: the step and the processor time show while it works ("sketchvane-dxf-progress.png"
// in the temporary folder), "Abbrechen" ends the converter and leaves the drawing as it was, and
// each way a run can be refused says in its message box why ("sketchvane-dxf-refused-*.png").
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/model/DialogDXF.h"
#include "sketchvane/model/DialogImport.h"
#include "tests/sketchvane/editor/ViewFixture.h"
#include "tests/sketchvane/editor/WindowProgram.h"
#include "tests/sketchvane/model/DrawingFixture.h"
#include "tests/support/ClippedTexts.h"
#include "tests/support/OwnWidgets.h"
#include "tests/support/ScreenUser.h"
#include "tests/support/TestData.h"

#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include "tests/support/TestMain.h"

#include <cerrno>
#include <csignal>

namespace {

// Milliseconds, so two minutes. It bounds how long the tests wait for a process; the converter's
// own processor time limit is set separately.
const int ConversionTimeout = 120000;

QString sheet(const char* name)
{
    return testDataFile(QStringLiteral("usr/share/librecad/library/sheets/%1.dxf").arg(QLatin1String(name)));
}

// Eight real sheet frames in one drawing of about 6 MB, 32,384 entities (ezdxf's importer).
bool writeSheets(const QString& path)
{
    // With -c, Python puts "-c" in sys.argv[0], so sys.argv[1] is the file to write, sys.argv[2]
    // the first sheet (A0H), which serves as the base drawing, and sys.argv[3:] the other seven
    // that are imported into it. The output path must therefore stay ahead of the sheets.
    QStringList arguments{QStringLiteral("-c"),
                          QStringLiteral("import sys, ezdxf\nfrom ezdxf.addons import Importer\n"
                                         "doc = ezdxf.readfile(sys.argv[2])\n"
                                         "for name in sys.argv[3:]:\n"
                                         "    importer = Importer(ezdxf.readfile(name), doc)\n"
                                         "    importer.import_modelspace()\n"
                                         "    importer.finalize()\n"
                                         "doc.saveas(sys.argv[1])\n"),
                          path};
    for (const char* name : {"A0H", "A0V", "A1H", "A1V", "A2H", "A2V", "A3H", "A3V"})
        arguments << sheet(name);
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), arguments);
    // waitForFinished comes first because the exit status and code mean something only once the
    // process has ended. It also returns false when Python could not be started or the time ran
    // out.
    return python.waitForFinished(ConversionTimeout) && python.exitStatus() == QProcess::NormalExit
        && python.exitCode() == 0;
}

// The program's DXF dialog with the project's converter, shown, with one line drawn before.
DialogDXF* showDialogOverALine(ViewFixture::Program& program)
{
    // This one graph is what the tests later count: a size of 1 means that nothing was imported
    // and the line is still there.
    auto* graph = new StrukturGraph();
    DrawingFixture::addLine(*graph, DrawingFixture::addPoint(*graph, 0, 0), DrawingFixture::addPoint(*graph, 1, 0));
    program.cad()->addGraph(graph);
    DialogDXF* dialog = program.cad()->getImportDialog()->getDxfDialog();
    // The script is set before the dialog is shown, so it is in place before a click on the file
    // button can start a run.
    dialog->getConverter()->setScript(QDir(qEnvironmentVariable("VANTRELL_BUILD_DIR"))
                                          .filePath(QStringLiteral("run-sketchvane/Module/DXF/DXFtoLines/main.py")));
    program.cad()->showDXFImport();
    return dialog;
}

// Signal 0 sends nothing and only asks whether the process exists. An ended child that has not
// been waited for still exists, so true means it was also reaped. Failing for another reason, such
// as missing permission, counts as not gone.
bool processGone(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == -1 && errno == ESRCH;
}

} // namespace

class TestDxfImportWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init() { ViewFixture::freshStart(); }
    void progressShownAndCancelEndsTheRun();
    void refusalSaysWhy_data();
    void refusalSaysWhy();

private:
    // Holds the generated drawings and is deleted with the test object, after the last test has
    // run.
    QTemporaryDir dir;
    QString sheets;
};

void TestDxfImportWindow::initTestCase()
{
    // Skipping here, or failing the QVERIFY below, keeps the test functions from running at all,
    // so they can rely on the combined drawing being there.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    sheets = dir.filePath(QStringLiteral("sheets.dxf"));
    QVERIFY(writeSheets(sheets));
}

void TestDxfImportWindow::progressShownAndCancelEndsTheRun()
{
    // No message box is expected in this test, so the callback has nothing to look at. The check
    // of user.texts at the end would show one that appeared.
    ScreenUser user(sheets, [](QWidget*) { return QStringList(); });
    ViewFixture::Program program;
    DialogDXF* dialog = showDialogOverALine(program);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto* step = OwnWidgets::find<QLabel>(dialog, QStringLiteral("label_schritt"));
    auto* processorTime = OwnWidgets::find<QLabel>(dialog, QStringLiteral("label_prozessorzeit"));
    auto* bar = OwnWidgets::find<QProgressBar>(dialog, QStringLiteral("progressBar"));
    QVERIFY(step && processorTime && bar);
    QVERIFY(!bar->isVisible());
    QVERIFY(OwnWidgets::click(OwnWidgets::find<QPushButton>(dialog, QStringLiteral("pushButton_datei"))));
    DxfConverter* converter = dialog->getConverter();
    // The run has started by the time the click returns. The number is kept because it is needed
    // again after the converter has ended.
    const qint64 pid = converter->processId();
    // Must hold before the kill below: a pid of 0 would address the test's own process group.
    QVERIFY(pid > 0);

    // The converter has told how far it is and used processor time.
    const QStringList steps{QStringLiteral("Liest die Zeichnung …"), QStringLiteral("Baut die Elemente der Zeichnung auf …")};
    // The total is the 32,384 entities of the combined drawing, written with a dot between the
    // thousands. The current number may have such dots too.
    const QRegularExpression converting(QStringLiteral("^Wandelt Element [0-9.]+ von 32.384 um …$"));
    // This test sets no limit, so 30.0 s is the one that applies without a call of setTimeLimit.
    const QRegularExpression used(QStringLiteral("^Prozessorzeit: [0-9]+\\.[0-9] s von höchstens 30\\.0 s$"));
    // Both conditions must hold at once: a known step is named and the time has moved on from 0.0
    // s. The exact form of the time is checked afterwards, once the process is held.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return (steps.contains(step->text()) || converting.match(step->text()).hasMatch())
                && processorTime->text() != QStringLiteral("Prozessorzeit: 0.0 s von höchstens 30.0 s");
        },
        ConversionTimeout));
    // Held still, so that it is still running when the user clicks, however fast the machine.
    QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
    QVERIFY(converter->isRunning());
    QVERIFY2(used.match(processorTime->text()).hasMatch(), qPrintable(processorTime->text()));
    QVERIFY(bar->isVisible() && step->isVisible() && processorTime->isVisible());
    QVERIFY(!OwnWidgets::find<QPushButton>(dialog, QStringLiteral("pushButton_import"))->isEnabled());
    ClippedTexts::waitForAllowedSize(dialog);
    dialog->grab().save(QDir::temp().filePath(QStringLiteral("sketchvane-dxf-progress.png")));
    const QStringList clipped = ClippedTexts::find(dialog);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));

    // The converter is still stopped here, and a stopped process does not act on a SIGTERM until
    // it is continued. The checks below pass only if cancelling ends it even in that state.
    QVERIFY(OwnWidgets::click(OwnWidgets::find<QPushButton>(dialog, QStringLiteral("pushButton_cancel"))));
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(!converter->isRunning());
    QVERIFY(processGone(pid));
    QCOMPARE(program.cad()->getGraphs().size(), size_t(1));
    QVERIFY(!program.scene()->contains(dialog->getPreview()));
    // Cancelling is the user's own wish and not a refusal, so no message box may have appeared.
    QVERIFY2(user.texts.isEmpty(), qPrintable(user.texts.join(QLatin1Char('\n'))));
}

void TestDxfImportWindow::refusalSaysWhy_data()
{
    // A sheet frame of the test data, the eight frames in one drawing, or a drawing cut short.
    QTest::addColumn<QString>("drawing");
    // Limit of processor time in milliseconds; 300 appears as "0.3 s" in the message of the first
    // row.
    QTest::addColumn<int>("limitMs");
    // What becomes of the converter once started: "" nothing, "stopped" (SIGSTOP: it computes no
    // more and waits for no processor), "killed" (SIGKILL, as the system ends a program).
    QTest::addColumn<QString>("fate");
    QTest::addColumn<QString>("message");
    QTest::newRow("limit reached") << "sheets" << 300 << ""
                                   << "sheets.dxf kann nicht importiert werden.\nDie Umwandlung der DXF-Datei sheets.dxf "
                                      "durch den DXF-Umwandler main.py brauchte mehr als 0.3 s Prozessorzeit und wurde "
                                      "abgebrochen.";
    // The limit counts processor time, and a stopped process uses none. So the run ends by the 3 s
    // standstill and with that message, although 3 s on the clock is more than the 0.3 s allowed.
    QTest::newRow("converter stands still")
        << "A0H" << 300 << "stopped"
        << "A0H.dxf kann nicht importiert werden.\nDer DXF-Umwandler main.py hat für A0H.dxf 3 s lang weder gerechnet "
           "noch auf einen Prozessor gewartet, sondern auf etwas anderes (etwa eine Datei, die nicht antwortet), und "
           "wurde abgebrochen.";
    QTest::newRow("converter killed") << "A0H" << 30000 << "killed"
                                      << "A0H.dxf kann nicht importiert werden.\nDer DXF-Umwandler ist abgestürzt.";
    QTest::newRow("drawing unreadable") << "broken" << 30000 << ""
                                        << "broken.dxf kann nicht importiert werden.\nDie DXF-Datei konnte nicht "
                                           "gelesen werden:\nnot a readable DXF drawing: DXFStructureError: missing "
                                           "ENDSEC tag.";
}

void TestDxfImportWindow::refusalSaysWhy()
{
    QFETCH(QString, drawing);
    QFETCH(int, limitMs);
    QFETCH(QString, fate);
    QFETCH(QString, message);
    // For "broken" this path is only a placeholder, replaced in the block below.
    QString path = drawing == QLatin1String("sheets") ? sheets : sheet(qPrintable(drawing));
    if (drawing == QLatin1String("broken")) {
        path = dir.filePath(QStringLiteral("broken.dxf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The text breaks off after group code 10, without its value and without the ENDSEC that
        // the expected message names. The file is closed at the end of this block, so its content
        // is written out before the converter reads it.
        file.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n");
    }
    // "limit reached" becomes "limit-reached", which gives each row a picture of its own.
    const QString name = QString(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    ScreenUser user(path, [&name](QWidget* box) {
        ClippedTexts::waitForAllowedSize(box);
        box->grab().save(QDir::temp().filePath(QStringLiteral("sketchvane-dxf-refused-%1.png").arg(name)));
        return ClippedTexts::find(box);
    });
    ViewFixture::Program program;
    DialogDXF* dialog = showDialogOverALine(program);
    dialog->getConverter()->setTimeLimit(limitMs);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Connected before the click, so that even a run that ends at once is counted.
    QSignalSpy done(dialog, &DialogDXF::conversionDone);
    QVERIFY(OwnWidgets::click(OwnWidgets::find<QPushButton>(dialog, QStringLiteral("pushButton_datei"))));
    const qint64 pid = dialog->getConverter()->processId();
    // Guards the signals below: kill with a pid of 0 would stop or kill the test program's own
    // process group.
    QVERIFY(pid > 0);
    if (fate == QLatin1String("stopped"))
        QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
    if (fate == QLatin1String("killed"))
        QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, ConversionTimeout);
    QCOMPARE(done.first().first().toBool(), false);
    // Comparing the whole list also checks that exactly one message box appeared.
    QCOMPARE(user.texts, QStringList{message});
    QCOMPARE(user.clipped, QStringList());
    // This includes the stopped converter, which cannot end by itself and has to be ended from
    // outside.
    QVERIFY(processGone(pid));
    // The dialog stays for another file; nothing shows of the refused drawing, nothing drawn changed.
    QVERIFY(dialog->isVisible());
    QVERIFY(!OwnWidgets::find<QProgressBar>(dialog, QStringLiteral("progressBar"))->isVisible());
    QVERIFY(!OwnWidgets::find<QPushButton>(dialog, QStringLiteral("pushButton_import"))->isEnabled());
    QVERIFY(!program.scene()->contains(dialog->getPreview()));
    QCOMPARE(program.cad()->getGraphs().size(), size_t(1));
}

TEST_MAIN_FUNCTION(startDxfImportWindow)
{
    // Comes before the QApplication, which chooses its platform while it is being constructed.
    WindowProgram::onXDisplay();
    QApplication app(argc, argv);
    TestDxfImportWindow test;
    const int result = QTest::qExec(&test, argc, argv);
    WindowProgram::keepLibrariesLoaded();
    return result;
}
#include "tst_DxfImportWindow.moc"
