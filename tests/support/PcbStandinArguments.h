#pragma once

#include <QString>
#include <QStringList>

// The options the PCB page's layer records give, as the converter passes them to the PCB layer
// program (after the layer switch and the input file): 5 mm safe height, 300 mm/min, 12000 rpm;
// copper 0.1 mm off the copper with one extra pass, drill 2.1 mm deep, outline 1.6 mm deep with
// a 2 mm cutter, 0.5 mm a pass and four 0.7 mm tabs.
namespace PcbStandinArguments {

inline QStringList copper()
{
    return {QStringLiteral("--metric"), QStringLiteral("--metricoutput"), QStringLiteral("--zsafe"), QStringLiteral("5.00"),
            QStringLiteral("--zchange"), QStringLiteral("30"), QStringLiteral("--zwork"), QStringLiteral("-0.10"),
            QStringLiteral("--offset"), QStringLiteral("0.10"), QStringLiteral("--mill-feed"), QStringLiteral("300.00"),
            QStringLiteral("--mill-vertfeed"), QStringLiteral("150.00"), QStringLiteral("--extra-passes"), QStringLiteral("1"),
            QStringLiteral("--vectorial"), QStringLiteral("--mill-speed"), QStringLiteral("12000")};
}

inline QStringList drill()
{
    return {QStringLiteral("--metric"), QStringLiteral("--metricoutput"), QStringLiteral("--zsafe"), QStringLiteral("5.00"),
            QStringLiteral("--zchange"), QStringLiteral("30"), QStringLiteral("--zdrill"), QStringLiteral("-2.10"),
            QStringLiteral("--drill-feed"), QStringLiteral("300.00"), QStringLiteral("--drill-speed"), QStringLiteral("12000"),
            QStringLiteral("--nog81"), QStringLiteral("--optimise"), QStringLiteral("--vectorial")};
}

inline QStringList outline()
{
    return {QStringLiteral("--metric"), QStringLiteral("--metricoutput"), QStringLiteral("--zsafe"), QStringLiteral("5.00"),
            QStringLiteral("--zchange"), QStringLiteral("30"), QStringLiteral("--zcut"), QStringLiteral("-1.60"),
            QStringLiteral("--cutter-diameter"), QStringLiteral("2.00"), QStringLiteral("--cut-feed"), QStringLiteral("300.00"),
            QStringLiteral("--cut-speed"), QStringLiteral("12000"), QStringLiteral("--cut-infeed"), QStringLiteral("0.50"),
            QStringLiteral("--bridgesnum"), QStringLiteral("4"), QStringLiteral("--bridges"), QStringLiteral("0.7"),
            QStringLiteral("--zbridges"), QStringLiteral("-0.90"), QStringLiteral("--optimise"), QStringLiteral("--vectorial")};
}

} // namespace PcbStandinArguments
