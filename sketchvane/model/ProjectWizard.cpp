/*
 * Builds a frameless dialog from nested layouts and binds its buttons to slots by object name. The
 * constructor works in a fixed order, resources, window flags, widgets, texts and connections,
 * because the texts and the connections need widgets that already exist. After that events drive
 * it: a resize renews the mask, a left-button drag moves the window by the offset kept from the
 * press, and a language change sets the texts again. The close button closes the dialog; the other
 * three slots are empty here and do their work in an override.
 */
#include "sketchvane/model/ProjectWizard.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initModelResources()
{
    // Registers the resources by hand, which Qt needs when they are linked in from a static
    // library. It runs before setupForm() looks up the close icon by its resource path.
    Q_INIT_RESOURCE(model);
}

namespace {

// The size set explicitly in setupForm(). An explicit resize takes the place of the size hint when
// the dialog is first shown, so PreferredSize counts only where a caller or layout asks for the
// hint.
const QSize WizardSize(1095, 656);
const QSize PreferredSize(1100, 650);
const QSize PillSize(280, 140);
// The outline the dialog is cut to, whatever its size.
const QRect MaskRect(10, 10, 1200, 650);
// The mask starts 10 pixels in from the left and top. At 1095 by 656 the rectangle's far edges, at
// 1210 and 660, lie outside the dialog, so its right and bottom edges are not trimmed.
const int MaskRadius = 10;

const char DialogStyle[] = "QWidget { background: transparent; }\n"
                           "QLabel { color: rgb(93, 93, 93); font-size: 20px; font-weight: 400; }\n"
                           "QPushButton { color: rgb(36, 36, 36); font-size: 20px; border: 1px solid rgb(117, 117, 117);"
                           " border-radius: 4px; }\n"
                           "QPushButton:hover { color: rgb(117, 117, 117); border-color: #0277bd; }";
const char ContainerStyle[] = "#widget_6 { background: rgb(240, 240, 240); border: 1px solid rgb(117, 117, 117);"
                              " border-radius: 40px; }";
// Set on the panel itself, so it wins over the same selector in the container's sheet: the panel
// is white, not grey.
const char PanelStyle[] = "#widget_6 { background: rgb(255, 255, 255); border: 1px solid rgb(117, 117, 117);"
                          " border-radius: 40px; }";
const char ExitStyle[] = "QToolButton { border: none; font-size: 20px; font-weight: 800; }";
// The radius of 70 is half the pill's height of 140, which makes the ends full half circles.
// Change it together with PillSize.
const char PillStyle[] = "QPushButton { border: 3px solid rgb(117, 117, 117); border-radius: 70px; font-size: 20px;"
                         " font-weight: 800; padding: 20px; }\n"
                         "QPushButton:hover { border-color: #0277bd; color: rgb(117, 117, 117); }";

// Makes one large button owned by its parent. The name is more than a label: connectSlotsByName()
// finds the slot through it, so renaming a pill without its slot silently disconnects it.
QPushButton* pill(const char* name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(PillSize);
    button->setFlat(true);
    button->setStyleSheet(QLatin1String(PillStyle));
    // A pill starts its flow only when clicked: in a dialog the focused button would take
    // Return, and a new or loaded project replaces the drawing.
    button->setAutoDefault(false);
    return button;
}

} // namespace

ProjectWizard::ProjectWizard(QWidget* parent) : QDialog(parent)
{
    initModelResources();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // No actions are added: a right click shows no menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    setupForm();
    retranslate();
    // Must come after setupForm(), as it searches the existing children by name: clicked() of
    // project_new goes to on_project_new_clicked(). Calling it a second time would connect the
    // clicks twice.
    QMetaObject::connectSlotsByName(this);
}

ProjectWizard::~ProjectWizard() = default;

// Nests dialog, container, panel and a stack with one page. Every widget has a parent and every
// layout ends up in another or on a widget, so Qt deletes them with the dialog. Texts are left to
// retranslate().
void ProjectWizard::setupForm()
{
    setObjectName(QStringLiteral("wizardproject"));
    resize(WizardSize);
    setStyleSheet(QLatin1String(DialogStyle));

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    // The wider bottom margin lifts the panel: at 1095 by 656 the container gets 1045 by 531
    // pixels.
    outer->setContentsMargins(25, 25, 25, 100);
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("widget"));
    container->setStyleSheet(QLatin1String(ContainerStyle));
    outer->addWidget(container);

    auto* containerRow = new QHBoxLayout(container);
    containerRow->setObjectName(QStringLiteral("horizontalLayout_13"));
    containerRow->setSpacing(0);
    containerRow->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget(container);
    panel->setObjectName(QStringLiteral("widget_6"));
    // Lets the style sheet paint the background and the border of this plain widget.
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QLatin1String(PanelStyle));
    containerRow->addWidget(panel);

    auto* rows = new QVBoxLayout(panel);
    rows->setObjectName(QStringLiteral("verticalLayout"));
    rows->setContentsMargins(25, 25, 25, 25);
    auto* topRow = new QHBoxLayout;
    topRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    // The expanding spacer takes the free width and so pushes the close button to the right edge.
    topRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    exitButton = new QToolButton(panel);
    exitButton->setObjectName(QStringLiteral("button_exitwizard"));
    exitButton->setIcon(QIcon(QStringLiteral(":/Resourcen/close.svg")));
    exitButton->setIconSize(QSize(24, 24));
    exitButton->setStyleSheet(QLatin1String(ExitStyle));
    topRow->addWidget(exitButton);
    rows->addLayout(topRow);

    auto* pages = new QStackedWidget(panel);
    pages->setObjectName(QStringLiteral("stackedWidget"));
    auto* choose = new QWidget(pages);
    choose->setObjectName(QStringLiteral("Choose"));
    auto* chooseRows = new QVBoxLayout(choose);
    heading = new QLabel(choose);
    heading->setObjectName(QStringLiteral("label_8"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("QLabel { font-family: Roboto; font-size: 25pt; font-weight: bold; color: black; }"));
    chooseRows->addWidget(heading);
    auto* pills = new QHBoxLayout;
    pills->setObjectName(QStringLiteral("horizontalLayout"));
    newButton = pill("project_new", choose);
    saveButton = pill("project_save", choose);
    loadButton = pill("project_load", choose);
    // One spacer before the pills and one after each make four that share the free width evenly;
    // the pills themselves keep a fixed 840 pixels in all.
    pills->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (QPushButton* button : {newButton, saveButton, loadButton}) {
        pills->addWidget(button);
        pills->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    }
    chooseRows->addLayout(pills);
    // Takes up the height left over, so that heading and pills stay at the top of the page.
    chooseRows->addStretch();
    pages->addWidget(choose);
    pages->setCurrentWidget(choose);
    rows->addWidget(pages);
}

// Sets all visible texts, at construction and again at a language change. It uses the widget
// pointers unchecked, so setupForm() must have run. A new text belongs here, or it would keep its
// old language.
void ProjectWizard::retranslate()
{
    setToolTip(tr("Drag the wizard with the left mouse button."));
    setWindowTitle(tr("Project"));
    heading->setText(tr("Project"));
    newButton->setText(tr("NEW"));
    saveButton->setText(tr("SAVE"));
    loadButton->setText(tr("LOAD"));
}

QSize ProjectWizard::sizeHint() const
{
    return PreferredSize;
}

void ProjectWizard::on_button_exitwizard_clicked()
{
    close();
}

// Empty but not pure virtual, so the dialog can be created on its own. The connection made in the
// constructor calls the slot virtually and therefore reaches an override.
void ProjectWizard::on_project_new_clicked()
{
}

void ProjectWizard::on_project_save_clicked()
{
}

void ProjectWizard::on_project_load_clicked()
{
}

void ProjectWizard::paintEvent(QPaintEvent*)
{
}

void ProjectWizard::resizeEvent(QResizeEvent* event)
{
    QPainterPath outline;
    outline.addRoundedRect(MaskRect, MaskRadius, MaskRadius, Qt::AbsoluteSize);
    // A region is made of whole pixels, so the curved outline is first flattened to a polygon and
    // then rounded.
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
    QDialog::resizeEvent(event);
}

void ProjectWizard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Keeps where in the window it was gripped: with the window at (300, 200) and a press at (450,
    // 260) the offset is (150, 60).
    dragPosition = event->globalPos() - frameGeometry().topLeft();
    event->accept();
}

void ProjectWizard::mouseMoveEvent(QMouseEvent* event)
{
    // A move event carries no button of its own, so the held buttons are tested instead.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Keeps the gripped point under the pointer: with an offset of (150, 60), a pointer at (500,
    // 300) puts the window at (350, 240).
    move(event->globalPos() - dragPosition);
    event->accept();
}

void ProjectWizard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}
