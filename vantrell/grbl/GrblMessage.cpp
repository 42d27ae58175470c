#include "vantrell/grbl/GrblMessage.h"

#include "vantrell/grbl/SecretLines.h"

#include <cstring>

namespace GRBL {
namespace Message {

GrblMessage::GrblMessage(int type) : type(type) {}

namespace {

// No blank at either end, single spaces between words and no other white space: what
// QByteArray::simplified would return unchanged.
bool isSimplified(const QByteArray& text)
{
    bool afterSpace = true;
    for (const char c : text) {
        // Most bytes of a line are letters and digits.
        if (uchar(c) > ' ') {
            afterSpace = false;
        } else if (c == ' ') {
            if (afterSpace)
                return false;
            afterSpace = true;
        } else if (c >= '\t' && c <= '\r') {
            // Tab, line feed, vertical tab, form feed, carriage return.
            return false;
        } else {
            afterSpace = false;
        }
    }
    return !afterSpace || text.isEmpty();
}

} // namespace

void GrblMessage::setData(const QByteArray& text)
{
    // A program's lines are nearly always simple already: taken as they stand, copied once into
    // an array of their size with the line feed (appending it to a shared copy would allocate
    // with room to grow, which a line never uses).
    const QByteArray simple = isSimplified(text) ? text : text.simplified();
    QByteArray line(simple.size() + 1, Qt::Uninitialized);
    std::memcpy(line.data(), simple.constData(), size_t(simple.size()));
    line.data()[simple.size()] = '\n';
    data = std::move(line);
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
    const int n = lines.isEmpty() ? completionError(QString()) : completionError(lines.last());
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
