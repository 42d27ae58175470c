#include "vantrell/jobs/RestoreToolStates.h"

#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/JobsLog.h"
#include "vantrell/jobs/SettingsToolChange.h"

#include <QRegularExpression>
#include <QVector>

#include <iterator>

namespace {

// The modal group of a restored word, -1 for any other word.
int modalGroup(const QString& word)
{
    static const QRegularExpression groups[] = {
        QRegularExpression(QStringLiteral("^G5[4-9]$|^G59\\.[1-3]$")), // work coordinate system
        QRegularExpression(QStringLiteral("^G1[7-9]$")),               // plane
        QRegularExpression(QStringLiteral("^G2[01]$")),                // units
        QRegularExpression(QStringLiteral("^G9[01]$")),                // distance mode
        QRegularExpression(QStringLiteral("^G9[34]$")),                // feed-rate mode
        QRegularExpression(QStringLiteral("^M[345]$")),                // spindle
        QRegularExpression(QStringLiteral("^M[789]$")),                // coolant
        QRegularExpression(QStringLiteral("^F(\\d+\\.?\\d*|\\.\\d+)$")), // feed
        QRegularExpression(QStringLiteral("^S(\\d+\\.?\\d*|\\.\\d+)$")), // spindle speed
    };
    for (int group = 0; group < int(std::size(groups)); ++group)
        if (groups[group].match(word).hasMatch())
            return group;
    return -1;
}

} // namespace

RestoreToolStates::RestoreToolStates(QState* parent) : GcodeState(parent) {}

QStringList RestoreToolStates::restoreLines(const QStringList& words)
{
    QStringList lines;
    QVector<QVector<int>> groupsOfLine;
    for (const QString& word : words) {
        const int group = modalGroup(word);
        if (group < 0)
            continue;
        int line = 0;
        while (line < lines.size() && groupsOfLine.at(line).contains(group))
            ++line;
        if (line == lines.size()) {
            lines.append(QString());
            groupsOfLine.append(QVector<int>());
        }
        lines[line] += word;
        groupsOfLine[line].append(group);
    }
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}

void RestoreToolStates::onEntry(QEvent*)
{
    SettingsToolChange* settings = Maschine::instance()->getSettingsToolChange();
    const QStringList words = settings ? settings->getModalState() : QStringList();
    const QStringList lines = restoreLines(words);
    qCDebug(lcJobs) << "RestoreToolStates::onEntry" << lines.join(QLatin1Char('\n'))
                    << QStringLiteral("(%1)").arg(words.join(QStringLiteral(", ")));
    setLines(lines);
    send();
}
