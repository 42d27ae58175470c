// Sketchvane's start-up as the user meets it: the program itself started on the X display, timed
// from its start to its first painted frame (its own debug line, which the screen shows as it
// comes: grabbing the whole screen takes longer than that under load, so the screen is only
// looked at afterwards, to see that it shows the view, white with the yellow axes). Five ways of starting, each a number
// of times (the first argument; 15, or 1 in the quick mode), with other work beside it (busy
// threads at the program's niceness, as many as the second argument says, else twice as many as
// processors; none in the quick mode): in an
// empty working folder; with a small last project named in the settings file; while another
// Sketchvane runs in the same folder; after the one before was killed (SIGKILL) once its window
// showed; and after the one before was killed early in its start. Prints each start's times, the
// median and the longest, and fails when a start never showed its window.
#include "bench/support/BenchSupport.h"
#include "tests/sketchvane/editor/WindowProgram.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <csignal>
#include <functional>
#include <thread>
#include <vector>

namespace {

// A start that has not shown its window by then counts as never shown.
const int StartLimitMs = 120000;
const int QuitLimitMs = 60000;
// How often the screen is looked at and the program's log read.
const int LookMs = 10;
const char FirstFrame[] = "RenderEngine2D::paintEvent first frame";
const char Initialised[] = "Project::init";

// Other programs' work: threads that only spin, at the niceness this program was started with.
class Busy
{
public:
    explicit Busy(int threads)
    {
        for (int i = 0; i < threads; ++i)
            spinning.emplace_back([this] {
                while (!stop.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~Busy()
    {
        stop = true;
        for (std::thread& thread : spinning)
            thread.join();
    }

private:
    std::atomic<bool> stop{false};
    std::vector<std::thread> spinning;
};

// Whether the screen shows Sketchvane's view: white, crossed by the yellow axes. Every second
// pixel of every second row is looked at.
bool screenShowsView()
{
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    int yellow = 0;
    int white = 0;
    for (int y = 0; y < screen.height(); y += 2)
        for (int x = 0; x < screen.width(); x += 2) {
            const QRgb pixel = screen.pixel(x, y);
            const int r = qRed(pixel);
            const int g = qGreen(pixel);
            const int b = qBlue(pixel);
            yellow += r > 150 && g > 150 && b + 40 < r && b + 40 < g;
            white += r == 255 && g == 255 && b == 255;
        }
    return yellow > 100 && white > 25000;
}

// Milliseconds from a start until the log showed the project being set up, early in the main
// window's construction (what came before is loading the libraries and connecting to the
// display), and until the first frame was painted.
struct Timing
{
    double initialised = -1;
    double painted = -1;
};

// One run of the program in a working folder, its log read as it comes.
class Start
{
public:
    explicit Start(const QString& folder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("sketchvane.model.debug=true\nsketchvane.editor.debug=true"));
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(folder);
        clock.start();
        program.start(QStringLiteral(SKETCHVANE_EXECUTABLE), QStringList());
    }
    ~Start()
    {
        if (program.state() == QProcess::NotRunning)
            return;
        program.terminate();
        if (!program.waitForFinished(QuitLimitMs))
            program.kill();
        program.waitForFinished(QuitLimitMs);
    }

    // Milliseconds from the start until the log shows the text; -1 when it did not in time.
    double untilLogged(const char* text) { return until([&] { return logged(text); }); }
    // The times from the start until the project was being set up and until the program painted
    // its first frame, -1 for what did not happen in time; when `onScreen`, the frame counts only
    // once the screen shows a view.
    Timing untilShown(bool onScreen)
    {
        Timing timing;
        timing.painted = until([&] {
            if (timing.initialised < 0 && logged(Initialised))
                timing.initialised = elapsedMs();
            return logged(FirstFrame);
        });
        if (timing.painted >= 0 && onScreen && until(&screenShowsView) < 0)
            timing.painted = -1;
        return timing;
    }
    void kill()
    {
        ::kill(pid_t(program.processId()), SIGKILL);
        program.waitForFinished(QuitLimitMs);
    }

private:
    double elapsedMs() const { return double(clock.nsecsElapsed()) / 1e6; }
    bool logged(const char* line)
    {
        text += QString::fromUtf8(program.readAllStandardError());
        return text.contains(QLatin1String(line));
    }
    double until(const std::function<bool()>& condition)
    {
        while (clock.elapsed() < StartLimitMs && program.state() != QProcess::NotRunning) {
            if (condition())
                return elapsedMs();
            QCoreApplication::processEvents(QEventLoop::AllEvents, LookMs);
            QThread::msleep(LookMs);
        }
        return condition() ? elapsedMs() : -1;
    }

    QProcess program;
    QElapsedTimer clock;
    QString text;
};

// A working folder as the installation folder is: the program's stroke font in place.
void prepareFolder(const QString& folder)
{
    const QString fonts = QStringLiteral("Sketchvane/fonts");
    const QDir installed(QFileInfo(QStringLiteral(SKETCHVANE_EXECUTABLE)).dir().filePath(fonts));
    QDir(folder).mkpath(fonts);
    for (const QString& font : installed.entryList(QDir::Files))
        QFile::copy(installed.filePath(font), QDir(folder).filePath(fonts + QLatin1Char('/') + font));
}

// Makes the folder's drawing and settings as a first start finds them.
void emptyFolder(const QString& folder)
{
    QDir(QDir(folder).filePath(QStringLiteral("Projects"))).removeRecursively();
    QFile::remove(QDir(folder).filePath(QStringLiteral("Sketchvane/Sketchvane.ini")));
}

// A small saved project, written by the program itself: started in an empty folder, it writes
// its empty drawing to "Projects/temp" when it quits; that file is made the last project.
bool writeLastProject(const QString& folder)
{
    emptyFolder(folder);
    {
        Start maker(folder);
        if (maker.untilShown(false).painted < 0)
            return false;
    }
    const QString temp = QDir(folder).filePath(QStringLiteral("Projects/temp"));
    const QString last = QDir(folder).filePath(QStringLiteral("Projects/last.qxdraw"));
    if (!QFile::rename(temp, last))
        return false;
    QSettings settings(QDir(folder).filePath(QStringLiteral("Sketchvane/Sketchvane.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("file_path"), last);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

// Times `starts` starts, each made by `timed`, and prints them: the time by which the project
// was being set up, then the time to the first frame.
void scenario(const char* name, int starts, const std::function<Timing()>& timed)
{
    std::vector<double> times;
    std::printf("%s:\n ", name);
    for (int i = 0; i < starts; ++i) {
        const Timing timing = timed();
        times.push_back(timing.painted);
        std::printf(" %.0f/%.0f", timing.initialised, timing.painted);
        std::fflush(stdout);
    }
    std::printf(" ms\n  to the first frame: median %.0f ms, longest %.0f ms\n", median(times),
                *std::max_element(times.begin(), times.end()));
    Bench::require(std::find(times.begin(), times.end(), -1.0) == times.end(), name);
}

} // namespace

int main(int argc, char* argv[])
{
    WindowProgram::onXDisplay();
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Bench::require(qEnvironmentVariableIsSet("DISPLAY"), "an X display (tests/on-own-display.sh gives one)");
    if (!qEnvironmentVariableIsSet("DISPLAY"))
        return Bench::exitStatus();
    const int starts = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : Bench::size(15, 1);
    const int processors = QThread::idealThreadCount();
    const int busyThreads = argc > 2 ? std::max(0, QByteArray(argv[2]).toInt()) : Bench::size(2 * processors, 0);
    std::printf("%d processors, %d busy threads beside the program, %d starts each; times are from the "
                "program's start to the project being set up / to its first painted frame\n",
                processors, busyThreads, starts);
    QTemporaryDir folder;
    prepareFolder(folder.path());
    const QString path = folder.path();
    const Busy busy(busyThreads);

    scenario("in an empty working folder", starts, [&] {
        emptyFolder(path);
        return Start(path).untilShown(true);
    });
    Bench::require(writeLastProject(path), "the last project written by the program");
    scenario("with a last project", starts, [&] { return Start(path).untilShown(true); });
    scenario("while another runs in the same folder (its window not looked for on the screen)", starts, [&] {
        Start running(path);
        running.untilShown(false);
        return Start(path).untilShown(false);
    });
    scenario("after the one before was killed with its window shown", starts, [&] {
        {
            Start killed(path);
            killed.untilShown(true);
            killed.kill();
        }
        return Start(path).untilShown(true);
    });
    scenario("after the one before was killed early in its start", starts, [&] {
        {
            Start killed(path);
            killed.untilLogged(Initialised);
            killed.kill();
        }
        return Start(path).untilShown(true);
    });
    WindowProgram::keepLibrariesLoaded();
    return Bench::exitStatus();
}
