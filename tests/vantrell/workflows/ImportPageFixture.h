#pragma once

// What the tests of the STL and DXF pages of the 3D wizard share: the pages' widgets by name,
// stepping through them, and writing fixture files into the working folder.
#include "StlPageFixture.h"
#include "vantrell/workflows/ImportWizardPage.h"
#include "vantrell/workflows/wizardstl.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QStackedWidget>
#include <QtEndian>

#include <cstring>

namespace ImportPageFixture {

using StlPageFixture::child;

inline int step(const QWidget* page)
{
    return child<QStackedWidget>(page, "stackedWidget")->currentIndex();
}

inline void click(const QWidget* parent, const char* button, int times = 1)
{
    for (int i = 0; i < times; ++i)
        child<QPushButton>(parent, button)->click();
}

// From the first step to the review step.
inline void toReview(const QWidget* page)
{
    click(page, "button_next", 3);
}

inline QString nextText(const QWidget* page)
{
    return child<QPushButton>(page, "button_next")->text();
}

// The file written into the working folder; its path.
inline QString writeFixture(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir::current().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

inline QByteArray readFixture(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Chooses the file on the page's first step through the dialog's seam; returns when the page has
// taken the read in.
inline void chooseFile(ImportWizardPage* page, const QString& path)
{
    QSignalSpy readed(const_cast<FileReaderAsync*>(&page->fileReader()), &FileReaderAsync::fileReaded);
    StlPageFixture::answerFileDialogs(path);
    click(page, "openFile");
    PromptSeam::setAnswerer(nullptr);
    if (!QTest::qWaitFor([&readed] { return readed.size() == 1; }))
        qFatal("no read of %s", qPrintable(path));
}

// Fills the review step's boxes as a user's earlier steps would.
inline void setReview(QWidget* page, const QString& thickness, const QString& material, const QString& diameter)
{
    child<QComboBox>(page, "material_thickness_box")->setCurrentText(thickness);
    child<QComboBox>(page, "comboBox_Material_2")->setCurrentText(material);
    child<QComboBox>(page, "comboBox_diameter_2")->setCurrentText(diameter);
}

// Calculate on the review step is refused with `error`: nothing runs and the page stays idle, so
// Back goes to the tool step. False, with the reason in `why`, when not.
inline bool refusedWith(ImportWizardPage* page, const QString& error, QString* why)
{
    click(page, "button_next");
    if (page->errorText() != error)
        *why = QStringLiteral("error text: ") + page->errorText();
    else if (!child<QLabel>(page, "calculating")->isHidden())
        *why = QStringLiteral("calculating");
    else if ((click(page, "button_previous"), step(page)) != 2)
        *why = QStringLiteral("busy after a refusal");
    return why->isEmpty();
}

inline QByteArray littleEndianFloats(std::initializer_list<float> values)
{
    QByteArray bytes;
    for (float value : values) {
        quint32 bits;
        std::memcpy(&bits, &value, 4);
        char le[4];
        qToLittleEndian(bits, le);
        bytes.append(le, 4);
    }
    return bytes;
}

// A binary STL of a 20 × 20 × 8 mm block standing on z = 0 (twelve facets).
inline QByteArray blockStl()
{
    const float x[2] = {0, 20}, y[2] = {0, 20}, z[2] = {0, 8};
    auto corner = [&](int i, int j, int k) { return littleEndianFloats({x[i], y[j], z[k]}); };
    struct Quad
    {
        float n[3];
        int c[4][3];
    };
    const Quad quads[6] = {
        {{0, 0, -1}, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}}, {{0, 0, 1}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}},
        {{0, -1, 0}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}}, {{0, 1, 0}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}},
        {{-1, 0, 0}, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}}, {{1, 0, 0}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}}};
    QByteArray bytes(80, ' ');
    bytes.append(QByteArray("\x0c\0\0\0", 4));
    for (const Quad& q : quads) {
        const int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
        for (const auto& t : triangles) {
            bytes += littleEndianFloats({q.n[0], q.n[1], q.n[2]});
            for (int v : t)
                bytes += corner(q.c[v][0], q.c[v][1], q.c[v][2]);
            bytes += QByteArray(2, '\0');
        }
    }
    return bytes;
}


// A closed square of the side (mm) drawn by ezdxf, saved in the working folder; its path.
inline QString squareDrawing(int side)
{
    const QString path = QDir::current().filePath(QStringLiteral("square%1.dxf").arg(side));
    if (QFile::exists(path))
        return path;
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, ezdxf\ndoc = ezdxf.new('R2010')\n"
                                 "doc.modelspace().add_lwpolyline([(0, 0), (%1, 0), (%1, %1), (0, %1)], close=True)\n"
                                 "doc.saveas(sys.argv[1])\n")
                      .arg(side),
                  path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        qFatal("ezdxf: %s", python.readAllStandardError().constData());
    return path;
}

} // namespace ImportPageFixture
