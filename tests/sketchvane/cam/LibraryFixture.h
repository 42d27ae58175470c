#pragma once

// What the cutter library tests share: a working directory of their own, with or without the
// folder "Sketchvane"; a restart of the program as far as the library sees it; and a second
// connection of their own that reads the file as it is.
#include "sketchvane/cam/SketchvaneDBFraeser.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

namespace LibraryFixture {

const QString LibraryFile = QStringLiteral("Sketchvane/vantrelldb");

// The state of a new process: both once-flags forgotten, the default connection gone.
inline void restart()
{
    SketchvaneDBFraeser::resetForTests();
}

// A fresh working directory for the length of a test, as the installation folder: with the
// folder "Sketchvane" (where the library lives) or without it (the library unavailable). The
// program is restarted on entry and on leaving.
class InstallationFolder
{
public:
    explicit InstallationFolder(bool withSketchvaneFolder = true) : previous(QDir::currentPath())
    {
        restart();
        QDir::setCurrent(dir.path());
        if (withSketchvaneFolder)
            QDir().mkdir(QStringLiteral("Sketchvane"));
    }
    ~InstallationFolder()
    {
        restart();
        QDir::setCurrent(previous);
    }
    InstallationFolder(const InstallationFolder&) = delete;
    InstallationFolder& operator=(const InstallationFolder&) = delete;

private:
    QTemporaryDir dir;
    QString previous;
};

// The rows of the library file as SQLite itself reads them, through a connection of the test:
// one "id|type|angle|diameter|speed|feedrate|depth|material|cut_width|tool_nr" text per row, by
// id. Empty when the file cannot be read.
inline QStringList rowsInFile(const QString& sql = QStringLiteral(
                                  "SELECT id,type,angle,diameter,speed,feedrate,depth,material,cut_width,tool_nr "
                                  "FROM sketchvane_cutter ORDER BY id"))
{
    const QString name = QStringLiteral("library-check");
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(LibraryFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(sql);
            while (query.next()) {
                QStringList fields;
                for (int i = 0; i < query.record().count(); ++i)
                    fields << query.value(i).toString();
                rows << fields.join(QLatin1Char('|'));
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

} // namespace LibraryFixture
