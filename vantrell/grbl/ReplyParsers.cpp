/*
 * Turns the controller's text lines into values. classifyResponseLine() sorts a line by its form,
 * and each parse function reads one kind of line; the parse functions do not call the classifier,
 * so the caller has to pick the one that fits. Bad input shows in the result, as a flag left
 * false, a number of -1 or zeros. Positions in status reports and probe lines go through the same
 * reader, which wants exactly three numbers separated by commas. No state is kept between calls.
 */
#include "vantrell/grbl/ReplyParsers.h"

#include <QStringRef>
#include <QVector>
#include <array>

namespace GRBL {

namespace {

struct Prefix
{
    QLatin1String text;
    int cls;
    int kind;
};

// Tests after "ok", "error" and the banner, in the order they are applied.
const std::array<Prefix, 11> bracketPrefixes = {{
    {QLatin1String("ALARM"), Information, ReplyKind::AlarmLine},
    {QLatin1String("$"), Information, ReplyKind::SettingLine},
    {QLatin1String("[PRB:"), Information, ReplyKind::ProbeResult},
    {QLatin1String("[GC:"), Information, ReplyKind::ParserState},
    {QLatin1String("[HLP:"), Information, ReplyKind::Help},
    {QLatin1String("[VER:"), Information, ReplyKind::BuildInfo},
    {QLatin1String("[OPT:"), Information, ReplyKind::BuildOptions},
    {QLatin1String("[MSG:"), Information, ReplyKind::FeedbackMessage},
    {QLatin1String("G"), Information, ReplyKind::GcodeLine},
    {QLatin1String("(VRX:"), Information, ReplyKind::KitBoardReply},
    {QLatin1String(">"), Information, ReplyKind::StartupEcho},
}};

struct StateName
{
    QLatin1String name;
    int code;
};

// Prefixes of the state field, tested in order; "Hold:1" before "Hold:0".
const std::array<StateName, 13> stateNames = {{
    {QLatin1String("Idle"), ResponseStatus::Idle},
    {QLatin1String("Run"), ResponseStatus::Run},
    {QLatin1String("Hold:1"), ResponseStatus::HoldInProgress},
    {QLatin1String("Hold:0"), ResponseStatus::HoldComplete},
    {QLatin1String("Jog"), ResponseStatus::Jog},
    {QLatin1String("Alarm"), ResponseStatus::Alarm},
    {QLatin1String("Door:1"), ResponseStatus::DoorOpen},
    {QLatin1String("Door:2"), ResponseStatus::DoorOpen},
    {QLatin1String("Door:0"), ResponseStatus::DoorClosed},
    {QLatin1String("Door:3"), ResponseStatus::DoorResuming},
    {QLatin1String("Check"), ResponseStatus::Check},
    {QLatin1String("Home"), ResponseStatus::Home},
    {QLatin1String("Sleep"), ResponseStatus::Sleep},
}};

// Splits text at ',' dropping empty parts; true with exactly three parts.
bool splitTriple(const QStringRef& text, std::array<QStringRef, 3>& parts)
{
    int count = 0;
    int start = 0;
    const int size = text.size();
    for (int i = 0; i <= size; ++i) {
        // The end of the text closes the last part like a comma would: "1,2,3" yields its parts at
        // i = 1, 3 and 5, the last being the size.
        if (i == size || text.at(i) == QLatin1Char(',')) {
            if (i > start) {
                // A fourth part must be refused before the write, which would otherwise go past
                // the end of the array.
                if (count == 3)
                    return false;
                parts[size_t(count++)] = text.mid(start, i - start);
            }
            start = i + 1;
        }
    }
    return count == 3;
}

bool readTriple(const QStringRef& text, QVector3D& out, GRBL::Coordinates& printed)
{
    // On a wrong number of parts both outputs keep their earlier values. A part that is no number
    // reads as 0 and still counts as read.
    std::array<QStringRef, 3> parts;
    if (!splitTriple(text, parts))
        return false;
    printed = {parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble()};
    out = GRBL::toVector(printed);
    return true;
}

// Overrides are whole percentages, held as floats; a part that is no integer reads as 0.
void readOverrides(const QStringRef& text, QVector3D& out)
{
    std::array<QStringRef, 3> parts;
    if (splitTriple(text, parts))
        out = QVector3D(float(parts[0].toInt()), float(parts[1].toInt()), float(parts[2].toInt()));
}

// The field as left by removing every occurrence of the given tags. Without any tag present
// the field is returned as it is and nothing is copied.
QStringRef stripTags(const QStringRef& field, std::initializer_list<QLatin1String> tags,
                     QString& storage)
{
    bool found = false;
    for (const QLatin1String& tag : tags)
        found = found || field.contains(tag);
    if (!found)
        return field;
    storage = field.toString();
    for (const QLatin1String& tag : tags)
        storage.remove(tag);
    // The result points into storage, so it holds only as long as that string lives and until the
    // next call that finds a tag overwrites it.
    return QStringRef(&storage);
}

} // namespace

ReplyClass classifyResponseLine(const QString& line)
{
    if (line.isEmpty())
        return {Unclassified, ReplyKind::Unknown};
    if (line.at(0) == QLatin1Char('<'))
        return {Information, ReplyKind::StatusReport};
    if (line.startsWith(QLatin1String("[echo:")))
        return {Information, ReplyKind::Echo};
    // Only the exact text completes a command, which is why the line must come trimmed: "okay"
    // matches no test and ends as Unclassified.
    if (line == QLatin1String("ok"))
        return {Completion, ReplyKind::Ok};
    if (line.startsWith(QLatin1String("error")))
        return {Completion, ReplyKind::Error};
    // The text may stand anywhere in the line. This test has to precede the prefixes, since a
    // banner starting with "Grbl" would otherwise be taken for a G-code line by the prefix "G".
    if (line.contains(QLatin1String("for help")))
        return {Information, ReplyKind::Banner};
    for (const Prefix& p : bracketPrefixes) {
        if (line.startsWith(p.text))
            return {p.cls, p.kind};
    }
    if (line.startsWith(QLatin1String("CONERROR:")))
        return {Information, ReplyKind::ConnectionError};
    // Unknown and Error have the same number, so a kind means nothing without its class.
    return {Unclassified, ReplyKind::Unknown};
}

ResponseStatus parseStatusReport(const QString& line)
{
    ResponseStatus r;
    QString text = line;
    text.remove(QLatin1Char('<'));
    text.remove(QLatin1Char('>'));

    const QVector<QStringRef> fields = text.splitRef(QLatin1Char('|'), Qt::SkipEmptyParts);
    // A report with nothing between the brackets returns the defaults: state Unknown and no
    // position valid.
    if (fields.isEmpty())
        return r;
    for (const StateName& s : stateNames) {
        // The numbered names need their number: "Hold:0" reads as HoldComplete, but a bare "Hold"
        // matches no entry and leaves the state Unknown.
        if (fields.first().startsWith(s.name)) {
            r.state = s.code;
            break;
        }
    }

    // Declared outside the loop because a stripped field refers to this string and not to the
    // report's text.
    QString storage;
    for (const QStringRef& original : fields) {
        QStringRef field = original;
        if (field.contains(QLatin1String("WPos:"))) {
            field = stripTags(field, {QLatin1String("MPos:"), QLatin1String("WPos:")}, storage);
            // readTriple() stands first so that it runs for every such field; a malformed later
            // field then leaves the values and the flag of an earlier good one. "WPos:1,2" has two
            // parts and sets nothing.
            r.wposValid = readTriple(field, r.wpos, r.wposPrinted) || r.wposValid;
        }
        // A field stripped by the branch above has lost this tag too, so it is not read a second
        // time as a machine position.
        if (field.contains(QLatin1String("MPos:"))) {
            field = stripTags(field, {QLatin1String("MPos:"), QLatin1String("WPos:")}, storage);
            r.mposValid = readTriple(field, r.mpos, r.mposPrinted) || r.mposValid;
        }
        if (field.contains(QLatin1String("WCO:"))) {
            field = stripTags(field, {QLatin1String("WCO:")}, storage);
            r.wcoValid = readTriple(field, r.wco, r.wcoPrinted) || r.wcoValid;
        }
        if (field.contains(QLatin1String("Ov:"))) {
            field = stripTags(field, {QLatin1String("Ov:")}, storage);
            // Overrides have no valid flag: a report without them leaves all three at 0.
            readOverrides(field, r.ov);
        }
    }
    return r;
}

SettingValue parseSettingLine(const QString& line)
{
    QString text = line;
    text.remove(QLatin1Char('$'));
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char('='));
    // "$110=500.000" becomes "110" and "500.000" and gives (110, 500). "$$" has no "=" and
    // "$N0=G21" no numeric name, so both give number -1.
    if (parts.size() != 2)
        return {};
    bool numberOk = false;
    bool valueOk = false;
    const int number = parts[0].toInt(&numberOk);
    const float value = parts[1].toFloat(&valueOk);
    if (!numberOk || !valueOk)
        return {};
    return {number, double(value)};
}

QVector4D parseProbeReply(const QString& line)
{
    const QVector<QStringRef> parts = line.splitRef(QLatin1Char(':'));
    // "[PRB:1.000,2.000,-3.500:1]" splits into "[PRB", the three coordinates and "1]", and gives
    // (1, 2, -3.5, 1). A flag that is no integer reads as 0, the same as a probe without contact.
    if (parts.size() != 3)
        return {};
    QString flagText = parts[2].toString();
    flagText.remove(QLatin1Char(']'));
    const int flag = flagText.toInt();
    QVector3D xyz;
    Coordinates printed;
    if (!readTriple(parts[1], xyz, printed))
        return {};
    return QVector4D(xyz, float(flag));
}

int parseAlarmNumber(const QString& line)
{
    QString text = line;
    // "ALARM:2" gives 2; when the rest is text instead of a number, the result is 0.
    text.remove(QLatin1String("ALARM:"));
    return text.toInt();
}

int classifyFeedbackMessage(const QString& line)
{
    // The hints are searched anywhere in the line, with case respected, and the first one found
    // decides.
    if (line.contains(QLatin1String("'$H'|'$X' to unlock")))
        return UnlockHint;
    if (line.contains(QLatin1String("Reset to continue")))
        return ResetToContinue;
    if (line.contains(QLatin1String("Check Door")))
        return CheckDoor;
    return OtherFeedback;
}

} // namespace GRBL
