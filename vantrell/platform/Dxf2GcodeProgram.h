#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// How Debian's dxf2gcode is run for a drawing conversion, in place of the Python interpreter of
// a Windows installation. The system's /usr/bin/python3 starts the project's launcher
// ("Module/DXF/dxf2gcode/launcher.py", which adapts two calls of dxf2gcode to this system's
// PyQt5 and keeps it from waiting for clicks), which runs Debian's entry script /usr/bin/dxf2gcode
// without a screen. dxf2gcode reads its configuration below $HOME, so the child gets a private
// HOME in "Module/DXF/home"; the project's own configuration and postprocessor files are placed
// there when missing (dxf2gcode would otherwise write its defaults, whose program start code
// the controller rejects).
class Dxf2GcodeProgram
{
public:
    // `moduleDir`: the installation's "Module/DXF" folder, absolute.
    explicit Dxf2GcodeProgram(const QString& moduleDir);

    // The program of the child process and the working directory (`moduleDir`).
    static QString interpreter();
    QString workingDir() const { return moduleDir; }
    // The child's arguments: the launcher, dxf2gcode's entry script, the drawing, "-e", the
    // export path without its extension (dxf2gcode appends ".ngc"), "-q".
    QStringList arguments(const QString& drawing, const QString& exportBase) const;
    // The environment inherited by this process plus the private HOME and the offscreen
    // platform for dxf2gcode's window, which it builds even without showing it.
    QProcessEnvironment environment() const;

    // The configuration dxf2gcode reads ("config.cfg") and the folders of its configuration and
    // postprocessor files, below the private HOME.
    QString configFile() const;
    QString configDir() const;
    QString postprocessorDir() const;
    // Places the project's configuration and postprocessor files where they are missing; false
    // when one is missing and cannot be placed.
    bool installMissingConfiguration() const;
    // dxf2gcode renames a configuration or postprocessor file it cannot read to ".bad" and writes
    // its own defaults in its place. True when that happened: the ".bad" files and the defaults
    // are removed, so that the project's files are placed again before the next run.
    bool discardReplacedConfiguration() const;

private:
    QString homeDir() const;

    QString moduleDir;
};
