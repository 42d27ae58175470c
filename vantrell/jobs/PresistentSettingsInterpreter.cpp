/*
 * Keeps no values itself: save writes to the settings and load has the interpreter define them
 * again, so the interpreter must outlive this object.
 */
#include "vantrell/jobs/PresistentSettingsInterpreter.h"

#include "vantrell/app/VantrellSettings.h"
#include "vantrell/jobs/AdvancedGcodeInterpreter.h"
#include "vantrell/jobs/JobsLog.h"

PresistentSettingsInterpreter::PresistentSettingsInterpreter(AdvancedGcodeInterpreter& interpreter)
    : interpreter(interpreter)
{
}

void PresistentSettingsInterpreter::save(const QString& variable, const QString& value)
{
    // A refused name is only logged; the calling script gets no error.
    if (!AdvancedGcodeInterpreter::isVariableName(variable)) {
        qCDebug(lcJobs) << "data.save refused variable name:" << variable;
        return;
    }
    VantrellSettings::saveScriptVariable(variable, value);
}

void PresistentSettingsInterpreter::load()
{
    interpreter.loadSavedVariables();
}
