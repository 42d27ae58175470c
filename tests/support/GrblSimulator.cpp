/*
 * Connects the client-facing links to the simulated controller and models the receive buffer
 * between them. Bytes from a link pass through the inbound queue to receive(), which hands
 * real-time bytes over at once and gathers the others into lines. Finished lines wait their turn,
 * one runs at a time, and its bytes stay counted in outstanding until answer() frees them. Output
 * takes the opposite path, through send() and the outbound queue to writeToClients(). Handlers may
 * close the link or flush the buffer in the middle of a delivery, so two counters let receive()
 * notice.
 */
#include "tests/support/GrblSimulator.h"

#include "tests/support/GrblSimLog.h"
#include "tests/support/PtyLink.h"
#include "tests/support/SimulatedGrbl.h"
#include "tests/support/WebSocketLink.h"
#include "tests/support/WireQueue.h"

#include <QTimer>
#include <utility>

namespace {

constexpr int bannerDelayMs = 50;   // an auto-reset board restarts when its port opens
constexpr int pushedReportMs = 200; // FluidNC's default report interval

// Taken out of the stream at once, wherever they arrive: never counted, never answered.
bool isRealtime(char byte)
{
    // Plain char may be signed: 0x85 would then be negative and fail the >= 0x80 test.
    const uchar b = uchar(byte);
    return b == '?' || b == '!' || b == '~' || b == 0x18 || b >= 0x80;
}

// Closes a link and lets it go once control is back in the event loop (it may be the caller).
template<typename LinkType>
void retire(LinkType*& link)
{
    // The pointer is taken by reference, so the caller's member becomes null and later checks such
    // as the one in ptyPath() see no link.
    if (!link)
        return;
    link->close();
    link->deleteLater();
    link = nullptr;
}

} // namespace

GrblSimulator::GrblSimulator(QObject* parent)
    : QObject(parent), controller(new SimulatedGrbl(this)), inbound(new GrblSim::WireQueue(this)),
      outbound(new GrblSim::WireQueue(this)), pushedReports(new QTimer(this))
{
    // Two separate signals carry output: lineOut only sends text, while answered also ends the
    // running line and frees its bytes. An answer sent through lineOut would leave the buffer
    // filled and the next line waiting.
    connect(controller, &SimulatedGrbl::lineOut, this, &GrblSimulator::send);
    connect(controller, &SimulatedGrbl::answered, this, &GrblSimulator::answer);
    connect(controller, &SimulatedGrbl::receiveBufferFlushed, this, &GrblSimulator::flushReceiveBuffer);
    connect(inbound, &GrblSim::WireQueue::delivered, this, &GrblSimulator::receive);
    connect(outbound, &GrblSim::WireQueue::delivered, this, &GrblSimulator::writeToClients);
    pushedReports->setInterval(pushedReportMs);
    connect(pushedReports, &QTimer::timeout, controller, &SimulatedGrbl::reportStatus);
}

GrblSimulator::~GrblSimulator() = default;

bool GrblSimulator::startPty()
{
    // The earlier link goes first, so after a failed open there is no pty at all and ptyPath() is
    // empty.
    retire(pty);
    auto* link = new GrblSim::PtyLink(this);
    if (!link->open()) {
        delete link;
        return false;
    }
    pty = link;
    attach(link);
    return true;
}

QString GrblSimulator::ptyPath() const
{
    return pty ? pty->slavePath() : QString();
}

bool GrblSimulator::startWebSocket(quint16 port)
{
    retire(webSocket);
    auto* link = new GrblSim::WebSocketLink(this);
    if (!link->listen(port)) {
        delete link;
        return false;
    }
    // Both settings may have been made before any server existed; the members keep them for each
    // new link.
    link->setFrameSplit(frameSplit);
    link->setStrayTextFrames(strayTextFrames);
    webSocket = link;
    attach(link);
    return true;
}

quint16 GrblSimulator::webSocketPort() const
{
    return webSocket ? webSocket->port() : 0;
}

void GrblSimulator::closeLink()
{
    // Tells a receive() still on the stack, whose handler may have called this, to drop the rest
    // of its bytes.
    ++linkGeneration;
    qCDebug(lcGrblSim) << "link closed";
    inbound->clear();
    outbound->clear();
    retire(pty);
    if (webSocket)
        webSocket->close();
    controller->linkLost();
}

void GrblSimulator::setReplyLatency(int ms)
{
    controller->setReplyLatency(ms);
}

void GrblSimulator::setWireRate(bool on)
{
    // 8N1 puts ten bits on the wire for each byte, so 115200 / 10 = 11520 bytes a second, applied
    // to each direction separately.
    inbound->setBytesPerSecond(on ? WireBytesPerSecond : 0);
    outbound->setBytesPerSecond(on ? WireBytesPerSecond : 0);
}

void GrblSimulator::setMotionTimeScale(double scale)
{
    controller->setMotionTimeScale(scale);
}

void GrblSimulator::setFluidNC(bool on)
{
    controller->setFluidNC(on);
    updatePushedReports();
}

void GrblSimulator::setHomingSucceeds(bool ok)
{
    controller->setHomingSucceeds(ok);
}

void GrblSimulator::setErrorOnLine(int programLine, int error)
{
    // The count runs on through clearRecords() and buffer flushes: after ten program lines the
    // next is number 11, and an entry for a line already received has no effect.
    scriptedErrors.insert(programLine, error);
}

void GrblSimulator::setSilentResets(int count)
{
    controller->setSilentResets(count);
}

void GrblSimulator::setDoor(int doorState)
{
    controller->setDoor(doorState);
}

void GrblSimulator::setStatusMode(int mode)
{
    controller->setStatusMode(mode);
}

void GrblSimulator::setBannerOnConnect(bool on)
{
    bannerOnConnect = on;
}

void GrblSimulator::setFreshEeprom(bool on)
{
    controller->setFreshEeprom(on);
}

void GrblSimulator::setSetting(int number, double value)
{
    controller->setSetting(number, value);
}

void GrblSimulator::setStartupLine(int index, const QByteArray& line)
{
    controller->setStartupLine(index, line);
}

void GrblSimulator::hitLimitSwitch()
{
    controller->hitLimitSwitch();
}

void GrblSimulator::restartByItself()
{
    // Unlike closeLink(), this leaves the links and both wire queues alone, so the client sees no
    // disconnection.
    controller->linkLost();
    boot();
}

void GrblSimulator::setLinkSilent(bool on)
{
    linkSilent = on;
}

void GrblSimulator::sendLine(const QByteArray& line)
{
    send(line);
}

void GrblSimulator::sendBytes(const QByteArray& bytes)
{
    outbound->push(bytes);
}

void GrblSimulator::setOutputHeld(bool on)
{
    outputHeld = on;
}

QByteArray GrblSimulator::takeHeldOutput()
{
    return std::exchange(heldOutput, {});
}

void GrblSimulator::setFrameSplit(int maxBytes)
{
    frameSplit = maxBytes;
    if (webSocket)
        webSocket->setFrameSplit(maxBytes);
}

void GrblSimulator::setStrayTextFrames(bool on)
{
    strayTextFrames = on;
    if (webSocket)
        webSocket->setStrayTextFrames(on);
}

void GrblSimulator::setProbeContactZ(double machineZ)
{
    controller->setProbeContactZ(machineZ);
}

void GrblSimulator::setProbeSurface(double machineZ, double slopeX, double slopeY)
{
    controller->setProbeSurface(machineZ, slopeX, slopeY);
}

void GrblSimulator::setHoldDeceleration(int ms)
{
    controller->setHoldDeceleration(ms);
}

QList<QByteArray> GrblSimulator::receivedLines() const
{
    return lines;
}

QByteArray GrblSimulator::receivedRealtime() const
{
    return realtimeBytes;
}

QList<QByteArray> GrblSimulator::events() const
{
    return eventList;
}

int GrblSimulator::peakOutstanding() const
{
    return peak;
}

bool GrblSimulator::overflowed() const
{
    return overflow;
}

int GrblSimulator::outstandingBytes() const
{
    return outstanding;
}

int GrblSimulator::answeredLines() const
{
    return answered;
}

QString GrblSimulator::state() const
{
    return controller->stateName();
}

bool GrblSimulator::isPullingOff() const
{
    return controller->isPullingOff();
}

QByteArray GrblSimulator::parserState() const
{
    return controller->parserState();
}

GrblSim::Axes GrblSimulator::machinePosition() const
{
    return controller->machinePosition();
}

GrblSim::Axes GrblSimulator::workOffset() const
{
    return controller->workOffset();
}

QByteArray GrblSimulator::silencedBytes() const
{
    return silenced;
}

void GrblSimulator::clearRecords()
{
    lines.clear();
    realtimeBytes.clear();
    eventList.clear();
    // Bytes still unanswered go on occupying the buffer, so with 40 held the new peak starts at
    // 40, not 0.
    peak = outstanding;
    overflow = false;
    answered = 0;
    silenced.clear();
}

void GrblSimulator::setErrorOnCommand(const QByteArray& command, int error)
{
    // The key is trimmed because the lookup trims the received line too. An error of 0 cancels an
    // earlier entry, as 0 means that the line runs normally.
    commandErrors.insert(command.trimmed(), error);
}

GrblSim::FluidNCBoard& GrblSimulator::fluidNCBoard()
{
    return controller->fluidNCBoard();
}

GrblSim::KitBoardReplies& GrblSimulator::kitBoardReplies()
{
    return controller->kitBoardReplies();
}

void GrblSimulator::attach(GrblSim::Link* link)
{
    connect(link, &GrblSim::Link::received, inbound, &GrblSim::WireQueue::push);
    connect(link, &GrblSim::Link::clientConnected, this, &GrblSimulator::onClientConnected);
    connect(link, &GrblSim::Link::clientDisconnected, this, [this] {
        updatePushedReports();
        Q_EMIT clientDisconnected();
    });
}

void GrblSimulator::onClientConnected()
{
    updatePushedReports();
    Q_EMIT clientConnected();
    if (bannerOnConnect)
        boot();
}

void GrblSimulator::boot()
{
    // Until its firmware runs, what arrives goes to the boot loader and is lost.
    booting = true;
    // With this as the context object, the call is dropped if the simulator is destroyed before
    // the delay ends.
    QTimer::singleShot(bannerDelayMs, this, [this] {
        booting = false;
        controller->powerUp();
    });
}

void GrblSimulator::send(const QByteArray& line)
{
    outbound->push(line + "\r\n");
}

void GrblSimulator::writeToClients(const QByteArray& bytes)
{
    // Silence is tested before holding, so output written during it is lost and does not turn up
    // in takeHeldOutput().
    if (linkSilent)
        return;
    if (outputHeld) {
        heldOutput += bytes;
        return;
    }
    if (pty)
        pty->write(bytes);
    if (webSocket)
        webSocket->write(bytes);
}

void GrblSimulator::receive(const QByteArray& bytes)
{
    // Bytes lost here leave no trace in the records or the buffer count, and booting wins over
    // silence, so silencedBytes() lacks them too.
    if (booting) {
        qCDebug(lcGrblSim) << "lost while the board starts:" << bytes;
        return;
    }
    if (linkSilent) {
        silenced += bytes;
        return;
    }
    // Both counters are copied because takeByte() runs handlers that can change them. If 0x18
    // flushes the buffer within "G1\n", 0x18, "G2\n?", the G2 line is skipped but the "?" is still
    // taken.
    const int generation = linkGeneration;
    const int flushes = bufferFlushes;
    for (const char byte : bytes) {
        // A reset in the middle of these bytes flushed the receive buffer, which already held
        // the rest of them: only real-time bytes, taken out as they arrive, still count.
        if (bufferFlushes != flushes && !isRealtime(byte))
            continue;
        takeByte(byte);
        if (linkGeneration != generation)
            return; // a handler pulled the link: the rest never arrived
    }
}

void GrblSimulator::takeByte(char byte)
{
    // Tested before the buffer limit, so a reset or status request gets through even when 128
    // bytes are held.
    if (isRealtime(byte)) {
        realtimeBytes.append(byte);
        eventList.append(QByteArray(1, byte));
        Q_EMIT realtimeReceived(byte);
        controller->realtime(byte);
        return;
    }
    // With 127 bytes held one more fits and the peak becomes 128; the next is dropped. A dropped
    // line end joins its line to the one after it.
    if (outstanding >= BufferSize) {
        // The firmware drops the byte without a word; the sender has lost count.
        if (!overflow)
            qCWarning(lcGrblSim) << "receive buffer overflow: a byte arrived with" << outstanding
                                 << "unanswered bytes held";
        overflow = true;
        return;
    }
    peak = qMax(peak, ++outstanding);
    partialLine.append(byte);
    // The firmware ends a line at either byte: "\r\n" makes a line and an empty one.
    if (byte == '\n' || byte == '\r')
        completeLine();
}

void GrblSimulator::completeLine()
{
    // Emptied before any signal goes out, so the next byte starts a new line. "G21\r\n" is held as
    // a line of 4 bytes and an empty one of 1 byte.
    const QByteArray withLineEnd = std::exchange(partialLine, {});
    const QByteArray line = withLineEnd.chopped(1);
    eventList.append(withLineEnd);
    lines.append(line);
    const QByteArray trimmed = line.trimmed();
    const bool programLine = !trimmed.isEmpty() && !trimmed.startsWith('$');
    waitingLines.enqueue({line, withLineEnd.size(), programLine ? scriptedErrors.value(++programLines) : 0});
    Q_EMIT lineReceived(line);
    executeWaitingLines();
}

// One line at a time: the next is handed over once the controller has answered.
void GrblSimulator::executeWaitingLines()
{
    // The controller may answer before execute() or reject() returns; the loop then simply goes
    // on, and a nested call ends here instead of recursing.
    if (executingLoop)
        return;
    executingLoop = true;
    while (!executing && !waitingLines.isEmpty()) {
        const HeldLine next = waitingLines.dequeue();
        // Set before the hand-over, because answer() relies on both values and may run inside the
        // call below.
        executing = true;
        executingBytes = next.bytes;
        const int commandError = commandErrors.value(next.line.trimmed());
        // An error scripted by line number wins over one set by command; either way the line never
        // reaches execute().
        if (next.scriptedError != 0)
            controller->reject(next.scriptedError);
        else if (commandError != 0)
            controller->reject(commandError);
        else
            controller->execute(next.line);
    }
    executingLoop = false;
}

void GrblSimulator::answer(const QByteArray& reply)
{
    // Each line handed over gets one answer. After a flush executing is false, so the controller
    // must not still answer the line it dropped.
    Q_ASSERT(executing);
    executing = false;
    outstanding -= executingBytes;
    ++answered;
    send(reply);
    // An answer given later (after motion, a dwell or the reply latency): the next line once
    // the controller has finished what follows the answer (a failed homing resets it).
    if (!executingLoop)
        QMetaObject::invokeMethod(this, &GrblSimulator::executeWaitingLines, Qt::QueuedConnection);
}

void GrblSimulator::flushReceiveBuffer()
{
    // Makes a receive() in progress skip the remaining line bytes of its chunk, which belonged to
    // the dropped buffer.
    ++bufferFlushes;
    partialLine.clear();
    waitingLines.clear();
    executing = false;
    outstanding = 0;
}

void GrblSimulator::updatePushedReports()
{
    const bool on = controller->isFluidNC() && webSocket && webSocket->hasClient();
    // A running timer is not started again, since that would begin its 200 ms interval anew and
    // delay the next report.
    if (on && !pushedReports->isActive())
        pushedReports->start();
    else if (!on)
        pushedReports->stop();
}
