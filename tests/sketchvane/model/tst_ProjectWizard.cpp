// The project wizard on its own: the frameless translucent dialog with its pills, which keep
// their size, its close button, no context menu, the mask, and clicks handed to the virtual
// slots that the project overrides.
#include "sketchvane/model/ProjectWizard.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include "tests/support/TestMain.h"

namespace {

// Writes down which of the wizard's slots ran.
class CountingWizard : public ProjectWizard
{
public:
    // Entries are added in call order and the base versions are not called, so a slot that ran
    // twice or out of turn shows up in the list.
    QStringList clicked;
    void on_project_new_clicked() override { clicked << QStringLiteral("new"); }
    void on_project_save_clicked() override { clicked << QStringLiteral("save"); }
    void on_project_load_clicked() override { clicked << QStringLiteral("load"); }
};

} // namespace

// No test shares state with another: each one builds its own wizard on the stack, and most wait
// until it is exposed before they send input to it.
class TestProjectWizard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void frameAndTexts();
    void pillsKeepTheirSize_data();
    void pillsKeepTheirSize();
    void clicksReachTheOverridesOnce();
    void closeButtonHides();
    void keysStartNoFlow_data();
    void keysStartNoFlow();
    void rightClickOpensNoMenu();
    void dragMovesTheDialog();
};

void TestProjectWizard::frameAndTexts()
{
    ProjectWizard wizard;
    QVERIFY(wizard.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(wizard.windowFlags() & Qt::WindowSystemMenuHint);
    QVERIFY(wizard.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Project"));
    QCOMPARE(wizard.toolTip(), QStringLiteral("Drag the wizard with the left mouse button."));
    QCOMPARE(wizard.sizeHint(), QSize(1100, 650));
    QCOMPARE(wizard.size(), QSize(1095, 656));
    QStringList texts;
    // The pills are found by object name, so these strings have to stay in step with the names the
    // wizard gives its buttons.
    for (const char* name : {"project_new", "project_save", "project_load"})
        texts << wizard.findChild<QPushButton*>(QLatin1String(name))->text();
    QCOMPARE(texts, QStringList({"NEW", "SAVE", "LOAD"}));
    QVERIFY(!wizard.findChild<QToolButton*>(QStringLiteral("button_exitwizard"))->icon().isNull());
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    // Cut to the rounded outline from (10, 10): the corner strips are gone.
    QVERIFY(!wizard.mask().contains(QPoint(5, 5)));
    QVERIFY(wizard.mask().contains(QPoint(100, 100)));
    // (11, 11) lies inside a plain rectangle that starts at (10, 10), so only a rounded corner
    // leaves it out of the mask.
    QVERIFY(!wizard.mask().contains(QPoint(11, 11)));
    // A picture of it in the temporary folder: the white panel with the three pills.
    const QImage picture = wizard.grab().toImage();
    picture.save(QDir::temp().filePath(QStringLiteral("sketchvane-wizard.png")));
    QCOMPARE(picture.pixelColor(wizard.width() / 2, 60), QColor(Qt::white));
}

void TestProjectWizard::pillsKeepTheirSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("small") << QSize(700, 400);
    QTest::newRow("default") << QSize(1095, 656);
    QTest::newRow("large") << QSize(1600, 1000);
}

// The resize comes after the wizard is exposed so that a live layout has to react. The comparison
// is retried because layout changes may arrive through the event loop.
void TestProjectWizard::pillsKeepTheirSize()
{
    QFETCH(QSize, size);
    ProjectWizard wizard;
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    wizard.resize(size);
    for (const char* name : {"project_new", "project_save", "project_load"})
        QTRY_COMPARE(wizard.findChild<QPushButton*>(QLatin1String(name))->size(), QSize(280, 140));
}

// The slot names follow the on_object_signal pattern that QMetaObject::connectSlotsByName connects
// by itself. An explicit connect on top of that would run a slot twice per click and give six
// entries instead of three. The click order differs from the order of declaration, so a mixed-up
// connection shows as well.
void TestProjectWizard::clicksReachTheOverridesOnce()
{
    CountingWizard wizard;
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    for (const char* name : {"project_save", "project_new", "project_load"})
        QTest::mouseClick(wizard.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    QCOMPARE(wizard.clicked, QStringList({"save", "new", "load"}));
}

void TestProjectWizard::closeButtonHides()
{
    ProjectWizard wizard;
    // open() returns at once, whereas exec() would block here in its own event loop and the click
    // below would never be sent.
    wizard.open();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    QTest::mouseClick(wizard.findChild<QToolButton*>(QStringLiteral("button_exitwizard")), Qt::LeftButton);
    QTRY_VERIFY(!wizard.isVisible());
}

void TestProjectWizard::keysStartNoFlow_data()
{
    // The wizard has no default answer: Return starts none of the flows, Escape hides it.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("visible");
    // The cast matters: a value streamed into a row must have exactly the column's type, and
    // Qt::Key is not int.
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

void TestProjectWizard::keysStartNoFlow()
{
    QFETCH(int, key);
    QFETCH(bool, visible);
    CountingWizard wizard;
    wizard.open();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    // The key goes to the widget that would get it from a real keyboard. Push buttons in a QDialog
    // are auto-default unless told otherwise, so Return could easily press a pill.
    QTest::keyClick(wizard.focusWidget() ? wizard.focusWidget() : &wizard, Qt::Key(key));
    // In the Return row this passes at once, as the wizard is already visible; the empty click
    // list is what proves that row.
    QTRY_COMPARE(wizard.isVisible(), visible);
    QCOMPARE(wizard.clicked, QStringList());
}

void TestProjectWizard::rightClickOpensNoMenu()
{
    ProjectWizard wizard;
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    const QPoint inside(400, 300);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, wizard.mapToGlobal(inside));
    // sendEvent delivers synchronously and leaves ownership here, which an event on the stack
    // needs. The processEvents after it gives a menu opened by a queued call the chance to appear.
    QCoreApplication::sendEvent(&wizard, &event);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    // Catches a menu that was created as a child of the wizard but is not showing.
    QVERIFY(wizard.findChildren<QMenu*>().isEmpty());
}

void TestProjectWizard::dragMovesTheDialog()
{
    ProjectWizard wizard;
    wizard.move(100, 100);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    // Read back after exposure, because a window manager may place the window somewhere other than
    // (100, 100). The later checks are relative to this point.
    const QPoint start = wizard.pos();
    const QPoint grip(200, 50);
    QMouseEvent press(QEvent::MouseButtonPress, grip, wizard.mapToGlobal(grip), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&wizard, &press);
    const QPoint to = grip + QPoint(30, 20);
    // A move event is caused by no button; the one held down is in the buttons argument. The
    // global position is worked out while the dialog is still at its start, so it lies (30, 20)
    // from the press.
    QMouseEvent move(QEvent::MouseMove, to, wizard.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&wizard, &move);
    QTRY_COMPARE(wizard.pos(), start + QPoint(30, 20));
    // The right button does not drag.
    QMouseEvent right(QEvent::MouseMove, to + QPoint(50, 50), wizard.mapToGlobal(to + QPoint(50, 50)), Qt::NoButton,
                      Qt::RightButton, Qt::NoModifier);
    // This position is (80, 70) away from the grip inside the moved dialog, so a drag by mistake
    // would be plain to see.
    QCoreApplication::sendEvent(&wizard, &right);
    QCOMPARE(wizard.pos(), start + QPoint(30, 20));
}

TEST_MAIN(TestProjectWizard)
#include "tst_ProjectWizard.moc"
