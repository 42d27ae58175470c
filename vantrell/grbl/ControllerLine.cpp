/*
 * Reads command lines the way the controller does, to split them into G-code words or to tell
 * homing, reset and setting commands. The public functions judge the characters that readLine
 * copies into a stack buffer, so blanks, comments and letter case are settled before anything is
 * compared. The checks for resets and setting writes ask maySystemCommand first, which turns
 * program lines away before anything is copied.
 */
#include "vantrell/grbl/ControllerLine.h"

#include <cctype>
#include <cstdlib>

namespace GRBL {

namespace {

// The characters the controller keeps of a line, raised; at most `size` of them.
int readLine(const QByteArray& line, char* out, int size)
{
    int n = 0;
    bool inComment = false;
    for (const char c : line) {
        // Tested first, so a ";" inside parentheses ends nothing; a comment left open swallows the
        // rest of the line.
        if (inComment) {
            inComment = c != ')';
        } else if (c == '(') {
            inComment = true;
        } else if (c == ';') {
            break;
        } else if (uchar(c) > ' ') {
            if (n == size)
                break;
            out[n++] = char(std::toupper(uchar(c)));
        }
    }
    return n;
}

constexpr int ReadLength = 256; // beyond any line the controller takes

// The line may be a "$" command: its first character the controller keeps is '$' or it begins
// with a comment. Program lines are told at their first character, without reading them.
bool maySystemCommand(const QByteArray& line)
{
    for (const char c : line) {
        if (uchar(c) > ' ')
            return c == '$' || c == '(';
    }
    return false;
}

} // namespace

ControllerLine::Words ControllerLine::gcodeWords(const QByteArray& line)
{
    Words words;
    char read[ReadLength + 1];
    const int n = readLine(line, read, ReadLength);
    if (n == 0 || read[0] == '$')
        return words;
    for (int i = 0; i < n;) {
        const char letter = read[i++];
        const int start = i;
        while (i < n && (std::isdigit(uchar(read[i])) || read[i] == '.' || read[i] == '-' || read[i] == '+'))
            ++i;
        char number[ReadLength + 1];
        const int length = i - start;
        // The copy ends the number with its last character: read straight from "G0X10", strtod
        // would take "0X10" as hexadecimal 16.
        std::copy(read + start, read + i, number);
        number[length] = '\0';
        char* end = nullptr;
        const double value = length > 0 ? std::strtod(number, &end) : 0;
        // A letter without a number gets 0 and is not readable; neither is "X1-2", where strtod
        // stops at the "-" with 1.
        words.append({letter, value, length > 0 && end == number + length});
    }
    return words;
}

bool ControllerLine::isHoming(const QByteArray& line)
{
    // Two characters are enough: readLine stops there, so "$H" and "$HX" both match.
    char read[2];
    return readLine(line, read, 2) == 2 && read[0] == '$' && read[1] == 'H';
}

bool ControllerLine::isReset(const QByteArray& line)
{
    if (!maySystemCommand(line))
        return false;
    // More room than the six characters wanted, so a longer line gives another count and fails.
    char read[8];
    const int n = readLine(line, read, 8);
    return n == 6 && QByteArray::fromRawData(read, 5) == "$RST=" && (read[5] == '$' || read[5] == '#' || read[5] == '*');
}

bool ControllerLine::mayReset(const QByteArray& line)
{
    if (!maySystemCommand(line))
        return false;
    char read[3];
    return (readLine(line, read, 3) == 2 && read[0] == '$' && read[1] == 'C') || isReset(line);
}

bool ControllerLine::settingWrite(const QByteArray& line, int* number, double* value)
{
    if (!maySystemCommand(line))
        return false;
    char read[ReadLength + 1];
    const int n = readLine(line, read, ReadLength);
    read[n] = '\0';
    if (n < 4 || read[0] != '$' || !std::isdigit(uchar(read[1])))
        return false;
    char* end = nullptr;
    const long setting = std::strtol(read + 1, &end, 10);
    // An empty value, as in "$10=", must fail here: strtod would make it 0 with nothing left over.
    if (*end != '=' || end[1] == '\0')
        return false;
    char* valueEnd = nullptr;
    const double v = std::strtod(end + 1, &valueEnd);
    if (*valueEnd != '\0')
        return false;
    *number = int(setting);
    *value = v;
    return true;
}

} // namespace GRBL
