#pragma once

// What the tests of the STL and DXF pages of the 3D wizard share: the pages' widgets by name,
// stepping through them, and writing fixture files into the working folder.
#include "StlPageFixture.h"
#include "vantrell/workflows/ImportWizardPage.h"
#include "vantrell/workflows/wizardstl.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QStackedWidget>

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

} // namespace ImportPageFixture
