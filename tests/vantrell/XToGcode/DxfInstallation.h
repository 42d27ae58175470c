#pragma once

// A private installation for running Debian's dxf2gcode as Vantrell does: "Module/DXF" in a
// temporary folder with the project's launcher and configuration files (or a stand-in for the
// launcher), a DXFSlicer in it, and a cutting job for a drawing.
#include "tests/support/TestFiles.h"
#include "vantrell/XToGcode/DXFSlicer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The project's files for running dxf2gcode, as the build copies them into the run folder.
inline QString projectFile(const QString& name)
{
    return qEnvironmentVariable("VANTRELL_SOURCE_DIR") + QStringLiteral("/vantrell/Module/DXF/dxf2gcode/") + name;
}

inline bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// An installation folder of its own: "Module/DXF" with the project's files for dxf2gcode, or
// a stand-in for its launcher.
class DxfInstallation
{
public:
    DxfInstallation()
    {
        for (const char* name : {"launcher.py", "block_unfolding.py", "config.cfg", "postpro_config.cfg"})
            copied &= QDir().mkpath(QFileInfo(file(name)).path())
                      && QFile::copy(projectFile(QLatin1String(name)), file(name));
    }
    bool isValid() const { return dir.isValid() && copied; }
    QString path() const { return dir.path(); }
    QString moduleDir() const { return dir.filePath(QStringLiteral("Module/DXF")); }
    QString file(const char* name) const { return QDir(moduleDir()).filePath(QStringLiteral("dxf2gcode/") + QLatin1String(name)); }
    QString configFile() const { return QDir(moduleDir()).filePath(QStringLiteral("home/.config/dxf2gcode/config/config.cfg")); }
    QString postprocessorFile() const
    {
        return QDir(moduleDir()).filePath(QStringLiteral("home/.config/dxf2gcode/postpro_config/postpro_config.cfg"));
    }
    QByteArray read(const QString& name) const { return TestFiles::read(QDir(moduleDir()).filePath(name)); }
    bool installStandIn(const QByteArray& script) { return writeFile(file("launcher.py"), script); }
    bool removeLauncher() { return QFile::remove(file("launcher.py")); }
    qint64 childPid() const { return read(QStringLiteral("pid")).trimmed().toLongLong(); }
    // ".bad" files that dxf2gcode left below the private HOME.
    QStringList badFiles() const
    {
        QStringList found;
        for (const char* sub : {"home/.config/dxf2gcode/config", "home/.config/dxf2gcode/postpro_config"})
            found << QDir(QDir(moduleDir()).filePath(QLatin1String(sub))).entryList({QStringLiteral("*.bad")}, QDir::Files);
        return found;
    }

private:
    QTemporaryDir dir;
    bool copied = true;
};

// A converter in an installation, and the answers it gave.
struct DxfConverter
{
    explicit DxfConverter(const DxfInstallation& installation) : slicer(nullptr, installation.path()) {}
    // Waits for the answer to a start: one answer, with no result, and none after it.
    bool answeredOnceEmpty()
    {
        if (!QTest::qWaitFor([this] { return done.count() > 0; }, 30000))
            return false;
        QCoreApplication::processEvents();
        return done.count() == 1 && slicer.getGcode().isEmpty();
    }
    DXFSlicer slicer;
    QSignalSpy done{&slicer, &DXFSlicer::calculationDone};
};

inline DXFSlicerSettings cutJob(const QByteArray& drawing)
{
    DXFSlicerSettings settings;
    settings.diameter = 2;
    settings.depthPerPass = 0.5f;
    settings.speed = 12000;
    settings.feedrate = 400;
    settings.thickness = 1;
    settings.fileBytes = drawing;
    settings.fileName = QStringLiteral("drawing.dxf");
    return settings;
}
