/*
 * Keeps the cutter table behind static calls on Qt's default database connection. Adding, reading
 * and removing each run init() first, which does its work only once, and then check that the
 * connection is open. Adding looks for an equal row through the same query builder that reading
 * uses, so one list of column names serves both. Failures of init() are only logged; a closed
 * connection shows up later as an error or an empty list.
 */
#include "sketchvane/cam/SketchvaneDBFraeser.h"

#include "sketchvane/cam/CamLog.h"
#include "sketchvane/cam/SketchvaneDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>

bool SketchvaneDBFraeser::prepared = false;

namespace {

const char* const CreateCutterTable =
    "create table sketchvane_cutter(id integer NOT NULL, type integer NOT NULL, angle FLOAT NOT NULL, "
    "diameter FLOAT NOT NULL, speed FLOAT NOT NULL, feedrate FLOAT NOT NULL, depth float NOT NULL, "
    "material TEXT NOT NULL, cut_width float NOT NULL, tool_nr integer NOT NULL, PRIMARY KEY ( id))";

// Creating it fails if the table already holds equal rows; init() logs that and carries on.
const char* const CreateCutterIndex =
    "CREATE UNIQUE INDEX IF NOT EXISTS unique_cutter ON sketchvane_cutter "
    "(type,angle,diameter,speed,feedrate,depth,material,cut_width,tool_nr) ";

// The column names of SketchvaneDBFraeser::Column, in its order.
const char* const CutterColumnNames[] = {"type",  "angle",    "diameter",  "speed", "feedrate",
                                         "depth", "material", "cut_width", "tool_nr"};

// The connection as it stands: asking for it never tries to open it again behind the once-flags.
QSqlDatabase cutterLibrary()
{
    // The false argument keeps Qt from reopening a closed connection on each lookup.
    return QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
}

// Why a statement cannot run: the library never opened. Its open error says why.
QSqlError libraryUnavailable()
{
    const QSqlError open = cutterLibrary().lastError();
    if (open.type() != QSqlError::NoError)
        return open;
    return QSqlError(QString(), QStringLiteral("the cutter library is not open"), QSqlError::ConnectionError);
}

} // namespace

QSqlError SketchvaneDBFraeser::init()
{
    if (prepared)
        return QSqlError();
    const QSqlError opening = SketchvaneDatabase::init();
    if (opening.type() != QSqlError::NoError)
        qCDebug(lcSketchvaneCam) << "SketchvaneDBFraeser::init" << opening.text();
    // The connection's state decides here, not the error returned above.
    if (cutterLibrary().isOpen()) {
        QSqlQuery query(cutterLibrary());
        // Fails on every start but the first, because the table exists.
        query.exec(QLatin1String(CreateCutterTable));
        if (!query.exec(QLatin1String(CreateCutterIndex)))
            qCDebug(lcSketchvaneCam) << "SketchvaneDBFraeser::init" << query.lastError().text();
    }
    // Once per process, whatever happened: a library that failed stays unavailable.
    prepared = true;
    return QSqlError();
}

// The cutter's id and project number are left out, so the same tool from two projects counts as
// equal.
SketchvaneDBFraeser::Conditions SketchvaneDBFraeser::sameCutter(const DMFraeser& cutter)
{
    return {{Column::Type, cutter.type},         {Column::Angle, cutter.angle},
            {Column::Diameter, cutter.diameter}, {Column::Speed, cutter.speed},
            {Column::Feedrate, cutter.feedrate}, {Column::Depth, cutter.depth},
            {Column::Material, cutter.material}, {Column::CutWidth, cutter.cut_width},
            {Column::ToolNr, cutter.tool_nr}};
}

QString SketchvaneDBFraeser::selectStatement(const Conditions& conditions)
{
    QString statement = QStringLiteral(
        "SELECT id,type,angle,diameter,speed,feedrate,depth,material,cut_width,tool_nr  FROM sketchvane_cutter ");
    for (int i = 0; i < conditions.size(); ++i) {
        statement += QLatin1String(i == 0 ? "WHERE " : "and ");
        // The enum value is the index into the name table, so a new column needs the same position
        // in both. Conditions on Type and ToolNr give "WHERE type=? and tool_nr=?"; no conditions
        // give no WHERE at all.
        statement += QLatin1String(CutterColumnNames[static_cast<int>(conditions.at(i).column)]);
        statement += QLatin1String("=? ");
    }
    return statement + QLatin1String(" ORDER BY diameter ASC");
}

QVector<DMFraeser> SketchvaneDBFraeser::get(const Conditions& conditions)
{
    init();
    QVector<DMFraeser> cutters;
    if (!cutterLibrary().isOpen())
        return cutters;
    QSqlQuery query(cutterLibrary());
    // Rows are read once with next(), so Qt needn't cache them for stepping back.
    query.setForwardOnly(true);
    if (!query.prepare(selectStatement(conditions))) {
        qCDebug(lcSketchvaneCam) << "SketchvaneDBFraeser::get" << query.lastError().text();
        return cutters;
    }
    // Positional binding: the values must go in the order in which selectStatement() wrote the
    // question marks.
    for (const Condition& condition : conditions)
        query.addBindValue(condition.value);
    if (!query.exec()) {
        qCDebug(lcSketchvaneCam) << "SketchvaneDBFraeser::get" << query.lastError().text();
        return cutters;
    }
    while (query.next()) {
        // The indices follow the SELECT list in selectStatement(), but the constructor takes
        // cut_width (8) right after diameter (3). Change the list, the indices and this argument
        // order together.
        cutters.append(DMFraeser(query.value(0).toInt(), query.value(1).toInt(), query.value(2).toDouble(),
                                 query.value(3).toDouble(), query.value(8).toDouble(), query.value(4).toDouble(),
                                 query.value(5).toDouble(), query.value(6).toDouble(), query.value(7).toString(),
                                 query.value(9).toInt()));
    }
    return cutters;
}

QSqlError SketchvaneDBFraeser::add(DMFraeser& cutter)
{
    init();
    if (!cutterLibrary().isOpen())
        return libraryUnavailable();
    // A failed lookup also comes back empty; the insert then goes ahead, and the unique index,
    // where it exists, still rejects an equal row.
    const QVector<DMFraeser> equal = get(sameCutter(cutter));
    if (!equal.isEmpty()) {
        qCDebug(lcSketchvaneCam) << "SketchvaneDBFraeser::add" << "already exists";
        cutter.id = equal.first().id;
        return QSqlError();
    }
    QSqlQuery query(cutterLibrary());
    if (!query.prepare(QStringLiteral("insert into sketchvane_cutter( type, angle, diameter, speed, "
                                      "feedrate,depth,material,cut_width,tool_nr) values(:type, :angle, "
                                      ":diameter, :speed, :feedrate,:depth,:material,:cut_width,:tool_nr)")))
        return query.lastError();
    query.bindValue(QStringLiteral(":type"), cutter.type);
    query.bindValue(QStringLiteral(":angle"), cutter.angle);
    query.bindValue(QStringLiteral(":diameter"), cutter.diameter);
    query.bindValue(QStringLiteral(":speed"), cutter.speed);
    query.bindValue(QStringLiteral(":feedrate"), cutter.feedrate);
    query.bindValue(QStringLiteral(":depth"), cutter.depth);
    query.bindValue(QStringLiteral(":material"), cutter.material);
    query.bindValue(QStringLiteral(":cut_width"), cutter.cut_width);
    query.bindValue(QStringLiteral(":tool_nr"), cutter.tool_nr);
    query.exec();
    // The insert names no id, so the database assigns it, and it is read back only on success.
    if (query.lastError().type() == QSqlError::NoError)
        cutter.id = query.lastInsertId().toInt();
    return query.lastError();
}

QSqlError SketchvaneDBFraeser::remove(const DMFraeser& cutter)
{
    init();
    if (!cutterLibrary().isOpen())
        return libraryUnavailable();
    QSqlQuery query(cutterLibrary());
    query.prepare(QStringLiteral("DELETE FROM sketchvane_cutter WHERE id = ?"));
    query.addBindValue(cutter.id);
    query.exec();
    // A failed prepare or exec is reported here, since neither result is tested above.
    return query.lastError();
}

void SketchvaneDBFraeser::resetForTests()
{
    // Without clearing this flag, init() would return early and leave a fresh database without its
    // table.
    prepared = false;
    SketchvaneDatabase::resetForTests();
}
