#include "vantrell/app/Mode_Gcode.h"

#include "ui_Interface.h"
#include "ui_Mode_Gcode.h"
#include "vantrell/app/AppLog.h"
#include "vantrell/app/GcodeSliceParser.h"
#include "vantrell/app/GcodeTextReader.h"
#include "vantrell/app/PositionFont.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/app/TextFit.h"
#include "vantrell/grbl/GrblSender.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/grbl/Speed.h"
#include "vantrell/grbl/WorkPool.h"
#include "vantrell/jobs/GcodeBrowser.h"
#include "vantrell/jobs/GcodeLineData.h"
#include "vantrell/jobs/GcodeProject.h"
#include "vantrell/jobs/GcodeState.h"
#include "vantrell/jobs/JobStartCheck.h"
#include "vantrell/jobs/ProjectMainState.h"
#include "vantrell/view3d/GcodeRender.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <mutex>
#include <utility>

using GRBL::Message::GrblMessage;
using GRBL::Message::makeMessage;

namespace {

// A model is freed in its own thread (the GUI thread): at once there, else from its event loop.
void releaseModel(ModelGcode* model)
{
    if (model->thread() == QThread::currentThread())
        delete model;
    else
        model->deleteLater();
}

// A new, empty model that belongs to the GUI thread.
QSharedPointer<ModelGcode> newModel()
{
    QSharedPointer<ModelGcode> model(new ModelGcode, &releaseModel);
    model->moveToThread(QCoreApplication::instance()->thread());
    return model;
}

} // namespace

// The reading task leaves its content here, and the page takes it once the task has ended. The
// content goes through this lock rather than through the future, so that the hand-over is one a
// thread checker can follow (it cannot see Qt's own locks).
struct Mode_Gcode::Reading
{
    std::mutex lock;
    GcodeFileContent content;
};

bool Mode_Gcode::FileStamp::unchanged(const QFileInfo& now) const
{
    return file == now && now.lastModified() == time && now.size() == size;
}

Mode_Gcode::Mode_Gcode(QWidget* parent) : QWidget(parent), ui(new Ui::Mode_Gcode)
{
    ui->setupUi(this);
    new PositionFont(ui->widget_Koordinaten,
                     {ui->label_x, ui->label_y, ui->label_z, ui->label_m_pos_x, ui->label_m_pos_y, ui->label_m_pos_z},
                     {ui->label_x_2, ui->label_x_3, ui->label_x_4});
    paused = true;
    Maschine::instance()->setMode_Gcode(this);
    showJogPanel(false);
    connect(ui->xy_jog, &JoyPad::xChanged, &jogger, &Jogger::xJogChanged);
    connect(ui->xy_jog, &JoyPad::yChanged, &jogger, &Jogger::yJogChanged);
    connect(ui->z_jog, &JoyPad::yChanged, &jogger, &Jogger::zJogChanged);
    connect(&readerWatcher, &QFutureWatcher<void>::finished, this, &Mode_Gcode::filereaded,
            Qt::QueuedConnection);
    consoleRunner = new GcodeProject(this);
    consoleRunner->setWindowFlag(Qt::Tool);
}

Mode_Gcode::~Mode_Gcode()
{
    // A read still under way ends first, so that what it read is freed here, in the GUI thread.
    readerWatcher.waitForFinished();
    delete ui;
}

void Mode_Gcode::setInterface(Ui::Interface* form)
{
    this->form = form;
}

bool Mode_Gcode::get_gcode()
{
    qCDebug(lcApp) << "Gcode get gcode";
    return true;
}

void Mode_Gcode::setSender(GRBL::GrblSender* sender)
{
    if (sender && sender != this->sender) {
        connect(sender->getStatus(), &GRBL::Status::emitStatus, this, &Mode_Gcode::getStatus);
        connect(sender->getStatus(), &GRBL::Status::emitProgress, this, &Mode_Gcode::setProgressBar);
    }
    this->sender = sender;
    jogger.setSender(sender);
}

void Mode_Gcode::playPause()
{
    setFocus(Qt::OtherFocusReason);
    paused = !paused;
    if (sender && sender->getStatus()->isDoorOpen()) {
        paused = !paused;
        alert(tr("Door open."));
    } else if (running) {
        // The next status report may have been taken before the byte arrived.
        staleReports = 1;
        writeSpeed(paused ? GRBL::Message::FeedHold : GRBL::Message::CycleStart);
    } else if (!paused) {
        qCDebug(lcApp) << "MODE Gcode start send";
        if (isLoaded() && !(sender && sender->getStatus()->isReadyToSend())) {
            // Every write would be dropped: the job would never run, nor ever end.
            paused = true;
            alert(tr("The machine is not connected"));
            qCDebug(lcApp) << "but not connected";
        } else if (const QString refusal = isLoaded() ? startRefusal() : QString(); !refusal.isEmpty()) {
            paused = true;
            alert(refusal);
            qCDebug(lcApp) << "but refused:" << refusal;
        } else if (isLoaded()) {
            writeSpeed(GRBL::Message::CycleStart);
            running = true;
            updateFileButton();
            writeMSGsToSerialPort();
            qCDebug(lcApp) << "After write Msgs cont";
        } else {
            paused = true;
            alert(
                tr("Please select a GCODE (.gcode, .ngc, .txt) file before starting.\nYou can load GCODE files by "
                   "clicking the input GCODE Button.\n\nPleas note the Vantrell milling machine supports GRBL "
                   "commands. You can read more about the supporte GCODE commands in the GRBL Wiki. "));
            qCDebug(lcApp) << "but empty";
        }
    }
    updateButton();
}

QString Mode_Gcode::startRefusal() const
{
    const GcodeBrowser* browser = Maschine::instance()->getGcodeBrowser();
    return jobStartRefusal(*model, browser ? browser->startRow() : -1);
}

void Mode_Gcode::writeMSGsToSerialPort()
{
    qCDebug(lcApp) << "Mode_Gcode::writeMSGsToSerialPort" << "start";
    auto* top = new ProjectMainState;
    auto* last = new GcodeState;
    QSharedPointer<GrblMessage> g49 = makeMessage<GrblMessage>(GrblMessage::Queued);
    g49->setData(QByteArrayLiteral("G49"));
    g49->setProgress(QStringLiteral("100%"));
    connect(g49.data(), &GrblMessage::msgFinished, this, &Mode_Gcode::lastMsgComplete);
    last->setMessages({g49});
    // The step's closing dwell completes after "G49": it reports "100%" too, so that the chip
    // keeps showing the end of the job.
    last->getMessages().constLast()->setProgress(g49->getProgress());
    // The program from the browser's "Start at Line" on (the browser shows this page's model).
    GcodeBrowser* browser = Maschine::instance()->getGcodeBrowser();
    top->initMain({browser ? browser->getMainState() : model->getMainState(-1), last});
    if (GcodeProject* runner = Maschine::instance()->getGcodeProject())
        runner->runState(top);
    else
        delete top;
    qCDebug(lcApp) << "Mode_Gcode::writeMSGsToSerialPort" << "end";
}

void Mode_Gcode::lastMsgComplete()
{
    qCDebug(lcApp) << "Last Msg Complete";
    paused = true;
    running = false;
    updateButton();
    updateFileButton();
    ui->input_user->setEnabled(true);
    // Shown without a local event loop: this runs inside the link's reply handling.
    showNotice(this, tr("Mill"), tr("Milling process completed"));
    qCDebug(lcApp) << "Last Msg Complete Done";
}

void Mode_Gcode::reset()
{
    qCDebug(lcApp) << "Reset Mode gcode";
    paused = true;
    running = false;
    staleReports = 0;
    updateButton();
    lastFile = FileStamp();
    ui->input_user->setEnabled(true);
    updateFileButton();
    qCDebug(lcApp) << "Reset Mode gcode done";
}

void Mode_Gcode::setProgressBar(QString progress)
{
    if (form)
        form->button_time->setText(progress);
}

void Mode_Gcode::getStatus(ResponseStatus status)
{
    ui->label_x->setText(QString::number(status.wpos.x(), 'f', 3));
    ui->label_y->setText(QString::number(status.wpos.y(), 'f', 3));
    ui->label_z->setText(QString::number(status.wpos.z(), 'f', 3));
    ui->label_m_pos_x->setText(QString::number(status.mpos.x(), 'f', 3));
    ui->label_m_pos_y->setText(QString::number(status.mpos.y(), 'f', 3));
    ui->label_m_pos_z->setText(QString::number(status.mpos.z(), 'f', 3));
    // The work position is counted in the active coordinate system: its name heads the column of
    // axis letters.
    if (sender)
        ui->label_4->setText(QStringLiteral("G%1").arg(54 + sender->getStatus()->workFrame().system()));
    if (status.ov.x() != 0)
        ui->pushButton_3->setText(QString::number(status.ov.x(), 'g', 6) + QLatin1Char('%'));
    // A hold the controller entered by itself while the job runs (an M0 of the program) shows
    // Start, so that one press resumes.
    const bool held = status.state == ResponseStatus::HoldComplete || status.state == ResponseStatus::HoldInProgress;
    if (staleReports > 0) {
        --staleReports;
    } else if (held && running && !paused) {
        qCDebug(lcApp) << "Controller holds the job";
        paused = true;
        updateButton();
    }
}

void Mode_Gcode::setKeyboardFeed(QString feed)
{
    ui->label_keyboardfeed->setText(feed);
}

// --- Loading ---------------------------------------------------------------------------------

void Mode_Gcode::on_button_file_clicked()
{
    const QString fileName = PromptSeam::getOpenFileName(this, tr("Open file"), QDir::rootPath(),
                                                         tr("Gcode Files (*.gcode *.ngc *.txt *.nc);;All Files (*.*)"));
    if (!fileName.isEmpty())
        openFile(fileName);
}

void Mode_Gcode::openFile(const QString& fileName)
{
    qCDebug(lcApp) << "File: " << fileName;
    const QFileInfo info(fileName);
    if (lastFile.file == info) {
        qCDebug(lcApp) << "Same Old File: " << fileName;
        if (lastFile.unchanged(info)) {
            qCDebug(lcApp) << "Not  modified: " << lastFile.time << info.lastModified();
            return;
        }
    }
    readingFile = {info, info.lastModified(), info.size()};
    reading = std::make_shared<Reading>();
    updateFileButton();
    // The task lets go of the read before it ends, so that a finished task holds nothing.
    readerFuture = QtConcurrent::run(WorkPool::instance(), [read = reading, fileName]() mutable {
        GcodeFileContent content = readFile(fileName);
        {
            const std::lock_guard<std::mutex> hold(read->lock);
            read->content = std::move(content);
        }
        read.reset();
    });
    readerWatcher.setFuture(readerFuture);
}

namespace {

// The start of a line, short enough for a message box whatever the line's length.
QString excerpt(const QString& line)
{
    constexpr int MaxShown = 80;
    return line.size() <= MaxShown ? line : line.left(MaxShown) + QChar(0x2026);
}

} // namespace

GcodeFileContent Mode_Gcode::readFile(const QString& fileName)
{
    GcodeFileContent content;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        content.error = file.errorString();
        return content;
    }
    // A refused file gives no model: the page keeps the program it shows. The lines are parsed
    // and checked on worker threads, a slice at a time, while the file is read on.
    GcodeTextReader reader(&file);
    GcodeSliceParser parser(MaxLineLength);
    int slices = 0;
    while (!parser.refused()) {
        QString lines;
        const int count = reader.readLines(lines, GcodeSliceParser::SliceLines);
        if (count == 0)
            break;
        parser.add(std::move(lines), count);
        ++slices;
    }
    QVector<GcodeLineData> rows;
    rows.reserve(reader.lineNumber());
    QStringList sendLines;
    bool anythingToSend = false;
    for (int i = 0; i < slices; ++i) {
        GcodeSliceParser::Slice slice = parser.take();
        if (slice.tooLong >= 0) {
            const QString text = slice.rows.at(slice.tooLong).getText();
            content.error = tr("Line %1 is too long: %2 characters to send, at most 70 per line.")
                                .arg(i * GcodeSliceParser::SliceLines + slice.tooLong + 1)
                                .arg(slice.rows.at(slice.tooLong).sendLength())
                            + QLatin1Char('\n') + excerpt(text);
            return content;
        }
        anythingToSend = anythingToSend || slice.sends;
        for (GcodeLineData& row : slice.rows)
            rows.append(std::move(row));
        sendLines += slice.previewLines;
    }
    if (!reader.isText()) {
        content.error = tr("This is not a G-code text file") + QLatin1Char('\n')
                        + tr("Line %1 holds a control character.").arg(reader.lineNumber());
        return content;
    }
    if (file.error() != QFileDevice::NoError) {
        content.error = file.errorString();
        return content;
    }
    if (!anythingToSend) {
        content.error = tr("The file holds no G-code");
        return content;
    }
    content.sendLines = sendLines;
    content.model = newModel();
    content.model->setLines(std::move(rows));
    qCDebug(lcApp) << "--------FILE READING FINISHED-----------";
    return content;
}

void Mode_Gcode::filereaded()
{
    // The end of a superseded read, or of one already taken, changes nothing.
    if (!reading || !readerFuture.isFinished())
        return;
    GcodeFileContent content;
    {
        const std::lock_guard<std::mutex> hold(reading->lock);
        content = std::move(reading->content);
    }
    reading.reset();
    updateFileButton();
    // A file that could not be read or was refused leaves the program shown as it was, loaded
    // or not, with its start line.
    if (!content.model) {
        showNotice(this, tr("File Error"), content.error);
        return;
    }
    loaded = true;
    lastFile = readingFile;
    // The earlier program's million lines are not freed on this thread.
    releaseProgramLines(std::exchange(sendLines, content.sendLines));
    showModel(content.model);
    if (GcodeRender* render = Maschine::instance()->getGcodeRender())
        render->setGcode(sendLines, GcodeRender::KindGcode);
}

void Mode_Gcode::showModel(const QSharedPointer<ModelGcode>& newModel)
{
    // The browser lets go of the earlier program before it is freed.
    const QSharedPointer<ModelGcode> earlier = model;
    model = newModel;
    if (GcodeBrowser* browser = Maschine::instance()->getGcodeBrowser())
        browser->setModel(model.data());
}

// --- Console and command buttons ---------------------------------------------------------------

void Mode_Gcode::on_input_user_returnPressed()
{
    const QString text = ui->input_user->text();
    if (running) {
        // The program's lines are on their way: the line would run only after all of them, and
        // its cycle start would resume a paused job. It stays in the field for later.
        logConsole(tr("Not sent while the program runs: %1").arg(text));
        return;
    }
    // The controller refuses a longer line as an error, which stops and resets the machine: it
    // is refused here, before anything goes out, and stays in the field to be shortened.
    const int length = GcodeLineData(text).sendLength();
    if (length > MaxLineLength) {
        logConsole(tr("Not sent, the line is too long: %1 characters to send, at most 70 per line: %2")
                       .arg(length)
                       .arg(text));
        return;
    }
    ui->input_user->clear();
    if (!sender)
        return;
    writeSpeed(GRBL::Message::CycleStart);
    consoleRunner->runLines({text});
    logConsole(text);
}

void Mode_Gcode::logConsole(const QString& entry)
{
    ui->textBrowser_2->setPlainText(entry + QLatin1Char('\n') + ui->textBrowser_2->toPlainText());
}

void Mode_Gcode::sendLine(const QString& line)
{
    if (!sender)
        return;
    QSharedPointer<GrblMessage> message = makeMessage<GrblMessage>(GrblMessage::Queued);
    message->setData(line.toUtf8());
    sender->writeMessage(message);
}

void Mode_Gcode::askAndSend(const QString& title, const QString& label, const QString& initial,
                            const QString& prefix, bool signedNumber)
{
    if (!sender)
        return;
    bool accepted = false;
    const QString text = PromptSeam::getText(this, title, label, initial, &accepted);
    // A number as G-code writes it: digits with at most one decimal point, no exponent.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    static const QRegularExpression unsignedNumber(QStringLiteral("^\\+?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString value = text.trimmed();
    if (!accepted || !(signedNumber ? number : unsignedNumber).match(value).hasMatch()) {
        qCDebug(lcApp) << "Not sent:" << prefix << text;
        return;
    }
    sendLine(prefix + text);
}

void Mode_Gcode::on_button_setx_clicked()
{
    askAndSend(tr("Set X Coordinate"), tr("Enter X Coordinate relative to workpiece:"), QStringLiteral("0"),
               QStringLiteral("G92 X"), true);
}

void Mode_Gcode::on_button_sety_clicked()
{
    askAndSend(tr("Set Y Coordinate"), tr("Enter Y Coordinate relative to workpiece:"), QStringLiteral("0"),
               QStringLiteral("G92 Y"), true);
}

void Mode_Gcode::on_button_setz_clicked()
{
    askAndSend(tr("Set Z Coordinate"), tr("Enter Z Coordinate relative to workpiece:"), QStringLiteral("0"),
               QStringLiteral("G92 Z"), true);
}

void Mode_Gcode::on_button_resetXYZ_clicked()
{
    sendLine(QStringLiteral("G92.1"));
}

void Mode_Gcode::on_pushButton_clicked()
{
    askAndSend(tr("Set Spindle Speed"), tr("Enter Spindle Speed:"), QStringLiteral("12000"), QStringLiteral("M3 S"),
               false);
}

void Mode_Gcode::on_pushButton_2_clicked()
{
    sendLine(QStringLiteral("M5"));
}

void Mode_Gcode::on_pushButton_5_clicked()
{
    writeSpeed(GRBL::Message::FeedMinus10);
}

void Mode_Gcode::on_pushButton_3_clicked()
{
    writeSpeed(GRBL::Message::FeedReset);
}

void Mode_Gcode::on_pushButton_4_clicked()
{
    writeSpeed(GRBL::Message::FeedPlus10);
}

// --- Jog panel and looks -----------------------------------------------------------------------

void Mode_Gcode::on_toolButton_clicked()
{
    setFocus(Qt::OtherFocusReason);
    showJogPanel(true);
}

void Mode_Gcode::on_toolButton_3_clicked()
{
    showJogPanel(false);
}

void Mode_Gcode::showJogPanel(bool show)
{
    ui->widget_antasten->setVisible(show);
    ui->widget_return->setVisible(show);
    ui->widget_GCODE->setVisible(!show);
    ui->widget_move->setVisible(!show);
}

void Mode_Gcode::updateFileButton()
{
    ui->button_file->setEnabled(!isReading() && !running);
}

void Mode_Gcode::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int h = event->size().height();
    const int w = event->size().width();
    const QString grey = QStringLiteral("rgb(117, 117, 117)");
    ui->widget->setFixedHeight(h / 4);
    ui->widget->setStyleSheet(QStringLiteral("QLabel { font-size: %1px; font-weight: 500; color: rgb(93, 93, 93); "
                                             "border: none; qproperty-alignment: 'AlignLeft | AlignVCenter'; }")
                                  .arg(h / 22));
    ui->widget_Koordinaten->setFixedHeight(int(h / 5.5));
    ui->widget_5->setFixedHeight(h / 18);
    const QString small = QStringLiteral("font-size: %1px; font-weight: 400; color: rgb(93, 93, 93);").arg(h / 50);
    ui->label_4->setStyleSheet(small);
    ui->label_5->setStyleSheet(small);
    ui->label_6->setStyleSheet(small);
    ui->toolButton->setFixedWidth(w / 3);
    ui->toolButton_3->setFixedWidth(w / 3);
    fitCoordinateButtons(event->size());
    const QString moveLooks = QStringLiteral("QToolButton { font-size: %1px; font-weight: 800; "
                                             "border: 2px solid %2; border-radius: 18px; } "
                                             "QToolButton:hover { color: %2; border-color: #0277bd; }")
                                  .arg(h / 40)
                                  .arg(grey);
    ui->widget_move->setStyleSheet(moveLooks);
    ui->widget_return->setStyleSheet(moveLooks);
    ui->widget_4->setFixedHeight(h / 18);
    ui->widget_4->setStyleSheet(QStringLiteral("QPushButton { font-size: %1px; padding: 5px 15px; } "
                                               "QPushButton:hover { color: %2; font-weight: 450; "
                                               "border: 2px solid #0277bd; border-radius: %1px; }")
                                    .arg(h / 40)
                                    .arg(grey));
    for (QPushButton* button :
         {ui->pushButton, ui->pushButton_2, ui->pushButton_3, ui->pushButton_4, ui->pushButton_5})
        button->setFixedHeight(h / 20);
    ui->widget_GCODE->setStyleSheet(
        QStringLiteral("QLabel { font-size: %1px; font-weight: 500; color: rgb(93, 93, 93); }").arg(h / 30));
    // After the labels' size: the row holds them too.
    fitSpindleRow(event->size());
    const QString inputLooks = QStringLiteral("%1 { font-size: %2px; font-weight: 800; border: 2px solid %3; "
                                              "border-radius: %4px; padding-left: 20px; %5} "
                                              "%1:hover { color: %3; border-color: #0277bd; }");
    ui->input_user->setStyleSheet(
        inputLooks.arg(QStringLiteral("QLineEdit")).arg(h / 28).arg(grey).arg(h / 32).arg(QString()));
    ui->input_user->setFixedHeight(h / 14);
    ui->button_file->setStyleSheet(inputLooks.arg(QStringLiteral("QPushButton"))
                                       .arg(h / 28)
                                       .arg(grey)
                                       .arg(h / 32)
                                       .arg(QStringLiteral("text-align: left; ")));
    ui->button_file->setFixedHeight(h / 14);
    ui->textBrowser_2->setStyleSheet(
        QStringLiteral("QTextBrowser { font-size: %1px; font-weight: 500; } "
                       "QScrollBar:vertical { width: 10px; background: white; border: 1px solid #999999; } "
                       "QScrollBar::handle:vertical { background: #bdbdbd; }")
            .arg(h / 30));
    ui->widget_6->setStyleSheet(
        QStringLiteral("QLabel { font-size: %1px; font-weight: 450; color: rgb(93, 93, 93); }").arg(h / 40));
    ui->xy_jog->setFixedWidth(int(w / 5.5 * 4.0));
    ui->z_jog->setFixedWidth(int(w / 5.5));
}

// The four buttons share the page's width under the positions; a translation that is wider than
// the English texts gets a smaller font rather than being cut off.
void Mode_Gcode::fitCoordinateButtons(const QSize& size)
{
    const int h = size.height();
    const QList<QWidget*> buttons{ui->button_resetXYZ, ui->button_setx, ui->button_sety, ui->button_setz};
    // Less the spacing between them.
    const int buttonWidth = (size.width() - 3 * 4) / 4;
    TextFit::fitFont(buttons, buttonWidth, h / 40, [this, h](int pixels) {
        ui->widget_5->setStyleSheet(
            QStringLiteral("QPushButton { font-size: %1px; font-weight: 450; color: rgb(36, 36, 36); "
                           "border: 2px solid rgb(117, 117, 117); border-radius: %2px; } "
                           "QPushButton:hover { color: rgb(117, 117, 117); font-weight: 800; "
                           "border-color: #0277bd; }")
                .arg(pixels)
                .arg(h / 40));
    });
    for (QWidget* button : buttons)
        button->setFixedSize(buttonWidth, h / 20);
}

// The spindle and feed row holds two labels and five buttons side by side; where a translation
// makes the row wider than the page, its buttons get a smaller font rather than texts cut off.
void Mode_Gcode::fitSpindleRow(const QSize& size)
{
    const int h = size.height();
    const QMargins margins = ui->widget_GCODE->layout()->contentsMargins();
    TextFit::fitFont({ui->widget_buttons}, size.width() - margins.left() - margins.right(), h / 40,
                     [this, h](int pixels) {
                         ui->widget_buttons->setStyleSheet(
                             QStringLiteral("QPushButton { min-width: %1px; font-size: %2px; font-weight: 450; "
                                            "border: 2px solid rgb(117, 117, 117); border-radius: %1px; } "
                                            "QPushButton:hover { color: rgb(117, 117, 117); border-color: #0277bd; }")
                                 .arg(h / 40)
                                 .arg(pixels));
                     });
}

void Mode_Gcode::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        fitCoordinateButtons(size());
        fitSpindleRow(size());
    }
    QWidget::changeEvent(event);
}
