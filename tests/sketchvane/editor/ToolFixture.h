#pragma once

// The CAD tools driven through the central widget as the user drives them: real mouse and key
// events at the widget pixels of drawing points (through the camera), read back from the CAD
// container's graphs. The view is painted once first, so that the grid has the spacing of its
// zoom: at zoom 1 its snap dots lie every 50 drawing units, and points 25 units off them
// (x5, x75) are out of the grid's reach.
#include "EditorFixture.h"
#include "tests/sketchvane/model/ProjectFixture.h"

#include "sketchvane/editor/Camera.h"
#include "sketchvane/model/StrukturCircle.h"
#include "sketchvane/model/StrukturLine.h"
#include "sketchvane/model/StrukturPoint.h"
#include "sketchvane/model/SketchvanePrompt.h"

#include <QPushButton>
#include <QtTest>

namespace ToolFixture {

class ToolEditor : public EditorFixture::Editor
{
public:
    explicit ToolEditor(int toolId = 0)
    {
        paint();
        if (toolId) {
            send({UserEventId::GoToCad, UserEventId::Drawing, toolId});
            settle();
        }
    }

    // The widget pixel that shows the drawing point.
    QPoint at(QPointF p) const
    {
        const QPointF pixel = p * camera()->getZoom() + camera()->getTranslation();
        return QPoint(qRound(pixel.x()), qRound(pixel.y()));
    }
    void moveAt(QPointF p)
    {
        moveTo(at(p));
        settle();
    }
    void clickAt(QPointF p)
    {
        click(at(p));
        settle();
    }
    void pressAt(QPointF p)
    {
        press(at(p));
        settle();
    }
    void releaseAt(QPointF p)
    {
        release(at(p));
        settle();
    }
    void key(Qt::Key key)
    {
        keyPress(key);
        keyRelease(key);
        settle();
    }
    // Zoom about the widget origin: drawing point p shows at p x zoom.
    void setZoom(double zoom)
    {
        camera()->setZoom(zoom);
        camera()->setTranslation(0, 0);
        paint();
    }
    // Starts a tool as the user does: "key" presses the key in the drawing mode, "pie" chooses
    // the drawing pie's item at the angle (opened and closed with W), "button" clicks the central
    // widget's button of that name.
    void startBy(const QString& how, Qt::Key key, double pieAngle, const QString& button)
    {
        if (how == QLatin1String("button")) {
            auto* pushButton = widget->findChild<QPushButton*>(button);
            QVERIFY(pushButton);
            QTest::mouseClick(pushButton, Qt::LeftButton);
            settle();
            return;
        }
        if (how == QLatin1String("key")) {
            send({UserEventId::GoToCad, UserEventId::Drawing});
            settle();
            this->key(key);
            return;
        }
        keyPress(Qt::Key_W);
        settle();
        paint();
        moveTo(onPie(cad()->getDrawPie(), pieAngle));
        keyRelease(Qt::Key_W);
        settle();
    }
    // The project's NEW button, answered with a file in the folder.
    void newProject(const ProjectFixture::WorkingFolder& folder)
    {
        SketchvanePrompt::setAnswerer([&folder](const SketchvanePrompt::Request&, QString* answer) {
            *answer = folder.path(QStringLiteral("fresh.qxdraw"));
            return true;
        });
        widget->getProject()->on_project_new_clicked();
        SketchvanePrompt::setAnswerer({});
        settle();
    }
    QStringList drawing() const { return ProjectFixture::drawingOf(cad()); }
};

// A polyline through the points as a graph of its own.
inline StrukturGraph* addPolyline(CADMode* cad, std::initializer_list<QPointF> points)
{
    auto graph = std::make_unique<StrukturGraph>();
    StrukturPoint* previous = nullptr;
    for (QPointF p : points) {
        StrukturPoint* point = DrawingFixture::addPoint(*graph, p.x(), p.y());
        if (previous)
            DrawingFixture::addLine(*graph, previous, point);
        previous = point;
    }
    StrukturGraph* added = graph.get();
    cad->addGraph(graph.release());
    return added;
}

// The node at p, or null.
inline StrukturPoint* nodeAt(const CADMode* cad, QPointF p)
{
    for (const auto& graph : cad->getGraphs())
        for (const auto& node : graph.second->getNodes()) {
            auto* point = StrukturPoint::of(node.second.get());
            if (point->position() == p)
                return point;
        }
    return nullptr;
}

// The connections of the node at p; -1 when there is none.
inline int connectionsAt(const CADMode* cad, QPointF p)
{
    StrukturPoint* point = nodeAt(cad, p);
    return point ? int(point->connections.size()) : -1;
}

// Every arc of the drawing.
inline std::vector<StrukturCircle*> arcs(const CADMode* cad)
{
    std::vector<StrukturCircle*> found;
    for (const auto& graph : cad->getGraphs())
        for (const auto& connection : graph.second->getConnections())
            if (auto* arc = dynamic_cast<StrukturCircle*>(StrukturConnection::of(connection.second.get())))
                found.push_back(arc);
    return found;
}

// The colour of the image's pixel.
inline QColor pixel(const QImage& image, QPoint at)
{
    return QColor(image.pixel(at));
}

} // namespace ToolFixture
