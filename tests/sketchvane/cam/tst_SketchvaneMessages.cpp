// Sketchvane's messages in real windows on an X display (an X server of its own): each message
// box that a refusal or failure shows, reached as the user reaches it (through the program's real
// file dialogs), must show its text whole. Pictures go to the temporary folder
// ("sketchvane-whole-message-*.png").
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/cam/DMFraeserAsButton.h"
#include "sketchvane/cam/DMLayerasButton.h"
#include "sketchvane/editor/Camera.h"
#include "sketchvane/editor/RenderEngine2D.h"
#include "sketchvane/editor/StateMaschine.h"
#include "sketchvane/editor/UserBaseEvent.h"
#include "sketchvane/editor/states/TimerScale.h"
#include "sketchvane/model/DialogImage.h"
#include "sketchvane/model/DialogImport.h"
#include "sketchvane/model/Project.h"
#include "tests/sketchvane/cam/CamFixture.h"
#include "tests/sketchvane/cam/LibraryFixture.h"
#include "tests/sketchvane/cam/SketchvaneLook.h"
#include "tests/sketchvane/model/ProjectFixture.h"
#include "tests/support/OwnWidgets.h"
#include "tests/support/ScreenUser.h"
#include "tests/support/UnopenableFile.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include "tests/support/TestMain.h"
#include "tests/support/TimeFactor.h"
#include <functional>
#include <map>

namespace {

// Replaces the text of the dialog's field by typing, as a user does.
void typeInto(QWidget* dialog, const char* field, const QString& text)
{
    auto* edit = dialog->findChild<QLineEdit*>(QLatin1String(field));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void pressOk(QWidget* dialog)
{
    QTest::mouseClick(OwnWidgets::standardButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
}

// The mouse on the drawing view, at the pixels of drawing points.
class Mouse
{
public:
    explicit Mouse(QWidget* window) : view(window->findChild<RenderEngine2D*>(QStringLiteral("render_engine"))) {}

    void clickAt(QPointF p, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, p);
        send(QEvent::MouseButtonPress, button, button, p);
        send(QEvent::MouseButtonRelease, button, Qt::NoButton, p);
    }

private:
    void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPointF p)
    {
        const QPointF shown = p * view->getCamera()->getZoom() + view->getCamera()->getTranslation();
        const QPoint pixel(qRound(shown.x()), qRound(shown.y()));
        QMouseEvent event(type, pixel, view->mapToGlobal(pixel), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    RenderEngine2D* view;
};

// The hold time stretched so that every click ends well within it, however slow the machine.
const double ClickTimerScale = 200;

// A project as one written before end heights above the stock were refused: the layer "Kontur"
// ends 2 mm above the stock, and an engraving lies on it.
QByteArray projectWithLayerAboveStock()
{
    return qCompress(QByteArrayLiteral(
        "<!DOCTYPE VantrellDrawFile><VantrellDrawFile><INFO Version=\"1\" Name=\"\"/>"
        "<CAM max_gcode_nr=\"1\" max_layer_nr=\"1\" max_cutter_nr=\"1\"><Fraeser_Layer>"
        "<Fraeser id=\"-1\" nr=\"0\" tool_nr_=\"1\" diameter=\"3\" depth=\"0.5\" feedrate=\"800\" speed=\"12000\" "
        "material=\"Holz\"/>"
        "<DMLayerasButton name=\"Kontur\" tiefe_=\"2\" selected_=\"0\" color_=\"#ff0000\">"
        "<CAMLayer nr=\"1\" name=\"Layer: Kontur\" start_h_=\"0\" end_h_=\"2\" color_=\"#ff0000\"/>"
        "<EngraveGcode><BasicGcode nr=\"0\" layer_nr=\"1\" cutter_nr=\"0\" type=\"2\" color_=\"#000000\"><BasicPoly>"
        "<GcodePolygon clockwise=\"0\"><Point x=\"0\" y=\"0\"/><Point x=\"10\" y=\"0\"/></GcodePolygon></BasicPoly>"
        "<GcodePoly/></BasicGcode></EngraveGcode>"
        "</DMLayerasButton></Fraeser_Layer></CAM></VantrellDrawFile>"));
}

} // namespace

class TestSketchvaneMessages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        ProjectFixture::freshStart();
        CamFixture::resetCounters();
    }
    void everyMessageWhole_data();
    void everyMessageWhole();
};

void TestSketchvaneMessages::everyMessageWhole_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("file");  // chosen in the file dialog, in the test's folder
    QTest::addColumn<QString>("saying"); // a part of the message's text
    // Folders named as users name them, and a path without a space to break the line at.
    const QString folder = QStringLiteral("Projekte/Gehaeuse-Frontplatte-mit-Gravur-und-Taschen/");
    QTest::newRow("last project not readable") << QStringLiteral("last project not readable")
                                               << QStringLiteral("Projects/temp") << QStringLiteral("could not be opened");
    QTest::newRow("project not readable") << QStringLiteral("project not readable")
                                          << folder + QStringLiteral("Frontplatte.qxdraw")
                                          << QStringLiteral("could not be opened");
    QTest::newRow("project not saved") << QStringLiteral("project not saved")
                                       << folder + QStringLiteral("fehlt/Frontplatte.qxdraw")
                                       << QStringLiteral("could not be saved");
    QTest::newRow("export not written") << QStringLiteral("export not written")
                                        << folder + QStringLiteral("fehlt/Frontplatte.gcode")
                                        << QStringLiteral("konnte nicht geschrieben werden");
    // A cutter typed in with a depth per pass of 0 cannot engrave: the file is written without it.
    QTest::newRow("export without an operation") << QStringLiteral("export without an operation")
                                                 << folder + QStringLiteral("Frontplatte.gcode")
                                                 << QStringLiteral("Die Datei ist geschrieben, aber diese Operationen "
                                                                   "fehlen darin ganz oder teilweise:\n"
                                                                   "Gravieren 0: die Zustellung des Fräsers ist 0 oder "
                                                                   "keine Zahl");
    QTest::newRow("layer without depths") << QStringLiteral("layer without depths") << QString()
                                          << QStringLiteral("Kein Layer angelegt");
    QTest::newRow("no layer and cutter chosen") << QStringLiteral("no layer and cutter chosen") << QString()
                                                << QStringLiteral("Wähle zuerste einen Fräser und einen Layer.");
    QTest::newRow("picture not readable") << QStringLiteral("picture not readable")
                                          << folder + QStringLiteral("Frontplatte-Vorlage.png")
                                          << QStringLiteral("kann nicht geladen werden");
    QTest::newRow("picture not openable") << QStringLiteral("picture not openable")
                                          << folder + QStringLiteral("Frontplatte-Foto.png")
                                          << QStringLiteral("kann nicht geöffnet werden");
    // Loaded through LOAD, exported through the main window's Export: refused with the new-layer
    // dialog's words, and no file is written.
    QTest::newRow("loaded layer above the stock")
        << QStringLiteral("loaded layer above the stock") << folder + QStringLiteral("Frontplatte-alt.qxdraw")
        << QStringLiteral("Nicht exportiert (Layer: Kontur): die Endtiefe 2 liegt über dem Werkstück (Z 0), der Fräser "
                          "würde in der Luft schneiden. Tiefen werden negativ eingegeben, z. B. -3 für 3 mm tief.");
    QTest::newRow("drawing not imported") << QStringLiteral("drawing not imported")
                                          << folder + QStringLiteral("Frontplatte.dxf")
                                          << QStringLiteral("kann nicht importiert werden");
}

void TestSketchvaneMessages::everyMessageWhole()
{
    QFETCH(QString, message);
    QFETCH(QString, file);
    QFETCH(QString, saying);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    LibraryFixture::InstallationFolder installation;
    QTemporaryDir folder;
    // What the files hold is no project, picture or drawing.
    // The autosave file lies in the installation folder, where the program reads it at its start.
    const QDir in(message == QLatin1String("last project not readable") ? QDir::currentPath() : folder.path());
    const QString path = file.isEmpty() ? QString() : in.absoluteFilePath(file);
    const bool exported = message == QLatin1String("export without an operation");
    const bool aboveStock = message == QLatin1String("loaded layer above the stock");
    const QString refusedExport = folder.filePath(QStringLiteral("Frontplatte-alt.gcode"));
    if (!path.isEmpty() && !path.contains(QLatin1String("/fehlt/"))) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // An export goes to a new file (an existing one would first be asked about).
        if (message == QLatin1String("picture not openable"))
            QVERIFY(UnopenableFile::make(folder, path));
        else if (aboveStock)
            QVERIFY(ProjectFixture::writeBytes(path, projectWithLayerAboveStock()));
        else if (!exported)
            QVERIFY(ProjectFixture::writeBytes(path, "Notizen zur Frontplatte\n"));
    }
    const QString name = QStringLiteral("message-") + QString(message).replace(QLatin1Char(' '), QLatin1Char('-'));
    ScreenUser user(path, [&name](QWidget* shown) { return SketchvaneLook::clippedIn(shown, name); });
    ProjectFixture::Program program;
    program.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(program.window.get(), TestTiming::Timeout));
    CAMMode* cam = ModuleRegistry::instance()->getCamMode();
    DialogSelectLayerAndCutter& select = cam->getSelectDialog();
    DialogImport* import = program.cad()->getImportDialog();
    const auto click = [](QWidget* parent, const char* name) {
        OwnWidgets::find<QPushButton>(parent, QLatin1String(name))->click();
    };

    const auto choosePicture = [&] {
        program.cad()->showImport();
        click(import, "pushButton_image");
        auto* row = import->findChild<DialogImage*>();
        click(row, "pushButton");
        // Decoded on a worker thread, then taken or refused.
        QVERIFY(QTest::qWaitFor([row] { return !row->making(); }));
    };

    const std::map<QString, std::function<void()>> shows{
        {QStringLiteral("last project not readable"), [] {}}, // shown at the start
        {QStringLiteral("project not readable"), [&] { program.project()->on_project_load_clicked(); }},
        {QStringLiteral("project not saved"), [&] { program.project()->on_project_save_clicked(); }},
        {QStringLiteral("export not written"),
         [&] {
             cam->showExportDialog();
             click(&cam->getExportDialog(), "exportButton");
         }},
        {QStringLiteral("export without an operation"),
         [&] {
             // A square drawn, a layer and a cutter made and chosen, the square engraved.
             ProjectFixture::addSquare(program.cad(), QPointF(100, 100), 100);
             cam->showLayerSelection();
             select.on_button_newlayer_clicked();
             typeInto(&select.newLayerDialog(), "lineEdit_name", QStringLiteral("Gravur"));
             typeInto(&select.newLayerDialog(), "lineEdit", QStringLiteral("0"));
             typeInto(&select.newLayerDialog(), "lineEdit_endtiefe", QStringLiteral("-0.5"));
             pressOk(&select.newLayerDialog());
             select.on_button_newcutter_clicked();
             for (const auto& [field, text] :
                  {std::pair{"lineEdit_diameter", "3"}, {"lineEdit_cut_width", "40"}, {"lineEdit_feed", "800"},
                   {"lineEdit_depth", "0"}, {"lineEdit_s_speed", "18000"}, {"lineEdit_material", "Holz"}})
                 typeInto(&select.newCutterDialog(), field, QLatin1String(text));
             pressOk(&select.newCutterDialog());
             QTest::mousePress(select.layerButtons().back(), Qt::LeftButton);
             QTest::mousePress(select.cutterButtons().back(), Qt::LeftButton);
             pressOk(&select);
             StateMaschine* host = program.widget()->getStateMaschine();
             QVERIFY(QTest::qWaitFor([host] { return host->getMachine()->isRunning(); }, TestTiming::Timeout));
             TimerScale::setForTest(ClickTimerScale);
             for (int id : {UserEventId::GoToCam, UserEventId::OpenCutPie, UserEventId::EngraveTool})
                 sendUserEvent(host, new UserBaseEvent(id));
             Mouse mouse(program.window.get());
             // Twice on a side: the whole square; the right button ends the tool and files it.
             mouse.clickAt(QPointF(150, 100));
             mouse.clickAt(QPointF(150, 100));
             mouse.clickAt(QPointF(150, 100), Qt::RightButton);
             QCOMPARE(cam->currentLayer()->getGcodes().size(), size_t(1));
             cam->showExportDialog();
             click(&cam->getExportDialog(), "exportButton");
         }},
        {QStringLiteral("loaded layer above the stock"),
         [&] {
             const auto button = [](QWidget* window, const char* name) {
                 return OwnWidgets::find<QPushButton>(window, QLatin1String(name));
             };
             QVERIFY(OwnWidgets::click(button(program.window.get(), "pushButton")));
             QVERIFY(OwnWidgets::click(button(program.project(), "project_load")));
             QCOMPARE(select.layerButtons().size(), size_t(1));
             // A file asked for now would be the export's.
             user.file = refusedExport;
             StateMaschine* host = program.widget()->getStateMaschine();
             QVERIFY(QTest::qWaitFor([host] { return host->getMachine()->isRunning(); }, TestTiming::Timeout));
             QVERIFY(OwnWidgets::click(button(program.window.get(), "button_cam_export")));
             QTRY_VERIFY_WITH_TIMEOUT(cam->getExportDialog().isVisible(), TestTiming::Timeout);
             QVERIFY(OwnWidgets::click(button(&cam->getExportDialog(), "exportButton")));
         }},
        {QStringLiteral("layer without depths"),
         [&] {
             cam->showLayerSelection();
             select.on_button_newlayer_clicked();
             for (QLineEdit* field : select.newLayerDialog().findChildren<QLineEdit*>())
                 field->clear();
             OwnWidgets::standardButton(&select.newLayerDialog(), QDialogButtonBox::Ok)->click();
         }},
        {QStringLiteral("no layer and cutter chosen"),
         [&] {
             cam->showLayerSelection();
             OwnWidgets::standardButton(&select, QDialogButtonBox::Ok)->click();
         }},
        {QStringLiteral("picture not readable"), choosePicture},
        {QStringLiteral("picture not openable"), choosePicture},
        {QStringLiteral("drawing not imported"),
         [&] {
             import->showDxfDialog();
             click(import->getDxfDialog(), "pushButton_datei");
         }},
    };
    shows.at(message)();
    if (QTest::currentTestFailed())
        return;
    // Some answers come from work in the background.
    QTRY_VERIFY_WITH_TIMEOUT(!user.texts.isEmpty(), TestTiming::Timeout);
    QVERIFY2(user.texts.first().contains(saying), qPrintable(user.texts.first()));
    QVERIFY2(user.clipped.isEmpty(), qPrintable(message + QStringLiteral(":\n") + user.clipped.join(QLatin1Char('\n'))));
    // The file is there, whole, without a cutting move of the engraving.
    if (exported) {
        const QString text = QString::fromUtf8(ProjectFixture::readBytes(path));
        QVERIFY2(text.startsWith(QLatin1String("M5\nG21\nG90\n")) && text.endsWith(QLatin1String("\nM5\n"))
                     && !text.contains(QLatin1String("G1 ")),
                 qPrintable(text));
    }
    if (aboveStock) {
        QVERIFY(!QFileInfo::exists(refusedExport));
        QVERIFY(cam->getExportDialog().isVisible());
    }
    SketchvaneLook::hideAllBut(program.window.get());
}

TEST_MAIN_FUNCTION(startSketchvaneMessages)
{
    WindowProgram::onXDisplay();
    QApplication app(argc, argv);
    TestSketchvaneMessages test;
    return ProjectFixture::run(test, argc, argv);
}

#include "tst_SketchvaneMessages.moc"
