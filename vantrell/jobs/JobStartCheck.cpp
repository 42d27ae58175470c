#include "vantrell/jobs/JobStartCheck.h"

#include "vantrell/app/VantrellSettings.h"
#include "vantrell/jobs/ModelGcode.h"

#include <QCoreApplication>

#include <functional>

namespace {

// Why the line cannot go out; empty when it can.
using LineCheck = std::function<QString(const GcodeLineData& line, const QString& where)>;

QString toolChangeRefusal(const GcodeLineData& line, const QString& where)
{
    if (line.toolChangeWord() < 0)
        return {};
    return QCoreApplication::translate("JobStartCheck",
                                       "%1 changes the tool (M6), which the controller refuses while tool change is "
                                       "switched off:\n%2\nSwitch on \"Activate Toolchange\" in the settings (tab "
                                       "Gcode) to run this program.")
        .arg(where, line.getText());
}

QString missingToolRefusal(const GcodeLineData& line, const QString& where)
{
    QString tool;
    if (!line.findWord(QLatin1Char('T'), &tool) || VantrellSettings::toolExists(tool))
        return {};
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
            const QString line = QCoreApplication::translate("JobStartCheck", where).arg(i + 1);
            const QString refusal = check(GcodeLineData(lines.at(i)), line);
            if (!refusal.isEmpty())
                return refusal;
        }
        return QString();
    };
    QString refusal =
        settingLines(VantrellSettings::preGcode(), QT_TRANSLATE_NOOP("JobStartCheck", "Line %1 of the pre G-code"));
    for (int row = qMax(startRow, 0); refusal.isEmpty() && row < model.rowCount(); ++row)
        refusal = check(model.getLine(row), QCoreApplication::translate("JobStartCheck", "Line %1").arg(row + 1));
    if (refusal.isEmpty())
        refusal = settingLines(VantrellSettings::postGcode(),
                               QT_TRANSLATE_NOOP("JobStartCheck", "Line %1 of the post G-code"));
    return refusal;
}

} // namespace

QString jobStartRefusal(const ModelGcode& model, int startRow)
{
    if (!VantrellSettings::toolchangeEnabled()) {
        const QString refusal = firstRefusal(model, startRow, toolChangeRefusal);
        if (!refusal.isEmpty())
            return refusal;
    }
    return firstRefusal(model, startRow, missingToolRefusal);
}
