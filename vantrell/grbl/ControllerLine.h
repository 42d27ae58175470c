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
    static bool isReset(const QByteArray& line);
};

} // namespace GRBL
