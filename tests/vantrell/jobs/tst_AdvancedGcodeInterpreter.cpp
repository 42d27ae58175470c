// The script interpreter: bracketed expressions, runaway scripts, a script slowed down by busy
// programs, the last probe, variables kept in the settings file, refused variable names and what
// scripts can reach of the script objects.
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/AdvancedGcodeInterpreter.h"
#include "vantrell/jobs/DialogInterpreter.h"
#include "vantrell/jobs/FormScriptInput.h"
#include "vantrell/platform/ProcessorTimeLimit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include "tests/support/BusyPrograms.h"
#include "tests/support/TestMain.h"

#include <cmath>

#include <pthread.h>
#include <sched.h>

namespace {

// A JavaScript string literal for the text.
QString quoted(QString text)
{
    // Backslashes are doubled before the quotes are escaped. The other way round, the backslash
    // put before a quote would be doubled too: it's would become 'it\\'s', whose literal ends
    // right after the t, instead of 'it\'s'.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// Names only, in the order the settings hand them out, which need not be the order of saving.
QStringList savedNames()
{
    QStringList names;
    for (const auto& variable : VantrellSettings::scriptVariables())
        names.append(variable.first);
    return names;
}

// The input rows of every script dialog in the program.
int inputRows()
{
    // Counts over all dialogs still alive, so a caller has to compare with a count taken
    // beforehand rather than with a fixed number.
    int rows = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<DialogInterpreter*>(window))
            rows += window->findChildren<FormScriptInput*>().size();
    }
    return rows;
}

} // namespace

// Every test makes its own interpreter, so script variables can pass from one row to the next only
// through the settings file, which init() clears.
class TestAdvancedGcodeInterpreter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanupTestCase();

    void evaluate_data();
    void evaluate();
    void runawayScriptIsInterrupted_data();
    void runawayScriptIsInterrupted();
    void busyMachineOnlySlowsAScript();
    void lastProbe_data();
    void lastProbe();
    void savedVariablesComeBack();
    void variableNames_data();
    void variableNames();
    void scriptObjects_data();
    void scriptObjects();
    void scriptObjectsCannotBeDestroyed();
};

void TestAdvancedGcodeInterpreter::init()
{
    // QtTest calls init() before each data row as well as before each plain test. Without the
    // removal, a variable saved by one row would show up in savedNames() and in the engines of
    // later rows.
    QSettings settings(VantrellSettings::fileName(), QSettings::IniFormat);
    settings.remove(QStringLiteral("script"));
}

void TestAdvancedGcodeInterpreter::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestAdvancedGcodeInterpreter::evaluate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("sum") << "[1+2]" << "3";
    QTest::newRow("binary fraction") << "[0.1*3]" << "0.3";
    QTest::newRow("six significant digits") << "[1/3]" << "0.333333";
    QTest::newRow("large number without exponent") << "[1e7]" << "10000000";
    // Together with the row before, this pins the number format: 1e7 keeps all its eight digits
    // and 1e-9 becomes a plain 0, so no exponent gets into the result.
    QTest::newRow("tiny residue") << "[1e-9]" << "0";
    QTest::newRow("negative") << "[-2.5*2]" << "-5";
    QTest::newRow("double-quoted string") << "[\"X12\"]" << "X12";
    QTest::newRow("single-quoted string") << "['abc']" << "abc";
    // From here on, values that are neither finite numbers nor strings give empty text. Syntax and
    // thrown errors do the same, and evaluate() still expects ok to be true for all of them.
    QTest::newRow("boolean") << "[true]" << "";
    QTest::newRow("undefined variable") << "[no_such_variable]" << "";
    // The parentheses matter: a bare {x: 1} would be read as a block with a label and give 1
    // instead of an object.
    QTest::newRow("object") << "[({x: 1})]" << "";
    QTest::newRow("division by zero") << "[1/0]" << "";
    QTest::newRow("not a number") << "[0/0]" << "";
    QTest::newRow("syntax error") << "[1+]" << "";
    QTest::newRow("thrown error") << "[null.x]" << "";
    // The group must end at the matching bracket, not the first closing one: its content is
    // [10,20,30][1], which gives 20.
    QTest::newRow("array indexing") << "[[10,20,30][1]]" << "20";
    QTest::newRow("nested brackets in a string") << "['a[b]c']" << "a[b]c";
    QTest::newRow("text outside dropped") << "G1 X[1+1] F100" << "2";
    // The results are joined with nothing between them: 1 and 2 make 12, and the letters outside
    // the brackets are lost.
    QTest::newRow("two groups joined") << "X[1]Y[2]" << "12";
    QTest::newRow("no group") << "G0 X1" << "";
    QTest::newRow("empty group") << "[]" << "";
    // A closing bracket with no opening one before it spoils the whole text: the well-formed [5]
    // after it gives nothing either.
    QTest::newRow("unbalanced close first") << "]X[5]" << "";
}

void TestAdvancedGcodeInterpreter::evaluate()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    AdvancedGcodeInterpreter interpreter;
    // Starts as the opposite of what is expected, so the check below also proves that the call
    // sets it.
    bool ok = false;
    QCOMPARE(interpreter.evaluateExpression(text, &ok), result);
    QVERIFY(ok);
}

void TestAdvancedGcodeInterpreter::runawayScriptIsInterrupted_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("endless loop") << "X[while (true) {}]";
    // The first group alone would give 1, but an interruption discards the whole result, not just
    // the group that ran too long.
    QTest::newRow("after a good group") << "X[1]Y[for (;;) {}]";
    // i runs through 0 to 9 over and over, so the condition never fails. The row also shows that a
    // group may hold statements, with the last expression as its value.
    QTest::newRow("endless variable") << "[var i = 0; while (i >= 0) { i = (i + 1) % 10; } i]";
}

void TestAdvancedGcodeInterpreter::runawayScriptIsInterrupted()
{
    QFETCH(QString, text);
    AdvancedGcodeInterpreter interpreter;
    bool ok = true;
    QCOMPARE(interpreter.evaluateExpression(text, &ok), QString());
    QVERIFY(!ok);

    // The engine works again afterwards, for statements and expressions.
    interpreter.runScript(QStringLiteral("var after = 7;"));
    // ok is still false from the interrupted call, so this call has to set it to true again.
    QCOMPARE(interpreter.evaluateExpression(QStringLiteral("[after+1]"), &ok), QStringLiteral("8"));
    QVERIFY(ok);
}

void TestAdvancedGcodeInterpreter::busyMachineOnlySlowsAScript()
{
    // A script that needs a quarter of its limit of processor time, on a processor that this
    // thread shares with eight busy programs: by the clock it takes longer than its limit (some
    // nine times its processor time), by the processor time it uses it does not, and it gives its
    // value. It stays far from the clock's own limit of ten limits.
    cpu_set_t allowed;
    QCOMPARE(pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed), 0);
    int processor = 0;
    // Ends at the lowest processor this thread may use; a running thread is allowed at least one.
    while (!CPU_ISSET(processor, &allowed))
        ++processor;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    QCOMPARE(pthread_setaffinity_np(pthread_self(), sizeof one, &one), 0);
    // A failed QCOMPARE or QVERIFY returns from the function at once. The guard gives the thread
    // its processors back on that path too, so later tests don't stay pinned to one.
    const auto restoreAffinity = qScopeGuard([&allowed] { pthread_setaffinity_np(pthread_self(), sizeof allowed, &allowed); });

    AdvancedGcodeInterpreter interpreter;
    // The closing 'done' is the value of the group, so a script that was cut short can't pass for
    // a finished one. The remainder by 7 keeps s small however many rounds run.
    const auto script = [](qint64 rounds) {
        return QStringLiteral("G0 X[var s = 0; for (var i = 0; i < %1; ++i) s = (s + i) % 7; 'done']").arg(rounds);
    };
    // Rounds for a quarter of the limit, from a run of at least 50 ms.
    qint64 rounds = 100000;
    qint64 used = 0;
    // Doubles before the first run, so the smallest measured run has 200000 rounds. The time is
    // this thread's processor time, which other programs on the machine hardly affect.
    while (used < 50000000) {
        rounds *= 2;
        const qint64 start = ProcessorTimeLimit::threadNs();
        QCOMPARE(interpreter.evaluateExpression(script(rounds)), QStringLiteral("done"));
        used = ProcessorTimeLimit::threadNs() - start;
    }
    const std::chrono::nanoseconds target = AdvancedGcodeInterpreter::ScriptTimeLimit / 4;
    // Scales the last run in proportion: if 1600000 rounds had used 80 ms and the target were 500
    // ms, this would give 10000000 rounds.
    rounds = qint64(double(rounds) * double(target.count()) / double(used));

    // Started from this thread, the busy programs share its one processor.
    BusyPrograms busy(8);
    QVERIFY(busy.started());
    QElapsedTimer clock;
    clock.start();
    bool ok = false;
    QCOMPARE(interpreter.evaluateExpression(script(rounds), &ok), QStringLiteral("done"));
    QVERIFY(ok);
    // Otherwise the test showed nothing.
    QVERIFY2(clock.elapsed() > AdvancedGcodeInterpreter::ScriptTimeLimit.count(),
             qPrintable(QStringLiteral("the script took %1 ms").arg(clock.elapsed())));
}

void TestAdvancedGcodeInterpreter::lastProbe_data()
{
    QTest::addColumn<QVector4D>("position");
    QTest::addColumn<QString>("coordinates");
    QTest::addColumn<QString>("valid");
    // The fourth component carries the contact flag. The coordinates are fractions a float holds
    // exactly; 0.1f, say, would turn into a longer number once widened to double.
    QTest::newRow("contact") << QVector4D(1.5f, -2.0f, 3.25f, 1.0f) << "1.5,-2,3.25"
                             << "yes";
    QTest::newRow("no contact") << QVector4D(10.0f, 20.0f, -5.125f, 0.0f) << "10,20,-5.125"
                                << "no";
    // NaN is unequal to zero, and a flag that can't be read is expected to count as contact.
    QTest::newRow("unreadable flag") << QVector4D(0.0f, 0.0f, 0.0f, std::nanf("")) << "0,0,0"
                                     << "yes";
}

void TestAdvancedGcodeInterpreter::lastProbe()
{
    QFETCH(QVector4D, position);
    QFETCH(QString, coordinates);
    QFETCH(QString, valid);
    AdvancedGcodeInterpreter interpreter;
    interpreter.setLastProbePos(position);
    // The outer brackets mark the group, the inner ones are a JavaScript array. join() makes one
    // string of it, so the coordinates don't go through the rounding of number results.
    QCOMPARE(interpreter.evaluateExpression(QStringLiteral("[[last_probe_.x, last_probe_.y, last_probe_.z].join()]")),
             coordinates);
    // Strict comparison, so a flag that is merely truthy, such as 1, would give 'other' and fail.
    QCOMPARE(interpreter.evaluateExpression(QStringLiteral("[last_probe_.valid === true ? 'yes' : "
                                                           "last_probe_.valid === false ? 'no' : 'other']")),
             valid);
}

void TestAdvancedGcodeInterpreter::savedVariablesComeBack()
{
    {
        // This interpreter is gone before the next one is made, so what the second one knows can
        // only come from the settings file.
        AdvancedGcodeInterpreter interpreter;
        interpreter.runScript(
            QStringLiteral("data.save('depth', '12'); data.save('word', 'hello'); data.save('label', \"'abc'\");"));
    }
    // Saved as depth, word, label, but listed alphabetically.
    QCOMPARE(savedNames(), (QStringList{"depth", "label", "word"}));

    AdvancedGcodeInterpreter interpreter;
    // The saved text is evaluated as an expression: 12 + 1 gives 13, where a string would have
    // given 121.
    QCOMPARE(interpreter.evaluateExpression(QStringLiteral("[depth + 1]")), QStringLiteral("13")); // a number
    // The saved text includes its single quotes, which make it a string literal. The unquoted
    // hello below is the name of an unknown variable, so word stays undefined.
    QCOMPARE(interpreter.evaluateExpression(QStringLiteral("[label]")), QStringLiteral("abc"));
    QCOMPARE(interpreter.evaluateExpression(QStringLiteral("[typeof word]")), QStringLiteral("undefined"));

    // data.load defines them again in a running engine.
    interpreter.runScript(QStringLiteral("depth = 0; data.load();"));
    QCOMPARE(interpreter.evaluateExpression(QStringLiteral("[depth]")), QStringLiteral("12"));
}

void TestAdvancedGcodeInterpreter::variableNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "feed" << true;
    QTest::newRow("underscore and digit") << "_x1" << true;
    QTest::newRow("dollar") << "$z" << true;
    QTest::newRow("letters beyond ASCII") << QStringLiteral("höhe") << true;
    QTest::newRow("leading digit") << "1x" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("space") << "a b" << false;
    QTest::newRow("minus") << "a-b" << false;
    QTest::newRow("reserved word") << "while" << false;
    QTest::newRow("literal") << "true" << false;
    // A variable of this name would hide the dialog object from scripts; the last check in
    // variableNames() looks for that.
    QTest::newRow("script object") << "dialog" << false;
    // Pasted unchecked into a declaration such as "var NAME = 2", this name and the next would
    // define a variable called injected, which is what variableNames() looks for.
    QTest::newRow("injection") << "a = 1, injected" << false;
    QTest::newRow("statement") << "x; injected" << false;
}

void TestAdvancedGcodeInterpreter::variableNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(AdvancedGcodeInterpreter::isVariableName(name), accepted);

    {
        // From a script: data.save and dialog.addInput.
        AdvancedGcodeInterpreter interpreter;
        const int rows = inputRows();
        // Both calls are in one script, so a refused name must not throw in a way that matters to
        // the counts below: neither a saved variable nor an input row may appear.
        interpreter.runScript(QStringLiteral("data.save(%1, '2'); dialog.addInput(%1, 'label');").arg(quoted(name)));
        QCOMPARE(savedNames().contains(name), accepted);
        QCOMPARE(inputRows(), rows + (accepted ? 1 : 0));
    }

    // From the settings file, written there by hand.
    if (!name.isEmpty()) {
        // The empty name is left out because "script/" alone names no variable. The block closes
        // the settings before the next interpreter reads them.
        QSettings settings(VantrellSettings::fileName(), QSettings::IniFormat);
        settings.setValue(QLatin1String("script/") + name, QStringLiteral("2"));
    }
    AdvancedGcodeInterpreter interpreter;
    // A refused name can't be looked up itself: typeof 1x is a syntax error and would give empty
    // text, not "undefined".
    const QString read = QStringLiteral("[typeof %1]").arg(accepted ? name : QStringLiteral("injected"));
    QCOMPARE(interpreter.evaluateExpression(read), accepted ? QStringLiteral("number") : QStringLiteral("undefined"));
    QCOMPARE(interpreter.evaluateExpression(QStringLiteral("[typeof dialog.addInput]")), QStringLiteral("function"));
}

void TestAdvancedGcodeInterpreter::scriptObjects_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("type");
    for (const char* name : {"addInput", "addInfo", "show", "close"})
        QTest::newRow(name) << QStringLiteral("dialog.") + QLatin1String(name) << "function";
    for (const char* name : {"save", "load"})
        QTest::newRow(name) << QStringLiteral("data.") + QLatin1String(name) << "function";
    // Members that a widget or its class would offer, but that scripts must not see.
    for (const char* name : {"deleteLater", "setStyleSheet", "exec", "accept", "setVisible", "on_pushButton_clicked"})
        QTest::newRow(name) << QStringLiteral("dialog.") + QLatin1String(name) << "undefined";
    QTest::newRow("data.deleteLater") << "data.deleteLater"
                                      << "undefined";
    // Assigns and reads back in one expression. The assignment has to be ignored silently: if it
    // threw, the result would be empty text instead of "undefined".
    QTest::newRow("frozen") << "(dialog.extra = 1, dialog.extra)"
                            << "undefined";
}

void TestAdvancedGcodeInterpreter::scriptObjects()
{
    QFETCH(QString, expression);
    QFETCH(QString, type);
    AdvancedGcodeInterpreter interpreter;
    QCOMPARE(interpreter.evaluateExpression(QStringLiteral("[typeof ") + expression + QLatin1Char(']')), type);
}

void TestAdvancedGcodeInterpreter::scriptObjectsCannotBeDestroyed()
{
    AdvancedGcodeInterpreter interpreter;
    interpreter.runScript(QStringLiteral("dialog.destroy();"));
    // A script of its own, so that an error thrown by the first call can't skip this one.
    interpreter.runScript(QStringLiteral("data.destroy();"));
    // Deferred deletions wait for an event loop, and none runs here. Delivering them now makes any
    // deletion the calls may have scheduled happen before the objects are used again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // data.save comes second in the same script, so the saved name shows that both objects still
    // work: an error from dialog.addInfo would have kept it from running.
    interpreter.runScript(QStringLiteral("dialog.addInfo('still here'); data.save('still', '1');"));
    QCOMPARE(savedNames(), QStringList{"still"});
}

TEST_MAIN(TestAdvancedGcodeInterpreter)
#include "tst_AdvancedGcodeInterpreter.moc"
