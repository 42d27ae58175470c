#pragma once

#include "tests/support/FluidNCBoard.h"
#include "tests/support/KitBoardReplies.h"
#include "tests/support/SimAxes.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QQueue>
#include <QString>

class QTimer;
class SimulatedGrbl;

namespace GrblSim {
class Link;
class PtyLink;
class WebSocketLink;
class WireQueue;
} // namespace GrblSim

// A simulated GRBL 1.1 controller on real channels: a pseudo-terminal whose slave device a
// client opens like a USB serial port, and a loopback WebSocket server sending binary frames.
// It holds received lines in the controller's 128-byte receive buffer until they are answered,
// records what arrived, and answers as the firmware does. It lives on the event loop of its
// thread; tests drive it with QTRY_* and QSignalSpy::wait.
class GrblSimulator : public QObject
{
    Q_OBJECT
public:
    static constexpr int BufferSize = 128;
    static constexpr int WireBytesPerSecond = 11520; // 115200 baud, 8N1

    explicit GrblSimulator(QObject* parent = nullptr);
    ~GrblSimulator() override;

    // endpoints
    bool startPty();                        // a new pseudo-terminal (raw mode); replaces an earlier one
    QString ptyPath() const;                // slave device path, e.g. "/dev/pts/7"; empty when closed
    bool startWebSocket(quint16 port = 0);  // loopback server; port 0: chosen by the OS
    quint16 webSocketPort() const;
    void closeLink();                       // link loss: pty master closed, WebSocket client aborted;
                                            // the receive buffer and the work in progress are dropped

    // behaviour
    void setReplyLatency(int ms);           // delay before each "ok"/"error"; the next line waits for it
    void setWireRate(bool on);              // 115200-baud model (11,520 B/s) in both directions
    void setMotionTimeScale(double scale);  // 0: motion finishes at once (default); 1: real time
    void setFluidNC(bool on);               // FluidNC banner, "$MI", 255-char lines, pushed reports on WebSocket
    void setHomingSucceeds(bool ok);        // false: "$H" raises ALARM:9 (default true)
    void setErrorOnLine(int programLine, int error); // the k-th received non-"$", non-empty line (1-based,
                                                     // counted from the start) is answered "error:N"
    void setSilentResets(int count);        // the first `count` soft resets (0x18) print no banner
    void setDoor(int doorState);            // -1 door closed; 0..3 reports "Door:N" and holds motion
    void setStatusMode(int mode);           // 0 MPos (default), 1 WPos ($10)
    void setBannerOnConnect(bool on);       // the board restarts when a client connects (auto-reset);
                                            // bytes arriving before its banner are lost
    void setFreshEeprom(bool on);           // the next power-up prints "error:7" and the "$$" dump
                                            // before its banner (settings restored to defaults)
    void setSetting(int number, double value); // a stored "$N" setting ("$20" 1: soft limits on)
    void setStartupLine(int index, const QByteArray& line); // "$N0"/"$N1" (index 0/1) as the EEPROM holds
                                                            // it, even one that fails when run
    void hitLimitSwitch();                  // a hard limit: motion stops dead, ALARM:1, "Reset to
                                            // continue", nothing answered until 0x18
    void restartByItself();                 // a power dip or electrical noise restarts the board behind
                                            // the open link: what it held is dropped, bytes arriving
                                            // while it starts are lost, then it greets as at power-up
                                            // (machine position 0,0,0; Alarm when homing is enabled)
    void setLinkSilent(bool on);            // the link falls silent with the port open (a USB chip
                                            // hung by noise): nothing crosses either way while the
                                            // firmware goes on; false: it carries bytes again
    void sendLine(const QByteArray& line);  // an unsolicited line (the simulator adds "\r\n")
    void sendBytes(const QByteArray& bytes); // bytes as they stand, in one write (one WebSocket frame
                                             // unless frames are split)
    void setOutputHeld(bool on);            // what the controller writes is kept back instead of sent
    QByteArray takeHeldOutput();            // the bytes kept back, then forgotten (sent with sendBytes)
    void setFrameSplit(int maxBytes);       // WebSocket: frames of at most maxBytes, cutting through
                                            // lines (0: one frame per line)
    void setStrayTextFrames(bool on);       // WebSocket: text frames that carry no controller lines
    void setProbeContactZ(double machineZ); // probes touch at this machine Z (default -40)
    // A tilted surface: probes touch at machineZ + slopeX * X + slopeY * Y of the probe's machine
    // position.
    void setProbeSurface(double machineZ, double slopeX, double slopeY);
    void setHoldDeceleration(int ms);       // how long a feed hold shows Hold:1 (default 100)

    // records
    QList<QByteArray> receivedLines() const; // every complete line received, without its "\n" or "\r"
    QByteArray receivedRealtime() const;     // every real-time byte, in order
    QList<QByteArray> events() const;        // arrival order: lines WITH their "\n" or "\r", real-time
                                             // bytes alone
    int peakOutstanding() const;             // most unanswered line bytes held at once
    bool overflowed() const;                 // a byte arrived while 128 unanswered bytes were held
    int outstandingBytes() const;            // unanswered line bytes held now
    int answeredLines() const;               // "ok"/"error" answers sent
    QString state() const;                   // "Idle", "Run", "Alarm", "Hold:0", …
    bool isPullingOff() const;               // homing, an axis pulls off its switch ("$27" at "$24",
                                             // Z, then X and Y): a reset now answers ALARM:8
    QByteArray parserState() const;          // the "$G" report: "[GC:G0 G54 G17 G21 G90 G94 M3 M8 T0 F0 S0]"
    GrblSim::Axes machinePosition() const;   // where the machine is now, in single precision
    GrblSim::Axes workOffset() const;        // the WCO: active coordinate system + G92 + tool length
    QByteArray silencedBytes() const;        // what the client wrote while the link was silent
    void clearRecords();

    // the boards' own answers
    void setErrorOnCommand(const QByteArray& command, int error); // every received line that reads
                                                                  // `command` once trimmed ("$" lines
                                                                  // too) is answered "error:N"
    GrblSim::FluidNCBoard& fluidNCBoard();   // FluidNC: configuration, Wi-Fi ("(wifi)" in the banner), "$MI"
    GrblSim::KitBoardReplies& kitBoardReplies(); // kit board: "(VRX:…)" payloads per kind

Q_SIGNALS:
    void lineReceived(QByteArray line);
    void realtimeReceived(char byte);
    void clientConnected();
    void clientDisconnected();

private:
    struct HeldLine
    {
        QByteArray line; // without its line end
        int bytes;       // as counted in the receive buffer
        int scriptedError;
    };

    void attach(GrblSim::Link* link);
    void onClientConnected();
    // The board starts anew: until its firmware runs, what arrives is lost, a soft reset too.
    void boot();
    void send(const QByteArray& line);
    void writeToClients(const QByteArray& bytes);
    void receive(const QByteArray& bytes);
    void takeByte(char byte);
    void completeLine();
    void executeWaitingLines();
    void answer(const QByteArray& reply);
    void flushReceiveBuffer();
    void updatePushedReports();

    SimulatedGrbl* controller;
    GrblSim::WireQueue* inbound;
    GrblSim::WireQueue* outbound;
    GrblSim::PtyLink* pty = nullptr;
    GrblSim::WebSocketLink* webSocket = nullptr;
    QTimer* pushedReports; // FluidNC reports by itself on WebSocket connections
    int frameSplit = 0;
    bool outputHeld = false;
    QByteArray heldOutput;
    bool strayTextFrames = false;
    bool linkSilent = false;
    QByteArray silenced;
    bool bannerOnConnect = false;
    bool booting = false;          // between a connection and the banner of an auto-reset board
    QMap<int, int> scriptedErrors; // program line → error
    QMap<QByteArray, int> commandErrors; // trimmed line → error
    int programLines = 0;
    int linkGeneration = 0;        // counts closeLink() calls
    int bufferFlushes = 0;         // counts resets that dropped the receive buffer

    // The receive buffer: the line being read, lines waiting, the line being executed.
    QByteArray partialLine;
    QQueue<HeldLine> waitingLines;
    int executingBytes = 0;
    bool executing = false;
    bool executingLoop = false;
    int outstanding = 0;

    QList<QByteArray> lines;
    QByteArray realtimeBytes;
    QList<QByteArray> eventList;
    int peak = 0;
    bool overflow = false;
    int answered = 0;
};
