#pragma once

#include "sketchvane/base/XmlTextWriter.h"
#include "sketchvane/model/ProjectWizard.h"
#include "sketchvane/model/SketchvanePrompt.h"

#include <QByteArray>
#include <QDir>
#include <QDomDocument>
#include <QFutureWatcher>
#include <QTimer>
#include <atomic>
#include <memory>

class CADMode;
class CAMMode;
class ProjectProgress;
class RenderEngine2D;

// Keeps the drawing on disk: project files (".qxdraw", the document text compressed by
// qCompress: its length as four big-endian bytes, then one zlib stream), the autosave every 60
// seconds and when the program quits, start-up loading of the last project and the settings file
// "Sketchvane/Sketchvane.ini" with "file_path", the project last loaded, created or saved. The
// window title names the file last written or read. It is also the project wizard, whose NEW,
// SAVE and LOAD it carries out; SAVE writes the file chosen, then the same bytes to
// "Projects/temp".
//
// Nothing already drawn is lost to a bad file or a failed write: every file is written whole or
// not at all (QSaveFile), and a file that holds the bytes already is left untouched; a file that
// cannot be opened is named with the reason and never written over (after a start that refused
// it, the new drawing shown instead is autosaved to "Projects/temp", also with nothing drawn, and
// is the last project from then on). The autosave writes only when the user did something or a
// drawing changed since the drawing was last written or read, so an unchanged drawing costs
// nothing and a failed write is tried again.
//
// The window goes on answering through all of it. Writing takes the drawing down as plain
// values on the GUI thread (of the graphs only those changed since the last time, a few
// milliseconds at a time) and makes, packs and writes the text on a worker thread. Reading runs
// on the GUI thread, giving the window a turn every few milliseconds, and so does the take-over
// of what was read into the drawing (the main window's frames wait for its end); the last
// project is read once the window is shown. While a save, an opening or the autosave of quitting runs, the
// user's input is held back and, after half a second, a box shows what is being done
// (ProjectProgress); opening and SAVE can be cancelled there, leaving everything as it was.
class Project : public ProjectWizard
{
    Q_OBJECT
public:
    Project();
    ~Project() override;

    // The three owners of the file's elements; once all three are known, the last project loads.
    void setCadMode(CADMode* mode);
    void setCamMode(CAMMode* mode);
    void setRenderEngine(RenderEngine2D* engine);

    // The document text as the file holds it before compression, written straight from the
    // drawing: "INFO", then the elements of the view, the CAD and the CAM side.
    QByteArray documentText() const;
    // The same text taken down as plain values, quickly; made into text by takeBlocks() on any
    // thread. In the direct mode the text is made while the drawing is written, its complete
    // blocks handed to the sink.
    XmlTextWriter documentWriter(XmlTextWriter::Mode mode = XmlTextWriter::Mode::TakeDown,
                                 XmlTextFormatter::BlockSink sink = {}) const;

    // Sets the title of every main window.
    static void setTitle(const QString& text);
    // "file_path" of the settings file; empty when there is none.
    static QString storedFilePath();

public Q_SLOTS:
    // The autosave: writes the drawing to the last project file, or to "Projects/temp", when it
    // changed since it was last written or read; done when it returns.
    void saveTemp();
    // The same, in the background: the graphs changed since the last time are taken down first
    // in slices between which the window goes on, then the drawing at once; the text is made,
    // packed and written on a worker thread, and the title follows when the file is complete.
    void saveTempInBackground();
    // Loads the autosave target, as at start-up; done when it returns.
    void loadTemp();
    // The autosave when the program quits; done when it returns.
    void saveOnQuit();

public:
    // The wizard's NEW, SAVE and LOAD.
    void on_project_new_clicked() override;
    void on_project_save_clicked() override;
    void on_project_load_clicked() override;

    // Whether the last project is still to be read: it is, once the window is shown.
    bool lastProjectPending() const { return startupPending; }

private:
    // What the user did and what the drawings changed so far; equal keys mean an equal drawing.
    struct ChangeKey
    {
        quint64 input = 0;
        quint64 drawing = 0;
        bool operator==(const ChangeKey& other) const { return input == other.input && drawing == other.drawing; }
    };
    // How a write ended.
    enum class Written { Whole, Failed, Stopped };
    // A write on its way to the disk, shared with its worker: how much text it made, and
    // whether it is to stop.
    struct WriteState
    {
        std::atomic<qint64> made{0};
        std::atomic<bool> stop{false};
    };
    // The timer's autosave on its way to the disk.
    struct Write
    {
        QFuture<Written> done;
        QString target;
        ChangeKey key;
        std::shared_ptr<WriteState> state;
    };
    // How reading a project ended.
    enum class Opened { Shown, Refused, Cancelled };

    static ChangeKey currentKey();
    // Whether the drawing differs from the one last written or read.
    bool changedSinceSaved() const;
    // Takes down the graphs from `nextGraph` on, for at most `sliceMs`; true once every graph's
    // take-down is current.
    bool takeDownGraphs(int sliceMs);
    // Takes down graphs for a slice of time; the timer's autosave starts once every graph's
    // take-down is current.
    void takeDownSlice();
    // The drawing taken down whole, while the window goes on; its text is then made by the
    // worker that startWrite starts.
    XmlTextWriter takeDownWhole(ProjectProgress& progress);
    // Makes the text taken down, packs it and writes it whole to the target on a worker; once the
    // target is written, the same bytes to `copy` as well, when one is given, whether or not that
    // succeeds.
    static QFuture<Written> startWrite(const QString& target, XmlTextWriter writer, std::shared_ptr<WriteState> state,
                                       const QString& copy = QString());
    // Writes the drawing to the target (and its copy) while the window goes on and the box of
    // the title and text shows it; with Cancel when `cancellable`.
    Written writeDrawing(const QString& target, const QString& title, const QString& text, bool cancellable,
                         const QString& copy = QString());
    // Waits for the timer's autosave being written, if any, and records its outcome.
    void finishAutosave();
    // Records the autosave's outcome.
    void autosaved(const QString& target, ChangeKey key, bool whole);
    // The drawing shown is the one on disk now.
    void markSaved();
    // Names the file that could not be opened and why, from the flow's dialog title; nothing once
    // the program was asked to end.
    void reportUnreadable(const QString& title, const QString& path, const QString& reason) const;
    void init();
    void loadWhenComplete();
    // Start-up's reading of the last project, once no other work runs.
    void loadLastProject();
    // The file "file_path" names when it is a file, else "Projects/temp".
    QString autosaveTarget() const;
    // Where the file dialogs start.
    QString dialogStart() const;
    // The file chosen in the open ("Load Project") or save ("Save Project") dialog; empty when
    // cancelled.
    QString askFileName(SketchvanePrompt::Kind kind) const;
    static void storeFilePath(const QString& path);
    // The name a project file gives its project (INFO's Name): the file's name without its last
    // ".qxdraw".
    static QString projectNameOf(const QString& path);
    // Before an autosave to the target: gives the project the target's name when that is the
    // last project's file.
    void nameAfterLastProject(const QString& target);
    // Reads the project file whole and, only when all of it is sound, shows it: the view's, the
    // CAD and the CAM side's elements, in this order, after emptying the drawing and making the
    // file the last project when `replacing`; names the file in the title. Refused with the
    // reason, or cancelled by the user, with nothing changed.
    Opened load(const QString& path, bool replacing, QString* reason);
    // Sets the title and remembers it.
    void showTitle(const QString& text);

    QTimer autosaveTimer;
    QDir projectsDir;
    QDir tempDir;
    CADMode* cadMode = nullptr;
    CAMMode* camMode = nullptr;
    RenderEngine2D* renderEngine = nullptr;
    QString projectName;
    QString version = QStringLiteral("1.0");
    // The drawing as last written or read; none until then.
    ChangeKey savedKey;
    bool anySaved = false;
    // The length of the text last written or read: what the box of the next write counts on.
    qint64 textBytes = 0;
    Write writing;
    QFutureWatcher<Written> writingWatcher;
    // The timer's autosave is taking graphs down, the next slice from this graph number on.
    bool takingDown = false;
    uint32_t nextGraph = 0;
    // The last project is read once the event loop runs, with the window shown.
    bool startupPending = false;
    // The project not opened at start-up (refused, or cancelled by the user); never written over. The new drawing shown
    // instead autosaves to `fallbackTarget` until it has been written once.
    QString unreadable;
    QString fallbackTarget;
    // The same, kept for the whole run: SAVE's copy to "temp" is not written there.
    QString notOpenedAtStart;
    // The title this project set last, put back when a save fails.
    QString title;
};
