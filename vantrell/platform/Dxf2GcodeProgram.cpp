/*
 * Builds the command line, environment and private home folder for running dxf2gcode as a child
 * process; starting it is left to the caller. All paths derive from the module folder, and the
 * home folder given to the child is the same one the configuration files are placed in. Call
 * installMissingConfiguration() before a run and discardReplacedConfiguration() after it: the
 * second removes files so that the first places them again.
 */
#include "vantrell/platform/Dxf2GcodeProgram.h"

#include "vantrell/platform/PlatformLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The project's files for running dxf2gcode, below "Module/DXF".
const char kDxfLauncher[] = "dxf2gcode/launcher.py";
const char kDxfSeedConfig[] = "dxf2gcode/config.cfg";
const char kDxfSeedPostprocessor[] = "dxf2gcode/postpro_config.cfg";
// Debian's entry script of dxf2gcode.
const char kDxfEntryScript[] = "/usr/bin/dxf2gcode";
// Where dxf2gcode looks for its files, below $HOME.
const char kDxfConfigDir[] = ".config/dxf2gcode/config";
const char kDxfPostprocessorDir[] = ".config/dxf2gcode/postpro_config";

// An existing target is left as it is, whatever it contains, so settings changed there survive
// later runs.
bool installWhenMissing(const QString& seed, const QString& target)
{
    if (QFileInfo::exists(target))
        return true;
    // The result is not needed: without the folder the copy below fails and is reported.
    QDir().mkpath(QFileInfo(target).path());
    if (QFile::copy(seed, target)) {
        // The copy keeps the seed's permissions; dxf2gcode may rewrite its file.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        return true;
    }
    qCDebug(lcPlatform) << "Dxf2GcodeProgram: cannot place" << seed << "as" << target;
    return false;
}

} // namespace

Dxf2GcodeProgram::Dxf2GcodeProgram(const QString& moduleDir) : moduleDir(moduleDir) {}

QString Dxf2GcodeProgram::interpreter()
{
    // By its absolute path: a python3 earlier on PATH may not see Debian's packages.
    return QStringLiteral("/usr/bin/python3");
}

QStringList Dxf2GcodeProgram::arguments(const QString& drawing, const QString& exportBase) const
{
    // The interpreter takes the launcher as its script and passes everything after it on, so the
    // order matters.
    return {QDir(moduleDir).absoluteFilePath(QLatin1String(kDxfLauncher)), QLatin1String(kDxfEntryScript),
            drawing, QStringLiteral("-e"), exportBase, QStringLiteral("-q")};
}

QProcessEnvironment Dxf2GcodeProgram::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Replaces the inherited HOME for the child only; this process keeps its own.
    environment.insert(QStringLiteral("HOME"), homeDir());
    return environment;
}

QString Dxf2GcodeProgram::homeDir() const
{
    return QDir(moduleDir).absoluteFilePath(QStringLiteral("home"));
}

QString Dxf2GcodeProgram::configDir() const
{
    return QDir(homeDir()).absoluteFilePath(QLatin1String(kDxfConfigDir));
}

QString Dxf2GcodeProgram::postprocessorDir() const
{
    return QDir(homeDir()).absoluteFilePath(QLatin1String(kDxfPostprocessorDir));
}

QString Dxf2GcodeProgram::configFile() const
{
    return QDir(configDir()).absoluteFilePath(QStringLiteral("config.cfg"));
}

bool Dxf2GcodeProgram::installMissingConfiguration() const
{
    const QDir module(moduleDir);
    // Both files are tried before the results are combined, so a failure of the first does not
    // keep the second from being placed.
    const bool config = installWhenMissing(module.absoluteFilePath(QLatin1String(kDxfSeedConfig)), configFile());
    const bool postprocessor = installWhenMissing(module.absoluteFilePath(QLatin1String(kDxfSeedPostprocessor)),
                                                  QDir(postprocessorDir()).absoluteFilePath(QStringLiteral("postpro_config.cfg")));
    return config && postprocessor;
}

bool Dxf2GcodeProgram::discardReplacedConfiguration() const
{
    bool replaced = false;
    for (const QString& path : {configDir(), postprocessorDir()}) {
        QDir dir(path);
        const QStringList badFiles = dir.entryList({QStringLiteral("*.bad")}, QDir::Files);
        for (const QString& bad : badFiles) {
            qCDebug(lcPlatform) << "Dxf2GcodeProgram: dxf2gcode could not read" << dir.absoluteFilePath(bad);
            dir.remove(bad);
            // The base name drops the last extension only: "config.bad" leads to the removal of
            // "config.cfg".
            dir.remove(QFileInfo(bad).completeBaseName() + QStringLiteral(".cfg"));
            replaced = true;
        }
    }
    return replaced;
}
