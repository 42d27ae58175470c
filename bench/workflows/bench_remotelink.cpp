// The remote service's link and its G-code replies, against the loopback TLS server of the tests
// (certificates made by openssl in the working directory), all on one thread as in the program:
//
// Burst: the server writes many small status frames at once; prints the time until the client
// has delivered the last, frames per second and the receive buffer's copies per byte received.
//
// Large frame: one G-code frame of 50 MB, written by the server 4 KB at a time (the next piece
// when the last has left) and read by the client 4 KB at a time; prints the time from the first
// piece to the delivered message, MB/s, the bytes the receive buffer copied (as a multiple of the
// frame; the parse into the message adds one more) and the growth of the peak resident memory
// while receiving (the receive buffer and the parsed message; the server's frame was made
// before). The targets: linear (under three times the frame copied) and above 100 MB/s.
//
// Decoding: a 50 MB program compressed with Qt's framing in a G-code reply: prints the time of
// qUncompress alone and of the client's whole handling (uncompress, UTF-8 decode, signal).
//
// Usage: bench_remotelink [frames] [large MB]   (defaults 10000 and 50; 200 and 1 in the quick mode)
#include "bench/support/BenchSupport.h"
#include "tests/support/ServiceServer.h"
#include "tests/support/TestCertificates.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/workflows/SSLConnection.h"
#include "vantrell/workflows/ServerHandler.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr int Piece = 4096;
constexpr double MB = 1024.0 * 1024.0;

void waitFor(const std::function<bool()>& done, const char* what)
{
    QDeadlineTimer deadline(600000);
    while (!done()) {
        if (deadline.hasExpired()) {
            std::fprintf(stderr, "timed out waiting for %s\n", what);
            std::exit(1);
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

// A program of about the given size in bytes.
QByteArray program(int bytes)
{
    QByteArray text;
    text.reserve(bytes + 64);
    for (int i = 0; text.size() < bytes; ++i)
        text += Bench::programLine(i) + '\n';
    return text;
}

ServerMessage gcodeReply(const QByteArray& data, Compression compression)
{
    ServerMessage message;
    message.mutable_msg_gcode()->set_type(GCode_Type_PCB_TOP);
    message.mutable_msg_gcode()->set_compressed(compression);
    message.mutable_msg_gcode()->set_data(data.constData(), data.size());
    return message;
}

// A connection to the server, its link up.
struct Client
{
    explicit Client(ServiceServer* server)
    {
        QObject::connect(&connection, &SSLConnection::signal_message, &connection, [this](const ServerMessage& m) {
            ++delivered;
            lastSize = m.ByteSizeLong();
        });
        const int before = server->allMessages().size();
        auto* hello = new ClientMessage;
        hello->mutable_msg_login()->mutable_msg_login_first_time()->set_first_time(true);
        connection.send(hello);
        waitFor([server, before] { return server->allMessages().size() == before + 1; }, "the link");
    }
    SSLConnection connection;
    int delivered = 0;
    size_t lastSize = 0;
};

void burst(ServiceServer* server, int frames)
{
    Client client(server);
    QByteArray all;
    for (int i = 0; i < frames; ++i) {
        ServerMessage message;
        message.mutable_msg_status()->set_msg_status("status " + std::to_string(i));
        all += ServiceServer::frame(message);
    }
    const qint64 copiedBefore = client.connection.receiveBuffer().copiedBytes();
    QElapsedTimer clock;
    clock.start();
    server->send(all);
    waitFor([&] { return client.delivered == frames; }, "the burst");
    const double seconds = clock.nsecsElapsed() / 1e9;
    const double copied = double(client.connection.receiveBuffer().copiedBytes() - copiedBefore) / all.size();
    std::printf("burst: %d frames (%d bytes) in %.3f s: %.0f frames/s, %.1f MB/s; receive buffer copied %.2f x the bytes\n",
                frames, int(all.size()), seconds, frames / seconds, all.size() / MB / seconds, copied);
}

void largeFrame(ServiceServer* server, int megabytes)
{
    Client client(server);
    const QByteArray frame = ServiceServer::frame(gcodeReply(program(megabytes * 1024 * 1024), UNCOMPRESSED));
    client.connection.findChild<QSslSocket*>()->setReadBufferSize(Piece);
    QSslSocket* socket = server->client();
    int sent = 0;
    const auto writeNext = [&] {
        if (sent < frame.size() && socket->bytesToWrite() == 0 && socket->encryptedBytesToWrite() == 0) {
            const int size = qMin(Piece, frame.size() - sent);
            socket->write(frame.constData() + sent, size);
            sent += size;
        }
    };
    QObject::connect(socket, &QSslSocket::encryptedBytesWritten, socket, writeNext);
    const qint64 copiedBefore = client.connection.receiveBuffer().copiedBytes();
    const qint64 baseline = Bench::statusBytes("VmRSS");
    Bench::resetPeak();
    QElapsedTimer clock;
    clock.start();
    writeNext();
    waitFor([&] { return client.delivered == 1; }, "the large frame");
    const double seconds = clock.nsecsElapsed() / 1e9;
    const double copied = double(client.connection.receiveBuffer().copiedBytes() - copiedBefore) / frame.size();
    const qint64 peak = Bench::statusBytes("VmHWM") - baseline;
    std::printf("large frame: %.1f MB in %d-byte pieces in %.3f s: %.1f MB/s; receive buffer copied %.2f x the "
                "frame (+1 x for the parse); peak memory +%.1f MB (%.2f x the frame)\n",
                frame.size() / MB, Piece, seconds, frame.size() / MB / seconds, copied, peak / MB,
                double(peak) / frame.size());
    if (client.lastSize + 5 < size_t(frame.size()))
        std::exit(1);
}

void decoding(int megabytes)
{
    VantrellSettings::setServerHost(QString()); // the handler alone, no link
    ServerHandler handler;
    const QByteArray text = program(megabytes * 1024 * 1024);
    const QByteArray compressed = qCompress(text);
    QElapsedTimer clock;
    clock.start();
    const QByteArray plain = qUncompress(compressed);
    const double uncompressSeconds = clock.nsecsElapsed() / 1e9;
    if (plain != text)
        std::exit(1);

    const ServerMessage reply = gcodeReply(compressed, QTZLIB);
    int chars = 0;
    QObject::connect(&handler, &ServerHandler::pcbTopGcode, &handler, [&](const QString& gcode) { chars = gcode.size(); });
    clock.restart();
    handler.handleParseServer(reply);
    const double handleSeconds = clock.nsecsElapsed() / 1e9;
    if (chars != text.size())
        std::exit(1);
    std::printf("decoding: %.1f MB program (%.1f MB compressed): qUncompress %.3f s (%.0f MB/s); "
                "uncompress, UTF-8 and signal %.3f s\n",
                text.size() / MB, compressed.size() / MB, uncompressSeconds, text.size() / MB / uncompressSeconds,
                handleSeconds);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int frames = argc > 1 ? std::atoi(argv[1]) : Bench::size(10000, 200);
    const int megabytes = argc > 2 ? std::atoi(argv[2]) : Bench::size(50, 1);
    std::printf("cores: %d\n", QThread::idealThreadCount());

    const TestIdentity authority = TestCertificates::selfSigned(QStringLiteral("authority"));
    const TestIdentity identity =
        TestCertificates::issued(QStringLiteral("server"), authority, QStringLiteral("IP:127.0.0.1"));
    if (authority.isNull() || identity.isNull())
        return 1;
    ServiceServer server(identity);
    if (!server.start())
        return 1;
    VantrellSettings::setServerHost(QStringLiteral("127.0.0.1"));
    VantrellSettings::setServerPort(server.serverPort());
    VantrellSettings::setServerCaCertificate(authority.certificateFile);
    VantrellSettings::setServerCertificate(identity.certificateFile);

    burst(&server, frames);
    largeFrame(&server, megabytes);
    decoding(megabytes);
    return 0;
}
