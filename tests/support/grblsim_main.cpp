// Runs the simulated controller on its own, for trying the program by hand:
//   grblsim --pty                 prints the slave device path to open
//   grblsim --websocket [port]    prints the loopback port to connect to
// and serves until killed.
#include "tests/support/GrblSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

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
    const QCommandLineOption latency(QStringLiteral("latency"), QStringLiteral("Delay before each answer."),
                                     QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption motion(QStringLiteral("motion-scale"),
                                    QStringLiteral("Motion time scale: 1 real time, 0 instant."),
                                    QStringLiteral("scale"), QStringLiteral("1"));
    const QCommandLineOption wire(QStringLiteral("wire-rate"), QStringLiteral("Limit both directions to 115200 baud."));
    const QCommandLineOption banner(QStringLiteral("banner-on-connect"),
                                    QStringLiteral("Restart with the banner whenever a client connects."));
    parser.addOptions({pty, webSocket, fluidNC, latency, motion, wire, banner});
    parser.addPositionalArgument(QStringLiteral("port"), QStringLiteral("WebSocket port (default: any free one)."),
                                 QStringLiteral("[port]"));
    parser.process(app);
    if (parser.isSet(pty) == parser.isSet(webSocket)) {
        std::fprintf(stderr, "grblsim: give either --pty or --websocket\n");
        return 2;
    }

    GrblSimulator sim;
    sim.setFluidNC(parser.isSet(fluidNC));
    sim.setReplyLatency(parser.value(latency).toInt());
    sim.setMotionTimeScale(parser.value(motion).toDouble());
    sim.setWireRate(parser.isSet(wire));
    sim.setBannerOnConnect(parser.isSet(banner));
    if (parser.isSet(pty)) {
        if (!sim.startPty())
            return 1;
        std::printf("%s\n", qPrintable(sim.ptyPath()));
    } else {
        const QStringList args = parser.positionalArguments();
        if (!sim.startWebSocket(args.isEmpty() ? 0 : quint16(args.first().toUInt())))
            return 1;
        std::printf("%u\n", unsigned(sim.webSocketPort()));
    }
    std::fflush(stdout);
    return QCoreApplication::exec();
}
