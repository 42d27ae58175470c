#pragma once

#include <QObject>

class AdvancedGcodeInterpreter;

// The global `data` of scripts: keeps variables in the settings file (group "script"), from which
// the interpreter defines them again at the next start. Values are JavaScript source, so a text
// must be saved with its quotes.
class PresistentSettingsInterpreter : public QObject
{
    Q_OBJECT
public:
    explicit PresistentSettingsInterpreter(AdvancedGcodeInterpreter& interpreter);

    // Stores the value under the variable's name; refuses a name that is not a variable name.
    Q_INVOKABLE void save(const QString& variable, const QString& value);
    // Defines every saved variable again, in the file's order.
    Q_INVOKABLE void load();

private:
    AdvancedGcodeInterpreter& interpreter;
};
