#pragma once

#include "sketchvane/model/ProjectWizard.h"
#include "sketchvane/model/SketchvanePrompt.h"

#include <QByteArray>
#include <QDir>
#include <QDomDocument>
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
// not at all (QSaveFile); the autosave compares a hash of the text with that of the last text
// it wrote, so a failed write is tried again and an edit that keeps the length is saved; a file
// that does not decompress, parse or name the right root changes nothing.
class Project : public ProjectWizard
{
    Q_OBJECT
public:
    // The largest uncompressed document a project file may declare; a larger one is refused
    // before anything is decompressed.
    static constexpr quint32 MaxDocumentBytes = 512u * 1024u * 1024u;

    Project();
    ~Project() override;

    // The three owners of the file's elements; once all three are known, the last project loads.
    void setCadMode(CADMode* mode);
    void setCamMode(CAMMode* mode);
    void setRenderEngine(RenderEngine2D* engine);

    // Builds the document afresh: "INFO", then the elements of the view, the CAD and the CAM side.
    void buildDocument();
    const QDomDocument& getDocument() const { return document; }
    // The document as the file holds it before compression.
    QByteArray documentText() const;

    // Sets the title of every main window.
    static void setTitle(const QString& text);
    // "file_path" of the settings file; empty when there is none.
    static QString storedFilePath();

public Q_SLOTS:
    // The autosave: writes the drawing to the last project file, or to "Projects/temp", when its
    // text differs from the text last written.
    void saveTemp();
    // Loads the autosave target, as at start-up.
    void loadTemp();

public:
    // The wizard's NEW, SAVE and LOAD.
    void on_project_new_clicked() override;
    void on_project_save_clicked() override;
    void on_project_load_clicked() override;

private:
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
    // Writes the bytes whole, or leaves the file as it was; false on failure.
    static bool writeFile(const QString& path, const QByteArray& bytes);
    // Reads and parses a project file; the root element, or a null one (with the debug line under
    // the tag) when the file cannot be read, is too large, does not decompress or parse, or has
    // another root.
    QDomElement readFile(const QString& path, const char* tag, QDomDocument& parsed) const;
    // Hands the root to the view, the CAD and the CAM side, in this order, and names the file in
    // the title.
    void loadElements(QDomElement& root, const QString& path);
    // Sets the title and remembers it.
    void showTitle(const QString& text);

    QDomDocument document;
    QTimer autosaveTimer;
    QDir projectsDir;
    QDir tempDir;
    CADMode* cadMode = nullptr;
    CAMMode* camMode = nullptr;
    RenderEngine2D* renderEngine = nullptr;
    QString projectName;
    QString version = QStringLiteral("1.0");
    // Hash of the text last written by the autosave; empty until then.
    QByteArray lastSavedHash;
    // The title this project set last, put back when a save fails.
    QString title;
};
