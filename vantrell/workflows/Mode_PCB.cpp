/*
 * Takes a circuit board layer from a chosen file to its place in the 3D preview and keeps the
 * layer's row in step. loadLayer reads the text, storeRecord wraps it in a record that layerFiles
 * points at, and the layer's converter starts on that set. The answer comes back later through a
 * signal, from the converter or from tcpSender, and the slot of the layer hands it to showResult.
 * The Layer value is the shared key: it indexes kPcbLayers, converters and fileNames and selects
 * the widgets in row(). setInterface and setPcbSettings have to come before the first load, which
 * otherwise has no preview or no record to work with.
 */
#include "vantrell/workflows/Mode_PCB.h"

#include "ui_Mode_PCB.h"
#include "vantrell/Messages/Server.pb.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/Settings.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/workflows/Pcb_Settings.h"
#include "vantrell/workflows/TcpSender.h"
#include "vantrell/workflows/WorkflowsLog.h"
#include "vantrell/workflows/WorkflowsResources.h"

#include <QEvent>
#include <QFile>
#include <QTextStream>

#include <algorithm>

namespace {

// What differs between the four layers, in the order of Mode_PCB::Layer.
struct PcbLayerTraits
{
    // The texts are only marked for translation here; tr() looks them up at each use, so they
    // follow a language change although the table is constant.
    const char* dialogTitle;
    // The file button shows the prefix and the file's name while the layer is loaded, and the
    // empty text once it is removed.
    const char* prefix;
    const char* emptyText;
    int converterKind;
    int previewKind;
};

// The Layer value is used directly as the index, so a swapped entry would still compile but
// convert and draw one layer as another. DrillLayer, for example, is 2 and takes the third entry.
const PcbLayerTraits kPcbLayers[] = {
    {QT_TRANSLATE_NOOP("Mode_PCB", "Open Top Layout"), QT_TRANSLATE_NOOP("Mode_PCB", "Top: "),
     QT_TRANSLATE_NOOP("Mode_PCB", "PCB Top Layout "), PCBLayerFront, GcodeRender::KindPcbTop},
    {QT_TRANSLATE_NOOP("Mode_PCB", "Open Bot Layout"), QT_TRANSLATE_NOOP("Mode_PCB", "Bot: "),
     QT_TRANSLATE_NOOP("Mode_PCB", "PCB Bottom Layout "), PCBLayerBack, GcodeRender::KindPcbSecondSide},
    {QT_TRANSLATE_NOOP("Mode_PCB", "Open drill file"), QT_TRANSLATE_NOOP("Mode_PCB", "Drill: "),
     QT_TRANSLATE_NOOP("Mode_PCB", "PCB Drill File "), PCBLayerDrill, GcodeRender::KindPcbDrill},
    {QT_TRANSLATE_NOOP("Mode_PCB", "Open outline file"), QT_TRANSLATE_NOOP("Mode_PCB", "Outline: "),
     QT_TRANSLATE_NOOP("Mode_PCB", "PCB Outline"), PCBLayerOutline, GcodeRender::KindPcbOutline},
};

// The row container's looks: white while a layer is loading, shown or empty, orange when its
// conversion gave nothing.
const QString kPcbRowWhite = QStringLiteral("background-color: rgb(255, 255, 255);");
// Also marks a layer that was converted but is larger than the blank.
const QString kPcbRowOrange = QStringLiteral("background-color: rgb(253, 151, 38);");

} // namespace

Mode_PCB::Mode_PCB(QWidget* parent) : QWidget(parent), ui(new Ui::Mode_PCB)
{
    WorkflowsResources::init();
    ui->setupUi(this);
    lastDir.setPath(QDir::rootPath());
    paused = true;

    for (int layer = 0; layer < LayerCount; ++layer) {
        row(Layer(layer)).indicator->setStyleSheet(chunkDark);
        // The converters are elements of a member array and are built without arguments, so each
        // gets its kind here, before any file can be loaded.
        converters[layer].setLayerKind(kPcbLayers[layer].converterKind);
        // The row only says there is no result; the alert says why.
        connect(&converters[layer], &PCBSlicer::refused, this, [this, layer](const QString& reason) {
            // Both values go into one arg() call, which replaces the markers in a single pass: a
            // file name that itself contains "%2" stays as it is instead of swallowing the reason.
            alert(tr("%1 gave no G-code:\n%2").arg(fileNames[layer], reason));
        });
    }
    connect(&converters[TopLayer], &PCBSlicer::calculationDone, this, &Mode_PCB::tcpLayout);
    connect(&converters[BottomLayer], &PCBSlicer::calculationDone, this, &Mode_PCB::tcpBotLayout);
    connect(&converters[OutlineLayer], &PCBSlicer::calculationDone, this, &Mode_PCB::tcpOutline);
    connect(&converters[DrillLayer], &PCBSlicer::calculationDone, this, &Mode_PCB::tcpDrill);

    Maschine::instance()->setMode_PCB(this);
}

// Defined here because the unique_ptr members hold types that the header only declares, and
// deleting them needs the full types.
Mode_PCB::~Mode_PCB()
{
    // Frees only the structure of pointers; the widgets are children of the page and go with the
    // QWidget base.
    delete ui;
}

// A second call would connect the signals again, and every result would then run its slot twice.
void Mode_PCB::setInterface(TcpSender* tcpSender, GcodeRender* render, Ui::Interface* form)
{
    this->tcpSender = tcpSender;
    this->render = render;
    this->form = form;
    connect(tcpSender, &TcpSender::PcbLayoutfileRec, this, &Mode_PCB::tcpLayout);
    connect(tcpSender, &TcpSender::PcbLayoutBotfileRec, this, &Mode_PCB::tcpBotLayout);
    connect(tcpSender, &TcpSender::PcbOutlinefileRec, this, &Mode_PCB::tcpOutline);
    connect(tcpSender, &TcpSender::PcbDrillfileRec, this, &Mode_PCB::tcpDrill);
    // The top side follows the second once the slot that finished the second side has returned.
    connect(
        this, &Mode_PCB::startTop, this,
        [this] {
            // When nothing was started there is no last message whose completion could end the
            // job, so it is ended here.
            if (!get_gcode())
                endJob();
        },
        Qt::QueuedConnection);
}

void Mode_PCB::setPcbSettings(Pcb_Settings* settings)
{
    // Held in a QPointer, which turns null when the settings page is destroyed; loadLayer tests it
    // before each use.
    pcbSettings = settings;
}

Pcb_Settings* Mode_PCB::getPcbSettings() const
{
    return pcbSettings;
}

Mode_PCB::LayerRow Mode_PCB::row(Layer layer) const
{
    switch (layer) {
    case TopLayer:
        return {ui->button_top_layout, ui->progressBar_Top, ui->QW_TopLayout, ui->Label_TopLayout};
    case BottomLayer:
        return {ui->button_bot_layout, ui->progressBar_Bot, ui->QW_BotLayout, ui->Label_BotLayout};
    case DrillLayer:
        return {ui->button_drill_file, ui->progressBar_Drill, ui->QW_DrillLayout, ui->Label_DrillLayout};
    // Stands for OutlineLayer and also gives every path a return value; a new layer without its
    // own case would silently get the outline's widgets.
    default:
        return {ui->button_outline, ui->progressBar_Outline, ui->QW_OutlineLayout, ui->Label_OutlineLayout};
    }
}

// --- Loading ------------------------------------------------------------------------------------

void Mode_PCB::on_button_top_layout_clicked()
{
    loadLayer(TopLayer);
}

void Mode_PCB::on_button_bot_layout_clicked()
{
    loadLayer(BottomLayer);
}

void Mode_PCB::on_button_drill_file_clicked()
{
    loadLayer(DrillLayer);
}

void Mode_PCB::on_button_outline_clicked()
{
    loadLayer(OutlineLayer);
}

bool Mode_PCB::readLayerFile(const QString& fileName, QString& content)
{
    lastDir.setPath(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcWorkflows) << "Mode_PCB::readLayerFile" << file.errorString();
        return false;
    }
    // Cleared only once the file is open, so a failed read leaves the caller's text untouched.
    content.clear();
    QTextStream stream(&file);
    // Two appends: a string builder on the right would size the text for this line only, so
    // each line would copy the whole text again.
    while (!stream.atEnd()) {
        // readLine drops the line end, be it "\n" or "\r\n", so the text comes out uniform and the
        // last line is closed too: "a\r\nb" becomes "a\nb\n".
        content.append(stream.readLine());
        content.append(QLatin1Char('\n'));
    }
    return true;
}

void Mode_PCB::loadLayer(Layer layer)
{
    const PcbLayerTraits& traits = kPcbLayers[layer];
    const QString fileName = PromptSeam::getOpenFileName(this, tr(traits.dialogTitle), lastDir.path(),
                                                         QStringLiteral("All files (*.*)"));
    QString content;
    // An empty file name cannot be opened either, so it also ends here, before anything in the row
    // or the record has changed.
    if (!readLayerFile(fileName, content))
        return;
    // storeRecord calls through this pointer without testing it, so the check has to come first.
    if (!pcbSettings) {
        alert(
            tr("The PCB settings are not available, so the file cannot be converted. Open the PCB settings once "
               "and load the file again."));
        return;
    }

    const LayerRow shown = row(layer);
    // The waiting state is written before the converter starts, so that it cannot paint over a
    // result.
    shown.indicator->setStyleSheet(chunkYellow);
    shown.container->setStyleSheet(kPcbRowWhite);
    shown.label->setText(tr("Calculating your file."));

    // The record must be in layerFiles before startProcess, which is given the address of that set
    // and not a copy of the text.
    storeRecord(layer, content.toLocal8Bit().toStdString());
    converters[layer].startProcess(&layerFiles);

    // Takes the part after the last slash: "/home/boards/top.gbr" gives "top.gbr".
    fileNames[layer] = fileName.section(QLatin1Char('/'), -1);
    showFileName(layer);
}

void Mode_PCB::storeRecord(Layer layer, const std::string& data)
{
    // The converter reads its record while it starts; the record it replaces is no longer needed.
    switch (layer) {
    case TopLayer:
        // The assignment frees the previous record while layerFiles.top still points at it; the
        // pointer is valid again only after the last statement of the case, so nothing that reads
        // layerFiles may run in between. The other cases follow the same order.
        topRecord = pcbSettings->getPcbTopFile();
        topRecord->set_data(data);
        layerFiles.top = topRecord.get();
        break;
    case BottomLayer:
        botRecord = pcbSettings->getPcbBotFile();
        botRecord->set_data(data);
        layerFiles.bot = botRecord.get();
        break;
    case DrillLayer:
        drillRecord = pcbSettings->getPcbDrillFile();
        drillRecord->set_data(data);
        layerFiles.drill = drillRecord.get();
        break;
    default:
        outlineRecord = pcbSettings->getPcbOutlineFile();
        outlineRecord->set_data(data);
        layerFiles.outline = outlineRecord.get();
        break;
    }
}

void Mode_PCB::showFileName(Layer layer)
{
    const PcbLayerTraits& traits = kPcbLayers[layer];
    QPushButton* button = row(layer).fileButton;
    // An empty name is the mark of a layer that is not loaded; there is no separate flag.
    if (fileNames[layer].isEmpty())
        button->setText(tr(traits.emptyText));
    else
        button->setText(tr(traits.prefix) + fileNames[layer]);
}

// --- Results ------------------------------------------------------------------------------------

void Mode_PCB::tcpLayout(QString layout)
{
    qCDebug(lcWorkflows) << "Got layout";
    showResult(TopLayer, layout);
}

void Mode_PCB::tcpBotLayout(QString layout)
{
    showResult(BottomLayer, layout);
}

void Mode_PCB::tcpDrill(QString layout)
{
    showResult(DrillLayer, layout);
}

void Mode_PCB::tcpOutline(QString layout)
{
    showResult(OutlineLayer, layout);
}

void Mode_PCB::showResult(Layer layer, const QString& gcode)
{
    const LayerRow shown = row(layer);
    if (gcode.isEmpty()) {
        shown.indicator->setStyleSheet(chunkRed);
        shown.container->setStyleSheet(kPcbRowOrange);
        shown.label->setText(tr("No results, try uploading a different design."));
        return;
    }
    // There is no view before setInterface; the row then turns green on the text alone, without a
    // test of the size.
    if (render) {
        // Empty parts are skipped, so blank lines and the closing line end make no entries:
        // "G21\n\nM5\n" gives two. The load has to come before lastLoadFits(), which reports on
        // it.
        render->setGcode(gcode.split(QLatin1Char('\n'), Qt::SkipEmptyParts), kPcbLayers[layer].previewKind);
        // The preview has said the layer does not fit: the row must not call it done.
        if (!render->pcbPreview.lastLoadFits()) {
            shown.indicator->setStyleSheet(chunkRed);
            shown.container->setStyleSheet(kPcbRowOrange);
            shown.label->setText(tr("Larger than the PCB blank: enlarge the blank in the PCB settings or load a "
                                    "smaller design."));
            return;
        }
    }
    shown.indicator->setStyleSheet(chunkGreen);
    // Set again because a result from tcpSender can arrive without a new load, while the row is
    // still orange from an earlier one.
    shown.container->setStyleSheet(kPcbRowWhite);
    shown.label->setText(tr("Done."));
}

// --- Removing -----------------------------------------------------------------------------------

void Mode_PCB::on_remove_layout_button_clicked()
{
    removeLayer(TopLayer);
}

void Mode_PCB::on_remove_bottom_button_clicked()
{
    removeLayer(BottomLayer);
}

void Mode_PCB::on_remove_drill_button_clicked()
{
    removeLayer(DrillLayer);
}

void Mode_PCB::on_remove_outline_button_clicked()
{
    removeLayer(OutlineLayer);
}

void Mode_PCB::removeLayer(Layer layer)
{
    if (render) {
        PcbRenderHelper& preview = render->pcbPreview;
        switch (layer) {
        case TopLayer:
            preview.clearLayout();
            break;
        case BottomLayer:
            preview.clearSecondSide();
            break;
        case DrillLayer:
            preview.clearDrill();
            break;
        default:
            preview.clearOutline();
            break;
        }
    }
    // The name is cleared before showFileName, which picks the button's text by it; changeEvent
    // likewise skips the layer from now on.
    fileNames[layer].clear();
    showFileName(layer);
    const LayerRow shown = row(layer);
    shown.indicator->setStyleSheet(chunkDark);
    shown.container->setStyleSheet(kPcbRowWhite);
    shown.label->clear();
}

// --- Settings, progress, language ------------------------------------------------------------------

void Mode_PCB::on_button_PCBSettings_clicked()
{
    // One window for the page's life: built at the first click, it registers itself and its PCB
    // settings page in the hub, which hands that page to this one.
    if (!settingsWindow)
        settingsWindow = std::make_unique<Settings>();
    settingsWindow->showPcbSettings();
}

void Mode_PCB::setProgressBar(qlonglong line)
{
    // The test for an empty list also keeps the division below from dividing by zero.
    if (line == 0 || messages.isEmpty()) {
        showProgress(QStringLiteral("0%"));
        return;
    }
    const float share = std::clamp(float(line) / float(messages.size()) * 100.0f, 0.0f, 100.0f);
    showProgress(QString::number(qint64(share)) + QLatin1Char('%'));
}

void Mode_PCB::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The form's texts replace the file names on the buttons of loaded layers.
        for (int layer = 0; layer < LayerCount; ++layer)
            if (!fileNames[layer].isEmpty())
                showFileName(Layer(layer));
    }
    // The base class gets every change event, the language change included, for its own handling.
    QWidget::changeEvent(event);
}
