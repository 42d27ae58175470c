// The sketchvane program in a real window: started on an X server of its own (Xvfb, with Mesa's
// software OpenGL), it shows the 2D view with the axes and the grid. The screen is grabbed by
// this test program itself, started again on that server in its grabbing role; the screenshot
// goes to the temporary folder as "sketchvane-window.png".
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

namespace {

const int Timeout = 60000;
// Set in the environment of this program's grabbing role: the file to save the screen to.
const char GrabVariable[] = "SKETCHVANE_TEST_GRAB";

// The grabbing role: saves the whole screen of the display it runs on.
int grabScreen(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->grabWindow(0).save(qEnvironmentVariable(GrabVariable)) ? 0 : 1;
}

// What the screenshot shows of the view: pixels of the axes' yellow, of the grey grid and
// white. The window's own painting is antialiased and multisampled, so colours are told by hue.
struct Seen
{
    int yellow = 0;
    int grey = 0;
    int white = 0;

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
            }
    }
    bool showsView() const { return yellow > 500 && grey > 1000 && white > 100000; }
};

} // namespace

class TestSketchvaneWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void windowShowsViewWithAxesAndGrid();

private:
    QProcessEnvironment onServer() const;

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
    QVERIFY(server.waitForStarted(Timeout));
    QVERIFY(QTest::qWaitFor([this] { return server.canReadLine(); }, Timeout));
    display = QLatin1Char(':') + QString::fromLatin1(server.readLine()).trimmed();
}

void TestSketchvaneWindow::cleanupTestCase()
{
    server.terminate();
    server.waitForFinished(Timeout);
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

void TestSketchvaneWindow::windowShowsViewWithAxesAndGrid()
{
    QProcess program;
    program.setProcessEnvironment(onServer());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(SKETCHVANE_EXECUTABLE), QStringList());
    QVERIFY(program.waitForStarted(Timeout));

    const QString shot = QDir::temp().filePath(QStringLiteral("sketchvane-window.png"));
    QImage image;
    const auto grab = [&] {
        QProcess grabber;
        QProcessEnvironment environment = onServer();
        environment.insert(QLatin1String(GrabVariable), shot);
        grabber.setProcessEnvironment(environment);
        grabber.start(QCoreApplication::applicationFilePath(), QStringList());
        if (!grabber.waitForFinished(Timeout) || grabber.exitCode() != 0 || !image.load(shot))
            return false;
        return Seen(image).showsView();
    };
    const bool shown = QTest::qWaitFor(grab, Timeout);
    QVERIFY2(program.state() == QProcess::Running, "sketchvane ended");
    program.terminate();
    QVERIFY(program.waitForFinished(Timeout));
    QVERIFY2(shown, qPrintable(QStringLiteral("the screen shows no view: %1").arg(shot)));
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsSet(GrabVariable))
        return grabScreen(argc, argv);
    QCoreApplication app(argc, argv);
    TestSketchvaneWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SketchvaneWindow.moc"
