// Feeds arbitrary text through the reader of the DXF converter's result file, line by line as
// the file reader hands them over, and checks what a kept line gives: one point per two parts.
#include "sketchvane/model/LineImporter.h"

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    LineImporter importer;
    for (const QByteArray& line : input.split('\n')) {
        const QString text = QString::fromUtf8(line + '\n');
        QPolygonF polyline;
        const bool kept = LineImporter::parseLine(text, "fuzz", polyline);
        const int parts = text.count(QLatin1Char(';')) + 1;
        if (kept && polyline.size() > parts)
            std::abort();
        importer.processLine(text);
    }
    if (importer.getLines().size() > input.count('\n') + 1)
        std::abort();
    return 0;
}
