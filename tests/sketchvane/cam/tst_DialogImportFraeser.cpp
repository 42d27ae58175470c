// The cutter library browser as a real window over a real library file: the tree by type and
// material, ticked cutters sent on OK by ascending type, rows deleted from the library through
// their own button, and the row's numbers.
#include "sketchvane/cam/DMFraeserAsRow.h"
#include "sketchvane/cam/DialogImportFraeser.h"
#include "tests/sketchvane/cam/CamFixture.h"
#include "tests/sketchvane/cam/LibraryFixture.h"
#include "tests/sketchvane/cam/TileFixture.h"
#include "tests/support/WindowTestMain.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>

using namespace LibraryFixture;

namespace {

QTreeWidget* treeOf(DialogImportFraeser& browser)
{
    return browser.findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
}

DMFraeserAsRow* rowOf(DialogImportFraeser& browser, QTreeWidgetItem* item)
{
    return qobject_cast<DMFraeserAsRow*>(treeOf(browser)->itemWidget(item, 0));
}

// The tree as text, one line per item, indented by level: labels as they read, rows as
// "<diameter> mm #<id>".
void outlineOf(DialogImportFraeser& browser, QTreeWidgetItem* item, int level, QStringList& lines)
{
    QString line(level, QLatin1Char(' '));
    QWidget* widget = treeOf(browser)->itemWidget(item, 0);
    if (auto* label = qobject_cast<QLabel*>(widget))
        line += label->text();
    else if (auto* row = qobject_cast<DMFraeserAsRow*>(widget))
        line += QStringLiteral("%1 mm #%2").arg(row->getCutter().diameter).arg(row->getCutter().id);
    lines << line;
    for (int i = 0; i < item->childCount(); ++i)
        outlineOf(browser, item->child(i), level + 1, lines);
}

QString outline(DialogImportFraeser& browser)
{
    QStringList lines;
    for (int i = 0; i < treeOf(browser)->topLevelItemCount(); ++i)
        outlineOf(browser, treeOf(browser)->topLevelItem(i), 0, lines);
    return lines.join(QLatin1Char('\n'));
}

// Every cutter row of the tree, in tree order.
QList<DMFraeserAsRow*> rows(DialogImportFraeser& browser)
{
    QList<DMFraeserAsRow*> found;
    for (QTreeWidgetItemIterator it(treeOf(browser)); *it; ++it) {
        if (DMFraeserAsRow* row = rowOf(browser, *it))
            found << row;
    }
    return found;
}

// Clicks the check box on its indicator, at the left end.
void tick(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
}

// Ticks "Importieren" of every row.
void tickAll(DialogImportFraeser& browser)
{
    for (DMFraeserAsRow* row : rows(browser))
        tick(row->findChild<QCheckBox*>(QStringLiteral("checkBox")));
}

void clickButton(DialogImportFraeser& browser, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(browser.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which),
                      Qt::LeftButton);
}

QVector<int> exportedIds(const QSignalSpy& spy)
{
    QVector<int> ids;
    for (const QList<QVariant>& arguments : spy)
        ids << arguments.at(0).value<DMFraeser>().id;
    return ids;
}

// The library of the examples: a 3 mm end mill for Holz (id 1), a 2 mm end mill for Alu (id 2)
// and a 1 mm V-bit for Holz (id 3).
void fillLibrary()
{
    DMFraeser cutters[] = {DMFraeser(-1, DMFraeser::EndMill, 0, 3, 40, 18000, 800, 1.5, QStringLiteral("Holz"), 1),
                           DMFraeser(-1, DMFraeser::EndMill, 0, 2, 30, 24000, 300, 0.5, QStringLiteral("Alu"), 2),
                           DMFraeser(-1, DMFraeser::VBit, 30, 1, 20, 20000, 400, 0.2, QStringLiteral("Holz"), 3)};
    for (DMFraeser& cutter : cutters)
        QCOMPARE(SketchvaneDBFraeser::add(cutter).type(), QSqlError::NoError);
}

const QString ThreeBranches = QStringLiteral("Gravierstichel\n Holz\n  1 mm #3\n"
                                             "Fräser\n Alu\n  2 mm #2\n Holz\n  3 mm #1");

bool showExpanded(DialogImportFraeser& browser)
{
    browser.show();
    treeOf(browser)->expandAll();
    return QTest::qWaitForWindowExposed(&browser);
}

} // namespace

class TestDialogImportFraeser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qRegisterMetaType<DMFraeser>(); }
    void treeByTypeThenMaterial();
    void okSendsTickedCuttersByType();
    void addingShownIdChangesNothing();
    void deletingTheOnlyCutterOfAMaterial();
    void okWithNothingTicked();
    void cancelSendsNothing();
    void rowShowsTheNumbers();
    void unavailableLibrary();
};

void TestDialogImportFraeser::treeByTypeThenMaterial()
{
    InstallationFolder folder;
    fillLibrary();
    DialogImportFraeser browser;
    QCOMPARE(browser.objectName(), QStringLiteral("DialogImportFraeser"));
    QCOMPARE(browser.size(), QSize(1075, 569));
    QCOMPARE(treeOf(browser)->columnCount(), 1);
    QCOMPARE(treeOf(browser)->headerItem()->text(0), QStringLiteral("1"));
    // Read by diameter: the V-bit came first, so its branch is first.
    QCOMPARE(outline(browser), ThreeBranches);
    for (QTreeWidgetItemIterator it(treeOf(browser)); *it; ++it)
        QVERIFY(!(*it)->isExpanded());
    QVERIFY(treeOf(browser)->selectedItems().isEmpty());

    QVERIFY(showExpanded(browser));
    TileFixture::screenshot(&browser, QStringLiteral("sketchvane-cutter-library"));
    // Every number shows in full, also where the rows need more room than the window has.
    browser.addCutter(DMFraeser(4, DMFraeser::Other, 118, 12.7, 50, 1234567, 15000, 22.25, QStringLiteral("Holz"), 9));
    treeOf(browser)->expandAll();
    for (DMFraeserAsRow* row : rows(browser)) {
        QTRY_VERIFY(row->isVisible());
        QVERIFY(row->width() >= row->minimumSizeHint().width());
        for (QLineEdit* edit : row->findChildren<QLineEdit*>())
            QVERIFY2(edit->width() >= edit->fontMetrics().horizontalAdvance(edit->text()) + 4, qPrintable(edit->text()));
    }
    QCOMPARE(rows(browser).last()->findChild<QLineEdit*>(QStringLiteral("edit_rpm"))->text(),
             QStringLiteral("1.23457e+06"));
    QTRY_VERIFY(treeOf(browser)->horizontalScrollBar()->isVisible());
    TileFixture::screenshot(&browser, QStringLiteral("sketchvane-cutter-library-wide"));
}

void TestDialogImportFraeser::okSendsTickedCuttersByType()
{
    InstallationFolder folder;
    fillLibrary();
    DialogImportFraeser browser;
    QSignalSpy exported(&browser, &DialogImportFraeser::exportCutter);
    QVERIFY(showExpanded(browser));
    tickAll(browser);
    clickButton(browser, QDialogButtonBox::Ok);
    // End mills (type 0) before the V-bit, Alu above Holz.
    QCOMPARE(exportedIds(exported), QVector<int>({2, 1, 3}));
    QCOMPARE(CamFixture::describe(exported.at(0).at(0).value<DMFraeser>()),
             QStringLiteral("id=2 nr=-1 tool_nr=2 diameter=2 angle=0 depth=0.5 feedrate=300 speed=24000 cut_width=30 "
                            "type=0 material=Alu"));
    QVERIFY(!browser.isVisible());
    for (DMFraeserAsRow* row : rows(browser))
        QVERIFY(row->isChecked());
    // The ticks stay: the next OK sends the same cutters again.
    QVERIFY(showExpanded(browser));
    clickButton(browser, QDialogButtonBox::Ok);
    QCOMPARE(exportedIds(exported), QVector<int>({2, 1, 3, 2, 1, 3}));
}

void TestDialogImportFraeser::addingShownIdChangesNothing()
{
    InstallationFolder folder;
    fillLibrary();
    DialogImportFraeser browser;
    DMFraeser shown(1, DMFraeser::EndMill, 0, 9, 40, 18000, 800, 1.5, QStringLiteral("Holz"), 1);
    browser.addCutter(shown);
    QCOMPARE(outline(browser), ThreeBranches);
    // A cutter that entered the project goes below the others of its branch; a new type and
    // material go last in the tree.
    DMFraeser entered(7, DMFraeser::EndMill, 0, 0.5, 40, 18000, 800, 0.1, QStringLiteral("Alu"), 4);
    entered.nr = 3;
    browser.addCutter(entered);
    browser.addCutter(DMFraeser(8, DMFraeser::Drill, 0, 2, 0, 9000, 60, 4, QStringLiteral("Messing"), 5));
    QCOMPARE(outline(browser), QStringLiteral("Gravierstichel\n Holz\n  1 mm #3\n"
                                              "Fräser\n Alu\n  2 mm #2\n  0.5 mm #7\n Holz\n  3 mm #1\n"
                                              "Bohrer\n Messing\n  2 mm #8"));
    // Exported by ascending type: end mills, V-bit, drill; the project number goes along.
    QSignalSpy exported(&browser, &DialogImportFraeser::exportCutter);
    QVERIFY(showExpanded(browser));
    tickAll(browser);
    clickButton(browser, QDialogButtonBox::Ok);
    QCOMPARE(exportedIds(exported), QVector<int>({2, 7, 1, 3, 8}));
    QCOMPARE(exported.at(1).at(0).value<DMFraeser>().nr, 3);
}

void TestDialogImportFraeser::deletingTheOnlyCutterOfAMaterial()
{
    InstallationFolder folder;
    fillLibrary();
    DialogImportFraeser browser;
    QVERIFY(showExpanded(browser));
    QPointer<DMFraeserAsRow> vBit = rows(browser).first();
    QCOMPARE(vBit->getCutter().id, 3);
    // The row asks for its own deletion from inside its button's click.
    QTest::mouseClick(vBit->findChild<QPushButton*>(QStringLiteral("button_delete")), Qt::LeftButton);
    QTRY_VERIFY(vBit.isNull());
    QCOMPARE(outline(browser), QStringLiteral("Gravierstichel\n Holz\n"
                                              "Fräser\n Alu\n  2 mm #2\n Holz\n  3 mm #1"));
    QCOMPARE(rowsInFile(),
             QStringList({QStringLiteral("1|0|0|3|18000|800|1.5|Holz|40|1"), "2|0|0|2|24000|300|0.5|Alu|30|2"}));
    // Deleting every row leaves the branches; the library is empty.
    for (QPointer<DMFraeserAsRow> row : rows(browser)) {
        QTest::mouseClick(row->findChild<QPushButton*>(QStringLiteral("button_delete")), Qt::LeftButton);
        QTRY_VERIFY(row.isNull());
    }
    QCOMPARE(outline(browser), QStringLiteral("Gravierstichel\n Holz\nFräser\n Alu\n Holz"));
    QCOMPARE(rowsInFile(), QStringList());
    // Once deleted, the cutter can be shown again under its id.
    browser.addCutter(DMFraeser(3, DMFraeser::VBit, 30, 1, 20, 20000, 400, 0.2, QStringLiteral("Holz"), 3));
    QCOMPARE(outline(browser), QStringLiteral("Gravierstichel\n Holz\n  1 mm #3\nFräser\n Alu\n Holz"));
}

void TestDialogImportFraeser::okWithNothingTicked()
{
    InstallationFolder folder;
    fillLibrary();
    DialogImportFraeser browser;
    QSignalSpy exported(&browser, &DialogImportFraeser::exportCutter);
    QVERIFY(showExpanded(browser));
    // "Alle " ticks nothing.
    tick(browser.findChild<QCheckBox*>(QStringLiteral("checkBox")));
    QVERIFY(browser.findChild<QCheckBox*>(QStringLiteral("checkBox"))->isChecked());
    clickButton(browser, QDialogButtonBox::Ok);
    QCOMPARE(exported.count(), 0);
    QVERIFY(!browser.isVisible());
}

void TestDialogImportFraeser::cancelSendsNothing()
{
    InstallationFolder folder;
    fillLibrary();
    DialogImportFraeser browser;
    QSignalSpy exported(&browser, &DialogImportFraeser::exportCutter);
    QVERIFY(showExpanded(browser));
    tick(rows(browser).first()->findChild<QCheckBox*>(QStringLiteral("checkBox")));
    clickButton(browser, QDialogButtonBox::Cancel);
    QCOMPARE(exported.count(), 0);
    QVERIFY(!browser.isVisible());
    QVERIFY(rows(browser).first()->isChecked());
}

void TestDialogImportFraeser::rowShowsTheNumbers()
{
    const DMFraeser cutter(5, DMFraeser::VBit, 22.5, 3.175, 35, 12000, 1234.5678, 0.1, QStringLiteral("Holz"), 2);
    DMFraeserAsRow row(cutter);
    QCOMPARE(row.objectName(), QStringLiteral("DMFraeserAsRow"));
    const char* const edits[] = {"edit_durchmesser", "edit_Vorschub", "edit_Tiefe", "edit_winkel", "edit_rpm"};
    QStringList shown;
    for (const char* name : edits) {
        auto* edit = row.findChild<QLineEdit*>(QLatin1String(name));
        QVERIFY(!edit->isEnabled());
        shown << edit->text();
    }
    QCOMPARE(shown, QStringList({"3.175", "1234.57", "0.1", "22.5", "12000"}));
    QCOMPARE(CamFixture::describe(row.getCutter()), CamFixture::describe(cutter));
    QVERIFY(!row.isChecked());
}

void TestDialogImportFraeser::unavailableLibrary()
{
    InstallationFolder folder(false);
    DialogImportFraeser browser;
    QCOMPARE(treeOf(browser)->topLevelItemCount(), 0);
    // A cutter that entered the project while the library was unavailable has no id.
    browser.addCutter(DMFraeser(-1, DMFraeser::EndMill, 0, 3, 40, 18000, 800, 1.5, QStringLiteral("Holz"), 1));
    browser.addCutter(DMFraeser(-1, DMFraeser::EndMill, 0, 4, 40, 18000, 800, 1.5, QStringLiteral("Holz"), 1));
    QCOMPARE(outline(browser), QStringLiteral("Fräser\n Holz\n  3 mm #-1"));
    QVERIFY(showExpanded(browser));
    QPointer<DMFraeserAsRow> row = rows(browser).first();
    QTest::mouseClick(row->findChild<QPushButton*>(QStringLiteral("button_delete")), Qt::LeftButton);
    QTRY_VERIFY(row.isNull());
    QCOMPARE(outline(browser), QStringLiteral("Fräser\n Holz"));
    QVERIFY(!QFile::exists(LibraryFile));
}

VANTRELL_WINDOW_TEST_MAIN(TestDialogImportFraeser)
#include "tst_DialogImportFraeser.moc"
