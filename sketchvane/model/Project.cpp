#include "sketchvane/model/Project.h"

#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/states/TimerScale.h"
#include "sketchvane/model/MainWindow.h"
#include "sketchvane/model/ModelLog.h"
#include "sketchvane/model/SketchvanePrompt.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QtEndian>

namespace {

const char DocumentType[] = "VantrellDrawFile";
const char ProjectsFolder[] = "Projects";
const char TempFile[] = "temp";
const char SettingsFile[] = "Sketchvane/Sketchvane.ini";
const char FilePathKey[] = "file_path";
const char Extension[] = ".qxdraw";
const int AutosaveMs = 60000;

QByteArray textHash(const QByteArray& text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256);
}

} // namespace

Project::Project() : document(QLatin1String(DocumentType))
{
    init();
    connect(&autosaveTimer, &QTimer::timeout, this, &Project::saveTemp, Qt::QueuedConnection);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &Project::saveTemp);
    autosaveTimer.start(TimerScale::scaled(AutosaveMs));
}

Project::~Project() = default;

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

void Project::buildDocument()
{
    document = QDomDocument(QLatin1String(DocumentType));
    QDomElement root = document.createElement(QLatin1String(DocumentType));
    document.appendChild(root);
    QDomElement info = document.createElement(QStringLiteral("INFO"));
    info.setAttribute(QStringLiteral("Version"), version);
    info.setAttribute(QStringLiteral("Name"), projectName);
    root.appendChild(info);
    if (renderEngine)
        renderEngine->getXML(root, document);
    if (cadMode)
        cadMode->getXML(root, document);
    if (camMode)
        camMode->getXML(root, document);
}

QByteArray Project::documentText() const
{
    return document.toByteArray(1);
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
    return SketchvanePrompt::getSaveFileName(nullptr, tr("Save Project"), dialogStart(), filter);
}

bool Project::writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

void Project::saveTemp()
{
    buildDocument();
    const QByteArray text = documentText();
    const QByteArray hash = textHash(text);
    if (hash == lastSavedHash) {
        qCDebug(lcSketchvaneModel) << "Project::saveTemp" << "start save.... nothing to do";
        return;
    }
    qCDebug(lcSketchvaneModel) << "Project::saveTemp" << "start save" << text.size();
    const QString target = autosaveTarget();
    if (!writeFile(target, qCompress(text))) {
        // Not recorded: the next autosave tries again.
        qCDebug(lcSketchvaneModel) << "Project::saveTemp" << "temp save cant be open " << target;
        return;
    }
    lastSavedHash = hash;
    showTitle(QFileInfo(target).fileName());
}

QDomElement Project::readFile(const QString& path, const char* tag, QDomDocument& parsed) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QDomElement();
    const QByteArray bytes = file.readAll();
    file.close();
    // qCompress framing: the length of the text, big-endian, before the zlib stream.
    if (bytes.size() >= 4 && qFromBigEndian<quint32>(bytes.constData()) > MaxDocumentBytes) {
        qCDebug(lcSketchvaneModel) << tag << "loadTemp: cant load doc" << "declared length too large"
                                   << qFromBigEndian<quint32>(bytes.constData());
        return QDomElement();
    }
    const QByteArray text = bytes.size() >= 4 ? qUncompress(bytes) : QByteArray();
    if (text.isEmpty() || !parsed.setContent(text)) {
        qCDebug(lcSketchvaneModel) << tag << "loadTemp: cant load doc";
        return QDomElement();
    }
    QDomElement root = parsed.firstChildElement(QLatin1String(DocumentType));
    if (root.isNull())
        qCDebug(lcSketchvaneModel) << tag << "Cant load temp file";
    return root;
}

void Project::loadElements(QDomElement& root, const QString& path)
{
    if (renderEngine)
        renderEngine->loadFromXML(root);
    if (cadMode)
        cadMode->loadFromXML(root);
    if (camMode)
        camMode->loadFromXML(root);
    showTitle(QFileInfo(path).fileName());
}

void Project::loadTemp()
{
    qCDebug(lcSketchvaneModel) << "Project::loadTemp" << "loadTemp";
    const QString path = autosaveTarget();
    QDomDocument parsed;
    QDomElement root = readFile(path, "Project::loadTemp", parsed);
    if (!root.isNull())
        loadElements(root, path);
}

void Project::on_project_load_clicked()
{
    const QString path = askFileName(SketchvanePrompt::Kind::OpenFile);
    if (path.isEmpty())
        return;
    saveTemp();
    QDomDocument parsed;
    QDomElement root = readFile(path, "Project::on_project_load_clicked", parsed);
    if (root.isNull())
        return;
    qCDebug(lcSketchvaneModel) << "Project::on_project_load_clicked" << "Load file";
    if (cadMode)
        cadMode->reset();
    if (camMode)
        camMode->clear();
    storeFilePath(path);
    loadElements(root, path);
    close();
}

void Project::on_project_new_clicked()
{
    const QString path = askFileName(SketchvanePrompt::Kind::SaveFile);
    if (path.isEmpty())
        return;
    saveTemp();
    storeFilePath(path);
    buildDocument();
    if (!writeFile(path, qCompress(documentText()))) {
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
    const QString oldTitle = title;
    const QString name = QFileInfo(path).fileName();
    showTitle(name);
    qCDebug(lcSketchvaneModel) << "Project::on_project_save_clicked" << "File:" << path;
    const int extension = name.lastIndexOf(QLatin1String(Extension));
    projectName = extension < 0 ? name : QString(name).remove(extension, int(qstrlen(Extension)));
    close();
    buildDocument();
    const QByteArray bytes = qCompress(documentText());
    if (!writeFile(path, bytes)) {
        qCDebug(lcSketchvaneModel) << "Project::on_project_save_clicked" << "cant save file" << path;
        showTitle(oldTitle);
        SketchvanePrompt::information(nullptr, tr("Save Project"),
                                      tr("The project could not be saved to %1.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    writeFile(tempDir.filePath(QLatin1String(TempFile)), bytes);
    storeFilePath(path);
}
