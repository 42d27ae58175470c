#include "sketchvane/model/Project.h"

#include "sketchvane/base/ElementIn.h"
#include "sketchvane/base/ValueFaults.h"
#include "sketchvane/base/XmlReader.h"
#include "sketchvane/base/XmlTextWriter.h"
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/states/TimerScale.h"
#include "sketchvane/model/MainWindow.h"
#include "sketchvane/model/InputCounter.h"
#include "sketchvane/model/ModelLog.h"
#include "sketchvane/model/ProjectFile.h"
#include "sketchvane/model/ProjectPacker.h"
#include "sketchvane/model/ProjectTextStream.h"
#include "sketchvane/model/QuitOnSignal.h"
#include "sketchvane/model/SketchvanePrompt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSettings>
#include <QtConcurrent>

#include <limits>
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
// An autosave at quitting that takes longer than this is shown.
const int QuitNoticeMs = 500;

// The text of an autosave on its way to the worker that packs and writes it. It goes under this
// lock, which, unlike the pool's start of a task, the thread checker sees.
struct HandedText
{
    std::mutex lock;
    std::optional<XmlTextWriter> writer;
};

XmlTextFormatter::BlockSink packInto(ProjectPacker& packer)
{
    return [&packer](QByteArray block) { return packer.add(std::move(block)); };
}

// The file's bytes of the writer's text: what it has not handed to the packer yet is made (if
// taken down) and packed.
QByteArray packed(XmlTextWriter& writer, ProjectPacker& packer)
{
    for (QByteArray& block : writer.takeBlocks(packInto(packer)))
        packer.add(std::move(block));
    return packer.finish();
}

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
    if (cadMode && camMode && renderEngine)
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

QByteArray Project::packedDocument() const
{
    // Each block of the text is packed on the other processors while the next is being made.
    ProjectPacker packer;
    XmlTextWriter writer = documentWriter(XmlTextWriter::Mode::Direct, packInto(packer));
    return packed(writer, packer);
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

bool Project::startAutosave(bool inBackground)
{
    finishAutosave();
    const ChangeKey key = currentKey();
    if (!changedSinceSaved()) {
        qCDebug(lcSketchvaneModel) << "Project::saveTemp" << "start save.... nothing to do";
        return false;
    }
    qCDebug(lcSketchvaneModel) << "Project::saveTemp" << "start save";
    writing.target = autosaveTarget();
    writing.key = key;
    if (!inBackground) {
        writing.done = QtConcurrent::run([target = writing.target, packed = packedDocument()] {
            return ProjectFile::write(target, packed);
        });
        return true;
    }
    // Only taking the drawing down holds up the window; its text is made, packed and written on
    // a worker, a few blocks at a time. Shared, as the worker's call keeps a copy of what it is
    // given.
    auto text = std::make_shared<HandedText>();
    {
        const std::lock_guard<std::mutex> lock(text->lock);
        text->writer.emplace(documentWriter());
    }
    writing.done = QtConcurrent::run([target = writing.target, text] {
        const std::lock_guard<std::mutex> lock(text->lock);
        ProjectPacker packer;
        return ProjectFile::write(target, packed(*text->writer, packer));
    });
    return true;
}

void Project::finishAutosave()
{
    if (writing.target.isEmpty())
        return;
    const QString target = writing.target;
    writing.target.clear();
    if (!writing.done.result()) {
        // Not recorded: the next autosave tries again.
        qCDebug(lcSketchvaneModel) << "Project::saveTemp" << "temp save cant be open " << target;
        return;
    }
    savedKey = writing.key;
    anySaved = true;
    if (!unreadable.isEmpty()) {
        // The new drawing is on disk: from now on it is the last project.
        storeFilePath(QFileInfo(target).absoluteFilePath());
        unreadable.clear();
    }
    showTitle(QFileInfo(target).fileName());
}

void Project::saveTemp()
{
    // Waited for: the text is made at once, without taking the drawing down first.
    if (startAutosave(false))
        finishAutosave();
}

bool Project::changedSinceSaved() const
{
    return !anySaved || !(currentKey() == savedKey);
}

void Project::saveOnQuit()
{
    // No timer's autosave from now on, and none that is taking the drawing down goes on.
    autosaveTimer.stop();
    takingDown = false;
    if (!startAutosave(true))
        return;
    if (!writing.done.isFinished()) {
        QProgressDialog notice(tr("Saving the drawing to %1…").arg(QDir::toNativeSeparators(writing.target)), QString(), 0, 0);
        notice.setWindowTitle(tr("Saving the drawing"));
        notice.setWindowModality(Qt::ApplicationModal);
        // Shown by the timer below, not by the dialog itself.
        notice.setMinimumDuration(std::numeric_limits<int>::max());
        QTimer showing;
        showing.setSingleShot(true);
        connect(&showing, &QTimer::timeout, &notice, &QWidget::show);
        showing.start(TimerScale::scaled(QuitNoticeMs));
        QFutureWatcher<bool> watcher;
        QEventLoop waiting;
        connect(&watcher, &QFutureWatcher<bool>::finished, &waiting, &QEventLoop::quit);
        watcher.setFuture(writing.done);
        if (!writing.done.isFinished())
            waiting.exec();
    }
    finishAutosave();
}

void Project::saveTempInBackground()
{
    if (!autosaveTimer.isActive() || writingWatcher.isRunning() || takingDown)
        return; // still at the last one; the next tick sees what changed since
    if (!changedSinceSaved())
        return;
    takingDown = true;
    nextGraph = 0;
    takeDownSlice();
}

void Project::takeDownSlice()
{
    if (!takingDown)
        return; // the program quits
    // A graph keeps what it took down last until it changes, so taking the drawing down whole
    // later costs only the graphs changed in between: the file still holds the drawing as it is
    // when the autosave starts.
    QElapsedTimer spent;
    spent.start();
    if (cadMode) {
        XmlTextWriter warmed{QByteArray()};
        const StrukturGraphMap& graphs = cadMode->getGraphs();
        for (auto graph = graphs.lower_bound(nextGraph); graph != graphs.end(); ++graph) {
            graph->second->writeXml(warmed);
            const auto following = std::next(graph);
            if (following != graphs.end() && spent.elapsed() >= TakeDownSliceMs) {
                nextGraph = following->first;
                QTimer::singleShot(0, this, &Project::takeDownSlice);
                return;
            }
        }
    }
    takingDown = false;
    if (startAutosave(true))
        writingWatcher.setFuture(writing.done);
}

void Project::reportUnreadable(const QString& title, const QString& path, const QString& reason) const
{
    // A reading stopped because the program was asked to end is no fault of the file.
    if (QuitOnSignal::asked())
        return;
    SketchvanePrompt::information(nullptr, title,
                                  tr("The project %1 could not be opened: %2.").arg(QDir::toNativeSeparators(path), reason));
}

bool Project::load(const QString& path, bool replacing, QString* reason)
{
    QByteArray bytes;
    if (!ProjectFile::readBytes(path, &bytes, reason))
        return false;
    // Everything is read before anything is shown, in one pass while the text is unpacked: the
    // drawing into graphs of its own, the view's attributes, the CAM side into tiles and
    // operations of its own. Each owner takes the first element of its name.
    ValueFaults faults;
    ProjectTextStream text(bytes);
    // A termination request ends the text where it stands.
    XmlReader reader([&text] { return QuitOnSignal::asked() ? QByteArray() : text.next(); }, ProjectFile::Limits);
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
        return false;
    }
    if (!text.whole(reason))
        return false;
    if (sound && !faults.first().isEmpty()) {
        sound = false;
        fault = faults.first();
    }
    if (!sound) {
        *reason = fault;
        return false;
    }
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
    markSaved();
    return true;
}

void Project::loadTemp()
{
    qCDebug(lcSketchvaneModel) << "Project::loadTemp" << "loadTemp";
    const QString path = autosaveTarget();
    if (!QFileInfo::exists(path))
        return; // a first start: nothing to load yet
    QString reason;
    if (!load(path, false, &reason)) {
        qCDebug(lcSketchvaneModel) << "Project::loadTemp" << "loadTemp: cant load doc" << path << reason;
        // The file stays as it is; the empty drawing shown goes to an autosave file of its own.
        unreadable = QFileInfo(path).absoluteFilePath();
        // "temp"; when that is the unreadable file, the first "temp-N" that does not exist.
        fallbackTarget = tempDir.filePath(QLatin1String(TempFile));
        for (int n = 1; QFileInfo(fallbackTarget).absoluteFilePath() == unreadable; ++n) {
            fallbackTarget = tempDir.filePath(QStringLiteral("%1-%2").arg(QLatin1String(TempFile)).arg(n));
            if (QFileInfo::exists(fallbackTarget))
                fallbackTarget = unreadable;
        }
        markSaved();
        reportUnreadable(tr("Sketchvane"), unreadable, reason);
    }
}

void Project::on_project_load_clicked()
{
    const QString path = askFileName(SketchvanePrompt::Kind::OpenFile);
    if (path.isEmpty())
        return;
    saveTemp();
    qCDebug(lcSketchvaneModel) << "Project::on_project_load_clicked" << "Load file";
    QString reason;
    if (!load(path, true, &reason)) {
        qCDebug(lcSketchvaneModel) << "Project::on_project_load_clicked" << "loadTemp: cant load doc" << path << reason;
        reportUnreadable(tr("Load Project"), path, reason);
        return;
    }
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
    if (!ProjectFile::write(path, packedDocument())) {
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
    const QString oldTitle = title;
    const QString name = QFileInfo(path).fileName();
    showTitle(name);
    qCDebug(lcSketchvaneModel) << "Project::on_project_save_clicked" << "File:" << path;
    const int extension = name.lastIndexOf(QLatin1String(Extension));
    projectName = extension < 0 ? name : QString(name).remove(extension, int(qstrlen(Extension)));
    close();
    const ChangeKey key = currentKey();
    const QByteArray packed = packedDocument();
    if (!ProjectFile::write(path, packed)) {
        qCDebug(lcSketchvaneModel) << "Project::on_project_save_clicked" << "cant save file" << path;
        showTitle(oldTitle);
        SketchvanePrompt::information(nullptr, tr("Save Project"),
                                      tr("The project could not be saved to %1.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    ProjectFile::write(tempDir.filePath(QLatin1String(TempFile)), packed);
    storeFilePath(path);
    unreadable.clear();
    savedKey = key;
    anySaved = true;
}
