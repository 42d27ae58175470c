#include "vantrell/grbl/GrblMessage.h"

#include "vantrell/grbl/SecretLines.h"

namespace GRBL {
namespace Message {

GrblMessage::GrblMessage(int type) : type(type) {}

void GrblMessage::setData(const QByteArray& text)
{
    data = text.simplified();
    data.append('\n');
}

QByteArray GrblMessage::getData()
{
    return data;
}

int GrblMessage::getSize()
{
    return data.size();
}

QStringList GrblMessage::getLocalReply()
{
    return {};
}

QString GrblMessage::alertName()
{
    return maskSecretValues(QString::fromUtf8(getData()).trimmed());
}

GrblMessagePtr makeClosingDwell()
{
    GrblMessagePtr dwell = makeMessage<GrblMessage>(GrblMessage::Queued);
    dwell->setData("G4 P0.01");
    dwell->setInternal(true);
    return dwell;
}

void GrblMessage::setRawResponse(QStringList lines)
{
    rawResponse = lines;
}

void GrblMessage::setResponse(QStringList lines)
{
    storeResponse(lines);
    Q_EMIT msgFinished(progress);
}

void GrblMessage::storeResponse(const QStringList& lines)
{
    response = lines;
    const int n = completionError(lines.isEmpty() ? QString() : lines.last());
    error = (n > 0 && acceptedErrors.contains(n)) ? 0 : n;
}

int GrblMessage::completionError(const QString& line)
{
    if (line.startsWith(QLatin1String("ok")))
        return 0;
    // "error:20" reads 20. A bare "error", or text in place of the number, must never pass
    // for success: it completes as an error whose number could not be read.
    QString rest = line;
    rest.remove(QLatin1String("error:"));
    bool ok = false;
    const int n = rest.trimmed().toInt(&ok);
    return (ok && n != 0) ? n : UnreadableError;
}

} // namespace Message
} // namespace GRBL
