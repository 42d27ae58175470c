/*
 * Reads materials and cutters through the default database connection, joining cutter.mid to
 * material.id. A material name selects the diameters to list, and the name together with a
 * diameter's text then selects one cutter row.
 */
#include "vantrell/workflows/CutterLists.h"

#include "vantrell/workflows/WorkflowsLog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QVariant>

namespace CutterLists {

bool fillMaterials(QComboBox* box)
{
    QSqlQuery query;
    if (!query.prepare(QStringLiteral("SELECT name FROM material")) || !query.exec())
        return false;
    auto* model = new QSqlQueryModel(box);
    model->setQuery(query);
    qCDebug(lcWorkflows) << model->lastError();
    box->setModel(model);
    // lineEdit() is null unless the box is editable, so callers must pass an editable one.
    box->lineEdit()->setReadOnly(true);
    return true;
}

void fillDiameters(QComboBox* box, const QString& material)
{
    QSqlQuery query;
    query.prepare(QStringLiteral(
        "SELECT diameter FROM cutter INNER JOIN material ON material.id = cutter.mid WHERE name = ?"));
    query.addBindValue(material);
    if (!query.exec())
        return;
    // Cleared only after the query has run, so a failure keeps the old items.
    box->clear();
    while (query.next())
        box->addItem(QString::number(query.value(0).toFloat(), 'g', 6));
}

Lookup findCutter(const QString& material, const QString& diameter, CutterRow* row)
{
    QSqlQuery query;
    // The tolerance absorbs float rounding: 3.175 stored as a float is about 3.17499995, off by
    // roughly 0.00000005, and still matches the text "3.175".
    query.prepare(QStringLiteral("SELECT diameter, speed, feedrate, depth FROM cutter INNER JOIN material ON "
                                 "material.id = cutter.mid WHERE name = ? AND abs(diameter - ?) < 0.000001"));
    query.addBindValue(material);
    query.addBindValue(diameter.toDouble());
    if (!query.exec())
        return Lookup::DatabaseError;
    // If several rows match, the first one returned is used; the query sets no order.
    if (!query.next())
        return Lookup::NoRow;
    row->diameter = query.value(0).toFloat();
    row->speed = query.value(1).toFloat();
    row->feedrate = query.value(2).toFloat();
    row->depthPerPass = query.value(3).toFloat();
    return Lookup::Found;
}

} // namespace CutterLists
