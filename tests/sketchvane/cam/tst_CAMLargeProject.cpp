// A CAM project far larger than a project could be before (more than 512 MB of text: cut-outs
// of long contours with their tab paths, and engravings) in Sketchvane's main window on the X
// display: saved through the project wizard's SAVE, its file dialog answered with a file of the
// working folder; an operation deleted, and the program quitting, which autosaves it again while
// a box says so ("sketchvane-saving.png" in the temporary folder); the program started again
// with it as its last project has every operation as it was.
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/DMFraeserAsButton.h"
#include "sketchvane/cam/DMLayerasButton.h"
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/cam/GcodeEngrave.h"
#include "sketchvane/editor/states/TimerScale.h"
#include "sketchvane/model/Project.h"
#include "sketchvane/model/StrukturTabLine.h"
#include "tests/sketchvane/cam/CamFixture.h"
#include "tests/sketchvane/cam/LibraryFixture.h"
#include "tests/sketchvane/model/ProjectFixture.h"
#include "tests/support/OwnWidgets.h"

#include <QLabel>
#include <QScreen>
#include <QtEndian>
#include <QtTest>
#include "tests/support/TestMain.h"

namespace LargeProject {

const int Layers = 3;
const int Cuts = 240;
const int Engravings = 300;
const int ContourPoints = 2000;

// Every operation of every layer by its values: layer, number, kind, cutter, the points of its
// contours and paths, and of a cut its side and its tab paths with their tabs.
QStringList operationsOf(CAMMode* cam)
{
    QStringList lines;
    for (const auto& entry : cam->getLayers()) {
        for (BasicGcode* gcode : entry.second->getGcodes()) {
            QString line = QStringLiteral("layer %1 nr %2 type %3 cutter %4")
                               .arg(entry.first)
                               .arg(gcode->getNr())
                               .arg(gcode->getType())
                               .arg(gcode->getCutterNr());
            for (const GcodePolygon& polygon : gcode->getInputPolygons())
                line += QStringLiteral(" in %1 (%2,%3)").arg(polygon.size()).arg(polygon.first().x()).arg(polygon.first().y());
            for (const GcodePolygon& polygon : gcode->getOutputPolygons())
                line += QStringLiteral(" out %1 (%2,%3)").arg(polygon.size()).arg(polygon.last().x()).arg(polygon.last().y());
            if (auto* cut = dynamic_cast<GcodeCut*>(gcode)) {
                line += QStringLiteral(" outside %1").arg(cut->outside);
                for (const TabPath& path : cut->tabPaths()) {
                    int tabs = 0;
                    for (const TabPath::Line& tabLine : path.lines)
                        tabs += tabLine.tabHeight != 0.0;
                    line += QStringLiteral(" tab path %1 points %2 lines %3 tabs").arg(path.points.size()).arg(path.lines.size()).arg(tabs);
                }
            }
            lines << line;
        }
    }
    return lines;
}

// The length of the text a project file declares in its first four bytes.
quint32 declaredText(const QString& path)
{
    const QByteArray head = ProjectFixture::readBytes(path).left(4);
    return head.size() == 4 ? qFromBigEndian<quint32>(head.constData()) : 0;
}

// The wizard's pill of the name, clicked as a user does, with the file dialog it opens answered
// with the path.
bool clickPill(Project* wizard, const char* name, const QString& path)
{
    SketchvanePrompt::setAnswerer([path](const SketchvanePrompt::Request&, QString* file) {
        *file = path;
        return true;
    });
    const bool clicked = OwnWidgets::click(OwnWidgets::find<QPushButton>(wizard, QLatin1String(name)));
    SketchvanePrompt::setAnswerer({});
    return clicked;
}

} // namespace LargeProject

using namespace LargeProject;

class TestCAMLargeProject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        ProjectFixture::freshStart();
        CamFixture::resetCounters();
    }
    void savedAndOpenedAgain();
};

void TestCAMLargeProject::savedAndOpenedAgain()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    LibraryFixture::InstallationFolder folder;
    const QString path = QDir::current().filePath(QStringLiteral("Projects/large.qxdraw"));
    QStringList made;
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CAMMode* cam = ModuleRegistry::instance()->getCamMode();
        DialogSelectLayerAndCutter& dialog = cam->getSelectDialog();
        for (int tool = 1; tool <= 2; ++tool) {
            auto* tile = new DMFraeserAsButton();
            tile->setCutter(CamFixture::cutter(-1, tool, QStringLiteral("Holz"), 2.0 * tool, 12000));
            dialog.newCutter(tile);
        }
        for (int i = 0; i < Layers; ++i)
            dialog.newLayer(new DMLayerasButton(QStringLiteral("Ebene %1").arg(i), 0, -3, QColor::fromHsv(i * 100, 255, 200)));
        // Cut-outs of circles of many points side by side, their tab paths made, a tab on every
        // tenth line of every other path; engravings of the same circles.
        std::vector<GcodeCut*> cuts;
        const auto choose = [&](int i) {
            dialog.layerSelected(dialog.layerButtons().at(size_t(i % Layers)));
            dialog.cutterSelected(dialog.cutterButtons().at(size_t(i % 2)));
        };
        for (int i = 0; i < Cuts; ++i) {
            choose(i);
            auto* cut = new GcodeCut();
            QVERIFY(cam->initGcode(cut));
            cut->outside = i % 2 == 0;
            cut->addPolygon(CamFixture::circle(QPointF(50.0 * (i % 30), 50.0 * (i / 30)), 20, ContourPoints));
            cuts.push_back(cut);
        }
        GcodeCut::calculateEach(cuts);
        GcodeCut::makeTabPathsOfEach(cuts);
        for (GcodeCut* cut : cuts)
            QVERIFY(cam->addGcode(cut));
        // Tabs set as the tab tool sets them, in the tab graphs it opens.
        CamFixture::openAllTabGraphs(*cam);
        for (const auto& entry : cam->getTabGraphs()) {
            if (entry.first % 2 == 0)
                continue;
            int line = 0;
            for (const auto& connection : entry.second->getConnections())
                if (auto* tabLine = dynamic_cast<StrukturTabLine*>(connection.second.get()); tabLine && line++ % 10 == 0)
                    tabLine->tabHeight = 1.5;
        }
        cam->closeTabGraphs();
        for (int i = 0; i < Engravings; ++i) {
            choose(i);
            auto* engraving = new GcodeEngrave();
            QVERIFY(cam->initGcode(engraving));
            GcodePolygon path = CamFixture::circle(QPointF(50.0 * (i % 30), 50.0 * (i / 30)), 10, ContourPoints);
            path.removeLast();
            engraving->addPolygon(path);
            engraving->calculate();
            QVERIFY(cam->addGcode(engraving));
        }
        made = operationsOf(cam);
        QCOMPARE(made.size(), Cuts + Engravings);

        // SAVE through the wizard, opened by the central widget's project button.
        Project* wizard = window.findChild<Sketchvane*>()->getProject();
        QVERIFY(OwnWidgets::click(window.findChild<QPushButton*>(QStringLiteral("pushButton"))));
        QVERIFY(QTest::qWaitForWindowExposed(wizard));
        QVERIFY(clickPill(wizard, "project_save", path));
        QTRY_COMPARE(window.windowTitle().contains(QLatin1String("large.qxdraw")), true);
        QVERIFY2(declaredText(path) > 512u * 1024u * 1024u, qPrintable(QString::number(declaredText(path))));

        // An operation deleted, and the program asked to quit: its autosave writes the project
        // again, and says so while it does (the box shows at once here, not after half a
        // second).
        cam->removeGcode(cam->getLayers().begin()->second->getGcodes().front());
        made = operationsOf(cam);
        QCOMPARE(made.size(), Cuts + Engravings - 1);
        TimerScale::setForTest(0.001);
        QStringList shown;
        QTimer looking;
        connect(&looking, &QTimer::timeout, [&shown] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() != QLatin1String("projectProgress") || !widget->isVisible() || !shown.isEmpty())
                    continue;
                shown << widget->windowTitle() << widget->findChild<QLabel*>()->text();
                QGuiApplication::primaryScreen()->grabWindow(0).save(QDir::temp().filePath(QStringLiteral("sketchvane-saving.png")));
            }
        });
        looking.start(10);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCOMPARE(QCoreApplication::exec(), 0);
        TimerScale::setForTest(1.0);
        QCOMPARE(shown, QStringList({QStringLiteral("Saving the drawing"),
                                     QStringLiteral("Saving the drawing to %1…").arg(QDir::toNativeSeparators(path))}));
        QVERIFY2(declaredText(path) > 512u * 1024u * 1024u, qPrintable(QString::number(declaredText(path))));
    }

    // The program started again opens it as its last project.
    ProjectFixture::freshStart();
    CamFixture::resetCounters();
    QStringList messages;
    SketchvanePrompt::setAnswerer([&messages](const SketchvanePrompt::Request& request, QString*) {
        messages << request.text;
        return true;
    });
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // It reads the project once it is shown.
    QTRY_VERIFY_WITH_TIMEOUT(!window.findChild<Sketchvane*>()->getProject()->lastProjectPending(), 600000);
    SketchvanePrompt::setAnswerer({});
    QCOMPARE(messages, QStringList());
    QVERIFY(window.windowTitle().contains(QLatin1String("large.qxdraw")));
    CAMMode* cam = ModuleRegistry::instance()->getCamMode();
    QCOMPARE(cam->getLayers().size(), size_t(Layers));
    const QStringList opened = operationsOf(cam);
    QCOMPARE(opened.size(), made.size());
    for (int i = 0; i < made.size(); ++i)
        QCOMPARE(opened.at(i), made.at(i));
}

TEST_MAIN_FUNCTION(startCAMLargeProject)
{
    WindowProgram::onXDisplay();
    QApplication app(argc, argv);
    TestCAMLargeProject test;
    return ProjectFixture::run(test, argc, argv);
}

#include "tst_CAMLargeProject.moc"
