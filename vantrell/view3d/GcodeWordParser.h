#pragma once

#include <QMap>
#include <QString>
#include <QVector>

// One line of G-code as a record of its address words, for everything that reads the numbers of
// a program outside the job runner: the tool-path geometry, the previews, the normaliser and the
// converters. It never rejects a line; what it cannot read becomes 0.
//
// Cutting the line: the text is upper-cased; a new word starts at every character whose low byte
// is one of F G I J K L M N P R S T X Y Z, once the current word holds something other than
// blanks. White space inside a word is dropped ("X 10" is X10); any other character, the letters
// A to E among them, stays in the current word ("X1A5" reads X = 0). An opening bracket ends the
// line once it has a first word, so "G0 X1 (safe)" reads G0 X1 while "(ABC)G0" gives the words
// "(ABC)" and "G0". A semicolon ends the line wherever it stands ("; Type: Pocket" has no
// words). The last word keeps one trailing blank ("G0 " alone is the command "G0 ").
// A word's key is its first character, its value the rest read as a C-locale number (surrounding
// white space ignored; 0 when it is not a finite number); a later word under the same key
// replaces the earlier value ("G90 G1 X5" has G = 1).
//
// A program holds one record per line, so the record stores the line's text and its few words
// compactly (keys and values in a small array, an overflow list for lines with many letters);
// getWords builds the map on demand.
class GcodeWordParser
{
public:
    // The empty record: no words, an empty command and a null line.
    GcodeWordParser() = default;
    // Parses the text; never fails. Producers skip empty lines before building a record.
    explicit GcodeWordParser(const QString& text);

    // The text handed to the constructor: letter case, comments and blanks included.
    QString getLine() const { return line; }
    // One entry per distinct word key: the key as a one-character string and its last value.
    QMap<QString, float> getWords() const;
    // The first word of the upper-cased line exactly as it was cut ("G01", "N10", "G0 ").
    QString getCommand() const;

    // Whether some word has the key, and the value under it (0 when there is none); the same
    // answers as getWords, without building the map.
    bool contains(QChar key) const;
    float value(QChar key) const;
    // Whether the line has an X, Y or Z word.
    bool hasAxis() const;
    // The motion a G word of the line sets, by the integer part of the G value (G01 and G1.5 are
    // both a feed move); NoMotion without a G word or with any other code.
    enum Motion { NoMotion = -1, Rapid = 0, Feed = 1, ArcClockwise = 2, ArcCounterClockwise = 3 };
    Motion motion() const;
    // 20 or 21 when one of the line's G words is G20 or G21 (the later one counts), also when a
    // later G word hides it from getWords ("G17 G20 G90" has G = 90 and unit word 20); else 0.
    int unitWord() const { return unit; }

private:
    struct Entry
    {
        char16_t key;
        float value;
    };
    // Most lines have at most this many distinct keys ("G1 X.. Y.. Z.. F..").
    static constexpr int InlineWords = 5;

    void store(char16_t key, float value);
    // The index of the key among the stored words, -1 when absent.
    int indexOf(char16_t key) const;
    char16_t keyAt(int index) const;
    float valueAt(int index) const;

    QString line;
    // Words beyond the inline ones; empty (and unallocated) for most lines.
    QVector<Entry> moreWords;
    float values[InlineWords] = {};
    char16_t keys[InlineWords] = {};
    quint8 wordCount = 0;
    quint8 unit = 0;
};
