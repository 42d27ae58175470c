// The script dialog, filled by a G-code expression through the hub's interpreter: confirming it
// defines the typed variables and resumes the simulated controller once; closing it defines them
// and sends nothing.
#include "JobFixture.h"
#include "tests/support/GrblSimulator.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/grbl/states/BaseState.h"
#include "vantrell/jobs/DialogInterpreter.h"
#include "vantrell/jobs/FormScriptInput.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include "tests/support/TestMain.h"

using JobFixture::evaluate;

namespace {

const int ControllerTimeout = 20000;

DialogInterpreter* scriptDialog()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<DialogInterpreter*>(window))
            return dialog;
    }
    return nullptr;
}

} // namespace

class TestDialogInterpreter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void leaving_data();
    void leaving();

private:
    GrblSimulator controller;
    // The facade as the main window registers it, unlocked and ready to send.
    GRBL::GrblSender sender;
};

void TestDialogInterpreter::initTestCase()
{
    GRBL::STATES::BaseState::setTimerScale(0.05);
    QVERIFY(controller.startPty());
    controller.setBannerOnConnect(true);
    auto machine = QSharedPointer<GrblMaschine>::create(controller.ptyPath());
    QSignalSpy mainSpace(&sender, &GRBL::GrblSender::emitMainSpace);
    sender.setMachine(machine);
    QTRY_VERIFY_WITH_TIMEOUT(sender.getStatus()->isBannerSeen(), ControllerTimeout);
    sender.unlock(false);
    QTRY_VERIFY_WITH_TIMEOUT(!mainSpace.isEmpty(), ControllerTimeout);
    Maschine::instance()->setSender(&sender);
}

void TestDialogInterpreter::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestDialogInterpreter::leaving_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("cycleStarts");
    QTest::newRow("Weiter") << true << 1;
    QTest::newRow("window closed") << false << 0;
    QTest::newRow("Weiter again") << true << 1;
}

void TestDialogInterpreter::leaving()
{
    QFETCH(bool, confirm);
    QFETCH(int, cycleStarts);
    controller.clearRecords();
    evaluate(QStringLiteral("[thickness = material = undefined]")); // left by the previous row

    // What a G-code line "M0 [dialog.addInput(...); ...]" does before it is sent.
    QCOMPARE(evaluate(QStringLiteral("[dialog.addInfo('Measure the stock'); dialog.addInput('thickness', 'Thickness', "
                                     "'1.5'); dialog.addInput('material', 'Material'); dialog.show()]")),
             QString());
    DialogInterpreter* dialog = scriptDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    const QList<FormScriptInput*> rows = dialog->findChildren<FormScriptInput*>();
    QCOMPARE(rows.size(), 2); // every earlier use left the dialog empty
    QCOMPARE(rows[0]->findChild<QLineEdit*>()->text(), QStringLiteral("1.5"));
    QTest::keyClicks(rows[1]->findChild<QLineEdit*>(), QStringLiteral("'oak'"));

    if (confirm)
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
    else
        dialog->close();

    QVERIFY(!dialog->isVisible());
    QCOMPARE(evaluate(QStringLiteral("[thickness * 2] [material]")), QStringLiteral("3oak"));
    // Whatever the dialog wrote reaches the controller before a line written after it.
    auto marker = GRBL::Message::makeMessage<GRBL::Message::GrblMessage>(GRBL::Message::GrblMessage::Queued);
    marker->setData("G4 P0");
    sender.writeMessage(marker);
    QTRY_VERIFY_WITH_TIMEOUT(controller.receivedLines().contains("G4 P0"), ControllerTimeout);
    QCOMPARE(int(controller.receivedRealtime().count('~')), cycleStarts);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog->findChildren<FormScriptInput*>().isEmpty());
    QCOMPARE(dialog->findChild<QWidget*>(QStringLiteral("scrollAreaWidgetContents"))->findChildren<QLabel*>().size(),
             0);
}

TEST_MAIN(TestDialogInterpreter)
#include "tst_DialogInterpreter.moc"
