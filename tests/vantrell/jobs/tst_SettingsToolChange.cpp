// The tool-change settings page: the first-use defaults, later starts that write nothing, the
// controls filled from the file and writing their keys, the script variables of the positions,
// positions that accept numbers only, the activation group, and the tool-changer state check.
#include "JobFixture.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/DialogCheckToolChange.h"
#include "vantrell/jobs/SettingsToolChange.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include "tests/support/TestMain.h"
#include <QValidator>

using Axis = VantrellSettings::Axis;
using JobFixture::evaluate;

namespace {

// A missing child ends the whole test program with its name, so callers use the result without a
// null check. T has to be the child's class or a base of it: the activation test asks for QWidget
// to reach controls of several kinds.
template<typename T>
T* child(const QWidget& page, const char* name)
{
    T* widget = page.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

// The raw bytes, so that a comparison notices a change to any key, not only to those a test thinks
// of. A file that cannot be opened reads as empty.
QByteArray fileContents()
{
    QFile file(VantrellSettings::fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sends key events instead of calling setText(), so that the validator and the signals of real
// editing take part. With everything selected, the first key replaces the old text. QLineEdit
// reports the end of editing on Return only while its validator accepts the text.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The change position first, then the sensor position. The names follow no single pattern: the
// sensor's x is lineEdit_pos_x, without the "probe" of its y and z, so they cannot be put together
// from the axis.
const char* const PositionFields[] = {"lineEdit_toolchange_x", "lineEdit_toolchange_y", "lineEdit_toolchange_z",
                                      "lineEdit_pos_x",        "lineEdit_probe_pos_y",  "lineEdit_probe_pos_z"};

} // namespace

// Each test and data row begins with an empty settings file, so the first page it builds goes
// through the first use. Tests about a later start build and drop one page, then store their
// values, and only then build the page they examine.
class TestSettingsToolChange : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanupTestCase();
    void firstUseWritesDefaults();
    void laterStartWritesNothing();
    void registersInHub();
    void methodButtons_data();
    void methodButtons();
    void positionWrittenAndInScript_data();
    void positionWrittenAndInScript();
    void positionsAcceptNumbersOnly_data();
    void positionsAcceptNumbersOnly();
    void storedTextThatIsNoNumber();
    void activationGroup();
    void startToolChosen();
    void stateCheck_data();
    void stateCheck();
    void stateCheckAnswers_data();
    void stateCheckAnswers();
};

// Qt Test calls this before every test function and every data row. The temporary QSettings writes
// the cleared state to the file when it is destroyed, at the end of the statement.
void TestSettingsToolChange::init()
{
    QSettings(VantrellSettings::fileName(), QSettings::IniFormat).clear();
}

// Called once after the last test, because the hub is a shared instance that the tests do not
// create anew.
void TestSettingsToolChange::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestSettingsToolChange::firstUseWritesDefaults()
{
    SettingsToolChange page;
    const QSettings file(VantrellSettings::fileName(), QSettings::IniFormat);
    // Compared as text below, since an INI file gives its values back as strings: false is read as
    // "false" and 0 as "0", which is also what toString() makes of the values here.
    const QVariantMap expected{{"toolchange_init", true},
                               {"toolchange_enabled", false},
                               {"toolchange_probe_x", 0},
                               {"toolchange_probe_y", 0},
                               {"toolchange_probe_z", 0},
                               {"toolchange_manual_x", 0},
                               {"toolchange_manual_y", 0},
                               {"toolchange_manual_z", 0},
                               {"toolchange_methode", 1},
                               {"toolchange_starttool", "none"},
                               {"toolchange_currenttool", ""},
                               {"toolchange_state", ""},
                               {"toolchange_auto_heigth_enable", false}};
    // The count finds a key written beyond this list; the loop finds one that is missing or has
    // another value, except that a missing key reads as empty text, like the two empty defaults.
    QCOMPARE(file.allKeys().size(), expected.size());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(file.value(it.key()).toString(), it.value().toString());

    auto* combo = child<QComboBox>(page, "comboBox_start_tool");
    QCOMPARE(comboTexts(combo), QStringList{"none"});
    QCOMPARE(combo->currentIndex(), 0);
    // "none" carries no item data, while the row of a tool carries its number there.
    QVERIFY(!combo->itemData(0).isValid());
    QVERIFY(child<QRadioButton>(page, "radioButton_sensor")->isChecked());
    QVERIFY(!child<QRadioButton>(page, "radioButton_toolchange_enable")->isChecked());
    for (const char* name : PositionFields)
        QCOMPARE(child<QLineEdit>(page, name)->text(), QStringLiteral("0"));
    // With numbers the sum is 0; three JavaScript strings would be joined to "000".
    QCOMPARE(evaluate(QStringLiteral("[probe.x + probe.y + probe.z]")), QStringLiteral("0"));
    // The ',' turns the sum into text, so both flags show in one result: 0 and 0 give "0,0", where
    // booleans would give "false,false".
    QCOMPARE(evaluate(QStringLiteral("[toolchange.enable + ',' + toolchange.autoh]")), QStringLiteral("0,0"));
}

void TestSettingsToolChange::laterStartWritesNothing()
{
    { SettingsToolChange first; }
    // Each setting stored here differs from its first-use default, so a page that wrote these
    // defaults again would change the file.
    VantrellSettings::setToolchangeEnabled(true);
    VantrellSettings::setToolchangeMethode(SettingsToolChange::Automatic);
    VantrellSettings::setToolchangeStarttool(QStringLiteral("7"));
    // The state is stored in exactly this spelling; the tool-changer check is tested with the same
    // text.
    VantrellSettings::setToolchangeState(QStringLiteral("unkown"));
    VantrellSettings::setToolchangeProbe(Axis::Z, QStringLiteral("-30.5"));
    VantrellSettings::setToolchangeAutoHeigthEnable(true);
    // Neither in numeric order (2, 7, 10) nor in text order (10, 2, 7), so a page that sorted the
    // tools by itself could differ from toolNumbers().
    for (const QString& nr : {QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("10")})
        VantrellSettings::writeTool(nr, QStringLiteral("note ") + nr, QStringLiteral("G0 X") + nr, QString());
    // Taken after the last setter and before the page is built, so that a difference can only come
    // from the constructor.
    const QByteArray before = fileContents();

    SettingsToolChange page;
    QCOMPARE(fileContents(), before);
    auto* combo = child<QComboBox>(page, "comboBox_start_tool");
    // "none", then the tools in the order the file gives them.
    QCOMPARE(comboTexts(combo), QStringList{"none"} + VantrellSettings::toolNumbers());
    // Without this, an empty tool list would satisfy the comparison above and leave the loop below
    // little to check.
    QCOMPARE(VantrellSettings::toolNumbers().size(), 3);
    // Starts at 1, because row 0 is "none" and has no data.
    for (int i = 1; i < combo->count(); ++i)
        QCOMPARE(combo->itemData(i).toString(), combo->itemText(i));
    QCOMPARE(combo->currentText(), QStringLiteral("7"));
    QVERIFY(child<QRadioButton>(page, "radioButton_auto")->isChecked());
    QVERIFY(child<QRadioButton>(page, "radioButton_auto_tool_heigth")->isChecked());
    QCOMPARE(child<QLineEdit>(page, "lineEdit_probe_pos_z")->text(), QStringLiteral("-30.5"));
    QCOMPARE(evaluate(QStringLiteral("[probe.z]")), QStringLiteral("-30.5"));
    QCOMPARE(evaluate(QStringLiteral("[toolchange.enable + ',' + toolchange.autoh]")), QStringLiteral("1,1"));

    // A start tool without its row leaves "none" selected and the key as it was.
    VantrellSettings::setToolchangeStarttool(QStringLiteral("99"));
    // Built while the first page still exists; only the new page's combo box is examined.
    SettingsToolChange again;
    QCOMPARE(child<QComboBox>(again, "comboBox_start_tool")->currentIndex(), 0);
    QCOMPARE(VantrellSettings::toolchangeStarttool(), QStringLiteral("99"));
}

// Building the page is enough to register it: nothing else is called before the hub is asked, and
// the hub has to return this very object.
void TestSettingsToolChange::registersInHub()
{
    SettingsToolChange page;
    QCOMPARE(Maschine::instance()->getSettingsToolChange(), &page);
}

void TestSettingsToolChange::methodButtons_data()
{
    QTest::addColumn<int>("methode");
    QTest::addColumn<QString>("checked");
    QTest::newRow("0: the hidden button") << 0 << "radioButton_manual";
    QTest::newRow("1: manual tool change") << 1 << "radioButton_sensor";
    QTest::newRow("2: automatic") << 2 << "radioButton_auto";
    // 5 belongs to none of the buttons, so the button preset in the form stays checked, as it does
    // for 0.
    QTest::newRow("other: the form's default") << 5 << "radioButton_manual";
}

void TestSettingsToolChange::methodButtons()
{
    QFETCH(int, methode);
    QFETCH(QString, checked);
    { SettingsToolChange first; }
    VantrellSettings::setToolchangeEnabled(true);
    VantrellSettings::setToolchangeMethode(methode);
    SettingsToolChange page;
    // Shown first, because a child of a hidden window reports isVisible() as false whatever its
    // own setting, and the check of the hidden button would prove nothing.
    page.show();
    QVERIFY(page.findChild<QRadioButton*>(checked)->isChecked());
    QVERIFY(!child<QRadioButton>(page, "radioButton_manual")->isVisible());

    // Clicking a method writes only its value.
    const QByteArray before = fileContents();
    // This order makes the second click a real change in every row: after it, sensor is never the
    // checked button. In the row for 2 this first click changes nothing, and the key already holds
    // 2.
    child<QRadioButton>(page, "radioButton_auto")->click();
    QCOMPARE(VantrellSettings::toolchangeMethode(), 2);
    child<QRadioButton>(page, "radioButton_sensor")->click();
    QCOMPARE(VantrellSettings::toolchangeMethode(), 1);
    // With the starting value put back, the bytes have to match, so a click that touched another
    // key shows here. It also shows that the page had left a value such as 5 in the file as it
    // was.
    VantrellSettings::setToolchangeMethode(methode);
    QCOMPARE(fileContents(), before);
}

void TestSettingsToolChange::positionWrittenAndInScript_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("variable");
    QTest::newRow("manual x") << "lineEdit_toolchange_x" << "toolchange_manual_x" << "toolchange.x";
    QTest::newRow("manual y") << "lineEdit_toolchange_y" << "toolchange_manual_y" << "toolchange.y";
    QTest::newRow("manual z") << "lineEdit_toolchange_z" << "toolchange_manual_z" << "toolchange.z";
    // The sensor's fields store under toolchange_probe_*, and their variables belong to probe, not
    // to toolchange.
    QTest::newRow("sensor x") << "lineEdit_pos_x" << "toolchange_probe_x" << "probe.x";
    QTest::newRow("sensor y") << "lineEdit_probe_pos_y" << "toolchange_probe_y" << "probe.y";
    QTest::newRow("sensor z") << "lineEdit_probe_pos_z" << "toolchange_probe_z" << "probe.z";
}

void TestSettingsToolChange::positionWrittenAndInScript()
{
    QFETCH(QString, field);
    QFETCH(QString, key);
    QFETCH(QString, variable);
    { SettingsToolChange first; }
    // The sensor fields are disabled while the tool change is off, and a disabled field takes no
    // typed keys.
    VantrellSettings::setToolchangeEnabled(true);
    SettingsToolChange page;
    page.show();
    // The field needs the keyboard focus for typing, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    typeInto(page.findChild<QLineEdit*>(field), QStringLiteral("12.5"));
    // Read through a new QSettings by the key's literal name, so that a wrong key in the page
    // cannot be hidden by a getter.
    QCOMPARE(QSettings(VantrellSettings::fileName(), QSettings::IniFormat).value(key).toString(),
             QStringLiteral("12.5"));
    QCOMPARE(evaluate(QLatin1Char('[') + variable + QLatin1Char(']')), QStringLiteral("12.5"));
    // The other values stay as stored.
    QCOMPARE(evaluate(QStringLiteral("[toolchange.enable]")), QStringLiteral("1"));
}

void TestSettingsToolChange::positionsAcceptNumbersOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    QTest::newRow("integer") << "-30" << int(QValidator::Acceptable);
    QTest::newRow("decimal") << "12.5" << int(QValidator::Acceptable);
    QTest::newRow("leading point") << ".5" << int(QValidator::Acceptable);
    // Intermediate means that more typing can still make it a number, as "-" becomes "-30". The
    // field lets it stand but does not report editing as finished on Return.
    QTest::newRow("a sign alone") << "-" << int(QValidator::Intermediate);
    QTest::newRow("empty") << "" << int(QValidator::Intermediate);
    QTest::newRow("a further G-code word") << "5 M3" << int(QValidator::Invalid);
    // A QDoubleValidator with its default notation accepts 1e3, and in a locale with a decimal
    // comma it accepts 1,5; this row and the next rule out both.
    QTest::newRow("exponent") << "1e3" << int(QValidator::Invalid);
    QTest::newRow("decimal comma") << "1,5" << int(QValidator::Invalid);
    QTest::newRow("script") << "1};alert(1);{" << int(QValidator::Invalid);
    QTest::newRow("expression") << "[1+1]" << int(QValidator::Invalid);
}

void TestSettingsToolChange::positionsAcceptNumbersOnly()
{
    QFETCH(QString, text);
    QFETCH(int, state);
    SettingsToolChange page;
    for (const char* name : PositionFields) {
        // validate() takes the text and the cursor position by reference and may change them, so
        // each field gets fresh copies.
        QString input = text;
        int position = 0;
        QCOMPARE(int(child<QLineEdit>(page, name)->validator()->validate(input, position)), state);
    }
}

void TestSettingsToolChange::storedTextThatIsNoNumber()
{
    { SettingsToolChange first; }
    // Gives the variable a known value other than the default 0, so that "kept its value" can be
    // told from "was set to 0".
    VantrellSettings::setToolchangeManual(Axis::X, QStringLiteral("7"));
    SettingsToolChange page;
    QCOMPARE(evaluate(QStringLiteral("[toolchange.x]")), QStringLiteral("7"));
    // A file edited by hand: the statement fails and the variable keeps its value.
    VantrellSettings::setToolchangeManual(Axis::X, QStringLiteral("1};var injected = 1;{"));
    SettingsToolChange edited;
    QCOMPARE(evaluate(QStringLiteral("[toolchange.x]")), QStringLiteral("7"));
    // typeof gives "undefined" for a name that was never declared, where reading the name itself
    // would throw. It shows that the part after the first brace did not run either.
    QCOMPARE(evaluate(QStringLiteral("[typeof injected]")), QStringLiteral("undefined"));
}

void TestSettingsToolChange::activationGroup()
{
    SettingsToolChange page;
    // Follows the switch. The sensor position belongs here, but the manual change position does
    // not: it stays editable with the tool change off.
    const char* const group[] = {"lineEdit_pos_x",      "lineEdit_probe_pos_y",         "lineEdit_probe_pos_z",
                                 "radioButton_sensor",  "radioButton_auto",             "comboBox_start_tool",
                                 "radioButton_auto_tool_heigth", "pushButton_addtool", "label_4"};
    const char* const always[] = {"lineEdit_toolchange_x", "lineEdit_toolchange_y", "lineEdit_toolchange_z",
                                  "radioButton_toolchange_enable"};
    auto* toggle = child<QRadioButton>(page, "radioButton_toolchange_enable");
    // The page starts with the switch off, so the first click turns it on and the second off. Qt
    // lets a click uncheck a radio button only if it is not in an exclusive group with others, so
    // the switch must stay apart from the method buttons.
    for (const bool enabled : {true, false}) {
        toggle->click();
        QCOMPARE(toggle->isChecked(), enabled);
        QCOMPARE(VantrellSettings::toolchangeEnabled(), enabled);
        QCOMPARE(evaluate(QStringLiteral("[toolchange.enable]")), QString::number(int(enabled)));
        // isEnabled() takes the parents into account, so it does not matter whether a control is
        // disabled itself or through its container; unlike isVisible(), it needs no shown window.
        for (const char* name : group)
            QVERIFY2(child<QWidget>(page, name)->isEnabled() == enabled, name);
        for (const char* name : always)
            QVERIFY2(child<QWidget>(page, name)->isEnabled(), name);
    }
}

void TestSettingsToolChange::startToolChosen()
{
    { SettingsToolChange first; }
    // The combo box belongs to the activation group and takes no keys while the tool change is
    // off.
    VantrellSettings::setToolchangeEnabled(true);
    VantrellSettings::writeTool(QStringLiteral("3"), QString(), QString(), QString());
    SettingsToolChange page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* combo = child<QComboBox>(page, "comboBox_start_tool");
    combo->setFocus();
    // Moves from "none" in row 0 to the only tool in row 1. A key press counts as the user's
    // choice, for which QComboBox also emits activated; setCurrentIndex() would not emit it.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("3"));
    QCOMPARE(VantrellSettings::toolchangeStarttool(), QStringLiteral("3"));
    QTest::keyClick(combo, Qt::Key_Up);
    // Going back to row 0 stores the text "none", not an empty value, although the row has no item
    // data.
    QCOMPARE(VantrellSettings::toolchangeStarttool(), QStringLiteral("none"));
}

void TestSettingsToolChange::stateCheck_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("methode");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("shown");
    // The only row that shows the dialog: tool change on, method 2 and the state "unkown". Each
    // row below changes just one of the three, and that alone keeps the dialog away.
    QTest::newRow("automatic, unknown state") << true << 2 << "unkown" << true;
    QTest::newRow("automatic, known state") << true << 2 << "" << false;
    QTest::newRow("tool change off") << false << 2 << "unkown" << false;
    QTest::newRow("manual method") << true << 1 << "unkown" << false;
    QTest::newRow("hidden method") << true << 0 << "unkown" << false;
}

void TestSettingsToolChange::stateCheck()
{
    QFETCH(bool, enabled);
    QFETCH(int, methode);
    QFETCH(QString, state);
    QFETCH(bool, shown);
    SettingsToolChange page;
    // Stored after the page was built, so the check has to read the settings when it is called,
    // not rely on what the constructor read.
    VantrellSettings::setToolchangeEnabled(enabled);
    VantrellSettings::setToolchangeMethode(methode);
    VantrellSettings::setToolchangeState(state);
    // The dialog is a child of the page and exists before the first check; the check only shows
    // it.
    auto* dialog = page.findChild<DialogCheckToolChange*>();
    QVERIFY(dialog);
    page.checkToolChangerState();
    // The dialog is a window of its own, so it can be visible although the page was never shown.
    // It is not modal, and the check returns without waiting for an answer.
    QCOMPARE(dialog->isVisible(), shown);
    QVERIFY(!dialog->isModal());
    // Closed by its window button, it comes again at the next check.
    dialog->close();
    page.checkToolChangerState();
    QCOMPARE(dialog->isVisible(), shown);
    // Closing the dialog is no answer, so the stored state stays as it was.
    QCOMPARE(VantrellSettings::toolchangeState(), state);
}

// Both buttons clear the state; they differ in what becomes of the recorded tool "4". The cassette
// button empties the key, the spindle button leaves it.
void TestSettingsToolChange::stateCheckAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("currentTool");
    QTest::newRow("in the cassette: no current tool") << "pushButton_kasette" << "";
    QTest::newRow("still clamped: the recorded tool") << "pushButton_spindle" << "4";
}

void TestSettingsToolChange::stateCheckAnswers()
{
    QFETCH(QString, button);
    QFETCH(QString, currentTool);
    SettingsToolChange page;
    VantrellSettings::setToolchangeEnabled(true);
    VantrellSettings::setToolchangeMethode(SettingsToolChange::Automatic);
    VantrellSettings::setToolchangeState(QStringLiteral("unkown"));
    VantrellSettings::setToolchangeCurrenttool(QStringLiteral("4"));
    page.checkToolChangerState();
    auto* dialog = page.findChild<DialogCheckToolChange*>();
    QVERIFY(dialog->isVisible());
    // The click is handled before click() returns, so the closed dialog and the stored answer can
    // be checked at once.
    dialog->findChild<QPushButton*>(button)->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(VantrellSettings::toolchangeState(), QString());
    QCOMPARE(VantrellSettings::toolchangeCurrenttool(), currentTool);
    // The tool change is still on and automatic; only the cleared state keeps the dialog from
    // coming back.
    page.checkToolChangerState();
    QVERIFY(!dialog->isVisible());
}

TEST_MAIN(TestSettingsToolChange)
#include "tst_SettingsToolChange.moc"
