#pragma once

#include <QByteArray>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>
#include <QVector>

#include <map>

namespace PcbStandin {

// Reads an Excellon drill file into its tools, holes and slots, in millimetres. Reads the M48
// header (INCH/METRIC with LZ or TZ, M71/M72, ";FILE_FORMAT=a:b"), tools "T<n>[F…][S…]C<d>" in
// the header or the body, tool selection, a zero set at the origin (G93X0Y0), holes with or
// without a decimal point, coordinates kept from the last hole where one is left out, and slots
// "X…Y…G85X…Y…" (oval holes). A tool's size is in the unit in force where it is defined; sizes
// defined before the file names any unit are in the first unit it names (writers put M71 or M72
// after the header), in inches when it names none. A unit named later changes neither. Refuses
// tool sizes beyond any drill bit, routing, repeated patterns and other body commands it does
// not read, saying what and where.
class ExcellonReader
{
public:
    struct Tool
    {
        int number = 0;
        double diameter = 0;   // mm
        QVector<QPointF> holes; // mm, in file order
        QVector<QLineF> slotLines; // mm: the centre line of each slot, in file order
    };
    // The largest drill bit, in millimetres.
    static constexpr double kLargestDrillMm = 10;

    // Reads the whole file; false with errorText() when it cannot be read as a whole.
    bool read(const QByteArray& text);
    QString errorText() const { return error; }
    // The tools that drill holes or slots, in the order of their first one.
    QVector<Tool> tools() const;

private:
    bool line(const QByteArray& text);
    bool unitLine(const QByteArray& text);
    // The unit from here on: 1 for millimetres, 25.4 for inches. Sizes waiting for a unit take it.
    bool setUnit(double unit);
    bool setDiameter(Tool& tool, double size, double unit, int definedAt, const QByteArray& text);
    bool toolLine(const QByteArray& text);
    bool holeLine(const QByteArray& text);
    bool coordinate(const QByteArray& number, double& mm);
    bool fail(const QString& message);

    QString error;
    int lineNumber = 0;
    bool inHeader = false;
    bool ended = false;
    double mmPerUnit = 25.4;
    bool unitNamed = false;
    // Sizes defined before the file named a unit, in file order.
    struct PendingSize
    {
        int tool;
        double size;
        int line;
        QByteArray text;
    };
    QVector<PendingSize> pending;
    bool leadingZerosKept = false;
    int integers = 2;
    int decimals = 4;
    bool formatGiven = false;
    std::map<int, Tool> known;
    QVector<int> order;
    int current = -1;
    double x = 0;
    double y = 0;
};

} // namespace PcbStandin
