#pragma once

#include "vantrell/grbl/ResponseStatus.h"

#include <QString>
#include <QVector4D>

namespace GRBL {

// Class of a controller line: information, completion of the oldest command, or neither.
enum ReplyClassCode { Information = 0, Completion = 1, Unclassified = 2 };

// Kind of a controller line within its class.
namespace ReplyKind {
enum Kind {
    Ok = 0,
    Error = 1,
    Unknown = 1,
    StatusReport = 2,
    SettingLine = 3,
    AlarmLine = 4,
    Banner = 5,
    ParserState = 6,
    Help = 7,
    BuildInfo = 8,
    BuildOptions = 9,
    Echo = 10,
    StartupEcho = 11,
    ProbeResult = 12,
    GcodeLine = 13,
    FeedbackMessage = 14,
    KitBoardReply = 15,
    ConnectionError = 16,
};
}

struct ReplyClass
{
    int cls;
    int kind;
    bool operator==(const ReplyClass& o) const { return cls == o.cls && kind == o.kind; }
};

// A "$N=value" line read as (number, value); number -1 when the line is no usable setting.
struct SettingValue
{
    int number = -1;
    double value = 0;
};

// Feedback message classes ("[MSG:…]").
enum FeedbackClass { OtherFeedback = 0, UnlockHint = 1, CheckDoor = 2, ResetToContinue = 3 };

// Sorts one trimmed controller line. Allocates nothing.
ReplyClass classifyResponseLine(const QString& line);
ResponseStatus parseStatusReport(const QString& line);
SettingValue parseSettingLine(const QString& line);
// (x, y, z, success flag); all 0 for a malformed line.
QVector4D parseProbeReply(const QString& line);
int parseAlarmNumber(const QString& line);
int classifyFeedbackMessage(const QString& line);

} // namespace GRBL
