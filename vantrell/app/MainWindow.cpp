#include "vantrell/app/MainWindow.h"

#include "ui_MainWindow.h"
#include "vantrell/app/AppLog.h"
#include "vantrell/app/AppResources.h"
#include "vantrell/app/Database.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/grbl/Speed.h"
#include "vantrell/jobs/GcodeProject.h"
#include "vantrell/jobs/SettingsToolChange.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMovie>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTimer>
#include <utility>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerMainWindowResources()
{
    Q_INIT_RESOURCE(mainwindow);
}

namespace {

// How long the unlock page takes no click after the user's stop: longer than a double click. The
// second is counted once a second has passed since the Stop click and the page has been painted,
// so that a second click on Stop, meant to make sure, does not land on the page either.
constexpr int UnlockButtonsHeldMs = 1000;

// Persian is written right to left: its translation of this text turns the layout around.
[[maybe_unused]] const char* const kLayoutDirection = QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

void loadTranslator(QTranslator& translator, const QString& file)
{
    if (translator.load(QDir(QStringLiteral("translations")).absoluteFilePath(file)))
        qCDebug(lcApp).noquote() << "successfully load" << file.section(QLatin1Char('.'), 0, 0) + QStringLiteral(" file.");
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    static const bool registered = (registerMainWindowResources(), AppResources::init(), true);
    Q_UNUSED(registered)

    Maschine::instance()->setSender(&sender);
    InfoDialog::setMainWindow(this);
    setupDatabase();
    ui->setupUi(this);
    ui->stackedWidget->setCurrentIndex(UnlockPage);
    // Shown only when the user's stop brought the unlock page back.
    ui->label_stopped->hide();
    loadTranslations();
    ui->Interface_->connectReset();

    ui->page_unlock->installEventFilter(this);
    unlockButtonsHeld = new QTimer(this);
    unlockButtonsHeld->setSingleShot(true);
    connect(unlockButtonsHeld, &QTimer::timeout, this, [this] {
        for (QWidget* button : {ui->button_unlock, ui->pushButton_home, ui->TestUnlock})
            button->setEnabled(true);
    });

    movie = new QMovie(QStringLiteral(":/Images/Resources/loader2.gif"), QByteArray(), this);
    ui->label_unlock_video->setMovie(movie);

    connect(sender.getStatus(), &GRBL::Status::emitStatus, this, &MainWindow::statusResponse);
    connect(&sender, &GRBL::GrblSender::emitMainSpace, this, &MainWindow::gotoInterfaceScreen);
    connect(&sender, &GRBL::GrblSender::emitUserSpace, this, &MainWindow::gotoUnlockScreen);
    connect(&selector, &MachineSelector::selectedMachine, this, &MainWindow::mashineSelected);
    connect(&selector, &MachineSelector::unchanged, this, &MainWindow::machineUnchanged);
    connect(sender.getStatus(), &GRBL::Status::emitAlarm, InfoDialog::instance(), &InfoDialog::showInfo);
    connect(sender.getStatus(), &GRBL::Status::emitError, InfoDialog::instance(), &InfoDialog::showInfo);
    connect(sender.getStatus(), &GRBL::Status::emitWithdrawn, InfoDialog::instance(), &InfoDialog::removeInfo);
    // The stop's reset went unanswered after the page had come back: it says so now.
    connect(sender.getStatus(), &GRBL::Status::emitResetUnanswered, this, [this] {
        stopped = Stopped::JobUnconfirmed;
        showStopText();
    });
    if (GcodeProject* project = Maschine::instance()->getGcodeProject())
        connect(this, &MainWindow::signal_reset, project, &GcodeProject::resetProject);
    ui->Interface_->setSender(&sender);
}

MainWindow::~MainWindow()
{
    // Destroying the members after the form (the translators among them) still sends the pages
    // events.
    ui->page_unlock->removeEventFilter(this);
    delete ui;
}

void MainWindow::emergencyStop()
{
    // Stopped at idle (a homing just ended, nothing sent since): no job to speak of.
    idleAtStop = !sender.holdsLinesBesidesJogs()
                 && sender.getStatus()->lastReportedState() == ResponseStatus::Idle && !GcodeProject::anyWaitsAtPrompt();
    stopRequested = true;
    returnClicked = true;
    sinceReturnClicked.start();
    sender.softReset();
}

void MainWindow::loadTranslations()
{
    loadTranslator(translatorFa, QStringLiteral("translation_fa.qm"));
    loadTranslator(translatorGe, QStringLiteral("translation_ge.qm"));
    loadTranslator(translatorEn, QStringLiteral("translation_en.qm"));

    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT * FROM  language where name = \"current\""));
    query.exec();
    QSqlQueryModel model;
    model.setQuery(query);
    qCDebug(lcApp) << model.lastError();
    if (model.rowCount() != 1)
        return;
    const QString shortcut = model.record(0).value(QStringLiteral("shortcut")).toString();
    if (shortcut == QLatin1String("English"))
        installOnly(translatorEn);
    else if (shortcut == QLatin1String("Deutsch"))
        installOnly(translatorGe);
}

void MainWindow::installOnly(QTranslator& chosen)
{
    for (QTranslator* other : {&translatorFa, &translatorGe, &translatorEn}) {
        if (other != &chosen)
            QCoreApplication::removeTranslator(other);
    }
    QCoreApplication::installTranslator(&chosen);
    // The programs Vantrell runs say in this language why they refuse a file (the PCB layer
    // converter reads the same translation files).
    qputenv("VANTRELL_LANGUAGE", &chosen == &translatorGe ? "ge" : &chosen == &translatorFa ? "fa" : "en");
}

void MainWindow::storeLanguage(const QString& shortcut)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("UPDATE language SET shortcut = ? where name = \"current\"; "));
    query.addBindValue(shortcut);
    query.exec();
    qCDebug(lcApp) << query.lastError();
}

void MainWindow::on_btnEnglish_clicked()
{
    installOnly(translatorEn);
    storeLanguage(QStringLiteral("English"));
}

void MainWindow::on_btnGerman_clicked()
{
    installOnly(translatorGe);
    storeLanguage(QStringLiteral("Deutsch"));
}

void MainWindow::on_btnPersian_clicked()
{
    installOnly(translatorFa);
}

void MainWindow::on_button_unlock_clicked()
{
    testMode = false;
    selector.selectMachine();
}

void MainWindow::on_pushButton_home_clicked()
{
    qCDebug(lcApp) << "MainWindow::on_pushButton_home_clicked";
    testMode = false;
    sender.getStatus()->setHomed(false);
    selector.selectMachine();
}

void MainWindow::on_TestUnlock_clicked()
{
    testMode = true;
    selector.selectMachine();
    ui->stackedWidget->setCurrentIndex(WorkPage);
    ui->Interface_->forceRedraw();
}

void MainWindow::mashineSelected()
{
    qCDebug(lcApp) << "MainWindow::mashineSelected";
    QSharedPointer<GrblMaschine> machine = selector.getMachine();
    if (!machine || !machine->isValid()) {
        InfoDialog::instance()->showInfo(tr("Sorry, I couldn't find your Vantrell\n\nPlease plugin or replug the USB cable"));
        return;
    }
    sender.setMachine(machine);
    showWaitPageAndUnlock();
}

void MainWindow::machineUnchanged()
{
    qCDebug(lcApp) << "MainWindow::machineUnchanged";
    showWaitPageAndUnlock();
}

void MainWindow::showWaitPageAndUnlock()
{
    stopRequested = false;
    returnClicked = false;
    ui->stackedWidget->setCurrentIndex(WaitPage);
    movie->start();
    ui->Interface_->forceRedraw();
    sender.unlock(testMode);
}

void MainWindow::on_pushButton_cancel_unlock_clicked()
{
    qCDebug(lcApp) << "MainWindow::on_pushButton_cancel_unlock_clicked";
    returnClicked = true;
    sinceReturnClicked.start();
    sender.softReset();
}

void MainWindow::gotoInterfaceScreen()
{
    stopRequested = false;
    returnClicked = false;
    ui->stackedWidget->setCurrentIndex(WorkPage);
    movie->stop();
    if (SettingsToolChange* toolChange = Maschine::instance()->getSettingsToolChange())
        toolChange->checkToolChangerState();
}

void MainWindow::gotoUnlockScreen()
{
    // Only a return brought about by the user's stop says so; an error has its own alert.
    ui->label_stopped->setVisible(stopRequested);
    const GRBL::Status* status = sender.getStatus();
    stopped = status->wasHomingStopped()   ? Stopped::Homing
              : !status->wasStopConfirmed() ? Stopped::JobUnconfirmed
              : idleAtStop                  ? Stopped::Idle
                                            : Stopped::Job;
    idleAtStop = false;
    showStopText();
    stopRequested = false;
    if (std::exchange(returnClicked, false))
        holdUnlockButtons();
    ui->stackedWidget->setCurrentIndex(UnlockPage);
    movie->stop();
    Q_EMIT signal_reset();
}

void MainWindow::holdUnlockButtons()
{
    for (QWidget* button : {ui->button_unlock, ui->pushButton_home, ui->TestUnlock})
        button->setEnabled(false);
    unlockButtonsHeld->stop();
    holdAwaitsPaint = true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The page is seen once it has been painted, which a busy program does well after it was
    // chosen.
    if (watched == ui->page_unlock && event->type() == QEvent::Paint && std::exchange(holdAwaitsPaint, false))
        unlockButtonsHeld->start(int(qMax<qint64>(0, UnlockButtonsHeldMs - sinceReturnClicked.elapsed()))
                                 + UnlockButtonsHeldMs);
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::statusResponse(ResponseStatus status)
{
    if (status.state == ResponseStatus::DoorClosed)
        writeRealtime(GRBL::Message::CycleStart);
}

void MainWindow::writeRealtime(int command)
{
    QSharedPointer<GRBL::Message::GrblMessage> message = GRBL::Message::makeMessage<GRBL::Message::Speed>(command);
    sender.writeMessage(message);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    sender.resetOnClose();
    // The transports write on the event loop; give the byte its turn before the loop ends and
    // the port is closed.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    closeOtherWindows();
    QMainWindow::closeEvent(event);
}

void MainWindow::closeOtherWindows()
{
    // The program ends when its last window closes: one left open (the PCB settings window, which
    // the PCB page opens without a parent) would keep it running, polling a controller that was
    // just reset. A window that refuses to close is hidden all the same.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible() && !window->close())
            window->hide();
    }
}

// What the stop did: a controller that confirmed it was reset; one that did not may not even
// have stopped. A homing cycle (a homing asked for on the work page) is stopped by the reset alone.
void MainWindow::showStopText()
{
    switch (stopped) {
    case Stopped::Job:
        ui->label_stopped->setText(tr("The job was stopped and the controller was reset. Unlock to continue."));
        break;
    case Stopped::JobUnconfirmed:
        ui->label_stopped->setText(
            tr("The job was stopped, but the controller did not confirm that it stopped. Unlock to continue."));
        break;
    case Stopped::Homing:
        ui->label_stopped->setText(tr("The homing was stopped and the controller was reset. Unlock to continue."));
        break;
    case Stopped::Idle:
        ui->label_stopped->setText(tr("Nothing was running: the controller was reset. Unlock to continue."));
        break;
    }
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        showStopText();
    }
    QMainWindow::changeEvent(event);
}
