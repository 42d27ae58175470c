#include "vantrell/grbl/SecretLines.h"

#include <QRegularExpression>

namespace GRBL {

QString maskSecretValues(const QString& text)
{
    // Per line: "[^=]" must not run on into the next line.
    static const QRegularExpression secretName(QStringLiteral("^\\$[^=\\n]*(password|psk)[^=\\n]*="),
                                               QRegularExpression::CaseInsensitiveOption
                                                   | QRegularExpression::MultilineOption);
    QString masked;
    int done = 0;
    QRegularExpressionMatchIterator it = secretName.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        int end = text.indexOf(QLatin1Char('\n'), match.capturedEnd());
        if (end < 0)
            end = text.size();
        // A "\r" before the line feed stays: it is part of the line's end, not of the value.
        if (end > match.capturedEnd() && text.at(end - 1) == QLatin1Char('\r'))
            --end;
        masked += text.midRef(done, match.capturedEnd() - done) + QLatin1String("***");
        done = end;
    }
    if (done == 0)
        return text;
    return masked + text.midRef(done);
}

} // namespace GRBL
