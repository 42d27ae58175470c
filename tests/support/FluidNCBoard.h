#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QVector>

namespace GrblSim {

// What a FluidNC board answers beyond the GRBL commands: its running configuration, a tree of
// YAML-like "key: value" lines ("$CD" prints it, "$<path>" prints a section or a value,
// "$<path>=<value>" writes one), the configuration file ("$Config/Filename", "$CD=<file>"), the
// Wi-Fi station and the access points it sees (boards built with Wi-Fi), and the stepper-driver
// diagnostics of "$MI". Commands and paths are read without regard to case; values keep theirs.
class FluidNCBoard
{
public:
    // Answers of commands the board refuses.
    static constexpr int BadValue = 2;       // a number or boolean that does not read as one
    static constexpr int UnknownSetting = 3; // no such path, or a section written as a value

    struct Reply
    {
        bool handled = false; // false: a GRBL command, answered by the GRBL side of the firmware
        int error = 0;
        QList<QByteArray> lines;
    };

    FluidNCBoard();

    // Answers one received "$" line (trimmed, as typed: "$axes/x/max_travel_mm=250").
    Reply execute(const QByteArray& line);

    // Built with Wi-Fi: the banner says "(wifi)" and the Wi-Fi commands are known (default on).
    void setWifi(bool on) { wifi = on; }
    bool hasWifi() const { return wifi; }

    // The configuration, as "$CD" prints it: two blanks of indentation per level.
    QList<QByteArray> dump() const;
    // Replaces the configuration with the lines of a dump (indented by blanks).
    void setConfiguration(const QList<QByteArray>& lines);
    // The value at a path ("axes/x/max_travel_mm"); empty for a section or an unknown path.
    QByteArray value(const QByteArray& path) const;
    QByteArray configFileName() const { return fileName; }
    void setConfigFileName(const QByteArray& name) { fileName = name; }
    // What "$CD=<file>" stored: file name → dump.
    QMap<QByteArray, QList<QByteArray>> savedFiles() const { return saved; }

    // A Wi-Fi setting ("Sta/SSID", "Sta/Password", "WiFi/Mode", "Hostname", …); empty when unknown.
    QByteArray wifiSetting(const QByteArray& key) const;
    // The one line "$Wifi/ListAPs" prints (a JSON document with the member "AP_LIST").
    void setAccessPointLine(const QByteArray& line) { accessPoints = line; }

    // The status word "$MI" reports for an axis ('X', 'Y', 'Z') whose motor has a TMC2590 driver.
    void setDriverStatus(char axis, quint32 word) { driverStatus[axis] = word; }

private:
    struct Entry
    {
        int depth;
        QByteArray key;
        QByteArray value; // empty for a section
        QByteArray path;  // "axes/x/max_travel_mm", as the keys are written
        bool section;     // a line "key:" with nothing after the colon
    };
    struct WifiSetting
    {
        QByteArray key;
        QByteArray value;
    };

    Reply configCommand(const QByteArray& key, const QByteArray* value);
    Reply wifiCommand(int index, const QByteArray* value);
    Reply query(int entry) const;
    int setValue(int entry, const QByteArray& text);
    QList<QByteArray> driverDiagnostics() const;
    int findWifi(const QByteArray& lowerKey) const;
    void reindex();

    QVector<Entry> entries;
    QHash<QByteArray, int> byPath; // lower-case path → entry
    QByteArray fileName = "config.yaml";
    QMap<QByteArray, QList<QByteArray>> saved;
    bool wifi = true;
    QList<WifiSetting> wifiSettings;
    QByteArray accessPoints;
    QHash<char, quint32> driverStatus;
};

} // namespace GrblSim
