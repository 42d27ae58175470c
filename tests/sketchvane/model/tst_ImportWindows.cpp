// The DXF and picture dialogs as real windows on an X server of its own: the DXF dialog after
// a conversion of a drawing written by ezdxf, with its preview in the drawing, and the picture
// dialog with a row holding a picture; an SVG drawing that takes minutes to decode, chosen in a
// row, is read while the window goes on and a box shows it, whose Cancel stops it within a second,
// leaving the row as it was. The screen is grabbed with each dialog open
// ("sketchvane-dxf-dialog.png", "sketchvane-import-dialog.png" in the temporary folder) and the
// drawing with the preview painted ("sketchvane-dxf-preview.png").
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/model/DialogDXF.h"
#include "sketchvane/model/DialogImage.h"
#include "sketchvane/model/DialogImport.h"
#include "sketchvane/model/SketchvanePrompt.h"
#include "tests/sketchvane/editor/ViewFixture.h"
#include "tests/sketchvane/editor/WindowProgram.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include "tests/support/OwnWidgets.h"
#include "tests/support/TestMain.h"
#include "tests/support/TimeFactor.h"

namespace {

const int ImportTimeout = 60000;

// The window's pixels as the screen shows them.
QImage grabbed(QWidget* window)
{
    return QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
}

// Pixels darker than mid grey: text, frames, lines.
int darkPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 100;
    return count;
}

// A plate of 80 × 50 mm with a round hole, written by ezdxf.
bool writePlate(const QString& drawing)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\n"
                                 "msp.add_lwpolyline([(0, 0), (80, 0), (80, 50), (0, 50)], close=True)\n"
                                 "msp.add_circle((40, 25), 15)\ndoc.saveas(sys.argv[1])\n"),
                  drawing});
    return python.waitForFinished(ImportTimeout) && python.exitCode() == 0;
}

// The program's DXF dialog, running the project's converter, shown.
DialogDXF* showDxfDialog(ViewFixture::Program& program)
{
    DialogDXF* dialog = program.cad()->getImportDialog()->getDxfDialog();
    dialog->getConverter()->setScript(QDir(qEnvironmentVariable("VANTRELL_BUILD_DIR"))
                                          .filePath(QStringLiteral("run-sketchvane/Module/DXF/DXFtoLines/main.py")));
    program.cad()->showDXFImport();
    return dialog;
}

// The picture dialog shown, a row added with its button "Bild hinzufügen", and that row's button
// "auswählen" once it shows; a null row when any of it failed.
QPushButton* shownChooseButton(ViewFixture::Program& program, DialogImage*& row)
{
    row = nullptr;
    DialogImport* import = program.cad()->getImportDialog();
    program.cad()->showImport();
    if (!QTest::qWaitForWindowActive(import)
        || !OwnWidgets::click(OwnWidgets::find<QPushButton>(import, QStringLiteral("pushButton_image")))
        || import->images().isEmpty())
        return nullptr;
    row = import->images().first();
    auto* choose = OwnWidgets::find<QPushButton>(row, QStringLiteral("pushButton"));
    if (!QTest::qWaitFor([choose] { return choose->isVisible(); }, ImportTimeout))
        row = nullptr;
    return choose;
}

} // namespace

class TestImportWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init() { ViewFixture::freshStart(); }
    void cleanup() { SketchvanePrompt::setAnswerer({}); }
    void dxfDialogWithPreview();
    void dxfDialogAnswered_data();
    void dxfDialogAnswered();
    void pictureDialogWithRow();
    void pictureDialogKeys_data();
    void pictureDialogKeys();
    void escapeInAPictureRowClosesTheDialog();
    void returnInAPictureFieldEntersIt_data();
    void returnInAPictureFieldEntersIt();
    void costlyPictureChoiceIsCancelled();

private:
    QTemporaryDir dir;
};

void TestImportWindows::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (CTest gives it an X server of its own)");
}

void TestImportWindows::dxfDialogWithPreview()
{
    const QString drawing = dir.filePath(QStringLiteral("plate.dxf"));
    QVERIFY(writePlate(drawing));
    SketchvanePrompt::setAnswerer([drawing](const SketchvanePrompt::Request&, QString* answer) {
        *answer = drawing;
        return true;
    });
    ViewFixture::Program program(QSize(400, 300));
    program.camera()->setZoom(3);
    program.camera()->setTranslation(60, 250);
    DialogDXF* dialog = showDxfDialog(program);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QSignalSpy done(dialog, &DialogDXF::conversionDone);
    dialog->findChild<QPushButton*>(QStringLiteral("pushButton_datei"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, ImportTimeout);
    QVERIFY(done.first().first().toBool());
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("plate.dxf"));
    auto* rotation = dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_rotation"));
    rotation->selectAll();
    QTest::keyClicks(rotation, QStringLiteral("15"));
    QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("pushButton_import"))->isEnabled());

    QTRY_COMPARE(rotation->text(), QStringLiteral("15"));
    QImage window;
    QVERIFY(QTest::qWaitFor([&] { return darkPixels(window = grabbed(dialog)) > 200; }, ImportTimeout));
    window.save(QDir::temp().filePath(QStringLiteral("sketchvane-dxf-dialog.png")));
    QCOMPARE(window.size(), dialog->size() * dialog->devicePixelRatio());

    // The preview in the drawing: black strokes on the white sheet.
    const QImage view = program.paint();
    view.save(QDir::temp().filePath(QStringLiteral("sketchvane-dxf-preview.png")));
    QVERIFY2(darkPixels(view) > 500, qPrintable(QString::number(darkPixels(view))));
    dialog->findChild<QPushButton*>(QStringLiteral("pushButton_cancel"))->click();
    QVERIFY(!dialog->isVisible());
    QVERIFY(darkPixels(program.paint()) < 50);
}

void TestImportWindows::dxfDialogAnswered_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("graphs");
    QTest::newRow("Importieren") << "Importieren" << 2;
    QTest::newRow("Return") << "Return" << 2;
    QTest::newRow("Abbrechen") << "Abbrechen" << 0;
    QTest::newRow("Escape") << "Escape" << 0;
}

void TestImportWindows::dxfDialogAnswered()
{
    QFETCH(QString, how);
    QFETCH(int, graphs);
    const QString drawing = dir.filePath(QStringLiteral("plate.dxf"));
    QVERIFY(writePlate(drawing));
    SketchvanePrompt::setAnswerer([drawing](const SketchvanePrompt::Request&, QString* answer) {
        *answer = drawing;
        return true;
    });
    ViewFixture::Program program(QSize(400, 300));
    DialogDXF* dialog = showDxfDialog(program);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QSignalSpy done(dialog, &DialogDXF::conversionDone);
    QVERIFY(OwnWidgets::click(OwnWidgets::find<QPushButton>(dialog, QStringLiteral("pushButton_datei"))));
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, ImportTimeout);
    QVERIFY(program.scene()->contains(dialog->getPreview()));
    // The user types a rotation, then answers.
    auto* rotation = OwnWidgets::find<QLineEdit>(dialog, QStringLiteral("lineEdit_rotation"));
    rotation->setFocus();
    rotation->selectAll();
    QTest::keyClicks(rotation, QStringLiteral("15"));
    if (how == QLatin1String("Return") || how == QLatin1String("Escape"))
        QTest::keyClick(rotation, how == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
    else
        QVERIFY(OwnWidgets::click(OwnWidgets::find<QPushButton>(
            dialog, how == QLatin1String("Importieren") ? QStringLiteral("pushButton_import") : QStringLiteral("pushButton_cancel"))));
    QTRY_VERIFY(!dialog->isVisible());
    // The preview leaves the drawing whatever the answer; only an import adds the plate's two
    // outlines.
    QVERIFY(!program.scene()->contains(dialog->getPreview()));
    QCOMPARE(int(program.cad()->getGraphs().size()), graphs);
}

void TestImportWindows::pictureDialogWithRow()
{
    const QString picture = dir.filePath(QStringLiteral("stripes.png"));
    QImage stripes(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, (x / 20) % 2 ? qRgb(30, 60, 200) : qRgb(255, 255, 255));
    QVERIFY(stripes.save(picture));
    SketchvanePrompt::setAnswerer([picture](const SketchvanePrompt::Request&, QString* answer) {
        *answer = picture;
        return true;
    });
    ViewFixture::Program program;
    DialogImport* import = program.cad()->getImportDialog();
    program.cad()->showImport();
    QVERIFY(QTest::qWaitForWindowExposed(import));
    QImage window;
    QVERIFY(QTest::qWaitFor([&] { return darkPixels(window = grabbed(import)) > 100; }, ImportTimeout));
    const int empty = darkPixels(window);
    import->findChild<QPushButton*>(QStringLiteral("pushButton_image"))->click();
    DialogImage* row = import->images().first();
    row->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    // Decoded on a worker thread, then taken.
    QTRY_VERIFY(!row->making());
    QCOMPARE(row->findChild<QLineEdit*>(QStringLiteral("lineEdit_image_width"))->text(), QStringLiteral("120"));
    // The row is part of the dialog's window, its edit panel open.
    QVERIFY(!row->isWindow());
    QTRY_VERIFY(row->isVisible());
    QVERIFY(row->findChild<QWidget*>(QStringLiteral("widget"))->isVisible());
    // The row's labels, fields and sliders on the screen.
    QVERIFY(QTest::qWaitFor([&] { return darkPixels(window = grabbed(import)) > empty + 1000; }, ImportTimeout));
    window.save(QDir::temp().filePath(QStringLiteral("sketchvane-import-dialog.png")));
    import->close();
}

void TestImportWindows::pictureDialogKeys_data()
{
    // The picture dialog has no default answer: Return adds no picture, Escape hides the dialog.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("visible");
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

void TestImportWindows::pictureDialogKeys()
{
    QFETCH(int, key);
    QFETCH(bool, visible);
    int asked = 0;
    SketchvanePrompt::setAnswerer([&asked](const SketchvanePrompt::Request&, QString*) {
        ++asked;
        return false;
    });
    ViewFixture::Program program;
    DialogImport* import = program.cad()->getImportDialog();
    program.cad()->showImport();
    QVERIFY(QTest::qWaitForWindowExposed(import));
    QTest::keyClick(import->focusWidget() ? import->focusWidget() : import, Qt::Key(key));
    QTRY_COMPARE(import->isVisible(), visible);
    QCOMPARE(asked, 0);
    QVERIFY(import->images().isEmpty());
}

void TestImportWindows::escapeInAPictureRowClosesTheDialog()
{
    ViewFixture::Program program;
    DialogImport* import = program.cad()->getImportDialog();
    program.cad()->showImport();
    QVERIFY(QTest::qWaitForWindowExposed(import));
    QVERIFY(OwnWidgets::click(OwnWidgets::find<QPushButton>(import, QStringLiteral("pushButton_image"))));
    QCOMPARE(import->images().size(), 1);
    DialogImage* row = import->images().first();
    // A new row shows its edit panel.
    auto* width = OwnWidgets::find<QLineEdit>(row, QStringLiteral("lineEdit_image_width"));
    QTRY_VERIFY(width->isVisible());
    width->setFocus();
    // The row is a part of the dialog: Escape in it closes the dialog and keeps the row.
    QTest::keyClick(width, Qt::Key_Escape);
    QTRY_VERIFY(!import->isVisible());
    QCOMPARE(import->images().size(), 1);
    QVERIFY(row->isVisibleTo(import));
}

void TestImportWindows::returnInAPictureFieldEntersIt_data()
{
    // The row's button the user pressed last, the field typed into and Return, and what the field
    // then shows beside it: the other size field, or the field itself.
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("shownIn");
    QTest::newRow("width after choosing the file")
        << "pushButton" << "lineEdit_image_width" << "240" << "160" << "lineEdit_image_heigth";
    QTest::newRow("height after choosing the file")
        << "pushButton" << "lineEdit_image_heigth" << "40" << "60" << "lineEdit_image_width";
    QTest::newRow("Y shift after choosing the file")
        << "pushButton" << "lineEdit_transform_y" << "7.5" << "7.5" << "lineEdit_transform_y";
    QTest::newRow("Z value after closing and opening the panel")
        << "pushButton_3" << "lineEdit_z_value" << "7" << "7" << "lineEdit_z_value";
}

// Return in a field of a picture row enters the field's value: it neither opens the file chooser
// again nor clicks another button of the row that the user pressed before.
void TestImportWindows::returnInAPictureFieldEntersIt()
{
    QFETCH(QString, pressed);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, shownIn);
    const QString picture = dir.filePath(QStringLiteral("wide.png"));
    QImage wide(120, 80, QImage::Format_RGB32);
    wide.fill(qRgb(40, 90, 160));
    QVERIFY(wide.save(picture));
    int asked = 0;
    SketchvanePrompt::setAnswerer([&asked, picture](const SketchvanePrompt::Request& request, QString* answer) {
        if (request.kind != SketchvanePrompt::Kind::OpenFile)
            return false;
        ++asked;
        *answer = picture;
        return true;
    });
    ViewFixture::Program program;
    DialogImport* import = program.cad()->getImportDialog();
    DialogImage* row = nullptr;
    QPushButton* choose = shownChooseButton(program, row);
    QVERIFY(row);
    QVERIFY(OwnWidgets::click(choose));
    QCOMPARE(asked, 1);
    QTRY_VERIFY(!row->making());
    if (pressed == QLatin1String("pushButton_3")) {
        // Closed and opened again with the row's edit button.
        auto* edit = OwnWidgets::find<QPushButton>(row, pressed);
        QVERIFY(OwnWidgets::click(edit));
        QTRY_VERIFY(!choose->isVisible());
        QVERIFY(OwnWidgets::click(edit));
    }
    auto* typedInto = OwnWidgets::find<QLineEdit>(row, field);
    QTRY_VERIFY(typedInto->isVisible());
    QTest::mouseClick(typedInto, Qt::LeftButton);
    QTRY_VERIFY(typedInto->hasFocus());
    typedInto->selectAll();
    QTest::keyClicks(typedInto, typed);
    QTest::keyClick(typedInto, Qt::Key_Return);
    QCOMPARE(OwnWidgets::find<QLineEdit>(row, shownIn)->text(), shown);
    // Entered: the picture follows the field.
    const RImage* drawn = row->getPicture();
    if (field == QLatin1String("lineEdit_image_width"))
        QCOMPARE(drawn->rect(), QRectF(0, 0, 240, 160));
    else if (field == QLatin1String("lineEdit_image_heigth"))
        QCOMPARE(drawn->rect(), QRectF(0, 0, 60, 40));
    else if (field == QLatin1String("lineEdit_transform_y"))
        QCOMPARE(drawn->position(), QPointF(0, -7.5));
    else
        QCOMPARE(drawn->zLevel, 7);
    // Nothing else: no second file chooser, the panel and the dialog still open.
    QCOMPARE(asked, 1);
    QVERIFY(typedInto->isVisible());
    QVERIFY(import->isVisible());
    QCOMPARE(import->images().size(), 1);
    import->close();
}

void TestImportWindows::costlyPictureChoiceIsCancelled()
{
    // An SVG drawing of 19,999 translucent circles: within a drawing's bounds, it takes minutes.
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("circles.svg"));
    {
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4000\" height=\"4000\">"
                   + QByteArray("<circle cx=\"2000\" cy=\"2000\" r=\"1900\" fill=\"#204080\" fill-opacity=\"0.1\"/>").repeated(19999)
                   + "</svg>");
    }
    QStringList messages;
    SketchvanePrompt::setAnswerer([&picture, &messages](const SketchvanePrompt::Request& request, QString* answer) {
        if (request.kind != SketchvanePrompt::Kind::OpenFile) {
            messages << request.text;
            return true;
        }
        *answer = picture;
        return true;
    });
    ViewFixture::Program program;
    DialogImage* row = nullptr;
    QPushButton* choose = shownChooseButton(program, row);
    QVERIFY(row);
    // The window's timer goes on while the picture is decoded.
    int ticks = 0;
    QTimer ticking;
    connect(&ticking, &QTimer::timeout, [&ticks] { ++ticks; });
    ticking.start(10);
    QVERIFY(OwnWidgets::click(choose));
    QVERIFY(row->making());
    // The box that shows the share read, with its Cancel.
    QPushButton* cancel = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&cancel] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->objectName() == QLatin1String("projectProgress") && widget->isVisible()
                    && widget->windowTitle() == QLatin1String("Bild import"))
                    cancel = widget->findChild<QPushButton*>(QStringLiteral("cancel"));
            return cancel && cancel->isVisible();
        },
        ImportTimeout));
    QTRY_VERIFY(ticks > 20);
    QVERIFY(row->making());
    QElapsedTimer sinceCancel;
    sinceCancel.start();
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!row->making(), ImportTimeout);
    // Stopped where it stood: within a second, not at its processor time's bound.
    QVERIFY2(sinceCancel.elapsed() < 1000 * TestTiming::factor(), qPrintable(QString::number(sinceCancel.elapsed())));
    // The row as it was: no file, no picture, nothing said.
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    QCOMPARE(OwnWidgets::find<QLabel>(row, QStringLiteral("label_image_file"))->text(), QStringLiteral("TextLabel"));
    QVERIFY(row->getEncoded().isEmpty());
    QVERIFY(row->getPicture()->image().isNull());
    program.cad()->getImportDialog()->close();
}

TEST_MAIN_FUNCTION(startImportWindows)
{
    WindowProgram::onXDisplay();
    QApplication app(argc, argv);
    TestImportWindows test;
    const int result = QTest::qExec(&test, argc, argv);
    WindowProgram::keepLibrariesLoaded();
    return result;
}

#include "tst_ImportWindows.moc"
