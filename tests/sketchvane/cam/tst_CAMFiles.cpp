// Projects with a CAM side written by an earlier build of the program (cuts outside and inside
// with tabs over one line, over a corner and picked backwards, a pocket with a hole and an
// island, engravings open and closed, on two layers with two cutters): loaded through LOAD and
// saved through SAVE they hold exactly the elements, attributes and values the file held, tab
// graphs with their numbers, but for the project's name and the cutter counter, which that
// build left behind its cutters; their exported G-code is byte for byte what it exported.
#include "tests/sketchvane/cam/LibraryFixture.h"
#include "tests/sketchvane/cam/ProjectEditorFixture.h"

#include <QXmlStreamReader>
#include <QtTest>
#include "tests/support/TestMain.h"

namespace {

// The folder of the files written by the earlier build.
QString filesFolder()
{
    return QDir(qEnvironmentVariable("VANTRELL_SOURCE_DIR")).filePath(QStringLiteral("tests/sketchvane/cam/files"));
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One item of an XML text: a start tag with its attributes sorted by name (the order of
// attributes carries no meaning), an end tag or text, each as one line.
QStringList items(const QByteArray& xml)
{
    QStringList lines;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            QStringList attributes;
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                attributes << attribute.qualifiedName() + QStringLiteral("=\"") + attribute.value() + QLatin1Char('"');
            attributes.sort();
            lines << QLatin1Char('<') + reader.name() + QLatin1Char(' ') + attributes.join(QLatin1Char(' '));
            break;
        }
        case QXmlStreamReader::EndElement:
            lines << QStringLiteral("</") + reader.name();
            break;
        case QXmlStreamReader::Characters:
            if (!reader.isWhitespace())
                lines << QStringLiteral("text ") + reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        lines << QStringLiteral("XML error: ") + reader.errorString();
    return lines;
}

} // namespace

class TestCAMFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { EditorFixture::freshStart(); }
    void savedAndExportedAsBefore();
};

void TestCAMFiles::savedAndExportedAsBefore()
{
    LibraryFixture::InstallationFolder folder;
    ProjectEditorFixture::ProjectEditor editor;
    const QDir files(filesFolder());
    editor.load(files.filePath(QStringLiteral("parts.qxdraw")));
    const QString saved = QDir::current().filePath(QStringLiteral("parts-saved.qxdraw"));
    editor.save(saved);
    const QByteArray text = qUncompress(fileBytes(saved));
    QVERIFY(!text.isEmpty());
    QByteArray read = qUncompress(fileBytes(files.filePath(QStringLiteral("parts.qxdraw"))));
    QVERIFY(read.contains("<INFO Version=\"1.0\" Name=\"parts\"/>"));
    QVERIFY(read.contains("<CAM max_cutter_nr=\"0\" "));
    read.replace("<INFO Version=\"1.0\" Name=\"parts\"/>", "<INFO Version=\"1.0\" Name=\"parts-saved\"/>");
    read.replace("<CAM max_cutter_nr=\"0\" ", "<CAM max_cutter_nr=\"2\" ");
    const QStringList expected = items(read);
    QVERIFY(expected.size() > 1000);
    const QStringList written = items(text);
    for (int i = 0; i < std::min(expected.size(), written.size()); ++i)
        QCOMPARE(written.at(i), expected.at(i));
    QCOMPARE(written.size(), expected.size());

    const QString gcode = QDir::current().filePath(QStringLiteral("parts.gcode"));
    editor.exportGcode(gcode);
    const QByteArray exported = fileBytes(gcode);
    const QByteArray before = qUncompress(fileBytes(files.filePath(QStringLiteral("parts.gcode.z"))));
    QVERIFY(before.size() > 1000);
    QCOMPARE(exported.size(), before.size());
    QVERIFY(exported == before);
}

TEST_MAIN(TestCAMFiles)
#include "tst_CAMFiles.moc"
