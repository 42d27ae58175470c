#pragma once

#include "vantrell/app/GcodeFileContent.h"
#include "vantrell/app/Mode_Base.h"
#include "vantrell/grbl/ResponseStatus.h"
#include "vantrell/jobs/Jogger.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFuture>
#include <QFutureWatcher>
#include <QStringList>
#include <QWidget>
#include <memory>

class GcodeProject;

namespace Ui {
class Mode_Gcode;
}

// The G-code mode page: the sidebar page GCODE of the work page. It opens a G-code file and reads
// it on a pool thread into a new table model (every line as written; a file that is not text, has
// a line that sends more than 70 characters or sends nothing at all is refused, and the program
// shown stays), shows it in the G-code browser and
// runs it as a job on the work page's job runner when the work page forwards Start/Pause. It shows
// the positions and the feed override of every status report and the progress of every completed
// command, and offers buttons that set work coordinates, switch the spindle and change the feed
// override, a console line whose commands run on a job runner of the page's own (refused while a
// job runs or is paused, whose lines it would wait behind, and when it sends more than 70
// characters; a refusal sends nothing and says why in the console's log), and a jog panel whose
// joysticks drive a jog engine. Start needs a link ready to send; without one it says so and stays idle. A program
// whose tool changes would fail (an M6 while tool change is off, a tool the tool library lacks)
// is refused the same way, before anything is sent.
//
// State: loaded tells whether the program shown was read successfully; reading whether a read is
// under way, during which there is no program to start. The file button is disabled while a read
// or a job is under way. When the controller holds the running job by itself (an M0 in the
// program), the page counts as paused, so the next press of Start resumes it.
class Mode_Gcode : public QWidget, public Mode_Base
{
    Q_OBJECT
public:
    // A line may send this many characters (comments and blanks removed): the controller's line
    // buffer is small.
    static constexpr int MaxLineLength = 70;

    explicit Mode_Gcode(QWidget* parent = nullptr);
    ~Mode_Gcode() override;

    // The work page's form, for the Start/Pause button and the progress chip.
    void setInterface(Ui::Interface* form);
    // Start/Pause of the work page in G-code mode.
    void playPause();
    // Builds the job (the program from the browser's start line, then "G49" with "100%") and runs
    // it on the work page's job runner.
    void writeMSGsToSerialPort();
    // What the file button does once the user has chosen the file: nothing when it is the file
    // last read and unchanged since (same modification time and size); otherwise it starts reading
    // it, and a read still under way is superseded (its result is dropped).
    void openFile(const QString& fileName);
    // The reading task: the text read line by line (see GcodeTextReader), the lines parsed and
    // held to the 70-character rule on worker threads of its own (see GcodeSliceParser), the model
    // filled. Runs on any thread and touches nothing but the file.
    static GcodeFileContent readFile(const QString& fileName);

    // A program was read successfully and no read is under way.
    bool isLoaded() const { return loaded && !isReading(); }
    bool isReading() const { return reading != nullptr; }
    // The program shown; null before the first file was read.
    ModelGcode* getModel() const { return model.data(); }
    // The comment-free lines of the program, for the 3D preview.
    QStringList getSendLines() const { return sendLines; }

    bool get_gcode() override;
    InfoDialog::Page page() const override { return InfoDialog::Page::Gcode; }
    void setSender(GRBL::GrblSender* sender) override;

public Q_SLOTS:
    // Shows the progress text of the last completed command on the work page's progress chip.
    void setProgressBar(QString progress);
    // The job's last line ("G49") was answered: back to idle, then the completion box.
    void lastMsgComplete();
    // After the link fell back: idle, and the last file is forgotten so it is read anew.
    void reset();
    // The end of a read: the program goes to the browser (see GcodeFileContent).
    void filereaded();
    void getStatus(ResponseStatus status);
    // The keyboard jog speed, shown in the jog panel.
    void setKeyboardFeed(QString feed);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private Q_SLOTS:
    void on_input_user_returnPressed();
    void on_button_file_clicked();
    void on_button_setz_clicked();
    void on_button_sety_clicked();
    void on_button_setx_clicked();
    void on_toolButton_clicked();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_toolButton_3_clicked();
    void on_pushButton_5_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_4_clicked();
    void on_button_resetXYZ_clicked();

private:
    // Sizes the four buttons under the positions for the page's size.
    void fitCoordinateButtons(const QSize& size);
    // Sizes the font of the spindle and feed buttons for the page's size.
    void fitSpindleRow(const QSize& size);
    // A read under way, shared by the reading task and the page (defined with the page's code).
    struct Reading;

    // A file as it was when its reading started.
    struct FileStamp
    {
        QFileInfo file;
        QDateTime time;
        qint64 size = -1;
        bool unchanged(const QFileInfo& now) const;
    };

    // Why the loaded program cannot start from the browser's start line, as the alert says it;
    // empty when it can (see jobStartRefusal).
    QString startRefusal() const;
    // A queued command line; nothing without a link.
    void sendLine(const QString& line);
    // Puts the entry at the top of the console's log.
    void logConsole(const QString& entry);
    // Asks for a number and sends prefix + the entered text; nothing when cancelled or when the
    // text is not a number (non-negative only for a spindle speed).
    void askAndSend(const QString& title, const QString& label, const QString& initial, const QString& prefix,
                    bool signedNumber);
    void showJogPanel(bool show);
    // The file button works while neither a read nor a job is under way.
    void updateFileButton();
    // Shows the program in the browser; the earlier one is let go afterwards.
    void showModel(const QSharedPointer<ModelGcode>& newModel);
    // A box that does not block: the link and the jobs go on while it is shown.

    // The link facade of the mode page base, not QObject::sender().
    using Mode_Base::sender;

    Ui::Mode_Gcode* ui;
    FileStamp lastFile;
    FileStamp readingFile;
    QStringList sendLines;
    QFutureWatcher<void> readerWatcher;
    QFuture<void> readerFuture;
    bool loaded = false;
    // Status reports still to come that may have been taken before the page's last feed hold or
    // resume reached the controller (its '?' was on the way before the byte): they cannot tell
    // a hold of the controller's own. The controller answers '?' at once, and one is sent at a
    // time, so at most one such report is under way.
    int staleReports = 0;
    // The newest read; null when none is under way.
    std::shared_ptr<Reading> reading;
    QSharedPointer<ModelGcode> model;
    GcodeProject* consoleRunner;
    Jogger jogger;
};
