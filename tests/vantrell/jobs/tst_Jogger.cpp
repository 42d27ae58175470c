// The jog and touch-off dialog: its jog vector and speed factor, the ends of a jog (zero values,
// the door, another window or application taking the input, a refused jog line, program lines on
// their way, a reset of the link), and the touch-off controls against the simulated controller.
#include "tests/support/TestMain.h"
#include "JogFixture.h"
#include "tests/support/AlertText.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/grbl/Speed.h"
#include "vantrell/jobs/JogState.h"
#include "vantrell/jobs/Jogger.h"
#include "vantrell/jobs/JoyPad.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace JobFixture;
using namespace JogFixture;

namespace {

// A dialog whose jog step is watched: every posted vector enters the step (or, while it runs,
// switches its vector region), so the step's entries count the posts of an idle dialog.
struct Dialog
{
    Jogger jogger;
    JogState* jog = jogger.findChild<JogState*>();
    QSignalSpy entered{jog, &QState::entered};

    // Its machine drops what is posted before it runs, which it does once the event loop has run.
    bool running()
    {
        return QTest::qWaitFor([this] { return jog->machine()->isRunning(); }, Timeout);
    }

    template<typename T>
    T* child(const char* name)
    {
        return jogger.findChild<T*>(QLatin1String(name));
    }
};

// The alert that tells why a jog line was refused takes the input when it opens, and that
// releases the control. Tests that hold the control through a refusal open it first, so that it
// already has the input.
bool openAlert()
{
    InfoDialog::instance()->show();
    return QTest::qWaitForWindowActive(InfoDialog::instance(), Timeout);
}

// A dialog jogging against the simulated controller.
struct JoggingDialog
{
    JoggingDialog()
    {
        opened = link.open();
        if (!opened)
            return;
        dialog.reset(new Dialog);
        dialog->jogger.setSender(&link.sender);
        opened = dialog->running();
        outbox.reset(new Outbox(link.sender));
    }

    Jogger& jogger() { return dialog->jogger; }
    JogState* jog() { return dialog->jog; }
    // Opens the dialog as its owner does; true once it is on screen.
    bool show()
    {
        if (!opened)
            return false;
        jogger().open();
        return QTest::qWaitForWindowExposed(&jogger());
    }

    Link link;
    bool opened = false;
    QScopedPointer<Dialog> dialog; // after the link's registration, so its step watches the door
    QScopedPointer<Outbox> outbox;
};

// The notes of the dialog: Confirm waits for the tool to be lowered, for it to stand still; a
// value typed and not entered was not sent (at a click on Confirm, or as its field was left).
const QString LowerFirst = QStringLiteral(
    "The tool was raised and has not been lowered since: nothing was started. Lower the end mill onto the surface "
    "of your part with the jog slider (or enter a lower Z), then confirm. Work Z 0 is set where the tool stands.");
const QString StillMoving = QStringLiteral("The tool is still moving: nothing was started. Confirm once it stands on "
                                           "the surface of your part; work Z 0 is set where it stands.");
QString notStarted(const QString& values)
{
    return values
           + QStringLiteral(" was typed but not entered: it was not sent, the tool did not move and nothing was "
                            "started. Press Enter in the field to move there, or confirm again to set work Z 0 "
                            "where the tool stands.");
}
QString notSent(const QString& values)
{
    return values
           + QStringLiteral(" was typed but not entered: it was not sent, and the tool did not move. Press Enter in "
                            "the field to move there.");
}

// The open dialog's set-up is answered and its move has come to rest, so that a jog is neither
// held back behind it nor refused.
bool setUpAnswered(JoggingDialog& d)
{
    return QTest::qWaitFor(
        [&d] {
            return d.link.sim.receivedLines().mid(0, 4) == QList<QByteArray>{"G21", "G90", "G92.1", "G53 G0 Z0"}
                   && !d.link.sender.holdsLinesBesidesJogs() && d.link.sim.state() == QLatin1String("Idle");
        },
        Timeout);
}

// Types the text over what the field holds, with the focus in it, as a user does.
void typeWithoutEnter(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Types the work Z into the Z line and presses Enter; true once the controller has the move.
bool typeWorkZ(JoggingDialog& d, const QString& text, const QByteArray& line)
{
    auto* edit = d.dialog->child<QLineEdit>("lineEdit");
    typeWithoutEnter(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    return QTest::qWaitFor([&] { return d.link.sim.receivedLines().contains(line); }, Timeout);
}

// The machine has come to rest after everything sent, and a status report has said so since.
bool reportedAtRest(JoggingDialog& d)
{
    if (!QTest::qWaitFor(
            [&d] {
                return !d.link.sender.holdsLinesBesidesJogs() && !d.jog()->active()
                       && d.link.sim.state() == QLatin1String("Idle");
            },
            Timeout))
        return false;
    // A report on its way may have been made while the machine still moved.
    return restingReport(d.link.sender).state == ResponseStatus::Idle;
}

} // namespace

class TestJogger : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void cleanupTestCase();
    void unchangedValuePostsNothing();
    void speedFactorScalesVector_data();
    void speedFactorScalesVector();
    void zJoystickDrivesZ();
    void jogsUntilReleased();
    void resetKeepsOneLineInFlight();
    void jogEndsWhenInputMovesAway_data();
    void jogEndsWhenInputMovesAway();
    void openDoorKeepsIdle();
    void refusedJogWaitsForRelease_data();
    void refusedJogWaitsForRelease();
    void noJogBehindProgramLines();
    void linkResetReturnsToIdle_data();
    void linkResetReturnsToIdle();
    void jobBoundsAndWorkpiecePosition();
    void openSendsTouchOffLines();
    void closingSendsM5AndRejects_data();
    void closingSendsM5AndRejects();
    void confirmStartsMillingOnce();
    void confirmWaitsForTheLoweredTool_data();
    void confirmWaitsForTheLoweredTool();
    void confirmRefusesPositionOutsideRange_data();
    void confirmRefusesPositionOutsideRange();
    void zLine_data();
    void zLine();
    void zLineFollowsMachine();
    void leavingAFieldSendsNothing_data();
    void leavingAFieldSendsNothing();
    void workpiecePosition_data();
    void workpiecePosition();
    void cornerChoice();
};

void TestJogger::cleanup()
{
    // A refusal may have raised the alert.
    InfoDialog::instance()->hide();
    InfoDialog::instance()->setInfoText(QString());
}

void TestJogger::cleanupTestCase()
{
    Maschine::shutdown();
}

// Without a link in the hub every jog step ends at its door test, so each post is one entry.
void TestJogger::unchangedValuePostsNothing()
{
    Dialog d;
    QVERIFY(d.running());
    d.jogger.xJogChanged(1);
    QTRY_COMPARE_WITH_TIMEOUT(d.entered.count(), 1, Timeout);
    QCOMPARE(d.jog->getVector(), QVector3D(1, 0, 0));
    d.jogger.xJogChanged(1);
    d.jogger.yJogChanged(-0.5);
    QTRY_COMPARE_WITH_TIMEOUT(d.jog->getVector(), QVector3D(1, -0.5, 0), Timeout);
    QCOMPARE(d.entered.count(), 2);
    // A released joystick posts its axis as 0.
    d.jogger.xJogChanged(0);
    QTRY_COMPARE_WITH_TIMEOUT(d.entered.count(), 3, Timeout);
    QCOMPARE(d.jog->getVector(), QVector3D(0, -0.5, 0));
}

void TestJogger::speedFactorScalesVector_data()
{
    QTest::addColumn<QVector3D>("values");
    QTest::addColumn<float>("factor");
    QTest::addColumn<QVector3D>("posted");
    QTest::newRow("x") << QVector3D(1, 0, 0) << 0.4f << QVector3D(0.4f, 0, 0);
    QTest::newRow("zero") << QVector3D(0, 0, 0) << 0.4f << QVector3D(0, 0, 0);
    QTest::newRow("xyz") << QVector3D(0.5, -1, 0.25) << 0.5f << QVector3D(0.25, -0.5, 0.125);
}

void TestJogger::speedFactorScalesVector()
{
    QFETCH(QVector3D, values);
    QFETCH(float, factor);
    QFETCH(QVector3D, posted);
    Dialog d;
    QVERIFY(d.running());
    d.jogger.xJogChanged(values.x());
    d.jogger.yJogChanged(values.y());
    d.jogger.zJogChanged(values.z());
    QTRY_COMPARE_WITH_TIMEOUT(d.jog->getVector(), values, Timeout);
    const int before = d.entered.count();
    // Posted also when the vector does not change.
    d.jogger.setJogSpeed(factor);
    QTRY_COMPARE_WITH_TIMEOUT(d.entered.count(), before + 1, Timeout);
    QCOMPARE(d.jog->getVector(), posted);
    // Later values are scaled too.
    d.jogger.xJogChanged(-1);
    QTRY_COMPARE_WITH_TIMEOUT(d.entered.count(), before + 2, Timeout);
    QCOMPARE(d.jog->getVector(), QVector3D(-factor, posted.y(), posted.z()));
}

void TestJogger::zJoystickDrivesZ()
{
    Dialog d;
    QVERIFY(d.running());
    Q_EMIT d.child<JoyPad>("z_jog2")->yChanged(-0.75f);
    QTRY_COMPARE_WITH_TIMEOUT(d.entered.count(), 1, Timeout);
    QCOMPARE(d.jog->getVector(), QVector3D(0, 0, -0.75f));
}

void TestJogger::jogsUntilReleased()
{
    JoggingDialog d;
    QVERIFY(d.opened);
    d.jogger().xJogChanged(-1);
    QTRY_VERIFY_WITH_TIMEOUT(jogLines(d.link.sim.receivedLines()).size() >= 10, Timeout);
    QVERIFY(d.jog()->active());
    d.jogger().xJogChanged(0);
    QTRY_VERIFY_WITH_TIMEOUT(!d.jog()->active(), Timeout);
    const QList<QByteArray> jogs = d.outbox->jogs();
    QVERIFY(std::all_of(jogs.begin(), jogs.end(), [](const QByteArray& l) { return l == FullSpeedMinusX; }));
    QCOMPARE(d.outbox->all().last(), QByteArray(1, char(0x85)));
    QTRY_COMPARE_WITH_TIMEOUT(d.link.sim.state(), QStringLiteral("Idle"), Timeout);
}

// Jog keys prepare the dialog on every press, auto-repeat included, which leaves the jog step and
// enters it again while its last line is still unanswered: still only one line at a time.
void TestJogger::resetKeepsOneLineInFlight()
{
    JoggingDialog d;
    QVERIFY(d.opened);
    d.link.sim.setReplyLatency(20);
    int resets = 0;
    QObject context;
    connect(&d.link.sender, &GRBL::GrblSender::sendMessage, &context, [&](GRBL::Message::GrblMessagePtr message) {
        if (isJogLine(message->getData()) && resets < 8) {
            ++resets;
            QTimer::singleShot(0, &d.jogger(), &Jogger::prepareJogging);
        }
    });
    d.jogger().xJogChanged(-1);
    QTRY_VERIFY_WITH_TIMEOUT(jogLines(d.link.sim.receivedLines()).size() >= 12, Timeout);
    d.jogger().xJogChanged(0);
    QTRY_VERIFY_WITH_TIMEOUT(!d.jog()->active(), Timeout);
    QCOMPARE(resets, 8);
    QVERIFY2(d.link.sim.peakOutstanding() <= FullSpeedMinusX.size() + 1,
             qPrintable(QStringLiteral("%1 bytes unanswered at once").arg(d.link.sim.peakOutstanding())));
}

void TestJogger::jogEndsWhenInputMovesAway_data()
{
    QTest::addColumn<bool>("otherWindow");
    QTest::newRow("application inactive") << false;
    QTest::newRow("other window focused") << true;
}

void TestJogger::jogEndsWhenInputMovesAway()
{
    QFETCH(bool, otherWindow);
    JoggingDialog d;
    QVERIFY(d.opened);
    d.jogger().yJogChanged(-1);
    QTRY_VERIFY_WITH_TIMEOUT(d.outbox->jogs().size() >= 3, Timeout);

    QWidget other;
    if (otherWindow) {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    } else {
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!d.jog()->active(), Timeout);
    QVERIFY(d.jog()->checkIsZero());
    QCOMPARE(d.outbox->all().last(), QByteArray(1, char(0x85)));

    // The held value was dropped: the same value starts a new jog.
    d.jogger().yJogChanged(-1);
    QTRY_VERIFY_WITH_TIMEOUT(d.jog()->active(), Timeout);
    d.jogger().yJogChanged(0);
    QTRY_VERIFY_WITH_TIMEOUT(!d.jog()->active(), Timeout);
}

void TestJogger::openDoorKeepsIdle()
{
    JoggingDialog d;
    QVERIFY(d.opened);
    // The line on its way when the door opens may be refused (the machine is no longer idle).
    QVERIFY(openAlert());
    QSignalSpy notZero(&d.jogger(), &Jogger::jogStateNotZero);
    d.jogger().xJogChanged(-1);
    QTRY_VERIFY_WITH_TIMEOUT(d.outbox->jogs().size() >= 3, Timeout);
    d.link.sim.setDoor(1);
    QTRY_VERIFY_WITH_TIMEOUT(!d.jog()->active(), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(d.link.sender.getStatus()->isDoorOpen(), Timeout);

    // A new value with the door open: the step ends at its door test, and idle, entered with a
    // vector that is not zero, does not start it again.
    const int sent = d.outbox->jogs().size();
    QSignalSpy finished(d.jog(), &QState::finished);
    d.jogger().xJogChanged(-0.8f);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, Timeout);
    QVERIFY(!d.jog()->checkIsZero());
    QVERIFY(!d.jog()->active());
    QCOMPARE(notZero.count(), 0);
    QCOMPARE(d.outbox->jogs().size(), sent);

    d.link.sim.setDoor(-1);
    QTRY_VERIFY_WITH_TIMEOUT(!d.link.sender.getStatus()->isDoorOpen(), Timeout);
    // The line on its way when the door opened may have been refused (the machine was not
    // idle): the control is released first, then it jogs again.
    d.jogger().xJogChanged(0);
    QTRY_VERIFY_WITH_TIMEOUT(!d.jog()->isWaitingForRelease(), Timeout);
    d.jogger().xJogChanged(-0.5f);
    QTRY_VERIFY_WITH_TIMEOUT(d.outbox->jogs().contains("$J=G21G91X-0.0260Y0.0000Z0.0000F156"), Timeout);
    d.jogger().xJogChanged(0);
    QTRY_VERIFY_WITH_TIMEOUT(!d.jog()->active(), Timeout);
}

namespace {

GRBL::Message::GrblMessagePtr writeLine(GRBL::GrblSender& sender, const QString& line)
{
    GRBL::Message::GrblMessagePtr message = GcodeState::lineMessage(line);
    sender.writeMessage(message);
    return message;
}

} // namespace

void TestJogger::refusedJogWaitsForRelease_data()
{
    QTest::addColumn<bool>("beyondTravel");
    QTest::addColumn<QString>("reason");
    QTest::newRow("error 15, beyond travel") << true << "Jog target exceeds machine travel";
    QTest::newRow("error 8, not idle") << false << "Jogging is possible only while the machine is idle";
}

// A refused jog line is not sent again and again: one line, the reason once, and nothing more
// until the control is released.
void TestJogger::refusedJogWaitsForRelease()
{
    QFETCH(bool, beyondTravel);
    QFETCH(QString, reason);
    JoggingDialog d;
    QVERIFY(d.opened);
    InfoDialog::instance()->setInfoText(QString());
    QVERIFY(openAlert());
    if (beyondTravel) {
        // Soft limits on: the machine stands at X 0, the top of its travel.
        // Answered: no line is left in flight before the jog (it would hold the jog back).
        const GRBL::Message::GrblMessagePtr softLimits = writeLine(d.link.sender, QStringLiteral("$20=1"));
        QTRY_VERIFY_WITH_TIMEOUT(!softLimits->getResponse().isEmpty(), Timeout);
    } else {
        writeRealtime(d.link.sender, GRBL::Message::FeedHold);
        QTRY_COMPARE_WITH_TIMEOUT(d.link.sim.state(), QStringLiteral("Hold:0"), Timeout);
    }
    d.link.sim.clearRecords();
    d.outbox->clear();
    QSignalSpy finished(d.jog(), &QState::finished);

    d.jogger().xJogChanged(1);
    // The step ends on the refusal; the dialog may enter and end it again while the control is
    // held (it sends nothing then), so it ends at least once.
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() >= 1, Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(alertText(), reason, Timeout);
    // A new value while the control is held sends nothing either.
    const int endedBefore = finished.count();
    d.jogger().yJogChanged(0.5f);
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() > endedBefore, Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(!d.jog()->active(), Timeout);
    QCOMPARE(d.outbox->jogs(), QList<QByteArray>{"$J=G21G91X0.6861Y0.0000Z0.0000F2500"});
    QCOMPARE(d.link.sim.receivedLines(), QList<QByteArray>{"$J=G21G91X0.6861Y0.0000Z0.0000F2500"});
    QCOMPARE(alertText(), reason);

    // Released, the control jogs again where the machine can go.
    d.jogger().xJogChanged(0);
    d.jogger().yJogChanged(0);
    QTRY_VERIFY_WITH_TIMEOUT(!d.jog()->isWaitingForRelease(), Timeout);
    if (!beyondTravel)
        writeRealtime(d.link.sender, GRBL::Message::CycleStart);
    QTRY_COMPARE_WITH_TIMEOUT(d.link.sim.state(), QStringLiteral("Idle"), Timeout);
    // Released as the second line goes out: the simulated machine moves at once, so a control
    // held while the test looks only now and then would jog on to the end of the travel, where
    // soft limits refuse the next line.
    int minusX = 0;
    const QMetaObject::Connection release = QObject::connect(
        &d.link.sender, &GRBL::GrblSender::sendMessage, &d.jogger(), [&](GRBL::Message::GrblMessagePtr message) {
            if (message->getData() == FullSpeedMinusX + '\n' && ++minusX == 2)
                d.jogger().xJogChanged(0);
        });
    d.jogger().xJogChanged(-1);
    QTRY_VERIFY_WITH_TIMEOUT(minusX >= 2, Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(!d.jog()->active(), Timeout);
    QObject::disconnect(release);
    QVERIFY(d.link.sim.receivedLines().count(FullSpeedMinusX) >= 2);
    QCOMPARE(alertText(), reason);
}

// While a job's lines are queued or unanswered, a deflection sends nothing: no jog line waits
// behind the program. The control is then held back until it is released.
void TestJogger::noJogBehindProgramLines()
{
    JoggingDialog d;
    QVERIFY(d.opened);
    // A move that takes a while, and the dwell that is answered only once it has ended.
    d.link.sim.setMotionTimeScale(0.5);
    writeLine(d.link.sender, QStringLiteral("G1 X-2 F60"));
    writeLine(d.link.sender, QStringLiteral("G4 P0.01"));
    QTRY_COMPARE_WITH_TIMEOUT(d.link.sim.state(), QStringLiteral("Run"), Timeout);
    QVERIFY(d.link.sender.holdsLinesBesidesJogs());
    QSignalSpy finished(d.jog(), &QState::finished);

    d.jogger().xJogChanged(-1);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, Timeout);
    QVERIFY(d.jog()->isWaitingForRelease());
    // The program ends; the control, still held, has sent nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!d.link.sender.holdsLinesBesidesJogs(), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(d.link.sim.state(), QStringLiteral("Idle"), Timeout);
    d.jogger().yJogChanged(-0.5f);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, Timeout);
    QCOMPARE(d.outbox->all(), (QList<QByteArray>{"G1 X-2 F60", "G4 P0.01"}));

    // Released and deflected again: it jogs.
    d.jogger().xJogChanged(0);
    d.jogger().yJogChanged(0);
    QTRY_VERIFY_WITH_TIMEOUT(!d.jog()->isWaitingForRelease(), Timeout);
    d.jogger().xJogChanged(-1);
    QTRY_VERIFY_WITH_TIMEOUT(d.outbox->jogs().size() >= 2, Timeout);
    d.jogger().xJogChanged(0);
    QTRY_VERIFY_WITH_TIMEOUT(!d.jog()->active(), Timeout);
    QCOMPARE(d.outbox->all().mid(0, 3), (QList<QByteArray>{"G1 X-2 F60", "G4 P0.01", FullSpeedMinusX}));
}

namespace {

enum class LinkReset { SoftReset, FailedLine, Alarm, LostLink };

} // namespace

void TestJogger::linkResetReturnsToIdle_data()
{
    QTest::addColumn<int>("reset");
    QTest::newRow("stop (soft reset)") << int(LinkReset::SoftReset);
    QTest::newRow("error") << int(LinkReset::FailedLine);
    QTest::newRow("alarm") << int(LinkReset::Alarm);
    QTest::newRow("lost link") << int(LinkReset::LostLink);
}

// Whatever resets the link while a jog line is on its way, the jog returns to idle, and the next
// deflection jogs.
void TestJogger::linkResetReturnsToIdle()
{
    QFETCH(int, reset);
    JoggingDialog d;
    QVERIFY(d.opened);
    // Each jog line is on its way for a while.
    d.link.sim.setReplyLatency(200);
    d.jogger().xJogChanged(-1);
    QTRY_VERIFY_WITH_TIMEOUT(d.outbox->jogs().size() >= 1, Timeout);
    const int users = d.link.userSpace.count();
    switch (LinkReset(reset)) {
    case LinkReset::SoftReset:
        d.link.sender.softReset();
        break;
    case LinkReset::FailedLine:
        d.link.sim.setReplyLatency(0);
        writeLine(d.link.sender, QStringLiteral("G5"));
        break;
    case LinkReset::Alarm:
        d.link.sim.sendLine("ALARM:1");
        break;
    case LinkReset::LostLink:
        d.link.sim.closeLink();
        break;
    }
    QTRY_VERIFY_WITH_TIMEOUT(d.link.userSpace.count() > users, Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(!d.jog()->active(), Timeout);
    QVERIFY(d.jog()->checkIsZero());

    // Unlocked again (over a new link after a loss), the next deflection jogs.
    d.link.sim.setReplyLatency(0);
    if (LinkReset(reset) == LinkReset::LostLink) {
        QVERIFY(d.link.sim.startPty());
        d.link.machine = QSharedPointer<GrblMaschine>::create(d.link.sim.ptyPath());
        d.link.sender.setMachine(d.link.machine);
    }
    const int unlocked = d.link.mainSpace.count();
    d.link.sender.unlock(true);
    QTRY_VERIFY_WITH_TIMEOUT(d.link.mainSpace.count() > unlocked, Timeout);
    d.link.sim.clearRecords();
    d.jogger().xJogChanged(-1);
    QTRY_VERIFY_WITH_TIMEOUT(d.link.sim.receivedLines().count(FullSpeedMinusX) >= 2, Timeout);
    d.jogger().xJogChanged(0);
    QTRY_VERIFY_WITH_TIMEOUT(!d.jog()->active(), Timeout);
}

void TestJogger::jobBoundsAndWorkpiecePosition()
{
    Dialog d;
    QVERIFY(d.running());
    QSignalSpy start(&d.jogger, &Jogger::setStart);
    d.jogger.setJobBounds(QRectF(QPointF(10, -80), QPointF(110, -20)));
    QCOMPARE(d.child<QLabel>("label_xmin")->text(), QStringLiteral("10"));
    QCOMPARE(d.child<QLabel>("label_xmax")->text(), QStringLiteral("110"));
    QCOMPARE(d.child<QLabel>("label_ymin")->text(), QStringLiteral("20"));
    QCOMPARE(d.child<QLabel>("label_ymax")->text(), QStringLiteral("80"));
    d.jogger.setManualStart(QVector2D(12.5, -3));
    QCOMPARE(d.child<QLineEdit>("j_manual_X")->text(), QStringLiteral("12.5"));
    QCOMPARE(d.child<QLineEdit>("j_manual_Y")->text(), QStringLiteral("-3"));
    QCOMPARE(start.count(), 0);
}

void TestJogger::openSendsTouchOffLines()
{
    JoggingDialog d;
    QVERIFY(d.opened);
    QList<QByteArray> sentBeforeMove;
    bool visibleAtMove = true;
    connect(&d.jogger(), &Jogger::moveTo, &d.jogger(), [&] {
        sentBeforeMove = d.outbox->all();
        visibleAtMove = d.jogger().isVisible();
    });
    QSignalSpy moveTo(&d.jogger(), &Jogger::moveTo);
    d.jogger().open();
    const QList<QByteArray> lines{"G21", "G90", "G92.1", "G53 G0 Z0"};
    QCOMPARE(sentBeforeMove, lines);
    QVERIFY(!visibleAtMove);
    QCOMPARE(moveTo.count(), 1);
    QCOMPARE(moveTo.first().first().toInt(), 0);
    QVERIFY(d.jogger().isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(d.link.sim.receivedLines(), lines, Timeout);
}

void TestJogger::closingSendsM5AndRejects_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("escape") << true;
    QTest::newRow("close") << false;
}

void TestJogger::closingSendsM5AndRejects()
{
    QFETCH(bool, escape);
    JoggingDialog d;
    QVERIFY(d.opened);
    QSignalSpy rejected(&d.jogger(), &QDialog::rejected);
    QSignalSpy abord(&d.jogger(), &Jogger::abord);
    d.jogger().open();
    QVERIFY(QTest::qWaitForWindowExposed(&d.jogger()));
    d.outbox->clear();
    if (escape)
        QTest::keyClick(&d.jogger(), Qt::Key_Escape);
    else
        d.jogger().close();
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(abord.count(), 1);
    QVERIFY(!d.jogger().isVisible());
    QCOMPARE(d.outbox->all(), QList<QByteArray>{"M5"});
    QTRY_VERIFY_WITH_TIMEOUT(d.link.sim.receivedLines().contains("M5"), Timeout);
}

void TestJogger::confirmStartsMillingOnce()
{
    JoggingDialog d;
    QVERIFY(d.opened);
    QSignalSpy startMilling(&d.jogger(), &Jogger::startMilling);
    QSignalSpy accepted(&d.jogger(), &QDialog::accepted);
    QSignalSpy rejected(&d.jogger(), &QDialog::rejected);
    d.jogger().open();
    QVERIFY(QTest::qWaitForWindowExposed(&d.jogger()));
    QVERIFY(typeWorkZ(d, QStringLiteral("-2"), "G0 Z-2.000"));
    QVERIFY(reportedAtRest(d));
    d.outbox->clear();
    QTest::mouseClick(d.dialog->child<QPushButton>("jogging_finished"), Qt::LeftButton);
    QCOMPARE(startMilling.count(), 1);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(rejected.count(), 0);
    QVERIFY(!d.jogger().isVisible());
    QCOMPARE(d.outbox->all(), QList<QByteArray>());
}

void TestJogger::confirmWaitsForTheLoweredTool_data()
{
    // What the user does after the dialog has opened: "z <text>" types a work Z into the Z line
    // and presses Enter, "jog <z>" holds the Z joystick until a jog line is taken, then lets go;
    // "corner" picks the lower left corner; "type <field> <text>" types into a field and leaves
    // it there, without Enter. Confirm is clicked once the machine has come to rest, or, with
    // "moving", while the last move still runs (moves then take their real time).
    QTest::addColumn<QStringList>("actions");
    // What the dialog says at the click; empty: it starts milling.
    QTest::addColumn<QString>("note");
    // Whether a second click, once the machine has come to rest, starts milling.
    QTest::addColumn<bool>("secondStarts");
    QTest::newRow("just opened") << QStringList() << LowerFirst << false;
    QTest::newRow("lower Z typed") << QStringList{"z -2"} << QString() << true;
    QTest::newRow("lower, then higher Z typed") << QStringList{"z -2", "z -1"} << LowerFirst << false;
    QTest::newRow("jogged down") << QStringList{"jog -1"} << QString() << true;
    QTest::newRow("jogged up") << QStringList{"jog 1"} << LowerFirst << false;
    QTest::newRow("jogged down, then a corner") << QStringList{"jog -1", "corner"} << LowerFirst << false;
    QTest::newRow("a corner, then jogged down") << QStringList{"corner", "jog -1"} << QString() << true;
    QTest::newRow("lower Z typed, still on its way") << QStringList{"moving", "z -100"} << StillMoving << true;
    QTest::newRow("lowered, then Z typed without Enter")
        << QStringList{"jog -1", "type lineEdit -30"} << notStarted(QStringLiteral("Z -30")) << true;
    QTest::newRow("lowered, then X and Y typed without Enter")
        << QStringList{"jog -1", "type j_manual_X 120", "type j_manual_Y 7.5"}
        << notStarted(QStringLiteral("X 120, Y 7.5")) << true;
}

// open() raises the tool and so does every move to a corner: Confirm starts nothing until the
// tool has been lowered and stands still, and says so in the dialog. Nor does it send a value
// that is still in its field.
void TestJogger::confirmWaitsForTheLoweredTool()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, note);
    QFETCH(bool, secondStarts);
    JoggingDialog d;
    QVERIFY(d.show());
    QVERIFY(setUpAnswered(d));
    QSignalSpy startMilling(&d.jogger(), &Jogger::startMilling);
    bool moving = false;
    for (const QString& action : actions) {
        const QString argument = action.section(QLatin1Char(' '), 1);
        if (action.startsWith(QLatin1String("z "))) {
            QVERIFY(typeWorkZ(d, argument, "G0 Z" + QByteArray::number(argument.toDouble(), 'f', 3)));
        } else if (action.startsWith(QLatin1String("jog "))) {
            QTRY_COMPARE_WITH_TIMEOUT(d.link.sim.state(), QStringLiteral("Idle"), Timeout);
            const int jogs = jogLines(d.link.sim.receivedLines()).size();
            d.jogger().zJogChanged(argument.toFloat());
            QTRY_VERIFY_WITH_TIMEOUT(jogLines(d.link.sim.receivedLines()).size() > jogs, Timeout);
            d.jogger().zJogChanged(0);
            QTRY_VERIFY_WITH_TIMEOUT(!d.jog()->active(), Timeout);
        } else if (action.startsWith(QLatin1String("type "))) {
            // Typed at rest: a report of a new work Z would replace the Z typed.
            QVERIFY(reportedAtRest(d));
            typeWithoutEnter(d.dialog->child<QLineEdit>(qPrintable(argument.section(QLatin1Char(' '), 0, 0))),
                     argument.section(QLatin1Char(' '), 1));
        } else if (action == QLatin1String("moving")) {
            d.link.sim.setMotionTimeScale(1);
            moving = true;
        } else {
            d.dialog->child<QRadioButton>("radioButton_lower_left")->click();
        }
    }
    if (moving)
        QCOMPARE(d.link.sim.state(), QStringLiteral("Run"));
    else
        QVERIFY(reportedAtRest(d));
    auto* shown = d.dialog->child<QLabel>("label_note");
    QVERIFY(!shown->isVisible());
    d.outbox->clear();
    auto* confirm = d.dialog->child<QPushButton>("jogging_finished");
    QTest::mouseClick(confirm, Qt::LeftButton);
    QCOMPARE(startMilling.count(), note.isEmpty() ? 1 : 0);
    QCOMPARE(d.jogger().isVisible(), !note.isEmpty());
    QCOMPARE(shown->isVisible(), !note.isEmpty());
    QCOMPARE(shown->text(), note);
    // Confirm itself never sends anything.
    QCOMPARE(d.outbox->all(), QList<QByteArray>());
    if (note.isEmpty())
        return;
    // A value not entered is gone from its field: the fields show what is in effect.
    QCOMPARE(d.dialog->child<QLineEdit>("j_manual_X")->text(), QStringLiteral("0"));
    QCOMPARE(d.dialog->child<QLineEdit>("j_manual_Y")->text(), QStringLiteral("0"));
    QVERIFY(reportedAtRest(d));
    QCOMPARE(d.dialog->child<QLineEdit>("lineEdit")->text(),
             QString::number(d.link.sender.getStatus()->getWPos().z(), 'f', 3));

    QTest::mouseClick(confirm, Qt::LeftButton);
    QCOMPARE(shown->text(), secondStarts ? QString() : note);
    QCOMPARE(startMilling.count(), secondStarts ? 1 : 0);
    QCOMPARE(d.outbox->all(), QList<QByteArray>());
    if (!secondStarts)
        QTest::keyClick(&d.jogger(), Qt::Key_Escape);
}

void TestJogger::confirmRefusesPositionOutsideRange_data()
{
    QTest::addColumn<QVector2D>("position");
    QTest::addColumn<bool>("started");
    QTest::newRow("inside") << QVector2D(50, 40) << true;
    QTest::newRow("on the corner") << QVector2D(10, 80) << true;
    QTest::newRow("left of the range") << QVector2D(0, 40) << false;
    QTest::newRow("above the range") << QVector2D(50, 80.5) << false;
    QTest::newRow("Y taken with the scene's sign") << QVector2D(50, -40) << false;
}

// The range shown is X 10 to 110, Y 20 to 80: a position outside it is not taken, and the alert
// says why.
void TestJogger::confirmRefusesPositionOutsideRange()
{
    QFETCH(QVector2D, position);
    QFETCH(bool, started);
    JoggingDialog d;
    QVERIFY(d.opened);
    InfoDialog::instance()->setInfoText(QString());
    QSignalSpy startMilling(&d.jogger(), &Jogger::startMilling);
    d.jogger().setJobBounds(QRectF(QPointF(10, -80), QPointF(110, -20)));
    d.jogger().setManualStart(position);
    d.jogger().open();
    QVERIFY(QTest::qWaitForWindowExposed(&d.jogger()));
    QVERIFY(typeWorkZ(d, QStringLiteral("-2"), "G0 Z-2.000"));
    QVERIFY(reportedAtRest(d));
    QTest::mouseClick(d.dialog->child<QPushButton>("jogging_finished"), Qt::LeftButton);
    QCOMPARE(startMilling.count(), started ? 1 : 0);
    QCOMPARE(d.jogger().isVisible(), !started);
    const QString alert = alertText();
    if (started) {
        QVERIFY(alert.isEmpty());
        return;
    }
    QVERIFY2(alert.contains(QStringLiteral("outside the range the job can take (X 10 to 110, Y 20 to 80)")),
             qPrintable(alert));
    QVERIFY(InfoDialog::instance()->isVisible());
    InfoDialog::instance()->hide();
    InfoDialog::instance()->setInfoText(QString());
    QTest::keyClick(&d.jogger(), Qt::Key_Escape);
}

void TestJogger::zLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("-1.5") << "-1.5" << QByteArray("G0 Z-1.500");
    QTest::newRow("2") << " 2 " << QByteArray("G0 Z2.000");
    // No number: nothing is sent and the field shows the work Z again.
    QTest::newRow("abc") << "abc" << QByteArray();
    // The work Z shown: the tool is there already.
    QTest::newRow("unchanged") << "-3.250" << QByteArray();
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("nan") << "nan" << QByteArray();
    QTest::newRow("inf") << "-inf" << QByteArray();
    QTest::newRow("too large") << "1e999" << QByteArray();
}

void TestJogger::zLine()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, line);
    JoggingDialog d;
    QVERIFY(d.show());
    QSignalSpy startMilling(&d.jogger(), &Jogger::startMilling);
    ResponseStatus status;
    status.wpos = QVector3D(1, 2, -3.25f);
    d.jogger().statusResponse(status);
    auto* edit = d.dialog->child<QLineEdit>("lineEdit");
    QCOMPARE(edit->text(), QStringLiteral("-3.250"));
    d.outbox->clear();

    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
    // Enter in the Z line never confirms the dialog.
    QCOMPARE(startMilling.count(), 0);
    QVERIFY(d.jogger().isVisible());
    if (line.isEmpty()) {
        QCOMPARE(d.outbox->all(), QList<QByteArray>());
        QCOMPARE(edit->text(), QStringLiteral("-3.250"));
    } else {
        QCOMPARE(d.outbox->all(), QList<QByteArray>{line});
        QTRY_VERIFY_WITH_TIMEOUT(d.link.sim.receivedLines().contains(line), Timeout);
    }
}

// The field shows the work Z of the status reports, and only a new Z replaces what is in it.
void TestJogger::zLineFollowsMachine()
{
    JoggingDialog d;
    QVERIFY(d.opened);
    auto* edit = d.dialog->child<QLineEdit>("lineEdit");
    edit->setText(QStringLiteral("-2"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(edit->text(), QStringLiteral("-2.000"), Timeout);

    ResponseStatus status;
    status.wpos = QVector3D(0, 0, -2);
    edit->setText(QStringLiteral("-1"));
    d.jogger().statusResponse(status);
    QCOMPARE(edit->text(), QStringLiteral("-1"));
    status.wpos.setZ(-2.5f);
    d.jogger().statusResponse(status);
    QCOMPARE(edit->text(), QStringLiteral("-2.500"));
}

void TestJogger::leavingAFieldSendsNothing_data()
{
    // Typed into the field, then the user clicks into the next field.
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("next");
    // What the field shows afterwards, and the note (empty: none).
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("note");
    QTest::newRow("Z") << QByteArray("lineEdit") << "-30" << QByteArray("j_manual_X") << "-3.250"
                       << notSent(QStringLiteral("Z -30"));
    QTest::newRow("Z, no number") << QByteArray("lineEdit") << "-3,5" << QByteArray("j_manual_X") << "-3.250"
                                  << notSent(QStringLiteral("Z -3,5"));
    QTest::newRow("Y") << QByteArray("j_manual_Y") << "7.5" << QByteArray("lineEdit") << "2"
                       << notSent(QStringLiteral("Y 7.5"));
    // The workpiece position is typed field by field and entered once.
    QTest::newRow("X, on to Y") << QByteArray("j_manual_X") << "120" << QByteArray("j_manual_Y") << "120"
                                << QString();
    QTest::newRow("the value shown") << QByteArray("lineEdit") << "-3.25" << QByteArray("j_manual_X") << "-3.250"
                                     << QString();
}

// A value typed into a field moves the tool only with Enter: leaving the field sends nothing,
// puts the value in effect back and says so.
void TestJogger::leavingAFieldSendsNothing()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    QFETCH(QByteArray, next);
    QFETCH(QString, shown);
    QFETCH(QString, note);
    JoggingDialog d;
    QVERIFY(d.show());
    QVERIFY(QTest::qWaitForWindowActive(&d.jogger(), Timeout));
    QVERIFY(setUpAnswered(d));
    ResponseStatus status;
    status.wpos = QVector3D(1, 2, -3.25f);
    d.jogger().statusResponse(status);
    d.jogger().setManualStart(QVector2D(1, 2));
    QSignalSpy start(&d.jogger(), &Jogger::setStart);
    QSignalSpy moveTo(&d.jogger(), &Jogger::moveTo);
    d.outbox->clear();

    auto* edit = d.dialog->child<QLineEdit>(field.constData());
    typeWithoutEnter(edit, text);
    auto* nextField = d.dialog->child<QLineEdit>(next.constData());
    QTest::mouseClick(nextField, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(nextField->hasFocus(), Timeout);
    QCOMPARE(edit->text(), shown);
    auto* shownNote = d.dialog->child<QLabel>("label_note");
    QCOMPARE(shownNote->isVisible(), !note.isEmpty());
    QCOMPARE(shownNote->text(), note);
    QCOMPARE(start.count(), 0);
    QCOMPARE(moveTo.count(), 0);
    QCOMPARE(d.outbox->all(), QList<QByteArray>());
    QTest::keyClick(&d.jogger(), Qt::Key_Escape);
}

void TestJogger::workpiecePosition_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("numbers") << "15" << "-4.5" << true;
    // What the fields show: the end of an edit that changed nothing moves nothing.
    QTest::newRow("unchanged") << "1" << "2.0" << false;
    QTest::newRow("x no number") << "abc" << "-4.5" << false;
    QTest::newRow("y not finite") << "15" << "inf" << false;
    QTest::newRow("beyond float") << "1e300" << "0" << false;
}

void TestJogger::workpiecePosition()
{
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(bool, accepted);
    Dialog d;
    QVERIFY(d.running());
    d.jogger.setManualStart(QVector2D(1, 2));
    d.child<QRadioButton>("radioButton_upper_right")->click();
    QSignalSpy start(&d.jogger, &Jogger::setStart);
    QSignalSpy moveTo(&d.jogger, &Jogger::moveTo);
    auto* editX = d.child<QLineEdit>("j_manual_X");
    auto* editY = d.child<QLineEdit>("j_manual_Y");
    editX->setText(x);
    editY->setText(y);
    QTest::keyClick(editY, Qt::Key_Return);
    if (accepted) {
        QCOMPARE(start.count(), 1);
        QCOMPARE(start.first().first().value<QVector2D>(), QVector2D(x.toFloat(), y.toFloat()));
        QCOMPARE(moveTo.count(), 1);
        QCOMPARE(moveTo.first().first().toInt(), 4);
    } else {
        QCOMPARE(start.count(), 0);
        QCOMPARE(moveTo.count(), 0);
        QCOMPARE(editX->text(), QStringLiteral("1"));
        QCOMPARE(editY->text(), QStringLiteral("2"));
    }
}

void TestJogger::cornerChoice()
{
    Dialog d;
    QVERIFY(d.running());
    QVERIFY(d.child<QRadioButton>("radioButton_center")->isChecked());
    QSignalSpy moveTo(&d.jogger, &Jogger::moveTo);
    const QList<QPair<const char*, int>> corners{{"radioButton_lower_left", 1},
                                                 {"radioButton_lower_right", 2},
                                                 {"radioButton_upper_left", 3},
                                                 {"radioButton_upper_right", 4},
                                                 {"radioButton_center", 0}};
    for (const auto& corner : corners) {
        d.child<QRadioButton>(corner.first)->click();
        QCOMPARE(moveTo.takeLast().first().toInt(), corner.second);
    }
    d.child<QRadioButton>("radioButton_lower_right")->click();
    moveTo.clear();
    d.jogger.open();
    QCOMPARE(moveTo.count(), 1);
    QCOMPARE(moveTo.first().first().toInt(), 2);
}

TEST_MAIN(TestJogger)
#include "tst_Jogger.moc"
