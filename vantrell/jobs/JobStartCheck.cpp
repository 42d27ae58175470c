#include "vantrell/jobs/JobStartCheck.h"

#include "vantrell/app/VantrellSettings.h"
#include "vantrell/jobs/ModelGcode.h"

#include <QCoreApplication>

namespace {

// A check of the lines a job sends: whether a line cannot go out, and why, naming where it
// stands. The reason is only made for the line refused: a program of a million lines is checked
// at every start, and making a text per line would take longer than the check itself.
struct LineCheck
{
    bool (*refuses)(const GcodeLineData& line);
    QString (*reason)(const GcodeLineData& line, const QString& where);
};

bool changesTool(const GcodeLineData& line)
{
    return line.toolChangeWord() >= 0;
}

QString toolChangeReason(const GcodeLineData& line, const QString& where)
{
    return QCoreApplication::translate("JobStartCheck",
                                       "%1 changes the tool (M6), which the controller refuses while tool change is "
                                       "switched off:\n%2\nSwitch on \"Activate Toolchange\" in the settings (tab "
                                       "Gcode) to run this program.")
        .arg(where, line.getText());
}

bool lacksTool(const GcodeLineData& line)
{
    QString tool;
    return line.findWord(QLatin1Char('T'), &tool) && !VantrellSettings::toolExists(tool);
}

QString missingToolReason(const GcodeLineData& line, const QString& where)
{
    QString tool;
    line.findWord(QLatin1Char('T'), &tool);
    return QCoreApplication::translate("JobStartCheck",
                                       "%1 asks for tool T%2, which the tool library does not hold:\n%3\nAdd tool "
                                       "T%2 in the settings (tab Gcode, \"Add Tool\") to run this program.")
        .arg(where, tool, line.getText());
}

// The first refusal of the check among the lines the job sends, in their order.
QString firstRefusal(const ModelGcode& model, int startRow, const LineCheck& check)
{
    const auto settingLines = [&check](const QString& text, const char* where) {
        const QStringList lines = gcodeSettingLines(text);
        for (int i = 0; i < lines.size(); ++i) {
            const GcodeLineData line(lines.at(i));
            if (check.refuses(line))
                return check.reason(line, QCoreApplication::translate("JobStartCheck", where).arg(i + 1));
        }
        return QString();
    };
    QString refusal =
        settingLines(VantrellSettings::preGcode(), QT_TRANSLATE_NOOP("JobStartCheck", "Line %1 of the pre G-code"));
    if (refusal.isEmpty()) {
        const int row = model.findRow(startRow, check.refuses);
        if (row >= 0)
            refusal = check.reason(model.getLine(row),
                                   QCoreApplication::translate("JobStartCheck", "Line %1").arg(row + 1));
    }
    if (refusal.isEmpty())
        refusal = settingLines(VantrellSettings::postGcode(),
                               QT_TRANSLATE_NOOP("JobStartCheck", "Line %1 of the post G-code"));
    return refusal;
}

} // namespace

QString jobStartRefusal(const ModelGcode& model, int startRow)
{
    if (!VantrellSettings::toolchangeEnabled()) {
        const QString refusal = firstRefusal(model, startRow, {changesTool, toolChangeReason});
        if (!refusal.isEmpty())
            return refusal;
    }
    return firstRefusal(model, startRow, {lacksTool, missingToolReason});
}
