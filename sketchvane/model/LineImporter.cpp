/*
 * Turns text lines into polylines: load and readFile feed a file line by line to parseLine,
 * processLine feeds it a single one, and results are appended in order. Nothing clears the list,
 * so a second load adds to the first.
 */
#include "sketchvane/model/LineImporter.h"

#include "sketchvane/model/ModelLog.h"

#include <QFile>
#include <QStringList>

bool LineImporter::load(const QString& path)
{
    return readFile(path, "LineImporter::processLine", polylines);
}

void LineImporter::processLine(const QString& line)
{
    QPolygonF polyline;
    if (parseLine(line, "LineImporter::processLine", polyline))
        polylines.append(polyline);
}

bool LineImporter::parseLine(const QString& line, const char* tag, QPolygonF& polyline)
{
    // For "0;0;10;5;" and a line end the parts are 0, 0, 10, 5 and the line end; with that
    // dropped, four parts give two points.
    QStringList parts = line.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // The line end after a closing ";": "\n", or "\r\n" of a file written on another system.
    if (!parts.isEmpty() && (parts.last() == QLatin1String("\n") || parts.last() == QLatin1String("\r\n")))
        parts.removeLast();
    if (parts.size() % 2 != 0) {
        qCDebug(lcSketchvaneModel) << tag << " Ungerade anzahl an Punken!" << "  " << parts.size();
        qCDebug(lcSketchvaneModel) << tag << parts;
        return false;
    }
    // Cleared only after the parity check, so a rejected line leaves the caller's polyline as it
    // was.
    polyline.clear();
    polyline.reserve(parts.size() / 2);
    for (int i = 0; i + 1 < parts.size(); i += 2)
        polyline.append(QPointF(parts.at(i).toDouble(), parts.at(i + 1).toDouble()));
    return true;
}

bool LineImporter::readFile(const QString& path, const char* tag, QVector<QPolygonF>& polylines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QPolygonF polyline;
    while (!file.atEnd()) {
        if (parseLine(QString::fromUtf8(file.readLine()), tag, polyline))
            polylines.append(polyline);
    }
    return true;
}
