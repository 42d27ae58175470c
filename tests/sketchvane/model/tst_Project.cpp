// The project file, the autosave and the settings file, with the program's main window in a
// working folder of its own: real files, real qCompress, dialogs answered through the prompt
// seam. Round trips compare parsed values, never bytes. A write fails where the target is a
// folder (tests run as root, which ignores file modes).
#include "ProjectFixture.h"
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/model/Project.h"

#include <QSettings>
#include <QtEndian>
#include <QtTest>

using namespace ProjectFixture;

namespace {

const QString Temp = QStringLiteral("Projects/temp");
const QString Ini = QStringLiteral("Sketchvane/Sketchvane.ini");

void storeFilePath(const QString& path)
{
    QSettings settings(Ini, QSettings::IniFormat);
    settings.setValue(QStringLiteral("file_path"), path);
}

QString infoName(const QString& path)
{
    return documentOf(path).documentElement().firstChildElement(QStringLiteral("INFO")).attribute(QStringLiteral("Name"));
}

// A project file holding one square at the corner, written by a program of its own and saved
// under the name; returns the drawing as saved.
QStringList writeProject(const QString& path, QPointF corner)
{
    Program program;
    program.cad()->reset();
    addSquare(program.cad(), corner, 10);
    Answers answers;
    answers.files << path;
    program.project()->on_project_save_clicked();
    return drawingOf(program.cad());
}

} // namespace

class TestProject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void firstStartThenAutosaveThenNextStart();
    void autosaveTargetFollowsFilePath_data();
    void autosaveTargetFollowsFilePath();
    void identicalTextIsNotWrittenAgain();
    void editKeepingTheLengthIsSaved();
    void failedAutosaveIsRetriedAndKeepsTitle();
    void writesReplaceTheFileWhole();
    void timerAutosavesFromTheEventLoop();
    void documentHoldsElementsInOrder();

    void saveNamesProjectAndRefreshesTemp_data();
    void saveNamesProjectAndRefreshesTemp();
    void failedSaveIsShownAndChangesNothing();
    void cancelledDialogsChangeNothing();

    void loadReplacesTheDrawing();
    void loadWithoutCamLeavesCamEmpty();
    void brokenFilesChangeNothing_data();
    void brokenFilesChangeNothing();
    void brokenAutosaveLeavesStartEmpty();

    void newWritesResetsAndCloses();
    void newToUnwritablePlaceKeepsDrawing();
    // Runs the event loop and ends it: last, as the application then announced that it quits.
    void quitAutosavesTheLastEdit();

private:
    std::unique_ptr<WorkingFolder> folder;
};

void TestProject::init()
{
    folder = std::make_unique<WorkingFolder>();
    freshStart();
}

void TestProject::cleanup()
{
    folder.reset();
}

void TestProject::firstStartThenAutosaveThenNextStart()
{
    QStringList drawn;
    {
        Program program;
        QVERIFY(QDir(QStringLiteral("Projects")).exists());
        QVERIFY(program.cad()->getGraphs().empty());
        program.window->show();
        QCOMPARE(program.title(), QString());
        QVERIFY(!QFile::exists(Temp));
        addSquare(program.cad(), QPointF(20, 30), 10);
        drawn = drawingOf(program.cad());
        program.project()->saveTemp();
        QVERIFY(QFileInfo(Temp).size() > 0);
        QCOMPARE(program.title(), QStringLiteral("temp"));
    }
    freshStart();
    Program next;
    QCOMPARE(drawingOf(next.cad()), drawn);
    next.window->show();
    QCOMPARE(next.title(), QStringLiteral("temp"));
}

void TestProject::autosaveTargetFollowsFilePath_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("target");
    QTest::newRow("last project") << true << "Projects/drawing.qxdraw";
    QTest::newRow("deleted: temp") << false << "Projects/temp";
}

void TestProject::autosaveTargetFollowsFilePath()
{
    QFETCH(bool, fileExists);
    QFETCH(QString, target);
    const QString project = folder->path(QStringLiteral("Projects/drawing.qxdraw"));
    // A temp file with one square, the last project with another.
    freshStart();
    const QStringList inTemp = writeProject(folder->path(QStringLiteral("Projects/other.qxdraw")), QPointF(1, 1));
    freshStart();
    const QStringList inProject = writeProject(project, QPointF(50, 50));
    // Saving refreshed temp; it holds the other square again.
    QFile::remove(Temp);
    QVERIFY(QFile::copy(QStringLiteral("Projects/other.qxdraw"), Temp));
    if (!fileExists)
        QVERIFY(QFile::remove(project));
    QCOMPARE(Project::storedFilePath(), project);

    freshStart();
    Program program;
    QCOMPARE(drawingOf(program.cad()), fileExists ? inProject : inTemp);
    addSquare(program.cad(), QPointF(200, 200), 5);
    const QStringList edited = drawingOf(program.cad());
    program.project()->saveTemp();
    QCOMPARE(program.title(), QFileInfo(target).fileName());
    freshStart();
    Program next;
    QCOMPARE(drawingOf(next.cad()), edited);
    QCOMPARE(QFile::exists(project), fileExists);
}

void TestProject::identicalTextIsNotWrittenAgain()
{
    Program program;
    addSquare(program.cad(), QPointF(0, 0), 10);
    program.project()->saveTemp();
    QVERIFY(QFile::remove(Temp));
    // Nothing changed: nothing to do, so the file is not made again.
    program.project()->saveTemp();
    QVERIFY(!QFile::exists(Temp));
}

void TestProject::editKeepingTheLengthIsSaved()
{
    Program program;
    addSquare(program.cad(), QPointF(10, 10), 10);
    program.project()->saveTemp();
    const int length = qFromBigEndian<quint32>(readBytes(Temp).constData());
    // 10 to 40: the same number of characters.
    StrukturPoint* point = firstPoint(program.cad());
    point->setPosition(point->position() + QPointF(30, 0));
    const QStringList moved = drawingOf(program.cad());
    program.project()->saveTemp();
    QCOMPARE(int(qFromBigEndian<quint32>(readBytes(Temp).constData())), length);
    freshStart();
    Program next;
    QCOMPARE(drawingOf(next.cad()), moved);
}

void TestProject::failedAutosaveIsRetriedAndKeepsTitle()
{
    Program program;
    program.window->show();
    addSquare(program.cad(), QPointF(0, 0), 10);
    // The target is a folder: the write fails.
    QVERIFY(QDir().mkpath(Temp));
    program.project()->saveTemp();
    QCOMPARE(program.title(), QString());
    QVERIFY(QDir(Temp).removeRecursively());
    // The same text again: tried again, since nothing was written.
    program.project()->saveTemp();
    QCOMPARE(program.title(), QStringLiteral("temp"));
    QCOMPARE(documentOf(Temp).documentElement().tagName(), QStringLiteral("VantrellDrawFile"));
}

void TestProject::writesReplaceTheFileWhole()
{
    Program program;
    addSquare(program.cad(), QPointF(0, 0), 10);
    program.project()->saveTemp();
    const QByteArray before = readBytes(Temp);
    // A reader of the old file keeps reading the old file whole while the new one is written:
    // the new text goes to a file of its own that then takes the name.
    QFile reader(Temp);
    QVERIFY(reader.open(QIODevice::ReadOnly));
    addSquare(program.cad(), QPointF(100, 100), 10);
    program.project()->saveTemp();
    QCOMPARE(reader.readAll(), before);
    QVERIFY(readBytes(Temp) != before);
    QCOMPARE(QDir(QStringLiteral("Projects")).entryList(QDir::Files), QStringList({"temp"}));
}

void TestProject::timerAutosavesFromTheEventLoop()
{
    freshStart(0.001);
    Program program;
    program.window->show();
    addSquare(program.cad(), QPointF(0, 0), 10);
    QTRY_COMPARE(program.title(), QStringLiteral("temp"));
    QVERIFY(QFile::exists(Temp));
}

void TestProject::documentHoldsElementsInOrder()
{
    Program program;
    program.project()->buildDocument();
    const QByteArray text = program.project()->documentText();
    QVERIFY(text.startsWith("<!DOCTYPE VantrellDrawFile>\n<VantrellDrawFile>\n <INFO"));
    QStringList children;
    for (QDomElement child = program.project()->getDocument().documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        children << child.tagName();
    QCOMPARE(children, QStringList({"INFO", "VIEW", "CAD", "CAM"}));
    const QDomElement info = program.project()->getDocument().documentElement().firstChildElement();
    QCOMPARE(info.attribute(QStringLiteral("Version")), QStringLiteral("1.0"));
    QCOMPARE(info.attribute(QStringLiteral("Name")), QString());
}

void TestProject::saveNamesProjectAndRefreshesTemp_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::newRow("drawing.qxdraw") << "drawing.qxdraw" << "drawing";
    QTest::newRow("drawing") << "drawing" << "drawing";
    QTest::newRow("a.qxdraw.bak") << "a.qxdraw.bak" << "a.bak";
}

void TestProject::saveNamesProjectAndRefreshesTemp()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    const QString path = folder->path(QStringLiteral("Projects/") + file);
    Program program;
    program.window->show();
    addSquare(program.cad(), QPointF(5, 5), 10);
    Answers answers;
    answers.files << path;
    program.project()->open();
    program.project()->on_project_save_clicked();
    QCOMPARE(program.title(), file);
    QVERIFY(!program.project()->isVisible());
    QCOMPARE(infoName(path), name);
    QCOMPARE(readBytes(Temp), readBytes(path));
    QCOMPARE(Project::storedFilePath(), path);
    QCOMPARE(answers.asked.size(), size_t(1));
    QCOMPARE(answers.asked[0].title, QStringLiteral("Save Project"));
    QCOMPARE(answers.asked[0].filter, QStringLiteral("Projects (*.qxdraw)"));
    QCOMPARE(answers.asked[0].text, QStringLiteral("Projects"));
    // The next dialog starts at the saved file.
    answers.files << QString();
    program.project()->on_project_save_clicked();
    QCOMPARE(answers.asked[1].text, path);
}

void TestProject::failedSaveIsShownAndChangesNothing()
{
    Program program;
    program.window->show();
    addSquare(program.cad(), QPointF(0, 0), 10);
    program.project()->saveTemp();
    QCOMPARE(program.title(), QStringLiteral("temp"));
    const QString folderTarget = folder->path(QStringLiteral("Projects/taken.qxdraw"));
    QVERIFY(QDir().mkpath(folderTarget));
    Answers answers;
    answers.files << folderTarget;
    program.project()->on_project_save_clicked();
    QCOMPARE(program.title(), QStringLiteral("temp"));
    QCOMPARE(Project::storedFilePath(), QString());
    QCOMPARE(answers.asked.size(), size_t(2));
    QCOMPARE(answers.asked[1].kind, SketchvanePrompt::Kind::Information);
    QVERIFY2(answers.asked[1].text.contains(folderTarget), qPrintable(answers.asked[1].text));
}

void TestProject::cancelledDialogsChangeNothing()
{
    Program program;
    program.window->show();
    addSquare(program.cad(), QPointF(0, 0), 10);
    const QStringList drawn = drawingOf(program.cad());
    Answers answers;
    program.project()->open();
    program.project()->on_project_new_clicked();
    program.project()->on_project_save_clicked();
    program.project()->on_project_load_clicked();
    QCOMPARE(answers.asked.size(), size_t(3));
    QCOMPARE(answers.asked[2].kind, SketchvanePrompt::Kind::OpenFile);
    QCOMPARE(answers.asked[2].title, QStringLiteral("Load Project"));
    QCOMPARE(drawingOf(program.cad()), drawn);
    QCOMPARE(program.title(), QString());
    QVERIFY(!QFile::exists(Temp));
    QVERIFY(program.project()->isVisible());
}

void TestProject::loadReplacesTheDrawing()
{
    const QString path = folder->path(QStringLiteral("Projects/saved.qxdraw"));
    const QStringList saved = writeProject(path, QPointF(7, 7));
    storeFilePath(QString());
    QFile::remove(Temp);
    freshStart();
    Program program;
    program.window->show();
    addSquare(program.cad(), QPointF(300, 300), 20);
    const QStringList before = drawingOf(program.cad());
    Answers answers;
    answers.files << path;
    program.project()->open();
    program.project()->on_project_load_clicked();
    QCOMPARE(drawingOf(program.cad()), saved);
    QCOMPARE(program.title(), QStringLiteral("saved.qxdraw"));
    QCOMPARE(Project::storedFilePath(), path);
    QVERIFY(!program.project()->isVisible());
    // The drawing before was autosaved first.
    freshStart();
    QFile::remove(path);
    Program next;
    QCOMPARE(drawingOf(next.cad()), before);
}

void TestProject::loadWithoutCamLeavesCamEmpty()
{
    // A project whose CAM side holds counters, and one without "CAM".
    const QString withCam = folder->path(QStringLiteral("Projects/cam.qxdraw"));
    const QString withoutCam = folder->path(QStringLiteral("Projects/nocam.qxdraw"));
    writeProject(withCam, QPointF(0, 0));
    QDomDocument document = documentOf(withCam);
    QDomElement cam = document.documentElement().firstChildElement(QStringLiteral("CAM"));
    cam.setAttribute(QStringLiteral("max_layer_nr"), 4);
    QVERIFY(writeBytes(withCam, qCompress(document.toByteArray(1))));
    document.documentElement().removeChild(cam);
    QVERIFY(writeBytes(withoutCam, qCompress(document.toByteArray(1))));

    storeFilePath(withCam);
    freshStart();
    Program program;
    const auto camCounter = [&program] {
        QDomDocument out;
        QDomElement root = out.createElement(QStringLiteral("root"));
        ModuleRegistry::instance()->getCamMode()->getXML(root, out);
        return root.firstChildElement(QStringLiteral("CAM")).attribute(QStringLiteral("max_layer_nr"));
    };
    QCOMPARE(camCounter(), QStringLiteral("4"));
    Answers answers;
    answers.files << withoutCam;
    program.project()->on_project_load_clicked();
    QCOMPARE(program.cad()->getGraphs().size(), size_t(1));
    QCOMPARE(camCounter(), QStringLiteral("0"));
}

void TestProject::brokenFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray huge = qCompress(QByteArray("<VantrellDrawFile/>"));
    qToBigEndian<quint32>(Project::MaxDocumentBytes + 1, huge.data());
    QTest::newRow("wrong root") << qCompress(QByteArray("<!DOCTYPE VantrellDrawFile>\n<OtherFile><CAD/></OtherFile>"));
    QTest::newRow("not compressed") << QByteArray("<VantrellDrawFile><CAD/></VantrellDrawFile>");
    QTest::newRow("cut short") << qCompress(QByteArray("<VantrellDrawFile><CAD/></VantrellDrawFile>")).left(12);
    QTest::newRow("does not parse") << qCompress(QByteArray("<VantrellDrawFile><CAD></VantrellDrawFile>"));
    QTest::newRow("declared length above the cap") << huge;
    QTest::newRow("empty") << QByteArray();
}

void TestProject::brokenFilesChangeNothing()
{
    QFETCH(QByteArray, bytes);
    const QString broken = folder->path(QStringLiteral("Projects/broken.qxdraw"));
    Program program;
    QVERIFY(writeBytes(broken, bytes));
    program.window->show();
    addSquare(program.cad(), QPointF(0, 0), 10);
    program.project()->saveTemp();
    const QStringList drawn = drawingOf(program.cad());
    Answers answers;
    answers.files << broken;
    program.project()->open();
    program.project()->on_project_load_clicked();
    QCOMPARE(drawingOf(program.cad()), drawn);
    QCOMPARE(program.title(), QStringLiteral("temp"));
    QCOMPARE(Project::storedFilePath(), QString());
    QVERIFY(program.project()->isVisible());
    QCOMPARE(readBytes(broken), bytes);
}

void TestProject::brokenAutosaveLeavesStartEmpty()
{
    QVERIFY(QDir().mkpath(QStringLiteral("Projects")));
    const QByteArray broken = qCompress(QByteArray("<VantrellDrawFile><CAD>")).left(20);
    QVERIFY(writeBytes(Temp, broken));
    Program program;
    program.window->show();
    QVERIFY(program.cad()->getGraphs().empty());
    QCOMPARE(program.title(), QString());
    QCOMPARE(readBytes(Temp), broken);
}

void TestProject::newWritesResetsAndCloses()
{
    const QString path = folder->path(QStringLiteral("Projects/fresh.qxdraw"));
    Program program;
    program.window->show();
    addSquare(program.cad(), QPointF(0, 0), 10);
    const QStringList before = drawingOf(program.cad());
    Answers answers;
    answers.files << path;
    program.project()->open();
    program.project()->on_project_new_clicked();
    QVERIFY(program.cad()->getGraphs().empty());
    QCOMPARE(program.title(), QStringLiteral("fresh.qxdraw"));
    QCOMPARE(Project::storedFilePath(), path);
    QVERIFY(!program.project()->isVisible());
    QVERIFY(QFile::exists(path));
    // The drawing before went to the autosave first.
    freshStart();
    QFile::remove(path);
    Program next;
    QCOMPARE(drawingOf(next.cad()), before);
}

void TestProject::newToUnwritablePlaceKeepsDrawing()
{
    const QString folderTarget = folder->path(QStringLiteral("Projects/taken.qxdraw"));
    QVERIFY(QDir().mkpath(folderTarget));
    Program program;
    program.window->show();
    addSquare(program.cad(), QPointF(0, 0), 10);
    const QStringList drawn = drawingOf(program.cad());
    Answers answers;
    answers.files << folderTarget;
    program.project()->open();
    program.project()->on_project_new_clicked();
    QCOMPARE(program.title(), QStringLiteral("konnte neue Datei nicht anlegen"));
    QCOMPARE(drawingOf(program.cad()), drawn);
    QVERIFY(program.project()->isVisible());
    // Autosaves still go to temp.
    addSquare(program.cad(), QPointF(50, 0), 10);
    program.project()->saveTemp();
    QCOMPARE(program.title(), QStringLiteral("temp"));
}

void TestProject::quitAutosavesTheLastEdit()
{
    Program program;
    addSquare(program.cad(), QPointF(0, 0), 10);
    program.project()->saveTemp();
    addSquare(program.cad(), QPointF(40, 40), 10);
    const QStringList edited = drawingOf(program.cad());
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCOMPARE(QCoreApplication::exec(), 0);
    freshStart();
    Program next;
    QCOMPARE(drawingOf(next.cad()), edited);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TestProject test;
    return ProjectFixture::run(test, argc, argv);
}
#include "tst_Project.moc"
