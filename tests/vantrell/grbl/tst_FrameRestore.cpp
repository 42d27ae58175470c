// The frame restore against the simulated controller's G-code parser, which keeps offsets in
// single precision and prints them as GRBL 1.1 does: many random frames with four-decimal
// offsets, in millimetres and in inches, each kept as the status reports give it, restored after
// a reset and read back.
#include "tests/support/GcodeInterpreter.h"
#include "tests/support/SettingsTable.h"
#include "vantrell/grbl/FrameRestore.h"

#include <QRandomGenerator>
#include <QTest>
#include "tests/support/TestMain.h"

namespace {

// A number with four decimals within ±limit, as a user types it.
QByteArray fourDecimals(QRandomGenerator& random, int limit)
{
    const int tenThousandths = random.bounded(-limit * 10000, limit * 10000 + 1);
    return QByteArray::number(double(tenThousandths) / 10000, 'f', 4);
}

// The numbers of a printed "x,y,z" in millimetres.
GRBL::Coordinates read(const QByteArray& printed, bool inches)
{
    const QList<QByteArray> parts = printed.split(',');
    const double unit = inches ? 25.4 : 1.0;
    return {parts.at(0).toDouble() * unit, parts.at(1).toDouble() * unit, parts.at(2).toDouble() * unit};
}

QStringList lines(const QList<QByteArray>& texts)
{
    QStringList list;
    for (const QByteArray& text : texts)
        list << QString::fromLatin1(text);
    return list;
}

} // namespace

class TestFrameRestore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void randomFramesComeBack_data();
    void randomFramesComeBack();
};

void TestFrameRestore::randomFramesComeBack_data()
{
    QTest::addColumn<bool>("inches"); // the frame is made in inches (G20), reported in inches ($13=1)
    QTest::addColumn<int>("limit");   // the largest offset typed, in the frame's units
    QTest::newRow("millimetres") << false << 1500;
    QTest::newRow("inches") << true << 60;
}

// Every frame the controller can hold comes back and reads back equal: none is undone for the
// rounding its numbers went through.
void TestFrameRestore::randomFramesComeBack()
{
    QFETCH(bool, inches);
    QFETCH(int, limit);
    QRandomGenerator random(90);
    const GrblSim::SettingsTable settings;
    int undone = 0;
    QByteArrayList firstUndone;
    for (int round = 0; round < 2000; ++round) {
        GrblSim::GcodeInterpreter controller(settings);
        // Homed, pulled off the switches.
        controller.setPosition({-1, -1, -1});
        QByteArrayList frame{inches ? "G20" : "G21",
                             "G10L2P1X" + fourDecimals(random, limit) + 'Y' + fourDecimals(random, limit) + 'Z'
                                 + fourDecimals(random, limit / 10),
                             "G43.1Z" + fourDecimals(random, limit / 10),
                             "G92X" + fourDecimals(random, limit) + 'Y' + fourDecimals(random, limit) + 'Z'
                                 + fourDecimals(random, limit / 10),
                             "G0X" + fourDecimals(random, limit) + 'Y' + fourDecimals(random, limit)};
        GRBL::WorkFrame kept;
        GrblSim::Axes position{};
        for (const QByteArray& text : qAsConst(frame)) {
            const GrblSim::GcodeAction action = controller.interpret(text);
            QCOMPARE(action.error, 0);
            controller.commit(action);
            position = action.position;
            kept.lineAccepted(text);
        }
        const GrblSim::Axes offsetBefore = controller.workOffset();
        // The work offset as a status report prints it.
        kept.reported(true, read(GrblSim::printCoordinates(offsetBefore, inches), inches));

        // The reset: G54, no G92, no tool length offset, millimetres; the machine where it stood.
        controller.reset();
        controller.setPosition(position);
        GRBL::FrameRestore restore(kept, GRBL::WorkFrame(), inches);
        restore.modesAfterReset(lines({controller.parserState()}));
        const QList<QByteArray> restoring =
            restore.restoreLines(read(GrblSim::printCoordinates(position, inches), inches));
        for (const QByteArray& text : restoring) {
            const GrblSim::GcodeAction action = controller.interpret(text);
            QCOMPARE(action.error, 0);
            controller.commit(action);
        }
        const GrblSim::Axes offsetAfter = controller.workOffset();
        const bool equal = restore.readBackMatches(lines(controller.parameters(inches)),
                                                   lines({controller.parserState()}));
        // The controller holds the frame it held, but for its rounding: within two print steps.
        const double step = inches ? 0.00254 : 0.001;
        for (size_t axis = 0; axis < 3; ++axis)
            QVERIFY2(std::abs(offsetAfter[axis] - offsetBefore[axis]) <= 2 * step, frame.join(' ').constData());
        if (!equal && undone++ == 0)
            firstUndone = frame + QByteArrayList{"restored by"} + restoring;
    }
    QVERIFY2(undone == 0, qPrintable(QStringLiteral("%1 of 2000 undone, the first: %2")
                                         .arg(undone)
                                         .arg(QString::fromLatin1(firstUndone.join(' ')))));
}

TEST_GUILESS_MAIN(TestFrameRestore)
#include "tst_FrameRestore.moc"
