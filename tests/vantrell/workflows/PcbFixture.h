#pragma once

// What the PCB page tests share: a fresh database seeded by the shell, the converter program in
// the installation folder of the test program, the gerbv examples of the test data, and the file
// dialogs answered through the prompt seam.
#include "tests/support/TestData.h"
#include "vantrell/app/Database.h"
#include "vantrell/app/PromptSeam.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QVariant>

namespace PcbFixture {

// A conversion of the largest example takes a few seconds in the sanitizer build; leave room for
// a loaded machine.
const int ConversionTimeout = 120000;

inline void closeDatabase()
{
    {
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
}

// The database of a first start in the working directory, as the only default connection. The
// shell seeds it once per test program (seeding takes a while); later calls start from a copy.
inline bool freshDatabase()
{
    const QString file = QStringLiteral("vantrelldb");
    const QString seeded = QStringLiteral("vantrelldb.seeded");
    closeDatabase();
    QFile::remove(file);
    if (QFile::exists(seeded)) {
        if (!QFile::copy(seeded, file))
            return false;
        // A later start: the tables are there, so the set-up only opens the file.
        setupDatabase();
        return QSqlDatabase::database().isOpen();
    }
    if (setupDatabase().isValid())
        return false;
    closeDatabase();
    return QFile::copy(file, seeded) && (setupDatabase(), QSqlDatabase::database().isOpen());
}

// One value of the row "current" of maschine_settings, as stored.
inline QVariant storedValue(const QString& column)
{
    QSqlQuery query;
    // The column names are the test's own.
    if (!query.exec(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM maschine_settings WHERE machine_name = 'current'"))
        || !query.next())
        return QVariant();
    return query.value(0);
}

inline bool storeValue(const QString& column, const QVariant& value)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("UPDATE maschine_settings SET ") + column
                  + QStringLiteral(" = ? WHERE machine_name = 'current'"));
    query.addBindValue(value);
    return query.exec();
}

// The converter program of the test program's installation folder (its own folder, where the
// pages' converters look for it).
inline QString programPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Module/PCB/pcb2gcode/pcb2gcode"));
}

inline QString pcbFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Module/PCB"));
}

// Puts the project's converter (the build's program, given by the test) in place.
inline bool installConverter(const QString& program)
{
    QDir().mkpath(QFileInfo(programPath()).path());
    QFile::remove(programPath());
    return QFile::copy(program, programPath());
}

// Puts a script in the converter's place.
inline bool installScript(const QByteArray& script)
{
    QDir().mkpath(QFileInfo(programPath()).path());
    QFile::remove(programPath());
    QFile file(programPath());
    return file.open(QIODevice::WriteOnly) && file.write(script) == script.size()
           && file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// A file of gerbv's examples, e.g. "hellboard/hellboard.front.gbr".
inline QString example(const QString& path)
{
    return testDataFile(QStringLiteral("usr/share/doc/gerbv/examples/") + path);
}

// Answers every file dialog with the file and keeps what was asked.
class FileDialogs
{
public:
    explicit FileDialogs(const QString& answer = QString()) { setAnswer(answer); }
    ~FileDialogs() { PromptSeam::setAnswerer({}); }

    void setAnswer(const QString& answer)
    {
        PromptSeam::setAnswerer([this, answer](const PromptSeam::Request& request, QString* reply) {
            asked.append(request);
            *reply = answer;
            return !answer.isEmpty();
        });
    }

    QList<PromptSeam::Request> asked;
};

// Loads a two-sided board of gerbv's examples through the page's four file buttons (hellboard's
// copper and plated drills, an outline of protel-pnp) and waits until every row shows its
// converted layer; false when one does not.
inline bool loadExampleBoard(QWidget* page)
{
    const QList<QPair<const char*, const char*>> layers = {
        {"button_top_layout", "hellboard/hellboard.front.gbr"},
        {"button_bot_layout", "hellboard/hellboard.back.gbr"},
        {"button_drill_file", "hellboard/hellboard.plated-drill.cnc"},
        {"button_outline", "protel-pnp/SE_SG_IF_V2.GM1"},
    };
    {
        FileDialogs dialogs;
        for (const auto& layer : layers) {
            dialogs.setAnswer(example(QLatin1String(layer.second)));
            page->findChild<QPushButton*>(QLatin1String(layer.first))->click();
        }
    }
    for (const char* label : {"Label_TopLayout", "Label_BotLayout", "Label_DrillLayout", "Label_OutlineLayout"}) {
        const QLabel* row = page->findChild<QLabel*>(QLatin1String(label));
        if (!QTest::qWaitFor([row] { return row->text() == QLatin1String("Done."); }, ConversionTimeout))
            return false;
    }
    return true;
}

} // namespace PcbFixture
