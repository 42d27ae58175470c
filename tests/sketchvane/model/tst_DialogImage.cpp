// Background pictures: the rows of the import dialog with their pictures in the scene, sizes,
// z level, the transparency mapping (checked pixel for pixel against QColor, and never clearing
// less than the picture's own alpha), the Base64 data through save and load, refusals of files
// that are no picture or too large (also beside the other rows' pictures), real pictures of the
// test data, and decoding within bounds: pictures of 16 bits a channel and of 1 bit brought to the
// format shown, SVG drawings drawn shape by shape, refused for too many elements or too much
// processor time, and stopped where they stand.
#include "CraftedProject.h"
#include "sketchvane/editor/CADMode.h"
#include "sketchvane/model/DialogImage.h"
#include "sketchvane/model/DialogImport.h"
#include "sketchvane/model/PictureDecoder.h"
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
#include <atomic>
#include <thread>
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

// Whether the picture being made for the row (a file chosen, a mapping) was taken; it is made
// on a worker thread.
bool madeFor(DialogImage* row)
{
    // Pictures of tens of millions of pixels take seconds, more under the sanitizers.
    return QTest::qWaitFor([row] { return !row->making(); }, 300000);
}

// Chooses the file in the row, once the picture being made for it was taken.
void choose(DialogImage* row, Answers& answers, const QString& file)
{
    answers.file = file;
    child<QPushButton>(row, "pushButton")->click();
    madeFor(row);
}

// A new row of the import dialog with the picture file chosen.
DialogImage* rowWithPicture(DialogImport* import, Answers& answers, const QString& file)
{
    child<QPushButton>(import, "pushButton_image")->click();
    DialogImage* row = import->images().last();
    choose(row, answers, file);
    return row;
}

// Moves the row's slider to the value, once the picture mapped for it was taken.
void slide(DialogImage* row, const char* slider, int value)
{
    child<QSlider>(row, slider)->setValue(value);
    madeFor(row);
}

void typeAndPressReturn(QLineEdit* field, const QString& text)
{
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// The dialog's rows as the project file holds them: written into a "CAD" element and read back
// from the document's text.
QDomDocument savedRows(DialogImport* import)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("CAD"));
    document.appendChild(root);
    import->getXML(root, document);
    QDomDocument reread;
    reread.setContent(document.toString());
    return reread;
}

bool loadRows(DialogImport* import, const QDomDocument& saved)
{
    QDomElement importer = saved.documentElement().firstChildElement(QStringLiteral("Importer"));
    return import->loadFromXML(importer);
}

// The alpha values of the shown picture's pixels along its first row.
QList<int> shownAlpha(DialogImage* row)
{
    const QImage shown = row->getPicture()->image();
    QList<int> alpha;
    for (int x = 0; x < shown.width(); ++x)
        alpha << qAlpha(shown.pixel(x, 0));
    return alpha;
}

// The bytes of a picture of the format given, as a PNG file.
QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer file(&bytes);
    file.open(QIODevice::WriteOnly);
    image.save(&file, "PNG");
    return bytes;
}

// An SVG drawing of width × height pixels with the shapes given.
QByteArray svgOf(int width, int height, const QByteArray& shapes)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + QByteArray::number(width) + "\" height=\""
           + QByteArray::number(height) + "\">" + shapes + "</svg>";
}

// A drawing of 4000 × 4000 pixels with `count` translucent circles that each cover most of it.
QByteArray slowDrawing(int count)
{
    return svgOf(4000, 4000,
                 QByteArray("<circle cx=\"2000\" cy=\"2000\" r=\"1900\" fill=\"#204080\" fill-opacity=\"0.1\"/>").repeated(count));
}

// The outcome of decoding the picture file's bytes as the data of a picture "p": the reason of the
// refusal, or empty and the picture.
QString decoded(const QByteArray& file, QImage* picture)
{
    PictureDecoder decoder(QStringLiteral("p"));
    const QByteArray text = file.toBase64();
    decoder.add(text.constData(), size_t(text.size()));
    const bool read = decoder.finish();
    *picture = decoder.picture();
    return read ? QString() : decoder.reason();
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
    void transparencyKeepsOwnAlpha_data();
    void transparencyKeepsOwnAlpha();
    void savesAndLoadsBytesExactly();
    void largePictureSurvivesTheProjectFile();
    void ownClearPixelsStayClearAfterLoad();
    void refusesFilesThatAreNoPicture_data();
    void refusesFilesThatAreNoPicture();
    void aspectWithoutPictureLeavesOtherField();
    void deletingRowRemovesPicture();
    void realPictures_data();
    void realPictures();
    void decodingIsBounded_data();
    void decodingIsBounded();
    void decodingStopsWhereItStands();
    void picturesShareTheProjectsTime_data();
    void picturesShareTheProjectsTime();
    void importDialogHoldsAtMostAProjectsPictures();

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
    QCOMPARE(qAlpha(row->getPicture()->image().pixel(255, 0)), 255);
    slide(row, "horizontalSlider_background", 128);
    QImage shown = row->getPicture()->image();
    QCOMPARE(qAlpha(shown.pixel(0, 0)), 255);
    QCOMPARE(qAlpha(shown.pixel(127, 0)), 255);
    QCOMPARE(qAlpha(shown.pixel(128, 0)), 0);
    QCOMPARE(qAlpha(shown.pixel(255, 0)), 0);
    slide(row, "horizontalSlider_2", 100);
    shown = row->getPicture()->image().convertToFormat(QImage::Format_ARGB32);
    // The picture shown keeps premultiplied pixels: the grey comes back within rounding.
    QCOMPARE(shown.pixel(0, 0), qRgba(0, 0, 0, 100));
    QCOMPARE(qAlpha(shown.pixel(127, 0)), 100);
    QVERIFY(std::abs(qRed(shown.pixel(127, 0)) - 127) <= 2);
    QCOMPARE(qAlpha(shown.pixel(128, 0)), 0);
    // Back to 255: only pure white is clear.
    slide(row, "horizontalSlider_background", 255);
    shown = row->getPicture()->image();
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

void TestDialogImage::transparencyKeepsOwnAlpha_data()
{
    QTest::addColumn<QRgb>("pixel");
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("visibility");
    QTest::addColumn<QRgb>("mapped");
    // A picture's clear pixels are often stored black: clear they stay, with their colour.
    QTest::newRow("clear black") << qRgba(0, 0, 0, 0) << 255 << 255 << qRgba(0, 0, 0, 0);
    QTest::newRow("clear red, lower visibility") << qRgba(200, 0, 0, 0) << 255 << 100 << qRgba(200, 0, 0, 0);
    QTest::newRow("half clear, dark") << qRgba(20, 40, 60, 128) << 255 << 255 << qRgba(20, 40, 60, 128);
    QTest::newRow("half clear, visibility below its own") << qRgba(20, 40, 60, 128) << 255 << 100 << qRgba(20, 40, 60, 100);
    QTest::newRow("half clear, light: cleared") << qRgba(200, 200, 200, 128) << 128 << 255 << qRgba(200, 200, 200, 0);
    // Opaque pixels map as they always did.
    QTest::newRow("opaque, dark") << qRgba(20, 40, 60, 255) << 255 << 77 << qRgba(20, 40, 60, 77);
    QTest::newRow("opaque white") << qRgba(255, 255, 255, 255) << 255 << 255 << qRgba(255, 255, 255, 0);
}

void TestDialogImage::transparencyKeepsOwnAlpha()
{
    QFETCH(QRgb, pixel);
    QFETCH(int, background);
    QFETCH(int, visibility);
    QFETCH(QRgb, mapped);
    QImage picture(1, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, pixel);
    QCOMPARE(pictureTransparency(picture, background, visibility).pixel(0, 0), mapped);
}

void TestDialogImage::savesAndLoadsBytesExactly()
{
    const QString path = dir.filePath(QStringLiteral("graded.png"));
    QVERIFY(gradedPicture().save(path));
    QDomDocument reread;
    {
        ViewFixture::Program program;
        Answers answers;
        DialogImport* import = program.cad()->getImportDialog();
        DialogImage* row = rowWithPicture(import, answers, path);
        typeAndPressReturn(child<QLineEdit>(row, "lineEdit_transform_x"), QStringLiteral("+3.25"));
        typeAndPressReturn(child<QLineEdit>(row, "lineEdit_transform_y"), QStringLiteral("-1"));
        // White is drawn white before the save.
        QCOMPARE(qAlpha(row->getPicture()->image().pixel(10, 10)), 255);
        reread = savedRows(import);
    }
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
    QVERIFY(loadRows(import, reread));
    QCOMPARE(import->images().size(), 1);
    DialogImage* row = import->images().first();
    QCOMPARE(QByteArray::fromBase64(row->getEncoded()), fileBytes(path));
    QCOMPARE(row->getPicture()->zLevel, 2);
    QCOMPARE(row->getPicture()->position(), QPointF(3.25, 1));
    QCOMPARE(row->getPicture()->rect(), QRectF(0, 0, 400, 300));
    QVERIFY(child<QWidget>(row, "widget")->isHidden());
    const QImage shown = row->getPicture()->image();
    QCOMPARE(qAlpha(shown.pixel(10, 10)), 0);     // pure white clear after the load
    QCOMPARE(qAlpha(shown.pixel(300, 10)), 255);
    // Written again: the same bytes.
    QDomDocument again;
    QDomElement cad = again.createElement(QStringLiteral("CAD"));
    again.appendChild(cad);
    import->getXML(cad, again);
    QCOMPARE(cad.firstChildElement().firstChildElement().firstChild().toCDATASection().data().toLatin1(), fileBytes(path).toBase64());
}

void TestDialogImage::largePictureSurvivesTheProjectFile()
{
    // A picture whose Base64 is longer than the pieces in which a project's text is read.
    QImage noise(900, 900, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xff000000u);
    const QString path = dir.filePath(QStringLiteral("noise.png"));
    QVERIFY(noise.save(path));
    QVERIFY(fileBytes(path).toBase64().size() > 2 * 1024 * 1024);
    {
        ViewFixture::Program program;
        Answers answers;
        rowWithPicture(program.cad()->getImportDialog(), answers, path);
        program.widget->getProject()->saveTemp();
    }
    // The next start reads the autosave.
    ViewFixture::freshStart();
    ViewFixture::Program program;
    const QVector<DialogImage*> rows = program.cad()->getImportDialog()->images();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(QByteArray::fromBase64(rows.first()->getEncoded()), fileBytes(path));
    QCOMPARE(rows.first()->pictureSize(), QSize(900, 900));
    // Its text was read in pieces of a megabyte, and is held at its own length.
    QCOMPARE(rows.first()->getEncoded().capacity(), rows.first()->getEncoded().size());
    QVERIFY(QFile::remove(QStringLiteral("Projects/temp")));
}

void TestDialogImage::ownClearPixelsStayClearAfterLoad()
{
    // A PNG with clear pixels stored black, a white, a dark and a half-clear dark pixel. Drawn
    // as it is when chosen; after saving and loading, with both sliders at 255, the white one is
    // cleared and the picture's own clear pixels stay clear.
    QImage picture(4, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0, 0, 0, 0));
    picture.setPixel(1, 0, qRgba(255, 255, 255, 255));
    picture.setPixel(2, 0, qRgba(30, 60, 90, 255));
    picture.setPixel(3, 0, qRgba(30, 60, 90, 128));
    const QString path = dir.filePath(QStringLiteral("clear.png"));
    QVERIFY(picture.save(path));
    QDomDocument saved;
    {
        ViewFixture::Program program;
        Answers answers;
        DialogImport* import = program.cad()->getImportDialog();
        DialogImage* row = rowWithPicture(import, answers, path);
        QCOMPARE(shownAlpha(row), QList<int>({0, 255, 255, 128}));
        saved = savedRows(import);
    }
    ViewFixture::freshStart();
    ViewFixture::Program program;
    DialogImport* import = program.cad()->getImportDialog();
    QVERIFY(loadRows(import, saved));
    QCOMPARE(import->images().size(), 1);
    DialogImage* row = import->images().first();
    QCOMPARE(shownAlpha(row), QList<int>({0, 0, 255, 128}));
    // "Sichtbarkeit" lowers what is above it and raises nothing.
    slide(row, "horizontalSlider_2", 100);
    QCOMPARE(shownAlpha(row), QList<int>({0, 0, 100, 100}));
}

void TestDialogImage::refusesFilesThatAreNoPicture_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    // A picture file chosen in another row before: empty for none.
    QTest::addColumn<QByteArray>("other");
    QTest::newRow("text") << QByteArray("no picture at all\n") << "kein lesbares Bild" << QByteArray();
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
    QTest::newRow("120 megapixels") << huge << "Millionen Pixel" << QByteArray();
    QTest::newRow("missing") << QByteArray() << "nicht geöffnet" << QByteArray();
    // Beyond what a project's pictures may hold, which it would not open again.
    QTest::newRow("a file of 49 MB") << QByteArray(49 * 1024 * 1024, 'x') << "größer als 48 MB" << QByteArray();
    QTest::newRow("49 megapixels beside 64 in another row")
        << CraftedProject::pngFile(7000, 7000, QImage::Format_Mono) << "zusammen mehr als 128 MB Daten oder 100 Millionen Pixel"
        << CraftedProject::pngFile(8000, 8000, QImage::Format_Mono);
}

void TestDialogImage::refusesFilesThatAreNoPicture()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QFETCH(QByteArray, other);
    const QString good = dir.filePath(QStringLiteral("good.png"));
    QVERIFY(gradedPicture().save(good));
    const QString otherFile = dir.filePath(QStringLiteral("other.png"));
    {
        QFile file(otherFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(other);
    }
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
    if (!other.isEmpty())
        QVERIFY(!rowWithPicture(import, answers, otherFile)->pictureSize().isEmpty());
    DialogImage* row = rowWithPicture(import, answers, good);
    choose(row, answers, bad);
    QCOMPARE(answers.messages.size(), 1);
    QVERIFY2(answers.messages.first().contains(expected), qPrintable(answers.messages.first()));
    // The row keeps its picture.
    QCOMPARE(child<QLabel>(row, "label_image_file")->text(), QStringLiteral("good.png"));
    QCOMPARE(row->getEncoded(), fileBytes(good).toBase64());
    QCOMPARE(row->pictureSize(), QSize(400, 300));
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
    const QSize decoded = row->pictureSize();
    QVERIFY(!decoded.isEmpty());
    if (size.isValid())
        QCOMPARE(decoded, size);
    QCOMPARE(child<QLineEdit>(row, "lineEdit_image_width")->text(), QString::number(decoded.width()));
    QCOMPARE(QByteArray::fromBase64(row->getEncoded()), fileBytes(file));
}

void TestDialogImage::decodingIsBounded_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("limitMs");
    // Empty when the picture is decoded.
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QSize>("size");
    // The pixel at (1, 1) in ARGB32, not premultiplied.
    QTest::addColumn<QRgb>("pixel");
    QImage wide(3, 2, QImage::Format_RGBA64);
    wide.fill(QColor::fromRgba64(0xffff, 0x8080, 0x0000, 0x8080));
    QTest::newRow("PNG of 16 bits a channel, brought down to 8")
        << pngOf(wide) << PictureDecoder::DecodeLimitMs << QString() << QSize(3, 2) << QRgb(0x80ff8000);
    QImage mono(9, 4, QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mono.fill(1);
    QTest::newRow("PNG of 1 bit a pixel") << pngOf(mono) << PictureDecoder::DecodeLimitMs << QString() << QSize(9, 4)
                                          << QRgb(0xff000000);
    QTest::newRow("SVG of two shapes")
        << svgOf(20, 10, "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ff0000\"/>"
                         "<circle cx=\"15\" cy=\"5\" r=\"5\" fill=\"#0000ff\"/>")
        << PictureDecoder::DecodeLimitMs << QString() << QSize(20, 10) << QRgb(0xffff0000);
    QTest::newRow("SVG of 20,001 shapes")
        << svgOf(40, 40, QByteArray("<rect width=\"1\" height=\"1\"/>").repeated(20000)) << PictureDecoder::DecodeLimitMs
        << QStringLiteral("the picture p is a drawing of more than 20000 elements") << QSize() << QRgb(0);
    QTest::newRow("SVG declaring entities")
        << "<!DOCTYPE svg [<!ENTITY a \"aaaaaaaa\">]>" + svgOf(4, 4, "<text>&a;</text>") << PictureDecoder::DecodeLimitMs
        << QStringLiteral("the picture p cannot be read") << QSize() << QRgb(0);
    QTest::newRow("SVG whose shapes take longer than its processor time")
        << slowDrawing(2000) << qint64(300) << QStringLiteral("the picture p takes more than 0.3 s of processor time to decode")
        << QSize() << QRgb(0);
}

void TestDialogImage::decodingIsBounded()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, limitMs);
    QFETCH(QString, reason);
    QFETCH(QSize, size);
    QFETCH(QRgb, pixel);
    PictureDecoder::setDecodeLimitMs(limitMs);
    QImage picture;
    const QString refusal = decoded(file, &picture);
    PictureDecoder::setDecodeLimitMs(PictureDecoder::DecodeLimitMs);
    if (!reason.isEmpty()) {
        QVERIFY2(refusal.startsWith(reason), qPrintable(refusal));
        QVERIFY(picture.isNull());
        return;
    }
    QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
    // Held in the one format it is shown in.
    QCOMPARE(picture.format(), QImage::Format_ARGB32);
    QCOMPARE(picture.size(), size);
    QCOMPARE(picture.pixel(1, 1), pixel);
}

void TestDialogImage::decodingStopsWhereItStands()
{
    // A drawing within bounds that takes minutes; the work it is part of is stopped once its
    // elements are counted and a few of its shapes drawn.
    std::atomic<bool> stop{false};
    std::atomic<int> done{0};
    PictureDecoder::Result result;
    std::thread decoding([&] {
        result = PictureDecoder::decode(slowDrawing(PictureDecoder::MaxDrawingElements - 1), PictureDecoder::DecodeLimitMs,
                                        &stop, &done);
    });
    // Once it has begun.
    const bool begun = QTest::qWaitFor([&done] { return done > 0; }, 600000);
    stop = true;
    decoding.join();
    QVERIFY(begun);
    QCOMPARE(result.outcome, PictureDecoder::Outcome::Stopped);
    QVERIFY(result.picture.isNull());
    QVERIFY2(result.usedNs < PictureDecoder::DecodeLimitMs * 1000000 / 2, qPrintable(QString::number(result.usedNs)));
}

void TestDialogImage::picturesShareTheProjectsTime_data()
{
    // The processor time the project's pictures read before took.
    QTest::addColumn<qint64>("usedMs");
    // What the next picture may take.
    QTest::addColumn<qint64>("limitMs");
    // Empty when the picture is decoded.
    QTest::addColumn<QString>("reason");
    QTest::newRow("half the project's time used: a picture's own 30 s") << qint64(30000) << qint64(30000) << QString();
    QTest::newRow("all but 0.1 s of the project's 60 s used") << qint64(59900) << qint64(100)
                                                              << QStringLiteral("with the picture p the pictures of the project take "
                                                                                "more than 60 s of processor time to decode");
}

void TestDialogImage::picturesShareTheProjectsTime()
{
    QFETCH(qint64, usedMs);
    QFETCH(qint64, limitMs);
    QFETCH(QString, reason);
    PictureDecoder::Budget budget;
    budget.decodeNs = usedMs * 1000000;
    QCOMPARE(budget.pictureLimitMs(), limitMs);
    // A drawing of a few translucent circles that each cover most of it: a few tenths of a second
    // of processor time, more than 0.1 s and far less than 30 s in every build.
    PictureDecoder decoder(QStringLiteral("p"), &budget);
    const QByteArray text = slowDrawing(30).toBase64();
    QVERIFY(decoder.add(text.constData(), size_t(text.size())));
    QVERIFY(decoder.finishText());
    const bool decoded = decoder.decodePicture(&budget);
    // The picture's time counts into the project's, whatever its outcome.
    QVERIFY(budget.decodeNs > usedMs * 1000000);
    if (!reason.isEmpty()) {
        QVERIFY(!decoded);
        QCOMPARE(decoder.reason(), reason);
        QVERIFY(budget.refused);
        return;
    }
    QVERIFY2(decoded, qPrintable(decoder.reason()));
    QCOMPARE(decoder.picture().size(), QSize(4000, 4000));
    qInfo("the drawing took %lld ms of processor time", (budget.decodeNs - usedMs * 1000000) / 1000000);
}

void TestDialogImage::importDialogHoldsAtMostAProjectsPictures()
{
    ViewFixture::Program program;
    Answers answers;
    DialogImport* import = program.cad()->getImportDialog();
    auto* add = child<QPushButton>(import, "pushButton_image");
    for (int i = 0; i < PictureDecoder::MaxPictures; ++i)
        add->click();
    QCOMPARE(import->images().size(), 100);
    QVERIFY(answers.messages.isEmpty());
    add->click();
    QCOMPARE(import->images().size(), 100);
    QCOMPARE(answers.messages.size(), 1);
    QVERIFY2(answers.messages.first().contains(QStringLiteral("höchstens 100 Bilder")), qPrintable(answers.messages.first()));
}

TEST_MAIN(TestDialogImage)
#include "tst_DialogImage.moc"
