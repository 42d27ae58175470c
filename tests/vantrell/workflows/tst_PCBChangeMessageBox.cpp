// The change-cutter prompt of the PCB job: the picture of each cutter kind, the title and
// headline, reopening while shown, and the button that only hides it.
#include "vantrell/workflows/PCBChangeMessageBox.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include "tests/support/TestMain.h"

namespace {

// Looks the label up by its object name, which has to match the prompt's form because the result
// is dereferenced unchecked. A label without a picture yields a null image, which
// otherKindClearsThePicture() relies on.
QImage shownPicture(PCBChangeMessageBox& prompt)
{
    return prompt.findChild<QLabel*>(QStringLiteral("pixmap"))->pixmap(Qt::ReturnByValue).toImage();
}

QString headline(PCBChangeMessageBox& prompt)
{
    return prompt.findChild<QLabel*>(QStringLiteral("ChangeToolInfo"))->text();
}

// The resource picture of a kind at the label's height.
QImage expectedPicture(PCBChangeMessageBox& prompt, const QString& name)
{
    // Reads the label's current height, so call this only after the prompt has set its picture and
    // with its size unchanged since. The images are compared pixel for pixel, so this scaling has
    // to match the prompt's own.
    const int height = prompt.findChild<QLabel*>(QStringLiteral("pixmap"))->height();
    return QPixmap(QStringLiteral(":/Images/Resources/") + name).scaledToHeight(height).toImage();
}

} // namespace

class TestPCBChangeMessageBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this with the test of the same name by the _data suffix and runs that test
    // once per row.
    void openShowsPictureAndHeadline_data();
    void openShowsPictureAndHeadline();
    void reopeningReplacesInPlace();
    void otherKindClearsThePicture();
    void confirmOnlyHides();
};

void TestPCBChangeMessageBox::openShowsPictureAndHeadline_data()
{
    // Holds a bare method name, without signature, as QMetaObject::invokeMethod() expects.
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("text");
    QTest::newRow("engrave") << QByteArray("openEngrave") << "engraving.png" << "Change to engraving bit";
    // The spelling has to equal the slot's declared name, since it is resolved only at run time.
    QTest::newRow("outline") << QByteArray("openOutlne") << "outline.png" << "Change to 2mm outline milling cutter";
    QTest::newRow("drill") << QByteArray("openDrill") << "drill.png" << "(MSG, Change tool bit to drill size 0.8mm)";
}

void TestPCBChangeMessageBox::openShowsPictureAndHeadline()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, picture);
    QFETCH(QString, text);
    PCBChangeMessageBox prompt;
    QVERIFY(!prompt.isVisible());
    QCOMPARE(prompt.windowTitle(), QStringLiteral("Dialog"));
    // Returns false when no invokable method has this name and takes a QString, so a renamed slot
    // fails here. Prompt and test share a thread, so the call has finished before the next check.
    QVERIFY(QMetaObject::invokeMethod(&prompt, slot.constData(), Q_ARG(QString, text)));
    QVERIFY(prompt.isVisible());
    QVERIFY(!prompt.isModal());
    QCOMPARE(prompt.windowTitle(), QStringLiteral("Change milling cutter"));
    QCOMPARE(headline(prompt), text);
    const QImage shown = shownPicture(prompt);
    // Two null images compare equal, so without this check a missing resource would pass the
    // comparison below.
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, expectedPicture(prompt, picture));
    // The headline does not wrap; the instructions do.
    QVERIFY(!prompt.findChild<QLabel*>(QStringLiteral("ChangeToolInfo"))->wordWrap());
    QVERIFY(prompt.findChild<QLabel*>(QStringLiteral("label_2"))->wordWrap());
}

void TestPCBChangeMessageBox::reopeningReplacesInPlace()
{
    PCBChangeMessageBox prompt;
    prompt.openEngrave(QStringLiteral("Change to engraving bit"));
    // Makes sure the second opening meets a prompt that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&prompt));
    prompt.openDrill(QStringLiteral("Change tool bit to 1.0mm"));
    QVERIFY(prompt.isVisible());
    QCOMPARE(headline(prompt), QStringLiteral("Change tool bit to 1.0mm"));
    QCOMPARE(shownPicture(prompt), expectedPicture(prompt, QStringLiteral("drill.png")));
}

void TestPCBChangeMessageBox::otherKindClearsThePicture()
{
    PCBChangeMessageBox prompt;
    prompt.setMessage(PCBChangeMessageBox::Outline, QStringLiteral("first"));
    // Proves there is a picture to clear; otherwise the null check after the next call would show
    // nothing.
    QVERIFY(!shownPicture(prompt).isNull());
    // The kind is passed as a plain number, here one for which the prompt has no picture. The
    // headline and title are still set.
    prompt.setMessage(7, QStringLiteral("Another cutter"));
    QVERIFY(shownPicture(prompt).isNull());
    QCOMPARE(headline(prompt), QStringLiteral("Another cutter"));
    QCOMPARE(prompt.windowTitle(), QStringLiteral("Change milling cutter"));
    // setMessage does not show the prompt.
    QVERIFY(!prompt.isVisible());
}

void TestPCBChangeMessageBox::confirmOnlyHides()
{
    PCBChangeMessageBox prompt;
    prompt.openOutlne(QStringLiteral("Change to 2mm outline milling cutter"));
    QVERIFY(QTest::qWaitForWindowExposed(&prompt));
    auto* button = prompt.findChild<QPushButton*>(QStringLiteral("pushButton"));
    QCOMPARE(button->text(), QStringLiteral("Confirm the Toolchange"));
    // The click is handled before this returns, so the hidden state can be checked at once.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!prompt.isVisible());
    // Reused at the next opening.
    prompt.openEngrave(QStringLiteral("Change to engraving bit"));
    QVERIFY(prompt.isVisible());
    QCOMPARE(headline(prompt), QStringLiteral("Change to engraving bit"));
}

TEST_MAIN(TestPCBChangeMessageBox)

#include "tst_PCBChangeMessageBox.moc"
