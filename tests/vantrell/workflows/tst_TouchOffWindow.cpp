// The touch-off dialog of the 3D page in a real window on an X display (an X server of its own),
// against the simulated controller: the user lowers the tool onto the work with the Z joystick,
// then picks another corner of the job or enters another position. The tool rises to the
// machine's top before the spindle starts and before it moves sideways, and waits there to be
// lowered again. Confirm sets work Z 0 where the user touched off and moves nothing itself: after
// a move that raised the tool it starts nothing until the tool is lowered again, and a value
// typed and not entered is not sent: Confirm starts nothing and says so, and the next Confirm
// zeroes where the tool stood. The pictures go to the temporary folder ("vantrell-touchoff.png",
// "vantrell-touchoff-lower-first.png", "vantrell-touchoff-not-entered.png").
#include "tests/support/WindowTestMain.h"
#include "tests/vantrell/app/WorkPageFixture.h"
#include "vantrell/app/Database.h"
#include "vantrell/jobs/JogState.h"
#include "vantrell/jobs/Jogger.h"
#include "vantrell/jobs/JoyPad.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/workflows/Mode_STL.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

#include <cmath>

using namespace WorkPageFixture;

namespace {

// A job from (0, 0) to (50, 30).
const QString Program = QStringLiteral("G0 Z5\nG1 X0 Y0 F300\nG1 X50 Y30\nG0 Z5\n");
const QList<QByteArray> Body{"G0 Z5", "G1 X0 Y0 F300", "G1 X50 Y30", "G0 Z5"};
// A job drawn around its origin, from (-25, -15) to (25, 15): loaded where its program puts it,
// it hangs over the table's lower left corner.
const QString CentredProgram = QStringLiteral("G0 Z5\nG1 X-25 Y-15 F300\nG1 X25 Y15\nG0 Z5\n");
const QList<QByteArray> CentredBody{"G0 Z5", "G1 X-25 Y-15 F300", "G1 X25 Y15", "G0 Z5"};
const QList<QByteArray> Tail{"G53 G0 Z0", "M5", "G4 P0.01"};
// The page's way to a point of the job: up to the machine's top, then the spindle and across.
QList<QByteArray> travel(const QByteArray& move)
{
    return {"G21", "G92.1", "G90", "G53 G0 Z0", "F 150", "S 12000", "M3", move};
}
// The notes of the dialog: Confirm waits for the tool to be lowered; a value typed and not
// entered was not sent.
const QString LowerFirst = QStringLiteral(
    "The tool was raised and has not been lowered since: nothing was started. Lower the end mill onto the surface "
    "of your part with the jog slider (or enter a lower Z), then confirm. Work Z 0 is set where the tool stands.");
QString notStarted(const QString& value)
{
    return value
           + QStringLiteral(" was typed but not entered: it was not sent, the tool did not move and nothing was "
                            "started. Press Enter in the field to move there, or confirm again to set work Z 0 "
                            "where the tool stands.");
}
// The same, with the tool still raised: the next Confirm would not take it either.
QString notStartedRaised(const QString& value)
{
    return value
           + QStringLiteral(" was typed but not entered: it was not sent, the tool did not move and nothing was "
                            "started. The tool was raised and has not been lowered since: press Enter in the field "
                            "to move there, or lower the end mill onto the surface of your part with the jog "
                            "slider (or enter a lower Z), then confirm. Work Z 0 is set where the tool stands.");
}

// The work Z the dialog shows; NaN while it shows none.
double shownWorkZ(Jogger& jogger)
{
    bool ok = false;
    const double z = child<QLineEdit>(&jogger, "lineEdit")->text().toDouble(&ok);
    return ok ? z : std::nan("");
}

} // namespace

class TestTouchOffWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void toolRisesBeforeItMovesSideways();
    void confirmZeroesWhereTheToolTouched_data();
    void confirmZeroesWhereTheToolTouched();
    void confirmWaitsUntilTheToolIsLowered_data();
    void confirmWaitsUntilTheToolIsLowered();
    void confirmSendsNoValueNotEntered_data();
    void confirmSendsNoValueNotEntered();
    void opensWithTheJobOnTheTable();

private:
    // The 3D page with the job, its program origin at machine (100, 80), and the touch-off dialog
    // opened by Start, active, with the tool at the job's centre; null when that failed.
    Jogger* openDialog(WorkPage& w);
    // The same with another job, left where it was loaded, and the way to the centre it takes.
    Jogger* openDialog(WorkPage& w, const QString& program, const QByteArray& toCentre);
    // openDialog, then the tool lowered onto the work; null when either failed.
    Jogger* openLowered(WorkPage& w);
    // Holds the Z joystick down until the dialog shows the tool below work Z -1, then lets go.
    void lowerTheTool(WorkPage& w, Jogger& jogger);
    // Clicks into the field, types the text over what it holds, and Enter when asked.
    void type(QLineEdit* field, const QString& text, bool enter);
    // The machine Z of the tool at rest, from a status report that came after it stopped; NaN
    // when none came.
    double restingMachineZ(WorkPage& w);
    // Confirm with the tool lowered onto the work at `touchedZ`: exactly the job goes out, its
    // work Z 0 at that height, its corner at `corner` taken as the program's minimum `zeroAt`, then
    // the program `body`.
    void confirmRunsTheJob(WorkPage& w, Jogger& jogger, double touchedZ, const QByteArray& corner,
                           const QByteArray& zeroAt = "G92 X0.000 Y0.000", const QList<QByteArray>& body = Body);
};

void TestTouchOffWindow::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    QVERIFY(!setupDatabase().isValid());
    QSqlQuery query;
    QVERIFY(query.exec(QStringLiteral("UPDATE stl_last_settings SET manual_probing = 1")));
}

void TestTouchOffWindow::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestTouchOffWindow::lowerTheTool(WorkPage& w, Jogger& jogger)
{
    // Jogging waits until the lines of the travel are answered, and the controller refuses a jog
    // until the travel has come to rest.
    QTRY_VERIFY_WITH_TIMEOUT(!w.link.sender.holdsLinesBesidesJogs(), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(w.link.sim.state(), QStringLiteral("Idle"), Timeout);
    auto* pad = child<JoyPad>(&jogger, "z_jog2");
    QVERIFY(pad->isVisible());
    const QPoint centre = pad->rect().center();
    const auto deflect = [pad, centre] {
        QTest::mousePress(pad, Qt::LeftButton, Qt::NoModifier, centre);
        // The knob follows the pointer down: the tool goes down.
        QMouseEvent drag(QEvent::MouseMove, centre + QPoint(0, pad->height() / 4), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(pad, &drag);
    };
    deflect();
    // Another window taking the input ends a jog (the X server may activate a window of the test
    // late); the user then takes the knob again.
    const JogState* jog = jogger.findChild<JogState*>();
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            if (shownWorkZ(jogger) < -1)
                return true;
            if (jog->checkIsZero() && !jog->active()) {
                QTest::mouseRelease(pad, Qt::LeftButton, Qt::NoModifier, centre);
                deflect();
            }
            return false;
        }(),
        Timeout);
    QTest::mouseRelease(pad, Qt::LeftButton, Qt::NoModifier, centre);
    // The jog step ends once its last line is answered, and cancels the motion still planned after
    // it: the tool stands still on the surface.
    QTRY_VERIFY_WITH_TIMEOUT(jog->checkIsZero() && !jog->active(), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(traffic(w.link.sim).value(traffic(w.link.sim).size() - 1), QByteArray(1, char(0x85)),
                              Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(w.link.sim.state(), QStringLiteral("Idle"), Timeout);
    QVERIFY(!w.link.sender.holdsLinesBesidesJogs());
}

Jogger* TestTouchOffWindow::openDialog(WorkPage& w)
{
    return openDialog(w, Program, "G0 X125.000 Y95.000");
}

Jogger* TestTouchOffWindow::openDialog(WorkPage& w, const QString& program, const QByteArray& toCentre)
{
    if (!w.open())
        return nullptr;
    w.work.show();
    if (!QTest::qWaitForWindowExposed(&w.work))
        return nullptr;
    child<QToolButton>(&w.work, "button_stl")->click();
    auto* page = w.work.findChild<Mode_STL*>(QStringLiteral("STL"));
    if (!page)
        return nullptr;
    Maschine::instance()->getGcodeRender()->stlPreview.changeTable(300, 300, 10, 10);
    page->tcpSTL(program);
    if (program == Program)
        page->setStartPos(QVector2D(100, 80));
    Jogger& jogger = page->touchOffDialog();
    w.playButton()->click();
    if (!QTest::qWaitForWindowActive(&jogger, Timeout))
        return nullptr;
    // The dialog's set-up and the way to the job's centre, which starts high.
    const QList<QByteArray> opening = QList<QByteArray>{"G21", "G90", "G92.1", "G53 G0 Z0"}
                                      + travel(toCentre);
    if (!QTest::qWaitFor([&] { return w.link.sim.receivedLines() == opening; }, Timeout))
        return nullptr;
    return &jogger;
}

Jogger* TestTouchOffWindow::openLowered(WorkPage& w)
{
    Jogger* jogger = openDialog(w);
    if (!jogger)
        return nullptr;
    lowerTheTool(w, *jogger);
    return QTest::currentTestFailed() ? nullptr : jogger;
}

void TestTouchOffWindow::type(QLineEdit* field, const QString& text, bool enter)
{
    QVERIFY(field->isVisible());
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(field->hasFocus(), Timeout);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    if (enter)
        QTest::keyClick(field, Qt::Key_Return);
}

double TestTouchOffWindow::restingMachineZ(WorkPage& w)
{
    const ResponseStatus resting = JobFixture::restingReport(w.link.sender);
    return resting.mposValid ? resting.mpos.z() : std::nan("");
}

void TestTouchOffWindow::confirmRunsTheJob(WorkPage& w, Jogger& jogger, double touchedZ, const QByteArray& corner,
                                           const QByteArray& zeroAt, const QList<QByteArray>& body)
{
    QVERIFY2(touchedZ < -1, qPrintable(QString::number(touchedZ)));
    w.link.sim.clearRecords();
    auto* confirm = child<QPushButton>(&jogger, "jogging_finished");
    QVERIFY(confirm->isVisible());
    QTest::mouseClick(confirm, Qt::LeftButton);
    // The surface under the tool becomes work Z 0 before anything else moves; the corner of the
    // job is the program's minimum.
    QList<QByteArray> job{"G21", "G90", "G92.1", "G92 Z0", "G53 G0 Z0", corner, zeroAt};
    job += body + Tail;
    for (QByteArray& line : job)
        line += '\n';
    QTRY_COMPARE_WITH_TIMEOUT(traffic(w.link.sim), job, Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(w.playButton()->text(), QStringLiteral("Start"), Timeout);
    QVERIFY(!jogger.isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(double(w.link.sender.getStatus()->getWco().z()), touchedZ, Timeout);
    QMessageBox* done = box(QStringLiteral("Mill"));
    QVERIFY(done);
    done->close();
}

void TestTouchOffWindow::toolRisesBeforeItMovesSideways()
{
    WorkPage w;
    Jogger* opened = openDialog(w);
    QVERIFY(opened);
    Jogger& jogger = *opened;

    // Down onto the work, then the lower right corner: up first, then the spindle, then across.
    lowerTheTool(w, jogger);
    if (QTest::currentTestFailed())
        return;
    w.link.sim.clearRecords();
    QTest::mouseClick(child<QRadioButton>(&jogger, "radioButton_lower_right"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(w.link.sim.receivedLines(),
                              (QList<QByteArray>{"G21", "G92.1", "G90", "G53 G0 Z0", "F 150", "S 12000", "M3",
                                                 "G0 X150.000 Y80.000"}),
                              Timeout);
    // It waits at the machine's top to be lowered again.
    QTRY_COMPARE_WITH_TIMEOUT(shownWorkZ(jogger), 0.0, Timeout);
    WorkPageFixture::screenshot(&jogger, "vantrell-touchoff.png");

    // Down again, then a typed position 20 mm further right: the same way up and across.
    lowerTheTool(w, jogger);
    if (QTest::currentTestFailed())
        return;
    w.link.sim.clearRecords();
    auto* positionX = child<QLineEdit>(&jogger, "j_manual_X");
    positionX->setFocus();
    positionX->selectAll();
    QTest::keyClicks(positionX, QStringLiteral("120"));
    QTest::keyClick(positionX, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(w.link.sim.receivedLines(),
                              (QList<QByteArray>{"G21", "G92.1", "G90", "G53 G0 Z0", "F 150", "S 12000", "M3",
                                                 "G0 X170.000 Y80.000"}),
                              Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(shownWorkZ(jogger), 0.0, Timeout);
    QTest::keyClick(&jogger, Qt::Key_Escape);
}

void TestTouchOffWindow::confirmZeroesWhereTheToolTouched_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QByteArray>>("moved");
    QTest::addColumn<QByteArray>("corner");
    QTest::newRow("X") << QByteArray("j_manual_X") << "120" << travel("G0 X145.000 Y95.000")
                       << QByteArray("G0 X120.000 Y80.000");
    QTest::newRow("Y") << QByteArray("j_manual_Y") << "90" << travel("G0 X125.000 Y105.000")
                       << QByteArray("G0 X100.000 Y90.000");
    QTest::newRow("Z") << QByteArray("lineEdit") << "-1" << QList<QByteArray>{"G0 Z-1.000"}
                       << QByteArray("G0 X100.000 Y80.000");
}

// The user types into a field and presses Enter, jogs the tool down onto the work and clicks
// Confirm while the field still has the focus.
void TestTouchOffWindow::confirmZeroesWhereTheToolTouched()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    QFETCH(QList<QByteArray>, moved);
    QFETCH(QByteArray, corner);
    WorkPage w;
    Jogger* jogger = openDialog(w);
    QVERIFY(jogger);
    w.link.sim.clearRecords();
    auto* edit = child<QLineEdit>(jogger, field.constData());
    type(edit, text, true);
    QTRY_COMPARE_WITH_TIMEOUT(w.link.sim.receivedLines(), moved, Timeout);

    lowerTheTool(w, *jogger);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(edit->hasFocus());
    confirmRunsTheJob(w, *jogger, restingMachineZ(w), corner);
}

void TestTouchOffWindow::confirmWaitsUntilTheToolIsLowered_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QByteArray>>("moved");
    QTest::addColumn<QByteArray>("corner");
    QTest::addColumn<double>("raisedZ");
    // A new value entered: the tool goes there.
    QTest::newRow("new X") << QByteArray("j_manual_X") << "120" << travel("G0 X145.000 Y95.000")
                           << QByteArray("G0 X120.000 Y80.000") << 0.0;
    QTest::newRow("higher Z") << QByteArray("lineEdit") << "-0.5" << QList<QByteArray>{"G0 Z-0.500"}
                              << QByteArray("G0 X100.000 Y80.000") << -0.5;
    // Another corner, chosen with its button.
    QTest::newRow("corner") << QByteArray("radioButton_lower_left") << QString() << travel("G0 X100.000 Y80.000")
                            << QByteArray("G0 X100.000 Y80.000") << 0.0;
}

// The tool touches the work; then a move raises it and Confirm is clicked: nothing is zeroed and
// the dialog says why. Lowered again, Confirm zeroes at the new height.
void TestTouchOffWindow::confirmWaitsUntilTheToolIsLowered()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    QFETCH(QList<QByteArray>, moved);
    QFETCH(QByteArray, corner);
    QFETCH(double, raisedZ);
    WorkPage w;
    Jogger* jogger = openLowered(w);
    QVERIFY(jogger);
    w.link.sim.clearRecords();
    if (text.isEmpty()) {
        auto* button = child<QRadioButton>(jogger, field.constData());
        QVERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        type(child<QLineEdit>(jogger, field.constData()), text, true);
    }
    QTRY_COMPARE_WITH_TIMEOUT(w.link.sim.receivedLines(), moved, Timeout);
    auto* note = child<QLabel>(jogger, "label_note");
    QVERIFY(!note->isVisible());
    auto* confirm = child<QPushButton>(jogger, "jogging_finished");
    QVERIFY(confirm->isVisible());
    QTest::mouseClick(confirm, Qt::LeftButton);
    QVERIFY(jogger->isVisible());
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), LowerFirst);
    QCOMPARE(w.playButton()->text(), QStringLiteral("Pause"));
    WorkPageFixture::screenshot(jogger, "vantrell-touchoff-lower-first.png");
    // The raised tool, as the dialog shows it once the reports catch up. The dialog shows a typed
    // Z at once, before the tool has left: the lowering starts once the tool rests up there.
    QVERIFY(JobFixture::restingReport(w.link.sender, [raisedZ](const ResponseStatus& status) {
                return std::abs(status.wpos.z() - raisedZ) < 1e-3;
            }).mposValid);
    QTRY_COMPARE_WITH_TIMEOUT(shownWorkZ(*jogger), raisedZ, Timeout);

    lowerTheTool(w, *jogger);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!note->isVisible());
    QCOMPARE(w.link.sim.receivedLines().mid(0, moved.size()), moved);
    QVERIFY(!w.link.sim.receivedLines().contains("G92 Z0"));
    confirmRunsTheJob(w, *jogger, restingMachineZ(w), corner);
}

void TestTouchOffWindow::confirmSendsNoValueNotEntered_data()
{
    QTest::addColumn<QByteArray>("field");
    // The axis as the dialog names it, and the text typed; for Z, the depth below the surface
    // the tool touched.
    QTest::addColumn<QString>("axis");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("below");
    // Whether the tool was lowered onto the work before the value was typed.
    QTest::addColumn<bool>("lowered");
    QTest::newRow("Z below the surface") << QByteArray("lineEdit") << "Z" << QString() << 0.872 << true;
    QTest::newRow("Z, a slip of the finger") << QByteArray("lineEdit") << "Z" << QString() << 27.872 << true;
    QTest::newRow("X") << QByteArray("j_manual_X") << "X" << "120" << 0.0 << true;
    QTest::newRow("Y") << QByteArray("j_manual_Y") << "Y" << "90" << 0.0 << true;
    QTest::newRow("Z, tool still raised") << QByteArray("lineEdit") << "Z" << QString() << 0.872 << false;
    QTest::newRow("X, tool still raised") << QByteArray("j_manual_X") << "X" << "120" << 0.0 << false;
}

// The user types a value into a field and, without Enter, clicks Confirm: nothing goes to the
// controller, the field shows the value in effect again and the dialog says what was not sent
// and what the next Confirm does. With the tool on the work, Confirm again zeroes where the tool
// stood, the job at the position it had; with the tool still raised, Confirm again starts nothing
// until the tool is lowered.
void TestTouchOffWindow::confirmSendsNoValueNotEntered()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, axis);
    QFETCH(QString, text);
    QFETCH(double, below);
    QFETCH(bool, lowered);
    WorkPage w;
    Jogger* jogger = lowered ? openLowered(w) : openDialog(w);
    QVERIFY(jogger);
    // The raised tool rests at the machine's top before the user types.
    if (!lowered)
        QTRY_COMPARE_WITH_TIMEOUT(shownWorkZ(*jogger), 0.0, Timeout);
    const double touchedZ = restingMachineZ(w);
    if (text.isEmpty())
        text = QString::number(shownWorkZ(*jogger) - below, 'f', 3);
    const QString named = axis + QLatin1Char(' ') + text;
    auto* edit = child<QLineEdit>(jogger, field.constData());
    const QString inEffect = edit->text();
    type(edit, text, false);
    w.link.sim.clearRecords();
    auto* confirm = child<QPushButton>(jogger, "jogging_finished");
    QVERIFY(confirm->isVisible());
    QTest::mouseClick(confirm, Qt::LeftButton);

    auto* note = child<QLabel>(jogger, "label_note");
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), lowered ? notStarted(named) : notStartedRaised(named));
    QVERIFY(jogger->isVisible());
    QCOMPARE(edit->text(), inEffect);
    QCOMPARE(trafficUntilNow(w.link.sender, w.link.sim), QList<QByteArray>());
    QCOMPARE(w.link.sim.state(), QStringLiteral("Idle"));
    WorkPageFixture::screenshot(jogger, "vantrell-touchoff-not-entered.png");

    if (!lowered) {
        // As the note said: the next Confirm takes nothing while the tool is up.
        QTest::mouseClick(confirm, Qt::LeftButton);
        QCOMPARE(note->text(), LowerFirst);
        QVERIFY(jogger->isVisible());
        QCOMPARE(trafficUntilNow(w.link.sender, w.link.sim), QList<QByteArray>());
        lowerTheTool(w, *jogger);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!note->isVisible());
        confirmRunsTheJob(w, *jogger, restingMachineZ(w), "G0 X100.000 Y80.000");
        return;
    }
    confirmRunsTheJob(w, *jogger, touchedZ, "G0 X100.000 Y80.000");
}

// A job drawn around its origin is loaded hanging over the table's lower left corner. Start keeps
// it on the table before the dialog opens: the workpiece position shown lies within the range
// shown beside it, the tool goes to the job's centre there, and Confirm runs the job at that
// place rather than refusing a position the dialog offered itself.
void TestTouchOffWindow::opensWithTheJobOnTheTable()
{
    WorkPage w;
    // The table is 300 × 300: the job's origin may lie from X 25 to 275 and from Y 15 to 285.
    Jogger* jogger = openDialog(w, CentredProgram, "G0 X25.000 Y15.000");
    QVERIFY(jogger);
    const QStringList shown{child<QLineEdit>(jogger, "j_manual_X")->text(),
                            child<QLineEdit>(jogger, "j_manual_Y")->text()};
    const QStringList range{child<QLabel>(jogger, "label_xmin")->text(), child<QLabel>(jogger, "label_xmax")->text(),
                            child<QLabel>(jogger, "label_ymin")->text(), child<QLabel>(jogger, "label_ymax")->text()};
    QCOMPARE(shown, (QStringList{"25", "15"}));
    QCOMPARE(range, (QStringList{"25", "275", "15", "285"}));
    WorkPageFixture::screenshot(jogger, "vantrell-touchoff-on-the-table.png");

    lowerTheTool(w, *jogger);
    if (QTest::currentTestFailed())
        return;
    confirmRunsTheJob(w, *jogger, restingMachineZ(w), "G0 X0.000 Y0.000", "G92 X-25.000 Y-15.000", CentredBody);
}

VANTRELL_WINDOW_TEST_MAIN(TestTouchOffWindow)

#include "tst_TouchOffWindow.moc"
