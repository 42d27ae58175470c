#pragma once

#include "vantrell/grbl/MDNSEntry.h"

#include <QObject>
#include <QProcess>

// Finds controller boards on the local network: runs the discovery script
// "Module/DXF/crawler/main.py" of the installation folder through the system's Python and turns
// each of its "INFO:root:hostname…" lines into an MDNSEntry. Runs only when discovery is switched
// on ("mdns_enable"), or when start() is called.
class MDNSCrawler : public QObject
{
    Q_OBJECT
public:
    // Starts discovery at once when "mdns_enable" is true.
    explicit MDNSCrawler(QObject* parent = nullptr);
    // Ends a running script.
    ~MDNSCrawler() override;

    // Starts the script unless it is running; one that ended is started again.
    void start();
    bool isRunning() const { return process.state() != QProcess::NotRunning; }
    // Announces one machine when the line is a complete service line: "INFO:root:" followed by
    // the tokens hostname:…, adress:['…'], port:… and service:…, each exactly once, any order.
    void parseLine(const QString& line);

    // The interpreter and the script, absolute paths (the script below the working directory).
    static QString interpreter();
    static QString script();

public Q_SLOTS:
    void getDataFromCrawler();
    void finished(int exitCode, QProcess::ExitStatus exitStatus);

Q_SIGNALS:
    void sNewMDNSEntry(MDNSEntry entry);

private:
    QProcess process;
};
