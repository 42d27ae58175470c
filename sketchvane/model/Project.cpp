#include "sketchvane/model/Project.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ValueFaults.h"
#include "sketchvane/base/WorkerPriority.h"
#include "sketchvane/base/XmlReader.h"
#include "sketchvane/base/XmlTextWriter.h"
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/states/TimerScale.h"
#include "sketchvane/model/MainWindow.h"
#include "sketchvane/model/InputCounter.h"
#include "sketchvane/model/ModelLog.h"
#include "sketchvane/model/PictureDecoder.h"
#include "sketchvane/model/ProjectFile.h"
#include "sketchvane/model/ProjectPacker.h"
#include "sketchvane/model/ProjectProgress.h"
#include "sketchvane/model/ProjectTextStream.h"
#include "sketchvane/model/QuitOnSignal.h"
#include "sketchvane/model/SketchvanePrompt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QSettings>
#include <QtEndian>
#include <QtConcurrent>

#include <memory>
#include <mutex>
#include <numeric>
#include <optional>

namespace {

const char ProjectsFolder[] = "Projects";
const char TempFile[] = "temp";
const char SettingsFile[] = "Sketchvane/Sketchvane.ini";
const char FilePathKey[] = "file_path";
const char Extension[] = ".qxdraw";
const int AutosaveMs = 60000;
// Time the timer's autosave takes down graphs before the window goes on: well within a frame.
const int TakeDownSliceMs = 10;

// The text of a write on its way to the worker that packs and writes it. It goes under this
// lock, which, unlike the pool's start of a task, the thread checker sees.
struct HandedText
{
    std::mutex lock;
    std::optional<XmlTextWriter> writer;
};

// A project file read on a worker: its path handed over and what was read handed back under this
// lock, which a checker of threads sees, not only through the pool's.
struct ReadFile
{
    std::mutex lock;
    QString path;
    bool read = false;
    QByteArray bytes;
    QString reason;
};

} // namespace

Project::Project()
{
    InputCounter::install();
    init();
    connect(&autosaveTimer, &QTimer::timeout, this, &Project::saveTempInBackground, Qt::QueuedConnection);
    connect(&writingWatcher, &QFutureWatcher<bool>::finished, this, &Project::finishAutosave);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &Project::saveOnQuit);
    autosaveTimer.start(TimerScale::scaled(AutosaveMs));
}

Project::~Project()
{
    // The window goes: the autosave under way is waited for without a box.
    writing.done.waitForFinished();
    finishAutosave();
}

void Project::init()
{
    projectsDir = QDir(QLatin1String(ProjectsFolder));
    tempDir = projectsDir;
    if (!projectsDir.exists())
        QDir().mkpath(QLatin1String(ProjectsFolder));
    qCDebug(lcSketchvaneModel) << "Project::init" << projectsDir.absolutePath();
    qCDebug(lcSketchvaneModel) << "Project::init" << "exists" << projectsDir.exists();
}

void Project::setCadMode(CADMode* mode)
{
    cadMode = mode;
    loadWhenComplete();
}

void Project::setCamMode(CAMMode* mode)
{
    camMode = mode;
    loadWhenComplete();
}

void Project::setRenderEngine(RenderEngine2D* engine)
{
    renderEngine = engine;
    loadWhenComplete();
}

void Project::loadWhenComplete()
{
    if (!cadMode || !camMode || !renderEngine)
        return;
    // Read once the event loop runs: the window is shown first and goes on answering.
    startupPending = true;
    QTimer::singleShot(0, this, &Project::loadLastProject);
}

void Project::loadLastProject()
{
    if (!startupPending)
        return;
    // Work under way whose loop ran this goes on first.
    if (ProjectProgress::running()) {
        QTimer::singleShot(TakeDownSliceMs, this, &Project::loadLastProject);
        return;
    }
    loadTemp();
}

QByteArray Project::documentText() const
{
    const std::vector<QByteArray> blocks = documentWriter(XmlTextWriter::Mode::Direct).takeBlocks();
    QByteArray text;
    text.reserve(std::accumulate(blocks.begin(), blocks.end(), 0, [](int sum, const QByteArray& block) { return sum + block.size(); }));
    for (const QByteArray& block : blocks)
        text += block;
    return text;
}

XmlTextWriter Project::documentWriter(XmlTextWriter::Mode mode, XmlTextFormatter::BlockSink sink) const
{
    XmlTextWriter writer(QByteArray("<!DOCTYPE ") + ProjectFile::DocumentType + ">\n", mode, std::move(sink));
    writer.startElement(QLatin1String(ProjectFile::DocumentType));
    writer.startElement(QStringLiteral("INFO"));
    writer.attribute(QStringLiteral("Version"), version);
    writer.attribute(QStringLiteral("Name"), projectName);
    writer.endElement();
    for (SaveableObject* owner : {static_cast<SaveableObject*>(renderEngine), static_cast<SaveableObject*>(cadMode),
                                  static_cast<SaveableObject*>(camMode)})
        if (owner)
            owner->writeXml(writer);
    writer.endDocument();
    return writer;
}

void Project::setTitle(const QString& text)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<MainWindow*>(widget))
            window->setTitle(text);
}

void Project::showTitle(const QString& text)
{
    qCDebug(lcSketchvaneModel) << "Project::setTitle" << text;
    title = text;
    setTitle(text);
}

QString Project::storedFilePath()
{
    return QSettings(QLatin1String(SettingsFile), QSettings::IniFormat).value(QLatin1String(FilePathKey)).toString();
}

void Project::storeFilePath(const QString& path)
{
    QSettings settings(QLatin1String(SettingsFile), QSettings::IniFormat);
    settings.setValue(QLatin1String(FilePathKey), path);
    settings.sync();
}

QString Project::projectNameOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const int extension = name.lastIndexOf(QLatin1String(Extension));
    return extension < 0 ? name : QString(name).remove(extension, int(qstrlen(Extension)));
}

void Project::nameAfterLastProject(const QString& target)
{
    // The last project bears its own name, as SAVE writes it, also when it was only opened or
    // made by NEW in this run; "temp" and the files standing in for a project not opened keep
    // the name as it stands.
    if (unreadable.isEmpty() && target == storedFilePath())
        projectName = projectNameOf(target);
}

QString Project::autosaveTarget() const
{
    if (!unreadable.isEmpty())
        return fallbackTarget;
    const QString stored = storedFilePath();
    if (!stored.isEmpty() && QFileInfo(stored).isFile())
        return stored;
    return tempDir.filePath(QLatin1String(TempFile));
}

QString Project::dialogStart() const
{
    const QString stored = storedFilePath();
    if (!stored.isEmpty() && QFileInfo(stored).isFile())
        return stored;
    return projectsDir.path();
}

QString Project::askFileName(SketchvanePrompt::Kind kind) const
{
    const QString filter = tr("Projects (*.qxdraw)");
    if (kind == SketchvanePrompt::Kind::OpenFile)
        return SketchvanePrompt::getOpenFileName(nullptr, tr("Load Project"), dialogStart(), filter);
    const QString path = SketchvanePrompt::getSaveFileName(nullptr, tr("Save Project"), dialogStart(), filter);
    // The file dialog takes the name as typed: without the extension LOAD, which lists only
    // project files, would never show the file again.
    if (path.isEmpty() || path.endsWith(QLatin1String(Extension), Qt::CaseInsensitive))
        return path;
    return path + QLatin1String(Extension);
}

Project::ChangeKey Project::currentKey()
{
    return {InputCounter::count(), Graph::drawingGeneration()};
}

void Project::markSaved()
{
    savedKey = currentKey();
    anySaved = true;
}

void Project::autosaved(const QString& target, ChangeKey key, bool whole)
{
    if (!whole) {
        // Not recorded: the next autosave tries again.
        qCDebug(lcSketchvaneModel) << "Project::saveTemp" << "temp save cant be open " << target;
        return;
    }
    savedKey = key;
    anySaved = true;
    if (!unreadable.isEmpty()) {
        // The new drawing is on disk: from now on it is the last project.
        storeFilePath(QFileInfo(target).absoluteFilePath());
        unreadable.clear();
    }
    showTitle(QFileInfo(target).fileName());
}

void Project::finishAutosave()
{
    if (writing.target.isEmpty())
        return;
    if (!writing.done.isFinished()) {
        ProjectProgress progress(tr("Saving the drawing"),
                                 tr("Saving the drawing to %1…").arg(QDir::toNativeSeparators(writing.target)), false);
        progress.waitFor(writing.done);
    }
    const QString target = writing.target;
    writing.target.clear();
    const bool whole = writing.done.result() == Written::Whole;
    if (whole)
        textBytes = writing.state->made;
    autosaved(target, writing.key, whole);
}

bool Project::changedSinceSaved() const
{
    return !anySaved || !(currentKey() == savedKey);
}

void Project::saveTemp()
{
    finishAutosave();
    // The timer's autosave taking graphs down stops: this one writes the drawing.
    takingDown = false;
    if (startupPending || !changedSinceSaved()) {
        qCDebug(lcSketchvaneModel) << "Project::saveTemp" << "start save.... nothing to do";
        return;
    }
    qCDebug(lcSketchvaneModel) << "Project::saveTemp" << "start save";
    const QString target = autosaveTarget();
    nameAfterLastProject(target);
    const ChangeKey key = currentKey();
    const Written written = writeDrawing(target, tr("Saving the drawing"),
                                         tr("Saving the drawing to %1…").arg(QDir::toNativeSeparators(target)), false);
    autosaved(target, key, written == Written::Whole);
}

void Project::saveOnQuit()
{
    // No timer's autosave from now on.
    autosaveTimer.stop();
    saveTemp();
}

void Project::saveTempInBackground()
{
    if (!autosaveTimer.isActive() || writingWatcher.isRunning() || takingDown || startupPending
        || ProjectProgress::running())
        return; // still at the last one, or at other work; the next tick sees what changed since
    if (!changedSinceSaved())
        return;
    takingDown = true;
    nextGraph = 0;
    takeDownSlice();
}

bool Project::takeDownGraphs(int sliceMs)
{
    // A graph keeps what it took down last until it changes, so taking the drawing down whole
    // afterwards costs only the graphs changed in between: the file holds the drawing as it is
    // when it is taken down whole. The graphs are looked up by number, as they may change
    // between slices.
    if (!cadMode)
        return true;
    QElapsedTimer spent;
    spent.start();
    XmlTextWriter warmed{QByteArray()};
    const StrukturGraphMap& graphs = cadMode->getGraphs();
    for (auto graph = graphs.lower_bound(nextGraph); graph != graphs.end(); ++graph) {
        graph->second->writeXml(warmed);
        const auto following = std::next(graph);
        if (following != graphs.end() && spent.elapsed() >= sliceMs) {
            nextGraph = following->first;
            return false;
        }
    }
    return true;
}

void Project::takeDownSlice()
{
    if (!takingDown)
        return; // another save took over, or the program quits
    if (ProjectProgress::running()) {
        takingDown = false; // other work holds the drawing; the next tick tries again
        return;
    }
    if (!takeDownGraphs(TakeDownSliceMs)) {
        QTimer::singleShot(0, this, &Project::takeDownSlice);
        return;
    }
    takingDown = false;
    if (!changedSinceSaved())
        return;
    qCDebug(lcSketchvaneModel) << "Project::saveTemp" << "start save";
    writing.target = autosaveTarget();
    nameAfterLastProject(writing.target);
    writing.key = currentKey();
    writing.state = std::make_shared<WriteState>();
    writing.done = startWrite(writing.target, documentWriter(), writing.state);
    writingWatcher.setFuture(writing.done);
}

XmlTextWriter Project::takeDownWhole(ProjectProgress& progress)
{
    nextGraph = 0;
    while (!takeDownGraphs(TakeDownSliceMs))
        progress.turn();
    return documentWriter();
}

QFuture<Project::Written> Project::startWrite(const QString& target, XmlTextWriter writer, std::shared_ptr<WriteState> state,
                                              const QString& copy)
{
    // Shared, as the worker's call keeps a copy of what it is given.
    auto text = std::make_shared<HandedText>();
    {
        const std::lock_guard<std::mutex> lock(text->lock);
        text->writer.emplace(std::move(writer));
    }
    return QtConcurrent::run([target, copy, text, state] {
        runBelowGui();
        const std::lock_guard<std::mutex> lock(text->lock);
        // Each block of the text is packed on the other processors while the next is being made.
        ProjectPacker packer;
        const auto sink = [&packer, &state](QByteArray block) {
            state->made += block.size();
            return packer.add(std::move(block));
        };
        std::vector<QByteArray> rest = text->writer->takeBlocks(sink, &state->stop);
        text->writer.reset();
        if (state->stop)
            return Written::Stopped;
        for (QByteArray& block : rest)
            sink(std::move(block));
        const QByteArray packed = packer.finish();
        if (!ProjectFile::write(target, packed))
            return Written::Failed;
        // A failed copy is no failed save.
        if (!copy.isEmpty())
            ProjectFile::write(copy, packed);
        return Written::Whole;
    });
}

Project::Written Project::writeDrawing(const QString& target, const QString& title, const QString& text, bool cancellable,
                                       const QString& copy)
{
    ProjectProgress progress(title, text, cancellable);
    auto state = std::make_shared<WriteState>();
    connect(&progress, &ProjectProgress::cancelRequested, this, [state] { state->stop = true; });
    const QFuture<Written> done = startWrite(target, takeDownWhole(progress), state, copy);
    // The text is about as long as the one last written or read.
    if (textBytes > 0)
        progress.setShare([state, expected = textBytes] { return 0.99 * std::min(1.0, double(state->made) / double(expected)); });
    progress.waitFor(done);
    if (done.result() == Written::Whole)
        textBytes = state->made;
    return done.result();
}

void Project::reportUnreadable(const QString& title, const QString& path, const QString& reason) const
{
    // A reading stopped because the program was asked to end is no fault of the file.
    if (QuitOnSignal::asked())
        return;
    SketchvanePrompt::information(nullptr, title,
                                  tr("The project %1 could not be opened: %2.").arg(QDir::toNativeSeparators(path), reason));
}

Project::Opened Project::load(const QString& path, bool replacing, QString* reason)
{
    ProjectProgress progress(tr("Opening the project"), tr("Opening %1…").arg(QDir::toNativeSeparators(path)), true);
    // The file is read on a worker: a large one takes longer than a frame.
    auto file = std::make_shared<ReadFile>();
    {
        const std::lock_guard<std::mutex> lock(file->lock);
        file->path = path;
    }
    progress.waitFor(QtConcurrent::run([file] {
        runBelowGui();
        const std::lock_guard<std::mutex> lock(file->lock);
        file->read = ProjectFile::readBytes(file->path, &file->bytes, &file->reason);
    }));
    QByteArray bytes;
    {
        const std::lock_guard<std::mutex> lock(file->lock);
        if (!file->read) {
            *reason = file->reason;
            return Opened::Refused;
        }
        bytes = std::move(file->bytes);
    }
    // The share read: the text handed to the reader against the length the file declares.
    std::atomic<qint64> handed{0};
    const qint64 declared = bytes.size() >= 4 ? qFromBigEndian<quint32>(bytes.constData()) : 0;
    if (declared > 0)
        progress.setShare([&handed, declared] { return std::min(1.0, double(handed) / double(declared)); });
    // Everything is read before anything is shown, in one pass while the text is unpacked: the
    // drawing into graphs of its own, the view's attributes, the CAM side into tiles and
    // operations of its own. Each owner takes the first element of its name.
    ValueFaults faults;
    ProjectTextStream text(std::move(bytes));
    // A termination request or Cancel ends the text where it stands.
    XmlReader reader(
        [&text, &handed, &progress] {
            if (QuitOnSignal::asked() || progress.cancelled())
                return QByteArray();
            QByteArray piece = text.next();
            handed += piece.size();
            return piece;
        },
        ProjectFile::Limits);
    // Decoding a picture stops there too, wherever it stands.
    const PictureDecoder::StopWhen stopPictures([&progress] { return QuitOnSignal::asked() || progress.cancelled(); });
    std::optional<XmlAttributes> view;
    std::optional<CADMode::Loaded> cad;
    std::unique_ptr<CAMMode::Loaded> cam;
    QString fault;
    bool sound = ProjectFile::enterRoot(reader, &fault);
    while (sound && reader.nextChild()) {
        if (reader.name() == QLatin1String("VIEW") && !view) {
            // Only its attributes are of use: what it holds is passed over.
            view = reader.attributes();
            reader.skip();
        } else if (reader.name() == QLatin1String("CAD") && !cad) {
            cad = CADMode::readElement(reader);
        } else if (reader.name() == QLatin1String("CAM") && !cam) {
            cam = CAMMode::readElement(reader);
        } else {
            reader.skip();
        }
    }
    sound = sound && ProjectFile::finishReading(reader, &fault);
    if (cam)
        cam->settle();
    if (QuitOnSignal::asked()) {
        *reason = tr("the program was asked to end while reading it");
        return Opened::Refused;
    }
    // What was read is shown whole: from here on it is not cancelled.
    progress.endCancel();
    if (progress.cancelled())
        return Opened::Cancelled;
    if (!text.whole(reason))
        return Opened::Refused;
    if (sound && !faults.first().isEmpty()) {
        sound = false;
        fault = faults.first();
    }
    if (!sound) {
        *reason = fault;
        return Opened::Refused;
    }
    // The drawing is taken over in steps between which the window takes its turns; its frames
    // wait until the drawing is whole. A frame of the main window at its full size, which
    // composes the view's picture, takes tens of milliseconds on a busy machine: one in every turn
    // held the window twice as long as a step. The box in front goes on showing the work.
    const QPointer<QWidget> window = renderEngine ? renderEngine->window() : nullptr;
    const bool framing = window && window->updatesEnabled();
    if (framing)
        window->setUpdatesEnabled(false);
    const auto framesAgain = qScopeGuard([window, framing] {
        if (framing && window)
            window->setUpdatesEnabled(true);
    });
    if (replacing) {
        if (cadMode)
            cadMode->reset();
        if (camMode)
            camMode->clear();
        storeFilePath(path);
        unreadable.clear();
    }
    if (renderEngine && view)
        renderEngine->readView(ElementIn(*view, QLatin1String("VIEW")));
    if (cadMode && cad)
        cadMode->adopt(*cad);
    if (camMode && cam)
        camMode->adopt(*cam);
    showTitle(QFileInfo(path).fileName());
    textBytes = handed;
    markSaved();
    return Opened::Shown;
}

void Project::loadTemp()
{
    startupPending = false;
    qCDebug(lcSketchvaneModel) << "Project::loadTemp" << "loadTemp";
    const QString path = autosaveTarget();
    if (!QFileInfo::exists(path))
        return; // a first start: nothing to load yet
    QString reason;
    const Opened opened = load(path, false, &reason);
    if (opened == Opened::Shown)
        return;
    qCDebug(lcSketchvaneModel) << "Project::loadTemp" << "loadTemp: cant load doc" << path << reason;
    // The file stays as it is; the empty drawing shown goes to an autosave file of its own.
    unreadable = QFileInfo(path).absoluteFilePath();
    notOpenedAtStart = unreadable;
    // The first of "temp", "temp-1", "temp-2", ... that does not exist: the file not opened, and
    // an earlier drawing autosaved to "temp" before another project was opened, stay as they are.
    fallbackTarget = tempDir.filePath(QLatin1String(TempFile));
    for (int n = 1; QFileInfo::exists(fallbackTarget) || QFileInfo(fallbackTarget).absoluteFilePath() == unreadable; ++n)
        fallbackTarget = tempDir.filePath(QStringLiteral("%1-%2").arg(QLatin1String(TempFile)).arg(n));
    // A project refused for what it holds gives way to the new drawing: that one has never been
    // written, so the next autosave (quitting's too, with nothing drawn) writes it to its target
    // and makes it the last project, which the next start opens. One not read to its end because
    // the user cancelled or the program was asked to end stays the last project.
    const bool givesWay = opened == Opened::Refused && !QuitOnSignal::asked();
    if (!givesWay)
        markSaved();
    if (opened == Opened::Refused)
        reportUnreadable(tr("Sketchvane"), unreadable, reason);
}

void Project::on_project_load_clicked()
{
    const QString path = askFileName(SketchvanePrompt::Kind::OpenFile);
    if (path.isEmpty())
        return;
    saveTemp();
    qCDebug(lcSketchvaneModel) << "Project::on_project_load_clicked" << "Load file";
    QString reason;
    const Opened opened = load(path, true, &reason);
    if (opened == Opened::Refused) {
        qCDebug(lcSketchvaneModel) << "Project::on_project_load_clicked" << "loadTemp: cant load doc" << path << reason;
        reportUnreadable(tr("Load Project"), path, reason);
    }
    if (opened == Opened::Shown)
        close();
}

void Project::on_project_new_clicked()
{
    const QString path = askFileName(SketchvanePrompt::Kind::SaveFile);
    if (path.isEmpty())
        return;
    saveTemp();
    storeFilePath(path);
    unreadable.clear();
    if (writeDrawing(path, tr("Saving the drawing"), tr("Saving the drawing to %1…").arg(QDir::toNativeSeparators(path)),
                     false) != Written::Whole) {
        qCDebug(lcSketchvaneModel) << "Project::on_project_new_clicked" << "cant save file" << path;
        showTitle(tr("konnte neue Datei nicht anlegen"));
        return;
    }
    showTitle(QFileInfo(path).fileName());
    if (cadMode)
        cadMode->reset();
    if (camMode)
        camMode->clear();
    close();
}

void Project::on_project_save_clicked()
{
    const QString path = askFileName(SketchvanePrompt::Kind::SaveFile);
    if (path.isEmpty())
        return;
    finishAutosave();
    takingDown = false;
    const QString oldTitle = title;
    const QString oldName = projectName;
    showTitle(QFileInfo(path).fileName());
    qCDebug(lcSketchvaneModel) << "Project::on_project_save_clicked" << "File:" << path;
    projectName = projectNameOf(path);
    close();
    const ChangeKey key = currentKey();
    // The same bytes go to "temp" as well, unless that is the project not opened at start-up.
    const QString temp = tempDir.filePath(QLatin1String(TempFile));
    const QString copy = QFileInfo(temp).absoluteFilePath() == notOpenedAtStart ? QString() : temp;
    const Written written = writeDrawing(path, tr("Save Project"),
                                         tr("Saving the project to %1…").arg(QDir::toNativeSeparators(path)), true, copy);
    if (written != Written::Whole) {
        showTitle(oldTitle);
        if (written == Written::Stopped) {
            projectName = oldName;
            return;
        }
        qCDebug(lcSketchvaneModel) << "Project::on_project_save_clicked" << "cant save file" << path;
        SketchvanePrompt::information(nullptr, tr("Save Project"),
                                      tr("The project could not be saved to %1.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    storeFilePath(path);
    unreadable.clear();
    savedKey = key;
    anySaved = true;
}
