// The material and cutter editor on the settings window's 3D page, in a real window (on an X server
// of its own) on a real "vantrelldb" seeded by the shell, made afresh for every test: the strip of
// materials, choosing and adding materials with the name asked through the prompt seam, the
// description landing on the chosen material, the cutter table with its headers, spin boxes,
// delete icons and pending rows, the language change, and pictures of the 3D and PCB pages
// (vantrell-settings-*.png in the temporary folder).
#include "tests/support/WindowTestMain.h"
#include "tests/vantrell/app/WorkPageFixture.h"
#include "vantrell/app/Database.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/Settings.h"

#include <QAbstractItemDelegate>
#include <QDataWidgetMapper>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTranslator>

namespace {

using WorkPageFixture::alertText;
using WorkPageFixture::child;
using WorkPageFixture::clearAlert;

// A fresh database as the shell makes it on the first start.
bool freshDatabase()
{
    {
        QSqlDatabase db = QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    QFile::remove(QStringLiteral("vantrelldb"));
    return !setupDatabase().isValid();
}

bool exec(const QString& statement)
{
    QSqlQuery query;
    if (!query.exec(statement))
        qWarning() << statement << "failed";
    return query.isActive();
}

// The rows of one query, each row's columns joined by "|".
QStringList rows(const QString& statement)
{
    QSqlQuery query;
    QStringList list;
    if (!query.exec(statement))
        return {QStringLiteral("query failed")};
    while (query.next()) {
        QStringList columns;
        for (int c = 0; c < query.record().count(); ++c)
            columns << query.value(c).toString();
        list << columns.join(QLatin1Char('|'));
    }
    return list;
}

QStringList stripTexts(Settings& window)
{
    auto* strip = child<QTableWidget>(&window, "tableWidget_Material");
    QStringList texts;
    for (int c = 0; c < strip->columnCount(); ++c)
        texts << qobject_cast<QToolButton*>(strip->cellWidget(0, c))->text();
    return texts;
}

QToolButton* stripButton(Settings& window, const QString& text)
{
    auto* strip = child<QTableWidget>(&window, "tableWidget_Material");
    for (int c = 0; c < strip->columnCount(); ++c) {
        auto* button = qobject_cast<QToolButton*>(strip->cellWidget(0, c));
        if (button->text() == text)
            return button;
    }
    qFatal("no strip button %s", qPrintable(text));
}

QSqlTableModel* cutters(Settings& window)
{
    return qobject_cast<QSqlTableModel*>(child<QTableView>(&window, "tableView")->model());
}

// Shows the window on the 3D page, waits until it is active and chooses the material with a
// click on its strip button.
bool shownWithMaterial(Settings& window, const QString& name)
{
    window.showStlSettings();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    QTest::mouseClick(stripButton(window, name), Qt::LeftButton);
    return QTest::qWaitFor([&] { return child<QGroupBox>(&window, "MaterialDisplay")->title() == name; });
}

// The cutter table as shown: per row diameter|speed|feed|depth.
QStringList shownCutters(Settings& window)
{
    QSqlTableModel* model = cutters(window);
    QStringList list;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList columns;
        for (int c = 1; c <= 4; ++c)
            columns << model->index(row, c).data().toString();
        list << columns.join(QLatin1Char('|'));
    }
    return list;
}

void clickCell(QTableView* view, int row, int column)
{
    const QRect cell = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// Opens the cell's spin box with a double click (the events a real mouse sends: press, release,
// double click, release), types the value and confirms it with Enter.
void typeIntoCell(QTableView* view, int row, int column, const QString& value)
{
    const QPoint at = view->visualRect(view->model()->index(row, column)).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QDoubleSpinBox* editor = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (editor = view->findChild<QDoubleSpinBox*>()) && editor->hasFocus(); }));
    editor->selectAll();
    QTest::keyClicks(editor, value);
    QTest::keyClick(editor, Qt::Key_Enter);
    QTRY_VERIFY(!view->findChild<QDoubleSpinBox*>() || !view->findChild<QDoubleSpinBox*>()->isVisible());
}

QImage grab(QWidget* window, const QString& name)
{
    QCoreApplication::sendPostedEvents();
    const QImage image = window->screen()->grabWindow(window->winId()).toImage();
    image.save(QDir::temp().filePath(name));
    return image;
}

const QString DescriptionOfPom =
    QStringLiteral("Standard cutting parameters for Plexiglas, Polycarbonate, POM and similar plastics");

} // namespace

class TestMaterialEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void stripAndStartState();
    void choosingMaterial_data();
    void choosingMaterial();
    void descriptionLandsOnTheChosenMaterial();
    void addingMaterial_data();
    void addingMaterial();
    void cutterTableForm();
    void addingCutter_data();
    void addingCutter();
    void deleteIcon_data();
    void deleteIcon();
    void editsReachCutterSettings();
    void languageChange_data();
    void languageChange();
    void hiddenWindowKeepsTheEditor();
    void pictures();
};

void TestMaterialEditor::init()
{
    QVERIFY(freshDatabase());
}

void TestMaterialEditor::cleanup()
{
    PromptSeam::setAnswerer(nullptr);
    clearAlert();
    Maschine::shutdown();
}

// The seeded materials stand in the database's order with "ADD" last; before any choice the
// table shows material 1's cutters under the title "Holz" with no picture.
void TestMaterialEditor::stripAndStartState()
{
    Settings window;
    QCOMPARE(stripTexts(window), (QStringList{"Hartholz", "Balsaholz", "Aluminium", "POM", "Schaumstoff", "CFK", "ADD"}));
    auto* strip = child<QTableWidget>(&window, "tableWidget_Material");
    QCOMPARE(strip->height(), 55);
    QCOMPARE(strip->rowHeight(0), 55);
    QVERIFY(strip->horizontalHeader()->isHidden());
    QVERIFY(strip->verticalHeader()->isHidden());
    QCOMPARE(qobject_cast<QToolButton*>(strip->cellWidget(0, 6))->iconSize().height(), 30);

    QCOMPARE(cutters(window)->filter(), QStringLiteral("mid = 1 "));
    QCOMPARE(child<QGroupBox>(&window, "MaterialDisplay")->title(), QStringLiteral("Holz"));
    QCOMPARE(child<QLabel>(&window, "label")->text(), QStringLiteral("Picture"));
    QCOMPARE(window.findChild<QDataWidgetMapper*>()->currentIndex(), 0);
    QCOMPARE(child<QTextEdit>(&window, "textEdit")->toPlainText(),
             QStringLiteral("Standard cutting parameters for most medium to hard woods"));
    QCOMPARE(shownCutters(window).size(), 8);
}

void TestMaterialEditor::choosingMaterial_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("mapperRow");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("table");
    QTest::newRow("Aluminium") << "Aluminium" << "mid =3" << 2 << "Standard cutting parameters for styrofoam"
                               << QStringList{"0.2|12000|125|0.1", "0.3|12000|125|0.2", "1|12000|125|0.2",
                                              "1.5|12000|150|0.3", "2|12000|150|0.3", "3.175|12000|200|0.3",
                                              "4|12000|400|0.2", "6|12000|400|0.2"};
    QTest::newRow("CFK") << "CFK" << "mid =6" << 5 << "Standard cutting parameters for milling Lab on a chips"
                         << QStringList{"1|12000|150|1", "1.5|12000|300|1.5", "2|12000|320|2"};
}

// A click on a material button shows that material: its cutters sorted by diameter, its name as
// the title, the default picture and its description.
void TestMaterialEditor::choosingMaterial()
{
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(int, mapperRow);
    QFETCH(QString, description);
    QFETCH(QStringList, table);
    Settings window;
    QVERIFY(shownWithMaterial(window, name));
    QCOMPARE(cutters(window)->filter(), filter);
    QCOMPARE(child<QGroupBox>(&window, "MaterialDisplay")->title(), name);
    const QPixmap picture = child<QLabel>(&window, "label")->pixmap(Qt::ReturnByValue);
    QCOMPARE(picture.size(), QSize(80, 80));
    QCOMPARE(window.findChild<QDataWidgetMapper*>()->currentIndex(), mapperRow);
    QCOMPARE(child<QTextEdit>(&window, "textEdit")->toPlainText(), description);
    // Rounded as the table shows them: the rows hold the float nearest to each value.
    QStringList shown;
    for (const QString& row : shownCutters(window)) {
        QStringList columns;
        for (const QString& value : row.split(QLatin1Char('|')))
            columns << QString::number(value.toDouble(), 'g', 6);
        shown << columns.join(QLatin1Char('|'));
    }
    QCOMPARE(shown, table);
}

// With a gap in the ids (POM deleted), Schaumstoff (id 5) stands in row 3 and CFK (id 6) in row 4,
// where id - 1 would point: an edited description lands on Schaumstoff and only there.
void TestMaterialEditor::descriptionLandsOnTheChosenMaterial()
{
    QVERIFY(exec(QStringLiteral("DELETE FROM cutter WHERE mid = 4")));
    QVERIFY(exec(QStringLiteral("DELETE FROM material WHERE id = 4")));
    Settings window;
    QVERIFY(shownWithMaterial(window, QStringLiteral("Schaumstoff")));
    auto* text = child<QTextEdit>(&window, "textEdit");
    QTRY_COMPARE(text->toPlainText(), QStringLiteral("Standard cutting parameters for high density modeling foam"));
    QCOMPARE(window.findChild<QDataWidgetMapper*>()->currentIndex(), 3);
    text->setFocus();
    QTRY_VERIFY(text->hasFocus());
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("Dichter Modellschaum"));
    // The description is written when the field loses the focus.
    child<QTableView>(&window, "tableView")->setFocus();
    QTRY_COMPARE(rows(QStringLiteral("SELECT id, description FROM material WHERE id >= 5 ORDER BY id")),
                 (QStringList{"5|Dichter Modellschaum", "6|Standard cutting parameters for milling Lab on a chips"}));
    // Stored as plain text, and a description being typed when another material is chosen is kept.
    text->setFocus();
    QTRY_VERIFY(text->hasFocus());
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, QStringLiteral(" <fein>"));
    QTest::mouseClick(stripButton(window, QStringLiteral("CFK")), Qt::LeftButton);
    QTRY_COMPARE(rows(QStringLiteral("SELECT description FROM material WHERE id = 5")),
                 QStringList{"Dichter Modellschaum <fein>"});
    QCOMPARE(text->toPlainText(), QStringLiteral("Standard cutting parameters for milling Lab on a chips"));
}

void TestMaterialEditor::addingMaterial_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("message");
    QTest::newRow("new name") << true << "Kork" << true << "";
    QTest::newRow("name that exists") << true << "POM" << false
                                      << "The material \"POM\" was not added: a material of this name exists already.";
    QTest::newRow("cancelled") << false << "Kork" << false << "";
    QTest::newRow("empty name") << true << "" << false << "";
}

// "ADD" asks for the name with "Sample" preset. A new name gets a button before "ADD" and becomes
// the chosen material with an empty cutter table; a name that exists is reported and changes
// nothing, nor do a cancelled dialog and an empty name.
void TestMaterialEditor::addingMaterial()
{
    QFETCH(bool, accept);
    QFETCH(QString, name);
    QFETCH(bool, added);
    QFETCH(QString, message);
    Settings window;
    QVERIFY(shownWithMaterial(window, QStringLiteral("POM")));
    QList<PromptSeam::Request> asked;
    PromptSeam::setAnswerer([&](const PromptSeam::Request& request, QString* answer) {
        asked << request;
        *answer = name;
        return accept;
    });
    QTest::mouseClick(stripButton(window, QStringLiteral("ADD")), Qt::LeftButton);
    QTRY_COMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, PromptSeam::Kind::Text);
    QCOMPARE(asked.first().title, QStringLiteral("add new Material"));
    QCOMPARE(asked.first().label, QStringLiteral("Material name:"));
    QCOMPARE(asked.first().text, QStringLiteral("Sample"));

    QStringList strip{"Hartholz", "Balsaholz", "Aluminium", "POM", "Schaumstoff", "CFK"};
    if (added)
        strip << name;
    QCOMPARE(stripTexts(window), strip + QStringList{"ADD"});
    QCOMPARE(rows(QStringLiteral("SELECT id, name FROM material WHERE id > 6")),
             added ? QStringList{"7|" + name} : QStringList{});
    QCOMPARE(cutters(window)->filter(), added ? QStringLiteral("mid =7") : QStringLiteral("mid =4"));
    QCOMPARE(child<QGroupBox>(&window, "MaterialDisplay")->title(), added ? name : QStringLiteral("POM"));
    QCOMPARE(window.findChild<QDataWidgetMapper*>()->currentIndex(), added ? 6 : 3);
    QCOMPARE(child<QTextEdit>(&window, "textEdit")->toPlainText(), added ? QString() : DescriptionOfPom);
    QCOMPARE(cutters(window)->rowCount(), added ? 0 : 8);
    QCOMPARE(InfoDialog::instance()->isVisible(), !message.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(alertText(), message);
}

// Headers, the spin boxes of the delegate and its size hints.
void TestMaterialEditor::cutterTableForm()
{
    Settings window;
    auto* view = child<QTableView>(&window, "tableView");
    QStringList headers;
    for (int c = 0; c < 5; ++c)
        headers << view->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"Delete", "Diameter mm", "Cutting Speed U/min", "Feedrate mm/min", "Depth per pass mm"}));
    QVERIFY(view->isSortingEnabled());
    QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), 1);
    QCOMPARE(view->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(view->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    QCOMPARE(view->horizontalHeader()->sectionResizeMode(3), QHeaderView::Stretch);

    QAbstractItemDelegate* delegate = view->itemDelegate();
    QCOMPARE(delegate->metaObject()->className(), "DeleteDelegate");
    const QStyleOptionViewItem option;
    QWidget parent;
    QCOMPARE(delegate->createEditor(&parent, option, view->model()->index(0, 0)), nullptr);
    QCOMPARE(delegate->sizeHint(option, view->model()->index(0, 0)), QSize(40, 40));
    const int decimals[] = {3, 0, 0, 3};
    for (int c = 1; c <= 4; ++c) {
        QWidget* editor = delegate->createEditor(&parent, option, view->model()->index(0, c));
        auto* spin = qobject_cast<QDoubleSpinBox*>(editor);
        QVERIFY(spin);
        QCOMPARE(spin->decimals(), decimals[c - 1]);
        QCOMPARE(spin->minimum(), 0.0);
        QCOMPARE(spin->maximum(), 210000.0);
        QVERIFY(!spin->hasFrame());
    }
}

void TestMaterialEditor::addingCutter_data()
{
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("new diameter") << "2.5"
                                  << QStringList{"1|150|1", "1.5|300|1.5", "2|320|2", "2.5|9000|240|1.25"};
    QTest::newRow("known diameter") << "2" << QStringList{"1|150|1", "1.5|300|1.5", "2|320|2"};
}

// "Add Milling cutter" adds an empty row that stays pending while fields are missing; once all
// four are filled with a diameter new to the material it is stored and the table is sorted again.
// A known diameter is refused by the database and the row stays pending.
void TestMaterialEditor::addingCutter()
{
    QFETCH(QString, diameter);
    QFETCH(QStringList, stored);
    Settings window;
    QVERIFY(shownWithMaterial(window, QStringLiteral("CFK")));
    QCOMPARE(cutters(window)->rowCount(), 3);
    auto* view = child<QTableView>(&window, "tableView");
    QTest::mouseClick(child<QToolButton>(&window, "toolButton_69"), Qt::LeftButton);
    QCOMPARE(cutters(window)->rowCount(), 4);
    QCOMPARE(cutters(window)->index(3, 0).data().toInt(), 6);
    const auto storedRows = [] {
        QStringList list;
        for (const QString& row :
             rows(QStringLiteral("SELECT diameter, speed, feedrate, depth FROM cutter WHERE mid = 6 ORDER BY diameter"))) {
            QStringList columns;
            for (const QString& value : row.split(QLatin1Char('|')))
                if (value != QLatin1String("12000"))
                    columns << QString::number(value.toDouble(), 'g', 6);
            list << columns.join(QLatin1Char('|'));
        }
        return list;
    };
    typeIntoCell(view, 3, 1, diameter);
    typeIntoCell(view, 3, 2, QStringLiteral("9000"));
    typeIntoCell(view, 3, 3, QStringLiteral("240"));
    QCOMPARE(storedRows().size(), 3);
    QCOMPARE(cutters(window)->rowCount(), 4);
    typeIntoCell(view, 3, 4, QStringLiteral("1.25"));
    // The stored rows have the common speed 12000 left out above; the new one keeps 9000.
    QTRY_COMPARE(storedRows(), stored);
    if (stored.size() == 4) {
        QTRY_COMPARE(shownCutters(window).size(), 4);
        QCOMPARE(shownCutters(window).last(), QStringLiteral("2.5|9000|240|1.25"));
    } else {
        QCOMPARE(cutters(window)->rowCount(), 4);
        QVERIFY(cutters(window)->isDirty(cutters(window)->index(3, 1)));
    }
}

void TestMaterialEditor::deleteIcon_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("stored row 1.5 mm") << 1 << QStringList{"1", "2"};
    QTest::newRow("pending row") << 3 << QStringList{"1", "1.5", "2"};
}

// A press on a row's delete icon deletes it at once and the table shows the stored rows in their
// order; the pending row, whether pressed or not, is gone afterwards.
void TestMaterialEditor::deleteIcon()
{
    QFETCH(int, row);
    QFETCH(QStringList, stored);
    Settings window;
    QVERIFY(shownWithMaterial(window, QStringLiteral("CFK")));
    QCOMPARE(cutters(window)->rowCount(), 3);
    auto* view = child<QTableView>(&window, "tableView");
    QTest::mouseClick(child<QToolButton>(&window, "toolButton_69"), Qt::LeftButton);
    typeIntoCell(view, 3, 1, QStringLiteral("5"));
    QCOMPARE(cutters(window)->rowCount(), 4);

    clickCell(view, row, 0);
    QTRY_COMPARE(rows(QStringLiteral("SELECT diameter FROM cutter WHERE mid = 6 ORDER BY diameter")), stored);
    QStringList shown;
    for (const QString& line : shownCutters(window))
        shown << line.section(QLatin1Char('|'), 0, 0);
    QCOMPARE(shown, stored);
}

// The converters' lookup reads the database: a speed edited in the table and a deleted row count
// at once.
void TestMaterialEditor::editsReachCutterSettings()
{
    Settings window;
    QVERIFY(shownWithMaterial(window, QStringLiteral("CFK")));
    QCOMPARE(cutters(window)->rowCount(), 3);
    auto* view = child<QTableView>(&window, "tableView");
    float speed = -1, feed = -1, depth = -1;
    typeIntoCell(view, 2, 2, QStringLiteral("15000"));
    QVERIFY(window.getCutterSettings(QStringLiteral("CFK"), 2, &speed, &feed, &depth));
    QCOMPARE(speed, 15000.0f);
    QVERIFY(window.getCutterSettings(QStringLiteral("CFK"), 1.75f, &speed, &feed, &depth));
    QCOMPARE(speed, 13500.0f);
    QCOMPARE(feed, 310.0f);
    clickCell(view, 2, 0);
    speed = -1;
    QTRY_VERIFY(!window.getCutterSettings(QStringLiteral("CFK"), 2, &speed, &feed, &depth));
    QCOMPARE(speed, -1.0f);
}

void TestMaterialEditor::languageChange_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts"); // label, three page buttons, Done, ADD, add cutter, headers 0-1
    QTest::newRow("German") << "ge"
                            << QStringList{"Einstellungen", "Maschine", "3D", "Platine", "Fertig", "NEU",
                                           "Fräser hinzufügen", "Löschen", "Durchmesser mm"};
    QTest::newRow("Persian") << "fa"
                             << QStringList{"تنظیمات", "دستگاه", "سه‌بعدی", "برد مدار چاپی", "انجام شد", "افزودن",
                                            "افزودن فرز", "حذف", "قطر (mm)"};
}

// Installing a translator re-sets the texts of the form, the strip and the table headers; the
// chosen material keeps its title and picture. Removing it brings English back.
void TestMaterialEditor::languageChange()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    Settings window;
    QVERIFY(shownWithMaterial(window, QStringLiteral("CFK")));
    const auto shown = [&] {
        return QStringList{child<QLabel>(&window, "label_2")->text(),
                           child<QPushButton>(&window, "button_settings_machine")->text(),
                           child<QPushButton>(&window, "button_settings_stl")->text(),
                           child<QPushButton>(&window, "button_settings_pcb")->text(),
                           child<QPushButton>(&window, "button_exit3Dsettings")->text(),
                           stripTexts(window).last(),
                           child<QToolButton>(&window, "toolButton_69")->text(),
                           cutters(window)->headerData(0, Qt::Horizontal).toString(),
                           cutters(window)->headerData(1, Qt::Horizontal).toString()};
    };
    const QStringList english = shown();
    QCOMPARE(english, (QStringList{"Settings", "Machine", "3D", "PCB", "Done", "ADD", "Add Milling cutter", "Delete",
                                   "Diameter mm"}));

    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(VANTRELL_RUN_DIR "/translations/translation_") + language + ".qm"));
    QCoreApplication::installTranslator(&translator);
    QTRY_COMPARE(shown(), texts);
    QCOMPARE(child<QGroupBox>(&window, "MaterialDisplay")->title(), QStringLiteral("CFK"));
    QCOMPARE(child<QLabel>(&window, "label")->pixmap(Qt::ReturnByValue).size(), QSize(80, 80));
    QCoreApplication::removeTranslator(&translator);
    QTRY_COMPARE(shown(), english);
}

// "Done" hides the window; shown again on the 3D page it still shows the chosen material.
void TestMaterialEditor::hiddenWindowKeepsTheEditor()
{
    Settings window;
    QVERIFY(shownWithMaterial(window, QStringLiteral("Aluminium")));
    QCOMPARE(cutters(window)->filter(), QStringLiteral("mid =3"));
    QTest::mouseClick(child<QPushButton>(&window, "button_exit3Dsettings"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    window.showPcbSettings();
    QTest::mouseClick(child<QPushButton>(&window, "pushButton"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    window.showStlSettings();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(child<QStackedWidget>(&window, "stackedWidget_6")->currentIndex(), 2);
    QCOMPARE(cutters(window)->filter(), QStringLiteral("mid =3"));
    QCOMPARE(child<QGroupBox>(&window, "MaterialDisplay")->title(), QStringLiteral("Aluminium"));
    QCOMPARE(window.findChild<QDataWidgetMapper*>()->currentIndex(), 2);
    QCOMPARE(shownCutters(window).size(), 8);
}

// Pictures of the 3D page with Aluminium's cutters and of the PCB page.
void TestMaterialEditor::pictures()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    Settings window;
    window.resize(1091, 700);
    window.showStlSettings();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(child<QPushButton>(&window, "button_settings_stl"), Qt::LeftButton);
    QTest::mouseClick(stripButton(window, QStringLiteral("Aluminium")), Qt::LeftButton);
    QTRY_COMPARE(shownCutters(window).size(), 8);
    const QImage stl = grab(&window, QStringLiteral("vantrell-settings-3d.png"));
    QCOMPARE(stl.size(), window.size() * window.devicePixelRatioF());
    // The chosen page button is drawn on its light grey background.
    const QPoint inButton = child<QPushButton>(&window, "button_settings_stl")->geometry().center();
    QCOMPARE(stl.pixelColor(inButton.x() + 30, inButton.y() + 10).name(), QStringLiteral("#efefef"));
    QTest::mouseClick(child<QPushButton>(&window, "button_settings_pcb"), Qt::LeftButton);
    grab(&window, QStringLiteral("vantrell-settings-pcb.png"));
}

VANTRELL_WINDOW_TEST_MAIN(TestMaterialEditor)
#include "tst_MaterialEditor.moc"
