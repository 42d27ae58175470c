// Sketchvane's main window and every dialog it opens, in real windows on an X display (an X
// server of its own): the main window at its own size and on a laptop screen (1280 x 800), the
// dialogs at their own size (the tab height's too), with layer and cutter tiles and a background
// picture's panel open.
// No text may be cut off, no two labels may overlap and no tiles may be cut off at the side. Pictures go to the temporary folder
// ("sketchvane-whole-*.png").
#include "sketchvane/Mode/CAD/CADTextMode.h"
#include "sketchvane/cam/CAMMode.h"
#include "sketchvane/editor/StateMaschine.h"
#include "sketchvane/editor/states/CAMTabState.h"
#include "sketchvane/cam/DMFraeserAsButton.h"
#include "sketchvane/cam/DMLayerasButton.h"
#include "sketchvane/model/DialogImage.h"
#include "sketchvane/model/DialogImport.h"
#include "sketchvane/model/Project.h"
#include "tests/sketchvane/cam/CamFixture.h"
#include "tests/sketchvane/cam/LibraryFixture.h"
#include "tests/sketchvane/model/ProjectFixture.h"
#include "tests/sketchvane/cam/SketchvaneLook.h"

#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include "tests/support/TestMain.h"
#include "tests/support/TimeFactor.h"
#include <functional>

namespace {

// Saves a picture of the window and fails on every text it cuts off.
void lookAt(QWidget* window, const QString& name)
{
    QVERIFY(QTest::qWaitForWindowExposed(window, TestTiming::Timeout));
    // Layouts settle with the events that showing posts.
    QCoreApplication::processEvents();
    const QStringList clipped = SketchvaneLook::clippedIn(window, name);
    QVERIFY2(clipped.isEmpty(), qPrintable(name + QStringLiteral(":\n") + clipped.join(QLatin1Char('\n'))));
}

} // namespace

class TestSketchvaneWhole : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        ProjectFixture::freshStart();
        CamFixture::resetCounters();
    }
    void everyWindowWhole_data();
    void everyWindowWhole();
};

void TestSketchvaneWhole::everyWindowWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("mainSize");
    for (const QString& window :
         {QStringLiteral("main"), QStringLiteral("project"), QStringLiteral("layer and cutter"),
          QStringLiteral("new layer"), QStringLiteral("new cutter"), QStringLiteral("cutter library"),
          QStringLiteral("export"), QStringLiteral("delete"), QStringLiteral("picture import"),
          QStringLiteral("dxf import"), QStringLiteral("text"), QStringLiteral("tab height")})
        QTest::newRow(qPrintable(window)) << window << QSize();
    QTest::newRow("main, 1280 x 800") << QStringLiteral("main") << QSize(1280, 800);
}

void TestSketchvaneWhole::everyWindowWhole()
{
    QFETCH(QString, window);
    QFETCH(QSize, mainSize);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
    LibraryFixture::InstallationFolder folder;
    ProjectFixture::Program program;
    if (mainSize.isValid())
        program.window->resize(mainSize);
    program.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(program.window.get(), TestTiming::Timeout));
    CAMMode* cam = ModuleRegistry::instance()->getCamMode();
    DialogSelectLayerAndCutter& select = cam->getSelectDialog();
    auto* tile = new DMFraeserAsButton();
    tile->setCutter(CamFixture::cutter(-1, 1, QStringLiteral("Holz"), 3.175, 12000));
    select.newCutter(tile);
    // More layers than the dialog's row has room for at its own size.
    const QStringList layers{QStringLiteral("Außenkontur"), QStringLiteral("Tasche"), QStringLiteral("Gravur"),
                             QStringLiteral("Bohrungen"), QStringLiteral("Innenkontur"), QStringLiteral("Fase")};
    for (int i = 0; i < layers.size(); ++i)
        select.newLayer(new DMLayerasButton(layers[i], -0.5 * i, -12.25 + i, QColor::fromHsv(i * 50, 200, 220)));

    const std::map<QString, std::function<QWidget*()>> opened{
        {QStringLiteral("main"), [&] { return program.window.get(); }},
        {QStringLiteral("project"),
         [&] {
             program.project()->open();
             return program.project();
         }},
        {QStringLiteral("layer and cutter"),
         [&] {
             cam->showLayerSelection();
             return &select;
         }},
        {QStringLiteral("new layer"),
         [&] {
             cam->showLayerSelection();
             select.on_button_newlayer_clicked();
             return &select.newLayerDialog();
         }},
        {QStringLiteral("new cutter"),
         [&] {
             cam->showLayerSelection();
             select.on_button_newcutter_clicked();
             return &select.newCutterDialog();
         }},
        {QStringLiteral("cutter library"),
         [&] {
             cam->showLayerSelection();
             select.on_button_importcutter_clicked();
             return &select.libraryDialog();
         }},
        {QStringLiteral("export"),
         [&] {
             cam->showExportDialog();
             return &cam->getExportDialog();
         }},
        {QStringLiteral("delete"),
         [&] {
             cam->showDeleteDialog();
             return &cam->getDeleteDialog();
         }},
        {QStringLiteral("picture import"),
         [&] {
             DialogImport* import = program.cad()->getImportDialog();
             program.cad()->showImport();
             import->findChild<QPushButton*>(QStringLiteral("pushButton_image"))->click();
             return import;
         }},
        {QStringLiteral("dxf import"),
         [&] {
             DialogImport* import = program.cad()->getImportDialog();
             import->showDxfDialog();
             return import->getDxfDialog();
         }},
        {QStringLiteral("text"),
         [&] {
             DialogDrawText* text = program.cad()->getTextMode()->getTextDialog();
             text->show();
             return text;
         }},
        {QStringLiteral("tab height"),
         [&] {
             QDialog* tab = &program.widget()->getStateMaschine()->getMachine()->findChild<CAMTabState*>()->getMode()->getDialog();
             tab->show();
             return tab;
         }},
    };
    QWidget* shown = opened.at(window)();
    lookAt(shown, QString(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    SketchvaneLook::hideAllBut(program.window.get());
}

TEST_MAIN_FUNCTION(startSketchvaneWhole)
{
    WindowProgram::onXDisplay();
    QApplication app(argc, argv);
    TestSketchvaneWhole test;
    return ProjectFixture::run(test, argc, argv);
}

#include "tst_SketchvaneWhole.moc"
