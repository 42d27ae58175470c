#pragma once

#include "vantrell/jobs/DialogInterpreter.h"
#include "vantrell/jobs/PresistentSettingsInterpreter.h"
#include "vantrell/jobs/ScriptDialog.h"
#include "vantrell/jobs/ScriptWatchdog.h"

#include <QJSEngine>
#include <QObject>
#include <QVector4D>

#include <chrono>

// The program's one JavaScript engine. It evaluates the bracketed expressions of G-code lines
// just before they are sent, runs the statements that define machine-data variables and keeps
// the last probe result in the global `last_probe_`. Scripts see two objects: `dialog`, input rows
// for the user whose button resumes the machine, and `data`, variables kept in the settings file
// (group "script") and defined again at the next start.
//
// Variables are JavaScript source: "var NAME = VALUE;" with VALUE inserted unchanged, so a text
// value carries its own quotes. NAME must be an identifier (see isVariableName). A script that uses
// more than ScriptTimeLimit of processor time is interrupted (ScriptWatchdog: a busy machine only
// slows it down; one that stands still is interrupted by the clock).
class AdvancedGcodeInterpreter : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds ScriptTimeLimit{2000};

    AdvancedGcodeInterpreter();
    ~AdvancedGcodeInterpreter() override;

    // Evaluates every top-level [...] group of the text and joins the results without separator:
    // a finite number as a G-code number (GRBL::formatGcodeNumber), a string unchanged, anything
    // else (undefined, boolean, object, an error) nothing. Text outside the groups is dropped;
    // brackets inside a group belong to its expression. *ok becomes false when an expression had
    // to be interrupted: the result is then empty and the line must not be sent.
    QString evaluateExpression(const QString& text, bool* ok = nullptr);

    // Evaluates a statement and discards its result; errors define nothing.
    void runScript(const QString& statement);

    // Runs "var name = source;" when name is usable as a variable name, else refuses it with a
    // debug line.
    void defineVariable(const QString& name, const QString& source);

    // Defines one variable per saved key of the settings file's group "script".
    void loadSavedVariables();

    // A JavaScript identifier that is neither a reserved word nor the name of a script object.
    static bool isVariableName(const QString& name);

public Q_SLOTS:
    // Stores x, y, z of a probe reply and its success flag w (not zero, NaN included, is success)
    // in the global object `last_probe_`.
    void setLastProbePos(QVector4D position);

private:
    QJSValue evaluate(const QString& program, bool* interrupted);
    void expose(const QString& name, QObject* object);

    QJSEngine engine;
    DialogInterpreter dialog;
    PresistentSettingsInterpreter data;
    ScriptDialog scriptDialog; // what scripts reach of the dialog
    ScriptWatchdog watchdog;
    int evaluationDepth = 0; // scripts may call back into the engine (dialog rows, data.load)
};
