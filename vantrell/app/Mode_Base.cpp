/*
 * Keeps the play/pause state of a page's job and mirrors it on the shared Start/Pause button. A
 * press flips the state first, then either sends a real-time byte for a running job or tries to
 * start one, and the outcome is shown last. The link and the form are both optional: without them,
 * writes and display updates are dropped while the state still changes.
 */
#include "vantrell/app/Mode_Base.h"

#include "ui_Interface.h"
#include "vantrell/app/AppLog.h"
#include "vantrell/app/AppResources.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Speed.h"

#include <QCoreApplication>
#include <QMessageBox>

Mode_Base::Mode_Base()
{
    AppResources::init();
    playIcon.addFile(QStringLiteral(":/Images/Resources/play.svg"), QSize(), QIcon::Normal, QIcon::Off);
    pauseIcon.addFile(QStringLiteral(":/Images/Resources/ios-pause.svg"), QSize(), QIcon::Normal, QIcon::Off);
}

Mode_Base::~Mode_Base() = default;

bool Mode_Base::check()
{
    return true;
}

bool Mode_Base::get_gcode()
{
    qCDebug(lcApp) << "Base get gcode";
    return true;
}

void Mode_Base::setSender(GRBL::GrblSender* sender)
{
    this->sender = sender;
}

void Mode_Base::updateButton()
{
    showButton(paused);
}

void Mode_Base::setPlayPause(bool paused)
{
    this->paused = paused;
    // With no job, a request for false ends as true, so the button cannot offer Pause while idle.
    if (!running)
        this->paused = true;
    showButton(this->paused);
}

void Mode_Base::writeSpeed(int command)
{
    if (!sender)
        return;
    QSharedPointer<GRBL::Message::GrblMessage> message = GRBL::Message::makeMessage<GRBL::Message::Speed>(command);
    sender->writeMessage(message);
}

void Mode_Base::startOrPause()
{
    // From here paused holds the wanted state, and a start that fails must put it back. From idle
    // (paused true, running false), a get_gcode that returns false ends at exactly that pair
    // again.
    paused = !paused;
    if (running) {
        writeSpeed(paused ? GRBL::Message::FeedHold : GRBL::Message::CycleStart);
    } else if (!paused) {
        if (sender && sender->getStatus()->isDoorOpen()) {
            paused = true;
            alert(doorOpenText());
        } else {
            running = get_gcode();
            paused = !running;
        }
    }
    updateButton();
}

InfoDialog::Page Mode_Base::page() const
{
    return InfoDialog::Page::Program;
}

void Mode_Base::alert(const QString& text) const
{
    InfoDialog::instance()->showPageInfo(page(), text);
}

QString Mode_Base::doorOpenText()
{
    return QCoreApplication::translate("Mode_Base", "Door open.");
}

void Mode_Base::showProgress(const QString& text)
{
    if (form)
        form->button_time->setText(text);
}

void Mode_Base::showNotice(QWidget* page, const QString& title, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, page);
    // Texts that come from files are shown as they are, never read as markup.
    box->setTextFormat(Qt::PlainText);
    // Nothing keeps a pointer to the box, so closing it is what frees it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void Mode_Base::showButton(bool start)
{
    if (!form)
        return;
    form->button_play_pause->setIcon(start ? playIcon : pauseIcon);
    // The class is no QObject and has no tr() of its own, so the translation context is named
    // explicitly.
    form->button_play_pause->setText(start ? QCoreApplication::translate("Mode_Base", "Start")
                                           : QCoreApplication::translate("Mode_Base", "Pause"));
}
