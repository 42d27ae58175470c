// 3D jobs run from the work page against the simulated controller: Start opens the real touch-off
// dialog, which sets the machine up and moves to the job with the spindle on; its confirm button
// sends the job at the placement the user chose; with automatic probing the job measures the tool
// on the sensor first and meets the simulator's probe. The states of the Start/Pause button
// (touching off, running, held, the door open), the dialog's rejection and the page's reset; jobs
// made by the wizard's image, STL and DXF pages run to their end.
#include "tests/support/TestMain.h"
#include "ImportPageFixture.h"
#include "tests/vantrell/app/WorkPageFixture.h"
#include "vantrell/app/Database.h"
#include "vantrell/jobs/Jogger.h"
#include "vantrell/settings/Settings.h"
#include "vantrell/workflows/DXFWizard.h"
#include "vantrell/workflows/ImageWizard.h"
#include "vantrell/workflows/Mode_STL.h"
#include "vantrell/workflows/STLWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>

using namespace WorkPageFixture;

namespace {

// A job of four lines to send: the tool change line is left out (GRBL knows no M6). Its extents
// run from (0, 0) to (50, 30).
const QString Program = QStringLiteral("G0 Z5\nT1 M6\nG1 X0 Y0 F300\nG1 X50 Y30\nG0 Z5\n");
const QList<QByteArray> Body{"G0 Z5", "G1 X0 Y0 F300", "G1 X50 Y30", "G0 Z5"};
const QList<QByteArray> Tail{"G53 G0 Z0", "M5", "G4 P0.01"};
// What the touch-off dialog sends when it opens.
const QList<QByteArray> DialogSetUp{"G21", "G90", "G92.1", "G53 G0 Z0"};
// The page's way to a point of the job: up to the machine's top, then the spindle starts and the
// tool travels.
QList<QByteArray> travel(const QByteArray& move)
{
    return {"G21", "G92.1", "G90", "G53 G0 Z0", "F 150", "S 12000", "M3", move};
}
// The lines the touch-off sends before the user acts: the dialog's set-up and the travel.
constexpr int TouchOffLines = 12;

QByteArray realtime(const GrblSimulator& sim)
{
    return sim.receivedRealtime().replace('?', QByteArray());
}

QString buttonText(WorkPage& w)
{
    return w.playButton()->text();
}

} // namespace

class TestStlJobRun : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void touchedOffJobRunsToItsEnd();
    void automaticJobProbesTheTool();
    void pauseHoldsAndResumes();
    void playWhileTouchingOff();
    void rejectedDialogStopsTheSpindle();
    void doorOpenRefusesTheStart();
    void withoutJobNothingStarts();
    void resetClosesWizardAndDialog();
    void pageIsReachable();
    void pictureJobRunsToItsEnd();
    void meshJobRunsToItsEnd();
    void drawingJobRunsToItsEnd();
    void nextJobStartsAtNothingDone();

private:
    // Starts the job shown (`body` lines) with the tool measured on the sensor: every line is
    // answered "ok" and the controller ends idle.
    void runsToItsEnd(int body);
    // On an import page's first step: the material and the cutter, then Calculate.
    void chooseCutter(QWidget* importPage, const QString& material, const QString& diameter);
    // The work page in 3D mode with the job on the plate, its program origin at machine (100, 80).
    bool openWithJob();

    QScopedPointer<WorkPage> w;
    Mode_STL* page = nullptr;
};

void TestStlJobRun::initTestCase()
{
    QVERIFY(!setupDatabase().isValid());
}

void TestStlJobRun::init()
{
    QSqlQuery query;
    QVERIFY(query.exec(QStringLiteral("UPDATE stl_last_settings SET manual_probing = 1")));
    clearAlert();
    w.reset(new WorkPage);
    QVERIFY(w->open());
    child<QToolButton>(&w->work, "button_stl")->click();
    page = w->work.findChild<Mode_STL*>(QStringLiteral("STL"));
    QVERIFY(page);
}

void TestStlJobRun::cleanup()
{
    w.reset();
    clearAlert();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(widget))
            widget->close();
}

void TestStlJobRun::cleanupTestCase()
{
    Maschine::shutdown();
}

bool TestStlJobRun::openWithJob()
{
    // The controller's table (its $130 and $131), as the machine settings announce it.
    STLRenderHelper& preview = Maschine::instance()->getGcodeRender()->stlPreview;
    preview.changeTable(300, 300, 10, 10);
    page->tcpSTL(Program);
    page->setStartPos(QVector2D(100, 80));
    if (preview.getBoundingBox() != QVector4D(0, 0, 50, 30))
        return false;
    w->link.sim.clearRecords();
    return true;
}

void TestStlJobRun::touchedOffJobRunsToItsEnd()
{
    QVERIFY(openWithJob());
    Jogger& jogger = page->touchOffDialog();
    w->playButton()->click();
    // The dialog opens and the tool travels to the job's centre with the spindle on; the page
    // waits, neither paused nor running: the button offers Pause.
    QVERIFY(jogger.isVisible());
    QCOMPARE(buttonText(*w), QStringLiteral("Pause"));
    QTRY_COMPARE_WITH_TIMEOUT(realtime(w->link.sim), QByteArray("~"), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(w->link.sim.receivedLines(), DialogSetUp + travel("G0 X125.000 Y95.000"), Timeout);

    // The upper right corner of the job.
    w->link.sim.clearRecords();
    page->moveTo(4);
    QTRY_COMPARE_WITH_TIMEOUT(w->link.sim.receivedLines(), travel("G0 X150.000 Y110.000"), Timeout);

    // The tool lowered onto the surface, here by typing its work Z into the dialog.
    w->link.sim.clearRecords();
    auto* workZ = child<QLineEdit>(&jogger, "lineEdit");
    workZ->setText(QStringLiteral("-2"));
    QTest::keyClick(workZ, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(w->link.sim.receivedLines(), QList<QByteArray>{"G0 Z-2.000"}, Timeout);
    QVERIFY(JobFixture::restingReport(w->link.sender, [](const ResponseStatus& status) {
                return status.wpos.z() == -2.0f;
            }).mposValid);

    // Confirmed: the surface under the tool is work Z 0, the job's corner its minimum.
    w->link.sim.clearRecords();
    child<QPushButton>(&jogger, "jogging_finished")->click();
    QVERIFY(!jogger.isVisible());
    QCOMPARE(buttonText(*w), QStringLiteral("Pause"));
    const QList<GRBL::Message::GrblMessagePtr> job = page->jobMessages();
    QCOMPARE(job.size(), 10 + Body.size());
    QCOMPARE(job.last()->getProgress(), QStringLiteral("100%"));
    QCOMPARE(job.first()->getProgress(), QStringLiteral("7%"));
    // The link sends every line with its blanks collapsed ("G92  Z0" goes out as "G92 Z0").
    const QList<QByteArray> header{"G21",       "G90", "G92.1", "G92 Z0", "G53 G0 Z0", "G0 X100.000 Y80.000",
                                   "G92 X0.000 Y0.000"};
    QTRY_COMPARE_WITH_TIMEOUT(w->link.sim.receivedLines(), header + Body + Tail, Timeout);

    // The last line's answer ends the job: idle, the chip full, a box that does not block.
    QTRY_COMPARE_WITH_TIMEOUT(buttonText(*w), QStringLiteral("Start"), Timeout);
    QCOMPARE(w->chip(), QStringLiteral("100%"));
    QMessageBox* done = box(QStringLiteral("Mill"));
    QVERIFY(done);
    QCOMPARE(done->text(), QStringLiteral("Milling process completed"));
    QVERIFY(!done->isModal());
    QVERIFY(page->jobMessages().isEmpty());
    QCOMPARE(w->link.sim.state(), QStringLiteral("Idle"));
    QVERIFY(alertText().isEmpty());
    QCOMPARE(realtime(w->link.sim), QByteArray());
}

void TestStlJobRun::automaticJobProbesTheTool()
{
    auto* probe = child<QCheckBox>(page, "probe_box");
    probe->setChecked(false);
    Q_EMIT probe->clicked();
    QVERIFY(openWithJob());
    QCOMPARE(child<QComboBox>(page, "material_thickness_box")->currentText(), QStringLiteral("10"));
    w->playButton()->click();
    QVERIFY(!page->touchOffDialog().isVisible());
    QCOMPARE(buttonText(*w), QStringLiteral("Pause"));
    QCOMPARE(page->jobMessages().size(), 19 + Body.size());
    // The tool measured on the sensor; its contact lies 2 - 3 - 10 mm below the plate's top.
    const QList<QByteArray> header{"G21",
                                   "G90",
                                   "G92.1",
                                   "M5",
                                   "G21",
                                   "G90",
                                   "G92.1",
                                   "M5",
                                   "G0 Z0",
                                   "G0 X173.000000 Y112.500000",
                                   "M5",
                                   "G38.2 Z-65 F100",
                                   "G92 Z-11.000000",
                                   "G0 Z 10",
                                   "G0 X100.000000 Y80.000000",
                                   "G92 X 0 Y 0"};
    QTRY_COMPARE_WITH_TIMEOUT(w->link.sim.receivedLines(), header + Body + Tail, Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(buttonText(*w), QStringLiteral("Start"), Timeout);
    QCOMPARE(w->chip(), QStringLiteral("100%"));
    QVERIFY(alertText().isEmpty());
    // The probe touched the simulator's contact: the controller took every line.
    QCOMPARE(w->link.sim.answeredLines(), header.size() + Body.size() + Tail.size());
}

void TestStlJobRun::pauseHoldsAndResumes()
{
    auto* probe = child<QCheckBox>(page, "probe_box");
    probe->setChecked(false);
    Q_EMIT probe->clicked();
    QVERIFY(openWithJob());
    // Slow answers keep the job running while the buttons are pressed.
    w->link.sim.setReplyLatency(100);
    w->playButton()->click();
    QCOMPARE(buttonText(*w), QStringLiteral("Pause"));
    w->playButton()->click();
    QCOMPARE(buttonText(*w), QStringLiteral("Start"));
    QTRY_COMPARE_WITH_TIMEOUT(realtime(w->link.sim), QByteArray("~!"), Timeout);
    // The controller takes a resume once the hold has come to rest.
    QTRY_COMPARE_WITH_TIMEOUT(w->link.sim.state(), QStringLiteral("Hold:0"), Timeout);
    w->playButton()->click();
    QCOMPARE(buttonText(*w), QStringLiteral("Pause"));
    QTRY_COMPARE_WITH_TIMEOUT(realtime(w->link.sim), QByteArray("~!~"), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(buttonText(*w), QStringLiteral("Start"), Timeout);
    QCOMPARE(w->chip(), QStringLiteral("100%"));
}

void TestStlJobRun::playWhileTouchingOff()
{
    QVERIFY(openWithJob());
    Jogger& jogger = page->touchOffDialog();
    w->playButton()->click();
    QVERIFY(jogger.isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(w->link.sim.receivedLines().size(), TouchOffLines, Timeout);
    // A press while the dialog is open only pauses; the next opens the dialog anew.
    w->playButton()->click();
    QCOMPARE(buttonText(*w), QStringLiteral("Start"));
    w->playButton()->click();
    QCOMPARE(buttonText(*w), QStringLiteral("Pause"));
    QVERIFY(jogger.isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(realtime(w->link.sim), QByteArray("~~~"), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(w->link.sim.receivedLines().mid(TouchOffLines),
                              DialogSetUp + travel("G0 X125.000 Y95.000"), Timeout);
    QVERIFY(page->jobMessages().isEmpty());
}

void TestStlJobRun::rejectedDialogStopsTheSpindle()
{
    QVERIFY(openWithJob());
    Jogger& jogger = page->touchOffDialog();
    w->playButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(w->link.sim.receivedLines().size(), TouchOffLines, Timeout);
    QTest::keyClick(&jogger, Qt::Key_Escape);
    QVERIFY(!jogger.isVisible());
    QCOMPARE(buttonText(*w), QStringLiteral("Start"));
    QTRY_COMPARE_WITH_TIMEOUT(w->link.sim.receivedLines().value(TouchOffLines), QByteArray("M5"), Timeout);
    QCOMPARE(w->link.sim.receivedLines().size(), TouchOffLines + 1);
    // Idle again: the next press opens the dialog.
    w->playButton()->click();
    QVERIFY(jogger.isVisible());
}

void TestStlJobRun::doorOpenRefusesTheStart()
{
    QVERIFY(openWithJob());
    w->link.sim.setDoor(1);
    QTRY_VERIFY_WITH_TIMEOUT(w->link.sender.getStatus()->isDoorOpen(), Timeout);
    clearAlert();
    w->playButton()->click();
    QCOMPARE(alertText(), QStringLiteral("Door open."));
    QCOMPARE(buttonText(*w), QStringLiteral("Start"));
    QVERIFY(!page->touchOffDialog().isVisible());
    w->link.sim.setDoor(-1);
    QTRY_VERIFY_WITH_TIMEOUT(!w->link.sender.getStatus()->isDoorOpen(), Timeout);
    // Nothing reached the controller: no cycle start, no line.
    QCOMPARE(realtime(w->link.sim), QByteArray());
    QVERIFY(w->link.sim.receivedLines().isEmpty());
    w->playButton()->click();
    QVERIFY(page->touchOffDialog().isVisible());
}

void TestStlJobRun::withoutJobNothingStarts()
{
    w->link.sim.clearRecords();
    w->playButton()->click();
    QVERIFY(alertText().startsWith(QStringLiteral("Please select a DXF or STL file first.")));
    QCOMPARE(buttonText(*w), QStringLiteral("Start"));
    QVERIFY(!page->touchOffDialog().isVisible());
    // The way to a point of a job that is not there sends nothing.
    page->moveTo(0);
    page->moveTo(7);
    QVERIFY(page->get_gcode() == false);
    QTest::qWait(0);
    QVERIFY(w->link.sim.receivedLines().isEmpty());
}

void TestStlJobRun::resetClosesWizardAndDialog()
{
    QVERIFY(openWithJob());
    child<QPushButton>(page, "button_import_file")->click();
    QVERIFY(page->importWizard().isVisible());
    w->playButton()->click();
    QVERIFY(page->touchOffDialog().isVisible());
    // Type 7 is the program origin itself.
    page->moveTo(7);
    QTRY_COMPARE_WITH_TIMEOUT(w->link.sim.receivedLines().mid(TouchOffLines), travel("G0 X100.000 Y80.000"), Timeout);
    w->work.reset();
    QVERIFY(!page->importWizard().isVisible());
    QVERIFY(!page->touchOffDialog().isVisible());
    QVERIFY(page->jobMessages().isEmpty());
}

void TestStlJobRun::pageIsReachable()
{
    // 3D mode shows the page; the work page handed it the table, the view and the form.
    QCOMPARE(child<QStackedWidget>(&w->work, "Mode")->currentWidget(), page);
    page->tcpSTL(Program);
    QCOMPARE(Maschine::instance()->getGcodeRender()->stlPreview.getGcode().size(), 5);
    // Import File opens the wizard on its start page.
    child<QPushButton>(page, "button_import_file")->click();
    wizardstl& wizard = page->importWizard();
    QVERIFY(wizard.isVisible());
    QCOMPARE(child<QStackedWidget>(&wizard, "stackedWidget")->currentIndex(), 0);
    wizard.close();
    // "3D Settings" shows the settings window's materials and cutters.
    child<QPushButton>(page, "button_3DSettings")->click();
    Settings* settings = Maschine::instance()->getSettings();
    QVERIFY(settings->isVisible());
    QCOMPARE(child<QStackedWidget>(settings, "stackedWidget_6")->currentIndex(), 2);
    // Its editor shows the six seeded materials with "ADD" and the first material's eight cutters.
    QCOMPARE(child<QTableWidget>(settings, "tableWidget_Material")->columnCount(), 7);
    QCOMPARE(child<QTableView>(settings, "tableView")->model()->rowCount(), 8);
    settings->hide();
}

void TestStlJobRun::pictureJobRunsToItsEnd()
{
    // A picture of 100 × 80 px, a ramp from black to white, turned into a relief by the image page.
    StlPageFixture::answerFileDialogs(StlPageFixture::writePicture(
        QStringLiteral("ramp.png"), QSize(100, 80), [](int x, int) { return x * 255 / 99; }));
    child<QPushButton>(page, "button_import_file")->click();
    wizardstl& wizard = page->importWizard();
    child<QPushButton>(&wizard, "image")->click();
    ImageWizard* image = wizard.imagePage();
    child<QPushButton>(image, "openFile")->click();
    // The picture is read in the background.
    QTRY_VERIFY_WITH_TIMEOUT(!image->readingPicture(), Timeout);
    PromptSeam::setAnswerer(nullptr);
    child<QComboBox>(image, "comboBox_scan_distance")->setEditText(QStringLiteral("2"));
    for (int i = 0; i < 5; ++i)
        child<QPushButton>(image, "button_next")->click();
    const STLRenderHelper& preview = Maschine::instance()->getGcodeRender()->stlPreview;
    QTRY_VERIFY_WITH_TIMEOUT(!wizard.isVisible(), Timeout);
    const int body = preview.getGcode().size();
    QVERIFY(body > 1000);
    runsToItsEnd(body);
}

void TestStlJobRun::runsToItsEnd(int body)
{
    // Run with the tool measured on the sensor: every line answered "ok", back to idle.
    auto* probe = child<QCheckBox>(page, "probe_box");
    probe->setChecked(false);
    Q_EMIT probe->clicked();
    w->link.sim.clearRecords();
    w->playButton()->click();
    QCOMPARE(page->jobMessages().size(), 19 + body);
    QTRY_COMPARE_WITH_TIMEOUT(buttonText(*w), QStringLiteral("Start"), Timeout);
    QCOMPARE(w->chip(), QStringLiteral("100%"));
    QCOMPARE(w->link.sim.receivedLines().size(), 19 + body);
    QCOMPARE(w->link.sim.answeredLines(), 19 + body);
    QVERIFY(alertText().isEmpty());
    QVERIFY(!w->link.sim.overflowed());
    QCOMPARE(w->link.sim.receivedLines().last(), QByteArray("G4 P0.01"));
    QCOMPARE(w->link.sim.state(), QStringLiteral("Idle"));
}

void TestStlJobRun::meshJobRunsToItsEnd()
{
    // A 20 × 20 × 8 mm block from the STL page, milled out of a 10 mm block with a 2 mm cutter.
    child<QPushButton>(page, "button_import_file")->click();
    wizardstl& wizard = page->importWizard();
    child<QPushButton>(&wizard, "stl")->click();
    STLWizard* stl = wizard.stlPage();
    ImportPageFixture::chooseFile(stl, ImportPageFixture::writeFixture(QStringLiteral("block.stl"), ImportPageFixture::blockStl()));
    QTRY_VERIFY_WITH_TIMEOUT(!stl->isConverting(), Timeout);
    chooseCutter(stl, QStringLiteral("Balsaholz"), QStringLiteral("2"));
    const STLRenderHelper& preview = Maschine::instance()->getGcodeRender()->stlPreview;
    QTRY_VERIFY_WITH_TIMEOUT(!wizard.isVisible(), Timeout);
    const int body = preview.getGcode().size();
    QVERIFY(body > 50);
    runsToItsEnd(body);
}

void TestStlJobRun::drawingJobRunsToItsEnd()
{
    // A 20 mm square from the DXF page, pocketed 1 mm deep with a 2 mm cutter.
    child<QPushButton>(page, "button_import_file")->click();
    wizardstl& wizard = page->importWizard();
    child<QPushButton>(&wizard, "dxf")->click();
    DXFWizard* dxf = wizard.dxfPage();
    ImportPageFixture::chooseFile(dxf, ImportPageFixture::squareDrawing(20));
    child<QComboBox>(dxf, "material_thickness_box")->setCurrentText(QStringLiteral("1"));
    child<QCheckBox>(dxf, "checkBox_infill")->click();
    chooseCutter(dxf, QStringLiteral("Hartholz"), QStringLiteral("2"));
    const STLRenderHelper& preview = Maschine::instance()->getGcodeRender()->stlPreview;
    QTRY_VERIFY_WITH_TIMEOUT(!wizard.isVisible(), Timeout);
    const int body = preview.getGcode().size();
    QVERIFY(body > 20);
    runsToItsEnd(body);
}

void TestStlJobRun::chooseCutter(QWidget* importPage, const QString& material, const QString& diameter)
{
    child<QPushButton>(importPage, "button_next")->click();
    auto* materials = child<QComboBox>(importPage, "comboBox_Material");
    materials->setCurrentIndex(materials->findText(material));
    child<QPushButton>(importPage, "button_next")->click();
    auto* diameters = child<QComboBox>(importPage, "comboBox_diameter");
    diameters->setCurrentIndex(diameters->findText(diameter));
    // The review step, then Calculate.
    child<QPushButton>(importPage, "button_next")->click();
    child<QPushButton>(importPage, "button_next")->click();
}

void TestStlJobRun::nextJobStartsAtNothingDone()
{
    QVERIFY(openWithJob());
    runsToItsEnd(Body.size());
    // The same job again: until the controller answers its first line nothing of it is done.
    w->playButton()->click();
    QCOMPARE(buttonText(*w), QStringLiteral("Pause"));
    QCOMPARE(w->chip(), QStringLiteral("0%"));
    QTRY_COMPARE_WITH_TIMEOUT(buttonText(*w), QStringLiteral("Start"), Timeout);
    QCOMPARE(w->chip(), QStringLiteral("100%"));
    // A new job: nothing of it done either.
    page->tcpSTL(QStringLiteral("G0 Z5\nG1 X10 Y10 F300\nG0 Z5\n"));
    QCOMPARE(w->chip(), QStringLiteral("0%"));
}

TEST_MAIN(TestStlJobRun)
#include "tst_StlJobRun.moc"
