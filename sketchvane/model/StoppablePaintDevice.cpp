/*
 * Relays a painter's work into a second painter on the target image and asks a callback before
 * each shape. The engine holds that second painter: begin and end open and close it on the image,
 * updateState carries over the changed parts of the state, and the draw functions forward their
 * shapes. Once the callback says no, a flag stays set and later shapes are dropped, while state
 * changes still pass through. The device itself hands out the engine and answers questions about
 * size and resolution from the image.
 */
#include "sketchvane/model/StoppablePaintDevice.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

// Told every feature, the painter hands it every shape as it is, in its own coordinates, with the
// state it is drawn in; the drawing itself is the image painter's.
class StoppablePaintDevice::Engine : public QPaintEngine
{
public:
    Engine(QImage* target, std::function<bool()> goOn)
        : QPaintEngine(QPaintEngine::AllFeatures), target(target), goOn(std::move(goOn))
    {
    }

    bool stopped() const { return ended; }

    bool begin(QPaintDevice*) override { return into.begin(target); }
    bool end() override { return into.end(); }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Holds just the parts changed since the last update; the inner painter keeps its earlier
        // values for the rest.
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            into.setPen(state.pen());
        if (dirty & DirtyBrush)
            into.setBrush(state.brush());
        if (dirty & DirtyBrushOrigin)
            into.setBrushOrigin(state.brushOrigin());
        if (dirty & DirtyBackground)
            into.setBackground(state.backgroundBrush());
        if (dirty & DirtyBackgroundMode)
            into.setBackgroundMode(state.backgroundMode());
        if (dirty & DirtyFont)
            into.setFont(state.font());
        if (dirty & DirtyHints)
            into.setRenderHints(state.renderHints());
        if (dirty & DirtyCompositionMode)
            into.setCompositionMode(state.compositionMode());
        if (dirty & DirtyOpacity)
            into.setOpacity(state.opacity());
        // A clip is given in the coordinates of the transform it was set under: the transform first.
        if (dirty & DirtyTransform)
            into.setTransform(state.transform());
        if (dirty & DirtyClipRegion)
            into.setClipRegion(state.clipRegion(), state.clipOperation());
        if (dirty & DirtyClipPath)
            into.setClipPath(state.clipPath(), state.clipOperation());
        // Comes after the clip itself, because setting a clip region or path also switches
        // clipping on. In the other order a painter that had switched clipping off would still be
        // clipped here.
        if (dirty & DirtyClipEnabled)
            into.setClipping(state.isClipEnabled());
    }

    void drawPath(const QPainterPath& path) override
    {
        if (drawing())
            into.drawPath(path);
    }
    // A polyline stays open and unfilled. The closed modes differ in their fill rule, which the
    // inner painter takes as an argument of the call and not from the copied state.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (!drawing())
            return;
        switch (mode) {
        case PolylineMode:
            into.drawPolyline(points, count);
            break;
        case OddEvenMode:
            into.drawPolygon(points, count, Qt::OddEvenFill);
            break;
        case WindingMode:
            into.drawPolygon(points, count, Qt::WindingFill);
            break;
        case ConvexMode:
            into.drawConvexPolygon(points, count);
            break;
        }
    }
    void drawRects(const QRectF* rects, int count) override
    {
        if (drawing())
            into.drawRects(rects, count);
    }
    void drawLines(const QLineF* lines, int count) override
    {
        if (drawing())
            into.drawLines(lines, count);
    }
    void drawEllipse(const QRectF& rect) override
    {
        if (drawing())
            into.drawEllipse(rect);
    }
    void drawPoints(const QPointF* points, int count) override
    {
        if (drawing())
            into.drawPoints(points, count);
    }
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override
    {
        if (drawing())
            into.drawPixmap(rect, pixmap, source);
    }
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source, Qt::ImageConversionFlags flags) override
    {
        if (drawing())
            into.drawImage(rect, image, source, flags);
    }
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& offset) override
    {
        if (drawing())
            into.drawTiledPixmap(rect, pixmap, offset);
    }
    void drawTextItem(const QPointF& point, const QTextItem& item) override
    {
        if (drawing())
            into.drawTextItem(point, item);
    }

private:
    bool drawing()
    {
        // Once ended is set, goOn is not called again, so a callback that would later say yes
        // cannot resume a half-finished image.
        ended = ended || !goOn();
        return !ended;
    }

    QImage* target;
    std::function<bool()> goOn;
    QPainter into;
    bool ended = false;
};

// The image is borrowed: device and engine both keep the bare pointer, so it must outlive them.
// The callback is moved into the engine.
StoppablePaintDevice::StoppablePaintDevice(QImage* target, std::function<bool()> goOn)
    : target(target), engine(std::make_unique<Engine>(target, std::move(goOn)))
{
}

// Defined here, where Engine is a complete type; the unique_ptr needs that to delete it, and the
// header only declares the class.
StoppablePaintDevice::~StoppablePaintDevice() = default;

QPaintEngine* StoppablePaintDevice::paintEngine() const
{
    return engine.get();
}

bool StoppablePaintDevice::stopped() const
{
    return engine->stopped();
}

// Size, depth and resolution are the image's own, so a painter on this device lays things out as
// it would on the image. The physical resolution is answered with the logical one.
int StoppablePaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return target->width();
    case PdmHeight:
        return target->height();
    case PdmWidthMM:
        return target->widthMM();
    case PdmHeightMM:
        return target->heightMM();
    case PdmNumColors:
        return target->colorCount();
    case PdmDepth:
        return target->depth();
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return target->logicalDpiX();
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return target->logicalDpiY();
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt passes fractional pixel ratios as an integer multiplied by this scale, so the bare
        // scale means a ratio of 1, in agreement with the case above.
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
