#pragma once

#include <QMap>
#include <QPixmap>
#include <QVector3D>
#include <QWidget>

class QDataWidgetMapper;
class QSqlRelationalTableModel;
class QToolButton;

namespace Ui {
class Settings;
}

// The settings window: a column of page buttons and a stack of three pages, the PCB settings
// (index 0), the machine page (index 1, shown first) and the 3D page (index 2). Besides being a
// window it is the hub's source of a few values for the PCB and 3D pages: the controller's $
// settings, the cutting data of a cutter for a material and three fixed positions. It registers
// itself in the hub when it is built; the window built last is the hub's. Its PCB settings page
// registers itself in turn. "Done" hides the window; it is never destroyed by closing.
//
// The 3D page edits the materials and cutters of the database: a strip of material buttons with
// "ADD" last, the chosen material's description, and its cutters as a table sorted by diameter in
// which every change is stored at once and each row is deleted with one click on its icon. The
// strip and the models are the window's own: a material added in one window does not appear in
// the strip of another built earlier.
class Settings : public QWidget
{
    Q_OBJECT
public:
    explicit Settings(QWidget* parent = nullptr);
    ~Settings() override;

    // Shows the window on the 3D page, or on the PCB page, and activates it.
    void showStlSettings();
    void showPcbSettings();

    // The controller's setting $n as the registered machine settings page knows it; a quiet NaN
    // when no such page is registered. Callers test for NaN.
    float getGrblSetting(int n) const;
    // Fixed values in millimetres: the offset added to a table position to get the machine
    // position, the position of the tool-length sensor and the table offset.
    QVector3D getHomePosition() const { return homePosition; }
    QVector3D getToolCalibrationPosition() const { return toolCalibrationPosition; }
    float getTableOffset() const { return tableOffset; }
    // The cutting data of the material's cutter of this diameter, read from the database: the
    // spindle speed (rev/min), feed rate (mm/min) and depth per pass (mm) of the cutter of exactly
    // this diameter, or interpolated linearly between the material's next smaller and next larger
    // cutters. False, with the three values untouched, when the material is unknown, when it has
    // no cutter at least as large or none smaller, or when the database cannot be read.
    bool getCutterSettings(const QString& material, float diameter, float* speed, float* feed, float* depth) const;

protected:
    void changeEvent(QEvent* event) override;

private Q_SLOTS:
    // Asks for a name and adds a material of that name, then chooses it; a name that exists
    // already is reported and changes nothing.
    void add_new_Material();
    void on_button_settings_machine_clicked();
    void on_button_settings_pcb_clicked();
    void on_button_settings_stl_clicked();
    // Adds an empty cutter row for the current material; it is stored once its diameter, speed,
    // feed rate and depth are filled in and no cutter of that diameter exists for the material.
    void on_toolButton_69_clicked();
    void on_pushButton_clicked();
    void on_button_exit3Dsettings_clicked();

private:
    enum Page { PcbPage = 0, MachinePage = 1, StlPage = 2 };

    // Shows the page and marks its button as the chosen one.
    void choosePage(Page page);
    void showPage(Page page);
    // The window's title: the name of the page it shows.
    void showTitle();

    // Chooses the material of the clicked strip button. Connected by hand to each button (not a
    // slot, so that the form's connection by object names does not look for a "material_button").
    void on_material_button_clicked();
    void setupCutterTable();
    void setupMaterialStrip();
    void setupMaterialMapper();
    // Puts a button for the material into the strip's column; an empty or unreadable picture path
    // shows the default picture.
    void addMaterialButton(int column, const QString& name, const QString& picture);
    // Makes the material current: its cutters in the table, its name as the title, its
    // description in the text field.
    void chooseMaterial(int id, const QString& name);
    // The row of the material model that holds the material, -1 when none does.
    int materialRow(int id) const;
    // The chosen material's name as the title, with the material picture.
    void showMaterialTitle();
    // Texts that are set from code rather than by the form.
    void setEditorTexts();

    Ui::Settings* form;
    int materialId = 1;
    QString materialName; // empty until a material is chosen
    QMap<QString, int> materialIds;
    QSqlRelationalTableModel* cutterModel = nullptr;
    QSqlRelationalTableModel* stripModel = nullptr;
    QSqlRelationalTableModel* materialModel = nullptr;
    QDataWidgetMapper* mapper = nullptr;
    QToolButton* addButton = nullptr;
    QPixmap defaultStripPicture; // the default picture at the strip's size, once needed
    const QVector3D homePosition{0, 0, 0};
    const QVector3D toolCalibrationPosition{173.0f, 112.5f, 0};
    const float tableOffset = 2.0f;
};
