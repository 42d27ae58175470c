#pragma once

#include "vantrell/XToGcode/PCBLayerFiles.h"
#include "vantrell/XToGcode/PCBSlicer.h"
#include "vantrell/app/Mode_Base.h"
#include "vantrell/grbl/GrblMessage.h"

#include <QDir>
#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

#include <memory>

class GcodeRender;
class Pcb_Settings;
class Settings;
class TcpSender;
class PCB_Top_File;
class PCB_Bot_File;
class PCB_Drill_File;
class PCB_Outline_File;
class QLabel;
class QProgressBar;
class QPushButton;

namespace Ui {
class Mode_PCB;
}

// The PCB mode page of the work page. The user loads up to four production files of a circuit
// board (top copper, bottom copper for a second side, drill file, outline); each is converted by a
// pcb2gcode run of its own, with the layer record that the PCB settings page builds, and the
// result is shown as that layer of the 3D view's PCB preview, whose lines the PCB job later sends.
//
// Each layer has a row: a file button, a state strip (dark: nothing loaded; yellow: converting;
// green: shown; red: the conversion gave nothing) and a status line. Results reach the row's slot
// from the layer's converter, the remote processing service (wired by the hub) and the legacy TCP
// client (wired by setInterface) alike; an empty result leaves the preview as it was. Removing a
// layer clears it from the preview; its record stays and a conversion still running is not
// stopped, so a late result shows the layer again.
//
// The settings button opens the page's settings window (built at the first click); the PCB
// settings page inside it registers in the hub, which hands it to this page.
class Mode_PCB : public QWidget, public Mode_Base
{
    Q_OBJECT
public:
    explicit Mode_PCB(QWidget* parent = nullptr);
    ~Mode_PCB() override;

    // The work page's TCP client, 3D view and form; called once by the work page.
    void setInterface(TcpSender* tcpSender, GcodeRender* render, Ui::Interface* form);
    // Called by the hub with the PCB settings page registered last.
    void setPcbSettings(Pcb_Settings* settings);
    Pcb_Settings* getPcbSettings() const;

    void playPause();
    // Back to idle, shown on the Start/Pause button.
    void reset();
    // The page runs no job yet: Start leaves it idle, and nothing reaches the machine.
    bool get_gcode() override;

    // Reads the whole file as text into content, each line ended by "\n"; false when it cannot
    // be opened. The next file dialog starts at this file.
    bool readLayerFile(const QString& fileName, QString& content);

public Q_SLOTS:
    // Shows the progress of the job's line on the work page's progress chip.
    void setProgressBar(qlonglong line);

Q_SIGNALS:
    // The second side of a job is milled: the top side follows (queued, so after the slot that
    // finished the second side).
    void startTop();

protected:
    void changeEvent(QEvent* event) override;

private Q_SLOTS:
    void on_button_top_layout_clicked();
    void on_button_bot_layout_clicked();
    void on_button_drill_file_clicked();
    void on_button_outline_clicked();
    void on_remove_layout_button_clicked();
    void on_remove_bottom_button_clicked();
    void on_remove_drill_button_clicked();
    void on_remove_outline_button_clicked();
    void on_button_PCBSettings_clicked();
    // The layers' G-code; an empty text means that the conversion gave nothing.
    void tcpLayout(QString layout);
    void tcpBotLayout(QString layout);
    void tcpDrill(QString layout);
    void tcpOutline(QString layout);

private:
    // The layers in the order of their rows.
    enum Layer { TopLayer, BottomLayer, DrillLayer, OutlineLayer, LayerCount };

    // The widgets of a layer's row.
    struct LayerRow
    {
        QPushButton* fileButton;
        QProgressBar* indicator;
        QWidget* container;
        QLabel* label;
    };

    LayerRow row(Layer layer) const;
    // Asks for the layer's file and starts its conversion.
    void loadLayer(Layer layer);
    // Replaces the layer's record by a new one from the PCB settings page holding the data.
    void storeRecord(Layer layer, const std::string& data);
    void showResult(Layer layer, const QString& gcode);
    void removeLayer(Layer layer);
    // The file button's text: the layer's prefix and the file's name, or the empty button's text.
    void showFileName(Layer layer);

    Ui::Mode_PCB* ui;
    TcpSender* tcpSender = nullptr;
    GcodeRender* render = nullptr;
    // The job's messages being built for the next hand-over to the link.
    QList<QSharedPointer<GRBL::Message::GrblMessage>> messages;
    QDir lastDir;
    QPointer<Pcb_Settings> pcbSettings;
    // The records of the loaded layers, owned here; layerFiles points at them.
    std::unique_ptr<PCB_Top_File> topRecord;
    std::unique_ptr<PCB_Bot_File> botRecord;
    std::unique_ptr<PCB_Drill_File> drillRecord;
    std::unique_ptr<PCB_Outline_File> outlineRecord;
    PCBLayerFiles layerFiles;
    PCBSlicer converters[LayerCount];
    // The name of each layer's file while the layer is shown or converting; empty when removed.
    QString fileNames[LayerCount];
    std::unique_ptr<Settings> settingsWindow;
};
