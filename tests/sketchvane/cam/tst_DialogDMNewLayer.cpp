// The new-layer dialog as a real window, typed into with keys: which height entries make a layer
// tile and which are answered with a message that keeps the dialog open, the tile's name, heights and colour from the embedded colour picker, and a new colour
// proposed on every showing.
#include "sketchvane/cam/DMLayerasButton.h"
#include "sketchvane/cam/DialogDMNewLayer.h"
#include "tests/sketchvane/cam/CamFixture.h"
#include "tests/sketchvane/cam/TileFixture.h"
#include "tests/sketchvane/model/PromptAnswers.h"
#include "tests/support/OwnWidgets.h"
#include "tests/support/WindowTestMain.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// The dialog as the layer-and-cutter dialog holds it: its tiles taken over.
class NewLayerWindow
{
public:
    NewLayerWindow()
    {
        QObject::connect(&dialog, &DialogDMNewLayer::newLayer, [this](DMLayerasButton* tile) { tiles.emplace_back(tile); });
    }

    bool show()
    {
        dialog.show();
        return QTest::qWaitForWindowExposed(&dialog);
    }
    // Replaces the field's text by typing.
    void type(const char* field, const QString& text)
    {
        auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(field));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    void press(QDialogButtonBox::StandardButton which)
    {
        // The embedded colour picker is a dialog with a button box of its own.
        QVERIFY(OwnWidgets::click(&dialog, which));
    }

    DialogDMNewLayer dialog;
    std::vector<std::unique_ptr<DMLayerasButton>> tiles;
};

} // namespace

class TestDialogDMNewLayer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { CamFixture::resetCounters(); }
    void heights_data();
    void heights();
    void tileTakesNameAndColour();
    void everyShowingProposesAColour();
    void cancelMakesNothing();
};

void TestDialogDMNewLayer::heights_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("made");
    QTest::addColumn<double>("startHeight");
    QTest::addColumn<double>("endHeight");
    QTest::addColumn<QString>("message");
    const QString notNumbers = QStringLiteral("Kein Layer angelegt: Starttiefe und Endtiefe müssen Zahlen sein, z. B. 0 und -3.");
    QTest::newRow("decimal comma") << "0" << "-2,5" << true << 0.0 << -2.5 << QString();
    QTest::newRow("decimal point, start above 0") << "1.5" << "-0.25" << true << 1.5 << -0.25 << QString();
    QTest::newRow("end above start: not compared") << "-3" << "-1" << true << -3.0 << -1.0 << QString();
    QTest::newRow("end at the top") << "2" << "0" << true << 2.0 << 0.0 << QString();
    QTest::newRow("end no number") << "0" << "x" << false << 0.0 << 0.0 << notNumbers;
    QTest::newRow("start empty") << "" << "-1" << false << 0.0 << 0.0 << notNumbers;
    QTest::newRow("end empty") << "0" << "" << false << 0.0 << 0.0 << notNumbers;
    QTest::newRow("not a number") << "0" << "nan" << false << 0.0 << 0.0 << notNumbers;
    QTest::newRow("infinite") << "inf" << "-1" << false << 0.0 << 0.0 << notNumbers;
    QTest::newRow("point and comma") << "0" << "-1.2,5" << false << 0.0 << 0.0 << notNumbers;
    QTest::newRow("depth typed positive: cut in the air")
        << "0" << "3" << false << 0.0 << 0.0
        << QStringLiteral("Kein Layer angelegt: die Endtiefe 3 liegt über dem Werkstück (Z 0), der Fräser würde in "
                          "der Luft schneiden. Tiefen werden negativ eingegeben, z. B. -3 für 3 mm tief.");
}

void TestDialogDMNewLayer::heights()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, made);
    QFETCH(double, startHeight);
    QFETCH(double, endHeight);
    QFETCH(QString, message);
    Answers answers;
    NewLayerWindow window;
    QVERIFY(window.show());
    window.type("lineEdit", start);
    window.type("lineEdit_endtiefe", end);
    window.press(QDialogButtonBox::Ok);
    QCOMPARE(window.tiles.size(), size_t(made ? 1 : 0));
    if (!made) {
        // Entries that make no layer are answered with the reason, and the dialog stays open
        // with the entries as typed, so the user can mend them.
        QCOMPARE(answers.messages, QStringList{message});
        QVERIFY(window.dialog.isVisible());
        QCOMPARE(window.dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_endtiefe"))->text(), end);
        return;
    }
    QTRY_VERIFY(!window.dialog.isVisible());
    QVERIFY(answers.messages.isEmpty());
    const CAMLayer& layer = window.tiles.front()->layer;
    QCOMPARE(layer.getStartHeight(), startHeight);
    QCOMPARE(layer.getEndHeight(), endHeight);
}

void TestDialogDMNewLayer::tileTakesNameAndColour()
{
    NewLayerWindow window;
    QVERIFY(window.show());
    window.dialog.colorPicker()->setCurrentColor(QColor(10, 200, 30));
    window.type("lineEdit_name", QStringLiteral("Kontur"));
    window.type("lineEdit", QStringLiteral("0"));
    window.type("lineEdit_endtiefe", QStringLiteral("-3"));
    TileFixture::screenshot(&window.dialog, QStringLiteral("sketchvane-new-layer"));
    window.press(QDialogButtonBox::Ok);
    QCOMPARE(window.tiles.size(), size_t(1));
    const CAMLayer& layer = window.tiles.front()->layer;
    QCOMPARE(layer.getName(), QStringLiteral("Layer: Kontur"));
    QCOMPARE(layer.getColor().rgba(), qRgba(10, 200, 30, 128));
    QCOMPARE(layer.getNr(), 1);
    // The entries stay for the next layer.
    QVERIFY(window.show());
    window.press(QDialogButtonBox::Ok);
    QCOMPARE(window.tiles.size(), size_t(2));
    QCOMPARE(window.tiles.back()->layer.getName(), QStringLiteral("Layer: Kontur"));
    QCOMPARE(window.tiles.back()->layer.getEndHeight(), -3.0);
    QCOMPARE(window.tiles.back()->layer.getNr(), 2);
}

void TestDialogDMNewLayer::everyShowingProposesAColour()
{
    NewLayerWindow window;
    QList<QRgb> colours;
    for (int i = 0; i < 4; ++i) {
        QVERIFY(window.show());
        const QColor colour = window.dialog.colorPicker()->currentColor();
        QCOMPARE(colour.alpha(), 255);
        colours << colour.rgb();
        window.dialog.hide();
    }
    // Four random colours out of 2^24: equal ones would be a fault, not chance.
    std::sort(colours.begin(), colours.end());
    QVERIFY(std::adjacent_find(colours.begin(), colours.end()) == colours.end());
    // The picker is part of the dialog, without buttons of its own.
    QColorDialog* picker = window.dialog.colorPicker();
    QVERIFY(!picker->isWindow());
    QVERIFY(picker->testOption(QColorDialog::NoButtons));
}

void TestDialogDMNewLayer::cancelMakesNothing()
{
    NewLayerWindow window;
    QVERIFY(window.show());
    window.type("lineEdit", QStringLiteral("0"));
    window.type("lineEdit_endtiefe", QStringLiteral("-1"));
    window.press(QDialogButtonBox::Cancel);
    QTRY_VERIFY(!window.dialog.isVisible());
    QVERIFY(window.tiles.empty());
}

VANTRELL_WINDOW_TEST_MAIN(TestDialogDMNewLayer)
#include "tst_DialogDMNewLayer.moc"
