/*
 * Opens the SQLite file and, when it is new, creates its tables and fills them with starting rows.
 * setupDatabase() registers the default connection, which the queries here pick up without naming
 * it, so it has to run before the other steps. The functions that build rows only return lists of
 * values; insertRows() binds those by position to the placeholders of a statement. Several rows
 * refer to others by ids that SQLite hands out in order of insertion, from 1 in an empty table, so
 * the order of rows is part of the data. An invalid QSqlError means that no error is reported.
 */
#include "vantrell/app/Database.h"

#include "vantrell/app/AppLog.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace {

using Rows = QVector<QVariantList>;

// Rows of one table and the statement that inserts one of them.
struct SeedTable
{
    // Its placeholders are positional: each row must hold as many values as there are question
    // marks, in the order of the column list.
    const char* insert;
    Rows rows;
};

// The schema of every table but "language", in the order of creation.
const char* const kCreateStatements[] = {
    "create table material(id integer primary key, name varchar UNIQUE NOT NULL, description varchar DEFAULT '',img vchar DEFAULT '')",
    "create table cutter(mid integer NOT NULL, diameter DOUBLE NOT NULL, speed DOUBLE NOT NULL,feedrate DOUBLE NOT NULL, depth DOUBLE NOT NULL,PRIMARY KEY ( mid, diameter),foreign key (mid) references material(id))",
    "create table tisch(id integer primary key, name varchar NOT NULL, pos_x FLOAT NOT NULL,pos_y FLOAT NOT NULL,pos_z FLOAT NOT NULL, null_x FLOAT NOT NULL,null_y FLOAT NOT NULL,null_z FLOAT NOT NULL, taster_x FLOAT NOT NULL,taster_y FLOAT NOT NULL,taster_z FLOAT NOT NULL,ogid integer NOT NULL, probe integer NOT NULL,img vchar DEFAULT '', mill_x FLOAT NOT NULL,mill_y FLOAT NOT NULL,mill_z FLOAT NOT NULL,taster_surface_h FLOAT NOT NULL)",
    "create table auflage(id integer primary key, name varchar NOT NULL, pos_x FLOAT NOT NULL,pos_y FLOAT NOT NULL,pos_z FLOAT NOT NULL,ogid integer NOT NULL,img vchar DEFAULT '', tid integer NOT NULL, type integer NOT NULL, mill_height FLOAT NOT NULL)",
    "create table object(id integer primary key, source varchar NOT NULL, pos_x FLOAT NOT NULL,pos_y FLOAT NOT NULL,pos_z FLOAT NOT NULL,color vchar NOT NULL,alpha FLOAT NOT NULL,shine FLOAT  NOT NULL)",
    "create table object_grp(ogid integer NOT NULL,oid integer NOT NULL)",
    "create table stl_last_settings(infill integer NOT NULL,manual_probing integer NOT NULL,cutter_diamter FLOAT NOT NULL,material_h FLOAT NOT NULL,cutting_h FLOAT NOT NULL,material_id integer NOT NULL)",
    "create table maschine_settings(machine_name varchar UNIQUE NOT NULL,pcb_position_x REAL NOT NULL,pcb_position_y REAL NOT NULL,pcb_size_x REAL NOT NULL,pcb_size_y REAL NOT NULL,pcb_size_z REAL NOT NULL,probe_position_x REAL NOT NULL,probe_position_y REAL NOT NULL,bridges integer NOT NULL,passes integer NOT NULL,engraving_bit_tip_dia REAL NOT NULL,engraving_bit_angle REAL NOT NULL,engraving_bit_mill_depth REAL NOT NULL,engraving_bit_feedrate REAL NOT NULL,outline_bit_diameter REAL NOT NULL,outline_bit_mill_depth REAL NOT NULL,outline_bit_feedrate REAL NOT NULL,drill_bit_feedrate REAL NOT NULL,table_size_x REAL NOT NULL,table_size_y REAL NOT NULL,grid_size_x REAL NOT NULL,grid_size_y REAL NOT NULL)",
};

// Kept apart from the other statements because an existing file may have all of those tables and
// still lack this one.
const char* const kCreateLanguage =
    "create table language(id integer primary key, name varchar NOT NULL,shortcut varchar NOT NULL)";

// A seeded single-precision number, stored widened to double: 0.2 is kept as 0.20000000298023224.
QVariant single(double value)
{
    // The cast to float does the rounding, and widening back keeps the rounded value. Numbers such
    // as 12000 or 109.5 fit a float exactly and stay as they are, but a query that compares a
    // seeded diameter with the plain double 0.2 does not match it.
    return static_cast<double>(static_cast<float>(value));
}

Rows stlLastSettingsRows()
{
    // In column order: infill 1, manual probing 1, cutter diameter 0.1, material height 10,
    // cutting height 0.5, and material id 1, which is the first row of materialRows().
    return {{1, 1, single(0.1), single(10), single(0.5), 1}};
}

// The INSERT gives no id, so the place in this list decides it: "Hartholz" becomes 1 and "CFK" 6.
// cutterRows() counts on these numbers, so a row added in the middle needs a matching row in its
// table of cuts.
Rows materialRows()
{
    const QString wood = QStringLiteral(":/Images/Resources/holz.jpg");
    const QString plexiglas = QStringLiteral(":/Images/Resources/Plexiglas.jpg");
    return {
        {QStringLiteral("Hartholz"), QStringLiteral("Standard cutting parameters for most medium to hard woods"), wood},
        {QStringLiteral("Balsaholz"), QStringLiteral("Standard cutting parameters for FR1, FR2 and FR3"), wood},
        {QStringLiteral("Aluminium"), QStringLiteral("Standard cutting parameters for styrofoam"), QStringLiteral(":/Images/Resources/foam.jpg")},
        {QStringLiteral("POM"), QStringLiteral("Standard cutting parameters for Plexiglas, Polycarbonate, POM and similar plastics"), plexiglas},
        {QStringLiteral("Schaumstoff"), QStringLiteral("Standard cutting parameters for high density modeling foam"), plexiglas},
        {QStringLiteral("CFK"), QStringLiteral("Standard cutting parameters for milling Lab on a chips"), plexiglas},
    };
}

// Feedrate and depth per material and cutter diameter. A depth written without a decimal point is
// bound as an integer; a feedrate of 0 means that the material has no cutter of that diameter.
Rows cutterRows()
{
    struct Cut
    {
        int feedrate;
        // A QVariant so that whole and fractional depths keep their own type, and so that an entry
        // without a cutter can leave it empty. The column is NOT NULL, so an empty depth must go
        // with feedrate 0, which keeps it out of the rows.
        QVariant depth;
    };
    // The place of a diameter here is the column of its entry in each line of cuts; the two must
    // be changed together.
    const double diameters[] = {0.2, 0.3, 1, 1.5, 2, 3.175, 4, 6};
    // One line per material, in the order of materialRows(). The last one has entries only for
    // diameters 1, 1.5 and 2, so the table yields 5 * 8 + 3 = 43 rows.
    const Cut cuts[6][8] = {
        {{250, 0.3}, {250, 0.5}, {125, 0.5}, {250, 0.75}, {300, 0.75}, {450, 0.75}, {600, 1}, {700, 1}},
        {{250, 0.5}, {250, 0.5}, {175, 0.5}, {300, 0.75}, {350, 1}, {500, 1}, {600, 1}, {700, 1}},
        {{125, 0.1}, {125, 0.2}, {125, 0.2}, {150, 0.3}, {150, 0.3}, {200, 0.3}, {400, 0.2}, {400, 0.2}},
        {{250, 0.3}, {250, 0.5}, {150, 0.5}, {300, 0.75}, {320, 1}, {750, 1}, {750, 1}, {500, 0.8}},
        {{250, 0.5}, {250, 0.5}, {150, 1}, {300, 1.5}, {320, 2}, {750, 3}, {750, 4}, {750, 6}},
        {{0, {}}, {0, {}}, {150, 1}, {300, 1.5}, {320, 2}, {0, {}}, {0, {}}, {0, {}}},
    };
    Rows rows;
    for (int material = 0; material < 6; ++material) {
        for (int d = 0; d < 8; ++d) {
            const Cut& cut = cuts[material][d];
            // The index counts from 0 and ids from 1, hence material + 1. The first entry gives
            // material 1, diameter 0.2, speed 12000, feedrate 250 and depth 0.3. The pair of
            // material and diameter is the table's primary key, so a diameter may appear only once
            // per material.
            if (cut.feedrate != 0)
                rows.append({material + 1, single(diameters[d]), single(12000), single(cut.feedrate), cut.depth});
        }
    }
    return rows;
}

Rows objectRows()
{
    struct Object
    {
        const char* source;
        double x, y, z;
        const char* color;
        double alpha, shine;
    };
    const Object objects[] = {
        {":/Resources/obj/Tisch.obj", 0, 0, 0, "#c4c8ce", 1.0, 0},
        {":/Resources/obj/PCB_form_klein.obj", 0, 0, 0, "#a52428", 1.1, 0},
        {":/Resources/obj/PCB_schrauben.obj", 0, 0, 0, "#9ca1a8", 1.1, 0},
        {":/Resources/obj/PCB_kleine_platine.obj", 62, 1.5, -22, "#826130", 1.0, 0.2},
        {":/Resources/obj/PCB_kleine_platine_lineal.obj", 62, 2.0, -22, "#000000", 1.1, 0},
        {":/Resources/obj/Opferplatte.obj", 0, 0, 0, "#826130", 1.1, 0},
        {"qrc:/Resources/obj/Opferplatte.obj", 0, 0, 0, "#f4df42", 1.1, 0},
        {":/Resources/obj/VacuumTisch.obj", 0, 0, 0, "#c4c8ce", 1.1, 0},
        {":/Resources/obj/CD.obj", 0, 0, 0, "#B8B8B8", 0.5, 0},
        {":/Resources/obj/CD_Auflage.obj", 0, 0, 0, "#FFFFFF", 1.1, 0},
        {":/Resources/obj/Vazeruz.obj", 0, 0, 0, "#FFFFFF", 1.1, 0},
    };
    Rows rows;
    for (const Object& o : objects) {
        rows.append({QString::fromLatin1(o.source), single(o.x), single(o.y), single(o.z),
                     QString::fromLatin1(o.color), single(o.alpha), single(o.shine)});
    }
    return rows;
}

Rows objectGrpRows()
{
    // Pairs of group and object; a group with several objects takes several rows, as group 1 does
    // with four. The ogid values of tischRows() (0 and 4) and auflageRows() (1, 2, 3 and 5) name
    // these groups, and no foreign key checks them.
    return {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 7}, {5, 8}, {5, 9}, {5, 10}};
}

Rows auflageRows()
{
    // After the position come ogid, image, tid, type and mill height. The tid is the id a table
    // gets from its place in tischRows(): the first three rows lie on 1, "Basic_Table", and "CD"
    // on 2, "Vacuum_Table".
    const QVariant zero = single(0);
    const QString material = QStringLiteral(":/Images/Resources/STL_Material.png");
    return {
        {QStringLiteral("PCB_Europlatine"), zero, zero, zero, 1, QStringLiteral(":/Images/Resources/PCB_Auflage_klein.png"), 1, 0, single(0)},
        {QStringLiteral("PCB_Platine"), zero, zero, zero, 2, material, 1, 0, single(0)},
        {QStringLiteral("3D_Material_only"), zero, zero, zero, 3, material, 1, 1, single(0)},
        {QStringLiteral("CD"), zero, zero, zero, 5, QStringLiteral(":/Images/Resources/CD_Auflage.png"), 2, 1, single(50)},
    };
}

Rows tischRows()
{
    // Both tables share all their measures and differ only in name, object group and image. The 1
    // after ogid is the probe column. The 17 values follow the column list of the INSERT.
    const auto table = [](const QString& name, int ogid, const QString& img) {
        return QVariantList{name,
                            single(0), single(0), single(0),        // pos
                            single(-55), single(-13), single(0),    // null
                            single(173), single(109.5), single(0),  // taster
                            ogid, 1, img,
                            single(175), single(150), single(65),   // mill
                            single(15)};                            // taster_surface_h
    };
    return {table(QStringLiteral("Basic_Table"), 0, QStringLiteral(":/Images/Resources/Basis_Tisch.png")),
            table(QStringLiteral("Vacuum_Table"), 4, QStringLiteral(":/Images/Resources/CD_Auflage.png"))};
}

Rows maschineSettingsRows()
{
    // Three rows with the same 21 settings under different names; machine_name is UNIQUE, so a
    // repeated name would be refused. These numbers are bound as plain doubles, without single(),
    // so 1.6 and 0.1 keep double precision.
    Rows rows;
    for (const char* name : {"current", "vantrell", "vantrell kit"}) {
        rows.append({QString::fromLatin1(name),
                     0.0, 0.0, 150.0, 100.0, 1.6, 0.0, 0.0, // pcb position, pcb size, probe position
                     3, 1,                                   // bridges, passes
                     0.1, 30.0, 0.1, 300.0,                  // engraving bit
                     2.0, 0.5, 300.0,                        // outline bit
                     300.0,                                  // drill bit feedrate
                     300.0, 480.0, 50.0, 50.0});             // table size, grid size
    }
    return rows;
}

Rows languageRows()
{
    // The "current" row is no language of its own: its shortcut repeats the name of another row,
    // at first "English".
    return {{QStringLiteral("Deutsch"), QStringLiteral("Deutsch")},
            {QStringLiteral("English"), QStringLiteral("English")},
            {QStringLiteral("current"), QStringLiteral("English")}};
}

// Hands the error back unchanged, so that a caller can log and return in one statement.
QSqlError logged(const char* statement, const QSqlError& error)
{
    qCDebug(lcApp) << "setupDatabase:" << statement << error.text();
    return error;
}

// Prepares the table's INSERT once and runs it for each row. A failing prepare stops and is
// returned; a failing row is logged and skipped.
QSqlError insertRows(const SeedTable& table)
{
    QSqlQuery query;
    // SQLite compiles the statement here, so a missing table or column shows up now, before a row
    // is tried.
    if (!query.prepare(QString::fromLatin1(table.insert)))
        return logged(table.insert, query.lastError());
    for (const QVariantList& row : table.rows) {
        // Positions count from 0, so value 0 goes to the first question mark. Each run binds the
        // whole row anew.
        for (int i = 0; i < row.size(); ++i)
            query.bindValue(i, row.at(i));
        if (!query.exec())
            logged(table.insert, query.lastError());
    }
    // Reached even when rows were refused: those errors are only logged, and the caller sees
    // success.
    return QSqlError();
}

// The tables of a new file with their rows. The first CREATE fails on every later start, which
// leaves an existing file untouched.
QSqlError createAndSeedTables()
{
    QSqlQuery query;
    // Stops at the first failure, before anything is seeded. In a file that already has
    // "material", that is the very first statement, so no starting row is inserted a second time.
    for (const char* statement : kCreateStatements) {
        if (!query.exec(QString::fromLatin1(statement)))
            return logged(statement, query.lastError());
    }
    // Materials stand before cutters because cutter.mid is a foreign key to material.id: with
    // foreign keys enforced, a cutter whose material is not there yet is refused.
    const SeedTable seeds[] = {
        {"insert into stl_last_settings(infill,manual_probing,cutter_diamter,material_h,cutting_h,material_id) values(?, ?,?,?,?,?)",
         stlLastSettingsRows()},
        {"insert into material( name,description,img) values(?, ?,?)", materialRows()},
        {"insert into cutter(mid, diameter, speed, feedrate, depth) values(?, ?, ?, ?, ?)", cutterRows()},
        {"insert into object(source, pos_x, pos_y, pos_z, color ,alpha ,shine) values(?, ?, ?, ?, ?, ?, ?)",
         objectRows()},
        {"insert into object_grp( ogid,oid) values( ?,?)", objectGrpRows()},
        {"insert into auflage(  name , pos_x ,pos_y ,pos_z ,ogid ,img,tid,type,mill_height) values( ?,?,?,?,?,?,?,?,?)",
         auflageRows()},
        {"insert into tisch(  name , pos_x ,pos_y ,pos_z , null_x ,null_y ,null_z , taster_x ,taster_y ,taster_z ,ogid , probe,img, mill_x ,mill_y,mill_z ,taster_surface_h) values( ?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?)",
         tischRows()},
        {"insert into maschine_settings(  machine_name, pcb_position_x,  pcb_position_y, pcb_size_x, pcb_size_y, pcb_size_z, probe_position_x, probe_position_y,bridges, passes,engraving_bit_tip_dia,  engraving_bit_angle,  engraving_bit_mill_depth,  engraving_bit_feedrate, outline_bit_diameter,  outline_bit_mill_depth,  outline_bit_feedrate, drill_bit_feedrate, table_size_x,  table_size_y, grid_size_x,  grid_size_y) values( ?,?,?,?,?,?,?,?,?,? ,?,?,?,?,?,?,?,?,?,?, ?,?)",
         maschineSettingsRows()},
    };
    for (const SeedTable& table : seeds) {
        const QSqlError error = insertRows(table);
        // Only a statement that cannot be prepared ends the seeding here; the tables after it then
        // stay empty.
        if (error.isValid())
            return error;
    }
    return QSqlError();
}

QSqlError createAndSeedLanguage()
{
    QSqlQuery query;
    // Fails if the table exists, which keeps a second set of rows out; setupDatabase() calls this
    // only when it has not found the table.
    if (!query.exec(QString::fromLatin1(kCreateLanguage)))
        return logged(kCreateLanguage, query.lastError());
    return insertRows({"insert into language(  name,shortcut) values( ?,?)", languageRows()});
}

} // namespace

QSqlError setupDatabase()
{
    // Without a connection name this becomes the default connection. It stays registered after db
    // goes out of scope, so later queries elsewhere can use it too.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    // A relative name: the file is looked for in the working directory of the process, and SQLite
    // creates it there if it is absent.
    db.setDatabaseName(QStringLiteral("vantrelldb"));
    if (!db.open())
        return logged("open vantrelldb", db.lastError());
    QSqlQuery pragma;
    // SQLite keeps this setting per connection and not in the file, so it is set after every
    // opening, and before the seeding that relies on it.
    pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON;"));

    const QStringList tables = db.tables(QSql::Tables);
    // For a file that already has its tables this holds the error of the first CREATE, so a valid
    // error is the usual outcome of a later start and does not mean that the database is unusable.
    const QSqlError error = createAndSeedTables();
    // A file made before the language choice existed gains the table here.
    if (tables.contains(QStringLiteral("language"), Qt::CaseInsensitive))
        return error;
    const QSqlError languageError = createAndSeedLanguage();
    // The first error wins. A new file gives an invalid first error, so the language result is
    // returned; an older file without "language" gains that table, yet the error of the first
    // CREATE is what the caller gets.
    return error.isValid() ? error : languageError;
}
