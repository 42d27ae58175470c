/*
 * Runs the discovery script as a child process and turns its output into machine entries. Output
 * arrives through the event loop, is taken line by line, and each line goes to the parser, which
 * emits a signal for a complete service line and drops the rest. The script's end is only logged;
 * another run needs a new call to start().
 */
#include "vantrell/grbl/MDNSCrawler.h"

#include "vantrell/app/VantrellSettings.h"
#include "vantrell/grbl/GrblLog.h"

#include <QDir>

MDNSCrawler::MDNSCrawler(QObject* parent) : QObject(parent)
{
    connect(&process, &QProcess::readyReadStandardOutput, this, &MDNSCrawler::getDataFromCrawler);
    connect(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &MDNSCrawler::finished);
    if (VantrellSettings::mdnsEnable())
        start();
}

MDNSCrawler::~MDNSCrawler()
{
    process.close();
}

QString MDNSCrawler::interpreter()
{
    return QStringLiteral("/usr/bin/python3");
}

QString MDNSCrawler::script()
{
    return QDir(QStringLiteral("Module/DXF")).absoluteFilePath(QStringLiteral("crawler/main.py"));
}

void MDNSCrawler::start()
{
    if (process.state() != QProcess::NotRunning)
        return;
    process.setWorkingDirectory(QDir(QStringLiteral("Module/DXF")).absolutePath());
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setReadChannel(QProcess::StandardOutput);
    process.start(interpreter(), {script()});
}

void MDNSCrawler::getDataFromCrawler()
{
    // A line that has arrived only in part stays buffered until its end comes with a later signal.
    while (process.canReadLine()) {
        const QString line = QString::fromUtf8(process.readLine());
        parseLine(line);
        qCDebug(lcGrbl) << "MDNSCrawler::getDataFromCrawler" << line;
    }
}

void MDNSCrawler::finished(int exitCode, QProcess::ExitStatus exitStatus)
{
    qCDebug(lcGrbl) << "MDNSCrawler::finished" << exitCode << exitStatus;
}

void MDNSCrawler::parseLine(const QString& line)
{
    if (!line.contains(QLatin1String("INFO:root:hostname")))
        return;
    // The line end is no part of the last value.
    QString rest = line.trimmed();
    rest.remove(QStringLiteral("INFO:root:"));

    MDNSEntry entry;
    int matches = 0;
    for (const QString& token : rest.split(QLatin1Char(' '))) {
        const QStringList parts = token.split(QLatin1Char(':'));
        // "port:81" splits into two parts and counts; a token with no colon, or with a second one
        // in its value, is skipped.
        if (parts.size() != 2)
            continue;
        const QString& key = parts.at(0);
        const QString& value = parts.at(1);
        if (key == QLatin1String("hostname")) {
            entry.hostname = value;
        } else if (key == QLatin1String("adress")) {
            entry.address = value;
            entry.address.remove(QStringLiteral("['")).remove(QStringLiteral("']"));
        } else if (key == QLatin1String("port")) {
            entry.port = value.toUInt();
        } else if (key == QLatin1String("service")) {
            entry.service = value;
        } else {
            // Skips the count below, so an unknown key cannot stand in for a missing one.
            continue;
        }
        ++matches;
    }
    // With three known tokens, say without a service, nothing is announced.
    if (matches == 4)
        Q_EMIT sNewMDNSEntry(entry);
}
