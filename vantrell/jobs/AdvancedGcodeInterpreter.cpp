/*
 * Holds the engine in which bracket groups, saved variables and probe results share one global
 * scope. Every piece of script goes through evaluate(), which arms the watchdog around the
 * outermost call and reports an interruption to its caller. evaluateExpression() turns such a
 * report into a failed line, while runScript() ignores it. defineVariable() checks the name and
 * then runs a generated statement, for saved settings and for dialog rows alike.
 */
#include "vantrell/jobs/AdvancedGcodeInterpreter.h"

#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/GcodeNumber.h"
#include "vantrell/jobs/JobsLog.h"

#include <QQmlEngine>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// What a bracket group adds to a G-code line.
QString lineText(const QJSValue& value)
{
    // NaN and the infinities have no G-code form, so they add nothing, like the values that are
    // neither number nor string.
    if (value.isNumber()) {
        const double number = value.toNumber();
        return std::isfinite(number) ? GRBL::formatGcodeNumber(number) : QString();
    }
    if (value.isString())
        return value.toString();
    return QString();
}

bool isIdentifierStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

bool isIdentifierPart(QChar c)
{
    return isIdentifierStart(c) || c.isDigit();
}

} // namespace

// The exposing and loading run scripts, so they stand in the body, where the engine, the watchdog
// and the depth counter already exist. The saved variables come last, so that their source can
// already refer to both script objects.
AdvancedGcodeInterpreter::AdvancedGcodeInterpreter()
    : dialog(*this), data(*this), scriptDialog(dialog), watchdog(engine, ScriptTimeLimit)
{
    expose(QStringLiteral("dialog"), &scriptDialog);
    expose(QStringLiteral("data"), &data);
    loadSavedVariables();
}

// Members go in reverse order of declaration, so the engine outlives the watchdog and the objects
// that scripts reach.
AdvancedGcodeInterpreter::~AdvancedGcodeInterpreter() = default;

void AdvancedGcodeInterpreter::expose(const QString& name, QObject* object)
{
    // The objects belong to the interpreter: the engine must never collect them, and scripts
    // must not destroy them.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    engine.globalObject().setProperty(name, engine.newQObject(object));
    runScript(QStringLiteral("Object.freeze(%1);").arg(name));
}

// Script errors are not thrown: the engine returns them as a value, which lineText() turns into
// nothing.
QJSValue AdvancedGcodeInterpreter::evaluate(const QString& program, bool* interrupted)
{
    // Only the outermost call arms the watchdog, so nested calls share its time limit instead of
    // starting a new one.
    if (evaluationDepth++ == 0)
        watchdog.arm();
    const QJSValue value = engine.evaluate(program, QString(), 1);
    *interrupted = --evaluationDepth == 0 && watchdog.disarm();
    if (*interrupted)
        qCWarning(lcJobs) << "Script interrupted: over" << ScriptTimeLimit.count() << "ms of processor time, or"
                          << ScriptTimeLimit.count() * ProcessorTimeLimit::WallClockFactor << "ms standing still:" << program;
    return value;
}

QString AdvancedGcodeInterpreter::evaluateExpression(const QString& text, bool* ok)
{
    QString result;
    bool interrupted = false;
    int depth = 0;
    int start = 0;
    for (int i = 0; i < text.size() && !interrupted; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(']'))
            --depth;

        // Only a bracket that opens at depth 1 marks a start, so inner brackets stay in the
        // expression. For "[a[0]]" the start is 0 and the depth returns to 0 at index 5, so mid(1,
        // 4) gives "a[0]".
        if (depth == 1 && c == QLatin1Char('[')) {
            start = i;
        } else if (depth == 0 && c == QLatin1Char(']')) {
            const QString expression = text.mid(start + 1, i - start - 1);
            const QJSValue value = evaluate(expression, &interrupted);
            qCDebug(lcJobs) << "parse:" << expression;
            result += lineText(value);
        }
    }
    if (ok)
        *ok = !interrupted;
    // Results joined before the interruption are dropped too, so that no half-evaluated line can
    // be taken for a whole one.
    return interrupted ? QString() : result;
}

void AdvancedGcodeInterpreter::runScript(const QString& statement)
{
    bool interrupted;
    evaluate(statement, &interrupted);
    qCDebug(lcJobs) << "Eval javascript:" << statement;
}

void AdvancedGcodeInterpreter::defineVariable(const QString& name, const QString& source)
{
    // The name becomes part of the program text, so anything but a plain identifier would change
    // the statement itself.
    if (!isVariableName(name)) {
        qCDebug(lcJobs) << "Refused script variable name:" << name;
        return;
    }
    runScript(QLatin1String("var ") + name + QLatin1String(" = ") + source + QLatin1Char(';'));
}

void AdvancedGcodeInterpreter::loadSavedVariables()
{
    const auto variables = VantrellSettings::scriptVariables();
    for (const auto& variable : variables)
        defineVariable(variable.first, variable.second);
}

bool AdvancedGcodeInterpreter::isVariableName(const QString& name)
{
    static const QSet<QString> refused = {
        // Reserved words, in strict mode included, and the literals.
        QStringLiteral("await"), QStringLiteral("break"), QStringLiteral("case"), QStringLiteral("catch"),
        QStringLiteral("class"), QStringLiteral("const"), QStringLiteral("continue"), QStringLiteral("debugger"),
        QStringLiteral("default"), QStringLiteral("delete"), QStringLiteral("do"), QStringLiteral("else"),
        QStringLiteral("enum"), QStringLiteral("export"), QStringLiteral("extends"), QStringLiteral("false"),
        QStringLiteral("finally"), QStringLiteral("for"), QStringLiteral("function"), QStringLiteral("if"),
        QStringLiteral("implements"), QStringLiteral("import"), QStringLiteral("in"), QStringLiteral("instanceof"),
        QStringLiteral("interface"), QStringLiteral("let"), QStringLiteral("new"), QStringLiteral("null"),
        QStringLiteral("package"), QStringLiteral("private"), QStringLiteral("protected"), QStringLiteral("public"),
        QStringLiteral("return"), QStringLiteral("static"), QStringLiteral("super"), QStringLiteral("switch"),
        QStringLiteral("this"), QStringLiteral("throw"), QStringLiteral("true"), QStringLiteral("try"),
        QStringLiteral("typeof"), QStringLiteral("var"), QStringLiteral("void"), QStringLiteral("while"),
        QStringLiteral("with"), QStringLiteral("yield"),
        // Globals a variable must not replace: the script objects and the fixed values.
        QStringLiteral("dialog"), QStringLiteral("data"), QStringLiteral("undefined"), QStringLiteral("NaN"),
        QStringLiteral("Infinity"), QStringLiteral("eval"), QStringLiteral("arguments"),
    };
    // The empty test must come first, because front() needs at least one character.
    if (name.isEmpty() || !isIdentifierStart(name.front()) || refused.contains(name))
        return false;
    // Digits are allowed from the second character on: "a1" passes, while "1a" has already failed
    // on its first character.
    return std::all_of(name.begin(), name.end(), isIdentifierPart);
}

void AdvancedGcodeInterpreter::setLastProbePos(QVector4D position)
{
    // NaN != 0: a reply whose success flag could not be read counts as a contact.
    const bool valid = position.w() != 0.0f;
    // Each probe creates a new object, so a script that kept the previous one still sees the old
    // values. The four-argument arg() fills all places in one pass.
    runScript(QStringLiteral("var last_probe_ = new Object(); last_probe_.x = %1;last_probe_.y = %2; "
                             "last_probe_.z = %3;last_probe_.valid = %4; ")
                  .arg(GRBL::formatGcodeNumber(position.x()), GRBL::formatGcodeNumber(position.y()),
                       GRBL::formatGcodeNumber(position.z()),
                       valid ? QStringLiteral("true") : QStringLiteral("false")));
}
