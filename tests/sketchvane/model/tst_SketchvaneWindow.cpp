// The sketchvane program in a real window: started on an X server of its own (Xvfb, with Mesa's
// software OpenGL), it shows the 2D view with the axes and the grid. The screen is grabbed by
// this test program itself, started again on that server in its grabbing role; the screenshot
// goes to the temporary folder as "sketchvane-window.png". Started with a last project, it shows
// that drawing and names the file in its title; asked to terminate, it autosaves the drawing and
// quits, and the next start shows the same drawing and title ("sketchvane-project-1.png" and
// "sketchvane-project-2.png"). Asked to terminate while the box about a last project it cannot
// open is shown ("sketchvane-refused.png"), it quits as well, leaving that file as it was and the
// new drawing shown instead autosaved to "Projects/temp" ("Projects/temp-1" when "temp" is the
// file refused), which the next start opens ("sketchvane-after-refused.png"). Asked to terminate
// at once while it is still reading a last project that takes long to read, it quits leaving
// that project as it was and the last one. Started on a
// last project of a few megabytes that holds gigabytes of blanks, values, text or elements the
// program does not use, or pictures whose data is too long or no picture, it reads it or refuses
// it, saying why, within 256 MB of what it takes to start on a small project, and leaves the file
// as it was: the program goes on, and ends normally when asked to. Asked to terminate while it
// decodes a picture (an SVG drawing of many shapes, a PNG of 100 million pixels) or reads a
// project of 20,000 pictures, or 1 s or 3 s into the open of a PNG of 100 million pixels of 1 or 8
// bits, it ends within a second, having written nothing; so it does while it reads an SVG drawing
// chosen in the picture dialog (this test program in its choosing role: the main window, whose
// buttons "Bild", "Bild hinzufügen" and "auswählen" it clicks). Started 20 times in a row on a
// last project of 100 pictures of 16 × 16 pixels, on two processors kept busy by other programs,
// it shows the project each time and ends when asked to. A picture of
// 100 million pixels, 8 or 16 bits a channel or 1 bit a pixel, costs the program 4 bytes a pixel
// once read, and at most twice that while it is read. Under AddressSanitizer, whose allocator is
// not the program's, the memory is not measured and the large files are cut to what shows the
// same outcome.
#include "CraftedProject.h"
#include "ProjectFixture.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/model/DialogImage.h"
#include "sketchvane/model/DialogImport.h"
#include "sketchvane/model/MainWindow.h"
#include "sketchvane/model/ModuleRegistry.h"
#include "sketchvane/model/QuitOnSignal.h"
#include "sketchvane/model/SketchvanePrompt.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include "tests/support/AddressSanitizer.h"
#include "tests/support/BusyPrograms.h"
#include "tests/support/TestMain.h"
#include "tests/support/TimeFactor.h"
#include <algorithm>
#include <functional>
#include <sched.h>

namespace {

const int ProcessTimeout = 60000;
// Set in the environment of this program's grabbing role: the file to save the screen to.
const char GrabVariable[] = "SKETCHVANE_TEST_GRAB";

// The grabbing role: saves the whole screen of the display it runs on.
int grabScreen(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->grabWindow(0).save(qEnvironmentVariable(GrabVariable)) ? 0 : 1;
}

// Set in the environment of this program's choosing role: the picture file to choose.
const char ChooseVariable[] = "SKETCHVANE_TEST_CHOOSE";

// The choosing role: the program's main window, as its main makes it, in which the user opens the
// picture dialog ("Bild"), adds a row ("Bild hinzufügen") and chooses the picture file
// ("auswählen"); it ends as the program does, when asked to terminate.
int choosePicture(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QuitOnSignal quitOnSignal;
    MainWindow window;
    window.setWindowTitle(QStringLiteral("Sketchvane"));
    window.show();
    const QString picture = qEnvironmentVariable(ChooseVariable);
    SketchvanePrompt::setAnswerer([picture](const SketchvanePrompt::Request& request, QString* answer) {
        *answer = picture;
        return request.kind == SketchvanePrompt::Kind::OpenFile;
    });
    QTimer::singleShot(0, &window, [&window] {
        const auto click = [](QWidget* parent, const char* name) {
            auto* button = parent->findChild<QPushButton*>(QLatin1String(name));
            QVERIFY(QTest::qWaitFor([button] { return button && button->isVisible(); }));
            QTest::mouseClick(button, Qt::LeftButton);
        };
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        click(&window, "pushButton_4");
        DialogImport* import = ModuleRegistry::instance()->getCadMode()->getImportDialog();
        QVERIFY(QTest::qWaitForWindowExposed(import));
        click(import, "pushButton_image");
        click(import->images().first(), "pushButton");
    });
    return quitOnSignal.exec();
}

// What the screenshot shows of the view: pixels of the axes' yellow, of the grey grid and
// white. The window's own painting is antialiased and multisampled, so colours are told by hue.
struct Seen
{
    int yellow = 0;
    int grey = 0;
    int white = 0;
    int red = 0;

    explicit Seen(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                const int r = pixel.red();
                const int g = pixel.green();
                const int b = pixel.blue();
                yellow += r > 150 && g > 150 && b + 40 < r && b + 40 < g;
                grey += r == g && g == b && r > 100 && r < 220;
                white += r == 255 && g == 255 && b == 255;
                red += r > 200 && g < 80 && b < 80;
            }
    }
    bool showsView() const { return yellow > 500 && grey > 1000 && white > 100000; }
    // The fixture drawing: a red square of 300 pixels' side in lines of 3 pixels.
    bool showsDrawing() const { return showsView() && red > 2000; }
};

// A project whose drawing holds the pictures, each an "Image" element with its data.
QByteArray projectOfPictures(const QByteArray& images)
{
    return CraftedProject::pack("<!DOCTYPE VantrellDrawFile>\n<VantrellDrawFile>\n <CAD>\n  <Importer>\n", images, 1,
                                "  </Importer>\n </CAD>\n</VantrellDrawFile>\n");
}

QByteArray imageElement(const QByteArray& name, const QByteArray& file)
{
    return "   <Image name=\"" + name + "\" width=\"100\" heigth=\"100\"><![CDATA[" + file.toBase64() + "]]></Image>\n";
}

// What /proc tells of the process's memory under the name ("VmHWM:", "VmRSS:"), in bytes; -1
// when it cannot be read.
qint64 memoryOf(qint64 pid, const QByteArray& name)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').front().toLongLong() * 1024;
    return -1;
}

} // namespace

class TestSketchvaneWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void windowShowsViewWithAxesAndGrid();
    void lastProjectComesBackAfterQuit();
    void refusedProjectGivesWayToTemp_data();
    void refusedProjectGivesWayToTemp();
    void terminationWhileLastProjectIsRead();
    void craftedLastProjectCostsLittleMemory_data();
    void craftedLastProjectCostsLittleMemory();
    void terminationWhilePicturesAreRead_data();
    void terminationWhilePicturesAreRead();
    void smallPicturesStartOnBusyProcessors();
    void terminationWhileAChosenPictureIsRead();
    void largePictureCostsItsOwnSize_data();
    void largePictureCostsItsOwnSize();

private:
    QProcessEnvironment onServer() const;
    // Grabs the screen until the condition holds of what it shows; the last grab stays in the file.
    bool screenShows(const QString& file, const std::function<bool(const Seen&)>& condition) const;
    // Starts the program in the working folder with the model's debug lines on its error channel;
    // when its memory is `measured`, the address sanitizer's memory is kept apart from it.
    void start(QProcess& program, const QString& folder, bool measured = false) const;
    // Whether a window of the title is mapped on the server.
    bool windowShows(const QString& title) const;
    // Writes the project's bytes and starts the program in the folder with it as the last project
    // of the settings file.
    void startWithLastProject(QProcess& program, const QString& folder, const QString& project,
                              const QByteArray& bytes, bool measured = false) const;
    // Waits until the condition holds, the program's error channel read into the log meanwhile.
    bool logShows(QProcess& program, QString& log, const std::function<bool()>& condition) const;
    // Asks the program to terminate; it ends as at a normal close: its event loop ends.
    void terminated(QProcess& program, QString& log) const;
    // Asks the program to terminate; it ends as at a normal close, the last project as its bytes
    // were. When the log shows that it refused the project at its start, the new drawing shown
    // instead was autosaved to "Projects/temp", the last project from then on; else nothing was
    // written: no autosave file, the settings unchanged.
    void terminatedLosingNothing(QProcess& program, QString& log, const QString& folder, const QString& project,
                                 const QByteArray& bytes) const;
    // Starts the program on the last project and waits until the log shows the outcome of reading
    // it; false when it did not show. The program's memory is `measured` as in start().
    bool readsTo(QProcess& program, QString& log, const QString& folder, const QByteArray& bytes, const QString& outcome,
                 bool measured) const;
    // The program's peak resident memory so far, in bytes; -1 when it cannot be read.
    static qint64 peakOf(const QProcess& program);

    QProcess server;
    QString display;
};

void TestSketchvaneWindow::initTestCase()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    QVERIFY2(!xvfb.isEmpty(), "Xvfb is missing (scripts/install-deps.sh installs it)");
    // The server writes its display number once it accepts clients.
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
    QVERIFY(server.waitForStarted(ProcessTimeout));
    QVERIFY(QTest::qWaitFor([this] { return server.canReadLine(); }, ProcessTimeout));
    display = QLatin1Char(':') + QString::fromLatin1(server.readLine()).trimmed();
}

void TestSketchvaneWindow::cleanupTestCase()
{
    server.terminate();
    server.waitForFinished(ProcessTimeout);
}

QProcessEnvironment TestSketchvaneWindow::onServer() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Mesa's software renderer.
    environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    return environment;
}

bool TestSketchvaneWindow::screenShows(const QString& file, const std::function<bool(const Seen&)>& condition) const
{
    const QString shot = QDir::temp().filePath(file);
    const auto grab = [&] {
        QProcess grabber;
        QProcessEnvironment environment = onServer();
        environment.insert(QLatin1String(GrabVariable), shot);
        grabber.setProcessEnvironment(environment);
        // The program runs its test by name (tests/support/TestMain.h).
        grabber.start(QCoreApplication::applicationFilePath(), {QCoreApplication::applicationName()});
        QImage image;
        if (!grabber.waitForFinished(ProcessTimeout) || grabber.exitCode() != 0 || !image.load(shot))
            return false;
        return condition(Seen(image));
    };
    return QTest::qWaitFor(grab, ProcessTimeout);
}

void TestSketchvaneWindow::start(QProcess& program, const QString& folder, bool measured) const
{
    QProcessEnvironment environment = onServer();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("sketchvane.model.debug=true"));
    // It ends normally here, and Mesa's software driver, unloaded when the display closes, leaves
    // allocations behind that the leak checker cannot name. The program's own code is checked
    // for leaks by the tests that run it in their process.
    QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0");
    // The sanitizer holds up to 256 MB that the program freed, to catch late uses of it: measured,
    // it holds a few megabytes only, so that what the process holds is what the program holds.
    if (measured)
        sanitizer += QStringLiteral(":quarantine_size_mb=4:thread_local_quarantine_size_kb=64");
    environment.insert(QStringLiteral("ASAN_OPTIONS"), sanitizer);
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder);
    program.start(QStringLiteral(SKETCHVANE_EXECUTABLE), QStringList());
}

bool TestSketchvaneWindow::windowShows(const QString& title) const
{
    QProcess lister;
    lister.start(QStandardPaths::findExecutable(QStringLiteral("xwininfo")),
                 {QStringLiteral("-display"), display, QStringLiteral("-name"), title});
    return lister.waitForFinished(ProcessTimeout) &&
           QString::fromLatin1(lister.readAllStandardOutput()).contains(QLatin1String("Map State: IsViewable"));
}

void TestSketchvaneWindow::windowShowsViewWithAxesAndGrid()
{
    QProcess program;
    program.setProcessEnvironment(onServer());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(SKETCHVANE_EXECUTABLE), QStringList());
    QVERIFY(program.waitForStarted(ProcessTimeout));
    const bool shown = screenShows(QStringLiteral("sketchvane-window.png"), &Seen::showsView);
    QVERIFY2(program.state() == QProcess::Running, "sketchvane ended");
    program.terminate();
    QVERIFY(program.waitForFinished(ProcessTimeout));
    QVERIFY2(shown, "the screen shows no view: sketchvane-window.png");
}

void TestSketchvaneWindow::lastProjectComesBackAfterQuit()
{
    using ProjectFixture::addSquare;
using ProjectFixture::documentOf;
using ProjectFixture::drawingOf;
using ProjectFixture::freshStart;
using ProjectFixture::Program;
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    // The fixture: a saved project with a red square, the last project of the settings file.
    const QString fixture = folder.filePath(QStringLiteral("Projects/fixture.qxdraw"));
    QStringList drawn;
    {
        freshStart();
        Program maker;
        addSquare(maker.cad(), QPointF(50, 50), 300, Qt::red);
        drawn = drawingOf(maker.cad());
        ProjectFixture::Answers answers;
        answers.files << fixture;
        maker.project()->on_project_save_clicked();
    }
    QDir::setCurrent(previous);
    const auto infoName = [&fixture] {
        return documentOf(fixture).documentElement().firstChildElement(QStringLiteral("INFO")).attribute(QStringLiteral("Name"));
    };
    QCOMPARE(infoName(), QStringLiteral("fixture"));

    for (const QString& shot : {QStringLiteral("sketchvane-project-1.png"), QStringLiteral("sketchvane-project-2.png")}) {
        QProcess program;
        start(program, folder.path());
        QVERIFY(program.waitForStarted(ProcessTimeout));
        const bool shown = screenShows(shot, &Seen::showsDrawing);
        QVERIFY2(program.state() == QProcess::Running, "sketchvane ended");
        // Asked to terminate, it quits through the event loop.
        program.terminate();
        QVERIFY(program.waitForFinished(ProcessTimeout));
        const QString log = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(shown, qPrintable(QStringLiteral("the screen shows no drawing: %1").arg(shot)));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(log.contains(QStringLiteral("Project::setTitle \"fixture.qxdraw\"")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("Project::saveTemp start save.... nothing to do")), qPrintable(log));
        // Nothing was changed: the autosave at quit left the last project as it was.
        QCOMPARE(infoName(), QStringLiteral("fixture"));
        QDir::setCurrent(folder.path());
        freshStart();
        {
            Program reader;
            QCOMPARE(drawingOf(reader.cad()), drawn);
        }
        QDir::setCurrent(previous);
    }
}

void TestSketchvaneWindow::startWithLastProject(QProcess& program, const QString& folder, const QString& project,
                                                const QByteArray& bytes, bool measured) const
{
    QVERIFY(QDir(folder).mkpath(QStringLiteral("Projects")));
    QVERIFY(ProjectFixture::writeBytes(project, bytes));
    QSettings(QDir(folder).filePath(QStringLiteral("Sketchvane/Sketchvane.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("file_path"), project);
    start(program, folder, measured);
    QVERIFY(program.waitForStarted(ProcessTimeout));
}

bool TestSketchvaneWindow::logShows(QProcess& program, QString& log, const std::function<bool()>& condition) const
{
    return QTest::qWaitFor(
        [&] {
            log += QString::fromUtf8(program.readAllStandardError());
            return condition();
        },
        ProcessTimeout);
}

void TestSketchvaneWindow::terminated(QProcess& program, QString& log) const
{
    program.terminate();
    const bool ended = program.waitForFinished(ProcessTimeout);
    if (!ended)
        program.kill();
    log += QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(ended, qPrintable(log));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TestSketchvaneWindow::terminatedLosingNothing(QProcess& program, QString& log, const QString& folder,
                                                   const QString& project, const QByteArray& bytes) const
{
    const QString temp = QDir(folder).filePath(QStringLiteral("Projects/temp"));
    const bool tempBefore = QFile::exists(temp);
    terminated(program, log);
    if (QTest::currentTestFailed())
        return;
    // The drawing was autosaved; the last project is left as it was.
    QCOMPARE(ProjectFixture::readBytes(project), bytes);
    const QString lastProject = QSettings(QDir(folder).filePath(QStringLiteral("Sketchvane/Sketchvane.ini")), QSettings::IniFormat)
                                    .value(QStringLiteral("file_path"))
                                    .toString();
    if (log.contains(QLatin1String("loadTemp: cant load doc")) && !log.contains(QLatin1String("asked to end"))) {
        // Refused: the new drawing, never written, is written now and is the last project.
        QVERIFY(!tempBefore && QFile::exists(temp));
        QCOMPARE(lastProject, temp);
        return;
    }
    // Nothing drawn: nothing written, and the last project stays the last one.
    QVERIFY2(log.contains(QLatin1String("Project::saveTemp start save.... nothing to do")), qPrintable(log));
    QCOMPARE(QFile::exists(temp), tempBefore);
    QCOMPARE(lastProject, project);
}

void TestSketchvaneWindow::refusedProjectGivesWayToTemp_data()
{
    // The last project, which does not unpack, and the file the new drawing shown instead is
    // autosaved to.
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("fallback");
    // Whether "Projects/temp" holds an earlier drawing, autosaved before the refused project was
    // opened: it is kept as it was.
    QTest::addColumn<bool>("earlierDrawing");
    QTest::newRow("a project file") << "Projects/refused.qxdraw"
                                    << "Projects/temp" << false;
    QTest::newRow("a project file, an earlier drawing in temp") << "Projects/refused.qxdraw"
                                                                 << "Projects/temp-1" << true;
    QTest::newRow("the autosave file itself") << "Projects/temp"
                                              << "Projects/temp-1" << false;
}

void TestSketchvaneWindow::refusedProjectGivesWayToTemp()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty(),
             "xwininfo is missing (scripts/install-deps.sh installs it)");
    QFETCH(QString, refused);
    QFETCH(QString, fallback);
    QFETCH(bool, earlierDrawing);
    QTemporaryDir folder;
    const QString refusedPath = folder.filePath(refused);
    const QString fallbackPath = folder.filePath(fallback);
    const QString settings = folder.filePath(QStringLiteral("Sketchvane/Sketchvane.ini"));
    const QByteArray bytes("\x00\x00\x00\x10 no project");
    const QString earlierPath = folder.filePath(QStringLiteral("Projects/temp"));
    const QByteArray earlierBytes("an earlier drawing's bytes");
    if (earlierDrawing) {
        QVERIFY(QDir().mkpath(QFileInfo(earlierPath).path()));
        QFile earlier(earlierPath);
        QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write(earlierBytes) == earlierBytes.size());
    }
    QProcess program;
    startWithLastProject(program, folder.path(), refusedPath, bytes);
    if (QTest::currentTestFailed())
        return;
    // The box, titled with the program's name, shows over the main window, which is shown first.
    QString log;
    const bool boxShown = logShows(program, log, [&] {
        return log.contains(QLatin1String("loadTemp: cant load doc")) && windowShows(QStringLiteral("Sketchvane"));
    });
    screenShows(QStringLiteral("sketchvane-refused.png"), [](const Seen&) { return true; });
    QVERIFY2(boxShown, qPrintable(log));
    QVERIFY2(log.indexOf(QLatin1String("MainWindow::show")) >= 0
                 && log.indexOf(QLatin1String("MainWindow::show")) < log.indexOf(QLatin1String("loadTemp: cant load doc")),
             qPrintable(log));
    // Asked to terminate while the box is open, with nothing drawn: it ends as at a normal
    // close, the new drawing autosaved and made the last project, the file refused left as it was.
    terminated(program, log);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(ProjectFixture::readBytes(refusedPath), bytes);
    if (earlierDrawing)
        QCOMPARE(ProjectFixture::readBytes(earlierPath), earlierBytes);
    QVERIFY2(QFile::exists(fallbackPath), qPrintable(log.right(2000)));
    QCOMPARE(QSettings(settings, QSettings::IniFormat).value(QStringLiteral("file_path")).toString(), fallbackPath);

    // The next start opens the new drawing's file, with nothing to refuse; it is named in the title.
    const QString name = QFileInfo(fallbackPath).fileName();
    QProcess next;
    start(next, folder.path());
    QVERIFY(next.waitForStarted(ProcessTimeout));
    QString nextLog;
    const bool opened = logShows(next, nextLog, [&] {
        return nextLog.contains(QStringLiteral("Project::setTitle \"%1\"").arg(name)) && windowShows(name);
    });
    screenShows(QStringLiteral("sketchvane-after-refused.png"), [](const Seen&) { return true; });
    QVERIFY2(opened, qPrintable(nextLog));
    QVERIFY2(!nextLog.contains(QLatin1String("cant load doc")), qPrintable(nextLog));
    terminatedLosingNothing(next, nextLog, folder.path(), fallbackPath, ProjectFixture::readBytes(fallbackPath));
    QCOMPARE(ProjectFixture::readBytes(refusedPath), bytes);
}

void TestSketchvaneWindow::terminationWhileLastProjectIsRead()
{
    QTemporaryDir folder;
    // A sound last project that takes long to read: a gigabyte of empty elements in its drawing.
    const QString slow = folder.filePath(QStringLiteral("Projects/slow.qxdraw"));
    const QByteArray bytes = CraftedProject::pack("<!DOCTYPE VantrellDrawFile>\n<VantrellDrawFile>\n <CAD>\n",
                                                  QByteArray("<a/>").repeated(256 * 1024), 1024,
                                                  "\n </CAD>\n</VantrellDrawFile>\n");
    QProcess program;
    startWithLastProject(program, folder.path(), slow, bytes);
    if (QTest::currentTestFailed())
        return;
    QString log;
    QVERIFY2(logShows(program, log, [&] { return log.contains(QLatin1String("Project::loadTemp loadTemp")); }),
             qPrintable(log));
    terminatedLosingNothing(program, log, folder.path(), slow, bytes);
    if (QTest::currentTestFailed())
        return;
    // The reading stopped: the project was neither shown (its name would be the title) nor
    // reported.
    QVERIFY2(log.contains(QLatin1String("asked to end")), qPrintable(log));
    QVERIFY2(!log.contains(QLatin1String("Project::setTitle \"slow.qxdraw\"")), qPrintable(log));
}

bool TestSketchvaneWindow::readsTo(QProcess& program, QString& log, const QString& folder, const QByteArray& bytes,
                                   const QString& outcome, bool measured) const
{
    startWithLastProject(program, folder, QDir(folder).filePath(QStringLiteral("Projects/crafted.qxdraw")), bytes, measured);
    // Gigabytes take a while to read on a busy machine.
    QTest::qWaitFor(
        [&] {
            log += QString::fromUtf8(program.readAllStandardError());
            return log.contains(outcome) || program.state() != QProcess::Running;
        },
        5 * ProcessTimeout * TestTiming::factor());
    return log.contains(outcome);
}

qint64 TestSketchvaneWindow::peakOf(const QProcess& program)
{
    // The highest resident memory the process has had.
    return memoryOf(program.processId(), "VmHWM:");
}

void TestSketchvaneWindow::craftedLastProjectCostsLittleMemory_data()
{
    // The text: the beginning, a block of a megabyte repeated, the end.
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<QByteArray>("tail");
    // What the log shows once it is read (the title) or refused (the reason).
    QTest::addColumn<QString>("outcome");
    const QByteArray begin("<!DOCTYPE VantrellDrawFile>\n<VantrellDrawFile>\n <INFO Version=\"1.0\" Name=\"");
    const QByteArray end("\n</VantrellDrawFile>\n");
    const int Megabyte = 1024 * 1024;
    const QString read = QStringLiteral("Project::setTitle \"crafted.qxdraw\"");
    QTest::newRow("2 GB of blanks between elements")
        << begin + "\"/>" << QByteArray(Megabyte - 1, ' ') + '\n' << 2048 << " <VIEW zoom=\"2\"/>" + end << read;
    QTest::newRow("a value of 2 GB") << begin << QByteArray(Megabyte, 'x') << 2048 << "\"/>" + end
                                     << QStringLiteral("a tag or comment of more than 1 MB");
    QTest::newRow("2 GB of text") << begin + "\">" << QByteArray(Megabyte, 'x') << 2048 << "</INFO>" + end << read;
    // The most tokens for their text: 64 million empty elements.
    QTest::newRow("256 MB of unknown elements in the view")
        << begin + "\"/>\n <VIEW zoom=\"2\">" << QByteArray("<u/>").repeated(Megabyte / 4) << 256 << "</VIEW>" + end << read;
    QTest::newRow("2 GB of unknown elements holding text in the drawing")
        << begin + "\"/>\n <CAD>" << "<u a=\"1\">" + QByteArray(Megabyte - 13, 'y') + "</u>" << 2048 << "</CAD>" + end << read;
    // Pictures: their data is decoded in pieces as it is read, within bounds for one picture and
    // for all of a project; beyond them, it is refused as it is read, naming the picture.
    const QByteArray importer = begin + "\"/>\n <CAD>\n  <Importer>\n";
    const QByteArray importerEnd = "\n  </Importer>\n </CAD>" + end;
    QTest::newRow("716 MB of A as a picture's data")
        << importer + "   <Image name=\"junk.png\"><![CDATA[" << QByteArray(Megabyte, 'A') << 716 << "]]></Image>" + importerEnd
        << QStringLiteral("the data of the picture junk.png is no picture file");
    QTest::newRow("the start of a PNG, then 716 MB of A")
        << importer + "   <Image name=\"big.png\"><![CDATA[" + CraftedProject::pngFile(4, 4, QImage::Format_RGB32).left(33).toBase64()
        << QByteArray(Megabyte, 'A') << 716 << "]]></Image>" + importerEnd
        << QStringLiteral("the data of the picture big.png is longer than 64 MB");
    // Pictures of a few pixels carrying 40 MB each (53 MB as text), which the reader passes over.
    const QByteArray padded = "   <Image name=\"padded.png\" width=\"4\" heigth=\"4\"><![CDATA["
                              + CraftedProject::pngFile(4, 4, QImage::Format_RGB32, 40 * Megabyte).toBase64() + "]]></Image>\n";
    QTest::newRow("two pictures of 53 MB of data") << importer << padded << 2 << importerEnd << read;
    QTest::newRow("four pictures of 53 MB of data")
        << importer << padded << 4 << importerEnd
        << QStringLiteral("the pictures of the project hold more than 128 MB of data together");
}

void TestSketchvaneWindow::craftedLastProjectCostsLittleMemory()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, block);
    QFETCH(int, repeats);
    QFETCH(QByteArray, tail);
    QFETCH(QString, outcome);
    const qint64 Bound = 256 * 1024 * 1024;
    // Under AddressSanitizer what the process holds is the sanitizer's doing, and reading
    // gigabytes through its checks is what takes the test command longest on a busy machine: the
    // text stops a few blocks past 128 MB, the most any bound of the reader lets through (a
    // picture's data, the pictures' together, a tag), so that the file is read or refused as when
    // whole, and the memory is measured in Release only.
    const qint64 CutText = 136 * 1024 * 1024;
    const bool measured = !TestBuild::addressSanitizer;
    if (!measured)
        repeats = int(std::min<qint64>(repeats, CutText / block.size() + 1));
    // What the program takes to start on a small project.
    qint64 start = 0;
    if (measured) {
        QTemporaryDir small;
        const QByteArray smallBytes = qCompress("<!DOCTYPE VantrellDrawFile>\n<VantrellDrawFile>\n <VIEW zoom=\"2\"/>\n</VantrellDrawFile>\n");
        QProcess first;
        QString firstLog;
        const bool read = readsTo(first, firstLog, small.path(), smallBytes, QStringLiteral("Project::setTitle \"crafted.qxdraw\""), true);
        start = peakOf(first);
        terminatedLosingNothing(first, firstLog, small.path(), small.filePath(QStringLiteral("Projects/crafted.qxdraw")), smallBytes);
        QVERIFY2(read && start > 0, qPrintable(firstLog));
    }

    QTemporaryDir folder;
    const QByteArray bytes = CraftedProject::pack(head, block, repeats, tail);
    QVERIFY2(bytes.size() < 10 * 1024 * 1024, qPrintable(QString::number(bytes.size())));
    QProcess program;
    QString log;
    const bool read = readsTo(program, log, folder.path(), bytes, outcome, measured);
    const qint64 peak = read ? peakOf(program) : -1;
    terminatedLosingNothing(program, log, folder.path(), folder.filePath(QStringLiteral("Projects/crafted.qxdraw")), bytes);
    QVERIFY2(read, qPrintable(log.right(2000)));
    if (QTest::currentTestFailed())
        return;
    if (!measured)
        QSKIP(qPrintable(QStringLiteral("read or refused as it should be (%1 blocks); its memory is measured in Release "
                                        "only: the address sanitizer's allocator is not the program's")
                             .arg(repeats)));
    QVERIFY2(peak > 0, qPrintable(log.right(2000)));
    qInfo("%lld MB at the most, %lld MB on a small project", peak >> 20, start >> 20);
    QVERIFY2(peak - start < Bound, qPrintable(QStringLiteral("%1 MB above the %2 MB of a start on a small project")
                                                  .arg((peak - start) >> 20)
                                                  .arg(start >> 20)));
}

void TestSketchvaneWindow::terminationWhilePicturesAreRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // What the log shows once the program is at the reading to be stopped.
    QTest::addColumn<QString>("reading");
    // Whether the request comes while it decodes (a project of too many pictures may be refused
    // by then).
    QTest::addColumn<bool>("decoding");
    // How long after the log shows the reading the request comes.
    QTest::addColumn<int>("afterMs");
    const QByteArray circle("<circle cx=\"2000\" cy=\"2000\" r=\"1900\" fill=\"#204080\" fill-opacity=\"0.1\"/>");
    // Within the elements a drawing may have: it would take minutes.
    QTest::newRow("an SVG of 4000 × 4000 pixels drawn with 19,999 translucent circles")
        << projectOfPictures(imageElement("circles.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4000\" height=\"4000\">"
                                                             + circle.repeated(19999) + "</svg>"))
        << QStringLiteral("PictureDecoder::finish decoding \"circles.svg\"") << true << 0;
    QTest::newRow("a PNG of 10000 × 10000 pixels")
        << projectOfPictures(imageElement("large.png", CraftedProject::blankPng(10000, 10000, 8, 6)))
        << QStringLiteral("PictureDecoder::finish decoding \"large.png\"") << true << 0;
    QTest::newRow("20,000 pictures of 16 × 16 pixels")
        << projectOfPictures(imageElement("small.png", CraftedProject::pngFile(16, 16, QImage::Format_RGB32)).repeated(20000))
        << QStringLiteral("Project::loadTemp loadTemp") << false << 0;
    // Wherever the open of a picture of 100 million pixels stands then: decoding, handing the
    // picture over, drawing it the first time, or open.
    for (const int afterMs : {1000, 3000}) {
        QTest::addRow("a PNG of 10000 × 10000 pixels of 1 bit, %d ms into the open", afterMs)
            << projectOfPictures(imageElement("mono.png", CraftedProject::blankPng(10000, 10000, 1, 0)))
            << QStringLiteral("Project::loadTemp loadTemp") << false << afterMs;
        QTest::addRow("a PNG of 10000 × 10000 pixels of 8 bits a channel, %d ms into the open", afterMs)
            << projectOfPictures(imageElement("rgba8.png", CraftedProject::blankPng(10000, 10000, 8, 6)))
            << QStringLiteral("Project::loadTemp loadTemp") << false << afterMs;
    }
}

void TestSketchvaneWindow::terminationWhilePicturesAreRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reading);
    QFETCH(bool, decoding);
    QFETCH(int, afterMs);
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("Projects/pictures.qxdraw"));
    QProcess program;
    startWithLastProject(program, folder.path(), project, bytes);
    if (QTest::currentTestFailed())
        return;
    QString log;
    QVERIFY2(logShows(program, log, [&] { return log.contains(reading); }), qPrintable(log));
    QElapsedTimer into;
    into.start();
    QVERIFY(logShows(program, log, [&] { return into.elapsed() >= afterMs; }));
    // A quick machine may have opened the project by then; one not open yet never opens after the
    // request.
    const QLatin1String opened("Project::setTitle \"pictures.qxdraw\"");
    const bool openBefore = log.contains(opened);
    QElapsedTimer ended;
    ended.start();
    terminatedLosingNothing(program, log, folder.path(), project, bytes);
    const qint64 endedMs = ended.elapsed();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(openBefore || !log.contains(opened), qPrintable(log));
    // The decoding stopped where it stood: the reading ended for the request, not for the picture.
    if (decoding)
        QVERIFY2(log.contains(QLatin1String("asked to end")), qPrintable(log.right(2000)));
    qInfo("ended %lld ms after the request", endedMs);
    // A second; the sanitizers make the program's end (freeing what it holds) slower.
    const int sanitizedSlower = TestBuild::addressSanitizer ? 3 : 1;
    QVERIFY2(endedMs < 1000 * sanitizedSlower * TestTiming::factor(), qPrintable(QStringLiteral("%1 ms").arg(endedMs)));
}

void TestSketchvaneWindow::smallPicturesStartOnBusyProcessors()
{
    // Two processors, kept busy by other work: this thread's, whose processors the programs it
    // starts take.
    cpu_set_t own;
    CPU_ZERO(&own);
    QCOMPARE(sched_getaffinity(0, sizeof own, &own), 0);
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++cpu)
        if (CPU_ISSET(cpu, &own))
            CPU_SET(cpu, &two);
    QCOMPARE(sched_setaffinity(0, sizeof two, &two), 0);
    const auto restore = qScopeGuard([&own] { sched_setaffinity(0, sizeof own, &own); });
    BusyPrograms busy(2);
    QVERIFY(busy.started());
    // 100 pictures of 16 × 16 pixels: a project of a few hundred bytes.
    const QByteArray bytes =
        projectOfPictures(imageElement("small.png", CraftedProject::pngFile(16, 16, QImage::Format_RGB32)).repeated(100));
    QVERIFY2(bytes.size() < 2048, qPrintable(QString::number(bytes.size())));
    for (int start = 1; start <= 20; ++start) {
        QTemporaryDir folder;
        const QString project = folder.filePath(QStringLiteral("Projects/pictures.qxdraw"));
        QProcess program;
        startWithLastProject(program, folder.path(), project, bytes);
        if (QTest::currentTestFailed())
            return;
        // Shown with its pictures, and then it answers a request to end.
        QString log;
        const bool shown = QTest::qWaitFor(
            [&] {
                log += QString::fromUtf8(program.readAllStandardError());
                return log.contains(QLatin1String("Project::setTitle \"pictures.qxdraw\""))
                       || program.state() != QProcess::Running;
            },
            ProcessTimeout * TestTiming::factor());
        if (!shown)
            program.kill();
        QVERIFY2(shown, qPrintable(QStringLiteral("start %1 hangs: %2").arg(start).arg(log.right(2000))));
        QCOMPARE(log.count(QLatin1String("DialogImage::loadFromXML load Image from xml")), 100);
        terminatedLosingNothing(program, log, folder.path(), project, bytes);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestSketchvaneWindow::terminationWhileAChosenPictureIsRead()
{
    // An SVG drawing of 19,999 translucent circles: within a drawing's bounds, it takes minutes.
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("circles.svg"));
    QVERIFY(ProjectFixture::writeBytes(
        picture, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4000\" height=\"4000\">"
                     + QByteArray("<circle cx=\"2000\" cy=\"2000\" r=\"1900\" fill=\"#204080\" fill-opacity=\"0.1\"/>").repeated(19999)
                     + "</svg>"));
    QProcess program;
    QProcessEnvironment environment = onServer();
    environment.insert(QLatin1String(ChooseVariable), picture);
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("sketchvane.model.debug=true"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder.path());
    // The program runs its test by name (tests/support/TestMain.h).
    program.start(QCoreApplication::applicationFilePath(), {QCoreApplication::applicationName()});
    QVERIFY(program.waitForStarted(ProcessTimeout));
    QString log;
    // The file chosen; its box shows once it has been read for half a second.
    QVERIFY2(logShows(program, log, [&] { return log.contains(QLatin1String("open image file")); }), qPrintable(log));
    // The box is titled as the dialog is: two windows of the title.
    const auto titled = [this](const QString& title) {
        QProcess lister;
        lister.start(QStandardPaths::findExecutable(QStringLiteral("xwininfo")),
                     {QStringLiteral("-display"), display, QStringLiteral("-root"), QStringLiteral("-tree")});
        return lister.waitForFinished(ProcessTimeout)
                   ? QString::fromUtf8(lister.readAllStandardOutput()).count(QLatin1Char('"') + title + QLatin1Char('"'))
                   : 0;
    };
    QVERIFY2(QTest::qWaitFor([&titled] { return titled(QStringLiteral("Bild import")) >= 2; }, ProcessTimeout), qPrintable(log));
    QElapsedTimer ended;
    ended.start();
    program.terminate();
    const bool done = program.waitForFinished(ProcessTimeout);
    const qint64 endedMs = ended.elapsed();
    if (!done)
        program.kill();
    log += QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(done, qPrintable(log.right(2000)));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    qInfo("ended %lld ms after the request", endedMs);
    const int sanitizedSlower = TestBuild::addressSanitizer ? 3 : 1;
    QVERIFY2(endedMs < 1000 * sanitizedSlower * TestTiming::factor(), qPrintable(QStringLiteral("%1 ms").arg(endedMs)));
    // The picture was never taken.
    QVERIFY2(!log.contains(QLatin1String("RImage::setImage QRect(0,0 4000x4000)")), qPrintable(log.right(2000)));
}

void TestSketchvaneWindow::largePictureCostsItsOwnSize_data()
{
    QTest::addColumn<QByteArray>("file");
    // The bytes a pixel the program may take at most while reading the picture.
    QTest::addColumn<int>("readingBytes");
    QTest::newRow("RGBA, 8 bits a channel") << CraftedProject::blankPng(10000, 10000, 8, 6) << 4;
    QTest::newRow("RGBA, 16 bits a channel") << CraftedProject::blankPng(10000, 10000, 16, 6) << 8;
    QTest::newRow("1 bit a pixel") << CraftedProject::blankPng(10000, 10000, 1, 0) << 4;
}

void TestSketchvaneWindow::largePictureCostsItsOwnSize()
{
    if (TestBuild::addressSanitizer)
        QSKIP("the address sanitizer's allocator holds memory of its own");
    QFETCH(QByteArray, file);
    QFETCH(int, readingBytes);
    const qint64 Pixels = 100'000'000;
    const qint64 Bound = 256 * 1024 * 1024;
    QTemporaryDir small;
    const QByteArray smallBytes = qCompress("<!DOCTYPE VantrellDrawFile>\n<VantrellDrawFile>\n <VIEW zoom=\"2\"/>\n</VantrellDrawFile>\n");
    QProcess first;
    QString firstLog;
    const qint64 start = readsTo(first, firstLog, small.path(), smallBytes,
                                 QStringLiteral("Project::setTitle \"crafted.qxdraw\""), true)
                             ? peakOf(first)
                             : -1;
    terminatedLosingNothing(first, firstLog, small.path(), small.filePath(QStringLiteral("Projects/crafted.qxdraw")), smallBytes);
    QVERIFY2(start > 0, qPrintable(firstLog));

    QTemporaryDir folder;
    const QByteArray bytes = projectOfPictures(imageElement("large.png", file));
    QVERIFY2(bytes.size() < 64 * 1024, qPrintable(QString::number(bytes.size())));
    QProcess program;
    QString log;
    const qint64 peak = readsTo(program, log, folder.path(), bytes, QStringLiteral("Project::setTitle \"crafted.qxdraw\""), true)
                            ? peakOf(program)
                            : -1;
    // Once the window has drawn it.
    const bool drawn = screenShows(QStringLiteral("sketchvane-large-picture.png"), [](const Seen&) { return true; });
    const qint64 held = memoryOf(program.processId(), "VmRSS:");
    const qint64 peakDrawn = memoryOf(program.processId(), "VmHWM:");
    terminatedLosingNothing(program, log, folder.path(), folder.filePath(QStringLiteral("Projects/crafted.qxdraw")), bytes);
    QVERIFY2(peak > 0 && drawn, qPrintable(log.right(2000)));
    qInfo("%lld MB at the most while read, %lld MB at the most once drawn, %lld MB held, %lld MB on a small project",
          peak >> 20, peakDrawn >> 20, held >> 20, start >> 20);
    QVERIFY2(peak - start < Bound + readingBytes * Pixels,
             qPrintable(QStringLiteral("%1 MB above the %2 MB of a start on a small project").arg((peak - start) >> 20).arg(start >> 20)));
    QVERIFY2(held - start < Bound + 4 * Pixels,
             qPrintable(QStringLiteral("%1 MB held above the %2 MB of a start on a small project").arg((held - start) >> 20).arg(start >> 20)));
}

TEST_MAIN_FUNCTION(startSketchvaneWindow)
{
    if (qEnvironmentVariableIsSet(GrabVariable))
        return grabScreen(argc, argv);
    if (qEnvironmentVariableIsSet(ChooseVariable))
        return choosePicture(argc, argv);
    QApplication app(argc, argv);
    TestSketchvaneWindow test;
    return ProjectFixture::run(test, argc, argv);
}

#include "tst_SketchvaneWindow.moc"
