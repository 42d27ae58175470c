#pragma once

#include <QString>

#include <memory>

class QIODevice;
class QTextDecoder;

// Reads a G-code file as text, line by line, a block at a time. The text is UTF-8 or UTF-16 (or
// UTF-32) when it starts with a byte-order mark, else in the system's text codec. "\n", "\r\n",
// "\r\r\n" and a lone "\r" each end a line, as a line ends on the controller, and no line keeps a
// "\r". A NUL byte or another control character (anything below a blank but tab, line and page
// ends, and DEL) means the file is not text: a binary file, or UTF-16 without a byte-order mark,
// whose ASCII characters come with NUL bytes.
class GcodeTextReader
{
public:
    // Bytes read at a time: large enough to keep reading cheap, small enough that a large file
    // is never held whole.
    static constexpr qint64 DefaultBlockSize = 1 << 20;

    // blockSize: other sizes only for tests, which cut lines and characters at many places.
    explicit GcodeTextReader(QIODevice* device, qint64 blockSize = DefaultBlockSize);
    ~GcodeTextReader();

    // The next line without its line end; false at the end of the file, and at a line that holds
    // a control character (isText() then tells).
    bool readLine(QString& line);
    // Reads up to count lines and appends them to text, each but the first after a "\n" (which no
    // line holds); the number of lines read, 0 where readLine gives false.
    int readLines(QString& text, int count);
    // False once a line held a control character.
    bool isText() const { return text; }
    // The number (from 1) of the line last read or, after a control character, of its line.
    int lineNumber() const { return number; }

private:
    // Where the next line stands in the buffer (until the next read); false where readLine
    // gives false.
    bool nextLine(int& start, int& length);
    // Reads and decodes the next block behind what is buffered; sets atEnd when there is none.
    void fill();
    // The index of the next "\r" or "\n" from scanned on, -1 when the buffer holds none; clears
    // text at a control character before it.
    int findLineEnd();
    // The length of the line end that starts at index end; 0 while more text must be read to
    // tell.
    int lineEndLength(int end) const;

    QIODevice* device;
    qint64 blockSize;
    std::unique_ptr<QTextDecoder> decoder;
    // Decoded text not yet handed out: the next line starts at pos, and the text before
    // scanned holds no line end.
    QString buffer;
    int pos = 0;
    int scanned = 0;
    bool atEnd = false;
    bool text = true;
    int number = 0;
};
