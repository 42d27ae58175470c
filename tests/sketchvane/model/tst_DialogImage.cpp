// Background pictures: the rows of the import dialog with their pictures in the scene, sizes,
// z level, the transparency mapping (checked pixel for pixel against QColor), the Base64 data
// through save and load, refusals of files that are no picture or too large, and real pictures
// of the test data.
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/model/DialogImage.h"
#include "sketchvane/model/DialogImport.h"
#include "sketchvane/model/PictureTransparency.h"
#include "sketchvane/model/SketchvanePrompt.h"
#include "tests/sketchvane/editor/ViewFixture.h"
#include "tests/sketchvane/model/PromptAnswers.h"
#include "tests/support/TestData.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include "tests/support/TestMain.h"

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// 400 x 300: the left half pure white, the right half grey of lightness x - 200 in column x.
QImage gradedPicture()
{
    QImage image(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, x < 200 ? qRgb(255, 255, 255) : qRgb(x - 200, x - 200, x - 200));
    return image;
}

template<typename W>
W* child(QObject* parent, const char* name)
{
    return parent->findChild<W*>(QLatin1String(name));
}

// A new row of the import dialog with the picture file chosen.
DialogImage* rowWithPicture(DialogImport* import, Answers& answers, const QString& file)
{
    answers.file = file;
    child<QPushButton>(import, "pushButton_image")->click();
    DialogImage* row = import->images().last();
    child<QPushButton>(row, "pushButton")->click();
    return row;
}

void typeAndPressReturn(QLineEdit* field, const QString& text)
{
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

class TestDialogImage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { ViewFixture::freshStart(); }

    void choosingSetsSizeAndKeepsAspect_data();
    void choosingSetsSizeAndKeepsAspect();
    void newRowDrawsAtMinusTenUntilZEdited();
    void transparencySteps();
    void transparencyMatchesQColor();
    void savesAndLoadsBytesExactly();
    void refusesFilesThatAreNoPicture_data();
    void refusesFilesThatAreNoPicture();
    void aspectWithoutPictureLeavesOtherField();
    void deletingRowRemovesPicture();
    void realPictures_data();
    void realPictures();

private:
    QTemporaryDir dir;
};

void TestDialogImage::choosingSetsSizeAndKeepsAspect_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("PNG") << "png";
    QTest::newRow("JPG") << "jpg";
    QTest::newRow("BMP") << "bmp";
}

void TestDialogImage::choosingSetsSizeAndKeepsAspect()
{
    QFETCH(QString, format);
    ViewFixture::Program program;
    Answers answers;
    const QString path = dir.filePath(QStringLiteral("graded.") + format);
    QVERIFY(gradedPicture().save(path));
    DialogImport* import = program.cad()->getImportDialog();
    DialogImage* row = rowWithPicture(import, answers, path);
    QCOMPARE(import->images().size(), 1);
    QVERIFY(answers.messages.isEmpty());
    QCOMPARE(child<QLineEdit>(row, "lineEdit_image_width")->text(), QStringLiteral("400"));
    QCOMPARE(child<QLineEdit>(row, "lineEdit_image_heigth")->text(), QStringLiteral("300"));
    QCOMPARE(child<QLabel>(row, "label_image_file")->text(), QStringLiteral("graded.") + format);
    QCOMPARE(row->getPicture()->rect(), QRectF(0, 0, 400, 300));
    QCOMPARE(row->getEncoded(), fileBytes(path).toBase64());
    typeAndPressReturn(child<QLineEdit>(row, "lineEdit_image_width"), QStringLiteral("200"));
    QCOMPARE(child<QLineEdit>(row, "lineEdit_image_heigth")->text(), QStringLiteral("150"));
    QCOMPARE(row->getPicture()->rect(), QRectF(0, 0, 200, 150));
    typeAndPressReturn(child<QLineEdit>(row, "lineEdit_image_heigth"), QStringLiteral("60"));
    QCOMPARE(child<QLineEdit>(row, "lineEdit_image_width")->text(), QStringLiteral("80"));
}

void TestDialogImage::newRowDrawsAtMinusTenUntilZEdited()
{
    ViewFixture::Program program;
    DialogImport* import = program.cad()->getImportDialog();
    child<QPushButton>(import, "pushButton_image")->click();
    DialogImage* row = import->images().first();
    QCOMPARE(child<QLineEdit>(row, "lineEdit_z_value")->text(), QStringLiteral("2"));
    QCOMPARE(row->getPicture()->zLevel, -10);
    QVERIFY(program.scene()->contains(row->getPicture()));
    typeAndPressReturn(child<QLineEdit>(row, "lineEdit_z_value"), QStringLiteral("7"));
    QCOMPARE(row->getPicture()->zLevel, 7);
    QVERIFY(program.scene()->contains(row->getPicture()));
    typeAndPressReturn(child<QLineEdit>(row, "lineEdit_transform_x"), QStringLiteral("-12.5"));
    typeAndPressReturn(child<QLineEdit>(row, "lineEdit_transform_y"), QStringLiteral("4"));
    QCOMPARE(row->getPicture()->position(), QPointF(-12.5, -4));   // Y upward on the screen
    child<QCheckBox>(row, "checkBox_show_image")->click();
    QVERIFY(!row->getPicture()->visible);
}

void TestDialogImage::transparencySteps()
{
    // One row of 256 greys: column x has lightness x.
    QImage greys(256, 1, QImage::Format_RGB32);
    for (int x = 0; x < 256; ++x)
        greys.setPixel(x, 0, qRgb(x, x, x));
    const QString path = dir.filePath(QStringLiteral("greys.png"));
    QVERIFY(greys.save(path));
    ViewFixture::Program program;
    Answers answers;
    DialogImport* import = program.cad()->getImportDialog();
    DialogImage* row = rowWithPicture(import, answers, path);
    // A chosen picture is drawn unchanged, opaque.
    QCOMPARE(qAlpha(row->getPicture()->pixmap().toImage().pixel(255, 0)), 255);
    child<QSlider>(row, "horizontalSlider_background")->setValue(128);
    QImage shown = row->getPicture()->pixmap().toImage();
    QCOMPARE(qAlpha(shown.pixel(0, 0)), 255);
    QCOMPARE(qAlpha(shown.pixel(127, 0)), 255);
    QCOMPARE(qAlpha(shown.pixel(128, 0)), 0);
    QCOMPARE(qAlpha(shown.pixel(255, 0)), 0);
    child<QSlider>(row, "horizontalSlider_2")->setValue(100);
    shown = row->getPicture()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    // The pixmap keeps premultiplied pixels: the grey comes back within rounding.
    QCOMPARE(shown.pixel(0, 0), qRgba(0, 0, 0, 100));
    QCOMPARE(qAlpha(shown.pixel(127, 0)), 100);
    QVERIFY(std::abs(qRed(shown.pixel(127, 0)) - 127) <= 2);
    QCOMPARE(qAlpha(shown.pixel(128, 0)), 0);
    // Back to 255: only pure white is clear.
    child<QSlider>(row, "horizontalSlider_background")->setValue(255);
    shown = row->getPicture()->pixmap().toImage();
    QCOMPARE(qAlpha(shown.pixel(254, 0)), 100);
    QCOMPARE(qAlpha(shown.pixel(255, 0)), 0);
}

void TestDialogImage::transparencyMatchesQColor()
{
    QRandomGenerator random(133);
    QImage colours(97, 61, QImage::Format_RGB32);
    for (int y = 0; y < colours.height(); ++y)
        for (int x = 0; x < colours.width(); ++x)
            colours.setPixel(x, y, random.generate() | 0xff000000u);
    for (int background : {0, 1, 77, 128, 200, 255}) {
        const int visibility = int(random.bounded(256));
        const QImage mapped = pictureTransparency(colours, background, visibility);
        for (int y = 0; y < colours.height(); ++y)
            for (int x = 0; x < colours.width(); ++x) {
                QColor expected = colours.pixelColor(x, y);
                expected.setAlpha(expected.lightness() < background ? visibility : 0);
                QCOMPARE(mapped.pixel(x, y), expected.rgba());
            }
    }
}

void TestDialogImage::savesAndLoadsBytesExactly()
{
    const QString path = dir.filePath(QStringLiteral("graded.png"));
    QVERIFY(gradedPicture().save(path));
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("CAD"));
    document.appendChild(root);
    {
        ViewFixture::Program program;
        Answers answers;
        DialogImport* import = program.cad()->getImportDialog();
        DialogImage* row = rowWithPicture(import, answers, path);
        typeAndPressReturn(child<QLineEdit>(row, "lineEdit_transform_x"), QStringLiteral("+3.25"));
        typeAndPressReturn(child<QLineEdit>(row, "lineEdit_transform_y"), QStringLiteral("-1"));
        // White is drawn white before the save.
        QCOMPARE(qAlpha(row->getPicture()->pixmap().toImage().pixel(10, 10)), 255);
        import->getXML(root, document);
    }
    // Through the file's text and back.
    QDomDocument reread;
    QVERIFY(reread.setContent(document.toString()));
    const QDomElement image = reread.documentElement().firstChildElement(QStringLiteral("Importer")).firstChildElement(QStringLiteral("Image"));
    QCOMPARE(image.attribute(QStringLiteral("name")), QStringLiteral("graded.png"));
    QCOMPARE(image.attribute(QStringLiteral("width")), QStringLiteral("400"));
    QCOMPARE(image.attribute(QStringLiteral("pos_x")), QStringLiteral("+3.25"));
    QCOMPARE(image.attribute(QStringLiteral("z_lvl")), QStringLiteral("2"));
    QCOMPARE(image.attribute(QStringLiteral("aspect")), QStringLiteral("1"));
    QCOMPARE(image.firstChild().toCDATASection().data().toLatin1(), fileBytes(path).toBase64());

    ViewFixture::freshStart();
    ViewFixture::Program program;
    DialogImport* import = program.cad()->getImportDialog();
    QDomElement importer = reread.documentElement().firstChildElement(QStringLiteral("Importer"));
    QVERIFY(import->loadFromXML(importer));
    QCOMPARE(import->images().size(), 1);
    DialogImage* row = import->images().first();
    QCOMPARE(QByteArray::fromBase64(row->getEncoded()), fileBytes(path));
    QCOMPARE(row->getPicture()->zLevel, 2);
    QCOMPARE(row->getPicture()->position(), QPointF(3.25, 1));
    QCOMPARE(row->getPicture()->rect(), QRectF(0, 0, 400, 300));
    QVERIFY(child<QWidget>(row, "widget")->isHidden());
    const QImage shown = row->getPicture()->pixmap().toImage();
    QCOMPARE(qAlpha(shown.pixel(10, 10)), 0);     // pure white clear after the load
    QCOMPARE(qAlpha(shown.pixel(300, 10)), 255);
    // Written again: the same bytes.
    QDomDocument again;
    QDomElement cad = again.createElement(QStringLiteral("CAD"));
    again.appendChild(cad);
    import->getXML(cad, again);
    QCOMPARE(cad.firstChildElement().firstChildElement().firstChild().toCDATASection().data().toLatin1(), fileBytes(path).toBase64());
}

void TestDialogImage::refusesFilesThatAreNoPicture_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << QByteArray("no picture at all\n") << "kein lesbares Bild";
    // A BMP header announcing 20000 x 6000 pixels (120 megapixels), with no pixels behind it.
    QByteArray huge("BM");
    auto le32 = [&huge](quint32 v) {
        for (int i = 0; i < 4; ++i)
            huge.append(char((v >> (8 * i)) & 0xff));
    };
    auto le16 = [&huge](quint16 v) {
        huge.append(char(v & 0xff));
        huge.append(char(v >> 8));
    };
    le32(54);
    le32(0);
    le32(54);
    le32(40);
    le32(20000);
    le32(6000);
    le16(1);
    le16(24);
    for (int i = 0; i < 6; ++i)
        le32(0);
    QTest::newRow("120 megapixels") << huge << "Millionen Pixel";
    QTest::newRow("missing") << QByteArray() << "nicht geöffnet";
}

void TestDialogImage::refusesFilesThatAreNoPicture()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    const QString good = dir.filePath(QStringLiteral("good.png"));
    QVERIFY(gradedPicture().save(good));
    const QString bad = dir.filePath(QStringLiteral("bad.png"));
    QFile::remove(bad);
    if (!bytes.isEmpty()) {
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    ViewFixture::Program program;
    Answers answers;
    DialogImport* import = program.cad()->getImportDialog();
    DialogImage* row = rowWithPicture(import, answers, good);
    answers.file = bad;
    child<QPushButton>(row, "pushButton")->click();
    QCOMPARE(answers.messages.size(), 1);
    QVERIFY2(answers.messages.first().contains(expected), qPrintable(answers.messages.first()));
    // The row keeps its picture.
    QCOMPARE(child<QLabel>(row, "label_image_file")->text(), QStringLiteral("good.png"));
    QCOMPARE(row->getEncoded(), fileBytes(good).toBase64());
    QCOMPARE(row->getDecoded().size(), QSize(400, 300));
}

void TestDialogImage::aspectWithoutPictureLeavesOtherField()
{
    ViewFixture::Program program;
    DialogImport* import = program.cad()->getImportDialog();
    child<QPushButton>(import, "pushButton_image")->click();
    DialogImage* row = import->images().first();
    QVERIFY(child<QRadioButton>(row, "radioButton_keep_aspect_ratio")->isChecked());
    typeAndPressReturn(child<QLineEdit>(row, "lineEdit_image_heigth"), QStringLiteral("30"));
    typeAndPressReturn(child<QLineEdit>(row, "lineEdit_image_width"), QStringLiteral("50"));
    QCOMPARE(child<QLineEdit>(row, "lineEdit_image_heigth")->text(), QStringLiteral("30"));
    QCOMPARE(row->getPicture()->rect(), QRectF(0, 0, 50, 30));
}

void TestDialogImage::deletingRowRemovesPicture()
{
    ViewFixture::Program program;
    DialogImport* import = program.cad()->getImportDialog();
    child<QPushButton>(import, "pushButton_image")->click();
    child<QPushButton>(import, "pushButton_image")->click();
    QPointer<DialogImage> first = import->images().first();
    RImage* picture = first->getPicture();
    child<QPushButton>(first.data(), "pushButton_delete")->click();
    QVERIFY(!program.scene()->contains(picture));
    QCOMPARE(import->images().size(), 1);
    QTRY_VERIFY(first.isNull());
    // An "Importer" without "Image" children: no rows.
    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral("<Importer><Other/></Importer>")));
    QDomElement element = document.documentElement();
    QVERIFY(import->loadFromXML(element));
    QVERIFY(import->images().isEmpty());
}

void TestDialogImage::realPictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("grub PNG") << "usr/share/desktop-base/softwaves-theme/grub/grub-16x9.png" << QSize(1920, 1080);
    QTest::newRow("login JPG") << "usr/share/desktop-base/softwaves-theme/login/sddm-preview.jpg" << QSize();
}

void TestDialogImage::realPictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    ViewFixture::Program program;
    Answers answers;
    const QString file = testDataFile(path);
    QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    DialogImage* row = rowWithPicture(program.cad()->getImportDialog(), answers, file);
    QVERIFY(answers.messages.isEmpty());
    const QSize decoded = row->getDecoded().size();
    QVERIFY(!decoded.isEmpty());
    if (size.isValid())
        QCOMPARE(decoded, size);
    QCOMPARE(child<QLineEdit>(row, "lineEdit_image_width")->text(), QString::number(decoded.width()));
    QCOMPARE(QByteArray::fromBase64(row->getEncoded()), fileBytes(file));
}

TEST_MAIN(TestDialogImage)
#include "tst_DialogImage.moc"
