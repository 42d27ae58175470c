#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Vantrell's user settings: the INI file "Vantrell" in the working directory. There is no
// long-lived settings object: every function opens the file, reads or writes one thing and closes
// it again, so a write has reached the disk when the function returns. All the QSettings objects
// of the process share Qt's cache of the file, so a value written by one call is read by the next.
//
// Absent keys read as the defaults below; a value that does not convert reads as false, 0 or "".
class VantrellSettings
{
public:
    enum class Axis { X, Y, Z };

    // The file name, relative to the working directory.
    static QString fileName();

    // General section.
    static QString openglVersion(); // "" when absent; start-up stores "auto", "OpenglES" …
    static void setOpenglVersion(const QString& version);
    static bool mdnsEnable(); // false when absent
    static void setMdnsEnable(bool enable);
    static int area3dH(); // 0 when absent
    static void setArea3dH(int height);
    static int gcodebrowserH(); // 0 when absent
    static void setGcodebrowserH(int height);
    static QString versionRecognized();
    static void setVersionRecognized(const QString& version);
    // "version_url": the HTTPS address of the version file that the update check asks for.
    static QString versionUrl(); // defaultVersionUrl() when absent
    static void setVersionUrl(const QString& url);
    static QString defaultVersionUrl(); // the file on the maker's web server
    // The remote processing service: "server_host" (empty, the default, switches the client
    // off), "server_port", and the PEM files of the service's certificate authority and of its
    // server certificate ("server_ca_certificate", "server_certificate"; the program's resources
    // unless set).
    static QString serverHost();
    static void setServerHost(const QString& host);
    static quint16 serverPort(); // 2240 when absent
    static void setServerPort(quint16 port);
    static QString serverCaCertificate();
    static void setServerCaCertificate(const QString& path);
    static QString serverCertificate();
    static void setServerCertificate(const QString& path);
    static QString preGcode(); // several lines
    static void setPreGcode(const QString& lines);
    static QString postGcode(); // several lines
    static void setPostGcode(const QString& lines);
    // "legacy_server_host": the address of the plain-TCP conversion server; empty when absent,
    // which keeps the legacy client from connecting anywhere.
    static QString legacyServerHost();
    static void setLegacyServerHost(const QString& host);

    // Tool change.
    static bool toolchangeInit(); // false when absent
    static void setToolchangeInit(bool init);
    static bool toolchangeEnabled(); // false when absent
    static void setToolchangeEnabled(bool enabled);
    static int toolchangeMethode(); // 0 when absent
    static void setToolchangeMethode(int methode);
    static QString toolchangeStarttool();
    static void setToolchangeStarttool(const QString& tool);
    static QString toolchangeCurrenttool();
    static void setToolchangeCurrenttool(const QString& tool);
    static QString toolchangeState();
    static void setToolchangeState(const QString& state);
    static QString toolchangeProbe(Axis axis); // "toolchange_probe_x/y/z", a number kept as text
    static void setToolchangeProbe(Axis axis, const QString& value);
    static QString toolchangeManual(Axis axis); // "toolchange_manual_x/y/z", a number kept as text
    static void setToolchangeManual(Axis axis, const QString& value);
    static bool toolchangeAutoHeigthEnable(); // false when absent
    static void setToolchangeAutoHeigthEnable(bool enable);
    // The values the tool-change page writes once, while "toolchange_init" is not yet true.
    static void writeToolchangeFirstDefaults();

    // Tool library, group "tool": the marker key "tool/N" (always 0) makes N a tool; the note and
    // the fetch and park G-code lie below it. N is a tool number as text, or "new".
    static QStringList toolNumbers(); // child keys of the group "tool", in the file's order
    static bool toolExists(const QString& nr); // the marker key is present
    static bool toolHasKeys(const QString& nr); // some key lies below "tool/" + nr
    static void writeTool(const QString& nr, const QString& notiz, const QString& gcode,
                          const QString& gcodeStore); // the marker and the three values
    static void removeTool(const QString& nr); // the marker and everything below it
    static QString toolNotiz(const QString& nr);
    static void setToolNotiz(const QString& nr, const QString& notiz);
    static QString toolGcode(const QString& nr);
    static void setToolGcode(const QString& nr, const QString& gcode);
    static QString toolGcodeStore(const QString& nr);
    static void setToolGcodeStore(const QString& nr, const QString& gcodeStore);

    // Script variables, group "script": name and JavaScript source of each saved variable, in the
    // file's order.
    static QList<QPair<QString, QString>> scriptVariables();
    static void saveScriptVariable(const QString& name, const QString& value);
};
