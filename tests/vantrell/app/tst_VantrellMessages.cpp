// Vantrell's message boxes and input dialogs in each of its languages, in real windows on an X
// display (an X server of its own): each reached as the user reaches it from the work page,
// through the program's real file dialogs, must show its text whole; the remote service's status
// box comes without a user action, when a loopback TLS server that plays the service sends a
// status to the hub's service client over the link it logged in on. The input dialogs are
// cancelled, so nothing is sent to the controller. Pictures go to the temporary folder
// ("vantrell-whole-message-*.png").
#include "LanguageWindowCase.h"
#include "WindowLook.h"
#include "tests/support/ScreenUser.h"
#include "tests/support/UnopenableFile.h"
#include "tests/support/WindowTestMain.h"
#include "tests/vantrell/workflows/LoopbackService.h"
#include "vantrell/settings/Settings.h"
#include "vantrell/workflows/Login.h"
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

protected:
    void beforeWindow() override;

private Q_SLOTS:
    void everyMessageWhole_data();
    void everyMessageWhole();

private:
    LoopbackService service;
};

// The hub's service client finds the loopback service in the settings file and logs in to it as a
// fresh installation, with its identity folder in the working folder.
void TestVantrellMessages::beforeWindow()
{
    const QString data = QDir::currentPath() + QStringLiteral("/data");
    qputenv("XDG_DATA_HOME", data.toUtf8());
    QVERIFY(Login::identityFolder().startsWith(data + QLatin1Char('/')));
    QVERIFY(service.start());
}

void TestVantrellMessages::everyMessageWhole_data()
{
    QTest::addColumn<QString>("language"); // the flag button
    // The texts in the order the steps show them; the fifth is the system's reason for the file,
    // the last the status the service sends (in the user's language, as a service would).
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("statusTitle"); // the caption the program gives the status box
    const QString unopenable = QStringLiteral("No such device or address");
    const QString english = QStringLiteral("Gerber files received: 4 layers in the queue, the G-code follows in about 2 minutes.");
    const QString german = QStringLiteral("Gerber-Dateien empfangen: 4 Lagen in der Warteschlange, der G-Code folgt in etwa 2 Minuten.");
    const QString persian = QStringLiteral("فایل‌های گربر دریافت شد: ۴ لایه در صف است، جی‌کد حدود ۲ دقیقه دیگر می‌رسد.");
    QTest::newRow("English") << "btnEnglish"
                             << QStringList{"Enter X Coordinate relative to workpiece:", "Enter Spindle Speed:",
                                            "First select a file", "Material name:", unopenable, english}
                             << "PCB";
    QTest::newRow("German") << "btnGerman"
                            << QStringList{"X-Koordinate bezogen auf das Werkstück eingeben:", "Spindeldrehzahl eingeben:",
                                           "Wählen Sie zuerst eine Datei", "Materialname:", unopenable, german}
                            << "Platine";
    QTest::newRow("Persian") << "btnPersian"
                             << QStringList{"مختصات X نسبت به قطعه‌کار را وارد کنید:", "سرعت اسپیندل را وارد کنید:",
                                            "ابتدا یک فایل انتخاب کنید", "نام ماده:", unopenable, persian}
                             << "برد مدار";
}

void TestVantrellMessages::everyMessageWhole()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    QFETCH(QString, statusTitle);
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
        {QStringLiteral("service-status"),
         [&] {
             // Sent once the client's login request has arrived on a link, so the status travels back on it.
             QVERIFY(QTest::qWaitFor([&] { return !service.server->allMessages().isEmpty() && service.server->client(); }, Timeout));
             ServerMessage message;
             message.mutable_msg_status()->set_msg_status(texts.last().toStdString());
             service.server->send(message);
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
    QCOMPARE(user.titles.last(), statusTitle);
    QVERIFY2(looker.cut.isEmpty(), qPrintable(looker.report()));
}

VANTRELL_WINDOW_TEST_MAIN(TestVantrellMessages)
#include "tst_VantrellMessages.moc"
