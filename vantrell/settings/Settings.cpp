/*
 * Builds the settings window and answers lookups that other pages make about the controller and
 * the cutters. The constructor sets up three separate models: the cutters of the current material,
 * the materials behind the button strip, and the materials behind the description field. A click
 * on a strip button and a newly added material both end in chooseMaterial(), which moves the
 * cutter filter, the title and the description to the same material. getCutterSettings() queries
 * the database directly, so its answer does not depend on what the window shows. On a language
 * change the texts set from code are applied again after the form's own.
 */
#include "vantrell/settings/Settings.h"

#include "ui_Settings.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/DeleteDelegate.h"
#include "vantrell/settings/Machine_Settings.h"
#include "vantrell/settings/SettingsLog.h"

#include <QDataWidgetMapper>
#include <QEvent>
#include <QScroller>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlRelationalTableModel>
#include <QToolButton>
#include <QVariant>

#include <limits>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerSettingsWindowPictures()
{
    // Resources linked in from a static library are registered only by this call; without it the
    // ":/Images/" paths could find nothing there.
    Q_INIT_RESOURCE(settings);
}

namespace {

const QString kDefaultMaterialPicture = QStringLiteral(":/Images/Resources/image.svg");
// The columns of the tables "material" and "cutter".
enum MaterialColumn { MaterialId = 0, MaterialName = 1, MaterialDescription = 2, MaterialPicture = 3 };
// The values are also the column positions in the view: column mid is the one headed "Delete", and
// the headings in setEditorTexts() follow this order.
enum CutterColumn { CutterMid = 0, CutterDiameter = 1, CutterSpeed = 2, CutterFeedrate = 3, CutterDepth = 4 };

// Reads every row of the model; SQLite does not tell the size of a result, so a model holds only
// the first rows until asked for more.
void fetchAll(QSqlRelationalTableModel* model)
{
    while (model->canFetchMore())
        model->fetchMore();
}

// The page buttons' looks: the chosen one and the others.
const QString kSettingsChosenButton =
    QStringLiteral("color: rgb(117, 117, 117); border-color: #0277bd; background-color: #efefef;");
const QString kSettingsOtherButton =
    QStringLiteral("color: rgb(36, 36, 36); border-color: rgb(117, 117, 117); background-color: #fff;");

// One row of the cutter table: diameter (mm), spindle speed (rev/min), feed rate (mm/min) and
// depth per pass (mm).
struct CutterRow
{
    float diameter = 0;
    float speed = 0;
    float feed = 0;
    float depth = 0;
};

// The material's cutter nearest to the diameter on one side: `condition` compares the column
// diameter with the bound diameter, `order` sorts the nearest first. False when there is none.
bool nearestCutter(int materialId, double diameter, const char* condition, const char* order, CutterRow* row)
{
    QSqlQuery query;
    // SQL cannot bind an operator or a sort direction, so these two go in as text and must be
    // constants of the code. With cutters of 1, 2 and 3 mm and a diameter of 2.5, ">=" with "ASC"
    // finds 3 and "<" with "DESC" finds 2.
    query.prepare(QStringLiteral("SELECT diameter, speed, feedrate, depth FROM cutter WHERE mid = ? AND diameter %1 ? "
                                 "ORDER BY diameter %2 LIMIT 1")
                      .arg(QLatin1String(condition), QLatin1String(order)));
    query.addBindValue(materialId);
    query.addBindValue(diameter);
    // A failed query and an empty result look the same to the caller, and *row keeps its old
    // content in both cases.
    if (!query.exec() || !query.next())
        return false;
    *row = {query.value(0).toFloat(), query.value(1).toFloat(), query.value(2).toFloat(), query.value(3).toFloat()};
    qCDebug(lcSettings) << "cutter" << row->diameter << row->speed << row->feed << row->depth;
    return true;
}

} // namespace

// The order matters: setEditorTexts() uses the cutter model and the ADD button without a check, so
// both must exist by then. The hub is given the window last, once its models are set up.
Settings::Settings(QWidget* parent) : QWidget(parent), form(new Ui::Settings)
{
    // A static local is initialized once per process, so a second window does not register the
    // pictures again.
    static const bool registered = (registerSettingsWindowPictures(), true);
    Q_UNUSED(registered)
    form->setupUi(this);
    showPage(MachinePage);
    setupCutterTable();
    setupMaterialStrip();
    setupMaterialMapper();
    setEditorTexts();
    Maschine::instance()->setSettings(this);
}

// Starts with the cutters of the initial materialId, 1; chooseMaterial() later only changes the
// filter of this same model.
void Settings::setupCutterTable()
{
    QTableView* view = form->tableView;
    cutterModel = new QSqlRelationalTableModel(view);
    cutterModel->setEditStrategy(QSqlTableModel::OnFieldChange);
    cutterModel->setTable(QStringLiteral("cutter"));
    cutterModel->setFilter(QStringLiteral("mid = %1 ").arg(materialId));
    // On failure the view is left without a model, but the model object exists already, which the
    // later calls on cutterModel rely on.
    if (!cutterModel->select()) {
        qCDebug(lcSettings) << "Settings: cutter table" << cutterModel->lastError().text();
        return;
    }
    view->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView { font-family: Roboto; font-size: 8pt; }"));
    view->setStyleSheet(QStringLiteral("QHeaderView::section { background-color:white }"));
    view->setModel(cutterModel);
    view->setItemDelegate(new DeleteDelegate(view));
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->resizeColumnsToContents();
    view->resizeRowsToContents();
    // Must come before sorting is switched on: setSortingEnabled() sorts at once by the column and
    // direction the header indicates.
    view->horizontalHeader()->setSortIndicator(CutterDiameter, Qt::AscendingOrder);
    view->setSortingEnabled(true);
    // With OnFieldChange an edit of a stored row is written directly, but an inserted row waits
    // for submit(). This connection tries to store it after each change; as long as the database
    // refuses it, the row stays pending in the model.
    connect(cutterModel, &QAbstractItemModel::dataChanged, cutterModel, &QSqlTableModel::submit);
    for (int column = CutterDiameter; column <= CutterDepth; ++column)
        view->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
}

// Lays the materials out as a single table row with one button per column and ADD in the last. The
// text of a button is the key to its id in materialIds, so it must be exactly the material's name.
void Settings::setupMaterialStrip()
{
    stripModel = new QSqlRelationalTableModel(this);
    stripModel->setTable(QStringLiteral("material"));
    stripModel->select();
    fetchAll(stripModel);

    QTableWidget* strip = form->tableWidget_Material;
    strip->horizontalHeader()->hide();
    strip->verticalHeader()->hide();
    QScroller::grabGesture(strip, QScroller::LeftMouseButtonGesture);
    QScrollerProperties properties = QScroller::scroller(strip)->scrollerProperties();
    const QVariant off = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, off);
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, off);
    QScroller::scroller(strip)->setScrollerProperties(properties);
    // Scrolling by whole columns would make a drag jump from button to button.
    strip->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    strip->insertRow(0);
    strip->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    strip->verticalHeader()->setDefaultSectionSize(55);
    addButton = new QToolButton(strip);
    const QPixmap plus = QPixmap(QStringLiteral(":/Images/Resources/plus-round.svg")).scaledToHeight(30, Qt::SmoothTransformation);
    addButton->setIcon(plus);
    addButton->setIconSize(plus.size());
    addButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(addButton, &QToolButton::clicked, this, &Settings::add_new_Material);
    // All columns at once: inserting them one by one would lay the buttons out again each time.
    const int materials = stripModel->rowCount();
    // With three materials the strip gets four columns: 0 to 2 for the materials and 3 for ADD.
    strip->setColumnCount(materials + 1);
    strip->setCellWidget(0, materials, addButton);
    for (int row = 0; row < materials; ++row) {
        const QSqlRecord material = stripModel->record(row);
        const QString name = material.value(MaterialName).toString();
        materialIds.insert(name, material.value(MaterialId).toInt());
        addMaterialButton(row, name, material.value(MaterialPicture).toString());
    }
}

void Settings::addMaterialButton(int column, const QString& name, const QString& picture)
{
    QPixmap image(picture);
    if (image.isNull()) {
        // Drawn once per window: most materials have no picture of their own.
        if (defaultStripPicture.isNull())
            defaultStripPicture =
                QPixmap(kDefaultMaterialPicture).scaledToHeight(30, Qt::SmoothTransformation);
        image = defaultStripPicture;
    } else {
        image = image.scaledToHeight(30, Qt::SmoothTransformation);
    }
    // Created without a parent; setCellWidget() below hands it to the strip, which owns it from
    // then on.
    auto* button = new QToolButton;
    button->setText(name);
    button->setIcon(image);
    button->setIconSize(image.size());
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QTableWidget* strip = form->tableWidget_Material;
    strip->setCellWidget(0, column, button);
    strip->resizeColumnToContents(column);
    connect(button, &QToolButton::clicked, this, &Settings::on_material_button_clicked);
}

void Settings::setupMaterialMapper()
{
    materialModel = new QSqlRelationalTableModel(this);
    materialModel->setEditStrategy(QSqlTableModel::OnFieldChange);
    materialModel->setTable(QStringLiteral("material"));
    materialModel->select();
    mapper = new QDataWidgetMapper(this);
    mapper->setModel(materialModel);
    // AutoSubmit passes the text to the model when the field loses focus, and the model's
    // OnFieldChange strategy then writes it to the database.
    mapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    // The plain text: the text field's own property would store an HTML document.
    mapper->addMapping(form->textEdit, MaterialDescription, "plainText");
    mapper->setCurrentIndex(materialRow(materialId));
}

int Settings::materialRow(int id) const
{
    // A select() may load just the first rows, so the rest is fetched before the search; otherwise
    // a material further down would seem to be missing.
    fetchAll(materialModel);
    for (int row = 0; row < materialModel->rowCount(); ++row)
        if (materialModel->data(materialModel->index(row, MaterialId)).toInt() == id)
            return row;
    return -1;
}

void Settings::chooseMaterial(int id, const QString& name)
{
    // A description being typed belongs to the material shown so far.
    mapper->submit();
    // on_toolButton_69_clicked() gives new cutter rows this id, so it has to change together with
    // the filter.
    materialId = id;
    materialName = name;
    // The model is already populated, so setting the filter runs the query again with the same
    // sorting. That also discards a cutter row still waiting to be completed.
    cutterModel->setFilter(QStringLiteral("mid =%1").arg(id));
    showMaterialTitle();
    mapper->setCurrentIndex(materialRow(id));
}

void Settings::on_material_button_clicked()
{
    // sender() is null when the method is called directly rather than by a button's signal.
    auto* button = qobject_cast<QToolButton*>(sender());
    if (!button)
        return;
    const QString name = button->text();
    chooseMaterial(materialIds.value(name, 0), name);
}

void Settings::add_new_Material()
{
    bool ok = false;
    const QString name = PromptSeam::getText(this, tr("add new Material"), tr("Material name:"),
                                             QStringLiteral("Sample"), &ok);
    if (!ok || name.isEmpty())
        return;
    qCDebug(lcSettings) << "Settings: new material" << name;
    QSqlQuery insert;
    insert.prepare(QStringLiteral("insert into material( name) values(?)"));
    insert.addBindValue(name);
    if (!insert.exec()) {
        // A second query finds out whether the name is taken; the first one keeps its error text
        // for the other message.
        QSqlQuery existing;
        existing.prepare(QStringLiteral("select id from material where name = ?"));
        existing.addBindValue(name);
        InfoDialog::instance()->showInfo(
            existing.exec() && existing.next()
                ? tr("The material \"%1\" was not added: a material of this name exists already.").arg(name)
                : tr("The material \"%1\" was not added: %2").arg(name, insert.lastError().text()));
        return;
    }
    const int id = insert.lastInsertId().toInt();
    materialIds.insert(name, id);
    // The new column goes in front of ADD: with four columns, column 3 is inserted and ADD moves
    // to 4.
    const int column = form->tableWidget_Material->columnCount() - 1;
    form->tableWidget_Material->insertColumn(column);
    addMaterialButton(column, name, QString());
    // chooseMaterial() looks for the new row in this model, so it must read the table again first.
    // The strip's model needs no reload here, because the button was just added by hand.
    materialModel->select();
    chooseMaterial(id, name);
}

void Settings::on_toolButton_69_clicked()
{
    form->tableView->setFocus();
    const int row = cutterModel->rowCount();
    // Under OnFieldChange the model accepts one unsaved row at a time. While one is pending,
    // insertRow() fails, the index below is invalid and the click changes nothing.
    cutterModel->insertRow(row);
    cutterModel->setData(cutterModel->index(row, CutterMid), materialId, Qt::EditRole);
}

// Runs at the end of construction and again on each language change, so it must stay repeatable.
void Settings::setEditorTexts()
{
    const QStringList headers{tr("Delete"), tr("Diameter mm"), tr("Cutting Speed U/min"), tr("Feedrate mm/min"),
                              tr("Depth per pass mm")};
    for (int column = CutterMid; column <= CutterDepth; ++column)
        cutterModel->setHeaderData(column, Qt::Horizontal, headers.at(column), Qt::EditRole);
    // The delete column keeps the size of its heading, which a translation changes.
    form->tableView->resizeColumnToContents(CutterMid);
    // The column is measured after the text is set, since its width depends on the translated
    // word.
    addButton->setText(tr("ADD"));
    form->tableWidget_Material->resizeColumnToContents(form->tableWidget_Material->columnCount() - 1);
    // The form's texts stand for a window where no material was chosen yet.
    if (!materialName.isEmpty())
        showMaterialTitle();
}

void Settings::showMaterialTitle()
{
    form->MaterialDisplay->setTitle(materialName);
    form->label->setPixmap(
        QPixmap(kDefaultMaterialPicture).scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

Settings::~Settings()
{
    // Gives back the gesture recognizer registered for the strip's scroller.
    QScroller::ungrabGesture(form->tableWidget_Material);
    // Frees the object holding the widget pointers; the widgets themselves are children of the
    // window and go with QWidget's destructor.
    delete form;
}

// The Page values are used as indexes into the stack, so the enum and the order of the form's
// pages must agree.
void Settings::showPage(Page page)
{
    form->stackedWidget_6->setCurrentIndex(page);
    showTitle();
}

void Settings::showTitle()
{
    // The window is named after the page it shows: the PCB page's settings button opens it on
    // its PCB page.
    switch (form->stackedWidget_6->currentIndex()) {
    case PcbPage:
        setWindowTitle(tr("PCB Settings"));
        break;
    case StlPage:
        setWindowTitle(tr("3D Settings"));
        break;
    default:
        setWindowTitle(tr("Machine Settings"));
        break;
    }
}

void Settings::choosePage(Page page)
{
    showPage(page);
    form->button_settings_machine->setStyleSheet(page == MachinePage ? kSettingsChosenButton : kSettingsOtherButton);
    form->button_settings_stl->setStyleSheet(page == StlPage ? kSettingsChosenButton : kSettingsOtherButton);
    form->button_settings_pcb->setStyleSheet(page == PcbPage ? kSettingsChosenButton : kSettingsOtherButton);
}

void Settings::showStlSettings()
{
    showPage(StlPage);
    show();
    activateWindow();
}

void Settings::showPcbSettings()
{
    showPage(PcbPage);
    show();
    activateWindow();
}

float Settings::getGrblSetting(int n) const
{
    // The page is asked for on each call, so the result follows whichever page the hub knows at
    // that moment.
    if (Machine_Settings* machine = Maschine::instance()->getMachine_settings())
        return machine->getSettingValue(n);
    qCDebug(lcSettings) << "Settings::getGrblSetting" << "NAN";
    return std::numeric_limits<float>::quiet_NaN();
}

// Looks for a cutter of the same or the next larger diameter first, and for a smaller one only
// when there is no exact match. The outputs are written after the last search that can fail, which
// keeps them untouched on false.
bool Settings::getCutterSettings(const QString& material, float diameter, float* speed, float* feed,
                                 float* depth) const
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT id FROM material WHERE name = ?"));
    query.addBindValue(material);
    // This local hides the member of the same name: the lookup goes by the caller's material, not
    // by the one chosen in the window. An unknown name or a failed query gives 0.
    const int materialId = (query.exec() && query.next()) ? query.value(0).toInt() : 0;
    // The diameter to six significant digits, as the user reads it: 0.1 finds a cutter stored as
    // 0.1 and one stored as the float nearest to 0.1 alike.
    const double wanted = QString::number(diameter, 'g', 6).toDouble();
    CutterRow upper;
    if (!nearestCutter(materialId, wanted, ">=", "ASC", &upper))
        return false;
    // Both sides are floats here, so a diameter stored as 0.1 and one stored as the float nearest
    // to 0.1 both compare equal to 0.1f. Testing before the second search lets the smallest cutter
    // match although none lies below it.
    if (upper.diameter == diameter) {
        *speed = upper.speed;
        *feed = upper.feed;
        *depth = upper.depth;
        return true;
    }
    CutterRow lower;
    if (!nearestCutter(materialId, wanted, "<", "DESC", &lower))
        return false;
    // For 1.5 mm between cutters of 1 mm with feed 100 and 3 mm with feed 300, t is 0.25 and the
    // feed becomes 150.
    const float t = (diameter - lower.diameter) / (upper.diameter - lower.diameter);
    *speed = (upper.speed - lower.speed) * t + lower.speed;
    *feed = (upper.feed - lower.feed) * t + lower.feed;
    *depth = (upper.depth - lower.depth) * t + lower.depth;
    qCDebug(lcSettings) << "interpolated" << *speed << *feed << *depth;
    return true;
}

void Settings::on_button_settings_machine_clicked()
{
    choosePage(MachinePage);
}

void Settings::on_button_settings_pcb_clicked()
{
    choosePage(PcbPage);
}

void Settings::on_button_settings_stl_clicked()
{
    choosePage(StlPage);
}

void Settings::on_pushButton_clicked()
{
    close();
}

void Settings::on_button_exit3Dsettings_clicked()
{
    close();
}

void Settings::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Sets the form's texts anew, so the window title, the table headings and the material's
        // title have to follow it.
        form->retranslateUi(this);
        showTitle();
        setEditorTexts();
    }
    QWidget::changeEvent(event);
}
