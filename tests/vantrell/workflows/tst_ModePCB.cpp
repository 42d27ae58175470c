// The PCB page with its real peers: the PCB settings page on a database seeded by the shell, the
// project's converter program converting gerbv's examples, the 3D view's PCB preview, file
// dialogs answered through the prompt seam and the real alert. Each layer's row through loading,
// converting, showing, failing and removal; the records the conversions get; the settings window
// of the page.
#include "PcbFixture.h"
#include "tests/support/AlertText.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/Settings.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/workflows/Mode_PCB.h"
#include "vantrell/grbl/Probe.h"
#include "vantrell/workflows/Pcb_Settings.h"
#include "vantrell/workflows/ProbeGrid.h"
#include "vantrell/workflows/TcpSender.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include "tests/support/TestMain.h"
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>

#include <cmath>
#include <memory>

using namespace PcbFixture;

namespace {

const QString Dark = QStringLiteral("QProgressBar::chunk {background-color: rgba(17, 17, 17, 0.85);}");
const QString Yellow = QStringLiteral("QProgressBar::chunk {background-color: yellow;}");
const QString Green = QStringLiteral("QProgressBar::chunk {background-color: rgb(78, 244, 66);}");
const QString Red = QStringLiteral("QProgressBar::chunk {background-color: red;}");
const QString White = QStringLiteral("background-color: rgb(255, 255, 255);");
const QString Orange = QStringLiteral("background-color: rgb(253, 151, 38);");
const QString Calculating = QStringLiteral("Calculating your file.");
const QString Done = QStringLiteral("Done.");
const QString NoResults = QStringLiteral("No results, try uploading a different design.");
const QString TooLarge =
    QStringLiteral("Larger than the PCB blank: enlarge the blank in the PCB settings or load a smaller design.");

// A small layer program: a square milled at the engraving depth, 16 lines.
const QString SquareProgram = QStringLiteral(
    "G21\nG90\nG94\nG0 Z5\nG0 X1 Y1\nM3 S12000\nG4 P1\nG1 Z-0.1 F100\nG1 X10 Y1 F300\nG1 X10 Y10\n"
    "G1 X1 Y10\nG1 X1 Y1\nG1 X5 Y5\nG1 X6 Y6\nG0 Z5\nM5\n");

// The widgets of one layer's row.
struct Row
{
    QPushButton* file;
    QToolButton* remove;
    QProgressBar* indicator;
    QWidget* container;
    QLabel* label;
};

template<typename T>
T* child(QWidget* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (!found)
        qFatal("no widget %s", qPrintable(name));
    return found;
}

// The page with its peers, in the order the work page builds them: its 3D view and TCP client,
// the page, then the settings window's PCB settings page, which the hub hands to the page.
struct PcbPage
{
    PcbPage() { page.setInterface(&tcp, &render, nullptr); }

    Row row(const QString& layer)
    {
        static const QHash<QString, QStringList> names = {
            {"top", {"button_top_layout", "remove_layout_button", "progressBar_Top", "QW_TopLayout", "Label_TopLayout"}},
            {"bottom", {"button_bot_layout", "remove_bottom_button", "progressBar_Bot", "QW_BotLayout", "Label_BotLayout"}},
            {"drill", {"button_drill_file", "remove_drill_button", "progressBar_Drill", "QW_DrillLayout",
                       "Label_DrillLayout"}},
            {"outline", {"button_outline", "remove_outline_button", "progressBar_Outline", "QW_OutlineLayout",
                         "Label_OutlineLayout"}},
        };
        const QStringList n = names.value(layer);
        return {child<QPushButton>(&page, n.at(0)), child<QToolButton>(&page, n.at(1)),
                child<QProgressBar>(&page, n.at(2)), child<QWidget>(&page, n.at(3)), child<QLabel>(&page, n.at(4))};
    }

    // The records the PCB preview holds for the layer.
    int previewLines(const QString& layer)
    {
        static const QHash<QString, PcbRenderHelper::Layer> layers = {{"top", PcbRenderHelper::TopLayout},
                                                                       {"bottom", PcbRenderHelper::SecondSide},
                                                                       {"drill", PcbRenderHelper::Drill},
                                                                       {"outline", PcbRenderHelper::Outline}};
        return render.pcbPreview.getGcode(layers.value(layer)).size();
    }

    // The result slot of the layer, as the converter, the remote service and the TCP client reach it.
    void deliver(const QString& layer, const QString& gcode)
    {
        static const QHash<QString, const char*> resultSlots = {
            {"top", "tcpLayout"}, {"bottom", "tcpBotLayout"}, {"drill", "tcpDrill"}, {"outline", "tcpOutline"}};
        QMetaObject::invokeMethod(&page, resultSlots.value(layer), Q_ARG(QString, gcode));
    }

    GcodeRender render;
    TcpSender tcp;
    Mode_PCB page;
    std::unique_ptr<Pcb_Settings> settings = std::make_unique<Pcb_Settings>();
};

QByteArray readPcbFile(const QString& name)
{
    QFile file(QDir(pcbFolder()).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file as the page hands it on: each line followed by a line feed.
QByteArray asLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QByteArray lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        lines.append(line);
        lines.append('\n');
    }
    if (lines.endsWith("\n\n"))
        lines.chop(1); // the split after the last line feed
    return lines;
}

// Stands in for the converter: writes its arguments, one a line, as the layer's output.
const QByteArray Recorder =
    "#!/bin/sh\n"
    "case \"$1\" in --front) out=front.ngc;; --back) out=back.ngc;; --drill) out=drill.ngc;; *) out=outline.ngc;; esac\n"
    "printf '%s\\n' \"$@\" > \"$out.part\" && mv \"$out.part\" \"$out\"\n";

} // namespace

class TestModePCB : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void layerLoadsConvertsAndShows_data();
    void layerLoadsConvertsAndShows();
    void emptyResultLeavesThePreview_data();
    void emptyResultLeavesThePreview();
    void layoutLargerThanTheBlankIsNotDone_data();
    void layoutLargerThanTheBlankIsNotDone();
    void removalEmptiesTheRow_data();
    void removalEmptiesTheRow();
    void lateResultAfterRemovalShowsTheLayer();
    void blankLinesCountAsAResult();
    void nextDialogStartsAtTheLastFile();
    void unreadableFileLeavesTheRow();
    void withoutSettingsPageAlertOnly();
    void recordFromTheSettingsPage();
    void loadingAgainConvertsTheNewerFile();
    void settingsButtonShowsOneWindow();
    void languageChangeKeepsFileNames();
    void unusableSurfaceStopsBeforeMilling();
    void outlineRefusedInTheUsersLanguage_data();
    void outlineRefusedInTheUsersLanguage();
};

void TestModePCB::initTestCase()
{
    QVERIFY(installConverter(QStringLiteral(PCB2GCODE_PROGRAM)));
}

void TestModePCB::init()
{
    QVERIFY(freshDatabase());
    InfoDialog::instance()->hide();
    InfoDialog::instance()->setInfoText(QString());
}

void TestModePCB::cleanupTestCase()
{
    Maschine::shutdown();
}

void TestModePCB::layerLoadsConvertsAndShows_data()
{
    QTest::addColumn<QString>("layer");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown"); // the file button's text
    QTest::addColumn<bool>("fits");     // on the seeded blank of 150 × 100 mm
    QTest::newRow("top") << "top" << "dan/top.gbx" << "Open Top Layout" << "Top: top.gbx" << true;
    QTest::newRow("bottom") << "bottom" << "eaglecad1/top-cop.gbx" << "Open Bot Layout" << "Bot: top-cop.gbx"
                            << true;
    QTest::newRow("drill") << "drill" << "hellboard/hellboard.plated-drill.cnc" << "Open drill file"
                           << "Drill: hellboard.plated-drill.cnc" << true;
    // A board of 107 mm square: shown, and the row says it is larger than the blank.
    QTest::newRow("outline") << "outline" << "protel-pnp/SE_SG_IF_V2.GM1" << "Open outline file"
                             << "Outline: SE_SG_IF_V2.GM1" << false;
}

void TestModePCB::layerLoadsConvertsAndShows()
{
    QFETCH(QString, layer);
    QFETCH(QString, file);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QFETCH(bool, fits);
    PcbPage p;
    const Row row = p.row(layer);
    QCOMPARE(row.indicator->styleSheet(), Dark);
    FileDialogs dialogs(example(file));

    QTest::mouseClick(row.file, Qt::LeftButton);
    QCOMPARE(dialogs.asked.size(), 1);
    QCOMPARE(dialogs.asked.first().title, title);
    QCOMPARE(dialogs.asked.first().text, QDir::rootPath());
    QCOMPARE(dialogs.asked.first().label, QStringLiteral("All files (*.*)"));
    QCOMPARE(row.indicator->styleSheet(), Yellow);
    QCOMPARE(row.container->styleSheet(), White);
    QCOMPARE(row.label->text(), Calculating);
    QCOMPARE(row.file->text(), shown);

    QTRY_COMPARE_WITH_TIMEOUT(row.label->text(), fits ? Done : TooLarge, ConversionTimeout);
    QCOMPARE(row.indicator->styleSheet(), fits ? Green : Red);
    QCOMPARE(row.container->styleSheet(), fits ? White : Orange);
    QVERIFY(p.previewLines(layer) > 10);
    InfoDialog::instance()->hide();
    InfoDialog::instance()->setInfoText(QString());
    // The other layers stay empty.
    for (const char* other : {"top", "bottom", "drill", "outline"})
        if (other != layer)
            QCOMPARE(p.previewLines(other), 0);
}

void TestModePCB::emptyResultLeavesThePreview_data()
{
    QTest::addColumn<QString>("layer");
    for (const char* layer : {"top", "bottom", "drill", "outline"})
        QTest::newRow(layer) << QString::fromLatin1(layer);
}

void TestModePCB::emptyResultLeavesThePreview()
{
    QFETCH(QString, layer);
    PcbPage p;
    const Row row = p.row(layer);
    p.deliver(layer, SquareProgram);
    QCOMPARE(row.label->text(), Done);
    const int shown = p.previewLines(layer);
    QVERIFY(shown > 0);

    p.deliver(layer, QString());
    QCOMPARE(row.indicator->styleSheet(), Red);
    QCOMPARE(row.container->styleSheet(), Orange);
    QCOMPARE(row.label->text(), NoResults);
    QCOMPARE(p.previewLines(layer), shown);
}

void TestModePCB::layoutLargerThanTheBlankIsNotDone_data()
{
    QTest::addColumn<QString>("layer");
    QTest::addColumn<QString>("alert");
    QTest::newRow("drill") << "drill" << "PCB Drill zu groß!";
    QTest::newRow("outline") << "outline" << "PCB Outline zu groß!";
}

// A result wider than any blank: the alert says so (the texts untranslated here), and the row says
// so too instead of "Done.";
// the next result that fits is done again.
void TestModePCB::layoutLargerThanTheBlankIsNotDone()
{
    QFETCH(QString, layer);
    QFETCH(QString, alert);
    PcbPage p;
    const Row row = p.row(layer);
    InfoDialog::instance()->setInfoText(QString());
    p.deliver(layer, QString(SquareProgram).replace(QStringLiteral("X10"), QStringLiteral("X5000")));
    QCOMPARE(alertText(), alert);
    QCOMPARE(row.indicator->styleSheet(), Red);
    QCOMPARE(row.container->styleSheet(), Orange);
    QCOMPARE(row.label->text(), TooLarge);
    InfoDialog::instance()->hide();
    InfoDialog::instance()->setInfoText(QString());

    p.deliver(layer, SquareProgram);
    QCOMPARE(row.indicator->styleSheet(), Green);
    QCOMPARE(row.label->text(), Done);
}

void TestModePCB::removalEmptiesTheRow_data()
{
    QTest::addColumn<QString>("layer");
    QTest::addColumn<QString>("emptyText");
    QTest::newRow("top") << "top" << "PCB Top Layout ";
    QTest::newRow("bottom") << "bottom" << "PCB Bottom Layout ";
    QTest::newRow("drill") << "drill" << "PCB Drill File ";
    QTest::newRow("outline") << "outline" << "PCB Outline";
}

void TestModePCB::removalEmptiesTheRow()
{
    QFETCH(QString, layer);
    QFETCH(QString, emptyText);
    PcbPage p;
    const Row row = p.row(layer);
    p.deliver(layer, QString());
    QCOMPARE(row.container->styleSheet(), Orange);
    p.deliver(layer, SquareProgram);
    QVERIFY(p.previewLines(layer) > 0);

    QTest::mouseClick(row.remove, Qt::LeftButton);
    QCOMPARE(row.indicator->styleSheet(), Dark);
    QCOMPARE(row.container->styleSheet(), White);
    QCOMPARE(row.label->text(), QString());
    QCOMPARE(row.file->text(), emptyText);
    QCOMPARE(p.previewLines(layer), 0);
}

void TestModePCB::lateResultAfterRemovalShowsTheLayer()
{
    PcbPage p;
    const Row row = p.row(QStringLiteral("top"));
    FileDialogs dialogs(example(QStringLiteral("dan/top.gbx")));
    QTest::mouseClick(row.file, Qt::LeftButton);
    QCOMPARE(row.label->text(), Calculating);
    QTest::mouseClick(row.remove, Qt::LeftButton);
    QCOMPARE(row.label->text(), QString());
    QCOMPARE(row.indicator->styleSheet(), Dark);

    QTRY_COMPARE_WITH_TIMEOUT(row.label->text(), Done, ConversionTimeout);
    QCOMPARE(row.indicator->styleSheet(), Green);
    QVERIFY(p.previewLines(QStringLiteral("top")) > 10);
    QCOMPARE(row.file->text(), QStringLiteral("PCB Top Layout "));
}

void TestModePCB::blankLinesCountAsAResult()
{
    PcbPage p;
    const Row row = p.row(QStringLiteral("drill"));
    p.deliver(QStringLiteral("drill"), SquareProgram);
    QVERIFY(p.previewLines(QStringLiteral("drill")) > 0);
    p.deliver(QStringLiteral("drill"), QStringLiteral("\n\n\n"));
    QCOMPARE(row.label->text(), Done);
    QCOMPARE(row.indicator->styleSheet(), Green);
    // The preview got an empty program.
    QCOMPARE(p.previewLines(QStringLiteral("drill")), 0);
}

void TestModePCB::nextDialogStartsAtTheLastFile()
{
    PcbPage p;
    const QString path = example(QStringLiteral("hellboard/hellboard.plated-drill.cnc"));
    FileDialogs dialogs(path);
    QTest::mouseClick(p.row(QStringLiteral("drill")).file, Qt::LeftButton);
    dialogs.setAnswer(QString()); // cancelled
    QTest::mouseClick(p.row(QStringLiteral("outline")).file, Qt::LeftButton);
    QCOMPARE(dialogs.asked.size(), 2);
    QCOMPARE(dialogs.asked.at(1).text, path);
    // The cancelled dialog changed nothing on its row.
    QCOMPARE(p.row(QStringLiteral("outline")).file->text(), QStringLiteral("PCB Outline"));
    QCOMPARE(p.row(QStringLiteral("outline")).indicator->styleSheet(), Dark);
    QTRY_COMPARE_WITH_TIMEOUT(p.row(QStringLiteral("drill")).label->text(), Done, ConversionTimeout);
}

void TestModePCB::unreadableFileLeavesTheRow()
{
    PcbPage p;
    const Row row = p.row(QStringLiteral("top"));
    FileDialogs dialogs(QDir::temp().filePath(QStringLiteral("no such layer.gbr")));
    QTest::mouseClick(row.file, Qt::LeftButton);
    QCOMPARE(dialogs.asked.size(), 1);
    QCOMPARE(row.indicator->styleSheet(), Dark);
    QCOMPARE(row.label->text(), QString());
    QCOMPARE(row.file->text(), QStringLiteral("PCB Top Layout"));
    QVERIFY(alertText().isEmpty());
}

void TestModePCB::withoutSettingsPageAlertOnly()
{
    PcbPage p;
    p.settings.reset();
    QVERIFY(!p.page.getPcbSettings());
    const Row row = p.row(QStringLiteral("outline"));
    FileDialogs dialogs(example(QStringLiteral("protel-pnp/SE_SG_IF_V2.GM1")));
    QTest::mouseClick(row.file, Qt::LeftButton);
    QVERIFY(InfoDialog::instance()->isVisible());
    QCOMPARE(alertText(), QStringLiteral("The PCB settings are not available, so the file cannot be converted. Open "
                                         "the PCB settings once and load the file again."));
    QCOMPARE(row.indicator->styleSheet(), Dark);
    QCOMPARE(row.label->text(), QString());
    QCOMPARE(row.file->text(), QStringLiteral("PCB Outline"));
}

void TestModePCB::recordFromTheSettingsPage()
{
    QVERIFY(installScript(Recorder));
    PcbPage p;
    // What the user typed on the settings page reaches the conversion.
    QLineEdit* depth = child<QLineEdit>(p.settings.get(), QStringLiteral("engraving_bit_mill_depth"));
    depth->selectAll();
    QTest::keyClicks(depth, QStringLiteral("0.2"));
    const QString file = example(QStringLiteral("hellboard/hellboard.back.gbr"));
    FileDialogs dialogs(file);
    const Row row = p.row(QStringLiteral("bottom"));
    QTest::mouseClick(row.file, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(row.label->text(), Done, ConversionTimeout);
    QVERIFY(installConverter(QStringLiteral(PCB2GCODE_PROGRAM)));

    const QList<QByteArray> arguments = readPcbFile(QStringLiteral("back.ngc")).split('\n');
    const int zwork = arguments.indexOf("--zwork");
    QVERIFY(zwork > 0);
    QCOMPARE(arguments.at(zwork + 1), QByteArray("-0.20"));
    // tip 0.1, angle 30 at depth 0.2: a groove 0.207 wide, half of it the offset.
    QCOMPARE(arguments.at(arguments.indexOf("--offset") + 1), QByteArray("0.10"));
    QCOMPARE(arguments.at(arguments.indexOf("--mill-feed") + 1), QByteArray("300.00"));
    QVERIFY(arguments.contains("--mirror-absolute=0"));
    QCOMPARE(readPcbFile(QStringLiteral("bot.b")), asLines(file));
}

void TestModePCB::loadingAgainConvertsTheNewerFile()
{
    PcbPage p;
    const Row row = p.row(QStringLiteral("top"));
    FileDialogs dialogs(example(QStringLiteral("dan/top.gbx")));
    QTest::mouseClick(row.file, Qt::LeftButton);
    const QString second = example(QStringLiteral("eaglecad1/top-cop.gbx"));
    dialogs.setAnswer(second);
    QTest::mouseClick(row.file, Qt::LeftButton);
    QCOMPARE(row.label->text(), Calculating);
    QCOMPARE(row.file->text(), QStringLiteral("Top: top-cop.gbx"));
    QTRY_COMPARE_WITH_TIMEOUT(row.label->text(), Done, ConversionTimeout);
    QCOMPARE(readPcbFile(QStringLiteral("top.b")), asLines(second));
}

void TestModePCB::settingsButtonShowsOneWindow()
{
    PcbPage p;
    auto* button = child<QPushButton>(&p.page, QStringLiteral("button_PCBSettings"));
    QTest::mouseClick(button, Qt::LeftButton);
    Settings* window = Maschine::instance()->getSettings();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(child<QStackedWidget>(window, QStringLiteral("stackedWidget_6"))->currentIndex(), 0);
    // The window's PCB settings page is the page's from now on.
    QCOMPARE(p.page.getPcbSettings(), child<Pcb_Settings>(window, QStringLiteral("widget_5")));

    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("pushButton")), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(Maschine::instance()->getSettings(), window);
    QVERIFY(window->isVisible());
    int windows = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        windows += qobject_cast<Settings*>(widget) != nullptr;
    QCOMPARE(windows, 1);
}

void TestModePCB::languageChangeKeepsFileNames()
{
    PcbPage p;
    const Row row = p.row(QStringLiteral("drill"));
    FileDialogs dialogs(example(QStringLiteral("hellboard/hellboard.plated-drill.cnc")));
    QTest::mouseClick(row.file, Qt::LeftButton);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&p.page, &change);
    QCOMPARE(row.file->text(), QStringLiteral("Drill: hellboard.plated-drill.cnc"));
    QCOMPARE(p.row(QStringLiteral("top")).file->text(), QStringLiteral("PCB Top Layout"));
    QTRY_COMPARE_WITH_TIMEOUT(row.label->text(), Done, ConversionTimeout);
}

// A probe reply whose height is not a number (a garbled line): no corrected move can be worked out,
// so nothing of the side is built or sent; the alert says why and the page is idle again.
void TestModePCB::unusableSurfaceStopsBeforeMilling()
{
    PcbPage p;
    QStringList copper;
    for (int i = 0; i < 12; ++i)
        copper << QStringLiteral("( header )");
    copper << "G00 X0 Y0" << "G01 Z-0.05 F200" << "G01 X20 Y10" << "G00 Z2";
    p.deliver(QStringLiteral("top"), copper.join(QLatin1Char('\n')));
    // Started without a controller: the lists are built and not sent.
    p.page.playPause();
    QVERIFY(p.page.isRunning());
    const QList<GRBL::Message::GrblMessagePtr> probing = p.page.getProbeGrid()->buildProbeMessages(-40);
    for (const GRBL::Message::GrblMessagePtr& message : probing)
        message->setResponse(qobject_cast<GRBL::Message::Probe*>(message.data())
                                 ? QStringList({"[PRB:0.000,0.000,inf:1]", "ok"})
                                 : QStringList({"ok"}));
    QVERIFY(!std::isfinite(p.page.getProbeGrid()->firstHeight()));
    // The last probing message's completion built the milling list, and stopped.
    QVERIFY(!p.page.isRunning());
    QVERIFY(p.page.isPaused());
    QVERIFY(p.page.getMessages().isEmpty());
    QVERIFY(InfoDialog::instance()->isVisible());
    QVERIFY(alertText().contains(QLatin1String("no usable height")));
}

void TestModePCB::outlineRefusedInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("language"); // the translation file's suffix, as the window names it to the programs it runs
    QTest::addColumn<QString>("alert");    // before the converter's own words, in the same language
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("window");   // the alert window's title, which names the page
    QTest::newRow("English") << "en" << "crossing.gbr gave no G-code:"
                             << "the edges that cross at 20.000, 18.000 mm do not tell which side of them is board"
                             << "PCB – Vantrell";
    QTest::newRow("German") << "ge" << "crossing.gbr ergab keinen G-Code:"
                            << "die Kanten, die sich bei 20.000, 18.000 mm kreuzen, lassen nicht erkennen, auf welcher Seite die "
                               "Platine liegt"
                            << "Platine – Vantrell";
    QTest::newRow("Persian") << "fa" << "\u2068crossing.gbr\u2069 هیچ جی‌کدی نداد:"
                             << "از لبه‌هایی که در 20.000, 18.000 mm یکدیگر را قطع می‌کنند معلوم نیست کدام سمت آن‌ها برد است"
                             << "برد مدار – Vantrell";
}

// An outline whose edges cannot be told apart as board and cut-out (a bar that crosses both a
// cut-out and the board around it), loaded through the page in the language Vantrell shows: the
// alert, titled with the page, names the file the user chose and says in that language where the
// edges cross (not the converter's copy of the file); no result is shown.
void TestModePCB::outlineRefusedInTheUsersLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, alert);
    QFETCH(QString, reason);
    QFETCH(QString, window);
    // The installation's translation files, which the window installs and the converter reads.
    const QString translations = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"));
    const QString file = QStringLiteral("translation_") + language + QStringLiteral(".qm");
    QVERIFY(QDir().mkpath(translations));
    QFile::remove(QDir(translations).filePath(file));
    QVERIFY(QFile::copy(QStringLiteral(VANTRELL_RUN_DIR "/translations/") + file, QDir(translations).filePath(file)));
    QTranslator translator;
    QVERIFY(translator.load(QDir(translations).filePath(file)));
    QCoreApplication::installTranslator(&translator);
    qputenv("VANTRELL_LANGUAGE", language.toLatin1());
    const auto restore = qScopeGuard([&translator] {
        QCoreApplication::removeTranslator(&translator);
        qunsetenv("VANTRELL_LANGUAGE");
    });

    QTemporaryDir folder;
    const QString outline = folder.filePath(QStringLiteral("crossing.gbr"));
    {
        QFile gerber(outline);
        QVERIFY(gerber.open(QIODevice::WriteOnly));
        gerber.write("%FSLAX24Y24*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D02*X400000D01*Y300000D01*X0D01*Y0D01*"
                     "X100000Y100000D02*X200000D01*Y200000D01*X100000D01*Y100000D01*"
                     "X150000Y120000D02*X500000D01*Y180000D01*X150000D01*Y120000D01*M02*\n");
    }
    PcbPage p;
    p.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.page));
    const Row row = p.row(QStringLiteral("outline"));
    QVERIFY(row.file->isVisible());
    FileDialogs dialogs(outline);
    QTest::mouseClick(row.file, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(InfoDialog::instance()->isVisible(), ConversionTimeout);
    QCOMPARE(alertText(), alert + QLatin1Char('\n') + reason);
    QCOMPARE(InfoDialog::instance()->windowTitle(), window);
    QCOMPARE(row.indicator->styleSheet(), Red);
    QCOMPARE(p.previewLines(QStringLiteral("outline")), 0);
    QVERIFY(!QFile::exists(QDir(pcbFolder()).filePath(QStringLiteral("outline.ngc"))));
}

TEST_MAIN(TestModePCB)
#include "tst_ModePCB.moc"
