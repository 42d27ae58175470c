// The pre and post G-code page: filled from the settings file, and every change written back.
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/jobs/SettingsPrePostGcode.h"

#include <QPlainTextEdit>
#include <QSettings>
#include <QTest>
#include "tests/support/TestMain.h"

namespace {

// The editors are reached by object name, so a rename in the form breaks these tests; a name that
// matches no child gives null.
QPlainTextEdit* editor(const SettingsPrePostGcode& page, const char* name)
{
    return page.findChild<QPlainTextEdit*>(QLatin1String(name));
}

// Asks for the key itself through a QSettings of its own, which tells a key stored with an empty
// value from one never written.
bool stored(const QString& key)
{
    return QSettings(VantrellSettings::fileName(), QSettings::IniFormat).contains(key);
}

} // namespace

class TestSettingsPrePostGcode : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void absentKeysAreWrittenEmpty();
    void filledFromSettings();
    void everyKeystrokeIsStored_data();
    void everyKeystrokeIsStored();
};

// Has to run before the other tests: Qt Test calls the slots in declaration order, no init()
// clears the file in between, and the next test stores both keys.
void TestSettingsPrePostGcode::absentKeysAreWrittenEmpty()
{
    QVERIFY(!stored(QStringLiteral("pre_gcode")));
    SettingsPrePostGcode page;
    QCOMPARE(editor(page, "textBrowser_pre_gcode")->toPlainText(), QString());
    QCOMPARE(editor(page, "textBrowser_post_gcode")->toPlainText(), QString());
    QVERIFY(stored(QStringLiteral("pre_gcode")));
    QVERIFY(stored(QStringLiteral("post_gcode")));
    QCOMPARE(VantrellSettings::preGcode(), QString());
    QCOMPARE(VantrellSettings::postGcode(), QString());
}

void TestSettingsPrePostGcode::filledFromSettings()
{
    VantrellSettings::setPreGcode(QStringLiteral("G21\nG90"));
    VantrellSettings::setPostGcode(QStringLiteral("M5"));
    SettingsPrePostGcode page;
    QCOMPARE(editor(page, "textBrowser_pre_gcode")->toPlainText(), QStringLiteral("G21\nG90"));
    QCOMPARE(editor(page, "textBrowser_post_gcode")->toPlainText(), QStringLiteral("M5"));
    QCOMPARE(VantrellSettings::preGcode(), QStringLiteral("G21\nG90"));
}

void TestSettingsPrePostGcode::everyKeystrokeIsStored_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("pre") << "textBrowser_pre_gcode";
    QTest::newRow("post") << "textBrowser_post_gcode";
}

void TestSettingsPrePostGcode::everyKeystrokeIsStored()
{
    QFETCH(QString, name);
    // Emptied before the page is built, because text left by an earlier test or row would mix with
    // the typed letters in seen.
    VantrellSettings::setPreGcode(QString());
    VantrellSettings::setPostGcode(QString());
    SettingsPrePostGcode page;
    QPlainTextEdit* edit = editor(page, qPrintable(name));
    const auto value = [&name] {
        return name.contains(QLatin1String("pre")) ? VantrellSettings::preGcode() : VantrellSettings::postGcode();
    };
    QStringList seen;
    // Slots run in the order they were connected, so this one reads the settings after whatever
    // the page connected while it was built.
    connect(edit, &QPlainTextEdit::textChanged, [&] { seen.append(value()); });
    QTest::keyClicks(edit, QStringLiteral("G21"));
    // One entry for each key press; storing only when the editor loses the focus would leave the
    // list empty.
    QCOMPARE(seen, (QStringList{"G", "G2", "G21"}));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("M3"));
    // Return starts a new block in the editor, which comes back from toPlainText() as "\n".
    QCOMPARE(value(), QStringLiteral("G21\nM3"));
}

TEST_MAIN(TestSettingsPrePostGcode)
#include "tst_SettingsPrePostGcode.moc"
