#pragma once

#include <QByteArray>
#include <QString>

namespace PcbStandin {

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

} // namespace PcbStandin
