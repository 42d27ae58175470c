/*
 * Simulates the non-GRBL half of a controller: it answers "$" lines from an in-memory
 * configuration, a set of Wi-Fi settings and a few status words. The configuration is a flat list
 * of entries in document order, each with its depth, beside an index from lower-case path to list
 * position. setConfiguration() fills both from indented lines and dump() turns the list back into
 * such lines. execute() splits a line into key and value, tries the fixed commands, then the Wi-Fi
 * keys, then the configuration paths. Queries and writes work on list positions taken from the
 * index, so whatever adds, removes or reorders entries must rebuild it.
 */
#include "tests/support/FluidNCBoard.h"

#include <QRegularExpression>
#include <cmath>

namespace GrblSim {

namespace {

// The running configuration of a three-axis board with TMC2590 drivers: the same machine as the
// GRBL settings of SettingsTable (travel 300 × 300 × 80 mm, 2500 mm/min, 250 mm/s²).
QList<QByteArray> defaultConfiguration()
{
    // This text is parsed by setConfiguration(), so the blanks decide the nesting and a bare
    // "key:" opens a section. The spelling of a value also fixes what can later be written to it:
    // "idle_ms: 250" takes integers, while "300.000" takes decimals.
    QList<QByteArray> lines = {
        "name: Vantrell Simulator",
        "board: Simulated TMC2590 board",
        "stepping:",
        "  engine: I2S_STATIC",
        "  idle_ms: 250",
        "  pulse_us: 4",
        "  dir_delay_us: 1",
        "  disable_delay_us: 0",
        "  segments: 12",
        "i2so:",
        "  bck_pin: gpio.22",
        "  data_pin: gpio.21",
        "  ws_pin: gpio.17",
        "spi:",
        "  miso_pin: gpio.19",
        "  mosi_pin: gpio.23",
        "  sck_pin: gpio.18",
        "sdcard:",
        "  cs_pin: gpio.5",
        "  card_detect_pin: NO_PIN",
        "  frequency_hz: 8000000",
        "kinematics:",
        "  Cartesian:",
        "axes:",
        "  shared_stepper_disable_pin: i2so.0",
        "  shared_stepper_reset_pin: NO_PIN",
        "  homing_runs: 2",
    };
    // What differs between the axes; the rest of their section is common. The names must stay
    // lower case x, y and z, because driverDiagnostics() looks up paths built from those letters.
    const struct
    {
        const char* name;
        const char* travel;
        const char* cycle;
        const char* limitPin;
        const char* chipSelect;
    } axes[] = {{"x", "300.000", "2", "gpio.35:low:pu", "i2so.3"},
                {"y", "300.000", "2", "gpio.34:low:pu", "i2so.11"},
                {"z", "80.000", "1", "gpio.39:low:pu", "i2so.19"}};
    // These lines stand at two blanks or deeper, so they become children of the "axes:" line
    // above; the unindented "control:" afterwards closes them. The closing "null_motor:" has no
    // value and no children: it is a section that queries as an empty reply.
    for (const auto& axis : axes) {
        lines << QByteArray("  ") + axis.name + ':'
              << "    steps_per_mm: 250.000"
              << "    max_rate_mm_per_min: 2500.000"
              << "    acceleration_mm_per_sec2: 250.000"
              << QByteArray("    max_travel_mm: ") + axis.travel
              << "    soft_limits: false"
              << "    homing:"
              << QByteArray("      cycle: ") + axis.cycle
              << "      allow_single_axis: true"
              << "      positive_direction: true"
              << "      mpos_mm: 0.000"
              << "      feed_mm_per_min: 25.000"
              << "      seek_mm_per_min: 500.000"
              << "      settle_ms: 250"
              << "      seek_scaler: 1.100"
              << "      feed_scaler: 1.100"
              << "    motor0:"
              << "      limit_neg_pin: NO_PIN"
              << QByteArray("      limit_pos_pin: ") + axis.limitPin
              << "      limit_all_pin: NO_PIN"
              << "      hard_limits: false"
              << "      pulloff_mm: 1.000"
              << "      tmc_2590:"
              << QByteArray("        cs_pin: ") + axis.chipSelect
              << "        spi_index: 1"
              << "        r_sense_ohms: 0.075"
              << "        run_amps: 1.500"
              << "        hold_amps: 0.500"
              << "        microsteps: 16"
              << "        stallguard: 0"
              << "        stallguard_debug: false"
              << "        toff_disable: 0"
              << "        toff_stealthchop: 5"
              << "        toff_coolstep: 3"
              << "        run_mode: StealthChop"
              << "        homing_mode: StealthChop"
              << "        use_enable: false"
              << "        step_pin: NO_PIN"
              << "        direction_pin: NO_PIN"
              << "        disable_pin: NO_PIN"
              << "        DRVCTRL: 516"
              << "        CHOPCONF: 590276"
              << "        SMARTEN: 655360"
              << "        SGCSCONF: 787743"
              << "        DRVCONF: 917520"
              << "    motor1:"
              << "      null_motor:";
    }
    lines << "control:";
    for (const char* pin : {"safety_door", "reset", "feed_hold", "cycle_start", "macro0", "macro1", "macro2",
                            "macro3", "fault", "estop"})
        lines << QByteArray("  ") + pin + "_pin: NO_PIN";
    lines << "coolant:"
          << "  flood_pin: i2so.6"
          << "  mist_pin: NO_PIN"
          << "  delay_ms: 0"
          << "probe:"
          << "  pin: gpio.36:low"
          << "  toolsetter_pin: NO_PIN"
          << "  check_mode_start: true"
          << "  hard_stop: false"
          << "macros:"
          << "  startup_line0: G21 G90"
          << "  macro0: G0 Z-1"
          << "start:"
          << "  must_home: true"
          << "  deactivate_parking: false"
          << "  check_limits: true"
          << "parking:"
          << "  enable: false"
          << "  axis: Z"
          << "  target_mpos_mm: -5.000"
          << "  rate_mm_per_min: 800.000"
          << "  pullout_distance_mm: 5.000"
          << "  pullout_rate_mm_per_min: 250.000"
          << "user_outputs:";
    for (int i = 0; i < 4; ++i)
        lines << "  analog" + QByteArray::number(i) + "_pin: NO_PIN"
              << "  analog" + QByteArray::number(i) + "_hz: 5000";
    for (int i = 0; i < 8; ++i)
        lines << "  digital" + QByteArray::number(i) + "_pin: NO_PIN";
    lines << "PWM:"
          << "  pwm_hz: 5000"
          << "  direction_pin: NO_PIN"
          << "  output_pin: i2so.7"
          << "  enable_pin: i2so.4"
          << "  disable_with_s0: false"
          << "  s0_with_disable: true"
          << "  spinup_ms: 2000"
          << "  spindown_ms: 2000"
          << "  tool_num: 0"
          << "  speed_map: 0=0.000% 1000=0.000% 24000=100.000%"
          << "  off_on_alarm: true"
          << "arc_tolerance_mm: 0.002"
          << "junction_deviation_mm: 0.010"
          << "verbose_errors: true"
          << "report_inches: false"
          << "enable_parking_override_control: false"
          << "use_line_numbers: false"
          << "planner_blocks: 16";
    return lines;
}

// Counts blanks but not tabs; a tab would end the count and become part of the key.
int leadingBlanks(const QByteArray& line)
{
    int n = 0;
    while (n < line.size() && line.at(n) == ' ')
        ++n;
    return n;
}

bool isBoolean(const QByteArray& text)
{
    return text == "true" || text == "false";
}

// A value written to a setting must read as the kind its current value has.
bool readsAs(const QByteArray& current, const QByteArray& text, QByteArray& stored)
{
    // There is no table of types: the kind is read off the text stored now. Storing in that same
    // form below is what keeps a setting's kind stable from one write to the next.
    static const QRegularExpression decimal(QStringLiteral("^-?\\d+\\.\\d+$"));
    static const QRegularExpression integer(QStringLiteral("^-?\\d+$"));
    const QString now = QString::fromLatin1(current);
    bool ok = false;
    if (decimal.match(now).hasMatch()) {
        const double v = text.toDouble(&ok);
        stored = QByteArray::number(v, 'f', 3);
        return ok && std::isfinite(v);
    }
    // "007" is stored as "7"; "1.5" and an empty text do not convert and are refused.
    if (integer.match(now).hasMatch()) {
        stored = QByteArray::number(text.toLongLong(&ok));
        return ok;
    }
    // The input may be in any case, "TRUE" is stored as "true".
    if (isBoolean(current)) {
        stored = text.toLower();
        return isBoolean(stored);
    }
    // Pins, names and modes are free text and go in unchecked, an empty text included.
    stored = text;
    return true;
}

} // namespace

// The order of the Wi-Fi keys is the order in which "$Sta" prints them, and their spelling here is
// the one printed. The configuration goes through setConfiguration() so that the path index exists
// before the first command.
FluidNCBoard::FluidNCBoard()
    : wifiSettings({{"Sta/SSID", "net"},
                    {"Sta/Password", "sim-secret-42"},
                    {"Sta/IPMode", "DHCP"},
                    {"Sta/IP", "192.168.4.20"},
                    {"Sta/Gateway", "192.168.4.1"},
                    {"Sta/Netmask", "255.255.255.0"},
                    {"WiFi/Mode", "STA"},
                    {"Hostname", "vantrell-sim"}}),
      accessPoints(R"({"AP_LIST":[{"SSID":"net","SIGNAL":"70","IS_PROTECTED":"1"},)"
                   R"({"SSID":"net2","SIGNAL":"45","IS_PROTECTED":"0"}]})")
{
    setConfiguration(defaultConfiguration());
}

FluidNCBoard::Reply FluidNCBoard::execute(const QByteArray& line)
{
    if (!line.startsWith('$'))
        return {};
    const QByteArray command = line.mid(1);
    // The first '=' splits the line, later ones belong to the value. A speed map such as "0=0.000%
    // 24000=100.000%" therefore arrives whole.
    const int equals = command.indexOf('=');
    const QByteArray key = equals < 0 ? command : command.left(equals);
    const QByteArray written = equals < 0 ? QByteArray() : command.mid(equals + 1);
    // A null pointer means a query and an empty text means a write of nothing, so "$CD" prints the
    // configuration while "$CD=" is refused.
    const QByteArray* value = equals < 0 ? nullptr : &written;
    const QByteArray lower = key.toLower();

    if (lower == "cd") {
        if (!value)
            return {true, 0, dump()};
        if (value->isEmpty())
            return {true, BadValue, {}};
        // Stores a snapshot: later writes to the configuration do not alter it, and saving under
        // the same name replaces it.
        saved.insert(*value, dump());
        return {true, 0, {}};
    }
    if (lower == "mi" && !value)
        return {true, 0, driverDiagnostics()};
    // Must come before the path lookup at the end, where the '/' in the name would make it an
    // unknown setting.
    if (lower == "config/filename") {
        if (!value)
            return {true, 0, {"$Config/Filename=" + fileName}};
        fileName = *value;
        return {true, 0, {}};
    }
    // Without Wi-Fi these names fall through: "$Sta/SSID" has a '/' and ends as an unknown
    // setting, while "$Sta" and "$Hostname" are returned as not handled.
    if (wifi) {
        if (lower == "wifi/listaps" && !value)
            return {true, 0, {accessPoints}};
        // Prints the keys below "Sta/"; the Wi-Fi mode and the host name are left out and must be
        // asked for by name.
        if (lower == "sta" && !value) {
            Reply reply{true, 0, {}};
            for (const WifiSetting& s : qAsConst(wifiSettings))
                if (s.key.toLower().startsWith("sta/"))
                    reply.lines.append('$' + s.key + '=' + s.value);
            return reply;
        }
        const int w = findWifi(lower);
        if (w >= 0)
            return wifiCommand(w, value);
    }
    // A configuration path; any other name with a '/' is a path the board does not know.
    if (byPath.contains(lower) || key.contains('/'))
        return configCommand(lower, value);
    // What is left, such as "$H" or "$110=500", goes back unhandled.
    return {};
}

// The path must already be lower case, as the keys of the index are.
FluidNCBoard::Reply FluidNCBoard::configCommand(const QByteArray& lowerPath, const QByteArray* value)
{
    const int entry = byPath.value(lowerPath, -1);
    if (entry < 0)
        return {true, UnknownSetting, {}};
    if (!value)
        return query(entry);
    return {true, setValue(entry, *value), {}};
}

// The index must come from findWifi(). Unlike configuration values, the new text is taken without
// any check of its kind.
FluidNCBoard::Reply FluidNCBoard::wifiCommand(int index, const QByteArray* value)
{
    WifiSetting& s = wifiSettings[index];
    if (!value)
        return {true, 0, {'$' + s.key + '=' + s.value}};
    s.value = *value;
    return {true, 0, {}};
}

// A value prints as "$<path>=<value>"; a section prints its lines, indented from its own level.
FluidNCBoard::Reply FluidNCBoard::query(int entry) const
{
    const Entry& e = entries.at(entry);
    if (!e.section)
        return {true, 0, {'$' + e.path + '=' + e.value}};
    Reply reply{true, 0, {}};
    // Document order puts the descendants of an entry directly behind it, so the first entry that
    // is no deeper ends the section.
    for (int i = entry + 1; i < entries.size() && entries.at(i).depth > e.depth; ++i) {
        const Entry& child = entries.at(i);
        // Direct children print without indentation. For "$axes/x", at depth 1, "homing:" at depth
        // 2 gets 0 blanks and its "cycle" at depth 3 gets 2.
        reply.lines.append(QByteArray(2 * (child.depth - e.depth - 1), ' ') + child.key + ':'
                           + (child.section ? QByteArray() : ' ' + child.value));
    }
    return reply;
}

// Returns 0 or the error number. A write changes neither path nor position, so the index stays
// valid.
int FluidNCBoard::setValue(int entry, const QByteArray& text)
{
    Entry& e = entries[entry];
    if (e.section)
        return UnknownSetting;
    QByteArray stored;
    // The text goes to a local first, since readsAs() may fill it even when it refuses; the entry
    // keeps its old value then.
    if (!readsAs(e.value, text, stored))
        return BadValue;
    e.value = stored;
    return 0;
}

// Indentation comes from the depth, not from the lines once read in: a configuration loaded with
// four blanks per level prints with two.
QList<QByteArray> FluidNCBoard::dump() const
{
    QList<QByteArray> lines;
    lines.reserve(entries.size());
    for (const Entry& e : entries)
        lines.append(QByteArray(2 * e.depth, ' ') + e.key + ':' + (e.section ? QByteArray() : ' ' + e.value));
    return lines;
}

void FluidNCBoard::setConfiguration(const QList<QByteArray>& lines)
{
    // Replaces the configuration alone; saved files, file name and Wi-Fi settings stay.
    entries.clear();
    // Indentations of the open sections, outermost first.
    QList<int> open;
    for (const QByteArray& line : lines) {
        const int indent = leadingBlanks(line);
        const QByteArray text = line.mid(indent);
        const int colon = text.indexOf(':');
        // Skips blank lines, lines without a colon and lines that start with one. They leave the
        // open sections as they were.
        if (colon <= 0)
            continue;
        // Closes whatever is not less indented than this line. With 0, 2 and 4 open, a line at 2
        // removes 4 and 2, leaving depth 1.
        while (!open.isEmpty() && open.last() >= indent)
            open.removeLast();
        Entry e;
        e.depth = open.size();
        e.key = text.left(colon);
        // The split is at the first colon, so "limit_pos_pin: gpio.35:low:pu" keeps
        // "gpio.35:low:pu" as its value.
        e.value = text.mid(colon + 1).trimmed();
        e.section = e.value.isEmpty();
        // The path of the parent: the last entry one level up.
        for (int i = entries.size() - 1; i >= 0 && e.depth > 0; --i) {
            // The nearest earlier entry one level up is the parent, since anything between the two
            // lies deeper or beside this entry.
            if (entries.at(i).depth == e.depth - 1) {
                e.path = entries.at(i).path + '/';
                break;
            }
        }
        e.path += e.key;
        entries.append(e);
        // Value lines are pushed as well as sections; the next line at the same indentation
        // removes them again.
        open.append(indent);
    }
    // Has to follow the last append, as the index stores list positions.
    reindex();
}

QByteArray FluidNCBoard::value(const QByteArray& path) const
{
    const int entry = byPath.value(path.toLower(), -1);
    return entry < 0 ? QByteArray() : entries.at(entry).value;
}

QByteArray FluidNCBoard::wifiSetting(const QByteArray& key) const
{
    const int w = findWifi(key.toLower());
    return w < 0 ? QByteArray() : wifiSettings.at(w).value;
}

// One line per axis whose motor has a TMC2590 driver: its status word.
QList<QByteArray> FluidNCBoard::driverDiagnostics() const
{
    QList<QByteArray> lines;
    for (const char axis : {'x', 'y', 'z'}) {
        const QByteArray section = QByteArray("axes/") + axis + "/motor0/tmc_2590";
        // An axis drops out of the report when the loaded configuration has no such section under
        // its motor0.
        if (!byPath.contains(section))
            continue;
        // Status words are kept under the upper-case letter. An axis without one reports 0, as in
        // "[MSG:INFO: X Axis Diag:0]".
        const char letter = char(axis - 'a' + 'A');
        lines.append(QByteArray("[MSG:INFO: ") + letter + " Axis Diag:"
                     + QByteArray::number(driverStatus.value(letter, 0)) + ']');
    }
    return lines;
}

// The argument must be lower case; the stored keys are lowered here for the comparison.
int FluidNCBoard::findWifi(const QByteArray& lowerKey) const
{
    for (int i = 0; i < wifiSettings.size(); ++i)
        if (wifiSettings.at(i).key.toLower() == lowerKey)
            return i;
    return -1;
}

// When two paths are equal apart from case, the later entry wins in lookups, though dump() still
// prints both.
void FluidNCBoard::reindex()
{
    byPath.clear();
    for (int i = 0; i < entries.size(); ++i)
        byPath.insert(entries.at(i).path.toLower(), i);
}

} // namespace GrblSim
