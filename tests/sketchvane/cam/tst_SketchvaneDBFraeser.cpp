// The cutter library on real SQLite files: created on first use, kept across restarts, one row
// per distinct cutter, read smallest diameter first, rows removed by id; unavailable without its
// folder, and harmless on a file that is no library. Values are bound, never part of the SQL.
#include "sketchvane/cam/SketchvaneDBFraeser.h"
#include "tests/sketchvane/cam/CamFixture.h"
#include "tests/sketchvane/cam/LibraryFixture.h"

#include <QCryptographicHash>
#include <QtTest>
#include "tests/support/TestMain.h"

using namespace LibraryFixture;
using Column = SketchvaneDBFraeser::Column;

namespace {

// The id -1 marks a cutter that is not stored yet. The fixed values are angle 0, cut width 40,
// speed 18000, feed rate 800 and depth 1.5. A row lists them in the order of the table's columns,
// so endMill(3, "Holz") stored first reads 1|0|0|3|18000|800|1.5|Holz|40|1.
DMFraeser endMill(double diameter, const QString& material, int tool = 1)
{
    return DMFraeser(-1, DMFraeser::EndMill, 0, diameter, 40, 18000, 800, 1.5, material, tool);
}

QStringList describeAll(const QVector<DMFraeser>& cutters)
{
    QStringList described;
    for (const DMFraeser& cutter : cutters)
        described << CamFixture::describe(cutter);
    return described;
}

// Runs SQL on a file of the test's own making, through a connection of the test.
void makeFile(const QStringList& statements)
{
    // The connection has a name of its own, so that the default connection, which the library
    // uses, is left alone.
    const QString name = QStringLiteral("library-maker");
    {
        // db and the queries live in this inner block because they must be gone before
        // removeDatabase(); Qt otherwise warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(LibraryFile);
        QVERIFY(db.open());
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(name);
}

QByteArray fileHash()
{
    QFile file(LibraryFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Warnings written while the function runs.
template<typename Function>
QStringList warningsDuring(Function function)
{
    // A message handler is a plain function pointer, so the lambda cannot capture the local list.
    // It reaches the list through this static pointer, which needs no capture and is set while
    // function() runs.
    static QStringList* caught = nullptr;
    QStringList warnings;
    caught = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            caught->append(text);
    });
    function();
    // The earlier handler goes back in before caught is cleared; the other way round, a warning in
    // between would be appended through a null pointer.
    qInstallMessageHandler(previous);
    caught = nullptr;
    return warnings;
}

} // namespace

// Each test function creates an InstallationFolder of its own and begins without a library file,
// so new rows can be expected to count from id 1. rowsInFile() shows what was stored, beside what
// the class itself reports.
class TestSketchvaneDBFraeser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstUseCreatesTheLibrary();
    void restartKeepsTheRowsQuietly();
    void sameCutterTwiceIsOneRow();
    void differentCuttersAreTwoRows_data();
    void differentCuttersAreTwoRows();
    void getReadsSmallestDiameterFirst();
    void getMeetsEveryCondition();
    void removeDeletesByIdOnly();
    void withoutTheFolderNothingIsStored();
    void fileThatIsNoLibrary_data();
    void fileThatIsNoLibrary();
    void hostileTextIsBoundNotExecuted_data();
    void hostileTextIsBoundNotExecuted();
};

void TestSketchvaneDBFraeser::firstUseCreatesTheLibrary()
{
    InstallationFolder folder;
    QVERIFY(!QFile::exists(LibraryFile));
    // This makes one table and one index. The id is an integer primary key, so SQLite uses it as
    // the row number, assigns it on insert and needs no further index for it; the list below
    // therefore has two entries. The named index spans the columns other than id, so a cutter with
    // the same data cannot be stored twice.
    QCOMPARE(SketchvaneDBFraeser::init().type(), QSqlError::NoError);
    QVERIFY(QFile::exists(LibraryFile));
    // SQLite keeps the statements as given, but with the leading words in capitals and without
    // "IF NOT EXISTS".
    QCOMPARE(rowsInFile(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name")),
             QStringList({QStringLiteral("table|sketchvane_cutter|CREATE TABLE sketchvane_cutter(id integer NOT NULL, "
                                         "type integer NOT NULL, angle FLOAT NOT NULL, diameter FLOAT NOT NULL, speed "
                                         "FLOAT NOT NULL, feedrate FLOAT NOT NULL, depth float NOT NULL, material TEXT "
                                         "NOT NULL, cut_width float NOT NULL, tool_nr integer NOT NULL, PRIMARY KEY ( "
                                         "id))"),
                          QStringLiteral("index|unique_cutter|CREATE UNIQUE INDEX unique_cutter ON sketchvane_cutter "
                                         "(type,angle,diameter,speed,feedrate,depth,material,cut_width,tool_nr) ")}));
    // foreign_keys is a setting of the connection and not of the file, so it is asked through a
    // query on the default connection, the one the library works with.
    QSqlQuery pragma;
    QVERIFY(pragma.exec(QStringLiteral("PRAGMA foreign_keys")) && pragma.next());
    QCOMPARE(pragma.value(0).toInt(), 1);
    QCOMPARE(QSqlDatabase::database().databaseName(), QStringLiteral("Sketchvane/vantrelldb"));
    QCOMPARE(QSqlDatabase::database().driverName(), QStringLiteral("QSQLITE"));
}

void TestSketchvaneDBFraeser::restartKeepsTheRowsQuietly()
{
    InstallationFolder folder;
    DMFraeser first = endMill(3, QStringLiteral("Holz"));
    DMFraeser second = endMill(2, QStringLiteral("Alu"));
    QCOMPARE(SketchvaneDBFraeser::add(first).type(), QSqlError::NoError);
    QCOMPARE(SketchvaneDBFraeser::add(second).type(), QSqlError::NoError);
    const QByteArray before = fileHash();

    restart();
    QSqlError error;
    const QStringList warnings = warningsDuring([&] { error = SketchvaneDBFraeser::init(); });
    QCOMPARE(warnings, QStringList());
    QCOMPARE(error.type(), QSqlError::NoError);
    // Equal hashes show that init() on an existing library leaves the file unchanged to the byte,
    // without a repeated creation of table or index.
    QCOMPARE(fileHash(), before);
    QCOMPARE(rowsInFile(), QStringList({QStringLiteral("1|0|0|3|18000|800|1.5|Holz|40|1"),
                                        QStringLiteral("2|0|0|2|18000|800|1.5|Alu|40|1")}));
    QCOMPARE(SketchvaneDBFraeser::get({}).size(), 2);
}

void TestSketchvaneDBFraeser::sameCutterTwiceIsOneRow()
{
    InstallationFolder folder;
    DMFraeser cutter(-1, DMFraeser::VBit, 30, 0.2, 35, 16000, 500, 0.25, QStringLiteral("Acryl"), 4);
    QCOMPARE(SketchvaneDBFraeser::add(cutter).type(), QSqlError::NoError);
    // The first row of a fresh table.
    QCOMPARE(cutter.id, 1);
    DMFraeser again(-1, DMFraeser::VBit, 30, 0.2, 35, 16000, 500, 0.25, QStringLiteral("Acryl"), 4);
    // The project number is no column of the table, so setting it does not make another cutter:
    // add() finds the stored row, writes its id 1 into again and leaves nr at 6.
    again.nr = 6;
    QCOMPARE(SketchvaneDBFraeser::add(again).type(), QSqlError::NoError);
    QCOMPARE(again.id, 1);
    QCOMPARE(again.nr, 6);
    QCOMPARE(rowsInFile(), QStringList(QStringLiteral("1|1|30|0.2|16000|500|0.25|Acryl|35|4")));
}

void TestSketchvaneDBFraeser::differentCuttersAreTwoRows_data()
{
    QTest::addColumn<DMFraeser>("second");
    QTest::addColumn<QString>("secondRow");
    // The first cutter is always endMill(3.175, "Holz", 1).
    QTest::newRow("tool number") << endMill(3.175, QStringLiteral("Holz"), 2)
                                 << QStringLiteral("2|0|0|3.175|18000|800|1.5|Holz|40|2");
    // SQLite compares text byte by byte by default, so letter case and trailing blanks make a
    // different material under the unique index.
    QTest::newRow("letter case of the material") << endMill(3.175, QStringLiteral("holz"))
                                                 << QStringLiteral("2|0|0|3.175|18000|800|1.5|holz|40|1");
    QTest::newRow("material with a trailing blank") << endMill(3.175, QStringLiteral("Holz "))
                                                    << QStringLiteral("2|0|0|3.175|18000|800|1.5|Holz |40|1");
    // Numbers are compared exactly: the next double above 3.175 is another cutter.
    QTest::newRow("diameter by one unit in the last place")
        << endMill(std::nextafter(3.175, 4.0), QStringLiteral("Holz"))
        << QStringLiteral("2|0|0|3.1750000000000003|18000|800|1.5|Holz|40|1");
    DMFraeser drill = endMill(3.175, QStringLiteral("Holz"));
    drill.type = DMFraeser::Drill;
    QTest::newRow("type") << drill << QStringLiteral("2|2|0|3.175|18000|800|1.5|Holz|40|1");
}

void TestSketchvaneDBFraeser::differentCuttersAreTwoRows()
{
    QFETCH(DMFraeser, second);
    QFETCH(QString, secondRow);
    InstallationFolder folder;
    DMFraeser first = endMill(3.175, QStringLiteral("Holz"));
    QCOMPARE(SketchvaneDBFraeser::add(first).type(), QSqlError::NoError);
    QCOMPARE(SketchvaneDBFraeser::add(second).type(), QSqlError::NoError);
    QCOMPARE(first.id, 1);
    QCOMPARE(second.id, 2);
    QCOMPARE(rowsInFile(), QStringList({QStringLiteral("1|0|0|3.175|18000|800|1.5|Holz|40|1"), secondRow}));
}

void TestSketchvaneDBFraeser::getReadsSmallestDiameterFirst()
{
    InstallationFolder folder;
    // The diameters go in as 3, 1, 2 and get the ids 1, 2, 3; sorted by diameter they come back as
    // ids 2, 3, 1. The array is not const because add() writes the new id into the cutter it is
    // given.
    DMFraeser cutters[] = {endMill(3, QStringLiteral("Holz")),
                           DMFraeser(-1, DMFraeser::VBit, 60, 1, 25, 20000, 300, 0.2, QStringLiteral("Holz"), 3),
                           endMill(2, QStringLiteral("Alu"), 7)};
    for (DMFraeser& cutter : cutters) {
        cutter.nr = 4;
        QCOMPARE(SketchvaneDBFraeser::add(cutter).type(), QSqlError::NoError);
    }
    // The library keeps no project number: every cutter read has nr -1.
    QCOMPARE(describeAll(SketchvaneDBFraeser::get({})),
             QStringList({QStringLiteral("id=2 nr=-1 tool_nr=3 diameter=1 angle=60 depth=0.2 feedrate=300 speed=20000 "
                                         "cut_width=25 type=1 material=Holz"),
                          QStringLiteral("id=3 nr=-1 tool_nr=7 diameter=2 angle=0 depth=1.5 feedrate=800 speed=18000 "
                                         "cut_width=40 type=0 material=Alu"),
                          QStringLiteral("id=1 nr=-1 tool_nr=1 diameter=3 angle=0 depth=1.5 feedrate=800 speed=18000 "
                                         "cut_width=40 type=0 material=Holz")}));
}

void TestSketchvaneDBFraeser::getMeetsEveryCondition()
{
    InstallationFolder folder;
    // Holz matches ids 1, 3 and 4, and tool number 2 leaves ids 3 and 4. Their diameters are 4 and
    // 1, so id 4 comes first.
    DMFraeser cutters[] = {endMill(6, QStringLiteral("Holz")), endMill(2, QStringLiteral("Alu")),
                           endMill(4, QStringLiteral("Holz"), 2), endMill(1, QStringLiteral("Holz"), 2)};
    for (DMFraeser& cutter : cutters)
        SketchvaneDBFraeser::add(cutter);
    QVector<int> ids;
    for (const DMFraeser& cutter :
         SketchvaneDBFraeser::get({{Column::Material, QStringLiteral("Holz")}, {Column::ToolNr, 2}}))
        ids << cutter.id;
    QCOMPARE(ids, QVector<int>({4, 3}));
    // Conditions appear in the order given, joined by "and", with one placeholder each, so the
    // values have to be bound in that same order. The text is compared exactly, double blanks
    // included.
    QCOMPARE(SketchvaneDBFraeser::selectStatement({{Column::Material, QStringLiteral("Holz")}, {Column::ToolNr, 2}}),
             QStringLiteral("SELECT id,type,angle,diameter,speed,feedrate,depth,material,cut_width,tool_nr  FROM "
                            "sketchvane_cutter WHERE material=? and tool_nr=?  ORDER BY diameter ASC"));
    QVERIFY(SketchvaneDBFraeser::get({{Column::Diameter, 5.0}}).isEmpty());
}

void TestSketchvaneDBFraeser::removeDeletesByIdOnly()
{
    InstallationFolder folder;
    DMFraeser kept = endMill(3, QStringLiteral("Holz"));
    DMFraeser removed = endMill(2, QStringLiteral("Alu"));
    SketchvaneDBFraeser::add(kept);
    SketchvaneDBFraeser::add(removed);
    // A cutter that is not in the library deletes nothing.
    DMFraeser outside = endMill(3, QStringLiteral("Holz"));
    // outside equals kept in its data but still has id -1, so a delete that went by the data would
    // remove a row here.
    QCOMPARE(SketchvaneDBFraeser::remove(outside).type(), QSqlError::NoError);
    QCOMPARE(rowsInFile().size(), 2);
    // Only the id counts, not the data.
    DMFraeser byId;
    byId.id = removed.id;
    QCOMPARE(SketchvaneDBFraeser::remove(byId).type(), QSqlError::NoError);
    QCOMPARE(rowsInFile(), QStringList(QStringLiteral("1|0|0|3|18000|800|1.5|Holz|40|1")));
    // The row is gone by now. A DELETE that matches nothing is no error in SQL, so a repeated
    // remove() reports none.
    QCOMPARE(SketchvaneDBFraeser::remove(byId).type(), QSqlError::NoError);
    QCOMPARE(rowsInFile().size(), 1);
}

void TestSketchvaneDBFraeser::withoutTheFolderNothingIsStored()
{
    InstallationFolder folder(false);
    // init() reports no error although no library can be opened. A caller learns of it from add()
    // and remove(), which return an error, while get() gives an empty list that looks just like an
    // empty library.
    QCOMPARE(SketchvaneDBFraeser::init().type(), QSqlError::NoError);
    QVERIFY(SketchvaneDBFraeser::get({}).isEmpty());
    DMFraeser cutter = endMill(3, QStringLiteral("Holz"));
    const QSqlError error = SketchvaneDBFraeser::add(cutter);
    QCOMPARE(error.type(), QSqlError::ConnectionError);
    QVERIFY2(error.text().contains(QLatin1String("unable to open database file")), qPrintable(error.text()));
    QCOMPARE(cutter.id, -1);
    // In a working library, removing id -1 succeeds and deletes nothing; here the same call has no
    // open database to run on and must say so.
    QVERIFY(SketchvaneDBFraeser::remove(cutter).type() != QSqlError::NoError);
    // Within this run the library stays unavailable, even once the folder exists.
    QDir().mkdir(QStringLiteral("Sketchvane"));
    QVERIFY(SketchvaneDBFraeser::get({}).isEmpty());
    QVERIFY(SketchvaneDBFraeser::add(cutter).type() != QSqlError::NoError);
    QVERIFY(!QFile::exists(LibraryFile));
}

void TestSketchvaneDBFraeser::fileThatIsNoLibrary_data()
{
    // A row fills either text, written to the file as raw bytes, or sql, run through makeFile().
    // readBack is the query for the foreign rows and stays empty where there is no table to read.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("readBack");
    // The text has 35 bytes and is repeated 200 times, 7000 in all. That is well beyond the
    // 100-byte header of an SQLite file, so it is refused for its content and not for being short.
    QTest::newRow("not a database") << QByteArray("cutters: 3 mm end mill, 1 mm V-bit\n").repeated(200) << QStringList()
                                    << "file is not a database" << QString();
    QTest::newRow("a foreign table of the same name")
        << QByteArray() << QStringList({"create table sketchvane_cutter(name TEXT, size REAL)",
                                        "insert into sketchvane_cutter values('Schaftfräser', 3)"})
        << "table sketchvane_cutter has no column named type" << "SELECT name, size FROM sketchvane_cutter";
}

void TestSketchvaneDBFraeser::fileThatIsNoLibrary()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, sql);
    QFETCH(QString, error);
    QFETCH(QString, readBack);
    InstallationFolder folder;
    if (!text.isEmpty()) {
        // The file object ends with this block, which closes it and writes out its buffer before
        // fileHash() reads the file.
        QFile file(LibraryFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    } else {
        makeFile(sql);
    }
    const QByteArray before = fileHash();
    const QStringList foreignRows = readBack.isEmpty() ? QStringList() : rowsInFile(readBack);

    QVERIFY(SketchvaneDBFraeser::get({}).isEmpty());
    DMFraeser cutter = endMill(3, QStringLiteral("Holz"));
    const QSqlError failure = SketchvaneDBFraeser::add(cutter);
    QVERIFY(failure.type() != QSqlError::NoError);
    QVERIFY2(failure.text().contains(error), qPrintable(failure.text()));
    QCOMPARE(cutter.id, -1);
    // With an id set, remove() has a row to look for. It must still fail, since the text file has
    // no tables and the foreign table has no id column.
    cutter.id = 1;
    QVERIFY(SketchvaneDBFraeser::remove(cutter).type() != QSqlError::NoError);

    // Nothing of the file is lost.
    if (!text.isEmpty())
        QCOMPARE(fileHash(), before);
    else
        QCOMPARE(rowsInFile(readBack), foreignRows);
    // This keeps the comparison above from passing on two empty lists: the foreign table must
    // really have had its one row.
    QCOMPARE(foreignRows.size(), readBack.isEmpty() ? 0 : 1);
}

void TestSketchvaneDBFraeser::hostileTextIsBoundNotExecuted_data()
{
    QTest::addColumn<QString>("hostile");
    // Pasted between quotes, this text would end the literal and the value list, run a second
    // statement and comment out the rest.
    QTest::newRow("statement after a quote") << QStringLiteral("Holz'); DROP TABLE sketchvane_cutter; --");
    // Pasted into the query with diameter 3 below, it would read material='x' OR '1'='1' and
    // diameter=3. AND binds tighter than OR, so the plain 3 mm cutter would match. Bound, it
    // matches this material alone, and the cutter stored with it has diameter 2, so that query
    // stays empty in this row too.
    QTest::newRow("always true") << QStringLiteral("x' OR '1'='1");
    // As part of the statement, the question mark would count as one more placeholder and the
    // dashes would cut off what follows.
    QTest::newRow("comment and placeholder") << QStringLiteral("?) -- ");
}

void TestSketchvaneDBFraeser::hostileTextIsBoundNotExecuted()
{
    QFETCH(QString, hostile);
    InstallationFolder folder;
    DMFraeser plain = endMill(3, QStringLiteral("Holz"));
    QCOMPARE(SketchvaneDBFraeser::add(plain).type(), QSqlError::NoError);
    // Where a value goes, the text is stored and found as it is, letter for letter.
    DMFraeser hostileCutter = endMill(2, hostile);
    QCOMPARE(SketchvaneDBFraeser::add(hostileCutter).type(), QSqlError::NoError);
    QCOMPARE(hostileCutter.id, 2);
    QCOMPARE(rowsInFile(), QStringList({QStringLiteral("1|0|0|3|18000|800|1.5|Holz|40|1"),
                                        QStringLiteral("2|0|0|2|18000|800|1.5|%1|40|1").arg(hostile)}));
    const QVector<DMFraeser> found = SketchvaneDBFraeser::get({{Column::Material, hostile}});
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().material, hostile);
    // A condition never matches more than its value says.
    QVERIFY(SketchvaneDBFraeser::get({{Column::Material, QStringLiteral("x' OR '1'='1")}, {Column::Diameter, 3.0}})
                .isEmpty());
    QVERIFY(!SketchvaneDBFraeser::selectStatement({{Column::Material, hostile}}).contains(hostile));
    // A second add finds the stored row, and removing it leaves the others.
    DMFraeser again = endMill(2, hostile);
    // again starts with id -1, and remove() goes by the id, so the delete below reaches the row
    // because add() first writes the found id 2 into again.
    QCOMPARE(SketchvaneDBFraeser::add(again).type(), QSqlError::NoError);
    QCOMPARE(again.id, 2);
    QCOMPARE(SketchvaneDBFraeser::remove(again).type(), QSqlError::NoError);
    QCOMPARE(rowsInFile(), QStringList(QStringLiteral("1|0|0|3|18000|800|1.5|Holz|40|1")));
}

// These tests draw nothing and open no window, so a main without a GUI is enough. The moc output
// follows because the Q_OBJECT class is defined in a source file.
TEST_GUILESS_MAIN(TestSketchvaneDBFraeser)
#include "tst_SketchvaneDBFraeser.moc"
