#include "vantrell/workflows/Mode_STL.h"

#include "ui_Mode_STL.h"
#include "vantrell/Messages/Server.pb.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/grbl/Speed.h"
#include "vantrell/jobs/GcodeState.h"
#include "vantrell/settings/Settings.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/workflows/CutterLists.h"
#include "vantrell/workflows/ServerHandler.h"
#include "vantrell/workflows/TcpSender.h"
#include "vantrell/workflows/WorkflowsLog.h"
#include "vantrell/workflows/WorkflowsResources.h"

#include <QEvent>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <cfloat>
#include <cmath>

namespace {

// The status line's backgrounds: normal and alert.
const QString kStlLineWhite = QStringLiteral("background-color: rgb(255, 255, 255);");
const QString kStlLineOrange = QStringLiteral("background-color: rgb(253, 151, 38);");

// dxf2gcode's export opens with four lines of comments and settings; an engraving also ends with
// four lines of its own (retract, spindle off, back to X0 Y0, program end), which the job's tail
// replaces.
constexpr int kDxfHeadLines = 4;
constexpr int kDxfTailLines = 4;

// The extent of a preview without feed moves.
bool stlHasExtent(const QVector4D& box)
{
    return box.x() != FLT_MAX;
}

// The number as the stored settings and the cutter table read it: six significant digits.
double stlSixDigits(float value)
{
    return QString::number(value, 'g', 6).toDouble();
}

QString stlFixed(float value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// A line without its parenthesised comments, nested ones included.
QString stlWithoutComments(QString line)
{
    static const QRegularExpression comment(QStringLiteral("\\([^\\(\\)]*\\)"));
    while (line.contains(comment))
        line.remove(comment);
    return line;
}

// The progress texts "0%" to "100%", made once and shared by every message.
const QString& stlProgressText(int percent)
{
    static const QVector<QString> texts = [] {
        QVector<QString> all;
        for (int i = 0; i <= 100; ++i)
            all.append(QString::number(i) + QLatin1Char('%'));
        return all;
    }();
    return texts.at(percent);
}

} // namespace

Mode_STL::Mode_STL(QWidget* parent) : QWidget(parent), ui(new Ui::Mode_STL)
{
    WorkflowsResources::init();
    ui->setupUi(this);
    materialThickness = 10.0f;
    loadMaterials();
    manualTouchOff = true;
    infill = false;
    showStrip(chunkDark);

    connect(&jogger, &Jogger::moveTo, this, &Mode_STL::moveTo);
    connect(&jogger, &Jogger::setStart, this, &Mode_STL::setStartPos);
    connect(&jogger, &Jogger::startMilling, this, &Mode_STL::sendGcode);
    connect(&jogger, &QDialog::rejected, this, &Mode_STL::setStopPause);
    connect(&wizard, &wizardstl::baseSettings, this, &Mode_STL::setBaseSettingsText);
    connect(&wizard, &wizardstl::imageSettings, this, &Mode_STL::showJobSettings);
    connect(&wizard, &wizardstl::calculateFileE, this, &Mode_STL::calculateFile);
    connect(&wizard, &wizardstl::setGcodeE, this, &Mode_STL::tcpSTL);
    connect(&wizard, &wizardstl::dxfGcode, this, &Mode_STL::gotOfflineDXF);
    connect(this, &Mode_STL::calculateionFinished, &wizard, &wizardstl::calcErrorE);
    connect(&splitter, &DXFSplitter::finished, this, &Mode_STL::dxfSplitterFinished);
    connect(&splitter, &DXFSplitter::progress, this, [this](int rings, int seconds) {
        const int limit = splitter.timeLimitMs() / 1000;
        showStatusLine(false, splitter.splitMode() == SplitInfill ? tr("Pocket: %1 rings so far (%2 of %3 s)").arg(rings).arg(seconds).arg(limit)
                                     : tr("Contour: calculating (%1 of %2 s)").arg(seconds).arg(limit));
    });
    // Closing the wizard gives the drawing up: the pocket being calculated for it ends.
    connect(&wizard, &QDialog::rejected, &splitter, &DXFSplitter::cancel);

    loadLastSettings();
    Maschine::instance()->setMode_STL(this);
}

Mode_STL::~Mode_STL()
{
    delete ui;
}

void Mode_STL::setInterface(TcpSender* tcpSender, GcodeRender* gcodeRender, Ui::Interface* form)
{
    this->gcodeRender = gcodeRender;
    this->form = form;
    if (tcpSender) {
        connect(tcpSender, &TcpSender::DXFfileRec, this, &Mode_STL::tcpDXF);
        connect(tcpSender, &TcpSender::STLfileRec, this, &Mode_STL::tcpSTL);
    }
    if (STLRenderHelper* job = preview()) {
        connect(job, &STLRenderHelper::posChanged, this, &Mode_STL::renderPositionUpdate);
        setPreviewHeight(0.4f);
    }
}

void Mode_STL::setMillingTable(MillingTable* table)
{
    millingTable = table;
    if (millingTable)
        millingTable->setPlateThickness(materialThickness);
}

STLRenderHelper* Mode_STL::preview() const
{
    return gcodeRender ? &gcodeRender->stlPreview : nullptr;
}

Settings* Mode_STL::settingsWindow()
{
    return Maschine::instance()->getSettings();
}

bool Mode_STL::hasJob() const
{
    return preview() && !preview()->getGcode().isEmpty();
}

void Mode_STL::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

// --- Settings memory -----------------------------------------------------------------------------

void Mode_STL::loadMaterials()
{
    CutterLists::fillMaterials(ui->comboBox_Material);
}

void Mode_STL::loadLastSettings()
{
    QSqlQuery query;
    if (!query.exec(QStringLiteral(
            "SELECT infill, manual_probing, cutter_diamter, material_h, cutting_h, material_id FROM stl_last_settings")))
        return;
    // Without a row every column reads as empty: both flags off, the boxes empty, the first material.
    const bool row = query.next();
    const auto value = [&query, row](int column) { return row ? query.value(column) : QVariant(); };
    const auto number = [&value](int column) {
        return value(column).isNull() ? QString() : QString::number(value(column).toFloat(), 'g', 6);
    };
    infill = value(0).toInt() != 0;
    manualTouchOff = value(1).toInt() != 0;
    ui->material_thickness_box->setEditText(number(3));
    // The plate is as thick as the box says.
    if (!value(3).isNull())
        materialThickness = value(3).toFloat();
    ui->comboBox_cutting_depth->setEditText(number(4));
    // The stored value is the box's row, not a material id.
    ui->comboBox_Material->setCurrentIndex(value(5).toInt());
    ui->probe_box->setChecked(manualTouchOff);
    loadCutterDiameters(ui->comboBox_Material->currentText());
    ui->comboBox_diameter->setEditText(number(2));
    ui->infill_box->setChecked(infill);
}

void Mode_STL::saveLastSettings()
{
    QSqlQuery query;
    // One row holds the settings; the statement has no WHERE.
    query.prepare(QStringLiteral("UPDATE stl_last_settings SET infill = ?, manual_probing = ?, cutter_diamter = ?, "
                                 "material_h = ?, cutting_h = ?, material_id = ?"));
    query.addBindValue(infill ? 1 : 0);
    query.addBindValue(manualTouchOff ? 1 : 0);
    query.addBindValue(stlSixDigits(ui->comboBox_diameter->currentText().toFloat()));
    query.addBindValue(stlSixDigits(ui->material_thickness_box->currentText().toFloat()));
    query.addBindValue(stlSixDigits(ui->comboBox_cutting_depth->currentText().toFloat()));
    query.addBindValue(ui->comboBox_Material->currentIndex());
    if (!query.exec())
        qCDebug(lcWorkflows) << "stl_last_settings not saved:" << query.lastError().text();
}

void Mode_STL::loadCutterDiameters(const QString& material)
{
    CutterLists::fillDiameters(ui->comboBox_diameter, material);
}

void Mode_STL::on_material_thickness_box_currentIndexChanged(QString text)
{
    materialThickness = text.toFloat();
    if (millingTable)
        millingTable->setPlateThickness(materialThickness);
    setPreviewHeight(0.4f);
    showStrip(chunkDark);
}

void Mode_STL::on_infill_box_clicked()
{
    infill = ui->infill_box->isChecked();
    showStrip(chunkDark);
    saveLastSettings();
}

void Mode_STL::on_comboBox_diameter_activated(QString)
{
    showStrip(chunkDark);
    saveLastSettings();
}

void Mode_STL::on_comboBox_Material_activated(QString)
{
    showStrip(chunkDark);
    saveLastSettings();
    loadCutterDiameters(ui->comboBox_Material->currentText());
}

void Mode_STL::on_comboBox_cutting_depth_activated(QString)
{
    saveLastSettings();
}

void Mode_STL::on_material_thickness_box_activated(QString)
{
    saveLastSettings();
}

void Mode_STL::on_probe_box_clicked()
{
    manualTouchOff = ui->probe_box->isChecked();
    saveLastSettings();
}

void Mode_STL::on_perspektive_clicked(bool checked)
{
    if (gcodeRender)
        gcodeRender->setOrthographic(checked);
}

void Mode_STL::on_button_3DSettings_clicked()
{
    if (Settings* settings = settingsWindow())
        settings->showStlSettings();
}

void Mode_STL::on_button_import_file_clicked()
{
    wizard.showStartPage();
}

// --- Results -------------------------------------------------------------------------------------

void Mode_STL::showStrip(const QString& chunk)
{
    ui->progressBar_STL->setStyleSheet(chunk);
}

void Mode_STL::showStatusLine(bool alert, const QString& text)
{
    ui->QW_STLLayout->setStyleSheet(alert ? kStlLineOrange : kStlLineWhite);
    ui->Label_STLLayout->setText(text);
}

void Mode_STL::refuseResult(const QString& error)
{
    showStrip(chunkRed);
    Q_EMIT calculateionFinished(error);
}

void Mode_STL::showJob(const QStringList& lines)
{
    gcodeRender->setGcode(lines, GcodeRender::KindMeshJob);
    // A new job has done nothing yet, and what was said about an earlier result or request is
    // not said about this one.
    showProgress(QStringLiteral("0%"));
    showStatusLine(false, QString());
}

void Mode_STL::setPreviewHeight(float gap)
{
    if (STLRenderHelper* job = preview())
        job->setHeight(QVector3D(0, materialThickness + gap, 0));
}

void Mode_STL::moveJobToCorner()
{
    // The preview keeps the request on the table: the job lands at the smallest X and Y.
    preview()->setTranslationMObject(QVector3D(-100000, 0, 100000), nullptr);
}

void Mode_STL::tcpSTL(QString layout)
{
    if (layout.isEmpty() || !gcodeRender) {
        refuseResult(tr("Can´t calculate this File."));
        return;
    }
    showJob(layout.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    setPreviewHeight(0.4f);
    showStrip(chunkGreen);
    Q_EMIT calculateionFinished(QString());
}

void Mode_STL::tcpDXF(QString layout)
{
    // The splitter works on its job until it reports: a second drawing would meet it half done.
    if (splitter.isRunning()) {
        Q_EMIT calculateionFinished(tr("Busy: the previous drawing is still being calculated."));
        return;
    }
    QStringList lines = layout.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const bool engraving = !infill && !contourCut;
    const int frame = kDxfHeadLines + (engraving ? kDxfTailLines : 0);
    // A text too short to hold dxf2gcode's frame holds no drawing either.
    if (layout.isEmpty() || lines.size() < frame || !gcodeRender) {
        refuseResult(tr("Can´t calculate this File."));
        return;
    }
    lines.erase(lines.begin(), lines.begin() + kDxfHeadLines);
    if (!engraving) {
        splitDrawing(lines);
        return;
    }
    lines.erase(lines.end() - kDxfTailLines, lines.end());
    for (QString& line : lines)
        line = stlWithoutComments(line);
    lines << QStringLiteral("G53 Z0") << QStringLiteral("G21") << QStringLiteral("G90") << QStringLiteral("G92.1");
    showJob(lines);
    moveJobToCorner();
    setPreviewHeight(0.4f);
    showStrip(chunkGreen);
    Q_EMIT calculateionFinished(QString());
}

bool Mode_STL::lookUpCutter(CutterValues* values) const
{
    values->diameter = ui->comboBox_diameter->currentText().toFloat();
    values->depth = ui->comboBox_cutting_depth->currentText().toFloat();
    if (values->depth < values->depthPerPass)
        values->depthPerPass = values->depth;
    Settings* settings = settingsWindow();
    return settings
           && settings->getCutterSettings(ui->comboBox_Material->currentText(), values->diameter, &values->speed,
                                          &values->feed, &values->depthPerPass);
}

void Mode_STL::splitDrawing(const QStringList& lines)
{
    CutterValues cutter;
    // Without a row for the material the defaults stay.
    lookUpCutter(&cutter);
    if (!(cutter.diameter > 0) || !std::isfinite(cutter.diameter)) {
        refuseResult(tr("Can´t calculate this File."));
        return;
    }
    splitter.split(lines, cutter.feed, cutter.speed, cutter.depth, cutter.depthPerPass, cutter.diameter,
                   infill ? SplitInfill : SplitCut);
}

void Mode_STL::dxfSplitterFinished()
{
    if (!splitter.getError().isEmpty()) {
        showStatusLine(true, splitter.getError());
        refuseResult(splitter.getError());
        return;
    }
    const QStringList lines = splitter.getGcodeLines();
    if (lines.isEmpty()) {
        refuseResult(tr("Can´t calculate this File."));
        return;
    }
    showJob(lines);
    moveJobToCorner();
    // Pocket and contour passes stand a little higher than other jobs.
    setPreviewHeight(0.5f);
    showStrip(chunkGreen);
    showStatusLine(false, tr("Success."));
    Q_EMIT calculateionFinished(QString());
}

void Mode_STL::gotOfflineDXF(QString gcode, DXFSlicerSettings* settings)
{
    if (splitter.isRunning()) {
        Q_EMIT calculateionFinished(tr("Busy: the previous drawing is still being calculated."));
        return;
    }
    if (settings) {
        contourCut = !settings->engrave;
        infill = settings->infill;
        ui->infill_box->setChecked(infill);
        // The job cuts through the whole material.
        const QString thickness = QString::number(settings->thickness, 'g', 6);
        showJobSettings(QString::number(settings->diameter, 'g', 6), settings->materialName, thickness, thickness);
        setPreviewHeight(0.4f);
    }
    tcpDXF(gcode);
}

void Mode_STL::setBaseSettingsText(QString diameter, QString material_n, QString mill_h)
{
    showJobSettings(diameter, material_n, mill_h, mill_h);
}

void Mode_STL::showJobSettings(const QString& diameter, const QString& material, const QString& depth,
                               const QString& thickness)
{
    // The stored material is the list's row: the job's material is chosen there, so that the next
    // start shows it again.
    const int row = ui->comboBox_Material->findText(material);
    if (row >= 0)
        ui->comboBox_Material->setCurrentIndex(row);
    else
        ui->comboBox_Material->setEditText(material);
    loadCutterDiameters(material);
    ui->comboBox_diameter->setEditText(diameter);
    ui->comboBox_cutting_depth->setEditText(depth);
    ui->material_thickness_box->setEditText(thickness);
    materialThickness = thickness.toFloat();
    if (millingTable)
        millingTable->setPlateThickness(materialThickness);
    saveLastSettings();
}

void Mode_STL::calculateFile(QString Filename, QString filecontent, float materialthikness, float cutting_depth,
                             QString material, float mill_diameter, bool infill, bool cut)
{
    ui->infill_box->setChecked(infill);
    contourCut = !cut;
    this->infill = infill;
    showJobSettings(QString::number(mill_diameter, 'g', 6), material, QString::number(cutting_depth, 'g', 6),
                    QString::number(materialthikness, 'g', 6));
    setPreviewHeight(0.4f);
    showStrip(chunkYellow);
    showStatusLine(false, tr("Calculating your file."));

    CutterValues cutter;
    cutter.depthPerPass = 0.25f;
    const bool found = lookUpCutter(&cutter);
    if (!found) {
        showStrip(chunkRed);
        showStatusLine(false, QString());
        PromptSeam::critical(this, tr("Material"),
                             tr("Not sufficient cutter information for this diameter\n"
                                "Add upper/lower diamter settings to this Material!"));
        return;
    }
    if (cutter.depth < cutter.depthPerPass)
        cutter.depthPerPass = cutter.depth;

    const QByteArray data = qCompress(filecontent.toLocal8Bit());
    const QString name = Filename.section(QLatin1Char('/'), -1);
    ServerHandler* service = Maschine::instance()->serverHandler;
    const auto fillCutter = [&cutter](::Cutter* record, float diameter) {
        record->set_diameter(diameter);
        record->set_feedrate(cutter.feed);
        // The service runs every job at this speed, whatever the table says.
        record->set_spindel_speed(12000);
        record->set_schrupp_heigth(cutter.depthPerPass);
        record->set_schlicht_height(cutter.depthPerPass * 0.25f);
    };
    const bool stl = Filename.contains(QLatin1String(".stl"), Qt::CaseInsensitive);
    const bool dxf = Filename.contains(QLatin1String(".dxf"), Qt::CaseInsensitive);
    if (stl) {
        ui->button_import_file->setText(QStringLiteral("STL: ") + name);
        auto* request = new ClientMessage;
        STL_File* file = request->mutable_msg_stl_file();
        file->set_data(data.constData(), size_t(data.size()));
        file->set_message_id(++stlRequestId);
        file->set_compressed(QTZLIB);
        file->set_process_type(STL_File::Single_Sided);
        fillCutter(file->add_cutter(), cutter.diameter);
        file->set_material_heigth(cutter.depth);
        service->sendClientMsgToServer(request);
    }
    if (dxf) {
        // The splitter adds the depth of pocket and contour passes to the service's drawing.
        if (this->infill || contourCut)
            cutter.depthPerPass = cutter.depth = 0.0000001f;
        ui->button_import_file->setText(QStringLiteral("DXF: ") + name);
        auto* request = new ClientMessage;
        DXF_File* file = request->mutable_msg_dxf_file();
        file->set_data(data.constData(), size_t(data.size()));
        file->set_message_id(++dxfRequestId);
        file->set_compressed(QTZLIB);
        fillCutter(file->mutable_cutter(), 0);
        file->set_cut_heigth(cutter.depth);
        service->sendClientMsgToServer(request);
    }
    if (!stl && !dxf) {
        showStrip(chunkRed);
        showStatusLine(true, tr("No results, try uploading a different design."));
        Q_EMIT calculateionFinished(tr("Unsupported filetype. Please try another STL design."));
    }
}

// --- The job run ---------------------------------------------------------------------------------

bool Mode_STL::doorOpenAlerted() const
{
    if (!(sender && sender->getStatus()->isDoorOpen()))
        return false;
    alert(doorOpenText());
    return true;
}

void Mode_STL::playPause()
{
    const bool wasPaused = paused;
    paused = !wasPaused;
    if (running && !wasPaused) {
        writeSpeed(GRBL::Message::FeedHold);
        paused = true;
    } else if (running) {
        if (doorOpenAlerted()) {
            paused = true;
        } else {
            writeSpeed(GRBL::Message::CycleStart);
            paused = false;
        }
    } else if (doorOpenAlerted()) {
        paused = true;
    } else {
        writeSpeed(GRBL::Message::CycleStart);
        startJob();
    }
    updateButton();
}

void Mode_STL::startJob()
{
    if (!paused && !running) {
        if (!hasJob()) {
            paused = true;
            alert(
                tr("Please select a DXF or STL file first.\n\nYou can start a new project by clicking the button "
                   "import file.\n\nFor further information please view the tutorials in our download section."));
        } else if (manualTouchOff) {
            // The dialog sets the tool up and moves it to the job; its confirm button starts the job.
            jogger.setSender(sender);
            // A job is loaded where its program puts it, which may hang over the table (a drawing
            // around its origin); the dialog takes only positions on the table, so the job is
            // kept on it, as a drag would keep it, before the dialog shows where it stands.
            preview()->setTranslationMObject(preview()->getPosition(), nullptr);
            // The range and the workpiece position in one frame, the position's: the free area
            // of the table is in scene coordinates, whose z axis runs against machine Y.
            const QVector3D home = settingsWindow() ? settingsWindow()->getHomePosition() : QVector3D();
            jogger.setJobBounds(preview()->getFreeArea().translated(home.x(), -home.y()));
            updateStartPosition();
            jogger.setManualStart(QVector2D(startPosition.x(), startPosition.y()));
            jogger.open();
        } else {
            sendGcode();
        }
    }
    Q_EMIT doorIsClosed();
}

void Mode_STL::sendGcode()
{
    paused = false;
    running = true;
    updateButton();
    // The job has done nothing yet, whatever the last one reached.
    showProgress(QStringLiteral("0%"));
    if (!get_gcode()) {
        // Nothing was sent: the page must not wait for an end that never comes.
        paused = true;
        running = false;
        updateButton();
    }
}

void Mode_STL::setStopPause()
{
    paused = true;
    running = false;
    updateButton();
}

void Mode_STL::updateStartPosition()
{
    const QVector3D placement = preview()->getPosition();
    const QVector3D home = settingsWindow() ? settingsWindow()->getHomePosition() : QVector3D();
    // The scene's z axis runs against machine Y.
    startPosition = QVector3D(placement.x() + home.x(), home.y() - placement.z(), home.z());
}

void Mode_STL::writeLine(const QString& line)
{
    if (!sender)
        return;
    GRBL::Message::GrblMessagePtr message = GcodeState::lineMessage(line);
    sender->writeMessage(message);
}

void Mode_STL::moveTo(int pos_type)
{
    if (!preview() || !stlHasExtent(preview()->getBoundingBox()))
        return;
    updateStartPosition();
    const QVector4D box = preview()->getBoundingBox();
    QVector2D point;
    switch (pos_type) {
    case 0:
        point = QVector2D(box.x() + (box.z() - box.x()) * 0.5f, box.y() + (box.w() - box.y()) * 0.5f);
        break;
    case 1:
        point = QVector2D(box.x(), box.y());
        break;
    case 2:
        point = QVector2D(box.z(), box.y());
        break;
    case 3:
        point = QVector2D(box.x(), box.w());
        break;
    case 4:
        point = QVector2D(box.z(), box.w());
        break;
    default:
        break;
    }
    const QVector2D target = QVector2D(startPosition.x(), startPosition.y()) + point;
    // The user may have jogged the tool down onto the work: it rises to the machine's top before
    // the spindle starts and the tool travels, and is jogged down again at the new point.
    for (const char* line : {"G21", "G92.1", "G90", "G53 G0 Z0", "F 150", "S 12000", "M3"})
        writeLine(QLatin1String(line));
    writeLine(QStringLiteral("G0 X") + stlFixed(target.x(), 3) + QStringLiteral(" Y") + stlFixed(target.y(), 3));
    qCDebug(lcWorkflows) << "manual probe";
}

void Mode_STL::setStartPos(QVector2D start_pos)
{
    if (!preview())
        return;
    const QVector3D home = settingsWindow() ? settingsWindow()->getHomePosition() : QVector3D();
    const QVector3D placement = preview()->getPosition();
    preview()->setTranslationMObject(
        QVector3D(start_pos.x() - home.x(), placement.y(), home.y() - start_pos.y()), nullptr);
    updateStartPosition();
}

void Mode_STL::renderPositionUpdate(QVector3D)
{
    updateStartPosition();
    jogger.setManualStart(QVector2D(startPosition.x(), startPosition.y()));
}

void Mode_STL::addMessage(const QString& line)
{
    messages.append(GcodeState::lineMessage(line));
}

void Mode_STL::addToolProbe(const QVector3D& sensor)
{
    for (const char* line : {"M5", "G21", "G90", "G92.1", "M5", "G0 Z0"})
        addMessage(QLatin1String(line));
    addMessage(QStringLiteral("G0 X") + stlFixed(sensor.x(), 6) + QStringLiteral(" Y") + stlFixed(sensor.y(), 6));
    addMessage(QStringLiteral("M5"));
    addMessage(QStringLiteral("G38.2 Z-65 F100"));
}

bool Mode_STL::get_gcode()
{
    messages.clear();
    if (!preview() || !sender)
        return false;
    const QVector4D box = preview()->getBoundingBox();
    if (!stlHasExtent(box))
        return false;
    updateStartPosition();
    const QVector<GcodeWordParser>& records = preview()->getGcode();
    Settings* settings = settingsWindow();
    if (records.isEmpty() || (!manualTouchOff && !settings))
        return false;
    // The machine position of the job's lower-left corner.
    const float cornerX = box.x() + startPosition.x();
    const float cornerY = box.y() + startPosition.y();
    messages.reserve(records.size() + 19);
    if (manualTouchOff) {
        // The tool touches the surface: that height becomes work Z 0, the corner the job's minimum.
        for (const char* line : {"G21", "G90", "G92.1", "G92  Z0", "G53 G0 Z0"})
            addMessage(QLatin1String(line));
        addMessage(QStringLiteral("G0 X") + stlFixed(cornerX, 3) + QStringLiteral(" Y") + stlFixed(cornerY, 3));
        addMessage(QStringLiteral("G92  X") + stlFixed(box.x(), 3) + QStringLiteral(" Y") + stlFixed(box.y(), 3));
    } else {
        for (const char* line : {"G21", "G90", "G92.1"})
            addMessage(QLatin1String(line));
        addToolProbe(settings->getToolCalibrationPosition());
        // The sensor's contact in work Z with the plate's top at 0.
        const float thickness = ui->material_thickness_box->currentText().toFloat();
        addMessage(QStringLiteral("G92  Z") + stlFixed(settings->getTableOffset() - probeZOffset - thickness, 6));
        addMessage(QStringLiteral("G0 Z 10"));
        addMessage(QStringLiteral("G0 X") + stlFixed(cornerX, 6) + QStringLiteral(" Y") + stlFixed(cornerY, 6));
        addMessage(QStringLiteral("G92  X 0 Y 0"));
    }
    // The job has one cutter: tool changes are left out.
    for (const GcodeWordParser& record : records)
        if (!record.contains(QLatin1Char('T')))
            addMessage(record.getLine());
    for (const char* line : {"G53 G0 Z0", "M5", "G4 P0.01"})
        addMessage(QLatin1String(line));
    connect(messages.constLast().data(), &GRBL::Message::GrblMessage::msgFinished, this, &Mode_STL::complete);

    if (!running)
        return false;
    const qint64 count = messages.size();
    for (qint64 k = 1; k <= count; ++k)
        messages.at(int(k - 1))->setProgress(stlProgressText(int(k * 100 / count)));
    sender->writeMessages(messages);
    return true;
}

void Mode_STL::complete()
{
    // A job that was reset meanwhile has ended already.
    if (!running)
        return;
    showProgress(QStringLiteral("100%"));
    // The state first: this runs inside the link's reply handling, and the box does not block.
    paused = true;
    running = false;
    messages.clear();
    jogger.close();
    wizard.close();
    updateButton();
    showNotice(this, tr("Mill"), tr("Milling process completed"));
}

void Mode_STL::reset()
{
    qCDebug(lcWorkflows) << "Reset 3D";
    paused = true;
    running = false;
    messages.clear();
    qCDebug(lcWorkflows) << "Reset 3D done";
    wizard.close();
    jogger.close();
}
