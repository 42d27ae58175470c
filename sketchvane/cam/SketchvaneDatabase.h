#pragma once

#include <QSqlError>

// Sketchvane's own database, the file "Sketchvane/vantrelldb" below the working directory (the
// installation folder), opened once per process as Qt's default QSQLITE connection and kept open
// until the process ends. It shares no table with Vantrell's database.
class SketchvaneDatabase
{
public:
    // Opens the database on the first call and switches foreign keys on; later calls return at
    // once. A failed open (the folder "Sketchvane" missing, say) returns the driver's error and
    // is tried again by the next call.
    static QSqlError init();

    // Tests only: the state of a new process. Forgets the open and removes the default
    // connection, as the end of the process would; no query on it may be alive.
    static void resetForTests();

private:
    static bool opened;
};
