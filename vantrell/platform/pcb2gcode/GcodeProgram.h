#pragma once

#include <QByteArray>
#include <QString>

namespace PcbStandin {

// The text of one output program: lines of absolute G00/G01 moves with X, Y and Z only, feeds
// on lines of their own, comments in brackets. Values are given in millimetres and written in
// the output unit; the largest coordinate written is kept, so that a board beyond the
// machine's reach is refused rather than written.
class GcodeProgram
{
public:
    explicit GcodeProgram(bool metric);

    void line(const QString& text);
    void comment(const QString& text);
    // The unit, absolute coordinates and feed per minute, one line each.
    void modes();
    void rapidZ(double z);
    void rapidXY(double x, double y);
    void feed(double rate);
    // "S…": revolutions per minute, the same in every unit.
    void speed(double rpm);
    // "M3" and a second's wait for the spindle to reach its speed.
    void spindleOn();
    void cutZ(double z);
    void cutXY(double x, double y);
    // A number in the output unit.
    QString number(double mm) const;
    // "X… Y…" of a point, kept for the largest coordinate.
    QString position(double x, double y);

    QByteArray text() const { return program; }
    int lineCount() const { return lines; }
    // The largest |X| or |Y| written, in millimetres.
    double largestCoordinate() const { return largest; }

private:
    QString xy(double x, double y);

    bool metric;
    QByteArray program;
    int lines = 0;
    double largest = 0;
};

} // namespace PcbStandin
