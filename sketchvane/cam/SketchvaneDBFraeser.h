#pragma once

#include "sketchvane/cam/DMFraeser.h"

#include <QSqlError>
#include <QVariant>
#include <QVector>

// The cutter library: every cutter that ever entered a project, one row each in the table
// "sketchvane_cutter" of Sketchvane's database, offered by the library browser for later
// projects. A unique index over all columns but the id keeps equal cutters out. The project
// number of a cutter is not stored.
class SketchvaneDBFraeser
{
public:
    // The columns a condition can test.
    enum class Column { Type, Angle, Diameter, Speed, Feedrate, Depth, Material, CutWidth, ToolNr };

    // "column = value". The column's SQL is a constant of this class and the value is always
    // bound: no text of a user or a file becomes part of a statement.
    struct Condition
    {
        Column column;
        QVariant value;
    };
    using Conditions = QVector<Condition>;

    // Opens the database and creates the table and its index, once per process. On an existing
    // database the table is there already and its creation fails; that is normal. Always
    // returns NoError: a library that cannot be opened shows in the calls below.
    static QSqlError init();

    // Stores the cutter unless a row agrees with it in every column (numbers exactly, the
    // material letter for letter), and sets its id to that of the new or the equal row. An
    // error (the library unavailable, a constraint) leaves the id as it was.
    static QSqlError add(DMFraeser& cutter);

    // The rows that meet all conditions, smallest diameter first, each with nr -1. An empty list
    // reads every row; an unavailable library gives none.
    static QVector<DMFraeser> get(const Conditions& conditions);

    // Deletes the row of the cutter's id; an id of no row deletes nothing and is no error.
    static QSqlError remove(const DMFraeser& cutter);

    // The nine conditions of the duplicate test of add(): every column but the id equal to the
    // cutter's.
    static Conditions sameCutter(const DMFraeser& cutter);

    // The statement that get() prepares for the conditions: one "?" per condition.
    static QString selectStatement(const Conditions& conditions);

    // Tests only: the state of a new process (see SketchvaneDatabase::resetForTests).
    static void resetForTests();

private:
    static bool prepared;
};
