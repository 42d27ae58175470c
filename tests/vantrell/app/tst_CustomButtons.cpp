// The custom button bar and the shortcut dialog: the newest button leftmost, one button per code,
// the hub's wiring in either order, and bar buttons that act like their keys on the simulated
// controller: a G-code button runs its job, a jog button jogs while it is held, and each button
// belongs to its own row even when two rows share a shortcut.
#include "tests/support/TestMain.h"
#include "UserButtonFixture.h"
#include "vantrell/app/Database.h"
#include "vantrell/app/DialogSetShortcut.h"

#include <QLineEdit>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

using namespace UserButtonFixture;

class TestCustomButtons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void newestLeftmost();
    void sameCodeReplacesItsButton();
    void hubWiresEitherOrder_data();
    void hubWiresEitherOrder();
    void shortcutDialogTakesFirstKey_data();
    void shortcutDialogTakesFirstKey();
    void gcodeButtonRunsItsJob();
    void jogButtonJogsWhileHeld();
    void nameKeepsItsDirection();
    void sharedShortcutEachButtonItsRow();

private:
    JobFixture::Link link;
};

void TestCustomButtons::initTestCase()
{
    setupDatabase();
    QVERIFY(QSqlDatabase::database().isOpen());
    QVERIFY(link.open());
}

void TestCustomButtons::init()
{
    FormUserButtonUi seeding; // the table with its seed rows
    QVERIFY(clearUserButtons());
    link.sim.setMotionTimeScale(0);
    link.sim.clearRecords();
}

void TestCustomButtons::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestCustomButtons::newestLeftmost()
{
    FormCustomButtons bar;
    bar.addButton(1, QStringLiteral("A"));
    bar.addButton(2, QStringLiteral("B"));
    bar.addButton(3, QStringLiteral("C"));
    QCOMPARE(texts(barButtons(bar)), (QStringList{"C", "B", "A"}));
    QCOMPARE(barButtons(bar).first()->keyCode(), 3);
    bar.removeButton(2);
    QCOMPARE(texts(barButtons(bar)), (QStringList{"C", "A"}));
    bar.removeButton(99);
    QCOMPARE(texts(barButtons(bar)), (QStringList{"C", "A"}));
}

// A code has one button: a second one replaces the first, which would otherwise stay on the bar
// out of reach of removeButton.
void TestCustomButtons::sameCodeReplacesItsButton()
{
    FormCustomButtons bar;
    bar.addButton(5, QStringLiteral("first"));
    bar.addButton(6, QStringLiteral("other"));
    bar.addButton(5, QStringLiteral("second"));
    QCOMPARE(texts(barButtons(bar)), (QStringList{"second", "other"}));
    bar.removeButton(5);
    QCOMPARE(texts(barButtons(bar)), QStringList{"other"});
}

void TestCustomButtons::hubWiresEitherOrder_data()
{
    QTest::addColumn<bool>("barFirst");

    QTest::newRow("bar first") << true;
    QTest::newRow("user buttons first") << false;
}

void TestCustomButtons::hubWiresEitherOrder()
{
    QFETCH(bool, barFirst);
    std::unique_ptr<FormCustomButtons> bar;
    std::unique_ptr<FormUserButtonUi> page;
    if (barFirst)
        bar = std::make_unique<FormCustomButtons>();
    page = std::make_unique<FormUserButtonUi>();
    if (!barFirst)
        bar = std::make_unique<FormCustomButtons>();
    // Registering again connects nothing twice.
    Maschine::instance()->setFormCustomButtons(bar.get());
    Maschine::instance()->setFormUserButtonUi(page.get());

    Q_EMIT page->addExtButton(7, QStringLiteral("seven"));
    QCOMPARE(texts(barButtons(*bar)), QStringList{"seven"});
    Q_EMIT page->removeExtButton(7);
    QVERIFY(barButtons(*bar).isEmpty());
}

void TestCustomButtons::shortcutDialogTakesFirstKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");

    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "Shift";
    QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier) << "F5";
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "Esc";
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << "Return";
    QTest::newRow("Ctrl+B: B only") << int(Qt::Key_B) << int(Qt::ControlModifier) << "B";
}

void TestCustomButtons::shortcutDialogTakesFirstKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    DialogSetShortcut dialog;
    QSignalSpy setKey(&dialog, &DialogSetShortcut::setKey);
    dialog.show();
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(&dialog, &press);
    QCOMPARE(setKey.count(), 1);
    QCOMPARE(setKey.first().at(0).toInt(), key);
    QCOMPARE(setKey.first().at(1).toString(), text);
    QVERIFY(!dialog.isVisible());
}

void TestCustomButtons::gcodeButtonRunsItsJob()
{
    const int first = addUserButton(QStringLiteral("first"), QStringLiteral("G0 X11"), 0, true);
    const int second = addUserButton(QStringLiteral("second"), QStringLiteral("G0 X12"), Qt::Key_F4, true);
    Desk desk;
    QVERIFY(desk.ready());
    // Loaded in table order, so the later button stands leftmost; each is known by its row's id,
    // whatever its shortcut.
    const QList<CustomButton*> buttons = barButtons(*desk.bar);
    QCOMPARE(texts(buttons), (QStringList{"second", "first"}));
    QCOMPARE(buttons.at(0)->keyCode(), second + FormUserButtonEditUi::KeyCodeBase);
    QCOMPARE(buttons.at(1)->keyCode(), first + FormUserButtonEditUi::KeyCodeBase);

    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(received(link.sim, "G0X11"), Timeout);
    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(received(link.sim, "G0X12"), Timeout);
    QCOMPARE(link.sim.receivedLines(),
             (QList<QByteArray>{"G0X11"} + JobFixture::dwells(1) + QList<QByteArray>{"G0X12"}
              + JobFixture::dwells(1)));
}

void TestCustomButtons::jogButtonJogsWhileHeld()
{
    QVERIFY(setJogShortcut(1, 0, true));
    Desk desk;
    QVERIFY(desk.ready());
    QVERIFY(roomToJogPlusX(link));
    const QList<CustomButton*> buttons = barButtons(*desk.bar);
    QCOMPARE(texts(buttons), QStringList{"Jog X+"});

    QTest::mousePress(buttons.first(), Qt::LeftButton);
    QVERIFY(keepsJogging(link.sim));
    QVERIFY(allAlongPlusX(jogLines(link.sim), 0));
    QTest::mouseRelease(buttons.first(), Qt::LeftButton);
    QVERIFY(stopsJogging(link.sim));
}

// Two shown buttons with the same shortcut: each bar button runs its own row, and hiding one row
// takes only its own button off the bar.
void TestCustomButtons::sharedShortcutEachButtonItsRow()
{
    addUserButton(QStringLiteral("older"), QStringLiteral("G0 X5"), Qt::Key_F8, true);
    addUserButton(QStringLiteral("newer"), QStringLiteral("G0 X6"), Qt::Key_F8, true);
    Desk desk;
    QVERIFY(desk.ready());
    QList<CustomButton*> buttons = barButtons(*desk.bar);
    QCOMPARE(texts(buttons), (QStringList{"newer", "older"}));
    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(received(link.sim, "G0X5"), Timeout);
    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(received(link.sim, "G0X6"), Timeout);

    FormUserButtonEditUi* older = nullptr;
    for (FormUserButtonEditUi* candidate : rows(*desk.buttons))
        if (candidate->findChild<QLineEdit*>(QStringLiteral("lineEdit_buttonname"))->text() == QLatin1String("older"))
            older = candidate;
    QVERIFY(older);
    older->findChild<QAbstractButton*>(QStringLiteral("radioButton"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(texts(barButtons(*desk.bar)), QStringList{"newer"}, Timeout);
    QTest::mouseClick(barButtons(*desk.bar).first(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(link.sim.receivedLines().count("G0X6"), 2, Timeout);
    QCOMPARE(link.sim.receivedLines(),
             (QList<QByteArray>{"G0X5"} + JobFixture::dwells(1) + QList<QByteArray>{"G0X6"}
              + JobFixture::dwells(1) + QList<QByteArray>{"G0X6"} + JobFixture::dwells(1)));
}

namespace {

// Where the character shows, from the left, when the text is laid out right to left.
qreal shownAt(const QString& text, QChar character)
{
    const QFont font;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine().setLineWidth(1000);
    layout.endLayout();
    const quint32 glyph = QRawFont::fromFont(font).glyphIndexesForString(QString(character)).value(0);
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const int at = run.glyphIndexes().indexOf(glyph);
        if (at >= 0)
            return run.positions().at(at).x();
    }
    return -1;
}

} // namespace

// In a right-to-left layout a button's name keeps its own direction: "Jog X+", not "+Jog X".
void TestCustomButtons::nameKeepsItsDirection()
{
    const QString name = QStringLiteral("Jog X+");
    QVERIFY(shownAt(name, '+') < shownAt(name, 'J')); // as it would show without care
    FormCustomButtons bar;
    bar.addButton(Qt::Key_F5, name);
    const QString shown = barButtons(bar).first()->text();
    QVERIFY(shownAt(shown, 'J') < shownAt(shown, '+'));
}

TEST_MAIN(TestCustomButtons)
#include "tst_CustomButtons.moc"
