// Feeds arbitrary controller output through the reply classifier, the line parsers, the
// controller status and a message completion.
#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/grbl/Probe.h"
#include "vantrell/grbl/ReplyParsers.h"
#include "vantrell/grbl/Status.h"

#include <QVector4D>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Bytes that are not valid UTF-8 still give a text, since Qt puts replacement characters in
    // their place, so the parsers run on every input.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const QStringList lines = text.split(QLatin1Char('\n'));

    // One status object takes all lines in turn, so a later line meets whatever the earlier ones
    // left in it.
    GRBL::Status status;
    QVector4D probed;
    GRBL::Message::Probe probe(&probed);
    for (const QString& raw : lines) {
        // Trimming also drops the carriage return of a CRLF ending; the two completions after the
        // loop get the lines untrimmed.
        const QString line = raw.trimmed();
        GRBL::classifyResponseLine(line);
        GRBL::parseStatusReport(line);
        GRBL::parseSettingLine(line);
        GRBL::parseProbeReply(line);
        GRBL::parseAlarmNumber(line);
        GRBL::classifyFeedbackMessage(line);
        status.parseString(line);
    }
    probe.setResponse(lines);
    GRBL::Message::GrblMessage message(GRBL::Message::GrblMessage::Queued);
    message.setData(text.toUtf8());
    message.setResponse(lines);
    return 0;
}
