// The cutter library on a real SQLite file: with 10,000 rows, adding a new cutter and a
// duplicate (the lookup over the unique index, then the insert), with the query plan of the
// lookup, and reading every row; then the library browser built from 1,000 rows as Sketchvane
// builds it at start-up, with the memory per row. The quick mode takes 200 and 100 rows.
#include "bench/support/BenchSupport.h"
#include "sketchvane/cam/DialogImportFraeser.h"
#include "sketchvane/cam/SketchvaneDBFraeser.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char* const Materials[] = {"Holz", "Buche", "Alu", "Messing", "Acryl", "POM", "MDF", "Sperrholz", "PCB", "Schaum"};

// Cutter i of a library of many: every one distinct, diameters from 0.1 to 10 mm.
DMFraeser libraryCutter(int i)
{
    return DMFraeser(-1, i % 4, i % 4 == 1 ? 30.0 : 0.0, 0.1 + (i % 100) * 0.1, 40.0, 10000.0 + i, 200.0 + i % 50 * 20,
                     0.1 + i % 10 * 0.1, QString::fromUtf8(Materials[i % 10]), i % 20);
}

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// A working directory with the folder "Sketchvane", the library not yet opened.
struct LibraryFolder
{
    LibraryFolder()
    {
        SketchvaneDBFraeser::resetForTests();
        QDir::setCurrent(dir.path());
        QDir().mkdir(QStringLiteral("Sketchvane"));
    }
    ~LibraryFolder() { SketchvaneDBFraeser::resetForTests(); }
    QTemporaryDir dir;
};

// Fills the library in one transaction: set-up, not measured.
void fill(int rows)
{
    SketchvaneDBFraeser::init();
    QSqlDatabase::database().transaction();
    for (int i = 0; i < rows; ++i) {
        DMFraeser cutter = libraryCutter(i);
        SketchvaneDBFraeser::add(cutter);
    }
    QSqlDatabase::database().commit();
}

void printQueryPlan()
{
    const SketchvaneDBFraeser::Conditions lookup = SketchvaneDBFraeser::sameCutter(libraryCutter(0));
    QSqlQuery plan;
    plan.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + SketchvaneDBFraeser::selectStatement(lookup));
    for (const SketchvaneDBFraeser::Condition& condition : lookup)
        plan.addBindValue(condition.value);
    plan.exec();
    std::printf("query plan of the duplicate lookup:\n");
    while (plan.next())
        std::printf("  %s\n", qPrintable(plan.value(3).toString()));
}

// Mean and largest time of `count` adds of the cutters first..first+count-1.
void timeAdds(const char* what, int first, int count)
{
    std::vector<double> times;
    for (int i = first; i < first + count; ++i) {
        DMFraeser cutter = libraryCutter(i);
        QElapsedTimer timer;
        timer.start();
        SketchvaneDBFraeser::add(cutter);
        times.push_back(msSince(timer));
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    std::printf("add of %s: median %.3f ms, mean %.3f ms, largest %.3f ms over %d adds (target under 1 ms)\n", what,
                times[times.size() / 2], sum / double(times.size()), times.back(), count);
}

void library(int rows)
{
    LibraryFolder folder;
    QElapsedTimer timer;
    timer.start();
    fill(rows);
    std::printf("library of %d rows filled in one transaction: %.0f ms\n", rows, msSince(timer));
    printQueryPlan();
    // New cutters, each in its own transaction as the program adds them.
    timeAdds("a new cutter (lookup + insert, committed)", rows, 100);
    timeAdds("a duplicate (lookup)", 0, 100);
    // The same without waiting for the disk at each commit (the program keeps SQLite's default):
    // what the statements cost of the time above.
    QSqlQuery(QStringLiteral("PRAGMA synchronous = OFF"));
    timeAdds("a new cutter, disk sync off for comparison", rows + 100, 100);
    double best = 1e9;
    double bestCpu = 1e9;
    int read = 0;
    for (int run = 0; run < 5; ++run) {
        const double cpu = Bench::threadCpuMs();
        timer.restart();
        read = SketchvaneDBFraeser::get({}).size();
        best = std::min(best, msSince(timer));
        bestCpu = std::min(bestCpu, Bench::threadCpuMs() - cpu);
    }
    std::printf("get({}) of %d rows: %.1f ms (CPU %.1f ms), best of 5 (target under 100 ms)\n", read, best, bestCpu);
}

void browser(int rows)
{
    LibraryFolder folder;
    fill(rows);
    // The library opened and read once before, so that the figures are the browser's own.
    SketchvaneDBFraeser::get({});
    const qint64 before = Bench::statusBytes("VmRSS");
    const double cpu = Bench::threadCpuMs();
    QElapsedTimer timer;
    timer.start();
    auto* dialog = new DialogImportFraeser;
    const double built = msSince(timer);
    const double builtCpu = Bench::threadCpuMs() - cpu;
    const qint64 after = Bench::statusBytes("VmRSS");
    std::printf("library browser built from %d rows: %.0f ms (CPU %.0f ms; target under 500 ms), %.1f KB per row\n",
                rows, built, builtCpu, double(after - before) / 1024.0 / rows);
    timer.restart();
    dialog->show();
    QApplication::processEvents();
    std::printf("  first showing, branches collapsed: %.0f ms\n", msSince(timer));
    delete dialog;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    std::printf("cores: %d\n", QThread::idealThreadCount());
    const QString start = QDir::currentPath();
    library(Bench::size(10000, 200));
    browser(Bench::size(1000, 100));
    QDir::setCurrent(start);
    return 0;
}
