/*
 * Settles the OpenGL back-end through one stored setting: the start turns it into application
 * attributes, and when "auto" meets too old a context it is rewritten for a new instance to read.
 */
#include "vantrell/app/ProgramStart.h"

#include "vantrell/app/OpenGLProbe.h"
#include "vantrell/app/VantrellSettings.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

void ProgramStart::chooseOpenglBackend()
{
    if (VantrellSettings::openglVersion().isEmpty())
        VantrellSettings::setOpenglVersion(QStringLiteral("auto"));
    const QString version = VantrellSettings::openglVersion();
    if (version.contains(QLatin1String("OpenglES")))
        QCoreApplication::setAttribute(Qt::AA_UseOpenGLES);
    if (version.contains(QLatin1String("OpenglHW")))
        QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
    if (version.contains(QLatin1String("OpenglSW")))
        QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
}

bool ProgramStart::restartWithOpenglES(const OpenGLProbe& probe)
{
    if (!VantrellSettings::openglVersion().contains(QLatin1String("auto")) || !probe.hasContext()
        || !probe.isOlderThan(3, 3))
        return false;
    // Stored before the new instance starts, which reads it; as it no longer holds "auto", that
    // instance does not restart again.
    VantrellSettings::setOpenglVersion(QStringLiteral("OpenglES"));
    const QStringList arguments = QCoreApplication::arguments();
    // The first argument is the program itself, so only the rest is passed on.
    QProcess::startDetached(arguments.first(), arguments.mid(1));
    return true;
}

void ProgramStart::setChildEnvironment()
{
    qputenv("QT_API", "pyqt5");
    qputenv("QT_QPA_PLATFORM", "offscreen");
}
