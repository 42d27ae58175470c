// The user buttons against the simulated controller: the table and its seed rows, key codes,
// shortcuts that run G-code or jog while held, the keyboard jog speed, and the keys that must do
// nothing (auto-repeats, typing, a second row with the same shortcut).
#include "tests/support/TestMain.h"
#include "UserButtonFixture.h"
#include "vantrell/app/Database.h"
#include "vantrell/app/DialogSetShortcut.h"
#include "vantrell/app/FormUserButtonJogEditUi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlRecord>

using namespace UserButtonFixture;

namespace {

// Joins a row's columns with '|' in the table's own order: id, name, G-code, shortcut, whether the
// button is shown, and a last number that is 1 to 8 for the seeded jog rows and 0 for a G-code
// button. With SELECT *, a column added to the table changes each expected text below. Sorting by
// id makes last() the row added last.
QStringList tableRows()
{
    QStringList list;
    QSqlQuery query(QStringLiteral("SELECT * FROM userbutton ORDER BY id"));
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values.append(query.value(i).toString());
        list.append(values.join(QLatin1Char('|')));
    }
    return list;
}

// A key event as the window system sends it while a key is held down.
bool sendAutoRepeat(QEvent::Type type, int key)
{
    // The last argument marks the event as an auto-repeat. A key event starts out accepted and
    // widgets that don't want it ignore it, so false from this function means that nobody took the
    // key.
    QKeyEvent event(type, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
    return event.isAccepted();
}

// Presses and releases the key; true when the user buttons took the press.
bool click(int key)
{
    // The press is built by hand because QTest::keyPress doesn't tell whether the event was
    // accepted.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // With no focus widget there is nobody to take the key; false lets the caller's QVERIFY fail
    // here.
    if (!QApplication::focusWidget())
        return false;
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    // With a null widget Qt Test looks up the receiver itself at this moment, so the release
    // follows the focus if the press has moved it.
    QTest::keyRelease(static_cast<QWidget*>(nullptr), Qt::Key(key));
    return press.isAccepted();
}

} // namespace

class TestUserButtons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A failure in here makes Qt Test skip all tests, so none of them runs without a database or a
    // link.
    void initTestCase();
    void init();
    void cleanupTestCase();
    // Must stay the first test. Qt Test runs the slots in the order of declaration, and this one
    // has to start before any FormUserButtonUi has been built on the database.
    void seedRowsOnce();
    void keyCode_data();
    void keyCode();
    void newButtonWithShortcutRunsGcode();
    void jogWhileHeld_data();
    void jogWhileHeld();
    void jogSpeedSteps();
    void autoRepeatIgnored();
    void typingFiresNothing();
    void duplicateShortcutFiresTopRow();
    void rowEditsReachTableAndBar();

private:
    // One connection to the simulated controller for all tests; init() resets its records between
    // them.
    JobFixture::Link link;
};

void TestUserButtons::initTestCase()
{
    setupDatabase();
    QVERIFY(QSqlDatabase::database().isOpen());
    QVERIFY(link.open());
}

void TestUserButtons::init()
{
    // Every test but the first start finds the table with its seed rows.
    if (QLatin1String(QTest::currentTestFunction()) != QLatin1String("seedRowsOnce"))
        FormUserButtonUi seeding;
    // Before seedRowsOnce there may be no table to clear. Clearing has to spare the eight jog
    // rows: later tests give them shortcuts by id and count them.
    if (QSqlDatabase::database().tables().contains(QStringLiteral("userbutton")))
        QVERIFY(clearUserButtons());
    link.sim.setMotionTimeScale(0);
    // Several tests wait for the same marker line, G0X4. One left over from the test before would
    // end the wait too early.
    link.sim.clearRecords();
}

void TestUserButtons::cleanupTestCase()
{
    Maschine::shutdown();
}

// Builds the page twice on one database. The first start fills the table, the second finds it
// filled and must add nothing, so both passes expect the same eight rows.
void TestUserButtons::seedRowsOnce()
{
    const QStringList seeds = {"1|Jog X+||0|0|1",  "2|Jog X-||0|0|2",     "3|Jog Y+||0|0|3",
                               "4|Jog Y-||0|0|4",  "5|Jog Z+||0|0|5",     "6|Jog Z-||0|0|6",
                               "7|Jog Speed+||0|0|7", "8|Jog Speed-||0|0|8"};
    for (int start = 0; start < 2; ++start) {
        FormUserButtonUi page;
        QCOMPARE(tableRows(), seeds);
        // The newest row stands on top.
        QList<int> keyCodes;
        for (const FormUserButtonEditUi* row : rows(page))
            keyCodes.append(row->keyCode());
        // A row without a shortcut has 100000 plus its id as key code, so the seeds read 100008
        // down to 100001 from top to bottom.
        QCOMPARE(keyCodes, (QList<int>{100008, 100007, 100006, 100005, 100004, 100003, 100002, 100001}));
    }
}

void TestUserButtons::keyCode_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("shortcut");
    QTest::addColumn<int>("keyCode");

    // Id 12 without a shortcut gives 100000 + 12 = 100012. In the next two rows the shortcut
    // itself is the key code and the id plays no part. The ids start above 8 to stay clear of the
    // seed rows.
    QTest::newRow("no shortcut") << 12 << 0 << 100012;
    QTest::newRow("the A key") << 13 << 65 << 65;
    QTest::newRow("F5") << 14 << int(Qt::Key_F5) << int(Qt::Key_F5);
}

void TestUserButtons::keyCode()
{
    QFETCH(int, id);
    QFETCH(int, shortcut);
    QFETCH(int, keyCode);
    // Goes past the page straight into the table. The columns not named here take the table's
    // defaults, and loadButton() must cope with them.
    QSqlQuery insert;
    insert.prepare(QStringLiteral("insert into userbutton(id,name,shortcut) values(?,'button',?)"));
    insert.addBindValue(id);
    insert.addBindValue(shortcut);
    QVERIFY(insert.exec());
    FormUserButtonEditUi row;
    row.loadButton(id);
    QCOMPARE(row.keyCode(), keyCode);
}

void TestUserButtons::newButtonWithShortcutRunsGcode()
{
    Desk desk;
    QVERIFY(desk.ready());
    const int before = rows(*desk.buttons).size();
    desk.buttons->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    QCOMPARE(rows(*desk.buttons).size(), before + 1);
    // A new row goes to the top, so first() is the one just added.
    FormUserButtonEditUi* row = rows(*desk.buttons).first();

    // The G-code, typed, and the shortcut, pressed in the shortcut dialog, are in the table at once.
    row->findChild<QPushButton*>(QStringLiteral("pushButton_gcode"))->click();
    row->findChild<QPlainTextEdit*>(QStringLiteral("plainTextEdit_gcode"))->setPlainText(QStringLiteral("G0 X1\n\nG0 Y2"));
    // The click has to return while the dialog is still open, since the test itself presses the
    // key in it.
    row->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
    DialogSetShortcut* dialog = nullptr; // a window of its own
    for (QWidget* window : QApplication::topLevelWidgets())
        if ((dialog = qobject_cast<DialogSetShortcut*>(window)) && dialog->isVisible())
            break;
    // The loop assigns dialog on each pass, so without a hit it ends null or on a hidden dialog.
    // Hence both checks again.
    QVERIFY(dialog && dialog->isVisible());
    QTest::keyClick(dialog, Qt::Key_F9);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(row->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->text(), QStringLiteral("Shortcut:F9"));
    // section() from field 1 on drops the id, which the test doesn't know. The text starts with
    // '|' because the new button's name is empty. The blank line between the two G-code lines is
    // kept in the table.
    QCOMPARE(tableRows().last().section(QLatin1Char('|'), 1), QStringLiteral("|G0 X1\n\nG0 Y2|%1|0|0").arg(int(Qt::Key_F9)));

    // F9 on the G-code page runs the two lines as one job.
    QVERIFY(desk.focusPage());
    QVERIFY(click(Qt::Key_F9));
    // Three lines are the two moves and the one line of dwells(1). The blank line isn't sent, and
    // the spaces are gone: "G0 X1" arrives as "G0X1".
    QTRY_COMPARE_WITH_TIMEOUT(link.sim.receivedLines().size(), 3, Timeout);
    QCOMPARE(link.sim.receivedLines(), (QList<QByteArray>{"G0X1", "G0Y2"} + JobFixture::dwells(1)));
}

void TestUserButtons::jogWhileHeld_data()
{
    QTest::addColumn<QString>("stop");

    // Each row names one way in which a held jog must end; the last has no test of its own text
    // below and is what the final else handles.
    QTest::newRow("release") << "release";
    QTest::newRow("release while typing") << "release while typing";
    QTest::newRow("focus leaves the page") << "focus leaves the page";
    QTest::newRow("application inactive") << "application inactive";
}

void TestUserButtons::jogWhileHeld()
{
    QFETCH(QString, stop);
    // Row 1 is the seeded "Jog X+".
    QVERIFY(setJogShortcut(1, Qt::Key_Right));
    Desk desk;
    QVERIFY(desk.ready());
    QVERIFY(roomToJogPlusX(link));

    QTest::keyPress(static_cast<QWidget*>(nullptr), Qt::Key_Right);
    QVERIFY(keepsJogging(link.sim));
    // Holding the key repeats it; that changes nothing.
    QVERIFY(!sendAutoRepeat(QEvent::KeyRelease, Qt::Key_Right));
    QVERIFY(!sendAutoRepeat(QEvent::KeyPress, Qt::Key_Right));
    QVERIFY(keepsJogging(link.sim));
    QVERIFY(allAlongPlusX(jogLines(link.sim), 0));

    if (stop == QLatin1String("release")) {
        QTest::keyRelease(static_cast<QWidget*>(nullptr), Qt::Key_Right);
    } else if (stop == QLatin1String("release while typing")) {
        // The line edit belongs to the page, so moving the focus there must not stop the jog. The
        // release then arrives at the edit instead of the page and still has to end it.
        auto* input = desk.gcodePage->findChild<QLineEdit*>(QStringLiteral("input_user"));
        input->setFocus();
        QVERIFY(input->hasFocus());
        QVERIFY(keepsJogging(link.sim)); // the focus is still on the page
        QTest::keyRelease(static_cast<QWidget*>(nullptr), Qt::Key_Right);
    } else if (stop == QLatin1String("focus leaves the page")) {
        // No release is sent here: losing the focus has to stop the machine by itself, as the page
        // may not see the key come up.
        desk.elsewhere->setFocus();
        QVERIFY(desk.elsewhere->hasFocus());
    } else {
        // Emitting the signal by hand plays the switch to another program without depending on a
        // window manager.
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    }
    QVERIFY(stopsJogging(link.sim));
    // Undoes the inactive state for the rows and tests that follow.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
}

void TestUserButtons::jogSpeedSteps()
{
    QVERIFY(setJogShortcut(7, Qt::Key_Plus));
    QVERIFY(setJogShortcut(8, Qt::Key_Minus));
    Desk desk;
    QVERIFY(desk.ready());
    auto* feed = desk.gcodePage->findChild<QLabel*>(QStringLiteral("label_keyboardfeed"));

    // Whatever the speed was, it never exceeds 100 %.
    for (int i = 0; i < 6; ++i)
        QVERIFY(click(Qt::Key_Plus));
    // Six steps of 20 reach the top even from the lowest speed: 1, 21, 41, 61, 81, 100. That
    // leaves at least one press against the limit, which must still be taken.
    QCOMPARE(feed->text(), QStringLiteral("100%"));
    // The step from 20 would give 0 but stops at 1, so the keyboard jog keeps a speed. A further
    // press stays at 1.
    for (const char* expected : {"80%", "60%", "40%", "20%", "1%", "1%"}) {
        QVERIFY(click(Qt::Key_Minus));
        QCOMPARE(feed->text(), QLatin1String(expected));
    }
    // Steps count from the current value and don't snap back to multiples of 20: 1 + 20 = 21. Four
    // more would make 101 and are held at 100.
    QVERIFY(click(Qt::Key_Plus));
    QCOMPARE(feed->text(), QStringLiteral("21%"));
    for (int i = 0; i < 4; ++i)
        QVERIFY(click(Qt::Key_Plus));
    QCOMPARE(feed->text(), QStringLiteral("100%"));
}

// That nothing was sent can't be waited for. So a marker button is pressed afterwards: once its
// G0X4 has arrived, a job started by the earlier events would have shown up before it. The next
// two tests use the same marker.
void TestUserButtons::autoRepeatIgnored()
{
    addUserButton(QStringLiteral("three"), QStringLiteral("G0 X3"), Qt::Key_F6);
    addUserButton(QStringLiteral("marker"), QStringLiteral("G0 X4"), Qt::Key_F7);
    Desk desk;
    QVERIFY(desk.ready());

    QVERIFY(!sendAutoRepeat(QEvent::KeyPress, Qt::Key_F6));
    QVERIFY(!sendAutoRepeat(QEvent::KeyRelease, Qt::Key_F6));
    QVERIFY(click(Qt::Key_F7));
    QTRY_VERIFY_WITH_TIMEOUT(received(link.sim, "G0X4"), Timeout);
    QVERIFY(!received(link.sim, "G0X3"));

    // A real press of the same key does run the row, so the silence before was due to the
    // auto-repeat flag and not to a missing shortcut.
    QVERIFY(click(Qt::Key_F6));
    QTRY_VERIFY_WITH_TIMEOUT(received(link.sim, "G0X3"), Timeout);
}

void TestUserButtons::typingFiresNothing()
{
    addUserButton(QStringLiteral("letter"), QStringLiteral("G0 X8"), Qt::Key_A);
    addUserButton(QStringLiteral("marker"), QStringLiteral("G0 X4"), Qt::Key_F7);
    Desk desk;
    QVERIFY(desk.ready());
    auto* input = desk.gcodePage->findChild<QLineEdit*>(QStringLiteral("input_user"));
    input->setFocus();

    // The key goes to the line edit, which has the focus, and must end up there as text.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_A);
    QCOMPARE(input->text(), QStringLiteral("a"));
    QVERIFY(desk.focusPage());
    QVERIFY(click(Qt::Key_F7));
    QTRY_VERIFY_WITH_TIMEOUT(received(link.sim, "G0X4"), Timeout);
    QVERIFY(!received(link.sim, "G0X8"));

    // With the focus back on the page the same key fires its button.
    QVERIFY(click(Qt::Key_A));
    QTRY_VERIFY_WITH_TIMEOUT(received(link.sim, "G0X8"), Timeout);
}

void TestUserButtons::duplicateShortcutFiresTopRow()
{
    addUserButton(QStringLiteral("older"), QStringLiteral("G0 X5"), Qt::Key_F8);
    addUserButton(QStringLiteral("newer"), QStringLiteral("G0 X6"), Qt::Key_F8);
    addUserButton(QStringLiteral("marker"), QStringLiteral("G0 X4"), Qt::Key_F7);
    Desk desk;
    QVERIFY(desk.ready());

    // Both rows carry F8. The newer one stands higher and takes the key alone, so G0X6 arrives and
    // G0X5 doesn't.
    QVERIFY(click(Qt::Key_F8));
    QVERIFY(click(Qt::Key_F7));
    QTRY_VERIFY_WITH_TIMEOUT(received(link.sim, "G0X4"), Timeout);
    QVERIFY(received(link.sim, "G0X6"));
    QVERIFY(!received(link.sim, "G0X5"));
}

void TestUserButtons::rowEditsReachTableAndBar()
{
    const int id = addUserButton(QStringLiteral("probe"), QStringLiteral("G38.2 Z-5"), 0, true);
    Desk desk;
    QVERIFY(desk.ready());
    // The button has no shortcut, so its key code comes from its id; row and bar button are
    // matched by this number.
    const int keyCode = id + FormUserButtonEditUi::KeyCodeBase;
    FormUserButtonEditUi* edited = row(*desk.buttons, keyCode);
    QVERIFY(edited);
    QCOMPARE(texts(barButtons(*desk.bar)), QStringList{"probe"});
    QCOMPARE(barButtons(*desk.bar).first()->keyCode(), keyCode);

    // Renaming a shown button replaces its bar button.
    auto* name = edited->findChild<QLineEdit*>(QStringLiteral("lineEdit_buttonname"));
    name->setText(QStringLiteral("touch"));
    // setText() doesn't emit editingFinished, which a user's Enter or leaving the field would, so
    // the test emits it.
    Q_EMIT name->editingFinished();
    QTRY_COMPARE_WITH_TIMEOUT(texts(barButtons(*desk.bar)), QStringList{"touch"}, Timeout);
    QCOMPARE(tableRows().last(), QStringLiteral("%1|touch|G38.2 Z-5|0|1|0").arg(id));

    // Unticking "Anzeigen" takes it off the bar; ticking it puts it back.
    auto* show = edited->findChild<QAbstractButton*>(QStringLiteral("radioButton"));
    show->click();
    // An auto-exclusive radio button would stay checked when clicked; this one has to work as a
    // switch.
    QVERIFY(!show->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(barButtons(*desk.bar).isEmpty(), Timeout);
    QCOMPARE(tableRows().last(), QStringLiteral("%1|touch|G38.2 Z-5|0|0|0").arg(id));
    show->click();
    QCOMPARE(texts(barButtons(*desk.bar)), QStringList{"touch"});

    // A name with quotes goes into the table as it is.
    name->setText(QStringLiteral("it's \"x\"; --"));
    // Quotes, a semicolon and "--" would break or cut short an SQL statement put together from
    // plain text.
    Q_EMIT name->editingFinished();
    QCOMPARE(tableRows().last(), QStringLiteral("%1|it's \"x\"; --|G38.2 Z-5|0|1|0").arg(id));

    // Deleting removes the table row, the bar button and the row; jog rows cannot be deleted.
    int jogRows = 0;
    // The ++jogRows in the condition counts the jog rows and is true from the first one on, so it
    // doesn't affect the check.
    for (FormUserButtonEditUi* jogRow : rows(*desk.buttons))
        if (qobject_cast<FormUserButtonJogEditUi*>(jogRow) && ++jogRows)
            QVERIFY(!jogRow->findChild<QPushButton*>(QStringLiteral("pushButton_delete"))->isEnabled());
    QCOMPARE(jogRows, 8);
    // The QPointer turns null when the row is destroyed, which may happen only after the click has
    // returned; edited must not be used from then on.
    QPointer<FormUserButtonEditUi> deleted = edited;
    edited->findChild<QPushButton*>(QStringLiteral("pushButton_delete"))->click();
    QCOMPARE(tableRows().size(), 8);
    QTRY_VERIFY_WITH_TIMEOUT(barButtons(*desk.bar).isEmpty() && !deleted, Timeout);
    QVERIFY(!row(*desk.buttons, keyCode));
}

TEST_MAIN(TestUserButtons)
#include "tst_UserButtons.moc"
