/*
 * Builds the main window's form, joins the state machine, the CAD and CAM modes and the project to
 * it, and turns button clicks into work for them. Most tool clicks become a short series of user
 * events for the state machine, which first choose the mode and then the tool; the import, project
 * and delete buttons call a mode or the project directly. Buttons reach their slots by object
 * name, so the form has to be complete before the slots are connected. CAD and CAM tools sit in
 * separate exclusive groups, and the slots keep the two from being checked together.
 */
#include "sketchvane/model/Sketchvane.h"

#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/model/ModuleRegistry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The form's default size; the main window gives it all its room.
const QSize FormSize(1010, 665);

const char TopButtonStyle[] = "QPushButton { background: white; border: 1px solid #d2d4d4; border-radius: 5px;"
                              " min-width: 70px; min-height: 20px; }\n"
                              "QPushButton:hover { background: #edfcfc; }";
const char HomeStyle[] = "QToolButton { color: white; background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1,"
                         " stop: 0 rgba(30, 69, 133, 255), stop: 1 rgba(64, 160, 214, 255)); border-radius: 5px;"
                         " min-width: 30px; min-height: 30px; }";

// The lit colour fills both places of %2, so a checked button keeps the colour it has under the
// mouse and gains a border.
QString toolStyle(const char* colour, const char* lit)
{
    return QStringLiteral("QPushButton { background: %1; border: none; border-radius: 5px; min-height: 20px;"
                          " padding: 2px 8px; }\n"
                          "QPushButton:hover { background: %2; }\n"
                          "QPushButton:checked { background: %2; border: 2px solid #2d3436; }")
        .arg(QLatin1String(colour), QLatin1String(lit));
}

QPushButton* topButton(const char* name, const QString& text, QWidget* parent, bool bold = false)
{
    auto* button = new QPushButton(text, parent);
    // The name decides which slot a click reaches: renaming pushButton_5 here without renaming
    // on_pushButton_5_clicked cuts the connection, and the compiler does not notice.
    button->setObjectName(QLatin1String(name));
    button->setStyleSheet(QLatin1String(TopButtonStyle));
    if (bold) {
        QFont font = button->font();
        font.setPointSize(10);
        font.setBold(true);
        button->setFont(font);
    }
    return button;
}

// A checkable tool button, exclusive within its group box.
QPushButton* toolButton(const char* name, const QString& text, const QString& style, QGroupBox* group)
{
    auto* button = new QPushButton(text, group);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    // Qt applies this among buttons with the same parent, so the group box as parent is what keeps
    // CAD and CAM buttons independent of each other.
    button->setAutoExclusive(true);
    button->setStyleSheet(style);
    QFont font = button->font();
    font.setPointSize(10);
    font.setBold(true);
    button->setFont(font);
    // Needs the layout that toolGroup installs; a group box made without one would give a null
    // pointer here.
    group->layout()->addWidget(button);
    return button;
}

QGroupBox* toolGroup(const char* name, const QString& title, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    // The layout installs itself on the box given as its parent and is owned by it, so the pointer
    // need not be kept.
    new QHBoxLayout(group);
    return group;
}

} // namespace

Sketchvane::Sketchvane(QWidget* parent) : QWidget(parent)
{
    // Has to come first: it creates renderEngine, which the next lines and the project use.
    setupForm();
    renderEngine->setFocusPolicy(Qt::StrongFocus);
    renderEngine->setFocus(Qt::OtherFocusReason);
    renderEngine->setEventReceiver(&stateMaschine);
    // send looks the window up in the registry, so the buttons' events find the state machine only
    // after this.
    ModuleRegistry::instance()->setMainWidget(this);
    // The states register their pies and tools, and the CAM tool modes and path selectors, with
    // the registry; the containers then bind them.
    stateMaschine.setupStates();
    cadMode.registerInScene();
    camMode.registerMode();
    // The dialogs belong to the main window (see CAMMode::setDialogWindow); the project dialog too.
    camMode.setDialogWindow(this);
    // Setting a parent without flags would reset them and embed the dialog in the form; passing
    // its own flags on keeps it a separate window.
    project.setParent(this, project.windowFlags());
    // The third owner completes the set: the last project loads.
    project.setCadMode(&cadMode);
    project.setCamMode(&camMode);
    project.setRenderEngine(renderEngine);
}

Sketchvane::~Sketchvane() = default;

// Builds three rows from top to bottom: general buttons with the info line, the drawing view, and
// the tool groups. Widgets get this window or a group box as parent, which deletes them and lets
// the connection by name at the end find them.
void Sketchvane::setupForm()
{
    setObjectName(QStringLiteral("Sketchvane"));
    resize(FormSize);
    auto* rows = new QVBoxLayout(this);
    rows->setObjectName(QStringLiteral("verticalLayout"));

    auto* topRow = new QHBoxLayout;
    topRow->setObjectName(QStringLiteral("Top_Menue"));
    topRow->addItem(new QSpacerItem(20, 30, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto* home = new QToolButton(this);
    home->setObjectName(QStringLiteral("button_home"));
    home->setIcon(QIcon(QStringLiteral(":/Resourcen/home - active.png")));
    home->setText(tr("Home"));
    home->setStyleSheet(QLatin1String(HomeStyle));
    topRow->addWidget(home);
    topRow->addWidget(topButton("pushButton", QStringLiteral("+"), this, true));
    topRow->addWidget(topButton("button_cam_export", tr("Export"), this, true));
    topRow->addWidget(topButton("pushButton_5", tr("DXF"), this));
    topRow->addWidget(topButton("pushButton_4", tr("Bild"), this));
    // This spacer and the one after the info line share the spare width, which holds the line
    // between the left and right buttons.
    topRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    infoLine = new QLabel(this);
    infoLine->setObjectName(QStringLiteral("label"));
    topRow->addWidget(infoLine);
    topRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* version = new QLabel(QStringLiteral("Alpha 0.8"), this);
    version->setObjectName(QStringLiteral("label_2"));
    topRow->addWidget(version);
    topRow->addWidget(topButton("pushButton_2", tr("Tutorial"), this));
    QPushButton* settings = topButton("pushButton_3", tr("Settings"), this);
    settings->setEnabled(false);
    topRow->addWidget(settings);
    rows->addLayout(topRow);

    auto* viewRow = new QHBoxLayout;
    viewRow->setObjectName(QStringLiteral("horizontalLayout"));
    viewRow->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    renderEngine = new RenderEngine2D(this);
    renderEngine->setObjectName(QStringLiteral("render_engine"));
    renderEngine->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    renderEngine->setMouseTracking(true);
    // Stretch 1 here and for the row itself gives the view the spare room, while the rows above
    // and below keep the height they need.
    viewRow->addWidget(renderEngine, 1);
    rows->addLayout(viewRow, 1);

    auto* toolRow = new QHBoxLayout;
    toolRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    QGroupBox* cad = toolGroup("groupBox", tr("CAD"), this);
    const QString green = toolStyle("#3ae374", "#32ff7e");
    cadPath = toolButton("button_cad_pfad", tr("Pfad"), green, cad);
    cadCircle = toolButton("button_cad_kreis", tr("Kreis"), green, cad);
    cadText = toolButton("button_cad_text", tr("Text"), green, cad);
    cadDelete = toolButton("button_cad_delete", tr("Löschen"), toolStyle("#ff3838", "#ff4d4d"), cad);
    QGroupBox* cam = toolGroup("groupBox_2", tr("CAM"), this);
    const QString orange = toolStyle("#ff9f1a", "#ffaf40");
    camEngrave = toolButton("button_cam_gravieren", tr("Gravieren"), orange, cam);
    camCut = toolButton("button_cam_cut", tr("Schneiden"), orange, cam);
    camPocket = toolButton("button_cam_pocket", tr("Tasche"), orange, cam);
    camTab = toolButton("button_cam_tab", tr("Tab"), toolStyle("#fff200", "#fffa65"), cam);
    // No member keeps this button; its object name alone ties it to on_button_cam_delete_clicked.
    toolButton("button_cam_delete", tr("Gcode"), toolStyle("#67e6dc", "#7efff5"), cam);
    toolRow->addWidget(cad);
    toolRow->addWidget(cam);
    rows->addLayout(toolRow);

    // Connects each slot named on_<object>_<signal> to the child of that name, such as
    // on_button_cad_pfad_clicked to the clicked signal of button_cad_pfad. Only children that
    // exist and are named by now are found, so new widgets belong above this line.
    QMetaObject::connectSlotsByName(this);
}

void Sketchvane::setInfoText(const QString& text)
{
    infoLine->setText(text);
}

// Hands the events over in the order listed, so callers put the mode before the tool. Without a
// registered main window the call does nothing.
void Sketchvane::send(std::initializer_list<int> ids)
{
    Sketchvane* main = ModuleRegistry::instance()->getMainWidget();
    if (!main)
        return;
    for (int id : ids)
        sendUserEvent(main->getStateMaschine(), new UserBaseEvent(id));
}

void Sketchvane::uncheck(std::initializer_list<QAbstractButton*> buttons)
{
    // An auto-exclusive button cannot be unchecked while it is exclusive.
    for (QAbstractButton* button : buttons) {
        button->setAutoExclusive(false);
        // setChecked emits toggled but not clicked, so clearing a button does not run its clicked
        // slot and sends no events.
        button->setChecked(false);
    }
    // Exclusivity is restored so that the next click again leaves one button of the group checked.
    for (QAbstractButton* button : buttons)
        button->setAutoExclusive(true);
    // A click may have moved the keyboard focus to a button; this gives it back to the drawing
    // view.
    renderEngine->setFocus(Qt::OtherFocusReason);
}

// Called by the CAM tool slots, as the exclusive setting does not reach across the two group
// boxes.
void Sketchvane::uncheckCadButtons()
{
    uncheck({cadDelete, cadPath, cadText, cadCircle});
}

void Sketchvane::uncheckCamButtons()
{
    uncheck({camCut, camTab, camPocket, camEngrave});
}

void Sketchvane::on_pushButton_clicked()
{
    project.open();
}

// The pattern of the four CAD tools: clear the CAM group, enter CAD, go to drawing, then pick the
// tool. The other CAD buttons need no clearing, since their group is exclusive.
void Sketchvane::on_button_cad_pfad_clicked()
{
    uncheckCamButtons();
    send({UserEventId::GoToCad, UserEventId::Drawing, UserEventId::PathTool});
}

void Sketchvane::on_button_cad_kreis_clicked()
{
    uncheckCamButtons();
    send({UserEventId::GoToCad, UserEventId::Drawing, UserEventId::CircleTool});
}

void Sketchvane::on_button_cad_text_clicked()
{
    uncheckCamButtons();
    send({UserEventId::GoToCad, UserEventId::Drawing, UserEventId::TextTool});
}

void Sketchvane::on_button_cad_delete_clicked()
{
    uncheckCamButtons();
    send({UserEventId::GoToCad, UserEventId::Drawing, UserEventId::DeleteTool});
}

// The CAM tools mirror the CAD ones: they clear the CAD group, enter CAM and send OpenCutPie
// before the tool's own event.
void Sketchvane::on_button_cam_gravieren_clicked()
{
    uncheckCadButtons();
    send({UserEventId::GoToCam, UserEventId::OpenCutPie, UserEventId::EngraveTool});
}

void Sketchvane::on_button_cam_cut_clicked()
{
    uncheckCadButtons();
    send({UserEventId::GoToCam, UserEventId::OpenCutPie, UserEventId::CutTool});
}

void Sketchvane::on_button_cam_pocket_clicked()
{
    uncheckCadButtons();
    send({UserEventId::GoToCam, UserEventId::OpenCutPie, UserEventId::PocketTool});
}

void Sketchvane::on_button_cam_tab_clicked()
{
    uncheckCadButtons();
    send({UserEventId::GoToCam, UserEventId::OpenCutPie, UserEventId::TabTool});
}

// Leaves the tool buttons as they are, since export enters CAM without choosing a tool.
void Sketchvane::on_button_cam_export_clicked()
{
    send({UserEventId::GoToCam, UserEventId::Export});
}

// Unlike the DXF import, this sends no mode event and leaves the checked tool alone.
void Sketchvane::on_pushButton_4_clicked()
{
    cadMode.showImport();
}

void Sketchvane::on_button_cam_delete_clicked()
{
    // The change to CAM is sent before the dialog is shown.
    send({UserEventId::GoToCam});
    camMode.showDeleteDialog();
}

void Sketchvane::on_pushButton_5_clicked()
{
    // Clears the CAM tools and sends the change to CAD before the import starts, so that no CAM
    // tool stays checked beside a CAD task.
    uncheckCamButtons();
    send({UserEventId::GoToCad});
    cadMode.showDXFImport();
}
