#pragma once

#include <QPolygonF>
#include <QString>
#include <QVector>

// Reads the DXF converter's result file: one polyline per line, its coordinates x1;y1;x2;y2;…
// separated by ";" (empty parts skipped, so a trailing ";" is allowed). A line with an odd
// number of parts is dropped with a debug line; an empty line gives an empty polyline. Numbers
// that do not read as numbers count as 0. Points keep y as the file has it (pointing up).
class LineImporter
{
public:
    LineImporter() = default;

    // Reads every line of the file and appends its polyline; false when the file cannot be
    // opened (nothing changes then).
    bool load(const QString& path);
    // Parses one line and appends its polyline.
    void processLine(const QString& line);
    QVector<QPolygonF> getLines() const { return polylines; }

    // One line's polyline in file coordinates; false for a line with an odd number of parts,
    // which is logged under `tag`.
    static bool parseLine(const QString& line, const char* tag, QPolygonF& polyline);
    // Every line of the file through parseLine, appended to `polylines`; false when the file
    // cannot be opened.
    static bool readFile(const QString& path, const char* tag, QVector<QPolygonF>& polylines);

private:
    QVector<QPolygonF> polylines;
};
