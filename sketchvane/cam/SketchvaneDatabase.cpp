#include "sketchvane/cam/SketchvaneDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>

bool SketchvaneDatabase::opened = false;

QSqlError SketchvaneDatabase::init()
{
    if (opened)
        return QSqlError();
    const QString name = QLatin1String(QSqlDatabase::defaultConnection);
    // A retry after a failed open takes the connection added then: adding it again would
    // replace it with a warning.
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QStringLiteral("Sketchvane/vantrelldb"));
    if (!db.open())
        return db.lastError();
    QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = ON;"));
    opened = true;
    return QSqlError();
}

void SketchvaneDatabase::resetForTests()
{
    opened = false;
    const QString name = QLatin1String(QSqlDatabase::defaultConnection);
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}
