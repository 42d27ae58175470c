#pragma once

// What the machine configuration tests share: a simulated board (kit board, FluidNC with or
// without Wi-Fi) on a pseudo-terminal or a loopback WebSocket, and the link facade, registered in
// the hub before the pages are built so that they hear the board's banner; unlocked to its main
// state, where the link is ready to send. Also a recorder of the program's debug lines.
#include "tests/support/GrblSimulator.h"
#include "tests/support/TimeFactor.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/grbl/states/BaseState.h"

#include <QLineEdit>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

namespace BoardFixture {

using TestTiming::Timeout;

enum class Endpoint { Pty, WebSocket };
enum class Kind { KitBoard, FluidNC, FluidNCWifi };

class Board
{
public:
    explicit Board(Kind kind = Kind::FluidNCWifi, bool registered = true)
        : mainSpace(&sender, &GRBL::GrblSender::emitMainSpace)
    {
        GRBL::STATES::BaseState::setTimerScale(0.05);
        sim.setFluidNC(kind != Kind::KitBoard);
        sim.fluidNCBoard().setWifi(kind == Kind::FluidNCWifi);
        sim.setBannerOnConnect(true);
        if (registered)
            Maschine::instance()->setSender(&sender);
    }

    // Connects over the endpoint; true once the link has seen the board's banner.
    bool connect(Endpoint endpoint)
    {
        if (endpoint == Endpoint::Pty) {
            if (!sim.startPty())
                return false;
            machine = QSharedPointer<GrblMaschine>::create(sim.ptyPath());
        } else {
            if (!sim.startWebSocket())
                return false;
            MDNSEntry entry;
            entry.hostname = QStringLiteral("simulator");
            entry.address = QStringLiteral("127.0.0.1");
            entry.port = sim.webSocketPort();
            machine = QSharedPointer<GrblMaschine>::create(entry);
        }
        sender.setMachine(machine);
        return QTest::qWaitFor([this] { return sender.getStatus()->isBannerSeen(); }, Timeout);
    }

    // Unlocks without homing; true once the link is ready to send (the pages have then sent what
    // they send at that moment).
    bool unlock()
    {
        const int before = mainSpace.count();
        sender.unlock(true);
        if (!QTest::qWaitFor([&] { return mainSpace.count() > before; }, Timeout))
            return false;
        // The unlock batch ends with the closing dwell, answered before the link was ready.
        seen = sim.receivedLines().lastIndexOf("G4 P0.01") + 1;
        return true;
    }

    // The lines the controller received since the last call (the first time: since the unlock
    // batch), once everything written before this call has arrived and been answered: what the
    // pages sent. Needs the link ready to send.
    QList<QByteArray> received()
    {
        const QByteArray marker = "(marker " + QByteArray::number(++markers) + ')';
        GRBL::Message::GrblMessagePtr line = GRBL::Message::makeMessage<GRBL::Message::GrblMessage>(0);
        line->setData(marker);
        sender.writeMessage(line);
        // Answered in order: once the marker is, so is everything before it, and the link holds
        // no line any more.
        if (!QTest::qWaitFor([&] { return !line->getResponse().isEmpty(); }, Timeout))
            return {QByteArrayLiteral("(marker never answered: the link is not ready)")};
        const QList<QByteArray> lines = sim.receivedLines();
        const int end = lines.lastIndexOf(marker);
        const QList<QByteArray> since = lines.mid(seen, end - seen);
        seen = end + 1;
        return since;
    }

    bool open(Endpoint endpoint = Endpoint::Pty) { return connect(endpoint) && unlock(); }

    GrblSimulator sim;
    GRBL::GrblSender sender;
    QSharedPointer<GrblMaschine> machine;
    QSignalSpy mainSpace;
    int seen = 0;
    int markers = 0;
};

// Records every message the program writes to Qt's log, debug lines of every category included,
// while it lives.
class LogRecorder
{
public:
    LogRecorder()
    {
        lines().clear();
        QLoggingCategory::setFilterRules(QStringLiteral("vantrell.*.debug=true"));
        previous = qInstallMessageHandler(&LogRecorder::record);
    }
    ~LogRecorder()
    {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
    }

    static QStringList& lines()
    {
        static QStringList recorded;
        return recorded;
    }

    // The recorded lines containing the text.
    QStringList containing(const QString& text) const { return lines().filter(text); }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& message) { lines().append(message); }

    QtMessageHandler previous;
};

// Types the text into the edit in place of what it shows, one keystroke at a time, as the user
// does (each keystroke emits textEdited); an empty text is typed by deleting everything.
inline void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

// Types the text as typeInto does and finishes the editing with Enter.
inline void enterInto(QLineEdit* edit, const QString& text)
{
    typeInto(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace BoardFixture

Q_DECLARE_METATYPE(BoardFixture::Endpoint)
Q_DECLARE_METATYPE(BoardFixture::Kind)
