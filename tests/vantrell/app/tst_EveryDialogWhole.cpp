// Every dialog that Vantrell's pages open, in each of its languages, in real windows on an X display
// (an X server of its own): each step of them at their own size, the cutter prompts of a PCB job,
// the alert and a script's input dialog. No text may be cut off and no two labels may overlap; the
// combo boxes' lists open at their box. Pictures go to the temporary folder ("vantrell-whole-*.png").
// The DXF page of the import wizard, walked through its steps with its own buttons, shows no text
// in German or Persian that it shows in English.
#include "LanguageWindowCase.h"
#include "WindowLook.h"
#include "tests/support/WindowTestMain.h"
#include "vantrell/app/DialogSetShortcut.h"
#include "vantrell/app/FormUserButtonEditUi.h"
#include "vantrell/jobs/AdvancedGcodeInterpreter.h"
#include "vantrell/jobs/DialogCheckToolChange.h"
#include "vantrell/jobs/DialogInterpreter.h"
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

#include <QGroupBox>
#include <QStackedWidget>
#include <QTextDocumentFragment>

#include <algorithm>

using namespace MainWindowFixture;
using namespace WindowLook;

class TestEveryDialogWhole : public LanguageWindowCase
{
    Q_OBJECT
public:
    TestEveryDialogWhole() : LanguageWindowCase(QStringLiteral(VANTRELL_RUN_DIR)) {}

private Q_SLOTS:
    void everyDialogWhole_data();
    void everyDialogWhole();
    void dxfWizardTranslated();
};

namespace {

// What the visible labels, buttons and group boxes below `root` show, by object name; texts
// without a letter (numbers, units' signs) are left out.
QMap<QString, QString> shownTexts(QWidget* root)
{
    QMap<QString, QString> texts;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = Qt::mightBeRichText(label->text()) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                                      : label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            text = box->title();
        text = text.remove(QLatin1Char('&')).simplified();
        if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); }))
            texts.insert(widget->objectName(), text);
    }
    return texts;
}

// The DXF page of the import wizard opened from the 3D page, walked from its first step to its
// review step with Next, as a user clicks: the texts each step shows, by step and object name.
QMap<QString, QString> dxfWizardTexts(Interface* work)
{
    QMap<QString, QString> texts;
    QTest::mouseClick(child<QToolButton>(work, "button_stl"), Qt::LeftButton);
    auto* stlPage = child<Mode_STL>(work, "STL");
    QTest::mouseClick(child<QPushButton>(stlPage, "button_import_file"), Qt::LeftButton);
    wizardstl& wizard = stlPage->importWizard();
    if (!QTest::qWaitForWindowExposed(&wizard))
        return texts;
    QTest::mouseClick(child<QPushButton>(&wizard, "dxf"), Qt::LeftButton);
    auto* steps = child<QStackedWidget>(wizard.dxfPage(), "stackedWidget");
    for (int step = 0;; ++step) {
        if (steps->currentIndex() != step || !wizard.dxfPage()->isVisible())
            break;
        const QMap<QString, QString> shown = shownTexts(&wizard);
        for (auto text = shown.cbegin(); text != shown.cend(); ++text)
            texts.insert(QStringLiteral("step %1 %2").arg(step).arg(text.key()), text.value());
        if (step == steps->count() - 1)
            break;
        QTest::mouseClick(child<QPushButton>(wizard.dxfPage(), "button_next"), Qt::LeftButton);
    }
    wizard.showStartPage();
    wizard.close();
    return texts;
}

} // namespace

void TestEveryDialogWhole::everyDialogWhole_data()
{
    languageRows();
}

void TestEveryDialogWhole::everyDialogWhole()
{
    QFETCH(QString, language);
    QVERIFY(unlockedIn(language));
    Looker looker(language.mid(3).toLower());
    QWidget* window = w->window.get();
    Interface* work = w->work();
    child<QToolButton>(work, "button_settings")->click();
    // A macro's shortcut dialog from the first row of the macros tab,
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
    // A conversion that its converter stopped, with the reason on the DXF page's review step as
    // the 3D page hands it over.
    child<QPushButton>(&wizard, "dxf")->click();
    auto* dxfSteps = child<QStackedWidget>(wizard.dxfPage(), "stackedWidget");
    dxfSteps->setCurrentIndex(dxfSteps->count() - 1);
    Q_EMIT wizard.calcErrorI(QCoreApplication::translate("ConverterProcess", "%1 used more than %2 s of processor time and was stopped.")
                                 .arg(QStringLiteral("dxf2gcode"), QStringLiteral("120")));
    looker.look(&wizard, QStringLiteral("wizard-dxf-stopped"));
    wizard.showStartPage();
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
    const QMap<QString, QString> pcbSettingsTitle{{QStringLiteral("btnEnglish"), QStringLiteral("PCB Settings")},
                                                  {QStringLiteral("btnGerman"), QStringLiteral("Platineneinstellungen")},
                                                  {QStringLiteral("btnPersian"), QStringLiteral("تنظیمات برد")}};
    QCOMPARE(pcbSettings->windowTitle(), pcbSettingsTitle.value(language));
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

    QVERIFY2(looker.cut.isEmpty(), qPrintable(looker.report()));
}

void TestEveryDialogWhole::dxfWizardTranslated()
{
    QVERIFY(unlockedIn(QStringLiteral("btnEnglish")));
    const QMap<QString, QString> english = dxfWizardTexts(w->work());
    // The first step to the review step, where Next has become "Calculate".
    QCOMPARE(english.value(QStringLiteral("step 0 button_next")), QStringLiteral("Next"));
    QCOMPARE(english.value(QStringLiteral("step 3 button_next")), QStringLiteral("Calculate"));
    // Names and words that the language writes as English does.
    const QMap<QString, QStringList> sameWords{{QStringLiteral("btnGerman"), {QStringLiteral("Material"), QStringLiteral("mm")}},
                                               {QStringLiteral("btnPersian"), {}}};
    for (const QString& language : {QStringLiteral("btnGerman"), QStringLiteral("btnPersian")}) {
        QVERIFY(unlockedIn(language));
        const QMap<QString, QString> shown = dxfWizardTexts(w->work());
        QCOMPARE(shown.keys(), english.keys());
        QStringList untranslated;
        for (auto text = shown.cbegin(); text != shown.cend(); ++text)
            if (text.value() == english.value(text.key()) && !sameWords.value(language).contains(text.value()))
                untranslated << QStringLiteral("%1: \"%2\"").arg(text.key(), text.value());
        QVERIFY2(untranslated.isEmpty(), qPrintable(language + QStringLiteral(" shows ") + untranslated.join(QStringLiteral(", "))));
    }
}

VANTRELL_WINDOW_TEST_MAIN(TestEveryDialogWhole)
#include "tst_EveryDialogWhole.moc"
