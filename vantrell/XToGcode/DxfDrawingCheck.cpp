/*
 * Reads a text DXF as pairs of lines, a group code and its value, in one pass made by the
 * constructor. The current section, entity and handle, carried from pair to pair, give each value
 * its meaning. The pass counts the entities of ENTITIES by kind and keeps the first far
 * coordinate; skippedKinds() later filters those counts.
 */
#include "vantrell/XToGcode/DxfDrawingCheck.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace {

// The kinds dxf2gcode turns into contours; the parts of a POLYLINE come as VERTEX and SEQEND.
bool dxfCuttable(const QString& kind)
{
    static const QSet<QString> cuttable{"LINE", "ARC", "CIRCLE", "ELLIPSE", "LWPOLYLINE", "POLYLINE",
                                        "SPLINE", "INSERT", "VERTEX", "SEQEND"};
    return cuttable.contains(kind);
}

// Group codes of point coordinates (10 to 38) and of a radius or size (40).
bool dxfCoordinateCode(int code)
{
    return (code >= 10 && code <= 38) || code == 40;
}

} // namespace

DxfDrawingCheck::DxfDrawingCheck(const QByteArray& drawing)
{
    // A binary DXF file begins with this sentinel; its group codes are no text lines.
    if (drawing.startsWith("AutoCAD Binary DXF"))
        return;
    const QList<QByteArray> lines = drawing.split('\n');
    QByteArray section;
    bool sectionStart = false;
    QString entity;
    QString handle;
    int entityLine = 0;
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        bool isCode = false;
        const int code = lines.at(i).trimmed().toInt(&isCode);
        if (!isCode)
            return;
        const QByteArray value = lines.at(i + 1).trimmed();
        if (code == 0) {
            sectionStart = value == "SECTION";
            // Cleared before the count below, so ENDSEC itself is not counted as an entity.
            if (value == "ENDSEC")
                section.clear();
            entity = QString::fromLatin1(value);
            handle.clear();
            entityLine = i + 1;
            if (section == "ENTITIES")
                ++kinds[entity];
            continue;
        }
        // Only the first code 2 after a SECTION names it; later ones, such as a block's name,
        // leave the section alone.
        if (code == 2 && sectionStart) {
            section = value;
            sectionStart = false;
            continue;
        }
        if (code == 5)
            handle = QString::fromLatin1(value);
        // Once a far entity is found, the pass goes on only to count kinds.
        if (!farEntity.isEmpty() || (section != "ENTITIES" && section != "BLOCKS") || !dxfCoordinateCode(code))
            continue;
        const double coordinate = value.toDouble();
        if (MachineReach::within(coordinate))
            continue;
        farCoordinate = coordinate;
        farEntity = handle.isEmpty() ? QStringLiteral("%1 at line %2").arg(entity).arg(entityLine)
                                     : QStringLiteral("%1 (handle %2) at line %3").arg(entity, handle).arg(entityLine);
    }
}

QString DxfDrawingCheck::skippedKinds() const
{
    QStringList skipped;
    // QMap iterates in key order, so 3 TEXT and 1 HATCH give "1 HATCH, 3 TEXT".
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        if (!dxfCuttable(it.key()))
            skipped << QStringLiteral("%1 %2").arg(it.value()).arg(it.key());
    return skipped.join(QStringLiteral(", "));
}
