#pragma once

#include "sketchvane/base/XmlTextWriter.h"
#include "sketchvane/model/ProjectWizard.h"
#include "sketchvane/model/SketchvanePrompt.h"

#include <QByteArray>
#include <QDir>
#include <QDomDocument>
#include <QFutureWatcher>
#include <QTimer>

class CADMode;
class CAMMode;
class RenderEngine2D;

// Keeps the drawing on disk: project files (".qxdraw", the document text compressed by
// qCompress: its length as four big-endian bytes, then one zlib stream), the autosave every 60
// seconds and when the program quits, start-up loading of the last project and the settings file
// "Sketchvane/Sketchvane.ini" with "file_path", the project last loaded, created or saved. The
// window title names the file last written or read. It is also the project wizard, whose NEW,
// SAVE and LOAD it carries out.
//
// Nothing already drawn is lost to a bad file or a failed write: every file is written whole or
// not at all (QSaveFile); a file that cannot be opened is named with the reason and never written
// over (after a failed start the new drawing autosaves elsewhere). The autosave writes only when
// the user did something or a drawing changed since the drawing was last written or read, so an
// unchanged drawing costs nothing and a failed write is tried again; the timer's autosave takes
// the drawing down as plain values (of the graphs only those changed since the last one) and
// makes, packs and writes the text on a worker thread. Saves that are waited for make the text
// at once.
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
    // The same, with the text packed and written on a worker thread; the title follows when the
    // file is complete. The graphs changed since the last time are taken down first in slices
    // between which the window goes on, then the drawing at once, when most of it is current.
    void saveTempInBackground();
    // Loads the autosave target, as at start-up.
    void loadTemp();
    // The autosave when the program quits: the drawing is taken down at once and written by a
    // worker while the event loop goes on; once that takes longer than half a second a box says
    // that the drawing is being saved, and where. Done when it returns.
    void saveOnQuit();

public:
    // The wizard's NEW, SAVE and LOAD.
    void on_project_new_clicked() override;
    void on_project_save_clicked() override;
    void on_project_load_clicked() override;

private:
    // What the user did and what the drawings changed so far; equal keys mean an equal drawing.
    struct ChangeKey
    {
        quint64 input = 0;
        quint64 drawing = 0;
        bool operator==(const ChangeKey& other) const { return input == other.input && drawing == other.drawing; }
    };
    // An autosave on its way to the disk.
    struct Write
    {
        QFuture<bool> done;
        QString target;
        ChangeKey key;
    };

    static ChangeKey currentKey();
    // Whether the drawing differs from the one last written or read.
    bool changedSinceSaved() const;
    // Takes down graphs from `nextGraph` on for a slice of time; the timer's autosave starts
    // once every graph's take-down is current.
    void takeDownSlice();
    // Starts the autosave's write unless nothing changed; false when there is nothing to write.
    // In the background the drawing is taken down for the worker, else packed at once.
    bool startAutosave(bool inBackground);
    // The bytes of the project file of the drawing, made at once.
    QByteArray packedDocument() const;
    // Waits for the autosave being written, if any, and records its outcome.
    void finishAutosave();
    // The drawing shown is the one on disk now.
    void markSaved();
    // Names the file that could not be opened and why, from the flow's dialog title; nothing once
    // the program was asked to end.
    void reportUnreadable(const QString& title, const QString& path, const QString& reason) const;
    void init();
    void loadWhenComplete();
    // The file "file_path" names when it is a file, else "Projects/temp".
    QString autosaveTarget() const;
    // Where the file dialogs start.
    QString dialogStart() const;
    // The file chosen in the open ("Load Project") or save ("Save Project") dialog; empty when
    // cancelled.
    QString askFileName(SketchvanePrompt::Kind kind) const;
    static void storeFilePath(const QString& path);
    // Reads the project file whole and, only when all of it is sound, shows it: the view's, the
    // CAD and the CAM side's elements, in this order, after emptying the drawing and making the
    // file the last project when `replacing`; names the file in the title. False and the reason,
    // with nothing changed, when the file cannot be opened.
    bool load(const QString& path, bool replacing, QString* reason);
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
    Write writing;
    QFutureWatcher<bool> writingWatcher;
    // The timer's autosave is taking graphs down, the next slice from this graph number on.
    bool takingDown = false;
    uint32_t nextGraph = 0;
    // The project that could not be opened at start-up; never written over. The new drawing shown
    // instead autosaves to `fallbackTarget` until it has been written once.
    QString unreadable;
    QString fallbackTarget;
    // The title this project set last, put back when a save fails.
    QString title;
};
