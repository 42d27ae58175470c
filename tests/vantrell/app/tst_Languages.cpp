// The interface languages: the stored choice installed at start-up, the flag buttons switching
// and storing it, German surviving a restart, Persian laid out right to left; the language of
// the window named to the programs it starts (VANTRELL_LANGUAGE), which say in it why they
// refuse a file.
#include "vantrell/app/MainWindow.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/grbl/states/BaseState.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include "tests/support/TestMain.h"
#include <memory>

namespace {

// The text after the language changes posted so far have reached the window.
QString text(MainWindow& window, const char* button)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return window.findChild<QPushButton*>(QLatin1String(button))->text();
}

void click(MainWindow& window, const char* button)
{
    window.findChild<QPushButton*>(QLatin1String(button))->click();
}

// The language the programs Vantrell starts are told to speak.
QByteArray childLanguage()
{
    return qgetenv("VANTRELL_LANGUAGE");
}

QString storedLanguage()
{
    QSqlQuery query(QStringLiteral("SELECT shortcut FROM language WHERE name = 'current'"));
    return query.next() ? query.value(0).toString() : QString();
}

} // namespace

class TestLanguages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void withoutTranslationFilesTheSourceTextsStay();
    void freshDatabaseIsEnglish();
    void germanSurvivesRestart();
    void persianIsRightToLeftAndNotStored();
};

void TestLanguages::initTestCase()
{
    GRBL::STATES::BaseState::setTimerScale(0.05);
}

void TestLanguages::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestLanguages::withoutTranslationFilesTheSourceTextsStay()
{
    MainWindow window;
    QCOMPARE(storedLanguage(), QStringLiteral("English"));
    QCOMPARE(text(window, "pushButton_cancel_unlock"), QStringLiteral("Abbrechen"));
    click(window, "btnGerman");
    QCOMPARE(text(window, "button_unlock"), QStringLiteral("Unlock"));
    QCOMPARE(storedLanguage(), QStringLiteral("Deutsch"));
    click(window, "btnEnglish");
    QCOMPARE(storedLanguage(), QStringLiteral("English"));

    // The files the build made, as the installation folder has them, for the tests below.
    QDir().mkpath(QStringLiteral("translations"));
    for (const char* name : {"translation_en.qm", "translation_ge.qm", "translation_fa.qm"})
        QVERIFY(QFile::copy(QStringLiteral(VANTRELL_RUN_DIR "/translations/") + QLatin1String(name),
                            QStringLiteral("translations/") + QLatin1String(name)));
}

void TestLanguages::freshDatabaseIsEnglish()
{
    MainWindow window;
    QCOMPARE(storedLanguage(), QStringLiteral("English"));
    // The English translator turns the German source texts into English.
    QCOMPARE(text(window, "pushButton_cancel_unlock"), QStringLiteral("Cancel"));
    QCOMPARE(text(window, "button_unlock"), QStringLiteral("Unlock"));
    QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
    // The image page's German texts too.
    const QList<QPair<const char*, const char*>> imagePage{
        {"Weiß", "White"}, {"Schwarz", "Black"}, {"Schwarz/Weiß", "Black/White"}, {"aktiv", "active"}};
    for (const auto& entry : imagePage)
        QCOMPARE(QCoreApplication::translate("ImageWizard", entry.first), QString::fromUtf8(entry.second));
}

void TestLanguages::germanSurvivesRestart()
{
    {
        MainWindow window;
        QCOMPARE(childLanguage(), QByteArray("en"));
        click(window, "btnGerman");
        QCOMPARE(childLanguage(), QByteArray("ge"));
        QCOMPARE(text(window, "button_unlock"), QStringLiteral("Entsperren"));
        QCOMPARE(text(window, "pushButton_cancel_unlock"), QStringLiteral("Abbrechen"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Vantrell"));
        QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
        QCOMPARE(storedLanguage(), QStringLiteral("Deutsch"));
    }
    // The window's translators went with it.
    QCOMPARE(QCoreApplication::translate("MainWindow", "Unlock"), QStringLiteral("Unlock"));
    qunsetenv("VANTRELL_LANGUAGE");
    {
        MainWindow window;
        QCOMPARE(text(window, "button_unlock"), QStringLiteral("Entsperren"));
        QCOMPARE(childLanguage(), QByteArray("ge"));
        click(window, "btnGerman");
        QCOMPARE(text(window, "button_unlock"), QStringLiteral("Entsperren"));
        click(window, "btnEnglish");
        QCOMPARE(childLanguage(), QByteArray("en"));
        QCOMPARE(text(window, "button_unlock"), QStringLiteral("Unlock"));
        QCOMPARE(text(window, "pushButton_cancel_unlock"), QStringLiteral("Cancel"));
        QCOMPARE(storedLanguage(), QStringLiteral("English"));
    }
    MainWindow window;
    QCOMPARE(text(window, "pushButton_cancel_unlock"), QStringLiteral("Cancel"));
}

void TestLanguages::persianIsRightToLeftAndNotStored()
{
    {
        MainWindow window;
        click(window, "btnPersian");
        QCOMPARE(childLanguage(), QByteArray("fa"));
        QCOMPARE(text(window, "button_unlock"), QStringLiteral("باز کردن قفل"));
        QCOMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
        QCOMPARE(window.layoutDirection(), Qt::RightToLeft);
        QCOMPARE(storedLanguage(), QStringLiteral("English"));
        click(window, "btnEnglish");
        QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
        click(window, "btnPersian");
    }
    QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
    MainWindow window;
    QCOMPARE(text(window, "pushButton_cancel_unlock"), QStringLiteral("Cancel"));
}

TEST_MAIN(TestLanguages)
#include "tst_Languages.moc"
