#pragma once

#include "tests/support/SimAxes.h"

#include <QByteArray>
#include <QList>
#include <QMap>

namespace GrblSim {

// The controller's "$N" settings, with the values of a small three-axis machine.
class SettingsTable
{
public:
    SettingsTable();

    void restoreDefaults();
    bool contains(int number) const { return settings.contains(number); }
    double value(int number) const { return settings.value(number).value; }
    void setValue(int number, double value);
    // Three axis settings from `first`: 110 maximum rates (mm/min), 120 accelerations,
    // 130 maximum travels (mm).
    Axes axes(int first) const;
    // "$0=10", "$11=0.010", … in number order, as "$$" prints them.
    QList<QByteArray> listing() const;

private:
    struct Setting
    {
        double value = 0;
        bool decimal = false; // printed with three decimals
    };
    QMap<int, Setting> settings;
};

} // namespace GrblSim
