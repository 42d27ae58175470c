/*
 * Holds numbered controller settings in a map sorted by number, each with its value and the way it
 * is printed. The defaults supply both; later changes replace only the value, so a setting keeps
 * its format in the listing.
 */
#include "tests/support/SettingsTable.h"

namespace GrblSim {

namespace {

struct Default
{
    int number;
    double value;
    bool decimal;
};

const Default defaults[] = {
    {0, 10, false},     {1, 25, false},      {2, 0, false},       {3, 0, false},
    {4, 0, false},      {5, 0, false},       {6, 0, false},       {10, 1, false},
    {11, 0.010, true},  {12, 0.002, true},   {13, 0, false},      {20, 0, false},
    {21, 0, false},     {22, 1, false},      {23, 0, false},      {24, 25, true},
    {25, 500, true},    {26, 250, false},    {27, 1, true},       {30, 1000, false},
    {31, 0, false},     {32, 0, false},      {100, 250, true},    {101, 250, true},
    {102, 250, true},   {110, 2500, true},   {111, 2500, true},   {112, 2500, true},
    {120, 250, true},   {121, 250, true},    {122, 250, true},    {130, 300, true},
    {131, 300, true},   {132, 80, true},
};

} // namespace

SettingsTable::SettingsTable()
{
    restoreDefaults();
}

void SettingsTable::restoreDefaults()
{
    // Also removes numbers that setValue() added beyond the defaults.
    settings.clear();
    for (const Default& d : defaults)
        settings.insert(d.number, {d.value, d.decimal});
}

void SettingsTable::setValue(int number, double value)
{
    // An unknown number gets a new entry, printed as a whole number.
    settings[number].value = value;
}

Axes SettingsTable::axes(int first) const
{
    // A missing setting reads as 0.
    return {value(first), value(first + 1), value(first + 2)};
}

QList<QByteArray> SettingsTable::listing() const
{
    QList<QByteArray> lines;
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        const Setting& s = it.value();
        // Rounding affects only the text: 12.5 stored under 1 is listed as "$1=13", while value(1)
        // remains 12.5.
        lines.append('$' + QByteArray::number(it.key()) + '='
                     + (s.decimal ? QByteArray::number(s.value, 'f', 3) : QByteArray::number(qRound(s.value))));
    }
    return lines;
}

} // namespace GrblSim
