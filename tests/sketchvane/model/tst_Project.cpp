// The project file, the autosave and the settings file, with the program's main window in a
// working folder of its own: real files, real qCompress, dialogs answered through the prompt
// seam. Round trips compare parsed values, never bytes. A write fails where the target is a
// folder (tests run as root, which ignores file modes).
#include "CraftedProject.h"
#include "ProjectFixture.h"
#include "sketchvane/base/XmlTextFormatter.h"
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/GraphReader.h"
#include "sketchvane/model/Project.h"
#include "sketchvane/model/ProjectFile.h"
#include "sketchvane/model/ProjectPacker.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QThreadPool>
#include <QtConcurrent>
#include <QSettings>
#include <QtEndian>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <ctime>
#include <sys/stat.h>
#include <thread>
#include "tests/support/TestMain.h"

using ProjectFixture::addSquare;
using ProjectFixture::documentOf;
using ProjectFixture::drawingOf;
using ProjectFixture::firstPoint;
using ProjectFixture::freshStart;
using ProjectFixture::Program;
using ProjectFixture::readBytes;
using ProjectFixture::WorkingFolder;
using ProjectFixture::writeBytes;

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
    ProjectFixture::Answers answers;
    answers.files << path;
    program.project()->on_project_save_clicked();
    return drawingOf(program.cad());
}

// A project as the program wrote it before its file was written as a stream: hand-written in
// the document writer's layout, with every kind of drawing element and numbers exactly as that
// writer formats them, packed by qCompress (the length header and one zlib stream).
const char LegacyText[] = R"(<!DOCTYPE VantrellDrawFile>
<VantrellDrawFile>
 <INFO Version="1.0" Name="legacy"/>
 <VIEW zoom="2" x_transform="-15.5" y_transform="30.25"/>
 <CAD max_node_nr="7" max_connection_nr="9" max_graph_nr="4">
  <StrukturGraph nr="3">
   <StrukturConnections>
    <StrukturLine nr="1" x1="0" y1="0" x2="10" y2="0" node1_nr="1" node2_nr="2" color="#ff0000" z_lvl="5" visible="1"/>
    <StrukturLine nr="2" x1="10" y1="0" x2="10" y2="10.5" node1_nr="2" node2_nr="3" color="#000000" z_lvl="6" visible="1"/>
    <StrukturCircle nr="3" radius="7.5" s_a="45" e_a="225" sp_a="180" cx="5" cy="5" sx="10" xy="10.5" ex="0" ey="0" node1_nr="3" node2_nr="1" color="#0000ff" z_lvl="5" visible="0"/>
   </StrukturConnections>
   <StrukturNodes>
    <StrukturPoint nr="1" x="0" y="0" color="#ff0000" z_lvl="5" visible="1" radius="5">
     <Connection nr="1"/>
     <Connection nr="3"/>
    </StrukturPoint>
    <StrukturPoint nr="2" x="10" y="0" color="#000000" z_lvl="5" visible="1" radius="5">
     <Connection nr="1"/>
     <Connection nr="2"/>
    </StrukturPoint>
    <StrukturPoint nr="3" x="10" y="10.5" color="#000000" z_lvl="5" visible="1" radius="2.5">
     <Connection nr="2"/>
     <Connection nr="3"/>
    </StrukturPoint>
   </StrukturNodes>
  </StrukturGraph>
  <Importer/>
 </CAD>
</VantrellDrawFile>
)";

// An element by its values, children in order, attributes in any order (the document writer
// kept no order).
QStringList canonical(const QDomElement& element, const QString& indent = QString())
{
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes << map.item(i).nodeName() + QLatin1Char('=') + map.item(i).nodeValue();
    attributes.sort();
    QStringList lines{indent + element.tagName() + QLatin1Char(' ') + attributes.join(QLatin1Char(' '))};
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        lines << canonical(child, indent + QLatin1Char(' '));
    return lines;
}

QStringList canonicalChild(const QDomDocument& document, const QString& tag)
{
    return canonical(document.documentElement().firstChildElement(tag));
}

// A project whose drawing holds the pictures: file names and Base64 texts.
QByteArray projectWithPictures(const QList<QPair<QByteArray, QByteArray>>& pictures)
{
    QByteArray text("<!DOCTYPE VantrellDrawFile>\n<VantrellDrawFile>\n <CAD>\n  <Importer>\n");
    for (const auto& picture : pictures)
        text += "   <Image name=\"" + picture.first + "\" width=\"4\" heigth=\"4\"><![CDATA[" + picture.second + "]]></Image>\n";
    return qCompress(text + "  </Importer>\n </CAD>\n</VantrellDrawFile>\n");
}

QByteArray nestedText(int depth)
{
    QByteArray text("<!DOCTYPE VantrellDrawFile>\n<VantrellDrawFile>");
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    return text + "</VantrellDrawFile>";
}

// The files that cannot be opened, each with a word of the reason the user is given.
void addUnreadableRows()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray legacy = qCompress(QByteArray(LegacyText));
    QByteArray damaged = legacy;
    for (int i = 40; i < 60; ++i)
        damaged[i] = char(damaged[i] ^ 0x5a);
    // 16 MiB of blanks packed into about 16 KB, the header claiming 1 KiB.
    QByteArray bomb = qCompress(QByteArray(16 * 1024 * 1024, ' '));
    qToBigEndian<quint32>(1024, bomb.data());
    // One byte more than zlib can unpack its packed bytes to (at most 1032 to 1).
    QByteArray huge = qCompress(QByteArray("<VantrellDrawFile/>"));
    qToBigEndian<quint32>(quint32(huge.size() - 4) * 1032 + 1, huge.data());
    QByteArray picture;
    QBuffer pictureFile(&picture);
    pictureFile.open(QIODevice::WriteOnly);
    QImage(64, 64, QImage::Format_RGB32).save(&pictureFile, "PNG");
    QTest::newRow("cut short by one byte") << legacy.chopped(1) << "cut short";
    QTest::newRow("a line feed after the packed text") << legacy + '\n' << "it holds a byte after the end of its packed text";
    QTest::newRow("two projects joined")
        << legacy + legacy << QStringLiteral("it holds %1 bytes after the end of its packed text").arg(legacy.size());
    QTest::newRow("damaged") << damaged << "damaged";
    QTest::newRow("nested 50,000 deep") << qCompress(nestedText(50000)) << "nest deeper";
    QTest::newRow("unpacks past its header") << bomb << "more text";
    QTest::newRow("declared length above what the packed bytes hold") << huge << "more than";
    QTest::newRow("a picture") << picture << "more than";
    QTest::newRow("wrong root") << qCompress(QByteArray("<!DOCTYPE VantrellDrawFile>\n<OtherFile><CAD/></OtherFile>"))
                                << "not a project";
    QTest::newRow("not compressed") << QByteArray("<VantrellDrawFile><CAD/></VantrellDrawFile>") << "more than";
    QTest::newRow("does not parse") << qCompress(QByteArray("<VantrellDrawFile><CAD></VantrellDrawFile>")) << "not valid XML";
    QTest::newRow("empty") << QByteArray() << "too short";
    QByteArray longer = legacy;
    qToBigEndian<quint32>(quint32(qstrlen(LegacyText) + 1), longer.data());
    QTest::newRow("sound text shorter than declared") << longer << "not the";
    // Sound up to its last line: nothing of what was read before may be shown.
    const QByteArray end("</VantrellDrawFile>");
    QTest::newRow("breaks after the drawing")
        << qCompress(QByteArray(LegacyText).replace(end, end + "\n<VantrellDrawFile/>")) << "not valid XML";
    QTest::newRow("CAM side not ended")
        << qCompress(QByteArray(LegacyText).replace(end, " <CAM max_gcode_nr=\"5\"><Fraeser_Layer/>\n" + end)) << "not valid XML";
    // Coordinates and measures that are no finite numbers, in the drawing, in a cutter and in a
    // tab path of a cut, which the pool reads.
    const QByteArray point1("<StrukturPoint nr=\"1\" x=\"0\"");
    QTest::newRow("x of a point inf")
        << qCompress(QByteArray(LegacyText).replace(point1, "<StrukturPoint nr=\"1\" x=\"inf\"")) << "x=\"inf\" of an element StrukturPoint is not a number";
    QTest::newRow("y of a point nan")
        << qCompress(QByteArray(LegacyText).replace("nr=\"2\" x=\"10\" y=\"0\"", "nr=\"2\" x=\"10\" y=\"nan\"")) << "y=\"nan\" of an element StrukturPoint";
    QTest::newRow("end of a line 1e400")
        << qCompress(QByteArray(LegacyText).replace("x2=\"10\" y2=\"10.5\"", "x2=\"10\" y2=\"1e400\"")) << "y2=\"1e400\" of an element StrukturLine";
    QTest::newRow("radius of 500,000 digits")
        << qCompress(QByteArray(LegacyText).replace("radius=\"7.5\"", "radius=\"" + QByteArray(500000, '7') + "\""))
        << "radius=\"7777777777777777777777777777777777777777…\" of an element StrukturCircle";
    // Longer than any tag of a project, or more names than any project bears.
    QTest::newRow("value of 2 MB")
        << qCompress(QByteArray(LegacyText).replace("radius=\"7.5\"", "radius=\"" + QByteArray(2 * 1024 * 1024, '7') + "\""))
        << "a tag or comment of more than 1 MB, longer than any project holds (line 10)";
    QByteArray names;
    for (int i = 0; i < 20000; ++i)
        names += "<n" + QByteArray::number(i) + "/>";
    QTest::newRow("20,000 names") << qCompress(QByteArray(LegacyText).replace(end, names + end))
                                  << "more different names than any project";
    const QByteArray cam(" <CAM max_gcode_nr=\"1\" max_layer_nr=\"1\" max_cutter_nr=\"1\"><Fraeser_Layer>"
                         "<Fraeser nr=\"0\" diameter=\"3\"/><DMLayerasButton name=\"a\"><CAMLayer nr=\"1\" end_h_=\"-3\"/>"
                         "<CutGcode><StrukturGraph nr=\"1\"><StrukturNodes><StrukturPoint nr=\"1\" x=\"@\" y=\"0\"/></StrukturNodes>"
                         "</StrukturGraph><BasicGcode nr=\"0\" layer_nr=\"1\" cutter_nr=\"0\"/></CutGcode></DMLayerasButton>"
                         "</Fraeser_Layer></CAM>\n");
    QTest::newRow("diameter of a cutter inf")
        << qCompress(QByteArray(LegacyText).replace(end, QByteArray(cam).replace("@", "0").replace("diameter=\"3\"", "diameter=\"-inf\"") + end))
        << "diameter=\"-inf\" of an element Fraeser";
    QTest::newRow("point of a tab path 1e400")
        << qCompress(QByteArray(LegacyText).replace(end, QByteArray(cam).replace("@", "1e400") + end))
        << "x=\"1e400\" of an element StrukturPoint";
    // Integers that are no such integers, in the drawing and on the CAM side.
    QTest::newRow("z level of a line as text")
        << qCompress(QByteArray(LegacyText).replace("z_lvl=\"6\"", "z_lvl=\"six\""))
        << "z_lvl=\"six\" of an element StrukturLine is not a whole number";
    QTest::newRow("number of a graph empty")
        << qCompress(QByteArray(LegacyText).replace("<StrukturGraph nr=\"3\">", "<StrukturGraph nr=\"\">"))
        << "nr=\"\" of an element StrukturGraph is not a whole number";
    QTest::newRow("end of a line negative")
        << qCompress(QByteArray(LegacyText).replace("node1_nr=\"2\" node2_nr=\"3\"", "node1_nr=\"2\" node2_nr=\"-3\""))
        << "node2_nr=\"-3\" of an element StrukturLine is not a whole number";
    QTest::newRow("layer of an operation 1.5")
        << qCompress(QByteArray(LegacyText).replace(end, QByteArray(cam).replace("@", "0").replace(" layer_nr=\"1\" cutter", " layer_nr=\"1.5\" cutter") + end))
        << "layer_nr=\"1.5\" of an element BasicGcode is not a whole number";
    QTest::newRow("counter of the CAM side beyond an int")
        << qCompress(QByteArray(LegacyText).replace(end, QByteArray(cam).replace("@", "0").replace("max_layer_nr=\"1\"", "max_layer_nr=\"2147483648\"") + end))
        << "max_layer_nr=\"2147483648\" of an element CAM is not a whole number";
    // Pictures whose data is refused as it is read, named with the reason.
    QTest::newRow("picture data that is no picture")
        << projectWithPictures({{"note.png", QByteArray("only words, no picture").toBase64()}})
        << "the data of the picture note.png is no picture file";
    QTest::newRow("picture data that is no Base64")
        << projectWithPictures({{"note.png", CraftedProject::pngFile(4, 4, QImage::Format_RGB32).toBase64().insert(20, "&lt;")}})
        << "the data of the picture note.png is not Base64 text";
    QTest::newRow("a picture's data longer than 64 MB")
        << CraftedProject::pack("<!DOCTYPE VantrellDrawFile>\n<VantrellDrawFile>\n <CAD>\n  <Importer>\n   <Image name=\"big.png\"><![CDATA["
                                    + CraftedProject::pngFile(4, 4, QImage::Format_RGB32).left(33).toBase64(),
                                QByteArray(1024 * 1024, 'A'), 65, "]]></Image>\n  </Importer>\n </CAD>\n</VantrellDrawFile>\n")
        << "the data of the picture big.png is longer than 64 MB";
    const QByteArray sixtyMegapixels = CraftedProject::pngFile(8000, 8000, QImage::Format_Mono).toBase64();
    QTest::newRow("pictures of more pixels together than one may have")
        << projectWithPictures({{"a.png", sixtyMegapixels}, {"b.png", sixtyMegapixels}})
        << "with the picture b.png the pictures of the project have more than 100 million pixels together";
    const QByteArray fortyMegabytes = CraftedProject::pngFile(4, 4, QImage::Format_RGB32, 40 * 1024 * 1024).toBase64();
    QTest::newRow("pictures of more data together than a project may hold")
        << projectWithPictures({{"a.png", fortyMegabytes}, {"b.png", fortyMegabytes}, {"c.png", fortyMegabytes}})
        << "with the picture c.png the pictures of the project hold more than 128 MB of data together";
    QList<QPair<QByteArray, QByteArray>> tiny;
    for (int i = 0; i <= 100; ++i)
        tiny.append({"t" + QByteArray::number(i) + ".png", CraftedProject::pngFile(16, 16, QImage::Format_RGB32).toBase64()});
    QTest::newRow("101 pictures") << projectWithPictures(tiny) << "the project has more than 100 pictures";
    QTest::newRow("picture that is a drawing of 20,001 shapes")
        << projectWithPictures({{"many.svg", QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
                                                        + QByteArray("<rect width=\"1\" height=\"1\"/>").repeated(20000) + "</svg>")
                                                 .toBase64()}})
        << "the picture many.svg is a drawing of more than 20000 elements";
    QTest::newRow("nested too deep after the drawing")
        << qCompress(QByteArray(LegacyText).replace(end, QByteArray("<a>").repeated(70) + end))
        << "nest deeper";
}

// Set in the environment of this program's saving role: the working folder.
const char SaveInVariable[] = "SKETCHVANE_TEST_SAVE_IN";
const QString Saved = QStringLiteral("Projects/saved.qxdraw");

// The saving role: the program started in the working folder, with its last project read, saves
// it to Saved there.
int saveLastProject()
{
    QDir::setCurrent(qEnvironmentVariable(SaveInVariable));
    Program program;
    if (program.cad()->getImportDialog()->images().isEmpty())
        return 1;
    ProjectFixture::Answers answers;
    answers.files << QDir::current().filePath(Saved);
    program.project()->on_project_save_clicked();
    return answers.asked.size() == 1 ? 0 : 2;
}

ino_t inodeOf(const QString& path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// The one message of the answers, naming the file and the reason.
void verifyReported(const ProjectFixture::Answers& answers, const QString& path, const QString& reason)
{
    QCOMPARE(answers.asked.back().kind, SketchvanePrompt::Kind::Information);
    const QString text = answers.asked.back().text;
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)) && text.contains(reason), qPrintable(text));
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
    void fileHoldingTheBytesIsNotWrittenAgain();
    void pictureProjectIsTheSameBytesInEveryRun();
    void projectJustLoadedIsNotWrittenAgain();
    void editByTheUserIsSaved();
    void legacyProjectLoadsAndWritesBackTheSameElements();
    void packedTextIsOneZlibStream_data();
    void packedTextIsOneZlibStream();
    void textPackedIntoMegabytesUnpacks();
    void packerWritesBlocksItDeflatedAgain();
    void failedAutosaveIsRetriedAndKeepsTitle();
    void writesReplaceTheFileWhole();
    void timerAutosavesFromTheEventLoop();
    void backgroundAutosaveWritesTheDrawingAsTakenDown();
    void backgroundAutosavesFollowEveryChangedGraph();
    void drawingOfManyBlocksIsWrittenWhole();
    void editsWhileTheAutosaveTakesTheDrawingDown();
    void documentHoldsElementsInOrder();

    void saveNamesProjectAndRefreshesTemp_data();
    void saveNamesProjectAndRefreshesTemp();
    void failedSaveIsShownAndChangesNothing();
    void cancelledDialogsChangeNothing();

    void loadReplacesTheDrawing();
    void loadWithoutCamLeavesCamEmpty();
    void unreadableLoadIsReportedAndChangesNothing_data();
    void unreadableLoadIsReportedAndChangesNothing();
    void craftedLoadIsRefusedAndLosesNothing();
    void unreadableLastProjectIsNeverWrittenOver_data();
    void unreadableLastProjectIsNeverWrittenOver();

    void newWritesResetsAndCloses();
    void newToUnwritablePlaceKeepsDrawing();
    // Runs the event loop and ends it: last, as the application then announced that it quits.
    void quitAutosavesTheLastEdit();
    // Last: the request to quit stays until an application's loop runs again.
    void quitDuringSaveWaitsWithoutProcessorTime();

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
    // Temp holds the other square.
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

void TestProject::fileHoldingTheBytesIsNotWrittenAgain()
{
    const QString path = folder->path(QStringLiteral("Projects/drawing.qxdraw"));
    Program program;
    addSquare(program.cad(), QPointF(0, 0), 10);
    ProjectFixture::Answers answers;
    answers.files << path << path << path;
    program.project()->on_project_save_clicked();
    const QByteArray bytes = readBytes(path);
    const QDateTime old(QDate(2001, 1, 1), QTime(0, 0));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const ino_t inode = inodeOf(path);
    // SAVE of the same drawing: the file holds its bytes already, and is left as it is (a file
    // written would be a new one, put in its place).
    program.project()->on_project_save_clicked();
    QCOMPARE(readBytes(path), bytes);
    QCOMPARE(QFileInfo(path).lastModified(), old);
    QCOMPARE(inodeOf(path), inode);
    // Changed, it is written.
    addSquare(program.cad(), QPointF(40, 0), 10);
    program.project()->on_project_save_clicked();
    QVERIFY(readBytes(path) != bytes);
    QVERIFY(QFileInfo(path).lastModified() != old);
    QCOMPARE(answers.asked.size(), size_t(3));
}

void TestProject::pictureProjectIsTheSameBytesInEveryRun()
{
    // A drawing with a picture, loaded and saved by programs of their own whose hashes are
    // seeded apart: every run writes the same bytes, so the file of the first is not written
    // again by the others.
    const QString source = folder->path(QStringLiteral("Projects/source.qxdraw"));
    const QString saved = folder->path(Saved);
    QVERIFY(QDir().mkpath(QStringLiteral("Projects")));
    QVERIFY(writeBytes(source, projectWithPictures({{"p.png", CraftedProject::pngFile(4, 4, QImage::Format_RGB32).toBase64()}})));
    QByteArray first;
    const QDateTime old(QDate(2001, 1, 1), QTime(0, 0));
    for (const char* seed : {"0", "1", "2", "3"}) {
        storeFilePath(source);
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(SaveInVariable), folder->path(QString()));
        environment.insert(QStringLiteral("QT_HASH_SEED"), QLatin1String(seed));
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(), {QCoreApplication::applicationName()});
        QVERIFY(run.waitForFinished(120000));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
        const QByteArray bytes = readBytes(saved);
        QVERIFY(qUncompress(bytes).contains("<Image name=\"p.png\" aspect=\"1\" width=\"4\" heigth=\"4\" pos_x=\"0\" "
                                            "pos_y=\"0\" z_lvl=\"0\" background=\"255\" visebility=\"255\" rotation=\"0\" "
                                            "visible=\"0\"><![CDATA["));
        if (first.isEmpty()) {
            first = bytes;
            QFile file(saved);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
            continue;
        }
        QCOMPARE(bytes, first);
        QCOMPARE(QFileInfo(saved).lastModified(), old);
    }
}

void TestProject::projectJustLoadedIsNotWrittenAgain()
{
    {
        Program program;
        addSquare(program.cad(), QPointF(0, 0), 10);
        program.project()->saveTemp();
    }
    const QDateTime old(QDate(2001, 1, 1), QTime(0, 0));
    {
        QFile file(Temp);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    freshStart();
    Program program;
    QCOMPARE(program.cad()->getGraphs().size(), size_t(1));
    program.project()->saveTemp();
    QCOMPARE(QFileInfo(Temp).lastModified(), old);
}

void TestProject::editByTheUserIsSaved()
{
    Program program;
    program.window->show();
    addSquare(program.cad(), QPointF(10, 10), 10);
    program.project()->saveTemp();
    const int length = qFromBigEndian<quint32>(readBytes(Temp).constData());
    // 10 to 40: the same number of characters. A move is the user's: it ends with a release.
    StrukturPoint* point = firstPoint(program.cad());
    // Moved in place, as no tool moves a point: the work that reads the graph in the background
    // (the pick index) is stopped first, as every change of the graph's maps stops it.
    if (GraphReader* reader = point->graph->reader())
        reader->stopReading();
    point->setPosition(point->position() + QPointF(30, 0));
    point->graph->noteElementsChanged();
    QTest::keyClick(program.window.get(), Qt::Key_F24);
    const QStringList moved = drawingOf(program.cad());
    program.project()->saveTemp();
    QCOMPARE(int(qFromBigEndian<quint32>(readBytes(Temp).constData())), length);
    freshStart();
    Program next;
    QCOMPARE(drawingOf(next.cad()), moved);
}

void TestProject::packedTextIsOneZlibStream_data()
{
    QTest::addColumn<QVector<int>>("blocks");
    QTest::newRow("empty") << QVector<int>{0};
    QTest::newRow("one byte") << QVector<int>{1};
    QTest::newRow("one block") << QVector<int>{1024 * 1024 + 200};
    // A block shorter than the 32 KiB window primes the next one with less.
    QTest::newRow("blocks of all sizes") << QVector<int>{1024 * 1024 + 17, 5, 20000, 1024 * 1024 + 300, 70000, 1};
}

void TestProject::packedTextIsOneZlibStream()
{
    QFETCH(QVector<int>, blocks);
    QByteArray text;
    for (int i = 0; text.size() < 4 * 1024 * 1024; ++i)
        text.append("<StrukturPoint nr=\"").append(QByteArray::number(i)).append("\" x=\"")
            .append(QByteArray::number(i * 0.37, 'g', 17)).append("\"/>\n");
    std::vector<QByteArray> pieces;
    int used = 0;
    for (const int size : blocks) {
        pieces.push_back(text.mid(used, size));
        used += size;
    }
    text.truncate(used);
    const QByteArray packed = ProjectFile::pack(pieces);
    // What older versions read with: the length and one zlib stream.
    QCOMPARE(qFromBigEndian<quint32>(packed.constData()), quint32(used));
    QCOMPARE(qUncompress(packed), text);
    QByteArray unpacked;
    QString reason;
    QVERIFY2(used == 0 || ProjectFile::unpack(packed, &unpacked, &reason), qPrintable(reason));
    QCOMPARE(unpacked, text);
}

void TestProject::textPackedIntoMegabytesUnpacks()
{
    // Text that packs badly: more than 4 MiB of packed bytes could hold a text longer than 4 GiB,
    // whose length the four bytes give modulo 4 GiB; this one is as long as it declares.
    QRandomGenerator random(75);
    QByteArray noise(5 * 1024 * 1024, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / int(sizeof(quint32)));
    const QByteArray text = "<VantrellDrawFile>" + noise.toBase64() + "</VantrellDrawFile>";
    const QByteArray packed = ProjectFile::pack({text});
    QVERIFY(packed.size() > 4 * 1024 * 1024 + 4);
    QByteArray unpacked;
    QString reason;
    QVERIFY2(ProjectFile::unpack(packed, &unpacked, &reason), qPrintable(reason));
    QCOMPARE(unpacked.size(), text.size());
    QVERIFY(unpacked == text);
}

void TestProject::packerWritesBlocksItDeflatedAgain()
{
    // More blocks than the packer lets wait: adding waits for the oldest, and the blocks deflated
    // come back to the formatter to be written into again.
    const auto write = [](XmlTextFormatter& text) {
        text.startElement("VantrellDrawFile");
        for (qint64 i = 0; i < 150000; ++i) {
            text.startElement("StrukturPoint");
            text.attribute("nr", i);
            text.attribute("x", double(i) * 0.37);
            text.endElement();
        }
        text.endDocument();
    };
    const QByteArray prologue("<!DOCTYPE VantrellDrawFile>\n");
    XmlTextFormatter plain(prologue);
    write(plain);
    QByteArray expected;
    for (const QByteArray& block : plain.takeBlocks())
        expected += block;
    ProjectPacker packer(2);
    int handed = 0;
    // No block is freed before the end, and whenever the packer has none to give back, at most
    // two wait to be deflated: the formatter never gets more than two new blocks from it, however
    // fast or slow the deflating (a block deflated at once may be given back early, so which
    // hand-overs come back empty depends on the machine).
    int fresh = 0;
    XmlTextFormatter formatter(prologue, [&](QByteArray block) {
        QByteArray room = packer.add(std::move(block));
        ++handed;
        fresh += room.capacity() < XmlTextFormatter::BlockBytes;
        return room;
    });
    write(formatter);
    for (const QByteArray& block : formatter.takeBlocks())
        packer.add(block);
    const QByteArray packed = packer.finish();
    QVERIFY2(handed >= 5, qPrintable(QString::number(handed)));
    QVERIFY2(fresh <= 2, qPrintable(QString::number(fresh)));
    QCOMPARE(qUncompress(packed), expected);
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

void TestProject::backgroundAutosaveWritesTheDrawingAsTakenDown()
{
    Program program;
    addSquare(program.cad(), QPointF(0, 0), 10);
    const QByteArray taken = program.project()->documentText();
    program.project()->saveTempInBackground();
    // Drawn on while the worker writes: the file holds the drawing as it was when the autosave
    // began, and nothing the worker reads goes away under it.
    addSquare(program.cad(), QPointF(100, 100), 10);
    QTRY_COMPARE(program.title(), QStringLiteral("temp"));
    QByteArray written;
    QString reason;
    QVERIFY2(ProjectFile::read(Temp, &written, &reason), qPrintable(reason));
    QCOMPARE(written, taken);
    QVERIFY(program.project()->documentText() != taken);
}

void TestProject::backgroundAutosavesFollowEveryChangedGraph()
{
    Program program;
    CADMode* cad = program.cad();
    addSquare(cad, QPointF(0, 0), 10);
    addSquare(cad, QPointF(50, 0), 10);
    addSquare(cad, QPointF(100, 0), 10);
    StrukturGraph* first = cad->getGraphs().begin()->second.get();
    StrukturGraph* last = cad->getGraphs().rbegin()->second.get();
    // Each background autosave, after an edit of some graphs only, holds the whole drawing as it
    // then is, exactly as a save made at once writes it.
    const std::vector<std::function<void()>> edits{
        [] {},
        [first] { DrawingFixture::addPoint(*first, -5, -5, Qt::black); },
        [cad, last] { cad->removeGraph(last); },
        [cad] { addSquare(cad, QPointF(200, 0), 10); },
        // A value of an element changed in place, announced to its graph.
        [cad] {
            firstPoint(cad)->pen.setColor(Qt::red);
            cad->getGraphs().begin()->second->noteElementsChanged();
        },
    };
    // The text written by the timer's autosave; while the last one is still being written, the
    // autosave does nothing and is asked again.
    const auto autosaved = [&program] {
        program.project()->saveTempInBackground();
        QByteArray text;
        QString reason;
        return ProjectFile::read(Temp, &text, &reason) ? text : QByteArray();
    };
    QByteArray before;
    for (const auto& edit : edits) {
        edit();
        const QByteArray expected = program.project()->documentText();
        QVERIFY(expected != before);
        QTRY_COMPARE(autosaved(), expected);
        before = expected;
    }
    QVERIFY(before.contains("color=\"#ff0000\""));
}

void TestProject::drawingOfManyBlocksIsWrittenWhole()
{
    // Text of several blocks, each packed while the next is made: the quit's autosave, SAVE and
    // the timer's autosave all write the text whole and in order.
    Program program;
    for (int i = 0; i < 1100; ++i)
        addSquare(program.cad(), QPointF(i * 20, i % 7), 10);
    const QByteArray expected = program.project()->documentText();
    QVERIFY2(expected.size() > 1024 * 1024, qPrintable(QString::number(expected.size())));
    const auto written = [](const QString& path) {
        QByteArray text;
        QString reason;
        return ProjectFile::read(path, &text, &reason) ? text : QByteArray(reason.toUtf8());
    };
    program.project()->saveTemp();
    QCOMPARE(written(Temp), expected);
    ProjectFixture::Answers answers;
    answers.files << QStringLiteral("Projects/large.qxdraw");
    program.project()->on_project_save_clicked();
    QByteArray saved = expected;
    saved.replace("Name=\"\"", "Name=\"large\"");
    QCOMPARE(written(QStringLiteral("Projects/large.qxdraw")), saved);
    QCOMPARE(written(Temp), saved);
    addSquare(program.cad(), QPointF(-50, -50), 10);
    program.project()->saveTempInBackground();
    QTRY_COMPARE(written(QStringLiteral("Projects/large.qxdraw")), program.project()->documentText());
}

void TestProject::editsWhileTheAutosaveTakesTheDrawingDown()
{
    // A drawing whose first take-down spans several turns of the event loop, edited between
    // them: graphs taken down before their edit, after it, graphs added and removed. Once
    // written, the file holds the drawing as it then was: when nothing changed since, no
    // further autosave writes and the file is the drawing a save made at once writes.
    Program program;
    CADMode* cad = program.cad();
    for (int i = 0; i < 2000; ++i)
        addSquare(cad, QPointF(i * 20, i % 7), 10);
    program.project()->saveTemp();
    DrawingFixture::addPoint(*cad->getGraphs().begin()->second, -5, -5, Qt::black);
    program.project()->saveTempInBackground();
    const std::vector<std::function<void()>> edits{
        [cad] { DrawingFixture::addPoint(*cad->getGraphs().begin()->second, -7, -7, Qt::black); },
        [cad] { DrawingFixture::addPoint(*cad->getGraphs().rbegin()->second, 7, 7, Qt::red); },
        [cad] { addSquare(cad, QPointF(-100, -100), 5); },
        [cad] { cad->removeGraph(std::next(cad->getGraphs().begin(), 1000)->second.get()); },
        [cad] { DrawingFixture::addPoint(*std::next(cad->getGraphs().begin(), 1500)->second, 1, 1, Qt::blue); },
    };
    for (const auto& edit : edits) {
        edit();
        QCoreApplication::processEvents();
    }
    const QByteArray expected = program.project()->documentText();
    const auto written = [] {
        QByteArray text;
        QString reason;
        return ProjectFile::read(Temp, &text, &reason) ? text : QByteArray();
    };
    // Written once the edits are in (the autosave may have begun before the last of them).
    QTRY_COMPARE_WITH_TIMEOUT((program.project()->saveTempInBackground(), written()), expected, 30000);
}

void TestProject::documentHoldsElementsInOrder()
{
    Program program;
    addSquare(program.cad(), QPointF(0.1, 1.0 / 3), 10);
    const QByteArray text = program.project()->documentText();
    QVERIFY(text.startsWith("<!DOCTYPE VantrellDrawFile>\n<VantrellDrawFile>\n <INFO"));
    QVERIFY(text.endsWith("</VantrellDrawFile>\n"));
    QDomDocument written;
    QVERIFY(written.setContent(text));
    QStringList children;
    for (QDomElement child = written.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        children << child.tagName();
    QCOMPARE(children, QStringList({"INFO", "VIEW", "CAD", "CAM"}));
    const QDomElement info = written.documentElement().firstChildElement();
    QCOMPARE(info.attribute(QStringLiteral("Version")), QStringLiteral("1.0"));
    QCOMPARE(info.attribute(QStringLiteral("Name")), QString());
    // The owners' document writers give the same elements, numbers and all.
    QDomDocument built;
    QDomElement root = built.createElement(QStringLiteral("VantrellDrawFile"));
    built.appendChild(root);
    ModuleRegistry::instance()->getRenderEngine()->getXML(root, built);
    program.cad()->getXML(root, built);
    ModuleRegistry::instance()->getCamMode()->getXML(root, built);
    for (const QString tag : {"VIEW", "CAD", "CAM"})
        QCOMPARE(canonicalChild(written, tag), canonicalChild(built, tag));
}

void TestProject::legacyProjectLoadsAndWritesBackTheSameElements()
{
    const QString path = folder->path(QStringLiteral("Projects/legacy.qxdraw"));
    QVERIFY(QDir().mkpath(QStringLiteral("Projects")));
    QVERIFY(writeBytes(path, qCompress(QByteArray(LegacyText))));
    storeFilePath(path);
    Program program;
    QCOMPARE(drawingOf(program.cad()), QStringList({"(0,0) (10,0) (10,10.5) lines 3"}));
    // Written back: the same elements, attributes and values.
    QTest::keyClick(program.window.get(), Qt::Key_F24);
    program.project()->saveTemp();
    QDomDocument legacy;
    QVERIFY(legacy.setContent(QByteArray(LegacyText)));
    const QDomDocument written = documentOf(path);
    for (const QString tag : {"VIEW", "CAD"})
        QCOMPARE(canonicalChild(written, tag), canonicalChild(legacy, tag));
}

void TestProject::saveNamesProjectAndRefreshesTemp_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("written"); // the file written: a name without the extension gets it
    QTest::addColumn<QString>("name");
    QTest::newRow("drawing.qxdraw") << "drawing.qxdraw" << "drawing.qxdraw" << "drawing";
    QTest::newRow("drawing") << "drawing" << "drawing.qxdraw" << "drawing";
    QTest::newRow("extension in capitals") << "Drawing.QXDRAW" << "Drawing.QXDRAW" << "Drawing.QXDRAW";
    QTest::newRow("a.qxdraw.bak") << "a.qxdraw.bak" << "a.qxdraw.bak.qxdraw" << "a.qxdraw.bak";
}

void TestProject::saveNamesProjectAndRefreshesTemp()
{
    QFETCH(QString, file);
    QFETCH(QString, written);
    QFETCH(QString, name);
    const QString typed = folder->path(QStringLiteral("Projects/") + file);
    const QString path = folder->path(QStringLiteral("Projects/") + written);
    Program program;
    program.window->show();
    addSquare(program.cad(), QPointF(5, 5), 10);
    ProjectFixture::Answers answers;
    answers.files << typed;
    program.project()->open();
    program.project()->on_project_save_clicked();
    QCOMPARE(program.title(), written);
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFile::exists(typed), typed == path);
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
    ProjectFixture::Answers answers;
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
    ProjectFixture::Answers answers;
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
    ProjectFixture::Answers answers;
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
    const auto camCounter = [] {
        QDomDocument out;
        QDomElement root = out.createElement(QStringLiteral("root"));
        ModuleRegistry::instance()->getCamMode()->getXML(root, out);
        return root.firstChildElement(QStringLiteral("CAM")).attribute(QStringLiteral("max_layer_nr"));
    };
    QCOMPARE(camCounter(), QStringLiteral("4"));
    ProjectFixture::Answers answers;
    answers.files << withoutCam;
    program.project()->on_project_load_clicked();
    QCOMPARE(program.cad()->getGraphs().size(), size_t(1));
    QCOMPARE(camCounter(), QStringLiteral("0"));
}

void TestProject::unreadableLoadIsReportedAndChangesNothing_data()
{
    addUnreadableRows();
}

void TestProject::unreadableLoadIsReportedAndChangesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString broken = folder->path(QStringLiteral("Projects/broken.qxdraw"));
    Program program;
    QVERIFY(writeBytes(broken, bytes));
    program.window->show();
    addSquare(program.cad(), QPointF(0, 0), 10);
    program.project()->saveTemp();
    const QStringList drawn = drawingOf(program.cad());
    ProjectFixture::Answers answers;
    answers.files << broken;
    program.project()->open();
    program.project()->on_project_load_clicked();
    QCOMPARE(answers.asked.size(), size_t(2));
    verifyReported(answers, broken, reason);
    QCOMPARE(answers.asked.back().title, QStringLiteral("Load Project"));
    QCOMPARE(drawingOf(program.cad()), drawn);
    QCOMPARE(program.title(), QStringLiteral("temp"));
    QCOMPARE(Project::storedFilePath(), QString());
    QVERIFY(program.project()->isVisible());
    QCOMPARE(readBytes(broken), bytes);
}

void TestProject::craftedLoadIsRefusedAndLosesNothing()
{
    // 2 MB declaring 2 GB of text, of which a name of 2 GB.
    const QString crafted = folder->path(QStringLiteral("Projects/crafted.qxdraw"));
    const QByteArray bytes = CraftedProject::pack("<!DOCTYPE VantrellDrawFile>\n<VantrellDrawFile>\n <INFO Version=\"1.0\" Name=\"",
                                                  QByteArray(1024 * 1024, 'x'), 2048, "\"/>\n</VantrellDrawFile>\n");
    Program program;
    QVERIFY(writeBytes(crafted, bytes));
    program.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(program.window.get()));
    addSquare(program.cad(), QPointF(0, 0), 10);
    program.project()->saveTemp();
    const QStringList drawn = drawingOf(program.cad());
    ProjectFixture::Answers answers;
    answers.files << crafted;
    // "+", then LOAD, and the file chosen.
    QTest::mouseClick(program.widget()->findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
    QTRY_VERIFY(program.project()->isVisible());
    QTest::mouseClick(program.project()->findChild<QPushButton*>(QStringLiteral("project_load")), Qt::LeftButton);
    // The program says why it does not open it, and nothing is lost.
    QTRY_VERIFY_WITH_TIMEOUT(answers.asked.size() == 2, 120000);
    QCOMPARE(answers.asked.front().kind, SketchvanePrompt::Kind::OpenFile);
    verifyReported(answers, crafted, QStringLiteral("a tag or comment of more than 1 MB, longer than any project holds (line 3)"));
    QCOMPARE(drawingOf(program.cad()), drawn);
    QCOMPARE(program.title(), QStringLiteral("temp"));
    QCOMPARE(Project::storedFilePath(), QString());
    QCOMPARE(readBytes(crafted), bytes);
}

void TestProject::unreadableLastProjectIsNeverWrittenOver_data()
{
    addUnreadableRows();
}

void TestProject::unreadableLastProjectIsNeverWrittenOver()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    // Once as the last project, once as the autosave file itself.
    for (const bool asTemp : {false, true}) {
        const QString broken = asTemp ? folder->path(Temp) : folder->path(QStringLiteral("Projects/broken.qxdraw"));
        const QString target = asTemp ? folder->path(QStringLiteral("Projects/temp-1")) : folder->path(Temp);
        QVERIFY(QDir().mkpath(QStringLiteral("Projects")));
        QVERIFY(writeBytes(broken, bytes));
        storeFilePath(asTemp ? QString() : broken);
        freshStart();
        QStringList drawn;
        {
            ProjectFixture::Answers answers;
            Program program;
            program.window->show();
            QCOMPARE(answers.asked.size(), size_t(1));
            verifyReported(answers, broken, reason);
            QVERIFY(program.cad()->getGraphs().empty());
            QCOMPARE(program.title(), QString());
            // Nothing drawn: quitting writes the new drawing all the same, which is the last
            // project from then on; the file refused stays as it was.
            program.project()->saveTemp();
            QVERIFY(QFile::exists(target));
            QCOMPARE(QFileInfo(Project::storedFilePath()).absoluteFilePath(), QFileInfo(target).absoluteFilePath());
            QCOMPARE(program.title(), QFileInfo(target).fileName());
            QCOMPARE(readBytes(broken), bytes);
            addSquare(program.cad(), QPointF(3, 3), 10);
            drawn = drawingOf(program.cad());
            program.project()->saveTemp();
            QCOMPARE(program.title(), QFileInfo(target).fileName());
            QCOMPARE(readBytes(broken), bytes);
            // Nor does SAVE's copy to the autosave file go there.
            const QString saved = folder->path(QStringLiteral("Projects/saved.qxdraw"));
            answers.files << saved;
            program.project()->on_project_save_clicked();
            QVERIFY(QFile::exists(saved));
            QCOMPARE(readBytes(broken), bytes);
            QCOMPARE(readBytes(Temp) == readBytes(saved), !asTemp);
            storeFilePath(target);
            QVERIFY(QFile::remove(saved));
        }
        // The new drawing is the last project now.
        freshStart();
        ProjectFixture::Answers answers;
        Program next;
        QCOMPARE(drawingOf(next.cad()), drawn);
        QVERIFY(answers.asked.empty());
        QCOMPARE(readBytes(broken), bytes);
        QVERIFY(QFile::remove(target));
        QVERIFY(QFile::remove(broken));
    }
}

void TestProject::newWritesResetsAndCloses()
{
    const QString path = folder->path(QStringLiteral("Projects/fresh.qxdraw"));
    Program program;
    program.window->show();
    addSquare(program.cad(), QPointF(0, 0), 10);
    const QStringList before = drawingOf(program.cad());
    ProjectFixture::Answers answers;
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
    ProjectFixture::Answers answers;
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
    // The last project, saved by a program of its own: this one opens it, and its autosave at
    // quitting writes the last edit into it under the name SAVE gave it.
    const QString path = folder->path(QStringLiteral("Projects/drawing.qxdraw"));
    writeProject(path, QPointF(0, 0));
    QCOMPARE(infoName(path), QStringLiteral("drawing"));
    freshStart();
    Program program;
    QCOMPARE(program.cad()->getGraphs().size(), size_t(1));
    addSquare(program.cad(), QPointF(40, 40), 10);
    const QStringList edited = drawingOf(program.cad());
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(infoName(path), QStringLiteral("drawing"));
    freshStart();
    Program next;
    QCOMPARE(drawingOf(next.cad()), edited);
}

void TestProject::quitDuringSaveWaitsWithoutProcessorTime()
{
    // The pool's threads are held, so the SAVE's worker cannot start until they are let go: the
    // save waits, the program is asked to quit meanwhile (as on SIGTERM), and the wait goes on
    // for a second. It takes the processor only for the events it handles, not for the loop
    // that each such request ends at once.
    const QString path = folder->path(QStringLiteral("Projects/drawing.qxdraw"));
    Program program;
    addSquare(program.cad(), QPointF(0, 0), 10);
    QThreadPool* pool = QThreadPool::globalInstance();
    // Background work of the drawing (its pick index) is done first.
    QVERIFY(pool->waitForDone(60000));
    const int threads = pool->maxThreadCount();
    QSemaphore held;
    std::atomic<int> holding{0};
    for (int i = 0; i < threads; ++i)
        QtConcurrent::run(pool, [&held, &holding] {
            ++holding;
            held.acquire();
        });
    QVERIFY(QTest::qWaitFor([&] { return holding == threads; }));
    const auto processorNs = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    };
    std::atomic<bool> quitAsked{false};
    qint64 processorAtQuit = 0;
    QElapsedTimer sinceQuit;
    QTimer::singleShot(0, qApp, [&] {
        processorAtQuit = processorNs();
        sinceQuit.start();
        QCoreApplication::quit();
        quitAsked = true;
    });
    std::thread release([&] {
        while (!quitAsked)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The wait measured.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        held.release(threads);
    });
    ProjectFixture::Answers answers;
    answers.files << path;
    program.project()->on_project_save_clicked();
    const qint64 processor = processorNs() - processorAtQuit;
    const qint64 wall = sinceQuit.nsecsElapsed();
    release.join();
    QVERIFY(quitAsked);
    qInfo("waited %lld ms, processor time %lld ms", wall / 1000000, processor / 1000000);
    QVERIFY(wall >= 1000000000);
    // A loop going round without a pause takes the whole second.
    QVERIFY2(processor < wall / 4, qPrintable(QStringLiteral("%1 ms of processor time in %2 ms")
                                                 .arg(processor / 1000000)
                                                 .arg(wall / 1000000)));
    // The save was waited for: the file holds the drawing.
    QCOMPARE(answers.asked.size(), size_t(1));
    QCOMPARE(Project::storedFilePath(), path);
    QCOMPARE(documentOf(path).documentElement().firstChildElement(QStringLiteral("CAD")).elementsByTagName(QStringLiteral("StrukturPoint")).size(), 4);
}

TEST_MAIN_FUNCTION(startProject)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(SaveInVariable))
        return saveLastProject();
    TestProject test;
    return ProjectFixture::run(test, argc, argv);
}
#include "tst_Project.moc"
