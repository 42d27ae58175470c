#pragma once

#include "vantrell/jobs/ProgramTrack.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class DialogCheckToolChange;
class ProjectState;
class SettingsTool;

namespace Ui {
class SettingsToolChange;
}

// The tool-change settings page and, at the same time, the one source of tool-change G-code and
// tool-change job steps. The page holds whether tool change is active, the change method, the
// manual change position, the position of the tool-length sensor, automatic height measurement,
// the start tool and the tool library (one SettingsTool row per tool). Every control writes its
// key of the settings file the moment it is edited. The positions are kept, as numbers, in the
// script variables probe and toolchange. Registers itself in the hub.
//
// While a job runs, its steps keep a small memory here: the number of the next tool, the parser
// state saved before a change, and the probed heights of the first and of the current tool.
class SettingsToolChange : public QWidget
{
    Q_OBJECT
public:
    // Values of "toolchange_methode"; any other value behaves as Sensor.
    enum Methode { Manual = 0, Sensor = 1, Automatic = 2 };

    explicit SettingsToolChange(QWidget* parent = nullptr);
    ~SettingsToolChange() override;

    // Shows the state-check dialog when an automatic tool change was left unfinished.
    void checkToolChangerState();

    // G-code that fetches or parks tool nr: "G54 G17 G90 G21", then the tool's own lines.
    QStringList getGetGcode(const QString& nr) const;
    QStringList getParkGcode(const QString& nr) const;
    // The moves to the manual change position.
    QStringList getManualPositionGcode() const;
    // Spindle and coolant off: sent before the machine moves to a change position, parks,
    // fetches or probes a tool. The parser state saved before the change switches them on again.
    static QStringList getSpindleStopGcode();
    // The moves above the tool-length sensor, from the fields as they are now.
    QStringList getProbeGcode() const;
    // The sensor's machine Z from its field; 0 when that is not a number.
    double getProbeZ() const;
    // The probed machine Z of the job's first tool and of the tool just changed. Only a
    // successful probe stores a height; a probe step clears its height when it begins.
    void setFirst_z(double z);
    void setCurrent_z(double z);
    void clearFirst_z();
    void clearCurrent_z();
    // The tool-length offset of the current tool against the first one; empty while either
    // height is not measured.
    QStringList GetToolOffsetGcode() const;
    void setNext_tool(const QString& nr);
    QString getNextTool() const;
    // The words of the controller's parser-state report, saved before a change.
    void setModalState(const QStringList& words);
    QStringList getModalState() const;
    // The tool library holds tool nr.
    bool hasTool(const QString& nr) const;
    // The text of the manual change prompt, ending in its "Comment:" heading.
    QString getManualChangeText() const;

    // The steps that start a job, and those of one change at an M6 line whose comments are
    // given: new, without parent; the caller owns them. A change ends by taking the tool back to
    // the place in the program where the M6 line stands (after the lines before it, that line's
    // other words included) and restoring the state saved before it.
    QList<ProjectState*> getStartStates();
    QList<ProjectState*> getToolChangeStates(const QString& comment, const ProgramPlace& place);

    // Stops a tool change that must not go on: raises the alert with the reason and soft-resets
    // the controller. The job then waits in its step until it is replaced.
    static void abortToolChange(const QString& reason);

public Q_SLOTS:
    // A row got a number / gave one up: the start-tool list follows.
    void addToolNr(QString tool_nr);
    void removeToolNr(QString tool_nr);
    // A row was deleted: it leaves the list and is deleted on the event loop.
    void removeTool(QWidget* tool, QString nr);

protected:
    void changeEvent(QEvent* event) override;

private Q_SLOTS:
    void on_radioButton_toolchange_enable_clicked();
    void on_lineEdit_toolchange_x_editingFinished();
    void on_lineEdit_toolchange_y_editingFinished();
    void on_lineEdit_toolchange_z_editingFinished();
    void on_lineEdit_pos_x_editingFinished();
    void on_lineEdit_probe_pos_y_editingFinished();
    void on_lineEdit_probe_pos_z_editingFinished();
    void on_radioButton_manual_clicked();
    void on_radioButton_sensor_clicked();
    void on_radioButton_auto_clicked();
    void on_radioButton_auto_tool_heigth_clicked(bool checked);
    void on_comboBox_start_tool_activated(QString arg1);
    void on_pushButton_addtool_clicked();

private:
    void setActivationEnabled(bool enabled);
    void runProbeStatement();
    void runToolchangeStatement();
    // Wires a row to the page and puts it at index of the list (-1: at the end).
    void insertToolRow(SettingsTool* row, int index);
    bool autoHeight() const;

    Ui::SettingsToolChange* ui;
    DialogCheckToolChange* dialog = nullptr;
    QString next_tool;
    QStringList modal_state;
    std::optional<double> first_z;
    std::optional<double> cur_z;
};
