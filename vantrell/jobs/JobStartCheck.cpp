#include "vantrell/jobs/JobStartCheck.h"

#include "vantrell/app/VantrellSettings.h"
#include "vantrell/jobs/ModelGcode.h"

#include <QCoreApplication>
#include <QHash>

#include <functional>

namespace {

using LineTest = std::function<bool(const GcodeLineData& line)>;
// Takes a line found, with the text naming where it stands; false stops the walk.
using LineFound = std::function<bool(const GcodeLineData& line, const QString& where)>;

// Walks the lines a job sends in their order (pre G-code, the program from startRow, post
// G-code) and hands on those that pass the test. The text naming a line is only made for a line
// found: a program of a million lines is checked at every start, and making a text per line
// would take longer than the check itself.
void findJobLines(const ModelGcode& model, int startRow, const LineTest& test, const LineFound& found)
{
    const auto settingLines = [&](const QString& text, const char* where) {
        const QStringList lines = gcodeSettingLines(text);
        for (int i = 0; i < lines.size(); ++i) {
            const GcodeLineData line(lines.at(i));
            if (test(line) && !found(line, QCoreApplication::translate("JobStartCheck", where).arg(i + 1)))
                return false;
        }
        return true;
    };
    if (!settingLines(VantrellSettings::preGcode(), QT_TRANSLATE_NOOP("JobStartCheck", "Line %1 of the pre G-code")))
        return;
    for (int row = model.findRow(startRow, test); row >= 0; row = model.findRow(row + 1, test))
        if (!found(model.getLine(row), QCoreApplication::translate("JobStartCheck", "Line %1").arg(row + 1)))
            return;
    settingLines(VantrellSettings::postGcode(), QT_TRANSLATE_NOOP("JobStartCheck", "Line %1 of the post G-code"));
}

// The first line that changes the tool, which the controller refuses while tool change is off.
QString toolChangeRefusal(const ModelGcode& model, int startRow)
{
    QString refusal;
    findJobLines(
        model, startRow, [](const GcodeLineData& line) { return line.toolChangeWord() >= 0; },
        [&refusal](const GcodeLineData& line, const QString& where) {
            refusal = QCoreApplication::translate("JobStartCheck",
                                                  "%1 changes the tool (M6), which the controller refuses while tool "
                                                  "change is switched off:\n%2\nSwitch on \"Activate Toolchange\" in "
                                                  "the settings (tab Gcode) to run this program.")
                          .arg(where, line.getText());
            return false;
        });
    return refusal;
}

// Every tool the library lacks, each with the first line that asks for it, and what lets the
// program run, in one text.
QString missingToolsRefusal(const ModelGcode& model, int startRow)
{
    // Tools are looked up once each: a program may name its tool on every line. A tool counts as
    // settled once it is found in the library or named as missing.
    QHash<QString, bool> settled;
    QStringList missing;
    QStringList asks;
    const auto lacksTool = [&settled](const GcodeLineData& line) {
        QString tool;
        if (!line.findWord(QLatin1Char('T'), &tool))
            return false;
        auto known = settled.find(tool);
        if (known == settled.end())
            known = settled.insert(tool, VantrellSettings::toolExists(tool));
        return !known.value();
    };
    const auto lacking = [&settled, &missing, &asks](const GcodeLineData& line, const QString& where) {
        QString tool;
        line.findWord(QLatin1Char('T'), &tool);
        settled[tool] = true;
        missing.append(tool);
        asks.append(QCoreApplication::translate("JobStartCheck",
                                                "%1 asks for tool T%2, which the tool library does not hold:\n%3")
                        .arg(where, tool, line.getText()));
        return true;
    };
    findJobLines(model, startRow, lacksTool, lacking);
    if (missing.isEmpty())
        return QString();
    const QString add =
        missing.size() == 1
            ? QCoreApplication::translate("JobStartCheck",
                                          "Add tool %1 in the settings (tab Gcode, \"Add Tool\") to run this program.")
            : QCoreApplication::translate("JobStartCheck",
                                          "Add tools %1 in the settings (tab Gcode, \"Add Tool\") to run this program.");
    return asks.join(QLatin1Char('\n')) + QLatin1Char('\n') + add.arg(QLatin1Char('T') + missing.join(QStringLiteral(", T")));
}

} // namespace

QString jobStartRefusal(const ModelGcode& model, int startRow)
{
    if (!VantrellSettings::toolchangeEnabled()) {
        const QString refusal = toolChangeRefusal(model, startRow);
        if (!refusal.isEmpty())
            return refusal;
    }
    return missingToolsRefusal(model, startRow);
}
