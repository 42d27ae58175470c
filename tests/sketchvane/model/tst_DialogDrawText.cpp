// The text dialog through its real widgets: fonts from the fonts folder, paired sliders and
// fields, the scale link, and the answers: Ok, Cancel, Return and Escape.
#include "FontFixture.h"

#include "sketchvane/model/DialogDrawText.h"
#include "TextDialogForm.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include "tests/support/OwnWidgets.h"
#include "tests/support/TestMain.h"

namespace {

// A drag of the slider to `position`, as the user's hand does it: only this emits sliderMoved.
void drag(QSlider* slider, int position)
{
    // setSliderPosition emits sliderMoved only while the slider is down, so the press must come
    // first.
    slider->setSliderDown(true);
    slider->setSliderPosition(position);
    slider->setSliderDown(false);
}

// Replaces the field's text by typing.
void type(QLineEdit* edit, const QString& text)
{
    // The first key replaces the selection. The keys arrive one by one, so the dialog also sees
    // the unfinished texts: "1", "1," and then "1,5".
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

}

class TestDialogDrawText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void prefersNormalLatin2AndShowsItsSpacing();
    void fieldsReadDecimalCommas();
    void slidersActOnlyWhenDragged();
    void scaleLinkedAndUnlinked();
    void answeredByButtonsAndKeys_data();
    void answeredByButtonsAndKeys();
    void emptyFontsFolder();

private:
    QTemporaryDir dir;
    QString previous;
};

void TestDialogDrawText::initTestCase()
{
    // The dialog finds its fonts relative to the current folder, so the tests run inside the
    // temporary one and the old path is kept for the end.
    previous = QDir::currentPath();
    const QString fonts = dir.filePath("run/Sketchvane/fonts");
    FontFixture::writeFont(fonts, "b.cxf", FontFixture::smallFont());
    QByteArray preferred = FontFixture::smallFont();
    // A spacing other than the 3 of b.cxf, so the value shown tells which font was loaded.
    preferred.replace("# LetterSpacing: 3", "# LetterSpacing: 2.5");
    FontFixture::writeFont(fonts, "NormalLatin2.cxf", preferred);
    // Must not be listed: the count of 3 expected below covers the .cxf files only.
    FontFixture::writeFont(fonts, "ignored.lff", preferred);
    FontFixture::writeFont(fonts, "c-broken.cxf", "[0041] A\nL 1, 2, 3, 4\n\n[zz]\n");
    QVERIFY(QDir::setCurrent(dir.filePath("run")));
}

void TestDialogDrawText::cleanupTestCase()
{
    // Leaves the temporary folder before it is deleted with the test object; some systems refuse
    // to remove a current folder.
    QDir::setCurrent(previous);
}

void TestDialogDrawText::prefersNormalLatin2AndShowsItsSpacing()
{
    DialogDrawText dialog;
    const TextDialogForm f(&dialog);
    const TextDialogForm* form = &f;
    QCOMPARE(dialog.windowTitle(), QString("Text"));
    // b.cxf is at 0 and c-broken.cxf at 1, which leaves 2 for NormalLatin2.cxf: the order ignores
    // case, and the preferred font is selected by name, not by being first.
    QCOMPARE(form->comboBoxFont->count(), 3);
    // isHidden instead of isVisible: the dialog is never shown here, so isVisible would be false
    // for each of its widgets.
    QVERIFY(form->labelFontError->isHidden());
    QCOMPARE(form->comboBoxFont->itemText(0), QString("b.cxf"));
    QCOMPARE(form->comboBoxFont->currentText(), QString("NormalLatin2.cxf"));
    QCOMPARE(form->comboBoxFont->currentData().toString(), QString("Sketchvane/fonts/NormalLatin2.cxf"));
    QCOMPARE(dialog.getText()->getLetterSpacing(), 2.5);
    QCOMPARE(form->editBuchstabenAabstand->text(), QString("2.5"));
    // The sliders hold whole numbers and drop the fraction: 2.5 gives 2 and 6.75 gives 6, while
    // the fields show the exact value.
    QCOMPARE(form->hsLetterDistance->value(), 2);
    QCOMPARE(form->editWordDistance->text(), QString("6.75"));
    QCOMPARE(form->hsWordDistance->value(), 6);
    // Line spacing factor 1: both widgets 1, the line distance -1.
    QCOMPARE(form->editAbstandLinie->text(), QString("1"));
    QCOMPARE(form->hsLineDistance->value(), 1);
    QCOMPARE(dialog.getText()->getLineDistance(), -1.0);
    form->comboBoxFont->setCurrentIndex(0);
    QCOMPARE(dialog.getText()->getLetterSpacing(), 3.0);
    // A font without a single readable letter: said in the dialog, the spacing kept.
    form->comboBoxFont->setCurrentIndex(1);
    QCOMPARE(form->comboBoxFont->currentText(), QString("c-broken.cxf"));
    QVERIFY(!form->labelFontError->isHidden());
    QVERIFY(form->labelFontError->text().contains("c-broken.cxf"));
    QCOMPARE(dialog.getText()->getLetterSpacing(), 3.0);
    // Choosing a readable font again must take the error away.
    form->comboBoxFont->setCurrentIndex(0);
    QVERIFY(form->labelFontError->isHidden());
}

void TestDialogDrawText::fieldsReadDecimalCommas()
{
    DialogDrawText dialog;
    const TextDialogForm f(&dialog);
    const TextDialogForm* form = &f;
    type(form->editWordDistance, "1,5");
    QCOMPARE(dialog.getText()->getWordSpacing(), 1.5);
    QCOMPARE(form->hsWordDistance->value(), 1);
    type(form->editAbstandLinie, "-2.7");
    // The text stores the field's value with its sign turned, so -2.7 becomes 2.7. The slider
    // keeps the field's sign and cuts towards zero: -2, not -3.
    QCOMPARE(dialog.getText()->getLineDistance(), 2.7);
    QCOMPARE(form->hsLineDistance->value(), -2);
    // No number: nothing changes.
    type(form->editBucshtabenRotation, "abc");
    QCOMPARE(dialog.getText()->getLetterRotation(), 0.0);
    type(form->editBucshtabenRotation, "45,9");
    QCOMPARE(dialog.getText()->getLetterRotation(), 45.9);
    // Cut, not rounded: 45.9 would otherwise give 46.
    QCOMPARE(form->hsBuchstabenRotation->value(), 45);
    type(form->TextEdit, "Hallo");
    QCOMPARE(dialog.getText()->getText(), QString("Hallo"));
}

void TestDialogDrawText::slidersActOnlyWhenDragged()
{
    DialogDrawText dialog;
    const TextDialogForm f(&dialog);
    const TextDialogForm* form = &f;
    drag(form->hsLineDistance, 3);
    QCOMPARE(dialog.getText()->getLineDistance(), -3.0);
    QCOMPARE(form->editAbstandLinie->text(), QString("3"));
    drag(form->horizontalSlider, -40);
    QCOMPARE(dialog.getText()->getLeftDistance(), -40.0);
    QCOMPARE(form->lineEdit->text(), QString("-40"));
    // setValue changes the slider without sliderMoved, and the text must stay as it was. The
    // dialog sets its sliders from the fields: typing 1,5 puts the slider at 1, and reacting to
    // that would turn the spacing into 1.
    form->hsLineDistance->setValue(7);
    form->horizontalSlider->setValue(12);
    QCOMPARE(dialog.getText()->getLineDistance(), -3.0);
    QCOMPARE(dialog.getText()->getLeftDistance(), -40.0);
    QTest::mouseClick(form->radioButtonCenter, Qt::LeftButton);
    QVERIFY(dialog.getText()->isCentered());
    // The radio button works as a switch: a second click turns it off again.
    QTest::mouseClick(form->radioButtonCenter, Qt::LeftButton);
    QVERIFY(!dialog.getText()->isCentered());
}

void TestDialogDrawText::scaleLinkedAndUnlinked()
{
    DialogDrawText dialog;
    const TextDialogForm f(&dialog);
    const TextDialogForm* form = &f;
    // The slider counts tenths: 10 stands for a scale of 1, and 15 gives 1.5 in both fields.
    QCOMPARE(form->hsScale->value(), 10);
    drag(form->hsScale, 15);
    QCOMPARE(form->editScaleX->text(), QString("1.5"));
    QCOMPARE(form->editScaleY->text(), QString("1.5"));
    QCOMPARE(dialog.getText()->getScaleX(), 1.5);
    QCOMPARE(dialog.getText()->getScaleY(), 1.5);
    // While linked, either field sets both scales; here Y carries X along to 2.
    type(form->editScaleY, "2");
    QCOMPARE(form->editScaleX->text(), QString("2"));
    QCOMPARE(dialog.getText()->getScaleX(), 2.0);
    QTest::mouseClick(form->buttonScaleConnect, Qt::LeftButton);
    QVERIFY(!form->hsScale->isEnabled());
    // Unlinked, X goes to 3 alone and Y keeps the 2 it got while linked.
    type(form->editScaleX, "3");
    QCOMPARE(dialog.getText()->getScaleX(), 3.0);
    QCOMPARE(dialog.getText()->getScaleY(), 2.0);
    QCOMPARE(form->editScaleY->text(), QString("2"));
    QTest::mouseClick(form->buttonScaleConnect, Qt::LeftButton);
    QVERIFY(form->hsScale->isEnabled());
}

void TestDialogDrawText::answeredByButtonsAndKeys_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("saves");
    QTest::newRow("Ok") << "Ok" << 1;
    QTest::newRow("Return") << "Return" << 1;
    QTest::newRow("Cancel") << "Cancel" << 0;
    QTest::newRow("Escape") << "Escape" << 0;
}

void TestDialogDrawText::answeredByButtonsAndKeys()
{
    QFETCH(QString, how);
    QFETCH(int, saves);
    DialogDrawText dialog;
    QSignalSpy saved(&dialog, &DialogDrawText::save);
    bool visibleAtSave = true;
    // The slot runs inside the emission, so it notes whether the dialog was still visible at that
    // very moment; a check after the signal could not tell.
    connect(&dialog, &DialogDrawText::save, this, [&] { visibleAtSave = dialog.isVisible(); });
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* text = OwnWidgets::find<QLineEdit>(&dialog, QStringLiteral("TextEdit"));
    // Return and Escape are sent to the text field, so this also covers that they get from there
    // to the dialog.
    text->setFocus();
    type(text, QStringLiteral("Schild"));
    if (how == QLatin1String("Ok") || how == QLatin1String("Cancel"))
        QVERIFY(OwnWidgets::click(&dialog, how == QLatin1String("Ok") ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel));
    else
        QTest::keyClick(text, how == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(saved.count(), saves);
    // Saved once the dialog is closed, never while it is still in front of the drawing.
    if (saves)
        QVERIFY(!visibleAtSave);
}

void TestDialogDrawText::emptyFontsFolder()
{
    QTemporaryDir empty;
    QVERIFY(QDir::setCurrent(empty.path()));
    DialogDrawText dialog;
    // The folder is read in the constructor, so the dialog stays empty after this. Going back
    // before the checks matters because a failed check returns at once, which would leave the
    // process in a folder about to be deleted.
    QVERIFY(QDir::setCurrent(dir.filePath("run")));
    QCOMPARE(TextDialogForm(&dialog).comboBoxFont->count(), 0);
    QVERIFY(!dialog.getText()->getFont());
}

TEST_MAIN(TestDialogDrawText)
#include "tst_DialogDrawText.moc"
