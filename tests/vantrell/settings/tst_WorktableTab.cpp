// The Worktable tab of the machine settings page on a real database seeded by the shell in the
// test's working directory: the row "current" fills the four edits and sizes the 3D view's table
// through the hub, and a typed size or grid spacing that passes its rule is stored in the row and
// reported through tableChanged.
#include "tests/support/TestMain.h"
#include "BoardFixture.h"
#include "tests/vantrell/view3d/View3dFixture.h"
#include "tests/vantrell/workflows/PcbFixture.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/Machine_Settings.h"
#include "vantrell/view3d/GcodeRender.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <Qt3DCore/QTransform>

using BoardFixture::typeInto;

namespace {

const char* const editNames[] = {"table_x", "table_y", "grid_x", "grid_y"};
const char* const columns[] = {"table_size_x", "table_size_y", "grid_size_x", "grid_size_y"};

QStringList editTexts(QWidget* page)
{
    QStringList texts;
    for (const char* name : editNames)
        texts << page->findChild<QLineEdit*>(QLatin1String(name))->text();
    return texts;
}

QVariantList storedRow()
{
    QVariantList row;
    for (const char* column : columns)
        row << PcbFixture::storedValue(QLatin1String(column));
    return row;
}

// The size the 3D view gives its table: x, the depth below the top, and minus y.
QVector3D tableScale(const GcodeRender& render)
{
    Qt3DCore::QEntity* table = View3dFixture::part(render.getRootEntity(), "table");
    return View3dFixture::component<Qt3DCore::QTransform>(table)->scale3D();
}

// The spy's last emission as four numbers.
QList<float> lastTable(const QSignalSpy& spy)
{
    QList<float> values;
    for (const QVariant& value : spy.last())
        values << value.toFloat();
    return values;
}

} // namespace

class TestWorktableTab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanupTestCase();
    void rowFillsTheEditsAndTheView();
    void withoutRowCurrent();
    void edits_data();
    void edits();
    void neighbourWithoutNumberCountsAsZero();
};

void TestWorktableTab::init()
{
    QVERIFY(PcbFixture::freshDatabase());
}

void TestWorktableTab::cleanupTestCase()
{
    PcbFixture::closeDatabase();
    Maschine::shutdown();
}

// The page built after the 3D view: its load reaches the view's table through the hub.
void TestWorktableTab::rowFillsTheEditsAndTheView()
{
    QVERIFY(PcbFixture::storeValue(QStringLiteral("table_size_x"), 320.25));
    QVERIFY(PcbFixture::storeValue(QStringLiteral("grid_size_y"), 12.5));
    GcodeRender render;
    VIEW3D_COMPARE_NEAR(tableScale(render), QVector3D(300, -10, -480));
    Machine_Settings page;
    QCOMPARE(editTexts(&page), (QStringList{"320.25", "480", "50", "12.5"}));
    VIEW3D_COMPARE_NEAR(tableScale(render), QVector3D(320.25f, -10, -480));
}

// No row "current": empty edits, and the view is told a table of 0 × 0.
void TestWorktableTab::withoutRowCurrent()
{
    QSqlQuery query;
    QVERIFY(query.exec(QStringLiteral("DELETE FROM maschine_settings WHERE machine_name = 'current'")));
    GcodeRender render;
    Machine_Settings page;
    QCOMPARE(editTexts(&page), (QStringList{"", "", "", ""}));
    VIEW3D_COMPARE_NEAR(tableScale(render), QVector3D(0, -10, 0));
}

void TestWorktableTab::edits_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantList>("stored"); // the row afterwards
    QTest::addColumn<QList<float>>("emitted"); // the last tableChanged, empty for none
    const QVariantList seeded{300.0, 480.0, 50.0, 50.0};
    QTest::newRow("table 5") << 0 << "5" << seeded << QList<float>();
    QTest::newRow("table -5") << 0 << "-5" << seeded << QList<float>();
    QTest::newRow("table 5.5") << 0 << "5.5" << QVariantList{5.5, 480.0, 50.0, 50.0} << QList<float>{5.5f, 480, 50, 50};
    QTest::newRow("table -300") << 0 << "-300" << QVariantList{-300.0, 480.0, 50.0, 50.0}
                                << QList<float>{-300, 480, 50, 50};
    QTest::newRow("table y, six digits") << 1 << "123.4567891" << QVariantList{300.0, 123.457, 50.0, 50.0}
                                         << QList<float>{300, 123.456789f, 50, 50};
    QTest::newRow("table inf") << 1 << "inf" << seeded << QList<float>();
    QTest::newRow("table text") << 1 << "abc" << seeded << QList<float>();
    QTest::newRow("grid 0") << 3 << "0" << seeded << QList<float>();
    QTest::newRow("grid -10") << 2 << "-10" << seeded << QList<float>();
    QTest::newRow("grid 0.5") << 3 << "0.5" << QVariantList{300.0, 480.0, 50.0, 0.5} << QList<float>{300, 480, 50, 0.5f};
    QTest::newRow("grid nan") << 2 << "nan" << seeded << QList<float>();
}

// A keystroke whose text passes the edit's rule stores the value and reports the four edits; any
// other changes neither the row nor the view, and the edit keeps what was typed.
void TestWorktableTab::edits()
{
    QFETCH(int, edit);
    QFETCH(QString, text);
    QFETCH(QVariantList, stored);
    QFETCH(QList<float>, emitted);
    Machine_Settings page;
    QSignalSpy table(&page, &Machine_Settings::tableChanged);
    auto* field = page.findChild<QLineEdit*>(QLatin1String(editNames[edit]));
    typeInto(field, text);
    QCOMPARE(field->text(), text);
    QCOMPARE(storedRow(), stored);
    if (emitted.isEmpty()) {
        QCOMPARE(table.size(), 0);
    } else {
        QVERIFY(!table.isEmpty());
        QCOMPARE(lastTable(table), emitted);
    }
}

// The report reads every edit as it stands: one that holds no number counts as 0.
void TestWorktableTab::neighbourWithoutNumberCountsAsZero()
{
    Machine_Settings page;
    QSignalSpy table(&page, &Machine_Settings::tableChanged);
    typeInto(page.findChild<QLineEdit*>(QStringLiteral("grid_x")), QStringLiteral("abc"));
    QCOMPARE(table.size(), 0);
    typeInto(page.findChild<QLineEdit*>(QStringLiteral("table_y")), QStringLiteral("400"));
    QCOMPARE(lastTable(table), (QList<float>{300, 400, 0, 50}));
    QCOMPARE(storedRow(), (QVariantList{300.0, 400.0, 50.0, 50.0}));
}

TEST_MAIN_FUNCTION(startWorktableTab)
{
    QApplication app(argc, argv);
    TestWorktableTab test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_WorktableTab.moc"
