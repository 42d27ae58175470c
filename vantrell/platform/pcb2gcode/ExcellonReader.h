#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <QVector>

#include <map>

namespace PcbStandin {

// Reads an Excellon drill file into its tools and holes, in millimetres. Reads the M48 header
// (INCH/METRIC with LZ or TZ, M71/M72, ";FILE_FORMAT=a:b"), tools "T<n>[F…][S…]C<d>" in the
// header or the body, tool selection and holes with or without a decimal point, coordinates
// kept from the last hole where one is left out. Refuses routing, repeated patterns and other
// body commands it does not read, saying what and where.
class ExcellonReader
{
public:
    struct Tool
    {
        int number = 0;
        double diameter = 0;   // mm
        QVector<QPointF> holes; // mm, in file order
    };

    // Reads the whole file; false with errorText() when it cannot be read as a whole.
    bool read(const QByteArray& text);
    QString errorText() const { return error; }
    // The tools that drill holes, in the order of their first hole.
    QVector<Tool> tools() const;

private:
    bool line(const QByteArray& text);
    bool unitLine(const QByteArray& text);
    bool toolLine(const QByteArray& text);
    bool holeLine(const QByteArray& text);
    bool coordinate(const QByteArray& number, double& mm);
    bool fail(const QString& message);

    QString error;
    int lineNumber = 0;
    bool inHeader = false;
    bool ended = false;
    double mmPerUnit = 25.4;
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
