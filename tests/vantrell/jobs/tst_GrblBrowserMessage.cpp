// Job-line messages: deferred evaluation of bracketed expressions when the transport writes the
// line, the reply written back into the table, a line whose expression gives no value, and a
// model that is gone before the reply. Streaming runs against the simulated controller over a
// pseudo-terminal.
#include "JobFixture.h"
#include "tests/support/GrblSimulator.h"
#include "tests/support/PushedLine.h"
#include "vantrell/grbl/GrblTexts.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/grbl/SenderSerialFast.h"
#include "vantrell/grbl/Status.h"
#include "vantrell/jobs/GrblBrowserMessage.h"
#include "vantrell/jobs/ModelGcode.h"
#include "vantrell/jobs/SettingsToolChange.h"

#include <QColor>
#include <QSignalSpy>
#include <QTest>
#include "tests/support/TestMain.h"

using GRBL::Message::GrblBrowserMessage;
using GRBL::Message::GrblMessage;
using JobFixture::load;
using JobFixture::status;

namespace {

// A row that has no tooltip gives an invalid QVariant, which toString() turns into an empty
// string, so the tests compare with QString() to state that a row has none.
QString toolTip(const ModelGcode& model, int row)
{
    return model.data(model.index(row, 0), Qt::ToolTipRole).toString();
}

// The serial transport connected to a simulated controller on a pseudo-terminal.
struct TransportLink
{
    // Returns false if the pseudo-terminal can't be started or the pushed line never comes
    // through, so callers wrap it in QVERIFY before they write anything.
    bool open()
    {
        if (!sim.startPty())
            return false;
        machine = QSharedPointer<GrblMaschine>::create(sim.ptyPath());
        sender.setMachine(machine);
        // Connected before the wait at the end of open(), which looks for the pushed line in info;
        // without this connection nothing would ever arrive there.
        QObject::connect(&sender, &GRBL::BaseSender::grblinfo, [this](const QString& line) { info.append(line); });
        // Hands each completed message to status, whose emitError and emitSoftReset the expression
        // test counts.
        QObject::connect(&sender, &GRBL::BaseSender::messageComplete, &status, &GRBL::Status::parseMessage);
        // Once a pushed line has come through, the link is up.
        int markers = 0;
        return GrblSim::pushUntilPassedOn(sim, info, markers);
    }

    // Members are destroyed in reverse order, so the sender goes before the machine and the
    // simulator whose pseudo-terminal it is connected to.
    GrblSimulator sim;
    QSharedPointer<GrblMaschine> machine;
    GRBL::SenderSerialFast sender;
    GRBL::Status status;
    QStringList info;
};

} // namespace

// Qt Test calls the private slots in the order they are declared, with cleanupTestCase() last of
// all; a slot ending in _data fills the table for the slot of the same name.
class TestGrblBrowserMessage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void evaluatedWhenWritten_data();
    void evaluatedWhenWritten();
    void lineWithoutExpressionIsNotDeferred();
    void replyWrittenIntoRow();
    void modelGoneBeforeReply();
    void streamedIntoEmptyBuffer();
    void expressionWithoutValueIsNeverSent();
    void toolWordSetsNextTool();
};

void TestGrblBrowserMessage::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestGrblBrowserMessage::evaluatedWhenWritten_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("value of a letter") << "G1 X[1+1.5] Y2" << QByteArray("G1X2.5Y2\n");
    QTest::newRow("large number in full") << "G0 X[1e7]" << QByteArray("G0X10000000\n");
    QTest::newRow("many digits") << "G0 X[123456789]" << QByteArray("G0X123456789\n");
    // Together the number rows fix the format: 123456789 keeps all nine digits, 1/3 stops at
    // 0.333333, and 2.5e-8, which vanishes at six decimals, becomes a plain 0.
    QTest::newRow("tiny number") << "G0 X[2.5e-8]" << QByteArray("G0X0\n");
    QTest::newRow("six digits") << "G0 X[1/3]" << QByteArray("G0X0.333333\n");
    // The expression supplies the axis letter as well: "X" + 4 is the string X4, which joins the
    // line as it is.
    QTest::newRow("string value") << "G0 [\"X\" + 4]" << QByteArray("G0X4\n");
    // A script that stands apart from any letter may give no value and simply leaves no text,
    // unlike X[notDefined] further down, where the letter needs one.
    QTest::newRow("standalone script with no value") << "[undefined] G4 P0" << QByteArray("G4P0\n");
    QTest::newRow("line number dropped") << "N7 G1 Z[-0.5*2]" << QByteArray("G1Z-1\n");
}

void TestGrblBrowserMessage::evaluatedWhenWritten()
{
    QFETCH(QString, line);
    const QSharedPointer<GrblBrowserMessage> message = buildLineMessage(line);
    // Must be read before the first getData(): until then the size is 128 whatever the text, and
    // evaluation replaces it with the real length, for example 9 for "G1X2.5Y2\n".
    QCOMPARE(message->getSize(), 128);
    QTEST(message->getData(), "sent");
    QFETCH(QByteArray, sent);
    QCOMPARE(message->getSize(), sent.size());
    // The letters in the expected lines are capitals, so a small e could only come from a number
    // written with an exponent, such as 1e+07.
    QVERIFY(!message->getData().contains('e'));
}

void TestGrblBrowserMessage::lineWithoutExpressionIsNotDeferred()
{
    const QSharedPointer<GrblBrowserMessage> message = buildLineMessage(QStringLiteral("G1 X1e"));
    // A line without brackets is turned down, and the message keeps what it had: the data below is
    // still that of "G1 X1e", put in capitals, with 6 bytes counting the line end.
    QVERIFY(!message->setLineData(GcodeLineData(QStringLiteral("G1 X1"))));
    QCOMPARE(message->getSize(), 6);
    QCOMPARE(message->getData(), QByteArray("G1X1E\n"));
}

void TestGrblBrowserMessage::replyWrittenIntoRow()
{
    ModelGcode model;
    load(model, {QStringLiteral("G1 X1"), QStringLiteral("G1 X[2*2]")});
    const QSharedPointer<GrblBrowserMessage> plain = model.getMessage(0);
    const QSharedPointer<GrblBrowserMessage> deferred = model.getMessage(1);
    QSignalSpy finished(deferred.data(), &GrblMessage::msgFinished);
    QSignalSpy scrolled(&model, &ModelGcode::scrollToLine);

    // No getData() comes first here: a plain line takes its reply without having been evaluated,
    // and its row gets no tooltip.
    plain->setResponse({QStringLiteral("ok")});
    QCOMPARE(status(model, 0), QStringLiteral("ok"));
    QCOMPARE(toolTip(model, 0), QString());

    // Stands in for the transport writing the line. The result is dropped, but the call evaluates
    // 2*2, and the tooltip checked below shows that text.
    deferred->getData();
    // A reply of several lines goes into the status cell joined by line feeds, while the error
    // number comes from its error line.
    deferred->setResponse({QStringLiteral("[MSG:x]"), QStringLiteral("error:20")});
    QCOMPARE(status(model, 1), QStringLiteral("[MSG:x]\nerror:20"));
    // The tooltip shows the text that was actually sent.
    QCOMPARE(toolTip(model, 1), QStringLiteral("G1X4\n"));
    QCOMPARE(deferred->getError(), 20);
    QCOMPARE(finished.count(), 1);
    // Progress counts from the row index, so row 1 of 2 rows gives 50%, not 100%.
    QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("50%"));
    // One scroll for each of the two replies; the second one carries row 1.
    QCOMPARE(scrolled.count(), 2);
    QCOMPARE(scrolled.at(1).at(0).toInt(), 1);
}

void TestGrblBrowserMessage::modelGoneBeforeReply()
{
    // On the heap so that it can be deleted between writing and reply. The shared pointer keeps
    // the message alive, which then has no table to write into but must still finish, or whatever
    // waits for msgFinished would hang.
    auto* model = new ModelGcode;
    load(*model, {QStringLiteral("G1 X[1]")});
    const QSharedPointer<GrblBrowserMessage> message = model->getMessage(0);
    QSignalSpy finished(message.data(), &GrblMessage::msgFinished);
    message->getData();
    delete model;
    message->setResponse({QStringLiteral("ok")});
    QCOMPARE(finished.count(), 1);
    QCOMPARE(message->getError(), 0);
}

void TestGrblBrowserMessage::streamedIntoEmptyBuffer()
{
    TransportLink link;
    QVERIFY(link.open());
    // The starting value shows when the expression is evaluated: too early would send G0Z-1, at
    // the right moment G0Z-3.
    Maschine::instance()->interpreter.runScript(QStringLiteral("var depth = 1;"));
    ModelGcode model;
    load(model, {QStringLiteral("G0 X1"), QStringLiteral("G0 X2"), QStringLiteral("G0 Z[-depth]"),
                 QStringLiteral("G0 X3")});
    QList<QSharedPointer<GrblMessage>> messages;
    for (int row = 0; row < model.rowCount(); ++row)
        messages.append(model.getMessage(row));
    // The answer to the line before the expression changes the variable it reads.
    QObject::connect(messages.at(1).data(), &GrblMessage::msgFinished, [] {
        Maschine::instance()->interpreter.runScript(QStringLiteral("depth = 3;"));
    });
    link.sender.writeMessages(messages);
    // Until the lines before it are answered, the expression line holds back what follows.
    QCOMPARE(link.sender.inFlightCount(), 2);
    // Rows 0 and 1 are in flight, rows 2 and 3 wait. Row 3 is a plain line but must not overtake
    // the expression. The counts are read before the wait below lets replies be processed.
    QCOMPARE(link.sender.pendingCount(), 2);

    // Row 3 is the last line written, so its ok means that the earlier rows have been answered
    // too.
    QTRY_COMPARE_WITH_TIMEOUT(status(model, 3), QStringLiteral("ok"), 30000);
    const QList<QByteArray> expected = {"G0X1", "G0X2", "G0Z-3", "G0X3"};
    QCOMPARE(link.sim.receivedLines(), expected);
    QCOMPARE(toolTip(model, 2), QStringLiteral("G0Z-3\n"));
    QCOMPARE(toolTip(model, 1), QString());
    QCOMPARE(status(model, 2), QStringLiteral("ok"));
}

void TestGrblBrowserMessage::expressionWithoutValueIsNeverSent()
{
    TransportLink link;
    QVERIFY(link.open());
    // Both spies exist before anything is written, so a single count at the end proves that the
    // failure was reported once and not repeated.
    QSignalSpy errors(&link.status, &GRBL::Status::emitError);
    QSignalSpy resets(&link.status, &GRBL::Status::emitSoftReset);
    ModelGcode model;
    load(model, {QStringLiteral("G0 X1"), QStringLiteral("G0 X[notDefined] Y5")});
    const QSharedPointer<GrblBrowserMessage> failing = model.getMessage(1);
    link.sender.writeMessages({model.getMessage(0), failing});

    // The controller never sees this line, so the error:2 is made on the sending side; it still
    // reaches the message, the status cell and the error path like a real reply.
    QTRY_COMPARE_WITH_TIMEOUT(status(model, 1), QStringLiteral("error:2"), 30000);
    QCOMPARE(failing->getError(), 2);
    QCOMPARE(failing->getResponse(), QStringList{"error:2"});
    QCOMPARE(failing->getRawResponse(), QStringList{"error:2"});
    QCOMPARE(model.data(model.index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 145, 145));
    // Where a written line would show its sent text, the tooltip gives the source line and the
    // expression that failed.
    QCOMPARE(toolTip(model, 1), QStringLiteral("G0 X[notDefined] Y5 (not sent: no value from [notDefined])\n"));
    // Nothing of the line reached the controller, and the error path stops the job.
    QCOMPARE(link.sim.receivedLines(), QList<QByteArray>{"G0X1"});
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(),
             QStringLiteral("Line 2: G0 X[notDefined] Y5 (not sent: no value from [notDefined]) — "
                            "Numeric value format is not valid or missing an expected value."));
    QCOMPARE(resets.count(), 1);
}

void TestGrblBrowserMessage::toolWordSetsNextTool()
{
    SettingsToolChange settings;
    settings.setNext_tool(QStringLiteral("1"));
    ModelGcode model;
    load(model, {QStringLiteral("G0 X1"), QStringLiteral("T5 M6 (rough)")});
    model.getMessage(0)->setResponse({QStringLiteral("ok")});
    // The reply to a line without a T word leaves the next tool as it was.
    QCOMPARE(settings.getNextTool(), QStringLiteral("1"));

    // Set before the message completes: a step waiting for it finds the tool.
    const QSharedPointer<GrblBrowserMessage> change = model.getToolChangeMessage(1);
    QString whenFinished;
    // Reads the setting inside the signal, not after setResponse(), because only this shows that
    // the tool was stored before msgFinished was emitted.
    QObject::connect(change.data(), &GrblMessage::msgFinished, [&] { whenFinished = settings.getNextTool(); });
    change->setResponse({QStringLiteral("ok")});
    QCOMPARE(whenFinished, QStringLiteral("5"));

    // Neither M6 nor a model is needed: a T word anywhere in an answered line sets the next tool.
    buildLineMessage(QStringLiteral("G0 T7 X2"))->setResponse({QStringLiteral("ok")});
    QCOMPARE(settings.getNextTool(), QStringLiteral("7"));
}

TEST_MAIN(TestGrblBrowserMessage)
#include "tst_GrblBrowserMessage.moc"
