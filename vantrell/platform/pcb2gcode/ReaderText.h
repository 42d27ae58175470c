#pragma once

#include <QByteArray>
#include <QString>

namespace PcbStandin {

// Small helpers of the layer readers for the text they read.

// A piece of the input for an error message: printable characters only, at most 40 of them, so
// that a binary file does not flood the message.
inline QString inputExcerpt(const QByteArray& text)
{
    const int kLongest = 40;
    QString excerpt;
    for (const char c : text.left(kLongest))
        excerpt.append(c >= 0x20 && c < 0x7f ? QLatin1Char(c) : QLatin1Char('?'));
    if (text.size() > kLongest)
        excerpt.append(QStringLiteral("…"));
    return excerpt;
}

// The whole number of the digits from `from` on (as in "D10…" or "T12C…"); `end` is where the
// digits stop. False when there are none.
inline bool codeNumber(const QByteArray& text, int from, int& number, int& end)
{
    end = from;
    while (end < text.size() && text.at(end) >= '0' && text.at(end) <= '9')
        ++end;
    bool ok = false;
    number = text.mid(from, end - from).toInt(&ok);
    return ok;
}

} // namespace PcbStandin
