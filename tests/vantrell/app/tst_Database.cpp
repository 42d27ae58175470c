/*
 * Runs setupDatabase() on SQLite files in fresh folders and checks the tables and seed rows of a
 * first start, what a later start keeps, and how an unusable file is reported. The cases share
 * Qt's default connection and the relative path vantrelldb, so the current folder decides which
 * file is used. init() moves into a new folder, and cleanup() drops the connection before it moves
 * back up. The query helpers read through that same connection and need it to exist. A later start
 * is played by closing the connection and calling setupDatabase() again; it then returns an error
 * even when the file is in order, so those cases judge the contents.
 */
#include "vantrell/app/Database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include "tests/support/TestMain.h"

namespace {

// Turns a database value into the form the expected rows are written in; rows(), dump() and
// realsReadBack() compare through it.
QString text(const QVariant& value)
{
    // The shortest digits that read back to the same double keep a widened single apart from a
    // true double: 0.3 stays "0.3", while 0.3 stored from a single becomes "0.30000001192092896".
    // A whole number loses its fraction, so 12000.0 becomes "12000".
    if (value.userType() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return value.toString();
}

// Every row of the table in storage order, each as its values joined by '|'.
QStringList rows(const QString& table)
{
    QStringList result;
    // Uses the default connection. If the statement fails, the error text comes back as the single
    // row, so a comparison with the expected rows fails and shows the reason.
    QSqlQuery query;
    // A table name cannot be bound; the names here are the test's own.
    if (!query.exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid")))
        return {query.lastError().text()};
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << text(query.value(i));
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

// Sorted by name, so the result does not depend on the order of creation and can be compared
// directly with kAllTables.
QStringList tables()
{
    QStringList names = QSqlDatabase::database().tables(QSql::Tables);
    names.sort();
    return names;
}

// Schema and every row with its storage class: what a second start must leave alone.
QStringList dump()
{
    QStringList result;
    // sqlite_master keeps the text of each CREATE statement, so a changed column definition shows
    // up here even when the rows are the same. Ordering by name keeps the dump equal when a table
    // is dropped and created again.
    QSqlQuery schema(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
    while (schema.next())
        result << schema.value(0).toString() + ' ' + schema.value(1).toString() + ": " + schema.value(2).toString();
    for (const QString& table : tables()) {
        QSqlQuery query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"));
        // Each value carries its Qt type name, as in "qlonglong=2|double=999.5", so a number that
        // changed from integer to real is noticed even though text() would print both alike.
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << QString::fromLatin1(query.value(i).typeName()) + '=' + text(query.value(i));
            result << table + ": " + values.join(QLatin1Char('|'));
        }
    }
    return result;
}

// The first column of the first row; further rows are ignored, so a statement that matches several
// rows needs an ORDER BY or rows that agree. On failure the error text is returned instead, which
// toInt() turns into 0 and which therefore fails the counts expected here.
QVariant queryValue(const QString& sql)
{
    QSqlQuery query;
    if (!query.exec(sql) || !query.next())
        return query.lastError().text();
    return query.value(0);
}

// Binds the values by position, the first to the first question mark. The result is false when the
// database refuses the statement, for example on a broken foreign key, which some cases expect.
bool exec(const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query;
    query.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    return query.exec();
}

// Can be called again when the connection is already gone, as happens when a case closes it and
// cleanup() follows.
void closeDatabase()
{
    {
        // This handle must go out of scope before removeDatabase(), because Qt warns about a
        // connection that is still in use. The argument false keeps a closed connection from being
        // opened again just to be closed.
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
}

// The state of a later start: the program ended, so the connection is gone.
QSqlError restart()
{
    // The old connection is removed first so that setupDatabase() starts without one, as in a new
    // process. Per-connection settings such as foreign_keys are lost with it.
    closeDatabase();
    return setupDatabase();
}

// Reads vantrelldb from the current folder, so it must run before cleanup() leaves that folder. A
// file that cannot be opened gives an empty array.
QByteArray fileHash()
{
    QFile file(QStringLiteral("vantrelldb"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// In alphabetical order, because tables() sorts its result; a new table has to be added at its
// sorted place.
const QStringList kAllTables = {"auflage", "cutter", "language", "maschine_settings", "material",
                                "object", "object_grp", "stl_last_settings", "tisch"};

} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each test function and around each data row, so the
    // rows of firstStartSeedRows() each get a database of their own.
    void init();
    void cleanup();
    void firstStartCreatesEveryTable();
    void firstStartSeedRows_data();
    void firstStartSeedRows();
    void realsReadBack_data();
    void realsReadBack();
    void secondStartChangesNothing();
    void olderFileGainsLanguage();
    void existingMaterialStopsCreation();
    void foreignKeyBlocksDeletingUsedMaterial();
    void unopenableFileReturnsError();

private:
    // Keeps counting through the whole run, since one object runs all cases: the first gets case1,
    // the next case2.
    int folderNumber = 0;
};

// Each case runs in a fresh folder of its own below the test's working directory.
void TestDatabase::init()
{
    // mkdir() fails when the folder already exists, so a folder left by an earlier run stops the
    // case instead of offering it an old database.
    const QString folder = QStringLiteral("case%1").arg(++folderNumber);
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(QDir::setCurrent(folder));
}

void TestDatabase::cleanup()
{
    // The connection is closed while its folder is still current. Moving up afterwards puts the
    // next case's folder beside this one, not inside it.
    closeDatabase();
    QVERIFY(QDir::setCurrent(QStringLiteral("..")));
}

// Besides the table names, two CREATE statements are compared letter for letter, so even a changed
// space or the spelling of cutter_diamter makes this case fail.
void TestDatabase::firstStartCreatesEveryTable()
{
    const QSqlError error = setupDatabase();
    QVERIFY2(!error.isValid(), qPrintable(error.text()));
    QVERIFY(QFile::exists(QStringLiteral("vantrelldb")));
    QCOMPARE(tables(), kAllTables);
    QCOMPARE(queryValue(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'cutter'")).toString(),
             QStringLiteral("CREATE TABLE cutter(mid integer NOT NULL, diameter DOUBLE NOT NULL, speed DOUBLE NOT "
                            "NULL,feedrate DOUBLE NOT NULL, depth DOUBLE NOT NULL,PRIMARY KEY ( mid, diameter),foreign "
                            "key (mid) references material(id))"));
    QCOMPARE(queryValue(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'stl_last_settings'")).toString(),
             QStringLiteral("CREATE TABLE stl_last_settings(infill integer NOT NULL,manual_probing integer NOT "
                            "NULL,cutter_diamter FLOAT NOT NULL,material_h FLOAT NOT NULL,cutting_h FLOAT NOT "
                            "NULL,material_id integer NOT NULL)"));
    // SQLite keeps this switch per connection, not in the file, so it shows what setupDatabase()
    // did on this connection.
    QCOMPARE(queryValue(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
}

void TestDatabase::firstStartSeedRows_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("expected");

    // 1.1 as a single, widened to a double. The same widening explains 3.174999952316284 for a
    // 3.175 diameter in the cutter rows.
    const QString f11 = QStringLiteral("1.100000023841858");
    QTest::newRow("stl_last_settings") << "stl_last_settings" << QStringList{"1|1|0.10000000149011612|10|0.5|1"};
    QTest::newRow("material") << "material" << QStringList{
        "1|Hartholz|Standard cutting parameters for most medium to hard woods|:/Images/Resources/holz.jpg",
        "2|Balsaholz|Standard cutting parameters for FR1, FR2 and FR3|:/Images/Resources/holz.jpg",
        "3|Aluminium|Standard cutting parameters for styrofoam|:/Images/Resources/foam.jpg",
        "4|POM|Standard cutting parameters for Plexiglas, Polycarbonate, POM and similar plastics|:/Images/Resources/Plexiglas.jpg",
        "5|Schaumstoff|Standard cutting parameters for high density modeling foam|:/Images/Resources/Plexiglas.jpg",
        "6|CFK|Standard cutting parameters for milling Lab on a chips|:/Images/Resources/Plexiglas.jpg"};
    // The columns are mid, diameter, speed, feedrate and depth. Diameters are widened singles
    // while depths are plain doubles, so 0.3 is written in two ways within one row. Materials 1 to
    // 5 have eight diameters each, material 6 has three.
    QTest::newRow("cutter") << "cutter" << QStringList{
        "1|0.20000000298023224|12000|250|0.3", "1|0.30000001192092896|12000|250|0.5",
        "1|1|12000|125|0.5", "1|1.5|12000|250|0.75",
        "1|2|12000|300|0.75", "1|3.174999952316284|12000|450|0.75",
        "1|4|12000|600|1", "1|6|12000|700|1",
        "2|0.20000000298023224|12000|250|0.5", "2|0.30000001192092896|12000|250|0.5",
        "2|1|12000|175|0.5", "2|1.5|12000|300|0.75",
        "2|2|12000|350|1", "2|3.174999952316284|12000|500|1",
        "2|4|12000|600|1", "2|6|12000|700|1",
        "3|0.20000000298023224|12000|125|0.1", "3|0.30000001192092896|12000|125|0.2",
        "3|1|12000|125|0.2", "3|1.5|12000|150|0.3",
        "3|2|12000|150|0.3", "3|3.174999952316284|12000|200|0.3",
        "3|4|12000|400|0.2", "3|6|12000|400|0.2",
        "4|0.20000000298023224|12000|250|0.3", "4|0.30000001192092896|12000|250|0.5",
        "4|1|12000|150|0.5", "4|1.5|12000|300|0.75",
        "4|2|12000|320|1", "4|3.174999952316284|12000|750|1",
        "4|4|12000|750|1", "4|6|12000|500|0.8",
        "5|0.20000000298023224|12000|250|0.5", "5|0.30000001192092896|12000|250|0.5",
        "5|1|12000|150|1", "5|1.5|12000|300|1.5",
        "5|2|12000|320|2", "5|3.174999952316284|12000|750|3",
        "5|4|12000|750|4", "5|6|12000|750|6",
        "6|1|12000|150|1", "6|1.5|12000|300|1.5",
        "6|2|12000|320|2"};
    QTest::newRow("object") << "object" << QStringList{
        "1|:/Resources/obj/Tisch.obj|0|0|0|#c4c8ce|1|0",
        "2|:/Resources/obj/PCB_form_klein.obj|0|0|0|#a52428|" + f11 + "|0",
        "3|:/Resources/obj/PCB_schrauben.obj|0|0|0|#9ca1a8|" + f11 + "|0",
        "4|:/Resources/obj/PCB_kleine_platine.obj|62|1.5|-22|#826130|1|0.20000000298023224",
        "5|:/Resources/obj/PCB_kleine_platine_lineal.obj|62|2|-22|#000000|" + f11 + "|0",
        "6|:/Resources/obj/Opferplatte.obj|0|0|0|#826130|" + f11 + "|0",
        "7|qrc:/Resources/obj/Opferplatte.obj|0|0|0|#f4df42|" + f11 + "|0",
        "8|:/Resources/obj/VacuumTisch.obj|0|0|0|#c4c8ce|" + f11 + "|0",
        "9|:/Resources/obj/CD.obj|0|0|0|#B8B8B8|0.5|0",
        "10|:/Resources/obj/CD_Auflage.obj|0|0|0|#FFFFFF|" + f11 + "|0",
        "11|:/Resources/obj/Vazeruz.obj|0|0|0|#FFFFFF|" + f11 + "|0"};
    QTest::newRow("object_grp") << "object_grp" << QStringList{
        "0|0", "1|1", "1|2", "1|3", "1|4", "2|5", "3|6", "4|7", "5|8", "5|9", "5|10"};
    QTest::newRow("auflage") << "auflage" << QStringList{
        "1|PCB_Europlatine|0|0|0|1|:/Images/Resources/PCB_Auflage_klein.png|1|0|0",
        "2|PCB_Platine|0|0|0|2|:/Images/Resources/STL_Material.png|1|0|0",
        "3|3D_Material_only|0|0|0|3|:/Images/Resources/STL_Material.png|1|1|0",
        "4|CD|0|0|0|5|:/Images/Resources/CD_Auflage.png|2|1|50"};
    QTest::newRow("tisch") << "tisch" << QStringList{
        "1|Basic_Table|0|0|0|-55|-13|0|173|109.5|0|0|1|:/Images/Resources/Basis_Tisch.png|175|150|65|15",
        "2|Vacuum_Table|0|0|0|-55|-13|0|173|109.5|0|4|1|:/Images/Resources/CD_Auflage.png|175|150|65|15"};
    // The three machine rows differ in their name alone; this is what follows the name in each.
    const QString machine = QStringLiteral("|0|0|150|100|1.6|0|0|3|1|0.1|30|0.1|300|2|0.5|300|300|300|480|50|50");
    QTest::newRow("maschine_settings") << "maschine_settings"
                                       << QStringList{"current" + machine, "vantrell" + machine, "vantrell kit" + machine};
    QTest::newRow("language") << "language" << QStringList{"1|Deutsch|Deutsch", "2|English|English", "3|current|English"};
}

void TestDatabase::firstStartSeedRows()
{
    QFETCH(QString, table);
    QFETCH(QStringList, expected);
    QVERIFY(!setupDatabase().isValid());
    // The rows are compared in rowid order, so the order of the inserts counts as well as their
    // values.
    QCOMPARE(rows(table), expected);
}

// Each row names a column, the text after FROM, the expected value and SQLite's storage class.
// Where the condition matches several rows, queryValue() takes the first: mid = 1 ordered by rowid
// gives the 0.2 cutter.
void TestDatabase::realsReadBack_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("storage");

    QTest::newRow("single diameter 0.2") << "diameter" << "cutter WHERE mid = 1 ORDER BY rowid"
                                         << "0.20000000298023224" << "real";
    QTest::newRow("single diameter 0.3") << "diameter" << "cutter WHERE mid = 1 AND rowid = 2"
                                         << "0.30000001192092896" << "real";
    // A feedrate of 450 occurs once among the cutters of material 1, so it picks the 3.175 one
    // without comparing an inexact diameter.
    QTest::newRow("single diameter 3.175") << "diameter" << "cutter WHERE mid = 1 AND feedrate = 450"
                                           << "3.174999952316284" << "real";
    QTest::newRow("single alpha 1.1") << "alpha" << "object WHERE id = 2" << "1.100000023841858" << "real";
    QTest::newRow("single cutter_diamter 0.1") << "cutter_diamter" << "stl_last_settings"
                                               << "0.10000000149011612" << "real";
    QTest::newRow("double depth 0.3") << "depth" << "cutter WHERE mid = 1 ORDER BY rowid" << "0.3" << "real";
    // The depth column is declared DOUBLE, so SQLite stores a whole 1 as a real; text() still
    // prints it as "1".
    QTest::newRow("integer depth 1") << "depth" << "cutter WHERE mid = 1 AND feedrate = 600" << "1" << "real";
    QTest::newRow("double pcb_size_z 1.6") << "pcb_size_z" << "maschine_settings WHERE machine_name = 'current'"
                                           << "1.6" << "real";
    QTest::newRow("double tip 0.1") << "engraving_bit_tip_dia" << "maschine_settings" << "0.1" << "real";
    QTest::newRow("single taster_y 109.5") << "taster_y" << "tisch WHERE id = 2" << "109.5" << "real";
    QTest::newRow("integer bridges") << "bridges" << "maschine_settings" << "3" << "integer";
    QTest::newRow("vchar img") << "img" << "material WHERE id = 3" << ":/Images/Resources/foam.jpg" << "text";
}

void TestDatabase::realsReadBack()
{
    QFETCH(QString, column);
    QFETCH(QString, from);
    QFETCH(QString, value);
    QFETCH(QString, storage);
    QVERIFY(!setupDatabase().isValid());
    QCOMPARE(text(queryValue("SELECT " + column + " FROM " + from)), value);
    // typeof() is evaluated by SQLite, so it reports how the value is stored, not the type Qt
    // hands over.
    QCOMPARE(queryValue("SELECT typeof(" + column + ") FROM " + from).toString(), storage);
}

void TestDatabase::secondStartChangesNothing()
{
    QVERIFY(!setupDatabase().isValid());
    // Both edits differ from the seed data: a second seeding would add rows or bring back the
    // deleted language row, and the dump would change.
    QVERIFY(exec(QStringLiteral("UPDATE cutter SET feedrate = ? WHERE mid = ?"), {999.5, 2}));
    QVERIFY(exec(QStringLiteral("DELETE FROM language WHERE id = ?"), {1}));
    const QStringList before = dump();
    // The hash is taken with the connection closed, before and after the second start, so the file
    // is compared at rest.
    closeDatabase();
    const QByteArray hashBefore = fileHash();

    const QSqlError error = setupDatabase();
    QVERIFY2(error.isValid(), "the CREATE of material fails on a later start");
    QCOMPARE(dump(), before);
    // Shows that the dump really held the edit: the 0.2 cutter of material 2 has a feedrate of
    // 999.5 instead of the seeded 250.
    QVERIFY(before.contains(QStringLiteral("cutter: qlonglong=2|double=0.20000000298023224|double=12000|double=999.5|double=0.5")));
    closeDatabase();
    QCOMPARE(fileHash(), hashBefore);
}

// A file without the language table gets it back with the same schema and rows, while the edited
// material description survives. The dump taken before the drop serves as the expected result.
void TestDatabase::olderFileGainsLanguage()
{
    QVERIFY(!setupDatabase().isValid());
    QVERIFY(exec(QStringLiteral("UPDATE material SET description = ? WHERE id = ?"), {"eigene Werte", 1}));
    const QStringList withLanguage = dump();
    QVERIFY(exec(QStringLiteral("DROP TABLE language")));

    // An error is expected here too, because material already exists; the language table is added
    // all the same.
    QVERIFY(restart().isValid());
    QCOMPARE(tables(), kAllTables);
    QCOMPARE(dump(), withLanguage);
}

void TestDatabase::existingMaterialStopsCreation()
{
    {
        // Builds the file by hand, without setupDatabase(). The handle ends with this block, but
        // the default connection stays registered and open for the two statements below, until
        // restart() removes it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(QStringLiteral("vantrelldb"));
        QVERIFY(db.open());
    }
    QVERIFY(exec(QStringLiteral("create table material(id integer primary key, name varchar)")));
    QVERIFY(exec(QStringLiteral("insert into material(name) values(?)"), {"Eiche"}));

    const QSqlError error = restart();
    QVERIFY(error.isValid());
    QVERIFY2(error.text().contains(QStringLiteral("already exists")), qPrintable(error.text()));
    // None of the other tables is created or seeded, even though they are missing; only the
    // language table is added.
    QCOMPARE(tables(), QStringList({"language", "material"}));
    // The id was not given, so SQLite numbered the first row 1; the row is unchanged and no seed
    // material joined it.
    QCOMPARE(rows(QStringLiteral("material")), QStringList({"1|Eiche"}));
    QCOMPARE(rows(QStringLiteral("language")).size(), 3);
}

void TestDatabase::foreignKeyBlocksDeletingUsedMaterial()
{
    QVERIFY(!setupDatabase().isValid());
    // Material 6 still has cutter rows pointing to it, so the delete is refused and the count
    // stays at six. The insert below breaks the same key from the other side: there is no material
    // 42.
    QVERIFY(!exec(QStringLiteral("DELETE FROM material WHERE id = ?"), {6}));
    QCOMPARE(queryValue(QStringLiteral("SELECT count(*) FROM material")).toInt(), 6);
    QVERIFY(!exec(QStringLiteral("insert into cutter(mid, diameter, speed, feedrate, depth) values(?, ?, ?, ?, ?)"),
                  {42, 1.0, 12000.0, 100.0, 1.0}));

    // A material without cutters goes.
    QVERIFY(exec(QStringLiteral("insert into material(name) values(?)"), {"Kork"}));
    QVERIFY(exec(QStringLiteral("DELETE FROM material WHERE name = ?"), {"Kork"}));

    // The switch holds for a later start as well.
    restart();
    // Material 1 has cutters as well. The refusal on the new connection shows that foreign_keys
    // was switched on again, even though this start returns an error that is ignored here.
    QVERIFY(!exec(QStringLiteral("DELETE FROM material WHERE id = ?"), {1}));
}

void TestDatabase::unopenableFileReturnsError()
{
    // A folder takes the place of the database file, so SQLite cannot open that path.
    QVERIFY(QDir().mkdir(QStringLiteral("vantrelldb")));
    const QSqlError error = setupDatabase();
    QVERIFY(error.isValid());
    QCOMPARE(error.type(), QSqlError::ConnectionError);
    // Passing false asks for the connection without opening it, so the check sees the state
    // setupDatabase() left behind.
    QVERIFY(!QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).isOpen());
}

TEST_GUILESS_MAIN(TestDatabase)
#include "tst_Database.moc"
