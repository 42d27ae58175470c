// Feeds arbitrary bytes through the reader of G-code text files, in blocks of 1 to 8 bytes (the
// first input byte chooses), so that line ends and characters are cut at every place, and checks
// it against a plain reading of its rules: the whole text decoded, the lines cut at their ends,
// the first control character found.
#include "vantrell/app/GcodeTextReader.h"

#include <QBuffer>
#include <QTextCodec>
#include <QTextDecoder>
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool isControl(QChar c)
{
    const ushort u = c.unicode();
    return (u < 0x20 && u != '\t' && u != '\n' && u != 0x0B && u != '\f' && u != '\r') || u == 0x7F;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int blockSize = data[0] % 8 + 1;
    QByteArray bytes(reinterpret_cast<const char*>(data) + 1, int(size) - 1);

    // The decoder keeps a character cut at a block's end for the next block, so the reference
    // decodes the same blocks.
    QString text;
    if (!bytes.isEmpty()) {
        QTextCodec* codec = QTextCodec::codecForUtfText(bytes.left(blockSize), QTextCodec::codecForLocale());
        QScopedPointer<QTextDecoder> decoder(codec->makeDecoder());
        for (int i = 0; i < bytes.size(); i += blockSize)
            text += decoder->toUnicode(bytes.mid(i, blockSize));
    }
    // Cut at the first of "\r\r\n", "\r\n", "\r", "\n" that matches at each place. (Not by a
    // regular expression: the text may hold lone surrogates, which it refuses.) A line end
    // closes its line; nothing after the last one is no line.
    QStringList lines;
    QString current;
    for (int i = 0; i < text.size(); ++i) {
        const QStringRef rest = text.midRef(i);
        int end = 0;
        for (const char* candidate : {"\r\r\n", "\r\n", "\r", "\n"}) {
            if (rest.startsWith(QLatin1String(candidate))) {
                end = int(qstrlen(candidate));
                break;
            }
        }
        if (end == 0) {
            current += text.at(i);
            continue;
        }
        lines.append(current);
        current.clear();
        i += end - 1;
    }
    if (!current.isEmpty())
        lines.append(current);
    int controlLine = 0;
    for (int i = 0; i < lines.size() && controlLine == 0; ++i)
        if (std::any_of(lines.at(i).cbegin(), lines.at(i).cend(), isControl))
            controlLine = i + 1;

    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    GcodeTextReader reader(&device, blockSize);
    QStringList read;
    QString line;
    while (reader.readLine(line))
        read.append(line);
    if (controlLine == 0) {
        require(reader.isText());
        require(read == lines);
        require(reader.lineNumber() == lines.size());
    } else {
        require(!reader.isText());
        require(reader.lineNumber() == controlLine);
        require(read == lines.mid(0, controlLine - 1));
    }
    require(!reader.readLine(line));
    return 0;
}
