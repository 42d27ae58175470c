#include "vantrell/workflows/ServerHandler.h"

#include "vantrell/Messages/Server.pb.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/workflows/WorkflowsLog.h"

#include <QtEndian>

namespace {

// Qt's compressed form starts with the uncompressed size, 4 bytes big-endian.
constexpr int CompressedSizeField = 4;

QByteArray stdStringBytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<int>(text.size()));
}

ClientMessage* loginMessage()
{
    auto* message = new ClientMessage;
    message->mutable_msg_login();
    return message;
}

} // namespace

ServerHandler::ServerHandler(QObject* parent) : QObject(parent), connection(this), login(this)
{
    connect(&connection, &SSLConnection::signal_message, this, &ServerHandler::handleParseServer);
    if (connection.isEnabled())
        startLogin();
}

void ServerHandler::startLogin()
{
    ClientMessage* message = loginMessage();
    QByteArray uuid1;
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
        QMetaObject::invokeMethod(
            this, [this, text] { PromptSeam::information(nullptr, tr("PCB"), text); }, Qt::QueuedConnection);
        break;
    }
    case ServerMessage::kMsgHeartBeat:
    case ServerMessage::MESSAGE__NOT_SET:
        break;
    }
}

void ServerHandler::handleGcode(const GCode& gcode)
{
    qCDebug(lcWorkflows) << "Got a gcode file";
    // Read where it lies; uncompressing makes the one copy.
    QByteArray bytes = QByteArray::fromRawData(gcode.data().data(), static_cast<int>(gcode.data().size()));
    if (gcode.compressed() != UNCOMPRESSED && !bytes.isEmpty()) {
        qCDebug(lcWorkflows) << "uncompress gcode";
        const quint32 declared =
            bytes.size() < CompressedSizeField ? 0 : qFromBigEndian<quint32>(bytes.constData());
        if (declared > quint32(MaxProgramSize)) {
            qCDebug(lcWorkflows) << "ServerHandler::handleGcode" << "program of" << declared
                                 << "bytes refused: larger than" << MaxProgramSize;
            return;
        }
        bytes = qUncompress(bytes);
        if (bytes.isEmpty()) {
            qCDebug(lcWorkflows) << "ServerHandler::handleGcode" << "the program does not uncompress: dropped";
            return;
        }
    }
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
        login.readIdentity(Login::Uuid2, &stored, stdStringBytes(reply.pass_old()));
        ClientMessage* message = loginMessage();
        message->mutable_msg_login()->mutable_msg_login_second_stage()->set_uuid2(stored.constData(), stored.size());
        connection.send(message);
        login.storeIdentity(Login::Uuid2, stdStringBytes(reply.uuid2()), stdStringBytes(reply.pass_new()));
        break;
    }
    case Login_response::MESSAGE__NOT_SET:
        break;
    }
}
