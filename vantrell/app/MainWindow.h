#pragma once

#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/MachineSelector.h"
#include "vantrell/grbl/ResponseStatus.h"
#include "vantrell/platform/KeepAwake.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTranslator>

class QMovie;
class QTimer;

namespace Ui {
class MainWindow;
}

// Vantrell's only top-level window. It owns the link facade and the machine selection dialog and
// shows one of three pages: the unlock page (language, Unlock, Calibrate manually, TEST), the
// wait page while the unlock sequence runs, and the work page once the link is ready. The pages
// follow the connection: its main state shows the work page, its fall-back to the user state the
// unlock page, and running jobs are reset then. The window keeps the computer awake, resumes the
// machine when its door has been closed again, and sends a soft reset when it closes.
//
// Languages: English, German and Persian translators, loaded from "translations" below the
// working directory ("translation_en.qm", "translation_ge.qm", "translation_fa.qm"). The choice
// of English or German is kept in the database table "language" and installed at the next start.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The stop buttons of the work page: a soft reset of the link. The unlock page that follows
    // says that the job was stopped and the controller reset, or that the controller did not
    // confirm the stop, or that a homing cycle was stopped.
    void emergencyStop();

Q_SIGNALS:
    // The unlock page was shown: the work page and the job runner drop what they were doing.
    void signal_reset();

public Q_SLOTS:
    void mashineSelected();
    void machineUnchanged();
    void on_button_unlock_clicked();
    void on_TestUnlock_clicked();
    void on_btnEnglish_clicked();
    void on_btnGerman_clicked();
    void on_btnPersian_clicked();
    void on_pushButton_cancel_unlock_clicked();
    void on_pushButton_home_clicked();
    void gotoUnlockScreen();
    void gotoInterfaceScreen();
    void statusResponse(ResponseStatus status);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Page { UnlockPage = 0, WorkPage = 1, WaitPage = 2 };

    void loadTranslations();
    // Installs the given translator and removes the other two; names its language to the
    // programs Vantrell starts (VANTRELL_LANGUAGE: "en", "ge" or "fa").
    void installOnly(QTranslator& chosen);
    void storeLanguage(const QString& shortcut);
    void showWaitPageAndUnlock();
    void writeRealtime(int command);
    void showStopText();
    // The unlock page's buttons take no click after the user's stop or cancel, which brings the
    // page up under the pointer, until a second after the click and the page has been painted, and
    // a second more: a second click on Stop must not unlock, however late the page came.
    void holdUnlockButtons();
    // Every other window of the program closes with this one (a settings window has no parent).
    void closeOtherWindows();

    Ui::MainWindow* ui;
    QTranslator translatorFa;
    QTranslator translatorGe;
    QTranslator translatorEn;
    MachineSelector selector;
    GRBL::GrblSender sender;
    bool testMode = false;
    // The user's stop asked for the soft reset that brings the unlock page back.
    bool stopRequested = false;
    // What the last stop did, as the unlock page tells it. Idle: nothing ran when the user stopped
    // (no line on its way, the controller reported idle, no job waited at a prompt).
    enum class Stopped { Job, JobUnconfirmed, Homing, Idle };
    Stopped stopped = Stopped::Job;
    bool idleAtStop = false;
    // The user's stop or cancel brings the unlock page back.
    bool returnClicked = false;
    QElapsedTimer sinceReturnClicked;
    QTimer* unlockButtonsHeld = nullptr;
    // The buttons are held and the unlock page has not been painted since: the hold is counted
    // from its first paint.
    bool holdAwaitsPaint = false;
    QMovie* movie = nullptr;
    KeepAwake keepAwake;
};
