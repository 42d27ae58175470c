#pragma once

// A window test program that looks at Vantrell in each of its languages with one main window for
// all of them, as a user switches languages on the unlock page: the translation files are copied
// from the run folder to where the program looks for them (the working folder's "translations"),
// the window is made at the start and closed for good at the end, with the hub and the pools'
// idle workers (the 3D preview's, the 3D view's frame jobs), which then end at once, not at their
// expiry.
#include "MainWindowFixture.h"
#include "vantrell/grbl/WorkPool.h"

#include <QThreadPool>

class LanguageWindowCase : public QObject
{
    Q_OBJECT
public:
    explicit LanguageWindowCase(QString runFolder) : runFolder(std::move(runFolder)) {}

protected:
    // One row per language, by its flag button (column "language").
    static void languageRows()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : {"btnEnglish", "btnGerman", "btnPersian"})
            QTest::newRow(language) << language;
    }

    // The window switched to the language with its flag button on the unlock page, and unlocked.
    bool unlockedIn(const QString& language) { return w && w->unlockIn(language); }

    std::unique_ptr<MainWindowFixture::Window> w;

    // Runs before the window (and with it the hub) is made: what the hub must find at its start.
    virtual void beforeWindow() {}

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (CTest gives it an X server of its own)");
        QVERIFY(QDir().mkpath(QStringLiteral("translations")));
        for (const char* name : {"translation_en.qm", "translation_ge.qm", "translation_fa.qm"}) {
            const QString target = QStringLiteral("translations/") + QLatin1String(name);
            QVERIFY(QFile::exists(target) || QFile::copy(runFolder + QStringLiteral("/translations/") + QLatin1String(name), target));
        }
        beforeWindow();
        if (QTest::currentTestFailed())
            return;
        w = std::make_unique<MainWindowFixture::Window>();
        QVERIFY(w->started && w->settled);
    }

    void cleanupTestCase()
    {
        MainWindowFixture::clearAlert();
        w.reset();
        Maschine::shutdown();
        WorkPool::instance()->waitForDone();
        QThreadPool::globalInstance()->waitForDone();
    }

private:
    const QString runFolder;
};
