// A background picture of 100 million pixels opened in Sketchvane's main window, on an X display
// of its own, with Mesa's software OpenGL drawing the view: started on a last project of one PNG
// of 100 million pixels (1 bit, 8 bits a channel), the window's thread uses at most 100 ms of
// processor time between two ticks of its timer from the window's first frame until the picture
// is drawn (300 ms under the sanitizers, whose code is a few times slower), and Cancel 1 s or 3 s
// into the open is obeyed within a second, leaving the project file and the settings as they
// were. A picture of the screen while the picture is read goes to the temporary folder as
// "sketchvane-large-picture-open-<row>.png".
#include "CraftedProject.h"
#include "ProjectFixture.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/model/DialogImage.h"
#include "sketchvane/model/DialogImport.h"
#include "tests/sketchvane/editor/WindowProgram.h"
#include "tests/support/AddressSanitizer.h"
#include "tests/support/PaintCount.h"
#include "tests/support/TimeFactor.h"
#include "vantrell/platform/ProcessorTimeLimit.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QtTest>
#include "tests/support/TestMain.h"
#include <optional>

namespace PictureWindow {

using ProjectFixture::freshStart;

const QString AutosaveTarget = QStringLiteral("Projects/temp");
const QString LargeProject = QStringLiteral("Projects/chosen.qxdraw");

// The box of project work, when it is shown.
QWidget* openingBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("projectProgress") && widget->isVisible())
            return widget;
    return nullptr;
}

// The longest time the window's thread went without a turn of its event loop, as a timer of that
// thread sees it: the gap between two of its ticks, by the clock and in the processor time the
// thread used in it. On a loaded machine other work takes the processor from the thread for a
// while, which the clock counts and the processor time does not: that is no hold of the window.
class HoldMeter : public QObject
{
public:
    HoldMeter()
    {
        connect(&timer, &QTimer::timeout, this, [this] {
            const qint64 now = clock.nsecsElapsed();
            const qint64 used = ProcessorTimeLimit::threadNs();
            if (!passOver) {
                longestMs = std::max(longestMs, double(now - lastTick) / 1e6);
                longestUsedMs = std::max(longestUsedMs, double(used - lastUsed) / 1e6);
            }
            passOver = false;
            lastTick = now;
            lastUsed = used;
        });
        clock.start();
        lastUsed = ProcessorTimeLimit::threadNs();
        timer.start(5);
    }
    // The gap up to the next tick is the test's own (a picture of the screen taken).
    void passOverNext() { passOver = true; }
    double longestMs = 0;
    double longestUsedMs = 0;

private:
    QTimer timer;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 lastUsed = 0;
    bool passOver = false;
};

} // namespace PictureWindow

using namespace PictureWindow;

class TestPictureWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        folder = std::make_unique<ProjectFixture::WorkingFolder>();
        freshStart();
    }
    void cleanup()
    {
        folder.reset();
        freshStart();
    }
    void largePictureOpensWhileTheWindowAnswers_data();
    void largePictureOpensWhileTheWindowAnswers();

private:
    std::unique_ptr<ProjectFixture::WorkingFolder> folder;
};

void TestPictureWindow::largePictureOpensWhileTheWindowAnswers_data()
{
    QTest::addColumn<QByteArray>("file");
    // When Cancel is clicked, after the open began; 0: never.
    QTest::addColumn<int>("cancelAtMs");
    const QByteArray mono = CraftedProject::blankPng(10000, 10000, 1, 0);
    const QByteArray rgba = CraftedProject::blankPng(10000, 10000, 8, 6);
    for (const int cancelAtMs : {0, 1000, 3000}) {
        QTest::addRow("PNG of 1 bit, 100 million pixels, Cancel at %d ms", cancelAtMs) << mono << cancelAtMs;
        QTest::addRow("PNG of 8 bits a channel, 100 million pixels, Cancel at %d ms", cancelAtMs) << rgba << cancelAtMs;
    }
}

void TestPictureWindow::largePictureOpensWhileTheWindowAnswers()
{
    QFETCH(QByteArray, file);
    QFETCH(int, cancelAtMs);
    const QByteArray text = "<!DOCTYPE VantrellDrawFile>\n<VantrellDrawFile>\n <CAD>\n  <Importer>\n   <Image name=\"large.png\" "
                            "width=\"400\" heigth=\"400\" pos_x=\"10\" pos_y=\"-420\" visible=\"1\"><![CDATA["
                            + file.toBase64() + "]]></Image>\n  </Importer>\n </CAD>\n</VantrellDrawFile>\n";
    QVERIFY(QDir().mkpath(QFileInfo(folder->path(LargeProject)).path()));
    QVERIFY(ProjectFixture::writeBytes(folder->path(LargeProject), qCompress(text)));
    const QString settingsFile = QStringLiteral("Sketchvane/Sketchvane.ini");
    QSettings(settingsFile, QSettings::IniFormat).setValue(QStringLiteral("file_path"), folder->path(LargeProject));
    const QByteArray bytes = ProjectFixture::readBytes(LargeProject);
    const QByteArray settings = ProjectFixture::readBytes(settingsFile);
    // The box shows at once here, not after half a second.
    freshStart(0.001);
    {
        MainWindow window;
        Project* project = static_cast<Sketchvane*>(window.centralWidget())->getProject();
        PaintCount frames(ModuleRegistry::instance()->getRenderEngine());
        // From the window's first frame on: making the window is no part of the open.
        std::optional<HoldMeter> meter;
        window.show();
        QElapsedTimer open;
        open.start();
        qint64 cancelledAt = -1;
        bool looked = false;
        bool shot = false;
        QTimer looking;
        connect(&looking, &QTimer::timeout, [&] {
            if (!meter && frames.seen > 0)
                meter.emplace();
            QWidget* box = openingBox();
            // A picture of the screen while the picture is being opened.
            if (box && !shot && open.elapsed() >= 500) {
                shot = true;
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    QDir::temp().filePath(QStringLiteral("sketchvane-large-picture-open-%1.png").arg(QTest::currentDataTag()).replace(' ', '-')));
                if (meter)
                    meter->passOverNext();
            }
            if (cancelAtMs == 0 || looked || open.elapsed() < cancelAtMs)
                return;
            looked = true;
            // The open may be over by then on a quick machine.
            auto* cancel = box ? box->findChild<QPushButton*>(QStringLiteral("cancel")) : nullptr;
            if (cancel && cancel->isVisible()) {
                cancelledAt = open.elapsed();
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
        });
        looking.start(5);
        QTRY_VERIFY_WITH_TIMEOUT(!project->lastProjectPending() && !openingBox(), 600000);
        const qint64 endedAt = open.elapsed();
        // The view draws what the open left: the picture, or the empty drawing.
        const int framesBefore = frames.seen;
        ModuleRegistry::instance()->updateView();
        QTRY_VERIFY(frames.seen > framesBefore);
        QVERIFY(meter);
        const QVector<DialogImage*> rows = ModuleRegistry::instance()->getCadMode()->getImportDialog()->images();
        qInfo("open ended at %lld ms (Cancel at %lld ms); the window's thread went %.0f ms without a turn at the longest, "
              "having used %.0f ms of processor time in it",
              endedAt, cancelledAt, meter->longestMs, meter->longestUsedMs);
        if (cancelledAt >= 0) {
            // Obeyed within a second, wherever the open stood; the sanitizers make the work that a
            // stop ends (a band of scan lines, a read of the file) and what is let go after it
            // slower (seen: 2.7 to 4.2 s with the suite's other tests beside it).
            const int sanitizedSlower = TestBuild::addressSanitizer ? 3 : 1;
            QVERIFY2(endedAt - cancelledAt < 1000 * sanitizedSlower * TestTiming::factor(),
                     qPrintable(QString::number(endedAt - cancelledAt)));
            QVERIFY(rows.isEmpty());
            QVERIFY(window.windowTitle() != QLatin1String("chosen.qxdraw"));
        } else {
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows.first()->pictureSize(), QSize(10000, 10000));
            QCOMPARE(window.windowTitle(), QStringLiteral("chosen.qxdraw"));
        }
        // The window's thread only takes the finished picture and draws the part the view shows:
        // it never holds for long. The sanitizers make its work slower, and so does a machine
        // busy with other work, on processors whose caches and cores it shares (a frame of the
        // window drawn by Mesa's software renderer: 25 to 45 ms on a quiet machine, 134 ms seen
        // beside the suite's other tests).
        const double boundMs = (TestBuild::addressSanitizer ? 300 : 100) * TestTiming::factor();
        QVERIFY2(meter->longestUsedMs < boundMs, qPrintable(QString::number(meter->longestUsedMs)));
        project->saveOnQuit();
    }
    ModuleRegistry::resetForTest();
    // Files and settings as they were.
    QCOMPARE(ProjectFixture::readBytes(LargeProject), bytes);
    QCOMPARE(ProjectFixture::readBytes(settingsFile), settings);
    QVERIFY(!QFile::exists(AutosaveTarget));
}

TEST_MAIN_FUNCTION(startPictureWindow)
{
    WindowProgram::onXDisplay();
    QApplication app(argc, argv);
    TestPictureWindow test;
    const int result = ProjectFixture::run(test, argc, argv);
    WindowProgram::keepLibrariesLoaded();
    return result;
}

#include "tst_PictureWindow.moc"
