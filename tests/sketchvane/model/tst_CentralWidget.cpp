// The central widget's buttons in the shown main window (offscreen platform): the user events
// each sends to the state machine host, in order, the tool buttons left checked, the dialogs
// opened, and which clicks give the 2D view the keyboard focus.
#include "ProjectFixture.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/UserBaseEvent.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include "tests/support/TestMain.h"

using ProjectFixture::freshStart;
using ProjectFixture::Program;
using ProjectFixture::WorkingFolder;

namespace {

// Writes down the ids of the user events that reach the host, and lets them through.
class EventIds : public QObject
{
public:
    // Qt drops an event filter when the filter object is destroyed, so a local EventIds records
    // only until its scope ends.
    explicit EventIds(QObject* host) { host->installEventFilter(this); }
    // Empties the record as it hands it out, so a second call returns only what arrived since the
    // first.
    QList<int> take()
    {
        QList<int> taken = ids;
        ids.clear();
        return taken;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (const UserBaseEvent* user = UserBaseEvent::from(event))
            ids << user->getId();
        // False passes the event on to the host. With true the state machine would never see it,
        // and the clicks under test would have no effect.
        return false;
    }

private:
    QList<int> ids;
};

// checked() reports names in the order of these lists, CAD first, so the expected lists must be
// written in that order too.
const QStringList CadButtons = {"button_cad_pfad", "button_cad_kreis", "button_cad_text", "button_cad_delete"};
const QStringList CamButtons = {"button_cam_gravieren", "button_cam_cut", "button_cam_pocket", "button_cam_tab"};

} // namespace

class TestCentralWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { folder.reset(); }
    void startsEmpty();
    void buttonsSendTheirEvents_data();
    void buttonsSendTheirEvents();
    void toolButtonUnchecksTheOtherGroup();
    void exportAndGcodeLeaveCadButtons();
    void dxfSwitchesToCadAndShowsItsDialog();
    void plusOpensWizardOnce();
    void focusAfterClick_data();
    void focusAfterClick();
    void infoLineShowsRichText();

private:
    // The button of the main window's central widget.
    QPushButton* button(const QString& name) const
    {
        return program->widget()->findChild<QPushButton*>(name);
    }
    // button_cam_delete is added by hand because it is not in CamButtons: it sends no tool event
    // of its own and, unlike the tools, keeps the focus when clicked.
    QStringList checked() const
    {
        QStringList names;
        for (const QString& name : CadButtons + CamButtons + QStringList{"button_cam_delete"})
            if (button(name)->isChecked())
                names << name;
        return names;
    }
    // Sends a real press and release, so the button's focus policy takes part;
    // QPushButton::click() would skip it.
    void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    std::unique_ptr<WorkingFolder> folder;
    std::unique_ptr<Program> program;
};

void TestCentralWidget::init()
{
    // The previous test's program is still alive, as cleanup drops only the folder. It has to go
    // before the next folder and the fresh start are set up.
    program.reset();
    folder = std::make_unique<WorkingFolder>();
    freshStart();
    program = std::make_unique<Program>();
    program->window->show();
    // A widget has the keyboard focus only in the active window, so without this wait the focus
    // checks would depend on timing.
    QApplication::setActiveWindow(program->window.get());
    QVERIFY(QTest::qWaitForWindowActive(program->window.get()));
}

void TestCentralWidget::startsEmpty()
{
    QVERIFY(program->cad()->getGraphs().empty());
    QCOMPARE(program->widget()->findChild<QLabel*>(QStringLiteral("label"))->text(), QString());
    QCOMPARE(program->title(), QString());
    QCOMPARE(program->widget()->size().isEmpty(), false);
    QVERIFY(!button(QStringLiteral("pushButton_3"))->isEnabled());
    QCOMPARE(program->widget()->getRenderEngine()->hasFocus(), true);
}

// CAD tools open with 15, 30 and CAM tools with 16, 28; the last id tells the tools apart. Export
// sends 16, 26 and Gcode stops after 16. An empty list means the click must send no user event.
// The lists are compared element by element, so order and repeats count.
void TestCentralWidget::buttonsSendTheirEvents_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("events");
    QTest::newRow("Pfad") << "button_cad_pfad" << QList<int>{15, 30, 31};
    QTest::newRow("Kreis") << "button_cad_kreis" << QList<int>{15, 30, 32};
    QTest::newRow("Text") << "button_cad_text" << QList<int>{15, 30, 33};
    QTest::newRow("Löschen") << "button_cad_delete" << QList<int>{15, 30, 34};
    QTest::newRow("Gravieren") << "button_cam_gravieren" << QList<int>{16, 28, 19};
    QTest::newRow("Schneiden") << "button_cam_cut" << QList<int>{16, 28, 20};
    QTest::newRow("Tasche") << "button_cam_pocket" << QList<int>{16, 28, 18};
    QTest::newRow("Tab") << "button_cam_tab" << QList<int>{16, 28, 17};
    QTest::newRow("Export") << "button_cam_export" << QList<int>{16, 26};
    QTest::newRow("Gcode") << "button_cam_delete" << QList<int>{16};
    QTest::newRow("Bild") << "pushButton_4" << QList<int>{};
    QTest::newRow("+") << "pushButton" << QList<int>{};
}

void TestCentralWidget::buttonsSendTheirEvents()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, events);
    // Installed after init, so events from the program's start are not in the list.
    EventIds ids(program->widget()->getStateMaschine());
    click(name);
    QCOMPARE(ids.take(), events);
    // Either dialog may be open, depending on the row, so both are closed whichever button was
    // clicked.
    program->project()->close();
    program->cad()->getImportDialog()->close();
}

void TestCentralWidget::toolButtonUnchecksTheOtherGroup()
{
    click(QStringLiteral("button_cam_cut"));
    QCOMPARE(checked(), QStringList({"button_cam_cut"}));
    // The recorder starts after the first click, so the list below holds the events of the path
    // button alone.
    EventIds ids(program->widget()->getStateMaschine());
    click(QStringLiteral("button_cad_pfad"));
    QCOMPARE(checked(), QStringList({"button_cad_pfad"}));
    QCOMPARE(ids.take(), QList<int>({15, 30, 31}));
    // The state machine reached the path tool.
    QCoreApplication::processEvents();
    // The way back: a CAM tool must clear the CAD tool just as the CAD tool cleared the CAM one.
    click(QStringLiteral("button_cam_tab"));
    QCOMPARE(checked(), QStringList({"button_cam_tab"}));
}

void TestCentralWidget::exportAndGcodeLeaveCadButtons()
{
    click(QStringLiteral("button_cad_kreis"));
    click(QStringLiteral("button_cam_export"));
    QCOMPARE(checked(), QStringList({"button_cad_kreis"}));
    click(QStringLiteral("button_cam_delete"));
    // Both names are expected: button_cam_delete becomes checked without clearing the CAD tool,
    // while the export button before it changed nothing.
    QCOMPARE(checked(), QStringList({"button_cad_kreis", "button_cam_delete"}));
    // Within the CAM box the buttons are exclusive.
    click(QStringLiteral("button_cam_pocket"));
    // One click on a CAM tool clears two buttons: button_cam_delete in its own box and the circle
    // tool in the other.
    QCOMPARE(checked(), QStringList({"button_cam_pocket"}));
}

void TestCentralWidget::dxfSwitchesToCadAndShowsItsDialog()
{
    // Starts from a checked CAM tool, so that the switch is visible as a cleared button.
    click(QStringLiteral("button_cam_gravieren"));
    ProjectFixture::Answers answers;
    EventIds ids(program->widget()->getStateMaschine());
    click(QStringLiteral("pushButton_5"));
    // Only 15, without the 30 and tool id that a CAD tool button adds, which is why no button is
    // checked afterwards.
    QCOMPARE(ids.take(), QList<int>({15}));
    QCOMPARE(checked(), QStringList());
    QVERIFY(answers.asked.empty());
    DialogDXF* dialog = program->cad()->getImportDialog()->getDxfDialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("DXF import"));
    dialog->close();
}

void TestCentralWidget::plusOpensWizardOnce()
{
    click(QStringLiteral("pushButton"));
    Project* wizard = program->project();
    QTRY_VERIFY(wizard->isVisible());
    QVERIFY(wizard->windowModality() == Qt::WindowModal);
    const QRect where = wizard->geometry();
    // Moved away from where it opened, so that a wizard placed anew by the second click would show
    // in its geometry.
    wizard->move(where.topLeft() + QPoint(40, 30));
    // Read back instead of computed, because the window system need not place the window exactly
    // where it was asked to.
    const QRect moved = wizard->geometry();
    // Triggered in code, because the open wizard is window modal and blocks user input to the main
    // window.
    program->widget()->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    QVERIFY(wizard->isVisible());
    QCOMPARE(wizard->geometry(), moved);
    // No second wizard: the one there is is the project's, a dialog of the main window.
    QCOMPARE(program->widget()->findChildren<ProjectWizard*>(), QList<ProjectWizard*>{wizard});
    wizard->close();
}

// The tools and the DXF button hand the focus to the view, so that keys go to the drawing; the
// other four keep it themselves.
void TestCentralWidget::focusAfterClick_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("viewFocused");
    for (const QString& name : CadButtons + CamButtons)
        QTest::newRow(qPrintable(name)) << name << true;
    QTest::newRow("DXF") << "pushButton_5" << true;
    QTest::newRow("+") << "pushButton" << false;
    QTest::newRow("Export") << "button_cam_export" << false;
    QTest::newRow("Bild") << "pushButton_4" << false;
    QTest::newRow("Gcode") << "button_cam_delete" << false;
}

void TestCentralWidget::focusAfterClick()
{
    QFETCH(QString, name);
    QFETCH(bool, viewFocused);
    ProjectFixture::Answers answers;
    RenderEngine2D* view = program->widget()->getRenderEngine();
    click(name);
    // Whatever the click opened is closed and the main window made active again, since an open
    // dialog would hold the focus and hide where the click had left it.
    program->project()->close();
    program->cad()->getImportDialog()->close();
    program->cad()->getImportDialog()->getDxfDialog()->close();
    QApplication::setActiveWindow(program->window.get());
    QTRY_VERIFY(program->window->isActiveWindow());
    QCOMPARE(view->hasFocus(), viewFocused);
    // It is not enough that the view lacks the focus: it must have stayed on the clicked button.
    if (!viewFocused)
        QCOMPARE(QApplication::focusWidget(), button(name));
}

void TestCentralWidget::infoLineShowsRichText()
{
    program->widget()->setInfoText(QStringLiteral("<p><strong>Tasche</strong> </p>"));
    auto* label = program->widget()->findChild<QLabel*>(QStringLiteral("label"));
    // With AutoText the label recognises the markup by its tags, and text() still returns the
    // string with them.
    QCOMPARE(label->textFormat(), Qt::AutoText);
    QCOMPARE(label->text(), QStringLiteral("<p><strong>Tasche</strong> </p>"));
}

TEST_MAIN_FUNCTION(startCentralWidget)
{
    QApplication app(argc, argv);
    // Created after the application and so destroyed before it: the last test's program lives in
    // this object, and its widgets need a living QApplication.
    TestCentralWidget test;
    return ProjectFixture::run(test, argc, argv);
}
#include "tst_CentralWidget.moc"
