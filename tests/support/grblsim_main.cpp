// Runs the simulated controller on its own, for trying the program by hand:
//   grblsim --pty                 prints the slave device path to open
//   grblsim --websocket [port]    prints the loopback port to connect to
// (further options: grblsim --help; tests/support/README.md)
// and serves until killed.
#include "tests/support/GrblSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

// Turns the command line into settings of one simulator, starts the chosen transport, prints where
// to connect and then stays in the event loop. Exit status 2 stands for arguments refused here or
// a configuration file that cannot be read, 1 for a transport that did not start.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("grblsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated GRBL 1.1 controller."));
    parser.addHelpOption();
    const QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("Serve on a pseudo-terminal; prints its path."));
    const QCommandLineOption webSocket(QStringLiteral("websocket"),
                                       QStringLiteral("Serve WebSocket clients on 127.0.0.1; prints the port."));
    const QCommandLineOption fluidNC(QStringLiteral("fluidnc"), QStringLiteral("Behave as a FluidNC board."));
    // The default "0" is what value() returns when the option is not given, so the conversion
    // below needs no case of its own; motion-scale does the same with "1".
    const QCommandLineOption latency(QStringLiteral("latency"), QStringLiteral("Delay before each answer."),
                                     QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption motion(QStringLiteral("motion-scale"),
                                    QStringLiteral("Motion time scale: 1 real time, 0 instant."),
                                    QStringLiteral("scale"), QStringLiteral("1"));
    const QCommandLineOption wire(QStringLiteral("wire-rate"), QStringLiteral("Limit both directions to 115200 baud."));
    const QCommandLineOption banner(QStringLiteral("banner-on-connect"),
                                    QStringLiteral("Restart with the banner whenever a client connects."));
    const QCommandLineOption noWifi(QStringLiteral("no-wifi"),
                                    QStringLiteral("A FluidNC board built without Wi-Fi (no \"(wifi)\" in the banner)."));
    const QCommandLineOption config(QStringLiteral("fluidnc-config"),
                                    QStringLiteral("FluidNC: the running configuration, from a file in the form \"$CD\" prints."),
                                    QStringLiteral("file"));
    const QCommandLineOption kitReply(QStringLiteral("kit-reply"),
                                      QStringLiteral("Kit board: the payload of a reply kind, e.g. \"Version|2\" (repeatable)."),
                                      QStringLiteral("kind|payload"));
    const QCommandLineOption errorOn(QStringLiteral("error-on"),
                                     QStringLiteral("Answer every line reading TEXT with error:N, e.g. \"3:$Hostname=x\" (repeatable)."),
                                     QStringLiteral("N:TEXT"));
    parser.addOptions({pty, webSocket, fluidNC, noWifi, config, latency, motion, wire, banner, kitReply, errorOn});
    parser.addPositionalArgument(QStringLiteral("port"), QStringLiteral("WebSocket port (default: any free one)."),
                                 QStringLiteral("[port]"));
    // This call ends the program itself for --help and for options it does not know.
    parser.process(app);
    // Equal answers mean that both transports were given or neither; exactly one is wanted.
    if (parser.isSet(pty) == parser.isSet(webSocket)) {
        std::fprintf(stderr, "grblsim: give either --pty or --websocket\n");
        return 2;
    }

    // All settings are made before the transport starts, so the first client already meets the
    // controller as configured.
    GrblSimulator sim;
    sim.setFluidNC(parser.isSet(fluidNC));
    sim.setReplyLatency(parser.value(latency).toInt());
    sim.setMotionTimeScale(parser.value(motion).toDouble());
    sim.setWireRate(parser.isSet(wire));
    sim.setBannerOnConnect(parser.isSet(banner));
    sim.fluidNCBoard().setWifi(!parser.isSet(noWifi));
    if (parser.isSet(config)) {
        // Text mode turns CRLF line ends into a plain newline, so the split below leaves no
        // carriage return at the end of a line.
        QFile file(parser.value(config));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "grblsim: cannot read %s\n", qPrintable(file.fileName()));
            return 2;
        }
        sim.fluidNCBoard().setConfiguration(file.readAll().split('\n'));
    }
    for (const QString& option : parser.values(kitReply)) {
        // The first bar divides the option: "Version|2" has it at 7, giving the kind "Version" and
        // the payload "2". Later bars stay in the payload, which may be empty, while a missing bar
        // (-1) or an empty kind (0) is refused.
        const int bar = option.indexOf(QLatin1Char('|'));
        if (bar <= 0) {
            std::fprintf(stderr, "grblsim: --kit-reply wants kind|payload\n");
            return 2;
        }
        sim.kitBoardReplies().setPayload(option.left(bar).toUtf8(), option.mid(bar + 1).toUtf8());
    }
    for (const QString& option : parser.values(errorOn)) {
        const int colon = option.indexOf(QLatin1Char(':'));
        bool isNumber = false;
        // Without a colon, left(-1) gives the whole text, so a bare "3" still converts to a
        // number; the test of colon below is what refuses it. "3:$Hostname=x" has its colon at 1
        // and gives error 3 for the line "$Hostname=x", and further colons stay part of that line.
        const int error = option.left(colon).toInt(&isNumber);
        if (colon <= 0 || !isNumber || error <= 0) {
            std::fprintf(stderr, "grblsim: --error-on wants N:TEXT\n");
            return 2;
        }
        sim.setErrorOnCommand(option.mid(colon + 1).toUtf8(), error);
    }
    if (parser.isSet(pty)) {
        if (!sim.startPty())
            return 1;
        std::printf("%s\n", qPrintable(sim.ptyPath()));
    } else {
        const QStringList args = parser.positionalArguments();
        // Port 0 lets the system choose a free port, which is why the port printed below is asked
        // of the simulator and not taken from the argument.
        if (!sim.startWebSocket(args.isEmpty() ? 0 : quint16(args.first().toUInt())))
            return 1;
        std::printf("%u\n", unsigned(sim.webSocketPort()));
    }
    // Output to a pipe is buffered in full and exec() does not return while serving, so without
    // the flush a script that reads the path or port would wait for it in vain.
    std::fflush(stdout);
    return QCoreApplication::exec();
}
