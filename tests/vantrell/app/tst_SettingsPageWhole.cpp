// Vantrell's settings page with each of its tabs in each of its languages, in real windows on an X
// display (an X server of its own): at the window's own size and on a laptop screen (1280 × 800).
// No text may be cut off and no two labels may overlap. Pictures go to the temporary folder
// ("vantrell-whole-*.png").
#include "LanguageWindowCase.h"
#include "WindowLook.h"
#include "tests/support/WindowTestMain.h"

#include <QTabWidget>

using namespace MainWindowFixture;
using namespace WindowLook;

class TestSettingsPageWhole : public LanguageWindowCase
{
    Q_OBJECT
public:
    TestSettingsPageWhole() : LanguageWindowCase(QStringLiteral(VANTRELL_RUN_DIR)) {}

private Q_SLOTS:
    void everyTabWhole_data();
    void everyTabWhole();
};

void TestSettingsPageWhole::everyTabWhole_data()
{
    languageRows();
}

void TestSettingsPageWhole::everyTabWhole()
{
    QFETCH(QString, language);
    QVERIFY(unlockedIn(language));
    Looker looker(language.mid(3).toLower());
    QWidget* window = w->window.get();
    Interface* work = w->work();
    child<QToolButton>(work, "button_settings")->click();
    looker.lookInBothSizes(window, QStringLiteral("settings-page"));
    for (QTabWidget* tabs : child<QWidget>(work, "Settings_")->findChildren<QTabWidget*>())
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (tabs->isTabVisible(tab) && tabs->isVisible()) {
                tabs->setCurrentIndex(tab);
                looker.lookInBothSizes(window, QStringLiteral("settings-page-%1-%2").arg(tabs->objectName()).arg(tab));
            }

    QVERIFY2(looker.cut.isEmpty(), qPrintable(looker.report()));
}

VANTRELL_WINDOW_TEST_MAIN(TestSettingsPageWhole)
#include "tst_SettingsPageWhole.moc"
