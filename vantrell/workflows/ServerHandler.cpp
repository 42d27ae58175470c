/*
 * Sends login requests and acts on what the service answers over the same link:
 * handleParseServer() picks the handler by the part set in the message. A login reply can change
 * the stored identity and cause a further request, so the login advances from reply to reply with
 * no state here beyond `login`. A program is inflated if needed, decoded as UTF-8 and emitted
 * through the signal of its type.
 */
#include "vantrell/workflows/ServerHandler.h"

#include "vantrell/Messages/Server.pb.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/workflows/WorkflowsLog.h"

#include <QtEndian>

#include <zlib.h>

namespace {

// Qt's compressed form starts with the uncompressed size, 4 bytes big-endian.
constexpr int CompressedSizeField = 4;

// The length is passed along, so zero bytes inside an identifier or password survive; the result
// is a copy independent of `text`.
QByteArray stdStringBytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<int>(text.size()));
}

// Inflates in pieces of this size, so that a stream longer than allowed is noticed early.
constexpr int InflateChunk = 1 << 16;

// Touching the login part selects it in the message even before a stage is filled in. The caller
// owns the message until it hands it to the link.
ClientMessage* loginMessage()
{
    auto* message = new ClientMessage;
    message->mutable_msg_login();
    return message;
}

} // namespace

ServerHandler::ServerHandler(QObject* parent) : QObject(parent), connection(this), login(this)
{
    // Connected before the first request goes out, so that its reply finds a receiver.
    connect(&connection, &SSLConnection::signal_message, this, &ServerHandler::handleParseServer);
    if (connection.isEnabled())
        startLogin();
}

void ServerHandler::startLogin()
{
    ClientMessage* message = loginMessage();
    QByteArray uuid1;
    // When no identifier can be read, the first-time request leads to a reply from which
    // handleLogin() stores both identifiers.
    if (login.readIdentity(Login::Uuid1, &uuid1, QByteArray()))
        message->mutable_msg_login()->mutable_msg_login_first_stage()->set_uuid(uuid1.constData(), uuid1.size());
    else
        message->mutable_msg_login()->mutable_msg_login_first_time()->set_first_time(true);
    connection.send(message);
}

void ServerHandler::sendClientMsgToServer(ClientMessage* message)
{
    connection.send(message);
}

void ServerHandler::handleParseServer(const ServerMessage& message)
{
    switch (message.message__case()) {
    case ServerMessage::kMsgGcode:
        handleGcode(message.msg_gcode());
        break;
    case ServerMessage::kMsgLogin:
        handleLogin(message.msg_login());
        break;
    case ServerMessage::kMsgStatus: {
        // Opened from the event loop, not from inside the link's read: the link keeps reading
        // while the box is open, and a later status opens its box over this one.
        const QString text = QString::fromStdString(message.msg_status().msg_status());
        // The text is captured by value because `message` may be gone when the call runs; with
        // `this` as context, the call is dropped if the handler is destroyed first.
        QMetaObject::invokeMethod(
            this, [text] { PromptSeam::information(nullptr, tr("PCB"), text); }, Qt::QueuedConnection);
        break;
    }
    case ServerMessage::kMsgHeartBeat:
    case ServerMessage::MESSAGE__NOT_SET:
        break;
    }
}

bool ServerHandler::uncompressProgram(const QByteArray& compressed, int maxSize, QByteArray* program)
{
    program->clear();
    if (compressed.size() < CompressedSizeField)
        return false;
    // The size field is only the sender's word: the cap holds for the bytes actually inflated.
    if (qFromBigEndian<quint32>(compressed.constData()) > quint32(maxSize))
        return false;
    // Zeroed before inflateInit(), which reads the allocator fields: null selects zlib's own
    // allocators.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData() + CompressedSizeField));
    stream.avail_in = uInt(compressed.size() - CompressedSizeField);
    int result = Z_OK;
    while (result == Z_OK) {
        const int used = program->size();
        // The output may grow one byte past the cap, which tells a full program from an overlong
        // one. With maxSize 100, a 100-byte program ends inside the 101-byte buffer; a 150-byte
        // one fills it and leaves the loop here with Z_OK.
        if (used >= maxSize + 1)
            break;
        const int piece = std::min(InflateChunk, maxSize + 1 - used);
        program->resize(used + piece);
        stream.next_out = reinterpret_cast<Bytef*>(program->data() + used);
        stream.avail_out = uInt(piece);
        result = inflate(&stream, Z_NO_FLUSH);
        // Cuts off the unfilled tail, so size() is again the count of real bytes: 65536 used plus
        // a piece of 65536 with 60000 left over gives 71072.
        program->resize(used + piece - int(stream.avail_out));
        // No progress with input left means a stream that is cut short.
        if (result == Z_BUF_ERROR || (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0))
            result = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    // Both tests are needed: a stream of exactly maxSize + 1 bytes can reach its proper end and
    // still be too long.
    if (result != Z_STREAM_END || program->size() > maxSize) {
        program->clear();
        return false;
    }
    return true;
}

void ServerHandler::handleGcode(const GCode& gcode)
{
    qCDebug(lcWorkflows) << "Got a gcode file";
    // Read where it lies; uncompressing makes the one copy.
    QByteArray bytes = QByteArray::fromRawData(gcode.data().data(), static_cast<int>(gcode.data().size()));
    // Anything not marked uncompressed is inflated. An empty program skips this and is emitted as
    // empty text, whereas a stream that inflates to nothing is dropped below.
    if (gcode.compressed() != UNCOMPRESSED && !bytes.isEmpty()) {
        qCDebug(lcWorkflows) << "uncompress gcode";
        QByteArray program;
        if (!uncompressProgram(bytes, MaxProgramSize, &program) || program.isEmpty()) {
            qCDebug(lcWorkflows) << "ServerHandler::handleGcode"
                                 << "the program does not uncompress, or to more than" << MaxProgramSize << "bytes: dropped";
            return;
        }
        bytes = program;
    }
    // Decoding makes a string of its own, so receivers may keep it after the message and the raw
    // view of it are gone.
    const QString text = QString::fromUtf8(bytes);
    switch (gcode.type()) {
    case GCode_Type_STL:
        qCDebug(lcWorkflows) << "GCode_Type_STL";
        Q_EMIT stlGcode(text);
        break;
    case GCode_Type_DXF:
        qCDebug(lcWorkflows) << "GCode_Type_DXF";
        Q_EMIT dxfGcode(text);
        break;
    case GCode_Type_PCB_TOP:
        qCDebug(lcWorkflows) << "GCode_Type_PCB_TOP";
        Q_EMIT pcbTopGcode(text);
        break;
    case GCode_Type_PCB_BOT:
        Q_EMIT pcbBotGcode(text);
        break;
    case GCode_Type_PCB_DRILL:
        Q_EMIT pcbDrillGcode(text);
        break;
    case GCode_Type_PCB_OUTLINE:
        Q_EMIT pcbOutlineGcode(text);
        break;
    default:
        break;
    }
}

// The identifiers and passwords of these replies are secrets: only their presence is logged.
void ServerHandler::handleLogin(const Login_response& response)
{
    qCDebug(lcWorkflows) << "Login";
    switch (response.message__case()) {
    case Login_response::kMsgFirstLogin: {
        qCDebug(lcWorkflows) << "First Login";
        const Client_Login_First_Time_Response& first = response.msg_first_login();
        login.storeIdentity(Login::Uuid1, stdStringBytes(first.uuid1()), QByteArray());
        login.storeIdentity(Login::Uuid2, stdStringBytes(first.uuid2()), stdStringBytes(first.pass()));
        break;
    }
    case Login_response::kMsgLoginResponse: {
        qCDebug(lcWorkflows) << "Login Response";
        const Client_Login_Response& reply = response.msg_login_response();
        QByteArray stored; // stays empty when pass_old does not open it
        // Has to come before the store below, which replaces this identifier with the new one
        // under pass_new.
        login.readIdentity(Login::Uuid2, &stored, stdStringBytes(reply.pass_old()));
        ClientMessage* message = loginMessage();
        // Sent even when nothing could be read, then as an empty identifier, so the service gets
        // an answer either way.
        message->mutable_msg_login()->mutable_msg_login_second_stage()->set_uuid2(stored.constData(), stored.size());
        connection.send(message);
        login.storeIdentity(Login::Uuid2, stdStringBytes(reply.uuid2()), stdStringBytes(reply.pass_new()));
        break;
    }
    case Login_response::MESSAGE__NOT_SET:
        break;
    }
}
