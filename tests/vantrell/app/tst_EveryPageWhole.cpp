// Every page and dialog of Vantrell in each of its languages, in real windows on an X display (an X
// server of its own): the main window's pages at the window's own size and on a laptop screen
// (1280 × 800), right to left in Persian, and the dialogs the pages open, each step of them, at
// their own size. No text may be cut off and no two labels may overlap; the combo boxes' lists
// open at their box. Pictures go to the temporary folder ("vantrell-whole-*.png").
#include "tests/support/ClippedTexts.h"
#include "MainWindowFixture.h"
#include "tests/support/WindowTestMain.h"
#include "vantrell/app/DialogSetShortcut.h"
#include "vantrell/app/VersionCheckerWidget.h"
#include "vantrell/app/FormUserButtonEditUi.h"
#include "vantrell/grbl/MachineButton.h"
#include "vantrell/grbl/MachineSelector.h"
#include "vantrell/jobs/AdvancedGcodeInterpreter.h"
#include "vantrell/jobs/DialogCheckToolChange.h"
#include "vantrell/jobs/DialogInterpreter.h"
#include "vantrell/jobs/GPManualToolChange.h"
#include "vantrell/jobs/GcodeProject.h"
#include "vantrell/jobs/SettingsToolChange.h"
#include "vantrell/settings/DialogResetGRBL.h"
#include "vantrell/settings/Settings.h"
#include "vantrell/workflows/DXFWizard.h"
#include "vantrell/workflows/ImageWizard.h"
#include "vantrell/workflows/Mode_PCB.h"
#include "vantrell/workflows/Mode_STL.h"
#include "vantrell/workflows/PCBChangeMessageBox.h"
#include "vantrell/workflows/STLWizard.h"
#include "vantrell/workflows/wizardstl.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <functional>

using namespace MainWindowFixture;

namespace {

// The visible top-level widget of the class, or with `hidden` one that does not show; null when
// there is none.
template<typename T>
T* shownWindow(bool hidden = false)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<T*>(top))
            if (found->isVisible() != hidden)
                return found;
    return nullptr;
}

// Looks at what the windows show: saves a picture and notes every text that is cut off.
class Looker
{
public:
    explicit Looker(const QString& language) : language(language) {}

    void look(QWidget* shown, const QString& name)
    {
        settle();
        shown->grab().save(
            QDir::temp().filePath(QStringLiteral("vantrell-whole-%1-%2.png").arg(name, language)));
        for (const QString& text : ClippedTexts::find(shown))
            cut << name + QStringLiteral(": ") + text;
    }

    // The main window's page at both sizes, the one it has first: a resize lays out every page
    // anew. `check` lists what else is wrong at each size.
    void lookInBothSizes(QWidget* window, const QString& name, const std::function<QStringList()>& check = {})
    {
        const QSize own(900, 650); // the window's own size
        const QSize laptop(1280, 800);
        for (const QSize size : {window->size() == laptop ? laptop : own, window->size() == laptop ? own : laptop}) {
            window->resize(size);
            const QString shown = QStringLiteral("%1-%2x%3").arg(name).arg(size.width()).arg(size.height());
            look(window, shown);
            if (check)
                for (const QString& fault : check())
                    cut << shown + QStringLiteral(": ") + fault;
        }
    }

    // Every step of the dialog, or of the part of it that shows: each page of its stacked widgets
    // and each tab of its tab widgets, one at a time; each is left as it was.
    void lookAtSteps(QWidget* dialog, const QString& name, QWidget* part = nullptr)
    {
        look(dialog, name);
        if (!part)
            part = dialog;
        for (QStackedWidget* steps : part->findChildren<QStackedWidget*>()) {
            const int shown = steps->currentIndex();
            for (int step = 0; step < steps->count(); ++step)
                if (step != shown && steps->isVisible()) {
                    steps->setCurrentIndex(step);
                    look(dialog, QStringLiteral("%1-%2-%3").arg(name, steps->objectName()).arg(step));
                }
            steps->setCurrentIndex(shown);
        }
        for (QTabWidget* tabs : part->findChildren<QTabWidget*>()) {
            const int shown = tabs->currentIndex();
            for (int tab = 0; tab < tabs->count(); ++tab)
                if (tab != shown && tabs->isVisible() && tabs->isTabVisible(tab) && tabs->isTabEnabled(tab)) {
                    tabs->setCurrentIndex(tab);
                    look(dialog, QStringLiteral("%1-%2-%3").arg(name, tabs->objectName()).arg(tab));
                }
            tabs->setCurrentIndex(shown);
        }
    }

    // Each shown combo box of the window draws an arrow, not a dark square, and opens its list at
    // its box: below it, or above it where the screen has no room below, and starting at its left
    // edge.
    void openCombos(QWidget* window, const QString& name)
    {
        // Where the layouts still have to place the boxes, a user could not click them yet.
        settle();
        for (QComboBox* combo : window->findChildren<QComboBox*>()) {
            if (!combo->isVisible() || combo->count() == 0)
                continue;
            if (darkArrow(combo))
                cut << QStringLiteral("%1: the arrow of %2 is a dark square").arg(name, combo->objectName());
            combo->showPopup();
            QWidget* list = combo->view()->window();
            QCoreApplication::processEvents();
            const QRect box(combo->mapToGlobal(QPoint()), combo->size());
            const QRect opened = list->geometry();
            const bool below = qAbs(opened.top() - box.bottom() - 1) <= 2;
            const bool above = qAbs(opened.bottom() - box.top() + 1) <= 2;
            if (!list->isVisible() || !(below || above) || qAbs(opened.left() - box.left()) > 2)
                cut << QStringLiteral("%1: list of %2 opens at %3,%4 %5x%6, its box is at %7,%8 %9x%10")
                           .arg(name, combo->objectName())
                           .arg(opened.x())
                           .arg(opened.y())
                           .arg(opened.width())
                           .arg(opened.height())
                           .arg(box.x())
                           .arg(box.y())
                           .arg(box.width())
                           .arg(box.height());
            combo->hidePopup();
        }
    }

    QString language;
    QStringList cut;

private:
    // The place of the combo box's arrow is dark for the most part.
    static bool darkArrow(QComboBox* combo)
    {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QRect arrow =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
        // From the window, with what lies behind a box without a background of its own.
        QWidget* window = combo->window();
        const QImage picture = window->grab(QRect(combo->mapTo(window, arrow.topLeft()), arrow.size())).toImage();
        int dark = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                dark += qGray(picture.pixel(x, y)) < 64;
        return 2 * dark > picture.width() * picture.height();
    }

    // The layouts that showing, resizing or switching asked for are done: a layout may ask for
    // another in its parent.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

} // namespace

class TestEveryPageWhole : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyPageAndDialog_data();
    void everyPageAndDialog();

private:
    std::unique_ptr<Window> w;
};

void TestEveryPageWhole::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    w = windowForEveryLanguage(QStringLiteral(VANTRELL_RUN_DIR));
    QVERIFY(w);
}

void TestEveryPageWhole::cleanupTestCase()
{
    closeForGood(w);
}

void TestEveryPageWhole::everyPageAndDialog_data()
{
    QTest::addColumn<QString>("language"); // the flag button
    for (const char* language : {"btnEnglish", "btnGerman", "btnPersian"})
        QTest::newRow(language) << language;
}

void TestEveryPageWhole::everyPageAndDialog()
{
    QFETCH(QString, language);
    QVERIFY(w);
    if (w->page() != UnlockIndex)
        QVERIFY(w->backToUnlockPage());
    w->click(language.toLatin1().constData());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(QApplication::layoutDirection(),
             language == QLatin1String("btnPersian") ? Qt::RightToLeft : Qt::LeftToRight);
    Looker looker(language.mid(3).toLower());
    QWidget* window = w->window.get();

    looker.lookInBothSizes(window, QStringLiteral("unlock-page"));
    // Two candidates: the machine selector asks which, the first time; later the machine chosen
    // then stays, and the selector is shown as it was. Slow answers keep the wait page up while
    // it is looked at.
    w->sim.setReplyLatency(300);
    auto* selector = shownWindow<MachineSelector>(true);
    if (!selector || selector->getMachine().isNull()) {
        Window::offerPort(w->sim.ptyPath() + QStringLiteral(":/dev/vantrell-absent"));
        w->click("TestUnlock");
        selector = shownWindow<MachineSelector>();
        QVERIFY(selector);
        looker.look(selector, QStringLiteral("machine-selector"));
        MachineButton* board = nullptr;
        for (MachineButton* button : selector->findChildren<MachineButton*>())
            if (button->text() == w->sim.ptyPath())
                board = button;
        QVERIFY(board);
        board->click();
    } else {
        selector->show();
        looker.look(selector, QStringLiteral("machine-selector"));
        selector->hide();
        w->click("button_unlock");
    }
    QCOMPARE(w->page(), int(WaitIndex));
    looker.lookInBothSizes(window, QStringLiteral("wait-page"));
    QCOMPARE(w->page(), int(WaitIndex));
    w->sim.setReplyLatency(0);
    QTRY_COMPARE_WITH_TIMEOUT(w->page(), int(WorkIndex), Timeout);
    looker.lookInBothSizes(window, QStringLiteral("home-page"));

    // The G-code page with a program, then its jog panel.
    Interface* work = w->work();
    child<QToolButton>(work, "button_gcode")->click();
    QTemporaryDir dir;
    const QStringList program{QStringLiteral("G21 G90 (millimetres, absolute)"), QStringLiteral("M3 S12000"),
                              QStringLiteral("G0 X-145.932 Y-145.932 Z5"), QStringLiteral("G1 Z-1 F300"),
                              QStringLiteral("G1 X60 Y40 F800"), QStringLiteral("M5"), QStringLiteral("M30")};
    QVERIFY(loadProgram(gcodePage(work), writeProgram(dir, QStringLiteral("pocket.nc"), program)));
    // Positions as long as the table gives them, typed in as a user would.
    auto* input = child<QLineEdit>(gcodePage(work), "input_user");
    input->setText(QStringLiteral("G0 X-145.932 Y-145.932 Z-45.5"));
    QTest::keyClick(input, Qt::Key_Return);
    input->clear();
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>(work, "label_m_pos_y")->text().contains(QLatin1String("145.932")), Timeout);
    looker.lookInBothSizes(window, QStringLiteral("gcode-page"));
    // A file that cannot be read: the page's notice names it.
    gcodePage(work)->openFile(dir.filePath(QStringLiteral("enclosure-front-panel-with-engraved-logo-and-pocket.nc")));
    QTRY_VERIFY_WITH_TIMEOUT(shownWindow<QMessageBox>(), Timeout);
    looker.look(shownWindow<QMessageBox>(), QStringLiteral("file-error-notice"));
    shownWindow<QMessageBox>()->close();
    // The notice at the end of a job: what the page does when the job's last line is answered.
    gcodePage(work)->lastMsgComplete();
    QTRY_VERIFY_WITH_TIMEOUT(shownWindow<QMessageBox>(), Timeout);
    looker.look(shownWindow<QMessageBox>(), QStringLiteral("milling-completed-notice"));
    shownWindow<QMessageBox>()->close();
    child<QToolButton>(gcodePage(work), "toolButton")->click();
    looker.lookInBothSizes(window, QStringLiteral("jog-panel"));
    child<QToolButton>(gcodePage(work), "toolButton_3")->click();
    // A job's tool-change prompt takes the 3D area's place, with the texts the job gives it.
    {
        GPManualToolChange prompt;
        prompt.setTitle(QCoreApplication::translate("ManualToolChangeState", "Werkzeug"));
        prompt.setText(QCoreApplication::translate("ManualToolChangeState", "Werkzeug TX einglegen"));
        prompt.setButtonText(QCoreApplication::translate("ManualToolChangeState", "Zur ii Toolvermessung"));
        Maschine::instance()->getGcodeProject()->setWidget(&prompt);
        looker.lookInBothSizes(window, QStringLiteral("tool-change-prompt"));
        Maschine::instance()->getGcodeProject()->setWidget(nullptr);
    }

    child<QToolButton>(work, "button_pcb")->click();
    looker.lookInBothSizes(window, QStringLiteral("pcb-page"));
    child<QToolButton>(work, "button_stl")->click();
    looker.lookInBothSizes(window, QStringLiteral("3d-page"));
    looker.openCombos(window, QStringLiteral("3d-page"));
    child<QToolButton>(work, "button_settings")->click();
    looker.lookInBothSizes(window, QStringLiteral("settings-page"));
    for (QTabWidget* tabs : child<QWidget>(work, "Settings_")->findChildren<QTabWidget*>())
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (tabs->isTabVisible(tab) && tabs->isVisible()) {
                tabs->setCurrentIndex(tab);
                looker.lookInBothSizes(window, QStringLiteral("settings-page-%1-%2").arg(tabs->objectName()).arg(tab));
            }

    // The dialogs the pages open: a macro's shortcut dialog from the first row of the macros tab,
    auto* macro = child<QWidget>(work, "Settings_")->findChild<FormUserButtonEditUi*>();
    QVERIFY(macro);
    child<QPushButton>(macro, "pushButton_2")->click();
    auto* shortcut = shownWindow<DialogSetShortcut>();
    QVERIFY(shortcut);
    looker.look(shortcut, QStringLiteral("shortcut-dialog"));
    shortcut->close();

    child<QPushButton>(work, "pushButton_ResetVantrellKITStandard")->click();
    auto* reset = shownWindow<DialogResetGRBL>();
    QVERIFY(reset);
    looker.lookAtSteps(reset, QStringLiteral("reset-dialog"));
    reset->close();

    child<QToolButton>(work, "button_stl")->click();
    auto* stlPage = child<Mode_STL>(work, "STL");
    child<QPushButton>(stlPage, "button_3DSettings")->click();
    auto* settings = shownWindow<Settings>();
    QVERIFY(settings);
    looker.lookAtSteps(settings, QStringLiteral("settings-window"));
    looker.openCombos(settings, QStringLiteral("settings-window"));
    settings->close();

    child<QPushButton>(stlPage, "button_import_file")->click();
    wizardstl& wizard = stlPage->importWizard();
    QVERIFY(wizard.isVisible());
    looker.look(&wizard, QStringLiteral("wizard"));
    const QList<QPair<const char*, QWidget*>> kinds{
        {"stl", wizard.stlPage()}, {"dxf", wizard.dxfPage()}, {"image", wizard.imagePage()}};
    for (const auto& kind : kinds) {
        child<QPushButton>(&wizard, kind.first)->click();
        looker.lookAtSteps(&wizard, QStringLiteral("wizard-%1").arg(QLatin1String(kind.first)), kind.second);
        looker.openCombos(&wizard, QStringLiteral("wizard-%1").arg(QLatin1String(kind.first)));
        wizard.showStartPage();
    }
    wizard.close();

    Jogger& touchOff = stlPage->touchOffDialog();
    touchOff.show();
    looker.look(&touchOff, QStringLiteral("touch-off"));
    touchOff.close();

    child<QToolButton>(work, "button_pcb")->click();
    child<QPushButton>(child<Mode_PCB>(work, "PCB"), "button_PCBSettings")->click();
    auto* pcbSettings = shownWindow<Settings>();
    QVERIFY(pcbSettings);
    looker.look(pcbSettings, QStringLiteral("pcb-settings"));
    pcbSettings->close();

    PCBChangeMessageBox cutterChange;
    cutterChange.openDrill(QStringLiteral("T3 M6 (Drill 0.8 mm)"));
    looker.look(&cutterChange, QStringLiteral("pcb-cutter-change"));
    // The outline's prompt, the longest text a job gives it.
    cutterChange.openOutlne(
        QCoreApplication::translate("Mode_PCB", "Change to %1mm outline milling cutter").arg(QStringLiteral("3.175")));
    looker.look(&cutterChange, QStringLiteral("pcb-outline-cutter-change"));
    cutterChange.close();

    auto* toolCheck = Maschine::instance()->getSettingsToolChange()->findChild<DialogCheckToolChange*>();
    QVERIFY(toolCheck);
    toolCheck->show();
    looker.look(toolCheck, QStringLiteral("tool-changer-check"));
    toolCheck->close();

    InfoDialog::instance()->showInfo(QStringLiteral("ALARM:3 — Reset while in motion. Grbl cannot guarantee "
                                                    "position. Lost steps are likely. Re-homing is highly recommended."));
    InfoDialog::instance()->showInfo(QStringLiteral("Line 100: G5 — Unsupported or invalid g-code command found in block."));
    InfoDialog::instance()->showInfo(
        QStringLiteral("Cannot read /home/user/Documents/Projects/2026/enclosure-front-panel-with-engraved-logo.nc"));
    looker.look(InfoDialog::instance(), QStringLiteral("alert"));
    clearAlert();

    // A script's input dialog with the rows a script gives it
    {
        AdvancedGcodeInterpreter interpreter;
        DialogInterpreter input(interpreter, window);
        input.addInfo(QStringLiteral("Measure the workpiece; the program mills a pocket of its size."));
        input.addInput(QStringLiteral("width"), QStringLiteral("Width of the workpiece in mm"), QStringLiteral("120.5"));
        input.addInput(QStringLiteral("depth"), QStringLiteral("Depth of the pocket in mm"));
        input.show();
        looker.look(&input, QStringLiteral("script-dialog"));
        input.close();
    }
    // and the update banner above the work page.
    auto* banner = window->findChild<VersionCheckerWidget*>();
    QVERIFY(banner);
    banner->setVersion(QStringLiteral("2.14.3"));
    banner->show();
    // It lies over nothing of the page: the PCB page's Start and Stop buttons end above it.
    looker.lookInBothSizes(window, QStringLiteral("update-banner"), [banner, work] {
        QStringList covered;
        const QRect bannerArea(banner->mapToGlobal(QPoint()), banner->size());
        for (QWidget* widget : work->findChildren<QWidget*>()) {
            const QRect area(widget->mapToGlobal(QPoint()), widget->size());
            if (widget->isVisible() && widget != banner && !banner->isAncestorOf(widget) && area.intersects(bannerArea))
                covered << QStringLiteral("the banner covers %1 %2 at %3,%4 %5x%6")
                               .arg(QLatin1String(widget->metaObject()->className()), widget->objectName())
                               .arg(area.x())
                               .arg(area.y())
                               .arg(area.width())
                               .arg(area.height());
        }
        if (!child<QWidget>(work, "button_play_pause")->isVisible() || !child<QWidget>(work, "button_stop")->isVisible())
            covered << QStringLiteral("Start and Stop are not shown");
        return covered;
    });
    banner->hide();

    for (const QString& text : qAsConst(looker.cut))
        qInfo("%s", qPrintable(text));
    QVERIFY2(looker.cut.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(looker.cut.size())));
}

VANTRELL_WINDOW_TEST_MAIN(TestEveryPageWhole)
#include "tst_EveryPageWhole.moc"
