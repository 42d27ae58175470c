// The touch-off dialog of the 3D page in a real window on an X display (an X server of its own),
// against the simulated controller: the user lowers the tool onto the work with the Z joystick,
// then picks another corner of the job or types another position. The tool rises to the machine's
// top before the spindle starts and before it moves sideways, and waits there to be lowered again.
// The picture goes to the temporary folder ("vantrell-touchoff.png").
#include "tests/support/WindowTestMain.h"
#include "tests/vantrell/app/WorkPageFixture.h"
#include "vantrell/app/Database.h"
#include "vantrell/jobs/Jogger.h"
#include "vantrell/jobs/JoyPad.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/workflows/Mode_STL.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSqlQuery>

#include <cmath>

using namespace WorkPageFixture;

namespace {

// A job from (0, 0) to (50, 30).
const QString Program = QStringLiteral("G0 Z5\nG1 X0 Y0 F300\nG1 X50 Y30\nG0 Z5\n");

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

private:
    // Holds the Z joystick down until the dialog shows the tool below work Z -1, then lets go.
    void lowerTheTool(WorkPage& w, Jogger& jogger);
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
    // Jogging waits until the lines of the travel are answered.
    QTRY_VERIFY_WITH_TIMEOUT(!w.link.sender.holdsLinesBesidesJogs(), Timeout);
    auto* pad = child<JoyPad>(&jogger, "z_jog2");
    const QPoint centre = pad->rect().center();
    QTest::mousePress(pad, Qt::LeftButton, Qt::NoModifier, centre);
    // The knob follows the pointer down: the tool goes down.
    QMouseEvent drag(QEvent::MouseMove, centre + QPoint(0, pad->height() / 4), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pad, &drag);
    QTRY_VERIFY_WITH_TIMEOUT(shownWorkZ(jogger) < -1, Timeout);
    QTest::mouseRelease(pad, Qt::LeftButton, Qt::NoModifier, centre);
    // The jog is cancelled and the tool stands still on the surface.
    QTRY_VERIFY_WITH_TIMEOUT(w.link.sim.receivedRealtime().contains(char(0x85)), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(w.link.sim.state(), QStringLiteral("Idle"), Timeout);
    QVERIFY(!w.link.sender.holdsLinesBesidesJogs());
}

void TestTouchOffWindow::toolRisesBeforeItMovesSideways()
{
    WorkPage w;
    QVERIFY(w.open());
    w.work.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.work));
    child<QToolButton>(&w.work, "button_stl")->click();
    auto* page = w.work.findChild<Mode_STL*>(QStringLiteral("STL"));
    QVERIFY(page);
    Maschine::instance()->getGcodeRender()->stlPreview.changeTable(300, 300, 10, 10);
    page->tcpSTL(Program);
    page->setStartPos(QVector2D(100, 80));
    Jogger& jogger = page->touchOffDialog();
    w.playButton()->click();
    QVERIFY(QTest::qWaitForWindowExposed(&jogger));
    // The dialog's set-up and the way to the job's centre, which starts high.
    QTRY_COMPARE_WITH_TIMEOUT(w.link.sim.receivedLines(),
                              (QList<QByteArray>{"G21", "G90", "G92.1", "G53 G0 Z0", "G21", "G92.1", "G90",
                                                 "G53 G0 Z0", "F 150", "S 12000", "M3", "G0 X125.000 Y95.000"}),
                              Timeout);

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

VANTRELL_WINDOW_TEST_MAIN(TestTouchOffWindow)

#include "tst_TouchOffWindow.moc"
