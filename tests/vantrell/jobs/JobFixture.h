#pragma once

// What the job tests share: a program loaded the way the file loader does it, the steps of a job
// tree, and a simulated controller with the link facade unlocked to its main state and registered
// in the hub.
#include "tests/support/GrblSimulator.h"
#include "tests/support/TimeFactor.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/grbl/states/BaseState.h"
#include "vantrell/jobs/GcodeLineData.h"
#include "vantrell/jobs/GcodeState.h"
#include "vantrell/jobs/ModelGcode.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace JobFixture {

using TestTiming::Timeout;

// A model loaded the way the file loader fills it.
inline void load(ModelGcode& model, const QStringList& lines)
{
    model.insertRows(0, lines.size());
    model.insertColumns(0, 2);
    for (int i = 0; i < lines.size(); ++i)
        model.setData(model.index(i, 0), lines.at(i), Qt::EditRole);
}

inline QString status(const ModelGcode& model, int row)
{
    return model.data(model.index(row, 1)).toString();
}

// n closing dwells.
inline QList<QByteArray> dwells(int n)
{
    QList<QByteArray> list;
    for (int i = 0; i < n; ++i)
        list.append("G4 P0.01");
    return list;
}

// The child steps of a step, in job order.
inline QList<ProjectState*> steps(const QObject* parent)
{
    QList<ProjectState*> list;
    for (QObject* child : parent->children())
        if (auto* step = qobject_cast<ProjectState*>(child))
            list.append(step);
    return list;
}

// The lines a sending step sends, without their line feeds.
inline QList<QByteArray> lines(const ProjectState* step)
{
    QList<QByteArray> list;
    if (const auto* state = qobject_cast<const GcodeState*>(step))
        for (const GRBL::Message::GrblMessagePtr& message : state->getMessages())
            list.append(message->getData().chopped(1));
    return list;
}

inline int programLineCount(const QList<QByteArray>& lines)
{
    return int(std::count_if(lines.begin(), lines.end(), [](const QByteArray& line) {
        const QByteArray trimmed = line.trimmed();
        return !trimmed.isEmpty() && !trimmed.startsWith('$');
    }));
}

// The first status report from now on that says the machine is idle and that `wanted` accepts (a
// report on its way may still show the machine where it stood before its last move: `wanted`
// can look at the position); a report of no state when none came.
inline ResponseStatus restingReport(GRBL::GrblSender& sender,
                                    const std::function<bool(const ResponseStatus&)>& wanted = nullptr)
{
    QSignalSpy reports(sender.getStatus(), &GRBL::Status::emitStatus);
    ResponseStatus resting;
    const auto came = [&] {
        for (const QList<QVariant>& report : reports) {
            const auto status = report.first().value<ResponseStatus>();
            if (status.state == ResponseStatus::Idle && (!wanted || wanted(status))) {
                resting = status;
                return true;
            }
        }
        return false;
    };
    if (!QTest::qWaitFor(came, Timeout))
        return {};
    return resting;
}

// The value of a G-code expression as the hub's interpreter evaluates it.
inline QString evaluate(const QString& expression)
{
    return Maschine::instance()->interpreter.evaluateExpression(expression);
}

// A simulated controller on a pseudo-terminal and the link facade in its main state.
class Link
{
public:
    Link()
        : mainSpace(&sender, &GRBL::GrblSender::emitMainSpace), userSpace(&sender, &GRBL::GrblSender::emitUserSpace)
    {
        GRBL::STATES::BaseState::setTimerScale(0.05);
    }

    // Connects, unlocks in test mode, registers the facade in the hub and clears the records.
    bool open()
    {
        if (!sim.startPty())
            return false;
        machine = QSharedPointer<GrblMaschine>::create(sim.ptyPath());
        sim.setBannerOnConnect(true);
        QSignalSpy opened(&sim, &GrblSimulator::clientConnected);
        // Alarms, connection errors among them, in the user's words.
        QSignalSpy alarms(sender.getStatus(), &GRBL::Status::emitAlarm);
        sender.setMachine(machine);
        if (!QTest::qWaitFor([this] { return sender.getStatus()->isBannerSeen(); }, Timeout)) {
            QStringList errors;
            for (const QList<QVariant>& arguments : alarms)
                errors.append(arguments.value(0).toString());
            qWarning("the simulated controller's banner did not arrive; the port %s was opened %d times, the "
                     "controller received: %s; errors: %s",
                     qPrintable(sim.ptyPath()), int(opened.count()),
                     sim.events().join(' ').toHex(' ').left(400).constData(), qPrintable(errors.join(" | ")));
            return false;
        }
        sender.unlock(true);
        if (!QTest::qWaitFor([this] { return mainSpace.count() > 0; }, Timeout)) {
            qWarning("the unlock did not reach the main state; the controller received: %s",
                     sim.events().join(' ').toHex(' ').left(400).constData());
            return false;
        }
        Maschine::instance()->setSender(&sender);
        // The unlock step's last bytes (cycle starts and polls among them) may still be on their
        // way: once a dwell written now is answered, everything written before it has arrived.
        GRBL::Message::GrblMessagePtr marker = GRBL::Message::makeClosingDwell();
        sender.writeMessage(marker);
        if (!QTest::qWaitFor([&marker] { return !marker->getResponse().isEmpty(); }, Timeout)) {
            qWarning("the dwell after the unlock was not answered");
            return false;
        }
        linesBeforeJob = programLineCount(sim.receivedLines());
        sim.clearRecords();
        return true;
    }

    // Makes the controller answer the n-th program line sent since open() (1-based) with the error.
    void setErrorOnJobLine(int n, int error) { sim.setErrorOnLine(linesBeforeJob + n, error); }

    GrblSimulator sim;
    GRBL::GrblSender sender;
    QSharedPointer<GrblMaschine> machine;
    QSignalSpy mainSpace;
    QSignalSpy userSpace;
    int linesBeforeJob = 0;
};

} // namespace JobFixture
