#include "vantrell/app/GcodeTextReader.h"

#include <QIODevice>
#include <QStringView>
#include <QTextCodec>
#include <QTextDecoder>

namespace {

// A character that text files do not hold: C0 controls but tab, line feed, vertical tab, form
// feed and carriage return, and DEL.
bool isControl(ushort c)
{
    return (c < 0x20 && (c < '\t' || c > '\r')) || c == 0x7F;
}

} // namespace

GcodeTextReader::GcodeTextReader(QIODevice* device, qint64 blockSize) : device(device), blockSize(blockSize) {}

GcodeTextReader::~GcodeTextReader() = default;

bool GcodeTextReader::readLine(QString& line)
{
    int start = 0;
    int length = 0;
    if (!nextLine(start, length))
        return false;
    line = buffer.mid(start, length);
    return true;
}

int GcodeTextReader::readLines(QString& text, int count)
{
    int start = 0;
    int length = 0;
    int read = 0;
    while (read < count && nextLine(start, length)) {
        if (read > 0)
            text += QLatin1Char('\n');
        text += QStringView(buffer).mid(start, length);
        ++read;
    }
    return read;
}

bool GcodeTextReader::nextLine(int& start, int& length)
{
    while (text) {
        const int end = findLineEnd();
        if (!text)
            break;
        if (end >= 0) {
            const int endLength = lineEndLength(end);
            if (endLength > 0) {
                start = pos;
                length = end - pos;
                pos = end + endLength;
                scanned = pos;
                ++number;
                return true;
            }
            // A "\r" at the end of what is buffered: the text behind it decides.
            scanned = end;
        } else if (atEnd) {
            // The last line, without a line end.
            if (pos == buffer.size())
                return false;
            start = pos;
            length = buffer.size() - pos;
            pos = scanned = buffer.size();
            ++number;
            return true;
        } else {
            scanned = buffer.size();
        }
        fill();
    }
    return false;
}

void GcodeTextReader::fill()
{
    // What was handed out goes; an unfinished line stays and grows.
    if (pos > 0) {
        buffer.remove(0, pos);
        scanned -= pos;
        pos = 0;
    }
    const QByteArray block = device->read(blockSize);
    if (block.isEmpty()) {
        atEnd = true;
        return;
    }
    if (!decoder)
        decoder.reset(QTextCodec::codecForUtfText(block, QTextCodec::codecForLocale())->makeDecoder());
    buffer += decoder->toUnicode(block);
}

int GcodeTextReader::findLineEnd()
{
    const QChar* s = buffer.constData();
    for (int i = scanned; i < buffer.size(); ++i) {
        const ushort c = s[i].unicode();
        if (c == '\n' || c == '\r')
            return i;
        if (isControl(c)) {
            text = false;
            ++number;
            return -1;
        }
    }
    return -1;
}

int GcodeTextReader::lineEndLength(int end) const
{
    const QChar* s = buffer.constData();
    const int size = buffer.size();
    if (s[end] == QLatin1Char('\n'))
        return 1;
    // "\r", "\r\n" or "\r\r\n": up to two characters behind the "\r" tell them apart.
    if (end + 1 >= size)
        return atEnd ? 1 : 0;
    if (s[end + 1] == QLatin1Char('\n'))
        return 2;
    if (s[end + 1] != QLatin1Char('\r'))
        return 1;
    if (end + 2 >= size)
        return atEnd ? 1 : 0;
    return s[end + 2] == QLatin1Char('\n') ? 3 : 1;
}
