// The tool library on the tool-change settings page: a new row and its "tool/new" entry, numbering
// and renumbering that move every key, a number already used, edits written at once, deletion,
// and the start-tool list following the rows' numbers.
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/SettingsTool.h"
#include "vantrell/jobs/SettingsToolChange.h"

#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include "tests/support/TestMain.h"

namespace {

// The keys of the group "tool" with their values.
QMap<QString, QString> toolKeys()
{
    // Reads the file directly and not through the per-tool getters, so leftover keys show up in
    // the comparison too.
    QSettings settings(VantrellSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("tool"));
    QMap<QString, QString> keys;
    // allKeys also lists nested keys, relative to the group: "5" as well as "5/notiz". The map
    // sorts them, so the comparison does not depend on their order in the file.
    const QStringList all = settings.allKeys();
    for (const QString& key : all)
        keys.insert(key, settings.value(key).toString());
    return keys;
}

// A tool consists of four keys: its bare number with the value "0" and three texts below it. The
// bare key is easy to forget when an entry is moved or deleted, hence the exact comparison with
// this map.
QMap<QString, QString> toolEntry(const QString& nr, const QString& notiz, const QString& gcode, const QString& store)
{
    return {{nr, QStringLiteral("0")},
            {nr + QStringLiteral("/notiz"), notiz},
            {nr + QStringLiteral("/gcode"), gcode},
            {nr + QStringLiteral("/gcode_store"), store}};
}

// The left map is taken by value and so stays unchanged for the caller. If both hold the same key,
// the value of the right one wins.
QMap<QString, QString> operator+(QMap<QString, QString> a, const QMap<QString, QString>& b)
{
    a.insert(b);
    return a;
}

// The page, shown.
struct Page
{
    // The page is shown so that its fields can take the focus and keystrokes. The tests write
    // their tools before they create a Page, because the rows are there as soon as it exists.
    Page() { page.show(); }

    // The rows in list order.
    QList<SettingsTool*> rows() const
    {
        QList<SettingsTool*> list;
        // The name belongs to a widget, despite its wording; the rows are in the layout of that
        // widget.
        QLayout* layout = page.findChild<QWidget*>(QStringLiteral("verticalLayout_tools_2"))->layout();
        // A layout item need not hold a widget. For a spacer widget() is null, the cast gives null
        // again and the item is skipped.
        for (int i = 0; i < layout->count(); ++i)
            if (auto* row = qobject_cast<SettingsTool*>(layout->itemAt(i)->widget()))
                list.append(row);
        return list;
    }

    QStringList startTools() const
    {
        const auto* combo = page.findChild<QComboBox*>(QStringLiteral("comboBox_start_tool"));
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    }

    SettingsToolChange page;
};

// Searched below the row and not below the page, since the field has the same object name in each
// row.
QLineEdit* numberField(SettingsTool* row)
{
    return row->findChild<QLineEdit*>(QStringLiteral("lineEdit_tool"));
}

// Selecting the old content first makes the typed number replace it, including a message left in
// the field. Return then finishes the edit as a user would; QLineEdit reports it only if the
// validator accepts the text.
void number(SettingsTool* row, const QString& nr)
{
    QLineEdit* edit = numberField(row);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, nr);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class TestToolLibrary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanupTestCase();
    void addedRowNumbered();
    void rowsInFileOrder();
    void renumberMovesAllKeys();
    void numberInUseRefused();
    void editsWrittenAtOnce();
    void deleteRemovesRowAndKeys();
    void numberFieldTakesIntegersOnly();
};

// Runs before each test, so each one starts with an empty library. The two switches set here lie
// outside the "tool" group and do not turn up in toolKeys().
void TestToolLibrary::init()
{
    QSettings(VantrellSettings::fileName(), QSettings::IniFormat).clear();
    // Tool change on: "Add Tool" is enabled.
    VantrellSettings::setToolchangeInit(true);
    VantrellSettings::setToolchangeEnabled(true);
}

void TestToolLibrary::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestToolLibrary::addedRowNumbered()
{
    VantrellSettings::writeTool(QStringLiteral("2"), QStringLiteral("drill"), QString(), QString());
    Page page;
    page.page.findChild<QPushButton*>(QStringLiteral("pushButton_addtool"))->click();
    const QList<SettingsTool*> rows = page.rows();
    QCOMPARE(rows.size(), 2);
    // The new row is placed above the existing ones.
    SettingsTool* added = rows.first();
    QCOMPARE(added->getNr(), QStringLiteral("new"));
    QCOMPARE(numberField(added)->text(), QString());
    // An added row opens with its G-code part unfolded, unlike the rows loaded from the file.
    QVERIFY(!added->findChild<QWidget*>(QStringLiteral("widget_gcode"))->isHidden());
    QCOMPARE(toolKeys(), toolEntry("2", "drill", "", "") + (toolEntry("new", "____New Tool____", "", "")));
    // Without a number the row is not a start tool.
    QCOMPARE(page.startTools(), (QStringList{"none", "2"}));

    number(added, QStringLiteral("5"));
    QCOMPARE(added->getNr(), QStringLiteral("5"));
    // The whole "new" entry has moved to 5. A key left under "new" would make the maps differ.
    QCOMPARE(toolKeys(), toolEntry("2", "drill", "", "") + (toolEntry("5", "____New Tool____", "", "")));
    // The start list has 5 after 2, although the row was added above that of 2.
    QCOMPARE(page.startTools(), (QStringList{"none", "2", "5"}));
}

void TestToolLibrary::rowsInFileOrder()
{
    // Written out of numerical order, so that the order found later is not simply that of a sorted
    // input.
    for (const char* nr : {"3", "1", "12"})
        VantrellSettings::writeTool(QLatin1String(nr), QString(), QStringLiteral("G0 X1"), QString());
    Page page;
    QStringList numbers;
    for (const SettingsTool* row : page.rows()) {
        numbers.append(row->getNr());
        QVERIFY(row->findChild<QWidget*>(QStringLiteral("widget_gcode"))->isHidden());
        // The fetch G-code is loaded into the field even while that part of the row is folded
        // away.
        QCOMPARE(row->findChild<QPlainTextEdit*>(QStringLiteral("textBrowser_gcode"))->toPlainText(),
                 QStringLiteral("G0 X1"));
    }
    // Compared with toolNumbers() and not with a fixed list: the test asks that page and settings
    // agree, not for a particular order.
    QCOMPARE(numbers, VantrellSettings::toolNumbers());
    QCOMPARE(page.startTools(), QStringList{"none"} + numbers);
}

void TestToolLibrary::renumberMovesAllKeys()
{
    VantrellSettings::writeTool(QStringLiteral("5"), QStringLiteral("6 mm end mill"), QStringLiteral("G0 X5\nM8"),
                                QStringLiteral("G0 X50"));
    VantrellSettings::writeTool(QStringLiteral("1"), QString(), QString(), QString());
    Page page;
    // Tool 5 is the second row although it was written first; the next line makes sure the right
    // row was picked.
    SettingsTool* row = page.rows().at(1);
    QCOMPARE(row->getNr(), QStringLiteral("5"));
    number(row, QStringLiteral("6"));
    QCOMPARE(row->getNr(), QStringLiteral("6"));
    // The note, the line break within the G-code and the park G-code all have to survive the move.
    QCOMPARE(toolKeys(), toolEntry("1", "", "", "") + (toolEntry("6", "6 mm end mill", "G0 X5\nM8", "G0 X50")));
    QCOMPARE(page.startTools(), (QStringList{"none", "1", "6"}));
    // Typed as written: 07 is not 7.
    number(row, QStringLiteral("07"));
    // Numbers are keys and are compared as text, so 07 is stored as typed and 7 remains free.
    QVERIFY(VantrellSettings::toolExists(QStringLiteral("07")));
    QVERIFY(!VantrellSettings::toolExists(QStringLiteral("7")));
}

void TestToolLibrary::numberInUseRefused()
{
    VantrellSettings::writeTool(QStringLiteral("5"), QStringLiteral("five"), QString(), QString());
    VantrellSettings::writeTool(QStringLiteral("6"), QStringLiteral("six"), QString(), QString());
    Page page;
    // Taken before the refused attempt, so that a partly moved entry would show.
    const QMap<QString, QString> before = toolKeys();
    SettingsTool* five = page.rows().first();
    QCOMPARE(five->getNr(), QStringLiteral("5"));
    number(five, QStringLiteral("6"));
    // The refusal is written into the number field itself, while getNr() still answers 5. Field
    // text and tool number can therefore differ.
    QCOMPARE(numberField(five)->text(), QStringLiteral("tool vorhanden"));
    QCOMPARE(five->getNr(), QStringLiteral("5"));
    QCOMPARE(toolKeys(), before);
    QCOMPARE(page.startTools(), (QStringList{"none", "5", "6"}));
    // Its own number again changes nothing.
    number(five, QStringLiteral("5"));
    // Number 5 does exist, but it is the row's own, so it must not be treated as a clash, nor may
    // the entry be lost by moving it onto itself.
    QCOMPARE(toolKeys(), before);
}

void TestToolLibrary::editsWrittenAtOnce()
{
    VantrellSettings::writeTool(QStringLiteral("4"), QString(), QString(), QString());
    Page page;
    SettingsTool* row = page.rows().first();
    // Unfolds the G-code part first, because a hidden field cannot take the focus.
    row->findChild<QPushButton*>(QStringLiteral("pushButton_gcode"))->click();
    auto* fetch = row->findChild<QPlainTextEdit*>(QStringLiteral("textBrowser_gcode"));
    fetch->setFocus();
    QTest::keyClicks(fetch, QStringLiteral("M8"));
    // Stored without Return and without leaving the field.
    QCOMPARE(VantrellSettings::toolGcode(QStringLiteral("4")), QStringLiteral("M8"));
    // Set by the program and not typed, and still stored, so saving follows any change of the text
    // and not just key presses.
    row->findChild<QPlainTextEdit*>(QStringLiteral("textBrowser_gcode_store"))->setPlainText(QStringLiteral("M9"));
    QCOMPARE(VantrellSettings::toolGcodeStore(QStringLiteral("4")), QStringLiteral("M9"));
    auto* note = row->findChild<QLineEdit*>(QStringLiteral("lineEdit_notiz"));
    note->setFocus();
    QTest::keyClicks(note, QStringLiteral("ball"));
    // The note, in contrast, is confirmed with Return before it is checked.
    QTest::keyClick(note, Qt::Key_Return);
    QCOMPARE(VantrellSettings::toolNotiz(QStringLiteral("4")), QStringLiteral("ball"));
    row->findChild<QPushButton*>(QStringLiteral("pushButton_gcode"))->click();
    QVERIFY(row->findChild<QWidget*>(QStringLiteral("widget_gcode"))->isHidden());
}

void TestToolLibrary::deleteRemovesRowAndKeys()
{
    VantrellSettings::writeTool(QStringLiteral("3"), QStringLiteral("three"), QStringLiteral("G0 X3"), QString());
    VantrellSettings::writeTool(QStringLiteral("8"), QString(), QString(), QString());
    Page page;
    // A QPointer becomes null when its object is destroyed, which lets the end of the test check
    // the row without touching freed memory.
    QPointer<SettingsTool> three = page.rows().first();
    QCOMPARE(three->getNr(), QStringLiteral("3"));
    three->findChild<QPushButton*>(QStringLiteral("pushButton_delete"))->click();
    QCOMPARE(toolKeys(), toolEntry("8", "", "", ""));
    QCOMPARE(page.startTools(), (QStringList{"none", "8"}));
    // The row has left the list right after the click, whether or not the object itself still
    // exists.
    QCOMPARE(page.rows().size(), 1);
    // Runs the event loop while it waits, since the row may be destroyed only after the click of
    // its own button has been handled.
    QTRY_VERIFY(three.isNull());
}

void TestToolLibrary::numberFieldTakesIntegersOnly()
{
    Page page;
    // The library is empty after init, so a row has to be added to get a number field.
    page.page.findChild<QPushButton*>(QStringLiteral("pushButton_addtool"))->click();
    const QValidator* validator = numberField(page.rows().first())->validator();
    // The limits are 0 and the largest 32-bit int, both included.
    for (const QString& text : {QStringLiteral("0"), QStringLiteral("2147483647")}) {
        // validate() takes its text by reference and may alter it, hence the copy.
        QString input = text;
        int position = 0;
        QCOMPARE(validator->validate(input, position), QValidator::Acceptable);
    }
    // One below and one above the range, then a grouped number that must not pass as 1000, a
    // letter and a fraction.
    for (const QString& text : {QStringLiteral("-1"), QStringLiteral("2147483648"), QStringLiteral("1,000"),
                                QStringLiteral("T1"), QStringLiteral("1.5")}) {
        QString input = text;
        int position = 0;
        // Intermediate counts as refused too, because QLineEdit does not report Return for such a
        // text. The message names the original text, not the copy.
        QVERIFY2(validator->validate(input, position) != QValidator::Acceptable, qPrintable(text));
    }
}

TEST_MAIN(TestToolLibrary)
#include "tst_ToolLibrary.moc"
