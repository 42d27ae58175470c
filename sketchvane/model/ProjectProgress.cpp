#include "sketchvane/model/ProjectProgress.h"

#include "sketchvane/base/GuiBreath.h"
#include "sketchvane/editor/states/TimerScale.h"
#include "sketchvane/model/MainWindow.h"
#include "sketchvane/model/ModuleRegistry.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The bar's range when the share is known.
const int BarSteps = 1000;
// While a worker is waited for, the bar follows its share this often.
const int ShareMs = 100;

int runningCount = 0;

// The main window the box stands in front of, when it is shown.
QWidget* shownMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<MainWindow*>(widget) && widget->isVisible())
            return widget;
    return nullptr;
}

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

ProjectProgress::ProjectProgress(const QString& title, const QString& text, bool cancellable)
{
    ++runningCount;
    box = std::make_unique<QWidget>(shownMainWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    box->setObjectName(QStringLiteral("projectProgress"));
    box->setWindowTitle(title);
    box->setWindowModality(Qt::ApplicationModal);
    auto* rows = new QVBoxLayout(box.get());
    label = new QLabel(text, box.get());
    label->setWordWrap(true);
    rows->addWidget(label);
    bar = new QProgressBar(box.get());
    bar->setRange(0, 0);
    bar->setMinimumWidth(360);
    rows->addWidget(bar);
    if (cancellable) {
        cancelButton = new QPushButton(tr("Cancel"), box.get());
        cancelButton->setObjectName(QStringLiteral("cancel"));
        rows->addWidget(cancelButton, 0, Qt::AlignRight);
        connect(cancelButton, &QPushButton::clicked, this, [this] {
            cancelAsked = true;
            cancelButton->setEnabled(false);
            Q_EMIT cancelRequested();
        });
    }
    // Installed last, so it sees the input before the other filters (which count it).
    qApp->installEventFilter(this);
    QTimer::singleShot(TimerScale::scaled(ShowMs), this, &ProjectProgress::showBox);
    previousTurn = GuiBreath::setTurn([this] { turn(); });
}

ProjectProgress::~ProjectProgress()
{
    GuiBreath::setTurn(std::move(previousTurn));
    qApp->removeEventFilter(this);
    --runningCount;
    // The view goes on drawing what it left for the work's turns.
    ModuleRegistry::instance()->updateView();
}

bool ProjectProgress::running()
{
    return runningCount > 0;
}

void ProjectProgress::setShare(std::function<double()> given)
{
    share = std::move(given);
    bar->setRange(0, share ? BarSteps : 0);
    showShare();
}

void ProjectProgress::endCancel()
{
    if (cancelButton)
        cancelButton->hide();
    cancelButton = nullptr;
}

void ProjectProgress::showShare()
{
    if (share)
        bar->setValue(qBound(0, int(share() * BarSteps), BarSteps));
}

void ProjectProgress::showBox()
{
    showShare();
    box->show();
}

void ProjectProgress::turn()
{
    // Called between the steps of the project's own work (GuiBreath), never from inside a
    // library's call: no library's lock is held while the events run.
    showShare();
    QCoreApplication::processEvents();
}

void ProjectProgress::waitFor(const QFuture<void>& future)
{
    if (future.isFinished())
        return;
    QEventLoop waiting;
    QFutureWatcher<void> watcher;
    connect(&watcher, &QFutureWatcher<void>::finished, &waiting, &QEventLoop::quit);
    QTimer following;
    connect(&following, &QTimer::timeout, this, &ProjectProgress::showShare);
    following.start(ShareMs);
    watcher.setFuture(future);
    waiting.exec();
    // A request to quit ends every loop running, and a loop begun after it ends at once: the work
    // is still waited for, asleep until the next event (the watcher's end, the bar's timer).
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool ProjectProgress::forBox(QObject* watched) const
{
    if (watched == box.get() || watched == box->windowHandle())
        return true;
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && box->isAncestorOf(widget);
}

bool ProjectProgress::eventFilter(QObject* watched, QEvent* event)
{
    // What the program sends itself (closing the wizard) goes on.
    if (!event->spontaneous() || !isUserInput(event->type()))
        return false;
    if (event->type() == QEvent::Close) {
        // No window is closed under the work; closing the box cancels what can be cancelled.
        if (forBox(watched) && cancelButton && cancelButton->isEnabled())
            cancelButton->click();
        event->ignore();
        return true;
    }
    return !forBox(watched);
}
