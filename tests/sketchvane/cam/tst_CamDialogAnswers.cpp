// Each CAM dialog answered as its user answers it, through the real window: its own Ok (or the
// button that stands for it), Cancel where it has one, Return and Escape; whether the dialog
// closed and what the answer changed. The new-cutter, new-layer and library dialogs are answered
// inside the layer-and-cutter dialog that holds them (tst_DialogSelectLayerAndCutter).
#include "sketchvane/Mode/CAM/DialogTabHeigth.h"
#include "sketchvane/cam/CAMLayer.h"
#include "sketchvane/cam/DMFraeserAsRow.h"
#include "sketchvane/cam/DialogDeleteGcode.h"
#include "sketchvane/cam/DialogExportGcode.h"
#include "sketchvane/cam/DialogImportFraeser.h"
#include "sketchvane/cam/GcodeCut.h"
#include "sketchvane/cam/GcodeEngrave.h"
#include "tests/sketchvane/cam/CamFixture.h"
#include "tests/sketchvane/cam/LibraryFixture.h"
#include "tests/sketchvane/model/PromptAnswers.h"
#include "tests/support/OwnWidgets.h"
#include "tests/support/WindowTestMain.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <deque>
#include <functional>

namespace {

// A dialog under test: the window, the buttons that stand for Ok and Cancel (null where it has
// none), and what the user's answer changed, as text.
struct Subject
{
    std::unique_ptr<QDialog> dialog;
    QAbstractButton* ok = nullptr;
    QAbstractButton* cancel = nullptr;
    std::function<QString()> changed;
    // Records what a dialog sends, for `changed`.
    std::unique_ptr<QSignalSpy> sent;
};

// The tab height dialog with 3,5 typed: the height is taken as it is typed.
void tabHeight(Subject& subject, std::deque<CAMLayer>&)
{
    auto* dialog = new DialogTabHeigth;
    subject.dialog.reset(dialog);
    subject.ok = OwnWidgets::find<QPushButton>(dialog, QStringLiteral("pushButton"));
    subject.changed = [dialog] { return QStringLiteral("height %1").arg(dialog->getTabHeight()); };
    dialog->show();
    auto* edit = OwnWidgets::find<QLineEdit>(dialog, QStringLiteral("lineEdit"));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("3,5"));
}

// The delete dialog listing a cut and an engraving; "Fertig" stands for Ok.
void deletion(Subject& subject, std::deque<CAMLayer>& layers)
{
    auto* dialog = new DialogDeleteGcode;
    subject.dialog.reset(dialog);
    layers.emplace_back();
    CAMLayer& layer = layers.back();
    layer.setName(QStringLiteral("Kontur"));
    for (BasicGcode* gcode : {static_cast<BasicGcode*>(new GcodeCut), static_cast<BasicGcode*>(new GcodeEngrave)}) {
        gcode->setLayer(&layer);
        layer.addGcode(gcode);
        dialog->addGcode(gcode);
    }
    auto deleted = std::make_shared<int>(0);
    QObject::connect(dialog, &DialogDeleteGcode::deleteExternGcode, [deleted](BasicGcode*) { ++*deleted; });
    subject.ok = OwnWidgets::find<QPushButton>(dialog, QStringLiteral("pushButton"));
    subject.changed = [deleted] { return QStringLiteral("%1 deleted").arg(*deleted); };
    dialog->show();
}

// The export dialog with one empty layer; "Export" stands for Ok, the file dialog is answered.
void exporting(Subject& subject, std::deque<CAMLayer>& layers, const QString& path)
{
    auto* dialog = new DialogExportGcode;
    subject.dialog.reset(dialog);
    layers.emplace_back();
    layers.back().setName(QStringLiteral("Kontur"));
    dialog->addLayer(&layers.back());
    subject.ok = OwnWidgets::find<QPushButton>(dialog, QStringLiteral("exportButton"));
    subject.changed = [path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("no file");
    };
    dialog->show();
    auto* end = OwnWidgets::find<QLineEdit>(dialog, QStringLiteral("layer_end"));
    end->setFocus();
}

// The library browser with a 2 mm cutter ticked; Ok is its Import.
void library(Subject& subject, std::deque<CAMLayer>&)
{
    auto* dialog = new DialogImportFraeser;
    subject.dialog.reset(dialog);
    dialog->addCutter(CamFixture::cutter(-1, 2, QStringLiteral("Alu"), 2, 20000));
    subject.sent = std::make_unique<QSignalSpy>(dialog, &DialogImportFraeser::exportCutter);
    subject.ok = OwnWidgets::standardButton(dialog, QDialogButtonBox::Ok);
    subject.cancel = OwnWidgets::standardButton(dialog, QDialogButtonBox::Cancel);
    QSignalSpy* taken = subject.sent.get();
    subject.changed = [taken]() -> QString {
        QStringList cutters;
        for (const QList<QVariant>& arguments : *taken)
            cutters << QStringLiteral("%1 mm").arg(arguments.at(0).value<DMFraeser>().diameter);
        return QStringLiteral("taken: ") + cutters.join(QLatin1Char(','));
    };
    dialog->show();
    dialog->findChild<QTreeWidget*>()->expandAll();
    auto* box = dialog->findChild<DMFraeserAsRow*>()->findChild<QCheckBox*>(QStringLiteral("checkBox"));
    QTRY_VERIFY(box->isVisible());
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    QVERIFY(box->isChecked());
}

} // namespace

class TestCamDialogAnswers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qRegisterMetaType<DMFraeser>(); }
    void init() { CamFixture::resetCounters(); }
    void answered_data();
    void answered();
};

void TestCamDialogAnswers::answered_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("changed");
    const QString header = QStringLiteral("M5\nG21\nG90\nM5\n");
    QTest::newRow("tab height: Ok") << "tab height" << "Ok" << true << "height 3.5";
    QTest::newRow("tab height: Return") << "tab height" << "Return" << true << "height 3.5";
    QTest::newRow("tab height: Escape") << "tab height" << "Escape" << true << "height 3.5";
    QTest::newRow("delete: Fertig") << "delete" << "Ok" << true << "0 deleted";
    QTest::newRow("delete: Return") << "delete" << "Return" << true << "0 deleted";
    QTest::newRow("delete: Escape") << "delete" << "Escape" << true << "0 deleted";
    QTest::newRow("export: Export") << "export" << "Ok" << true << header;
    QTest::newRow("export: Return") << "export" << "Return" << false << "no file";
    QTest::newRow("export: Escape") << "export" << "Escape" << true << "no file";
    QTest::newRow("library: Import") << "library" << "Ok" << true << "taken: 2 mm";
    QTest::newRow("library: Cancel") << "library" << "Cancel" << true << "taken: ";
    QTest::newRow("library: Return") << "library" << "Return" << true << "taken: 2 mm";
    QTest::newRow("library: Escape") << "library" << "Escape" << true << "taken: ";
}

void TestCamDialogAnswers::answered()
{
    QFETCH(QString, dialog);
    QFETCH(QString, how);
    QFETCH(bool, closed);
    QFETCH(QString, changed);
    LibraryFixture::InstallationFolder folder;
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("job.gcode"));
    Answers answers;
    answers.file = path;
    std::deque<CAMLayer> layers;
    Subject subject;
    if (dialog == QLatin1String("tab height"))
        tabHeight(subject, layers);
    else if (dialog == QLatin1String("delete"))
        deletion(subject, layers);
    else if (dialog == QLatin1String("export"))
        exporting(subject, layers, path);
    else
        library(subject, layers);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QTest::qWaitForWindowExposed(subject.dialog.get()));

    if (how == QLatin1String("Ok") || how == QLatin1String("Cancel")) {
        QVERIFY(OwnWidgets::click(how == QLatin1String("Ok") ? subject.ok : subject.cancel));
    } else {
        QWidget* focus = subject.dialog->focusWidget();
        QTest::keyClick(focus ? focus : subject.dialog.get(), how == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
    }
    if (closed)
        QTRY_VERIFY(!subject.dialog->isVisible());
    else
        QVERIFY(subject.dialog->isVisible());
    QCOMPARE(subject.changed(), changed);
    QCOMPARE(answers.messages, QStringList());
    subject.sent.reset();
    subject.dialog.reset();
}

VANTRELL_WINDOW_TEST_MAIN(TestCamDialogAnswers)
#include "tst_CamDialogAnswers.moc"
