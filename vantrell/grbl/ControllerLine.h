#pragma once

#include <QByteArray>
#include <QVarLengthArray>

namespace GRBL {

// A command line as the controller reads it: blanks and control characters dropped, comments in
// "( )" and after ";" dropped, letters raised.
class ControllerLine
{
public:
    struct Word
    {
        char letter;
        double value;
        bool readable; // the value is a number in full
    };
    // A line holds a few words: kept off the heap.
    using Words = QVarLengthArray<Word, 12>;

    // The G-code words of the line, each letter with the number after it; none for a "$" line
    // (a system command). Allocates nothing for lines of usual length.
    static Words gcodeWords(const QByteArray& line);
    // "$H", "$HX", …: a homing cycle, during which the controller sends no status report.
    static bool isHoming(const QByteArray& line);
    // "$RST=$", "$RST=#", "$RST=*": settings written to EEPROM, then the controller resets itself.
    // Costs a glance for a line that is no "$" command.
    static bool isReset(const QByteArray& line);
    // A line after whose answer the controller may reset itself: "$RST=…", or "$C" (check mode
    // off resets it, as after "$RST="). A glance for a line that is no "$" command.
    static bool mayReset(const QByteArray& line);
    // "$N=value" writing a numbered setting: its number and value. A glance for other lines.
    static bool settingWrite(const QByteArray& line, int* number, double* value);
};

} // namespace GRBL
