#pragma once

// What the 3D page's tests share: the page wired as the work page wires it, to a 3D view that is
// never shown and to the settings window, on the database of the test's working folder; the
// page's widgets by name and the job the preview shows.
#include "tests/support/AlertText.h"
#include "vantrell/app/InfoDialog.h"
#include "vantrell/app/PromptSeam.h"
#include "vantrell/grbl/Maschine.h"
#include "vantrell/settings/Settings.h"
#include "vantrell/view3d/GcodeRender.h"
#include "vantrell/workflows/Mode_STL.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QSqlQuery>
#include <QVariant>
#include <Qt3DCore/QEntity>
#include <Qt3DCore/QTransform>

#include <functional>

namespace StlPageFixture {

// The status strip's colours.
const QString Dark = QStringLiteral("QProgressBar::chunk {background-color: rgba(17, 17, 17, 0.85);}");
const QString Yellow = QStringLiteral("QProgressBar::chunk {background-color: yellow;}");
const QString Green = QStringLiteral("QProgressBar::chunk {background-color: rgb(78, 244, 66);}");
const QString Red = QStringLiteral("QProgressBar::chunk {background-color: red;}");
// How long a test waits for the page's work.
constexpr int PageTimeout = 60000;
// The verdict on a result that cannot be shown (with the acute accent U+00B4).
const QString CannotCalculate = QStringLiteral("Can\u00b4t calculate this File.");

template<typename T = QWidget>
T* child(const QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

inline QString boxText(const QWidget* page, const char* name)
{
    return child<QComboBox>(page, name)->currentText();
}

inline void clearAlert()
{
    InfoDialog::instance()->hide();
    InfoDialog::instance()->setInfoText(QString());
}

using ::alertText;

// A picture of the size in the working folder whose pixel (x, y) has the grey value grey(x, y),
// saved as PNG; its path.
inline QString writePicture(const QString& name, QSize size, const std::function<int(int, int)>& grey)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int g = grey(x, y);
            image.setPixel(x, y, qRgb(g, g, g));
        }
    const QString path = QDir::current().filePath(name);
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Every file dialog answers with the path (an empty one: cancelled).
inline void answerFileDialogs(const QString& path)
{
    PromptSeam::setAnswerer([path](const PromptSeam::Request& request, QString* answer) {
        if (request.kind != PromptSeam::Kind::OpenFile)
            return false;
        *answer = path;
        return true;
    });
}

// One value of the stored 3D settings.
inline QVariant stored(const char* column)
{
    QSqlQuery query;
    if (!query.exec(QStringLiteral("SELECT %1 FROM stl_last_settings").arg(QLatin1String(column))) || !query.next())
        return QVariant();
    return query.value(0);
}

// The page of the work page with its 3D view (on a 300 × 300 table) and the settings window.
class StlPage
{
public:
    StlPage()
    {
        page.setMillingTable(render.getMillingTable());
        page.setInterface(nullptr, &render, nullptr);
        render.stlPreview.changeTable(300, 300, 10, 10);
    }

    // The lines of the shown job, as the preview holds them.
    QStringList jobLines() const
    {
        QStringList lines;
        for (const GcodeWordParser& record : render.stlPreview.getGcode())
            lines.append(record.getLine());
        return lines;
    }
    // The thickness the table's plate shows (its mesh is 2 high).
    float plateThickness() const
    {
        auto* plate = render.getRootEntity()->findChild<Qt3DCore::QEntity*>(QStringLiteral("plate"));
        const QVector<Qt3DCore::QTransform*> transforms = plate->componentsOfType<Qt3DCore::QTransform>();
        return transforms.isEmpty() ? -1 : transforms.first()->scale3D().y() * 2;
    }
    QString strip() const { return child<QProgressBar>(&page, "progressBar_STL")->styleSheet(); }
    QString statusText() const { return child<QLabel>(&page, "Label_STLLayout")->text(); }

    GcodeRender render;
    Settings settings;
    Mode_STL page;
};

} // namespace StlPageFixture
