/*
 * Turns the saved parser-state words into G-code lines and sends them when the step is entered.
 * modalGroup() sorts the words into groups, and groupLines() packs the wanted groups into as few
 * lines as their order allows without repeating a group in a line. With a place in a program, the
 * words are split into three parts and woven into the approach that the program's track supplies;
 * without one, they are sent as plain restore lines.
 */
#include "vantrell/jobs/RestoreToolStates.h"

#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/JobsLog.h"
#include "vantrell/jobs/SettingsToolChange.h"

#include <QRegularExpression>
#include <QVector>

#include <algorithm>
#include <iterator>

namespace {

// The values index the expressions in modalGroup(), so both must be changed together and Motion
// must stay last for the size check to hold.
enum Group { CoordinateSystem, Plane, Units, Distance, FeedMode, Spindle, Coolant, Feed, Speed, Motion };

// The modal group of a restored word, -1 for any other word. The motion mode is restored only
// where it may stand without axis words.
int modalGroup(const QString& word)
{
    // Anchored at both ends, so that G17 is not taken for G1 and a word with anything extra
    // matches no group.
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
        QRegularExpression(QStringLiteral("^G[01]$|^G80$")),            // motion mode
    };
    static_assert(std::size(groups) == Motion + 1, "one expression per group, in the order of Group");
    for (int group = 0; group < int(std::size(groups)); ++group)
        if (groups[group].match(word).hasMatch())
            return group;
    return -1;
}

// The words of the groups wanted as lines, words of one group in lines of their own; no line for
// no word.
QStringList groupLines(const QStringList& words, std::initializer_list<int> wanted)
{
    QStringList lines;
    QVector<QVector<int>> groupsOfLine;
    for (const QString& word : words) {
        const int group = modalGroup(word);
        // Unknown words have group -1, which no caller asks for, so they are dropped here.
        if (std::find(wanted.begin(), wanted.end(), group) == wanted.end())
            continue;
        // Takes the first line that does not hold this group yet. M3, M7, M8 become "M3M7" and
        // "M8".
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
    return lines;
}

// G1 alone is refused while no feed is set.
bool feedSet(const QStringList& words)
{
    // midRef(1) skips the letter; F0 does not count as a feed.
    for (const QString& word : words)
        if (modalGroup(word) == Feed && word.midRef(1).toDouble() > 0)
            return true;
    return false;
}

} // namespace

RestoreToolStates::RestoreToolStates(QState* parent) : GcodeState(parent) {}

void RestoreToolStates::setReturn(ProgramPlace place)
{
    this->place = std::move(place);
}

QStringList RestoreToolStates::restoreLines(const QStringList& words)
{
    // Motion is left out on purpose, so modal motion words are filtered away here.
    QStringList lines = groupLines(words, {CoordinateSystem, Plane, Units, Distance, FeedMode, Spindle, Coolant,
                                           Feed, Speed});
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}

ProgramResume::Modal RestoreToolStates::restoreParts(const QStringList& words)
{
    // Just G1 depends on a feed; G0 and G80 stay in the list either way.
    QStringList rest = words;
    if (!feedSet(words))
        rest.removeAll(QStringLiteral("G1"));
    return {groupLines(words, {CoordinateSystem, Plane, Units}), groupLines(words, {Spindle, Coolant, Speed}),
            groupLines(rest, {Distance, FeedMode, Motion, Feed})};
}

void RestoreToolStates::onEntry(QEvent*)
{
    SettingsToolChange* settings = Maschine::instance()->getSettingsToolChange();
    // Without settings the list is empty. The approach, if there is a place, still lifts the tool
    // and moves it back.
    const QStringList words = settings ? settings->getModalState() : QStringList();
    // before() follows the rows up to the place first, so the positions are those the program left
    // there.
    const QStringList lines =
        place.track ? place.track->before(place.end).approach(restoreParts(words)) : restoreLines(words);
    qCDebug(lcJobs) << "RestoreToolStates::onEntry" << lines.join(QLatin1Char('\n'))
                    << QStringLiteral("(%1)").arg(words.join(QStringLiteral(", ")));
    setLines(lines);
    send();
}
