/*
 * Runs the work page: it builds the form, ties the 3D view, the job runner and the mode pages
 * together, and sends the user's clicks on to the page they concern. The menu buttons switch
 * pages, and the member mode remembers the last working mode even while the home or settings page
 * is shown. Pauses, the door, the job runner's prompt and the stored split all depend on mode.
 * Sizes and style sheets are computed in code from the page's height and width, so a resize runs
 * scale() and then clicks the shown page's own menu button to style the menu again.
 */
#include "vantrell/app/Interface.h"

#include "ui_Interface.h"
#include "vantrell/app/AppLog.h"
#include "vantrell/app/AppResources.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/app/MainWindow.h"
#include "vantrell/app/TextFit.h"
#include "vantrell/app/VantrellSettings.h"
#include "vantrell/app/VersionCheckerWidget.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/jobs/GcodeProject.h"
#include "vantrell/settings/Settings.h"

#include <QDesktopServices>
#include <QMainWindow>
#include <QResizeEvent>
#include <QUrl>

namespace {

// Both colour strings are put into style sheets through arg(). They hold no percent sign, so
// inserting one leaves no marker that a later arg() in the same chain would fill.
const QString Gradient = QStringLiteral(
    "qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 rgba(30, 69, 133, 255), stop:1 rgba(64, 160, 214, 255))");
const QString Grey = QStringLiteral("rgb(103, 114, 124)");
// The update banner's row at the page's bottom edge.
const int BannerHeight = 25;
// Between a home page card's border and what it holds, on every side.
const int CardMargin = 11;

void openPage(const char* address)
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(address)));
}

} // namespace

Interface::Interface(QWidget* parent) : QWidget(parent), form(new Ui::Interface)
{
    // Resources come before setupUi, so that a picture the form names by its resource path can be
    // found while the form is built.
    AppResources::init();
    form->setupUi(this);
    // A style sheet with a border leaves a layout no margins of the style's: the cards' texts and
    // links would touch the border, and run over it where a right-to-left text ends at the edge.
    for (QWidget* card : {form->widget_4, form->widget_5, form->widget_7})
        card->layout()->setContentsMargins(CardMargin, CardMargin, CardMargin, CardMargin);
    form->GCODE->setInterface(form);
    form->Modes->setCurrentWidget(form->Homepage);
    // click() runs on_button_tevu_clicked, which setupUi connects by its name, so the menu bar
    // gets its first looks the same way as on a press by the user. No mode is chosen by this.
    form->button_tevu->click();

    render.init(form->Area_3D);

    // Created without a parent; adding it to Area_3D below hands it to the widget tree, which
    // deletes it.
    jobRunner = new GcodeProject;
    Maschine::instance()->setGcodeProject(jobRunner);
    form->Area_3D->addWidget(jobRunner);
    form->Area_3D->setCurrentWidget(jobRunner);

    form->STL->setMillingTable(render.getMillingTable());
    form->PCB->setInterface(&tcpSender, &render, form);
    form->STL->setInterface(&tcpSender, &render, form);

    // Without a stored split the splitter shares the space by its stretch (sizes of 0 would
    // collapse both parts).
    const int area3d = VantrellSettings::area3dH();
    // One positive value is enough: a stored 600 and 0 restores a split with the browser
    // collapsed, while 0 and 0 count as nothing stored.
    const int browser = VantrellSettings::gcodebrowserH();
    if (area3d > 0 || browser > 0)
        form->splitter->setSizes({area3d, browser});

    settingsWindow = std::make_unique<Settings>();

    connect(jobRunner, &GcodeProject::hideShowChanged, this, &Interface::checkAndShowArea3D);
    // The signal reports only later changes, so the state is set once here. With no mode chosen
    // yet, this puts the 3D view in front of the job runner that was made current above.
    checkAndShowArea3D();

    banner = new VersionCheckerWidget(this);
    banner->hide();
    banner->installEventFilter(this);
}

Interface::~Interface()
{
    // mode keeps its value when the user leaves for the home or settings page, so the split is
    // stored from there too if G-code was the last mode. value() gives 0 for an entry the list
    // lacks.
    if (mode == GcodeMode) {
        const QList<int> sizes = form->splitter->sizes();
        VantrellSettings::setArea3dH(sizes.value(0));
        VantrellSettings::setGcodebrowserH(sizes.value(1));
    }
    // The job runner goes with the child widgets; nothing of it may reach this page any more.
    disconnect(jobRunner, nullptr, this, nullptr);
    // Frees only the form's struct of pointers. The widgets themselves go later, in QWidget's
    // destructor, after the members render, tcpSender and settingsWindow.
    delete form;
}

// Call it after InfoDialog::setMainWindow and only once: without a recorded window nothing is
// connected, and a second call would make reset() run twice for each signal. The signal is named
// as a string because QMainWindow does not declare it, so Qt checks the name only at run time.
void Interface::connectReset()
{
    InfoDialog::instance();
    if (QMainWindow* window = InfoDialog::mainWindow())
        connect(window, SIGNAL(signal_reset()), this, SLOT(reset()), Qt::QueuedConnection);
}

// The sender must not be null. The queued connection lets doorOpen run from the event loop instead
// of inside the code that emits the signal. The casts give the three page classes one common type
// for the loop.
void Interface::setSender(GRBL::GrblSender* sender)
{
    connect(sender->getStatus(), &GRBL::Status::emitDoorOpen, this, &Interface::doorOpen, Qt::QueuedConnection);
    for (Mode_Base* page : {static_cast<Mode_Base*>(form->GCODE), static_cast<Mode_Base*>(form->PCB),
                            static_cast<Mode_Base*>(form->STL)})
        page->setSender(sender);
}

void Interface::forceRedraw()
{
    render.forceRedraw();
}

void Interface::pauseAll(bool pause)
{
    qCDebug(lcApp) << "Alle machen PAUSE";
    // Only the page of the last chosen mode is reached, even while the home page covers it; before
    // the first choice modePage gives null and nothing happens.
    if (Mode_Base* page = modePage(mode))
        page->setPlayPause(pause);
}

void Interface::reset()
{
    form->GCODE->reset();
    form->PCB->reset();
    form->STL->reset();
}

void Interface::on_button_play_pause_clicked()
{
    // mode outlives the work area: after a change from G-code to the home page it is still
    // GcodeMode, and without this test a call would start or pause a page the user does not see.
    if (form->Modes->currentWidget() != form->Workpage)
        return;
    switch (mode) {
    case StlMode:
        form->STL->playPause();
        break;
    case PcbMode:
        form->PCB->playPause();
        break;
    case GcodeMode:
        form->GCODE->playPause();
        break;
    default:
        break;
    }
}

void Interface::checkAndShowArea3D()
{
    // A prompt raised in another mode stays behind the 3D view until G-code is chosen, as
    // chooseMode calls this again.
    const bool prompt = mode == GcodeMode && !jobRunner->isWidgetHidden();
    form->Area_3D->setCurrentWidget(prompt ? jobRunner : render.getContainer());
}

// Both branches of doorOpen take the text from here, because removeInfo finds an alert by
// comparing the whole text.
QString Interface::doorText()
{
    return tr("The door of your Vantrell is open.\n\nPlease close the door before continuing. ");
}

void Interface::doorOpen(bool door_status)
{
    if (door_status)
        InfoDialog::instance()->showInfo(doorText());
    else
        InfoDialog::instance()->removeInfo(doorText());
    // The closed door is passed on as well, so closing it clears the pause state of the page.
    pauseAll(door_status);
}

// A new mode needs a case here and in on_button_play_pause_clicked; a value without a case ends as
// null here and is ignored there.
Mode_Base* Interface::modePage(int m) const
{
    switch (m) {
    case StlMode:
        return form->STL;
    case PcbMode:
        return form->PCB;
    case GcodeMode:
        return form->GCODE;
    default:
        return nullptr;
    }
}

// --- Menu ---------------------------------------------------------------------------------------

void Interface::chooseMode(Mode chosen, QWidget* page, QToolButton* button)
{
    form->Modes->setCurrentWidget(form->Workpage);
    form->Mode->setCurrentWidget(page);
    // Must be set before checkAndShowArea3D below, which reads it: with the old value, a waiting
    // prompt would stay hidden on the change to G-code.
    mode = chosen;
    forceRedraw();
    form->widget_2->setVisible(chosen == GcodeMode);
    styleMenuBar(form->widget_16, button);
    checkAndShowArea3D();
    if (chosen == GcodeMode)
        form->GCODE->setFocus();
}

// The scene is switched first, so that the redraw in chooseMode draws the new one. The three mode
// slots also run on a resize of the page while their mode is shown, so they must bear being
// repeated.
void Interface::on_button_gcode_clicked()
{
    render.showGcodeScene();
    chooseMode(GcodeMode, form->GCODE, form->button_gcode);
}

void Interface::on_button_pcb_clicked()
{
    render.showPcbScene();
    chooseMode(PcbMode, form->PCB, form->button_pcb);
}

void Interface::on_button_stl_clicked()
{
    render.showStlScene();
    chooseMode(StlMode, form->STL, form->button_stl);
}

void Interface::on_button_tevu_clicked()
{
    form->Modes->setCurrentWidget(form->Homepage);
    styleMenuBar(form->widget_15, form->button_tevu);
}

void Interface::on_button_settings_clicked()
{
    form->Modes->setCurrentWidget(form->Settings_);
    // This entry has no surrounding widget: the button is both the part that expands and the one
    // that is highlighted.
    styleMenuBar(form->button_settings, form->button_settings);
}

// The cast gives null for a missing main window and for one of another class. Without a sender as
// well, the click does nothing.
void Interface::on_button_stop_clicked()
{
    // The software emergency stop: a soft reset of the link, through the main window, whose unlock
    // page then says why it is shown. When the link falls back, the main window's reset reaches
    // reset(). A work page without a main window resets the link itself.
    if (auto* window = qobject_cast<MainWindow*>(InfoDialog::mainWindow()))
        window->emergencyStop();
    else if (GRBL::GrblSender* sender = Maschine::instance()->getSender())
        sender->softReset();
}

void Interface::on_Link_Shop_clicked()
{
    openPage("https://shop.tevu.example/de/");
}

void Interface::on_Link_PCBTutorial_clicked()
{
    openPage("https://www.tevu.example/de/downloads/");
}

void Interface::on_Link_Website_clicked()
{
    openPage("https://www.tevu.example/de/vantrell/");
}

void Interface::styleMenuBar(QWidget* entry, QToolButton* chosen)
{
    for (QWidget* widget : {static_cast<QWidget*>(form->widget_15), static_cast<QWidget*>(form->widget_16),
                            static_cast<QWidget*>(form->button_settings)}) {
        if (widget == entry)
            widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        else
            widget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    }
    // Each arg() fills the lowest marker left, so the calls must keep the order of the numbers.
    // Radii are half the current height, which rounds the ends fully: a height of 40 gives 20.
    // They go stale when heights change, until this method runs again.
    form->widget_16->setStyleSheet(
        QStringLiteral("#widget_16 { background-color: rgb(1, 14, 43); border-radius: %1px; } "
                       "QToolButton { background-color: %2; font-size: 16px; font-weight: 500; border-radius: %3px; } "
                       "QToolButton:hover { background-color: %4; }")
            .arg(form->widget_16->height() / 2)
            .arg(Grey)
            .arg(form->button_pcb->height() / 2)
            .arg(Gradient));
    // A button's own sheet takes precedence over the one of widget_16, so the buttons not chosen
    // lose an earlier highlight here. The chosen one gets its sheet at the end.
    for (QToolButton* button : {form->button_gcode, form->button_pcb, form->button_stl}) {
        if (button != chosen)
            button->setStyleSheet(QStringLiteral("QToolButton { color: white; min-width: 80px; border-radius: %1px; }")
                                      .arg(button->height() / 2));
    }
    const QString other = QStringLiteral("QToolButton { background-color: %1; min-width: %2px; } "
                                         "QToolButton:hover { background-color: %3; }");
    if (chosen != form->button_tevu)
        form->button_tevu->setStyleSheet(other.arg(Grey).arg(80).arg(Gradient));
    if (chosen != form->button_settings)
        form->button_settings->setStyleSheet(other.arg(Grey).arg(100).arg(Gradient));
    chosen->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; color: white; border-radius: %2px; }")
                              .arg(Gradient)
                              .arg(chosen->height() / 2));
}

// --- Looks ----------------------------------------------------------------------------------------

void Interface::scale(int h, int w)
{
    // Note the parameter order, height first. The banner is placed by hand at the bottom edge: a
    // height of 800 puts it at 775.
    banner->move(0, h - BannerHeight);
    banner->setFixedHeight(BannerHeight);
    banner->setFixedWidth(w);
    form->button_time->setStyleSheet(
        QStringLiteral("font-size: %1px; font-weight: 450; color: rgb(36, 36, 36);").arg(h / 40));
    // The links take a fifth of the width, more where a translation needs it, within their cards
    // (less the cards' margins); a text still too wide gets a smaller font.
    const QList<QWidget*> links{form->Link_Shop, form->Link_Website, form->Link_PCBTutorial};
    // Uses the same w / 4 as the cards' fixed width below; the two must change together. A width
    // of 1600 gives cards of 400 and 378 inside.
    const int cardInside = w / 4 - 2 * CardMargin;
    TextFit::fitFont(links, cardInside, h / 40, [this, h](int pixels) {
        form->Homepage->setStyleSheet(
            QStringLiteral("QPushButton { font-size: %1px; font-weight: 800; color: rgb(36, 36, 36); "
                           "border: 2px solid rgb(117, 117, 117); border-radius: %2px; } "
                           "QPushButton:hover { border-color: #0277bd; color: rgb(117, 117, 117); }")
                .arg(pixels)
                .arg(h / 40));
    });
    // Reads the size hints after the font is fitted. With a width of 1600, a hint of 300 gives 320
    // (a fifth), 350 stays 350, and 500 is held to 378. The height h / 20 is twice the border
    // radius h / 40 set above.
    for (QWidget* link : links)
        link->setFixedSize(qMin(cardInside, qMax(w / 5, link->sizeHint().width())), h / 20);
    const QString cardText = QStringLiteral("font-size: %1px; font-weight: 400; color: rgb(93, 93, 93);");
    for (QLabel* text : {form->label_3, form->label_6, form->label_9})
        text->setStyleSheet(cardText.arg(h / 40));
    // The titles, like the links, get a smaller font where a translation is too wide for its card.
    const QList<QWidget*> titles{form->label, form->label_4, form->label_7};
    TextFit::fitFont(titles, cardInside, h / 25, [&](int pixels) {
        for (QWidget* title : titles)
            title->setStyleSheet(cardText.arg(pixels));
    });
    for (QWidget* card : {form->widget_4, form->widget_5, form->widget_7})
        card->setFixedSize(w / 4, (3 * h) / 4);
    for (QWidget* row : {form->widget_20, form->widget_21, form->widget_22})
        row->setFixedHeight(h / 30);
    form->Top_Menue_bar->setFixedHeight(h / 12);
    form->widget_3->setFixedHeight(h / 24);
    for (QWidget* margin : {form->widget_14, form->widget_18, form->widget_19})
        margin->setFixedWidth(w / 40);
    form->Bot_Menue_bar_right->setFixedHeight(h / 12);
    // The colours stand twice in the text; the two-string arg() fills every %1 and %2 in one go
    // and leaves %3 for the radius, which at h / 36 is half the buttons' height.
    const QString bigButton =
        QStringLiteral("QToolButton { background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 rgba(%1, 255), stop:1 rgba(%2, 255)); font-size: 20px; font-weight: 800; "
                       "border-radius: %3px; } "
                       "QToolButton:hover { background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 rgba(%1, 200), stop:1 rgba(%2, 200)); }");
    form->button_play_pause->setFixedSize(w / 12, h / 18);
    form->button_play_pause->setStyleSheet(
        bigButton.arg(QStringLiteral("43, 184, 134"), QStringLiteral("64, 183, 91")).arg(h / 36));
    form->button_stop->setFixedSize(w / 12, h / 18);
    form->button_stop->setStyleSheet(
        bigButton.arg(QStringLiteral("239, 71, 52"), QStringLiteral("193, 32, 38")).arg(h / 36));
    // Divides first, so the sidebar is exactly four times the width of a Start or Stop button:
    // 1000 gives 4 * 83 = 332, not 333.
    form->sidebar->setFixedWidth((w / 12) * 4);
    form->Bot_Menue_bar_left->setFixedHeight(h / 12);
    QFont font(QStringLiteral("Roboto"), 8);
    font.setWeight(QFont::Medium);
    form->button_gcode->setFont(font);
}

// Hide also arrives when the whole page is hidden; isVisibleTo(this) stays true then, so the
// margin goes only when the banner itself is hidden. The event is passed on, and the banner still
// handles it.
bool Interface::eventFilter(QObject* watched, QEvent* event)
{
    // While the banner shows, the page's contents end above it: it would cover the lower edge of
    // the sidebar's Start and Stop buttons.
    if (watched == banner && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        layout()->setContentsMargins(0, 0, 0, banner->isVisibleTo(this) ? BannerHeight : 0);
    return QWidget::eventFilter(watched, event);
}

void Interface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize size = event->size();
    scale(size.height(), size.width());
    qCDebug(lcApp) << "Interface::resizeEvent";
    // Clicking the button of what is already shown changes no page but runs styleMenuBar with the
    // current heights. On the work page it also selects the scene again, forces a redraw and, in
    // G-code mode, moves the focus to the G-code page.
    QWidget* shown = form->Modes->currentWidget();
    if (shown == form->Homepage) {
        form->button_tevu->click();
    } else if (shown == form->Workpage) {
        QWidget* page = form->Mode->currentWidget();
        if (page == form->GCODE)
            form->button_gcode->click();
        else if (page == form->PCB)
            form->button_pcb->click();
        else
            form->button_stl->click();
    } else if (shown == form->Settings_) {
        form->button_settings->click();
    }
    qCDebug(lcApp) << size;
}

void Interface::changeEvent(QEvent* event)
{
    qCDebug(lcApp) << "Interface::changeEvent";
    // The form's texts must be replaced before scale(), which measures the links and titles to fit
    // their fonts.
    if (event->type() == QEvent::LanguageChange) {
        form->retranslateUi(this);
        // The new texts may need other sizes.
        scale(height(), width());
    }
    QWidget::changeEvent(event);
}
