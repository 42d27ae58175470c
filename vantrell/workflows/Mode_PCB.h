#pragma once

#include "vantrell/XToGcode/PCBLayerFiles.h"
#include "vantrell/XToGcode/PCBSlicer.h"
#include "vantrell/app/Mode_Base.h"
#include "vantrell/grbl/GrblMessage.h"
#include "vantrell/workflows/PCBChangeMessageBox.h"

#include <QDir>
#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QVector3D>
#include <QVector4D>
#include <QWidget>

#include <memory>

class GcodeRender;
class GcodeWordParser;
class ProbeGrid;
class TurnOutline;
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
//
// The job (Start on the work page in PCB mode) mills one side after another. A side is a list of
// controller messages for the preparation (the engraving bit asked for, the cutter measured on
// the tool-length sensor), one for probing the board's surface on a grid over the job, and, once
// that is done, the milling list built from the previewed layers with every cutting move's Z
// following the probed surface. At each cutter change the list asks for the cutter, stops at a
// program pause ("M0") and measures the new cutter; play continues. With a second side loaded, the
// second side is milled first (engraving and the cut around the board), then the top side (top
// engraving, drilling, outline) from the same start position. The stages are chained on the
// completion of each list's last message.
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

    // Start/Pause of the work page in PCB mode: starts the job when idle and the door is closed
    // ("First select a file" when no layer is loaded); while the job runs, play resumes from a
    // pause or a cutter change (cycle start) and pause holds the feed.
    void playPause();
    // Back to idle without sending anything (the window returned to the unlock page): the job's
    // state is dropped, the layers, grid and outline stay.
    void reset();
    // Starts a run of one side: the preparation and probing lists go to the link; false when no
    // layer is loaded.
    bool get_gcode() override;
    InfoDialog::Page page() const override { return InfoDialog::Page::Pcb; }

    // The milling lists of a side, appended to the messages; false when a corrected height was
    // not a finite number (nothing of the layer is usable then).
    bool buildTopEngraving();
    bool buildBottomEngraving();
    bool buildDrilling();
    bool buildOutline();
    void buildSecondSideOutline(const QList<GRBL::Message::GrblMessagePtr>& outline);

    // The messages of the list last built, the grid and the cut around the board of the last
    // run (null before the first).
    const QList<GRBL::Message::GrblMessagePtr>& getMessages() const { return messages; }
    ProbeGrid* getProbeGrid() const { return probeGrid.get(); }

    // Reads the whole file as text into content, each line ended by "\n"; false when it cannot
    // be opened. The next file dialog starts at this file.
    bool readLayerFile(const QString& fileName, QString& content);

public Q_SLOTS:
    // Shows the progress of the job's line on the work page's progress chip.
    void setProgressBar(qlonglong line);
    // The probing of a side is done ("top" or "bot"): its milling list is built and sent.
    void scanComplete(QString s_type);
    // The last milling message of a side is done: the top side follows the second, or the job ends.
    void complete();
    // The job stands at a cutter change: paused until play.
    void stopMsgComplete(QString test);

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

    // The job's building blocks, each appending to messages.
    void addMessage(const QString& text);
    void addProbeMessage(const QString& text, QVector4D* target);
    // A line whose completion opens the change prompt of the cutter kind with the prompt text.
    void addToolChange(const QString& command, const QString& prompt, int type);
    // An empty line whose completion pauses the page, then the program pause "M0".
    void addStopMessages();
    // Measures the cutter on the tool-length sensor; the contact height goes into target.
    void measureToolLength(QVector4D* target);
    // Measures a new cutter and makes the work coordinates those of the program again, with Z 0
    // on the copper at the first probe point.
    void rezeroTool();
    // The spindle stopped, units, absolute coordinates and the G92 offsets cleared, at Z 0.
    void addSafeStart(bool secondSpindleStop);
    // The depth of a first probe: the controller's Z travel down; NaN when it is not known.
    float firstProbeDepth() const;

    // The record's position words over lastPosition; stored and returned.
    QVector3D updatePosition(const GcodeWordParser& record);
    // How a builder treats a record without G word after a feed move.
    enum class Continuation { Engraving, Drilling, Outline };
    // A layer's records by the record rule; false when a corrected height is not finite.
    bool addLayer(const QVector<GcodeWordParser>& records, Continuation kind, const QString& feedPart);
    bool addRecord(const GcodeWordParser& record, int& motion, Continuation kind, const QString& feedPart);
    bool buildEngraving(const QVector<GcodeWordParser>& records);
    // "Change to <diameter>mm outline milling cutter".
    QString outlineCutterPrompt() const;
    // "G1 X.. Y.. Z.." at p with Z following the surface, and the feed part; false when the height
    // is not finite.
    bool addCorrectedMove(const QVector3D& p, const QString& feedPart);
    // Every message without a progress text gets the share of the list's program lines sent up
    // to and including it, "i/n %" over the n program lines.
    void numberProgress();
    // Empties the list being built.
    void startList();
    void sendMessages(QList<GRBL::Message::GrblMessagePtr>& list);
    void showStatus(const QString& text);
    // Shows the stage's text once the controller has answered the last message built so far (at
    // once when there is none): the controller answers a list in order, so its work is then the
    // stage's messages that follow.
    void showStageWhenReached(const QString& text);
    // The job is over: idle, shown on the button.
    void endJob();
    bool secondSideLoaded() const;

    Ui::Mode_PCB* ui;
    TcpSender* tcpSender = nullptr;
    GcodeRender* render = nullptr;
    // The job's messages being built for the next hand-over to the link.
    QList<QSharedPointer<GRBL::Message::GrblMessage>> messages;
    // The rows of messages that are the layers' own program lines, in order; the rest prepares,
    // measures and changes cutters.
    QVector<int> programRows;
    // The modal position while a layer's records are rewritten.
    QVector3D lastPosition;
    std::unique_ptr<ProbeGrid> probeGrid;
    std::unique_ptr<TurnOutline> turnOutline;
    // Z: the contact height of the cutter on the tool-length sensor (a probe writes a 4D vector).
    QVector4D toolProbe;
    // The machine position of the job's program origin, kept from the second side to the top.
    QVector3D startPosition;
    bool secondSideDone = false;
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
    PCBChangeMessageBox changePrompt;
};
