/*
 * Passes messages on to the hub's sender and tests or masks setting texts; the functions keep no
 * state, and write runs none of the checks, so a caller has to apply them first.
 */
#include "vantrell/settings/MachineCommand.h"

#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"

namespace MachineCommand {

void write(GRBL::Message::GrblMessagePtr message)
{
    if (GRBL::GrblSender* sender = Maschine::instance()->getSender())
        sender->writeMessage(message);
}

bool isSendableValue(const QString& value)
{
    for (const QChar c : value) {
        const ushort u = c.unicode();
        if (u < 0x20 || u >= 0x7F || c == QLatin1Char('?') || c == QLatin1Char('!') || c == QLatin1Char('~'))
            return false;
    }
    return true;
}

bool isPlainDecimal(const QString& text)
{
    int digits = 0;
    int points = 0;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (c == QLatin1Char('.'))
            ++points;
        else
            return false;
    }
    // "5." and ".5" pass, while "." and the empty text fail for want of a digit and "1.2.3" for
    // its second point.
    return digits > 0 && points <= 1;
}

bool isSecretKey(const QString& key)
{
    return key.contains(QLatin1String("pass"), Qt::CaseInsensitive)
           || key.contains(QLatin1String("psk"), Qt::CaseInsensitive);
}

QString loggable(const QString& line)
{
    // Only the first "=" separates key from value, so a secret that itself contains "=" is masked
    // whole.
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || !isSecretKey(line.left(equals)))
        return line;
    return line.left(equals + 1) + QLatin1String("***");
}

} // namespace MachineCommand
