#pragma once

#include <QSqlError>

// Opens the database "vantrelldb" in the working directory as Qt's default QSQLITE connection,
// switches foreign keys on for the rest of the run and, on the first start, creates and seeds its
// tables. A file that already holds the table "material" keeps its tables and rows; only a missing
// "language" table is added with its rows. The connection stays open until the process ends; every
// user runs QSqlQuery on the default connection.
//
// Returns the error of the open or of the statement that stopped the set-up (on every later start
// the CREATE of "material"), or an empty error when everything was created. Errors are also
// written to the debug log.
QSqlError setupDatabase();
