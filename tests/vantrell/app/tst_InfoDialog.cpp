/*
 * Tests the alert dialog through the single object that InfoDialog::instance() hands out: how
 * texts shown in a row are joined and taken out, which titles they give in several languages, and
 * how the dialog is dragged, painted and laid out. That object outlives a test, so init() hides
 * and empties it before each test function and each data row. The tests act through the dialog's
 * public calls or through mouse events, then read the result from child widgets found by object
 * name. Renaming such a child therefore breaks the lookups here.
 */
#include "vantrell/app/InfoDialog.h"

#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QDir>
#include <QTest>
#include "tests/support/AlertText.h"
#include "tests/support/TestMain.h"
#include <QTranslator>

namespace {

// Gives null when the dialog has no label of this name; oneInstance() checks for that, while the
// other tests use the result directly.
QLabel* infotext()
{
    return InfoDialog::instance()->findChild<QLabel*>(QStringLiteral("infotext"));
}

// The heading inside the dialog, not the windowTitle() that the desktop shows; the two are tested
// separately.
QString title()
{
    return InfoDialog::instance()->findChild<QLabel*>(QStringLiteral("label"))->text();
}

// Delivers the event straight to the target before returning, without the window system. The local
// position is worked out from the target's place at the time of the call, so it stays right after
// the dialog has moved. As Qt expects, button is the one that caused the event and buttons those
// still held: a move has NoButton in the first, a release has it in the second.
void sendMouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

// Qt Test finds the slots through the meta-object and runs them in the order declared. A slot
// ending in _data is not a test itself but fills the rows for the slot of the same name.
class TestInfoDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void oneInstance();
    void textsAccumulateUntilOk();
    void textsApart_data();
    void textsApart();
    void titleFollowsLanguage();
    void windowTitleNamesThePage_data();
    void windowTitleNamesThePage();
    void closingOtherwiseKeepsText();
    void setInfoTextReplaces();
    void drag_data();
    void drag();
    void mainWindowPointer();
    void alertPictureShown();
    void longWordsShownWhole_data();
    void longWordsShownWhole();
};

// Both calls are needed: closing the dialog keeps its text, and emptying the text leaves the
// dialog open, as closingOtherwiseKeepsText() and setInfoTextReplaces() show.
void TestInfoDialog::init()
{
    InfoDialog::instance()->hide();
    InfoDialog::instance()->setInfoText(QString());
}

void TestInfoDialog::oneInstance()
{
    InfoDialog* dialog = InfoDialog::instance();
    QCOMPARE(InfoDialog::instance(), dialog);
    QVERIFY(!dialog->parent());
    QVERIFY(dialog->isModal());
    QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dialog->sizeHint(), QSize(1100, 650));
    QVERIFY(infotext());
    // Holds only because init() has just hidden the dialog.
    QVERIFY(!dialog->isVisible());
}

void TestInfoDialog::textsAccumulateUntilOk()
{
    InfoDialog* dialog = InfoDialog::instance();
    dialog->showInfo(QStringLiteral("ALARM:1 — Hard limit\n"));
    QVERIFY(dialog->isVisible());
    dialog->showInfo(QStringLiteral("G1 X9 — locked"));
    QVERIFY(dialog->isVisible());
    // The line break that ended the first text is not added to the separator: exactly one blank
    // line stands between the two, not two.
    QCOMPARE(infotext()->text(), QStringLiteral("ALARM:1 — Hard limit\n\nG1 X9 — locked"));

    QPushButton* ok = dialog->findChild<QPushButton*>(QStringLiteral("pushButton"));
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(infotext()->text(), QString());

    // OK has dropped the earlier texts, so this one stands alone, with no separator before it and
    // its own final line break gone.
    dialog->showInfo(QStringLiteral("Door open\n"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(infotext()->text(), QStringLiteral("Door open"));
    QCOMPARE(title(), QStringLiteral("ERROR"));
}

void TestInfoDialog::textsApart_data()
{
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    const QString alarm = QStringLiteral("ALARM:5 — Probe fail. Probe did not contact the workpiece "
                                         "within the programmed travel for G38.2 and G38.4.");
    // Ends in a line break that the label does not show. The last row removes the text in this
    // form, so removal has to match what was passed to showInfo(), not what is displayed.
    const QString toolMissing = QStringLiteral("Tool T2 is not available in the tool change settings!\n");
    QTest::newRow("alarm, then a failed line")
        << QStringList{alarm, QStringLiteral("Line 100: G5 — Unsupported or invalid g-code command found in block.")}
        << QString()
        << alarm + "\n\nLine 100: G5 — Unsupported or invalid g-code command found in block." << "ALARM";
    QTest::newRow("texts ending in line breaks")
        << QStringList{toolMissing, QStringLiteral("M6T2 — Unsupported or invalid g-code command found in block.\n\n")}
        << QString()
        << "Tool T2 is not available in the tool change settings!\n\n"
           "M6T2 — Unsupported or invalid g-code command found in block." << "ERROR";
    QTest::newRow("a text of several lines stays whole")
        << QStringList{QStringLiteral("No machine\n\nPlug it in"), QStringLiteral("next")} << QString()
        << "No machine\n\nPlug it in\n\nnext" << "ERROR";
    QTest::newRow("the alarm taken out")
        << QStringList{alarm, toolMissing} << alarm
        << "Tool T2 is not available in the tool change settings!" << "ERROR";
    QTest::newRow("a text taken out as it was shown")
        << QStringList{alarm, toolMissing} << toolMissing << alarm << "ALARM";
}

void TestInfoDialog::textsApart()
{
    QFETCH(QStringList, shown);
    QFETCH(QString, removed);
    InfoDialog* dialog = InfoDialog::instance();
    for (const QString& text : shown)
        dialog->showInfo(text);
    // An empty string in this column means that nothing is taken out.
    if (!removed.isEmpty())
        dialog->removeInfo(removed);
    // QTEST compares with the named column of the current row, which is why text and title are not
    // fetched above.
    QTEST(infotext()->text(), "text");
    QTEST(title(), "title");
    // Each row leaves at least one text, so the dialog has to stay open even after a removal.
    QVERIFY(dialog->isVisible());
}

void TestInfoDialog::titleFollowsLanguage()
{
    InfoDialog* dialog = InfoDialog::instance();
    dialog->showInfo(QStringLiteral("ALARM:3 — Reset while in motion."));
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(VANTRELL_RUN_DIR "/translations/translation_ge.qm")));
    QCoreApplication::installTranslator(&german);
    // QApplication passes a language change on to the windows as posted events. Sending them here
    // brings the dialog up to date without running the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // The German heading for an alarm reads the same as the English one, so the switch only shows
    // once the text below turns the heading into FEHLER.
    QCOMPARE(title(), QStringLiteral("ALARM"));
    dialog->setInfoText(QStringLiteral("Door open"));
    QCOMPARE(title(), QStringLiteral("FEHLER"));
    QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("pushButton"))->text(), QStringLiteral("OK"));
    QTranslator persian;
    QVERIFY(persian.load(QStringLiteral(VANTRELL_RUN_DIR "/translations/translation_fa.qm")));
    // German goes before Persian comes, so that a text lacking in the Persian file could not be
    // filled in from the German one.
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::installTranslator(&persian);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(title(), QStringLiteral("خطا"));
    dialog->showPageInfo(InfoDialog::Page::Pcb, QStringLiteral("outline.gbr gave no G-code"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("برد مدار – Vantrell"));
    // No new text is shown from here on: the window title must be translated again from the page
    // the dialog remembers.
    QCoreApplication::removeTranslator(&persian);
    QCoreApplication::installTranslator(&german);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Platine – Vantrell"));
    // With no translator left the source texts return. Later tests compare with English titles and
    // rely on this.
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(title(), QStringLiteral("ERROR"));
}

void TestInfoDialog::windowTitleNamesThePage_data()
{
    QTest::addColumn<QList<int>>("pages"); // of the texts shown one after the other (InfoDialog::Page)
    QTest::addColumn<int>("removed");      // the index of the text taken out again, or -1
    QTest::addColumn<QString>("title");
    // The pages travel through the table as int and are cast back to InfoDialog::Page in the test.
    const int program = int(InfoDialog::Page::Program);
    const int gcode = int(InfoDialog::Page::Gcode);
    const int pcb = int(InfoDialog::Page::Pcb);
    QTest::newRow("a controller alarm") << QList<int>{program} << -1 << "Vantrell";
    QTest::newRow("the PCB page's") << QList<int>{pcb} << -1 << "PCB – Vantrell";
    QTest::newRow("the 3D page's") << QList<int>{int(InfoDialog::Page::Shapes)} << -1 << "3D – Vantrell";
    QTest::newRow("the G-code page's, then the PCB page's: the latest") << QList<int>{gcode, pcb} << -1 << "PCB – Vantrell";
    QTest::newRow("the PCB page's, then an alarm") << QList<int>{pcb, program} << -1 << "Vantrell";
    // Index 1 is the PCB text; once it is gone, the G-code text at index 0 is the latest and gives
    // the title.
    QTest::newRow("the latest taken out: the one before") << QList<int>{gcode, pcb} << 1 << "G-code – Vantrell";
}

// The window's title (shown by the desktop's task bar and window switcher) names the page of the
// latest text, and the program once OK has emptied it.
void TestInfoDialog::windowTitleNamesThePage()
{
    QFETCH(QList<int>, pages);
    QFETCH(int, removed);
    InfoDialog* dialog = InfoDialog::instance();
    // The index makes each text distinct, so the removal below can rebuild the same string:
    // removed = 1 takes out "text 1", shown for pages.at(1).
    for (int i = 0; i < pages.size(); ++i)
        dialog->showPageInfo(InfoDialog::Page(pages.at(i)), QStringLiteral("text %1").arg(i));
    if (removed >= 0)
        dialog->removeInfo(QStringLiteral("text %1").arg(removed));
    QTEST(dialog->windowTitle(), "title");
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Vantrell"));
}

// Unlike OK, close() hides the dialog without emptying it, so the next text is appended to the one
// already there.
void TestInfoDialog::closingOtherwiseKeepsText()
{
    InfoDialog* dialog = InfoDialog::instance();
    dialog->showInfo(QStringLiteral("first"));
    dialog->close();
    QVERIFY(!dialog->isVisible());
    dialog->showInfo(QStringLiteral("second"));
    QCOMPARE(infotext()->text(), QStringLiteral("first\n\nsecond"));
}

void TestInfoDialog::setInfoTextReplaces()
{
    InfoDialog* dialog = InfoDialog::instance();
    dialog->showInfo(QStringLiteral("The door is open"));
    dialog->setInfoText(QString());
    QCOMPARE(infotext()->text(), QString());
    // Emptying the text this way does not close the dialog, whereas OK does both.
    QVERIFY(dialog->isVisible());
}

void TestInfoDialog::drag_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moves");

    QTest::newRow("left button on the dialog") << "InfoDialog" << int(Qt::LeftButton) << true;
    // A press on the message label has to move the whole dialog, not just a press on the dialog's
    // own ground.
    QTest::newRow("left button on the message") << "infotext" << int(Qt::LeftButton) << true;
    QTest::newRow("right button") << "InfoDialog" << int(Qt::RightButton) << false;
}

void TestInfoDialog::drag()
{
    QFETCH(QString, target);
    QFETCH(int, button);
    QFETCH(bool, moves);
    InfoDialog* dialog = InfoDialog::instance();
    dialog->showInfo(QStringLiteral("drag me"));
    dialog->move(100, 80);
    // The window system may apply a move late. The start must be settled first, as the expected
    // end is counted from it.
    QTRY_COMPARE(dialog->pos(), QPoint(100, 80));

    // findChild() searches only below the dialog, so the dialog's own name is compared first.
    QWidget* widget = dialog->objectName() == target ? dialog : dialog->findChild<QWidget*>(target);
    QVERIFY(widget);
    const auto mouseButton = Qt::MouseButton(button);
    // Taken once, in global coordinates, so the offsets below do not shift as the dialog follows
    // the pointer.
    const QPoint grab = widget->mapToGlobal(QPoint(20, 15));
    sendMouse(widget, QEvent::MouseButtonPress, grab, mouseButton, mouseButton);
    sendMouse(widget, QEvent::MouseMove, grab + QPoint(40, 25), Qt::NoButton, mouseButton);
    // Both offsets count from the grab point, so the dialog ends at (100 + 70, 80 + 30) = (170,
    // 110). Code that added up the two offsets would land at (210, 135).
    sendMouse(widget, QEvent::MouseMove, grab + QPoint(70, 30), Qt::NoButton, mouseButton);
    sendMouse(widget, QEvent::MouseButtonRelease, grab + QPoint(70, 30), mouseButton, Qt::NoButton);

    if (moves)
        QTRY_COMPARE(dialog->pos(), QPoint(170, 110));
    else
        QCOMPARE(dialog->pos(), QPoint(100, 80));
}

// Expects that no main window has been set before. After the delete the dialog must report null by
// itself, with no call to setMainWindow(), or callers would be left with a dangling pointer.
void TestInfoDialog::mainWindowPointer()
{
    QVERIFY(!InfoDialog::mainWindow());
    auto* window = new QMainWindow;
    InfoDialog::setMainWindow(window);
    QCOMPARE(InfoDialog::mainWindow(), window);
    delete window;
    QVERIFY(!InfoDialog::mainWindow());
}

void TestInfoDialog::alertPictureShown()
{
    const QImage picture(QStringLiteral(":/Images/Resources/AlertColor.png"));
    // A picture that fails to load has size (0, 0), so this also catches a missing resource.
    QCOMPARE(picture.size(), QSize(300, 250));
    InfoDialog::instance()->showInfo(QStringLiteral("Door open."));
    auto* area = InfoDialog::instance()->findChild<QWidget*>(QStringLiteral("widget"));
    QVERIFY(area->isVisible());
    const QImage shown = area->grab().toImage();
    // The red warning triangle with its white mark; the ground beside it shows through.
    const auto near = [](const QColor& seen, const QColor& expected) {
        // Allows 3 steps per channel for rounding while painting: for the red below, 236 to 242,
        // 68 to 74 and 49 to 55 pass.
        return qAbs(seen.red() - expected.red()) <= 3 && qAbs(seen.green() - expected.green()) <= 3
            && qAbs(seen.blue() - expected.blue()) <= 3;
    };
    const QColor red(239, 71, 52);
    for (const QPoint inTriangle : {QPoint(100, 200), QPoint(150, 60), QPoint(220, 225)})
        QVERIFY2(near(shown.pixelColor(inTriangle), red), qPrintable(shown.pixelColor(inTriangle).name()));
    for (const QPoint inMark : {QPoint(150, 120), QPoint(150, 200)})
        QVERIFY2(near(shown.pixelColor(inMark), Qt::white), qPrintable(shown.pixelColor(inMark).name()));
    // The corner lies outside the triangle, so red here would mean that the picture's transparent
    // ground was painted over.
    QVERIFY2(!near(shown.pixelColor(20, 20), red), qPrintable(shown.pixelColor(20, 20).name()));
}

void TestInfoDialog::longWordsShownWhole_data()
{
    QTest::addColumn<QString>("text");
    // Whether the label wraps inside words to show the text whole.
    QTest::addColumn<bool>("broken");
    // A line of G-code as the controller refused it: one word of 143 characters.
    QTest::newRow("a line wider than the dialog")
        << "G1X10.0000000000Y20.0000000000Z-1.0000000000F300.0000000000S12000.0000000000M3M8G90G94X10.0000000000"
           "Y20.0000000000Z-1.0000000000F300.0000000000\n — Max characters per line exceeded. Line was not "
           "processed and executed."
        << true;
    // A word that fits once the font is smaller keeps its letters together.
    QTest::newRow("a line that fits in a smaller font")
        << "Line 12: G1X100.000000Y200.000000Z-10.000000F1500.000000S12000.0000\n — Unsupported or invalid g-code "
           "command found in block."
        << false;
}

// Every text of the alert is seen whole: a word wider than the dialog (a G-code line, which has
// no blanks) wraps inside itself instead of running off the dialog's edge.
void TestInfoDialog::longWordsShownWhole()
{
    QFETCH(QString, text);
    QFETCH(bool, broken);
    InfoDialog* dialog = InfoDialog::instance();
    dialog->showInfo(text);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto* area = dialog->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    // The layout may settle only after the window is exposed, hence the retry. A maximum of 0
    // means there is nothing to scroll to, so no part of the text is cut off.
    QTRY_COMPARE(area->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(area->verticalScrollBar()->maximum(), 0);
    QVERIFY(infotext()->width() <= area->viewport()->width());
    QCOMPARE(alertText(), text);
    // The label's own text differs from the message just when a word had to be broken, while
    // alertText() must give back the original in both rows.
    QCOMPARE(infotext()->text() != text, broken);
    // Leaves a picture of each row for viewing, ending in 1 for the broken word and 0 for the
    // other; the test does not depend on whether it could be written.
    dialog->grab().save(QDir::temp().filePath(QStringLiteral("vantrell-alert-long-line-%1.png").arg(int(broken))));
}

TEST_MAIN(TestInfoDialog)
#include "tst_InfoDialog.moc"
