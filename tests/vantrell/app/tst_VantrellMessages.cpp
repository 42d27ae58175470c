// Vantrell's message boxes and input dialogs in each of its languages, in real windows on an X
// display (an X server of its own): each reached as the user reaches it from the work page,
// through the program's real file dialogs, must show its text whole. The input dialogs are
// cancelled, so nothing is sent to the controller. Pictures go to the temporary folder
// ("vantrell-whole-message-*.png").
#include "LanguageWindowCase.h"
#include "WindowLook.h"
#include "tests/support/ScreenUser.h"
#include "tests/support/UnopenableFile.h"
#include "tests/support/WindowTestMain.h"
#include "vantrell/settings/Settings.h"
#include "vantrell/workflows/Mode_STL.h"
#include "vantrell/workflows/STLWizard.h"
#include "vantrell/workflows/wizardstl.h"

#include <QTableWidget>
#include <functional>
#include <utility>

using namespace MainWindowFixture;
using namespace WindowLook;

class TestVantrellMessages : public LanguageWindowCase
{
    Q_OBJECT
public:
    TestVantrellMessages() : LanguageWindowCase(QStringLiteral(VANTRELL_RUN_DIR)) {}

private Q_SLOTS:
    void everyMessageWhole_data();
    void everyMessageWhole();
};

void TestVantrellMessages::everyMessageWhole_data()
{
    QTest::addColumn<QString>("language"); // the flag button
    // The texts in the order the steps show them; the last is the system's reason for the file.
    QTest::addColumn<QStringList>("texts");
    const QString unopenable = QStringLiteral("No such device or address");
    QTest::newRow("English") << "btnEnglish"
                             << QStringList{"Enter X Coordinate relative to workpiece:", "Enter Spindle Speed:",
                                            "First select a file", "Material name:", unopenable};
    QTest::newRow("German") << "btnGerman"
                            << QStringList{"X-Koordinate bezogen auf das Werkstück eingeben:", "Spindeldrehzahl eingeben:",
                                           "Wählen Sie zuerst eine Datei", "Materialname:", unopenable};
    QTest::newRow("Persian") << "btnPersian"
                             << QStringList{"مختصات X نسبت به قطعه‌کار را وارد کنید:", "سرعت اسپیندل را وارد کنید:",
                                            "ابتدا یک فایل انتخاب کنید", "نام ماده:", unopenable};
}

void TestVantrellMessages::everyMessageWhole()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    QVERIFY(unlockedIn(language));
    Interface* work = w->work();
    QTemporaryDir folder;
    // A model a user cannot read, in a folder named as users name them.
    const QString model = folder.filePath(QStringLiteral("Gehaeuse-Frontplatte-mit-Gravur.stl"));
    QVERIFY(UnopenableFile::make(folder, model));

    QString step;
    Looker looker(language.mid(3).toLower());
    ScreenUser user(model, [&](QWidget* shown) {
        const int before = looker.cut.size();
        looker.look(shown, QStringLiteral("message-") + step);
        return looker.cut.mid(before);
    });
    auto* stlPage = child<Mode_STL>(work, "STL");
    const std::vector<std::pair<QString, std::function<void()>>> steps{
        {QStringLiteral("set-x"),
         [&] {
             child<QToolButton>(work, "button_gcode")->click();
             child<QAbstractButton>(gcodePage(work), "button_setx")->click();
         }},
        {QStringLiteral("spindle-speed"), [&] { child<QAbstractButton>(gcodePage(work), "pushButton")->click(); }},
        {QStringLiteral("pcb-without-file"),
         [&] {
             child<QToolButton>(work, "button_pcb")->click();
             child<QAbstractButton>(work, "button_play_pause")->click();
         }},
        {QStringLiteral("new-material"),
         [&] {
             child<QToolButton>(work, "button_stl")->click();
             child<QPushButton>(stlPage, "button_3DSettings")->click();
             Settings* settings = Maschine::instance()->getSettings();
             QVERIFY(settings->isVisible());
             // The strip's last button adds a material.
             auto* strip = child<QTableWidget>(settings, "tableWidget_Material");
             qobject_cast<QAbstractButton*>(strip->cellWidget(0, strip->columnCount() - 1))->click();
         }},
        {QStringLiteral("model-not-read"),
         [&] {
             child<QPushButton>(stlPage, "button_import_file")->click();
             wizardstl& wizard = stlPage->importWizard();
             child<QPushButton>(&wizard, "stl")->click();
             child<QPushButton>(wizard.stlPage(), "openFile")->click();
         }},
    };
    for (const auto& [name, show] : steps) {
        step = name;
        const int before = user.texts.size();
        show();
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(user.texts.size(), before + 1, Timeout);
    }
    Maschine::instance()->getSettings()->close();
    stlPage->importWizard().close();
    QCOMPARE(user.texts, texts);
    QVERIFY2(looker.cut.isEmpty(), qPrintable(looker.report()));
}

VANTRELL_WINDOW_TEST_MAIN(TestVantrellMessages)
#include "tst_VantrellMessages.moc"
#include "moc_LanguageWindowCase.cpp"
