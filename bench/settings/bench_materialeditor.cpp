// The material and cutter editor of the settings window on a database of 200 materials, one of
// which has 1,000 cutters: builds the window (strip, cutter table, description mapper), chooses
// the large material up to the first painted cutter table, and deletes a cutter with its delete
// icon up to the re-selected table. Prints the best time of each (wall clock and CPU time of the
// thread). The database lies in a temporary folder.
#include "bench/support/BenchSupport.h"
#include "vantrell/app/Database.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/Settings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QVariantList>
#include <algorithm>
#include <cstdio>

namespace {

double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Adds materials up to `materials` in all; the last one, "Bench", gets `cutters` cutters.
bool fillDatabase(int materials, int cutters)
{
    // Takes the default connection, so setupDatabase must have opened it before. Both batches
    // below share one transaction, which is committed only after the last cutter went in.
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    QSqlQuery insert;
    insert.prepare(QStringLiteral("insert into material(name) values(?)"));
    QVariantList names;
    QSqlQuery count(QStringLiteral("select count(*) from material"));
    count.next();
    // Starts at the number of materials already there, so that the total comes out right: with 3
    // present and 200 wanted, i runs from 3 to 198 and adds 196 names, and "Bench" is the 200th.
    // With 199 or more present only "Bench" is added.
    for (int i = count.value(0).toInt(); i < materials - 1; ++i)
        names << QStringLiteral("Material %1").arg(i);
    names << QStringLiteral("Bench");
    insert.addBindValue(names);
    if (!insert.execBatch())
        return false;
    // The id belongs to the row inserted last. "Bench" has to stay at the end of the names, or the
    // cutters would go to another material.
    const int bench = insert.lastInsertId().toInt();
    QSqlQuery cutter;
    cutter.prepare(QStringLiteral("insert into cutter(mid, diameter, speed, feedrate, depth) values(?, ?, ?, ?, ?)"));
    QVariantList mid, diameter, speed, feed, depth;
    for (int i = 0; i < cutters; ++i) {
        mid << bench;
        // The values vary by row: diameters grow from 0.1 in steps of 0.05, feeds run from 100 to
        // 599 and then repeat, depths cycle through 0.1 to 2.0.
        diameter << 0.1 + i * 0.05;
        speed << 8000 + i;
        feed << 100 + i % 500;
        depth << 0.1 + (i % 20) * 0.1;
    }
    // Values are bound by position, so this order must match the column list of the insert. A
    // batch also needs lists of equal length, which the loop above ensures.
    for (const QVariantList* column : {&mid, &diameter, &speed, &feed, &depth})
        cutter.addBindValue(*column);
    return cutter.execBatch() && db.commit();
}

// Finds the button by its place, the last column but one of the strip's first row. It is looked up
// at each call, so no pointer is kept across a selection that may rebuild the strip.
QToolButton* benchButton(Settings& window)
{
    auto* strip = window.findChild<QTableWidget*>(QStringLiteral("tableWidget_Material"));
    return qobject_cast<QToolButton*>(strip->cellWidget(0, strip->columnCount() - 2));
}

// Sends a left click straight to the widget, without the event queue, so its direct handling is
// over on return. The point is in the widget's own coordinates.
void press(QWidget* widget, const QPoint& at)
{
    QMouseEvent down(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(widget, &up);
}

} // namespace

int main(int argc, char* argv[])
{
    // Widgets without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int materials = Bench::size(200, 20);
    const int cutters = Bench::size(1000, 50);
    const int rounds = Bench::size(10, 2);
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    // A valid result is an error here, and then the filling is not tried.
    if (setupDatabase().isValid() || !fillDatabase(materials, cutters)) {
        std::fprintf(stderr, "the database could not be filled\n");
        return 1;
    }

    QElapsedTimer timer;
    double buildBest = 1e9, buildCpuBest = 1e9;
    for (int round = 0; round < rounds; ++round) {
        timer.start();
        const double cpuBefore = Bench::threadCpuMs();
        // The window is destroyed at the end of the round, after both readings, so its teardown is
        // not timed.
        Settings window;
        buildBest = std::min(buildBest, elapsedMs(timer));
        buildCpuBest = std::min(buildCpuBest, Bench::threadCpuMs() - cpuBefore);
    }

    Settings window;
    window.resize(1091, 700);
    window.showStlSettings();
    QCoreApplication::processEvents();
    auto* view = window.findChild<QTableView*>(QStringLiteral("tableView"));
    double chooseBest = 1e9, chooseCpuBest = 1e9;
    for (int round = 0; round < rounds; ++round) {
        // Another material first, so that each round loads the large one afresh.
        auto* strip = window.findChild<QTableWidget*>(QStringLiteral("tableWidget_Material"));
        qobject_cast<QToolButton*>(strip->cellWidget(0, 0))->click();
        QCoreApplication::processEvents();
        timer.start();
        const double cpuBefore = Bench::threadCpuMs();
        // The click runs directly connected slots before it returns, and repaint paints at once
        // where update would only queue it. Both therefore fall within the measured time.
        benchButton(window)->click();
        view->viewport()->repaint();
        chooseBest = std::min(chooseBest, elapsedMs(timer));
        chooseCpuBest = std::min(chooseCpuBest, Bench::threadCpuMs() - cpuBefore);
    }

    double deleteBest = 1e9, deleteCpuBest = 1e9;
    const int shownBefore = view->model()->rowCount();
    for (int round = 0; round < rounds; ++round) {
        // Worked out anew in each round, before the clock starts, because the previous deletion
        // changed the table. visualRect answers in viewport coordinates, which is why the click
        // goes to the viewport. Each round aims at whichever cutter is now first.
        const QPoint icon = view->visualRect(view->model()->index(0, 0)).center();
        timer.start();
        const double cpuBefore = Bench::threadCpuMs();
        press(view->viewport(), icon);
        view->viewport()->repaint();
        deleteBest = std::min(deleteBest, elapsedMs(timer));
        deleteCpuBest = std::min(deleteCpuBest, Bench::threadCpuMs() - cpuBefore);
    }
    const int shownAfter = view->model()->rowCount();

    std::printf("cores: %d\n", QThread::idealThreadCount());
    std::printf("%d materials, one with %d cutters\n", materials, cutters);
    std::printf("settings window with the editor built: %.1f ms (%.1f ms CPU, best of %d)\n", buildBest, buildCpuBest,
                rounds);
    std::printf("the large material chosen up to the painted table: %.1f ms (%.1f ms CPU)\n", chooseBest,
                chooseCpuBest);
    std::printf("a cutter deleted with its icon, table selected again and painted: %.1f ms (%.1f ms CPU); rows shown"
                " %d before, %d after\n",
                deleteBest, deleteCpuBest, shownBefore, shownAfter);
    window.hide();
    Maschine::shutdown();
    return 0;
}
