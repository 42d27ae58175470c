#pragma once

#include <QString>

#include <array>

// The worktable of the machine row "current" in the database table maschine_settings: the table
// size and the grid spacing in millimetres, as the machine settings page shows and edits them and
// the 3D view draws them. Runs on the default database connection.
namespace WorktableRow {

// The four columns in the order of the page's signal: table x, table y, grid x, grid y.
enum Column { TableX, TableY, GridX, GridY, ColumnCount };
using Values = std::array<double, ColumnCount>;

enum class Loaded { Row, NoRow, Failed };
// Reads the four values of the row into `values`: Row when exactly one row "current" exists, NoRow
// when none or several do (values untouched), Failed when the statement cannot run (no database,
// no table).
Loaded load(Values* values);
// Writes one value, rounded to six significant digits, into the row; false when the statement
// fails.
bool store(Column column, double value);

} // namespace WorktableRow
