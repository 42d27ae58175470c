/*
 * Reads and writes four numbers of the machine in use, kept in one row of the table
 * maschine_settings. load() tells a database failure from a missing or ambiguous row and fills the
 * caller's values only for a single match, while store() updates one column at a time. Both use
 * the default database connection.
 */
#include "vantrell/settings/WorktableRow.h"

#include "vantrell/settings/SettingsLog.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace WorktableRow {

namespace {

// Indexed by Column; the SELECT in load() must list the columns in this same order.
const char* const columnNames[ColumnCount] = {"table_size_x", "table_size_y", "grid_size_x", "grid_size_y"};
// The row that holds the machine in use.
const QString currentMachine = QStringLiteral("current");

} // namespace

Loaded load(Values* values)
{
    // The false keeps this check from opening the connection itself.
    if (!QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).isOpen())
        return Loaded::Failed;
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT table_size_x, table_size_y, grid_size_x, grid_size_y FROM maschine_settings"
                                 " WHERE machine_name = ?"));
    query.addBindValue(currentMachine);
    if (!query.exec()) {
        qCDebug(lcSettings) << "WorktableRow::load" << query.lastError().text();
        return Loaded::Failed;
    }
    if (!query.next())
        return Loaded::NoRow;
    Values row;
    for (int column = 0; column < ColumnCount; ++column)
        row[column] = query.value(column).toDouble();
    // Two rows "current" leave it open which machine is meant.
    if (query.next())
        return Loaded::NoRow;
    *values = row;
    return Loaded::Row;
}

bool store(Column column, double value)
{
    QSqlQuery query;
    // The column name is one of ours, never text from outside.
    query.prepare(QStringLiteral("UPDATE maschine_settings SET %1 = ? WHERE machine_name = ?")
                      .arg(QLatin1String(columnNames[column])));
    // Rounding to six significant digits drops float noise: 0.10000000149 is stored as 0.1.
    query.addBindValue(QString::number(value, 'g', 6).toDouble());
    query.addBindValue(currentMachine);
    if (!query.exec()) {
        qCDebug(lcSettings) << "WorktableRow::store" << query.lastError().text();
        return false;
    }
    // Means that the statement ran; an UPDATE that matches no row is no error either.
    return true;
}

} // namespace WorktableRow
