/*
 * Turns typed settings into text keys of one INI file and back. Single-value getters go through
 * read() and most setters through write(); functions that need a group, a key test or several keys
 * open their own QSettings and work on it directly. Plain keys land in the file's General section,
 * while keys starting with "tool/" or "script/" form groups. This code keeps no value between
 * calls, so callers need no set-up.
 */
#include "vantrell/app/VantrellSettings.h"

#include <QSettings>

namespace {

// The default applies only when the key is absent: a key stored with empty text yields that empty
// text. Without a default an absent key gives an invalid QVariant, which toString() turns into "",
// so the text getters cannot tell absent from empty.
QVariant read(const QString& key, const QVariant& defaultValue = QVariant())
{
    const QSettings settings(VantrellSettings::fileName(), QSettings::IniFormat);
    return settings.value(key, defaultValue);
}

// Leaving the function destroys the QSettings object, and its destructor writes the pending change
// out; a long-lived object would put that off until the event loop or a sync().
void write(const QString& key, const QVariant& value)
{
    QSettings settings(VantrellSettings::fileName(), QSettings::IniFormat);
    settings.setValue(key, value);
}

// The enumerator's value indexes "xyz", so Axis must keep the order X, Y, Z from 0: Axis::Y is 1,
// picks 'y' and makes "toolchange_probe_" into "toolchange_probe_y".
QString axisKey(const QString& prefix, VantrellSettings::Axis axis)
{
    return prefix + QLatin1Char("xyz"[static_cast<int>(axis)]);
}

QString probeKey(VantrellSettings::Axis axis)
{
    return axisKey(QStringLiteral("toolchange_probe_"), axis);
}

QString manualKey(VantrellSettings::Axis axis)
{
    return axisKey(QStringLiteral("toolchange_manual_"), axis);
}

// For nr "7" this is the marker key "tool/7" and also the group holding the tool's values, since a
// QSettings key can have both a value and children.
QString toolKey(const QString& nr)
{
    return QStringLiteral("tool/") + nr;
}

QString toolKey(const QString& nr, const QString& value)
{
    return toolKey(nr) + QLatin1Char('/') + value;
}

// Shared by writeTool() and the single-value getters and setters, so both reach the same keys;
// changing one would leave values in existing files unread.
const QString kNotiz = QStringLiteral("notiz");
const QString kGcode = QStringLiteral("gcode");
const QString kGcodeStore = QStringLiteral("gcode_store");

} // namespace

QString VantrellSettings::fileName()
{
    return QStringLiteral("Vantrell");
}

QString VantrellSettings::openglVersion()
{
    return read(QStringLiteral("opengl_version")).toString();
}

void VantrellSettings::setOpenglVersion(const QString& version)
{
    write(QStringLiteral("opengl_version"), version);
}

// A value loaded from the file is text: toBool() takes "false", "0" and empty text as false and
// other text as true.
bool VantrellSettings::mdnsEnable()
{
    return read(QStringLiteral("mdns_enable"), false).toBool();
}

void VantrellSettings::setMdnsEnable(bool enable)
{
    write(QStringLiteral("mdns_enable"), enable);
}

int VantrellSettings::area3dH()
{
    return read(QStringLiteral("area3d_h"), 0).toInt();
}

void VantrellSettings::setArea3dH(int height)
{
    write(QStringLiteral("area3d_h"), height);
}

int VantrellSettings::gcodebrowserH()
{
    return read(QStringLiteral("gcodebrowser_h"), 0).toInt();
}

void VantrellSettings::setGcodebrowserH(int height)
{
    write(QStringLiteral("gcodebrowser_h"), height);
}

QString VantrellSettings::versionRecognized()
{
    return read(QStringLiteral("version_recognized")).toString();
}

void VantrellSettings::setVersionRecognized(const QString& version)
{
    write(QStringLiteral("version_recognized"), version);
}

// A stored empty address is returned as it is, not replaced by the default; VersionChecker then
// finds no https scheme and sends no request.
QString VantrellSettings::versionUrl()
{
    return read(QStringLiteral("version_url"), defaultVersionUrl()).toString();
}

void VantrellSettings::setVersionUrl(const QString& url)
{
    write(QStringLiteral("version_url"), url);
}

QString VantrellSettings::defaultVersionUrl()
{
    return QStringLiteral("https://www.vantrell.example/wp-content/uploads/2021/04/Vantrell_Version");
}

QString VantrellSettings::serverHost()
{
    return read(QStringLiteral("server_host")).toString();
}

void VantrellSettings::setServerHost(const QString& host)
{
    write(QStringLiteral("server_host"), host);
}

// Port 0 marks an unusable entry: "abc" fails toUInt(), and 70000 converts but exceeds 65535.
// Without the range check the cast would wrap 70000 to 4464, which looks like a valid port.
quint16 VantrellSettings::serverPort()
{
    bool ok = false;
    const uint port = read(QStringLiteral("server_port"), 2240).toUInt(&ok);
    return ok && port <= 65535 ? static_cast<quint16>(port) : 0;
}

void VantrellSettings::setServerPort(quint16 port)
{
    write(QStringLiteral("server_port"), port);
}

QString VantrellSettings::serverCaCertificate()
{
    return read(QStringLiteral("server_ca_certificate"), QStringLiteral(":/Resources/cert/cacert.pem")).toString();
}

void VantrellSettings::setServerCaCertificate(const QString& path)
{
    write(QStringLiteral("server_ca_certificate"), path);
}

QString VantrellSettings::serverCertificate()
{
    return read(QStringLiteral("server_certificate"), QStringLiteral(":/Resources/cert/servercert.pem")).toString();
}

void VantrellSettings::setServerCertificate(const QString& path)
{
    write(QStringLiteral("server_certificate"), path);
}

QString VantrellSettings::preGcode()
{
    return read(QStringLiteral("pre_gcode")).toString();
}

void VantrellSettings::setPreGcode(const QString& lines)
{
    write(QStringLiteral("pre_gcode"), lines);
}

QString VantrellSettings::postGcode()
{
    return read(QStringLiteral("post_gcode")).toString();
}

void VantrellSettings::setPostGcode(const QString& lines)
{
    write(QStringLiteral("post_gcode"), lines);
}

QString VantrellSettings::legacyServerHost()
{
    return read(QStringLiteral("legacy_server_host")).toString();
}

void VantrellSettings::setLegacyServerHost(const QString& host)
{
    write(QStringLiteral("legacy_server_host"), host);
}

bool VantrellSettings::toolchangeInit()
{
    return read(QStringLiteral("toolchange_init"), false).toBool();
}

void VantrellSettings::setToolchangeInit(bool init)
{
    write(QStringLiteral("toolchange_init"), init);
}

bool VantrellSettings::toolchangeEnabled()
{
    return read(QStringLiteral("toolchange_enabled"), false).toBool();
}

void VantrellSettings::setToolchangeEnabled(bool enabled)
{
    write(QStringLiteral("toolchange_enabled"), enabled);
}

int VantrellSettings::toolchangeMethode()
{
    return read(QStringLiteral("toolchange_methode"), 0).toInt();
}

void VantrellSettings::setToolchangeMethode(int methode)
{
    write(QStringLiteral("toolchange_methode"), methode);
}

QString VantrellSettings::toolchangeStarttool()
{
    return read(QStringLiteral("toolchange_starttool")).toString();
}

void VantrellSettings::setToolchangeStarttool(const QString& tool)
{
    write(QStringLiteral("toolchange_starttool"), tool);
}

QString VantrellSettings::toolchangeCurrenttool()
{
    return read(QStringLiteral("toolchange_currenttool")).toString();
}

void VantrellSettings::setToolchangeCurrenttool(const QString& tool)
{
    write(QStringLiteral("toolchange_currenttool"), tool);
}

QString VantrellSettings::toolchangeState()
{
    return read(QStringLiteral("toolchange_state")).toString();
}

void VantrellSettings::setToolchangeState(const QString& state)
{
    write(QStringLiteral("toolchange_state"), state);
}

// The text comes back unchecked: "" while nothing is stored, "0" once
// writeToolchangeFirstDefaults() has stored the number 0.
QString VantrellSettings::toolchangeProbe(Axis axis)
{
    return read(probeKey(axis)).toString();
}

void VantrellSettings::setToolchangeProbe(Axis axis, const QString& value)
{
    write(probeKey(axis), value);
}

QString VantrellSettings::toolchangeManual(Axis axis)
{
    return read(manualKey(axis)).toString();
}

void VantrellSettings::setToolchangeManual(Axis axis, const QString& value)
{
    write(manualKey(axis), value);
}

bool VantrellSettings::toolchangeAutoHeigthEnable()
{
    return read(QStringLiteral("toolchange_auto_heigth_enable"), false).toBool();
}

void VantrellSettings::setToolchangeAutoHeigthEnable(bool enable)
{
    write(QStringLiteral("toolchange_auto_heigth_enable"), enable);
}

// Overwrites without looking at what is stored, so a second call would discard the user's
// tool-change values; toolchangeInit() is the flag to test first. The method becomes 1 here,
// although an absent key reads as 0.
void VantrellSettings::writeToolchangeFirstDefaults()
{
    QSettings settings(fileName(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("toolchange_init"), true);
    settings.setValue(QStringLiteral("toolchange_enabled"), false);
    for (const Axis axis : {Axis::X, Axis::Y, Axis::Z})
        settings.setValue(probeKey(axis), 0);
    for (const Axis axis : {Axis::X, Axis::Y, Axis::Z})
        settings.setValue(manualKey(axis), 0);
    settings.setValue(QStringLiteral("toolchange_methode"), 1);
    settings.setValue(QStringLiteral("toolchange_starttool"), QStringLiteral("none"));
    settings.setValue(QStringLiteral("toolchange_currenttool"), QString());
    settings.setValue(QStringLiteral("toolchange_state"), QString());
    settings.setValue(QStringLiteral("toolchange_auto_heigth_enable"), false);
}

// childKeys() lists only keys directly in the group: "tool/7" gives "7", while "tool/7/gcode"
// alone gives nothing. A tool without its marker is therefore not listed.
QStringList VantrellSettings::toolNumbers()
{
    QSettings settings(fileName(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("tool"));
    return settings.childKeys();
}

bool VantrellSettings::toolExists(const QString& nr)
{
    const QSettings settings(fileName(), QSettings::IniFormat);
    return settings.contains(toolKey(nr));
}

// The marker itself does not lie in this group and does not count. After setToolNotiz() alone for
// an unknown "7" this is true, while toolExists("7") is false.
bool VantrellSettings::toolHasKeys(const QString& nr)
{
    QSettings settings(fileName(), QSettings::IniFormat);
    settings.beginGroup(toolKey(nr));
    return !settings.allKeys().isEmpty();
}

// Replaces all three values if the tool exists already. The marker's 0 carries no meaning, as
// toolExists() and toolNumbers() look only for the key.
void VantrellSettings::writeTool(const QString& nr, const QString& notiz, const QString& gcode,
                                 const QString& gcodeStore)
{
    QSettings settings(fileName(), QSettings::IniFormat);
    settings.setValue(toolKey(nr), 0);
    settings.setValue(toolKey(nr, kNotiz), notiz);
    settings.setValue(toolKey(nr, kGcode), gcode);
    settings.setValue(toolKey(nr, kGcodeStore), gcodeStore);
}

// remove() takes the key and its children, matched by whole path parts: for "1", "tool/1" and
// "tool/1/notiz" go, but "tool/10" stays.
void VantrellSettings::removeTool(const QString& nr)
{
    QSettings settings(fileName(), QSettings::IniFormat);
    settings.remove(toolKey(nr));
}

QString VantrellSettings::toolNotiz(const QString& nr)
{
    return read(toolKey(nr, kNotiz)).toString();
}

// Like the two G-code setters below, this leaves the marker alone, so the tool must come from
// writeTool() to appear in toolNumbers().
void VantrellSettings::setToolNotiz(const QString& nr, const QString& notiz)
{
    write(toolKey(nr, kNotiz), notiz);
}

QString VantrellSettings::toolGcode(const QString& nr)
{
    return read(toolKey(nr, kGcode)).toString();
}

void VantrellSettings::setToolGcode(const QString& nr, const QString& gcode)
{
    write(toolKey(nr, kGcode), gcode);
}

QString VantrellSettings::toolGcodeStore(const QString& nr)
{
    return read(toolKey(nr, kGcodeStore)).toString();
}

void VantrellSettings::setToolGcodeStore(const QString& nr, const QString& gcodeStore)
{
    write(toolKey(nr, kGcodeStore), gcodeStore);
}

// Names are relative to the open group, so value(name) reads "script/" + name. QSettings treats a
// slash in a name as a deeper level, which childKeys() does not list.
QList<QPair<QString, QString>> VantrellSettings::scriptVariables()
{
    QSettings settings(fileName(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("script"));
    QList<QPair<QString, QString>> variables;
    const QStringList names = settings.childKeys();
    for (const QString& name : names)
        variables.append(qMakePair(name, settings.value(name).toString()));
    return variables;
}

// Saving under an existing name replaces its value, so scriptVariables() returns a name once.
void VantrellSettings::saveScriptVariable(const QString& name, const QString& value)
{
    QSettings settings(fileName(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("script"));
    settings.setValue(name, value);
}
