// Real font files of other projects: every Hershey font of the hershey-fonts-data package
// converted by our converter (a real process) and read back; the stroke fonts of another format
// in librecad-data fed raw to the CXF reader, which must keep no glyph and not crash.
#include "sketchvane/Utilities/Font/FontCXF.h"
#include "sketchvane/Utilities/Font/FontLoader.h"
#include "sketchvane/Utilities/Font/GlyphCXF.h"
#include "tests/support/TestData.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include "tests/support/TestMain.h"

class TestFontFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hersheyFontsConverted();
    void otherFormatLoadsNoGlyph();
    void converterRefusesBrokenInput();

private:
    static int convert(const QString& from, const QString& to)
    {
        QProcess converter;
        converter.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(HERSHEY2CXF), from, to});
        if (!converter.waitForFinished(60000))
            return -1;
        return converter.exitStatus() == QProcess::NormalExit ? converter.exitCode() : -1;
    }
};

void TestFontFiles::hersheyFontsConverted()
{
    const QDir fonts(testDataFile(QStringLiteral("usr/share/hershey-fonts")));
    const QStringList names = fonts.entryList({QStringLiteral("*.jhf")}, QDir::Files, QDir::Name);
    QCOMPARE(names.size(), 32);
    QTemporaryDir out;
    for (const QString& name : names) {
        const QString cxf = out.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".cxf"));
        QCOMPARE(convert(fonts.filePath(name), cxf), 0);
        const auto font = FontLoader::loadFont(cxf);
        QVERIFY2(font, qPrintable(name));
        QVERIFY2(font->glyphCount() > 20, qPrintable(name));
        QCOMPARE(font->getLetterSpacing(), 3.0);
    }
    // The simplex roman font: the 95 characters after the space, "A" of three strokes on the
    // baseline, capitals 9 high.
    const auto roman = FontLoader::loadFont(out.filePath(QStringLiteral("rowmans.cxf")));
    QCOMPARE(int(roman->glyphCount()), 95);
    auto* a = static_cast<GlyphCXF*>(roman->getGlyph('A'));
    QCOMPARE(int(a->elements().size()), 3);
    QCOMPARE(a->bounds().bottom(), 0.0);
    QCOMPARE(a->bounds().top(), -9.0);
    QVERIFY(!roman->getGlyph(' '));
    // Drawn placed, the letters leave strokes in the image.
    QImage image(80, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        const TransformChain chain{QTransform::fromScale(3, 3), QTransform::fromTranslate(10, 35)};
        a->render(&painter, &chain);
    }
    QCOMPARE(image.pixelColor(10 + 13, 35 - 13), QColor(Qt::white));
    QVERIFY(image.pixelColor(16, 21) != QColor(Qt::white));
}

void TestFontFiles::otherFormatLoadsNoGlyph()
{
    const QDir fonts(testDataFile(QStringLiteral("usr/share/librecad/fonts")));
    const QStringList names = fonts.entryList({QStringLiteral("*.lff")}, QDir::Files, QDir::Name);
    QVERIFY(names.size() >= 40);
    // By its own suffix the loader refuses it.
    QVERIFY(!FontLoader::loadFont(fonts.filePath(names.front())));
    QTemporaryDir out;
    for (const QString& name : names) {
        const QString copy = out.filePath(name + QStringLiteral(".cxf"));
        QVERIFY(QFile::copy(fonts.filePath(name), copy));
        const auto font = FontLoader::loadFont(copy);
        QVERIFY(font);
        QCOMPARE(int(font->glyphCount()), 0);
    }
}

// A record cut short or without a count is refused with a message and no output file.
void TestFontFiles::converterRefusesBrokenInput()
{
    QTemporaryDir out;
    QFile broken(out.filePath(QStringLiteral("broken.jhf")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("  700 18H\\QFNGLJKOK\n");
    broken.close();
    QCOMPARE(convert(broken.fileName(), out.filePath(QStringLiteral("broken.cxf"))), 1);
    QVERIFY(!QFile::exists(out.filePath(QStringLiteral("broken.cxf"))));
    QCOMPARE(convert(out.filePath(QStringLiteral("missing.jhf")), out.filePath(QStringLiteral("m.cxf"))), 1);
}

TEST_MAIN(TestFontFiles)
#include "tst_FontFiles.moc"
